#pragma once

#include "Form.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QDate>
#include <QVector>

class ChangeMarks;
class ComboItems;
class PostalCodeBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class StatusBar;

// The modification of an existing client. The client screen loads it, sets m_lngNoAssure, calls
// Init_Assure with its client row set positioned on the client, then Init_Lang_AssureModif, hides
// itself and shows this window. The window edits that current row and writes it alone; closing
// after a save hands m_lngNoAssure to the client screen's Relire_Assure_Modif, and closing always
// shows the client screen again unless the program is ending.
class frmAssureBaseModif : public Form
{
    Q_OBJECT
public:
    explicit frmAssureBaseModif(QWidget *parent = nullptr);

    qint32 m_lngNoAssure = 0;
    bool m_bSave = false;  // saved during this visit

    // The row set is the client screen's: the window does not own it and never moves it.
    void Init_Assure(db::Recordset &rst_Assure);
    // Errors ignored.
    void Set_StatusBar(const QString &Message, qint16 iNoPanel);
    bool Valider_Assure();
    void Load_Controls();
    void Set_DateCalculAgeAffiche(bool bDtNaisVAlide, const QDate &DateNais);
    bool Save_Assure();
    void Remplir_Variables_Assure();
    void Evaluer_DataChanged();
    void Appel_Abandonner();
    void Appel_Save();
    void Appel_Fermer();
    void Set_DataChanged_False();
    bool Valider_Assure_DtNais();
    void Positionner_Cbo_Rep();
    void Init_Lang_AssureModif();

    bool dataChanged() const { return m_bDataChanged; }

    // Controls, named as the window has always named them.
    QWidget *picToolBar = nullptr;
    QVector<QPushButton *> cmdToolBar;   // 1 close, 2 save, 3 abandon; element 0 unused
    QVector<QGroupBox *> fraAssureBase;  // element 1 only
    QVector<QLabel *> lblLabels;         // 0..8
    QVector<QLineEdit *> txtAssure;  // 0 name, 1 first name, 2 birth date, 3 address, 4 city, 5 province, 6 telephone
    QLabel *lblAge = nullptr;
    QLineEdit *txtAge = nullptr;
    QLabel *lblDtNaisAuLong = nullptr;
    QLabel *lbl_PPA_NB = nullptr;
    PostalCodeBox *MaskCdPostal = nullptr;
    QComboBox *cboRepres = nullptr;  // item data: Re_NoRep
    QGroupBox *FrSexe = nullptr;
    QVector<QRadioButton *> optSexe;  // 0 man, 1 woman
    QGroupBox *FrFumeur = nullptr;
    QVector<QRadioButton *> optFumeur;  // 0 no, 1 yes
    QLabel *lblDtCree = nullptr;
    StatusBar *statBar = nullptr;

public slots:
    void cmdToolBar_Click(int Index);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool queryUnload() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void Form_Load();
    void Remplir_CboRepres();
    void cboRepres_Click();
    void Form_Activate();
    void txtAssure_GotFocus(int Index);
    void txtAssure_KeyPress(int Index);
    void txtAssure_Validate(int Index, bool &Cancel);
    void txtAssure_LostFocus(int Index);
    void MaskCdPostal_KeyPress();
    void MaskCdPostal_LostFocus();
    // The checks of a box just left run once the focus has moved; true when they kept the
    // focus in the box, so that a click that moved it is not acted upon.
    bool runPendingLeave();
    QString storedText(int Index) const;
    QDate storedBirthDate() const;
    void warn(const QString &text);

    db::Connection m_cnAssur;
    db::Recordset m_rsRepres;  // declared after the connection it reads from
    db::Recordset *m_rsAssure = nullptr;
    ComboItems *m_represItems = nullptr;
    ChangeMarks *m_marks = nullptr;

    qint32 m_lngNoRep = 0;
    QDate m_dtNais;
    bool m_bDtNaisValide = false;
    qint16 m_iAgePPA = 0;
    qint16 m_iAgeDernierAniv = 0;
    qint16 m_iFocus = 0;
    bool m_bSaveEnabled = false;
    bool m_bDataChanged = false;

    QString m_Nom;
    QString m_Prenom;
    QString m_Sexe;
    QString m_Fumeur;
    QString m_Adresse;
    QString m_Ville;
    QString m_Prov;
    QString m_CdPostal;
    QString m_Tel;

    int m_iPendingLeave = -1;
    bool m_bValidating = false;  // the checks are moving the focus
    bool m_bActivatePending = false;
    bool m_bClosing = false;
};
