#pragma once

#include "Form.h"
#include "PostalCodeBox.h"
#include "RepresentativeReader.h"

#include <QPointer>
#include <QVector>
#include <memory>

class ChangeMarks;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StatusBar;

namespace db {
class Connection;
class Recordset;
}  // namespace db

// The representative file: the list of representatives, the detail of the one chosen, its
// modification and the entry of a new one, saved to tblRepresentant.
//
// Each opening is a fresh window (formInstance<frmRepresentant>()); loading it opens the data,
// fills the list and shows the first representative, and shows the window.
//
// Opening from a window (main window, client screen's toolbar): load it, set form_To_Show to
// the opener, call Init_Lang_REP, show it, hide the opener.
//
// Opening in edit mode on a given representative (the client screen's representative check):
// load it; make current the item of cboRepres whose item data is the representative's number
// (cboRepres->setCurrentIndex(cboRepres->findData(number)); the list then shows it); show it;
// Lock_UnLock_Controls(true); Set_CmdAction_Enabled(true); Set_CmdRep_Enabled(false); set
// form_To_Show to the client screen; txtRep[6]->setFocus(). The window keeps its French texts.
//
// On closing, unless the program is ending, form_To_Show is shown again; if it is a
// RepresentativeReader and a representative was saved during this opening, its
// Appel_Relire_Representants is called once.
class frmRepresentant : public Form
{
    Q_OBJECT
public:
    explicit frmRepresentant(QWidget *parent = nullptr);
    ~frmRepresentant() override;

    // The window shown again when this one closes. Set by every opener.
    QPointer<QWidget> form_To_Show;

    // Records.
    bool Valider_Rep();
    void Clear_Controls();
    void Set_Labels_Black();
    bool Save_Rep();
    // Selects and shows the representative; an unknown number is reported as error 9999.
    void Positionner_cboRepres(qint32 NoRepres);

    // Window.
    void Init_Lang_REP();
    void Lock_UnLock_Controls(bool bEnable);
    void Set_CmdAction_Enabled(bool bEnable);
    void Set_CmdRep_Enabled(bool bEnable);
    // Ignores every error.
    void Set_StatusBar(const QString &Message, qint16 iNoPanel);
    void Evaluer_DataChanged();
    void Set_DataChanged_False();
    // False when the entry was not saved.
    bool Appel_Save();
    void Appel_Abandonner();
    // Asks the save question when something changed; false when the window must stay open.
    bool Appel_Fermer();

    // Controls, named as the window has always named them.
    QWidget *picToolBar = nullptr;
    QVector<QPushButton *> cmdToolBar;  // only element 1 (close) exists
    QPushButton *cmdHelp = nullptr;
    QVector<QGroupBox *> fraRep;  // 0 list, 1 details
    QLabel *lblChoixRep = nullptr;
    QComboBox *cboRepres = nullptr;  // item data: Re_NoRep
    QVector<QPushButton *> cmdRep;   // 0 New, 1 Modify
    QVector<QLineEdit *> txtRep;     // 0 Nom, 1 Prénom, 2 Adresse, 3 Ville, 4 Province, 5 Téléphone, 6 Code
    PostalCodeBox *MaskCdPostal = nullptr;
    QVector<QLabel *> lblLabels;  // 0..8; 7 is hidden, 8 labels the code
    QLabel *lblNo_Rep = nullptr;
    QLabel *lblNouveauRep = nullptr;
    QVector<QPushButton *> cmdAction;  // 0 Cancel, 1 Save
    QPushButton *cmdPrintForm = nullptr;
    StatusBar *statBar = nullptr;

public slots:
    void cboRepres_Click();
    void cmdRep_Click(int Index);
    void cmdAction_Click(int Index);
    void cmdToolBar_Click(int Index);
    void cmdHelp_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool queryUnload() override;
    void formUnloaded() override;

private:
    void buildControls();
    void Form_Load();
    void Remplir_CboRepres(bool bRelire);
    void Afficher_Rep(qint32 lngNoRep);
    void Set_NbRep();

    void txtRep_GotFocus(int Index);
    void txtRep_KeyPress(int Index, int KeyAscii);
    void txtRep_Validate(int Index);
    void MaskCdPostal_GotFocus();

    bool saveEntry();
    bool closeQuestion();
    // Back to browsing: nothing changed, boxes locked, list and its buttons usable.
    void browseMode();
    void focusOverlongBox();

    std::unique_ptr<db::Connection> m_cnRep;
    std::unique_ptr<db::Recordset> m_rsRep;
    bool m_bDataChanged = false;
    qint16 m_iNbSave = 0;
    qint16 m_iIndexFocus = -1;
    qint16 m_iNbRep = 0;
    qint32 m_lngNoRep = 0;
    qint32 m_lngNoRepModifie = 0;
    qint32 m_lngNoRepNouveau = 0;
    bool m_bNouveau = false;

    ChangeMarks *m_changeMarks = nullptr;  // on txtRep and MaskCdPostal
    bool m_bFilling = false;               // the list is being filled: its index changes are not choices
};
