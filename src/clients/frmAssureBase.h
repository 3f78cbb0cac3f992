#pragma once

#include "ClientScreen.h"
#include "Form.h"
#include "PostalCodeBox.h"
#include "RepresentativeReader.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QDate>
#include <QVector>
#include <memory>

class ComboItems;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class StatusBar;
class QTabWidget;
class QTimer;

// The client screen: a new client is typed or an existing one chosen, with its representative,
// then handed over to the chosen product's calculator. Each opening is a fresh window
// (formInstance<frmAssureBase>()) with its own connection and freshly read lists.
//
// Product forms call back: Remplir_Variables_FuturAssurePrecedent when they receive a client
// numbered 0, Appel_SaveAssureDeExterieur before saving a submission of such a client (then read
// m_NA_lngNoAssure or m_NA_P_lngNoAssure), Set_Produit_En_Attente when they return or close; the
// reports read the m_Rap_ members filled at each hand-over.
class frmAssureBase : public Form, public RepresentativeReader, public ClientScreen
{
    Q_OBJECT
public:
    explicit frmAssureBase(QWidget *parent = nullptr);
    ~frmAssureBase() override;

    // The screen loaded at this moment, if any; never loads a fresh one.
    static frmAssureBase *loaded();

    // Number of the new-client entry once saved (0 before), and of its snapshot.
    qint32 m_NA_lngNoAssure = 0;
    qint32 m_NA_P_lngNoAssure = 0;

    // The last client handed over and his representative, as the illustrations name them.
    qint32 m_Rap_lngNoAss = 0;
    QString m_Rap_Nom;
    QString m_Rap_Prenom;
    QString m_Rap_Adresse;
    QString m_Rap_Ville;
    QString m_Rap_Prov;
    QString m_Rap_CdPostal;
    QString m_Rap_Tel;
    QString m_Rap_Sexe;
    QString m_Rap_Fumeur;
    QDate m_Rap_DtNais;
    qint16 m_Rap_iAge = 0;  // nearest birthday
    qint16 m_Rap_iAgeDernierAniv = 0;
    qint32 m_Rap_lngNoRep = 0;
    QString m_Rap_Re_Nom;
    QString m_Rap_Re_Prenom;
    QString m_Rap_Re_Code;
    QString m_Rap_Re_Adresse;
    QString m_Rap_Re_Ville;
    QString m_Rap_Re_Prov;
    QString m_Rap_Re_CdPostal;
    QString m_Rap_Re_Tel;

    // Window and lists. Set_StatusBar ignores every error.
    void Set_StatusBar(const QString &Message, qint16 iNoPanel);
    void Positionner_cboAssureExistant(qint32 lngNoAssure);
    void Positionner_cboRepres(qint32 lng_NoRep);
    void Appel_Relire_Representants() override;

    // New-client entry.
    void Clear_Controls_Init_NouvelAssure();
    void Lock_UnLock_Controls(bool bEnable);
    bool Valider_NouvelAssure();
    bool Valider_Assure_DtNais();
    void Set_DateCalculAgeAffiche(bool bDtNaisVAlide, const QDate &DateNais);
    void Remplir_Variables_NouvelAssure();
    void Remplir_Variables_FuturAssurePrecedent() override;
    // True when the row was written.
    bool Save_Nouvel_Assure(bool bAssurePrecedent);
    qint32 Appel_SaveAssureDeExterieur(bool bSaveAssurePrecedent) override;
    bool Entree_Contient(const QString &Nom) const override;
    ReportIdentity Identite_Rapport() const override;
    void Afficher_Ecran() override;
    void Relire_Assure_Modif(qint32 No_Assure_Choisi);

    // Product choice and hand-over.
    bool Valider_Repr();
    void Appel_Produit(qint16 NoProduit, bool bNouvelAssure);
    void Set_Produit_En_Attente(const QString &sNomProduit, bool bSaveA_Faire) override;
    void Appel_frmRepresentant();
    void Remplir_Rapport_Variables(bool bNouvelAssure);

    void Init_Lang_Assure();

    // Controls, named as the window has always named them.
    QWidget *picToolBar = nullptr;
    QPushButton *cmdHelp = nullptr;
    QVector<QPushButton *> cmdToolBar;  // 0 quit, 1 close, 2 representative, 3 hidden
    QPushButton *cmdPrintForm = nullptr;
    QTabWidget *tabAssure = nullptr;
    QVector<QFrame *> fraAssureBase;  // elements 1 (new client) and 2 (existing clients), as the tabs

    QLabel *lblTitreNouvAssur = nullptr;
    QVector<QLabel *> lblLabels;     // 0..8
    QVector<QLineEdit *> txtAssure;  // 0 name, 1 first name, 2 birth date, 3 address, 4 city, 5 province, 6 telephone
    PostalCodeBox *MaskCdPostal = nullptr;
    QGroupBox *FrSexe = nullptr;
    QVector<QRadioButton *> optSexe;  // 0 man, 1 woman
    QGroupBox *FrFumeur = nullptr;
    QVector<QRadioButton *> optFumeur;  // 0 no, 1 yes
    QComboBox *cboRepres = nullptr;     // item data: Re_NoRep
    QLabel *lblAge = nullptr;
    QLineEdit *txtAge = nullptr;
    QLabel *lblDtNaisAuLong = nullptr;
    QLabel *lbl_PPA_NB = nullptr;
    QVector<QPushButton *> cmdActionNvAssure;  // 0 edit, 1 save, 2 new
    QLabel *lblSession = nullptr;
    QComboBox *cboSession = nullptr;

    QLabel *lblTitreAssExistant = nullptr;
    QLabel *lblChoisirAss = nullptr;
    QComboBox *cboAssureExistant = nullptr;  // item data: As_NoAssure
    QVector<QListWidget *> LstAssureExistant;
    QPushButton *cmdAssurExistantModif = nullptr;

    QGroupBox *fraProduits = nullptr;
    QLabel *lblChoisirProd = nullptr;
    QComboBox *cboChoixProduit = nullptr;
    QPushButton *cmdCalcPrime = nullptr;
    QVector<QPushButton *> cmdInfo;  // only element 1
    QLabel *lblProduitEnAttente = nullptr;
    QTimer *tmr_Pop_Up = nullptr;

    StatusBar *statBar = nullptr;

public slots:
    void tabAssure_Click();
    void cboAssureExistant_Click();
    void cboRepres_Click();
    void cmdToolBar_Click(int Index);
    void cmdPrintForm_Click();
    void cmdActionNvAssure_Click(int Index);
    void cmdAssurExistantModif_Click();
    void cboChoixProduit_Click();
    void tmr_Pop_Up_Timer();
    void cmdCalcPrime_Click();
    void cmdHelp_Click();
    void cmdInfo_Click(int Index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool queryUnload() override;
    void formUnloaded() override;

private:
    void buildControls();
    void Form_Load();
    void Remplir_cboAssureExistant(bool bRelire, bool bRouvrir);
    void Remplir_CboRepres(bool bRelire);
    void Afficher_AssureBase(qint32 lngNoAssure);
    void setExistingClientsCaption(int n, bool singularUpToOne);

    void txtAssure_GotFocus(int Index);
    void txtAssure_Validate(int Index, bool &Cancel);
    // The birth-date check of a field just left runs once the focus has moved; true when it
    // kept the focus in the field.
    bool runPendingValidate();
    bool saveButton();

    // Moves a list to the row of a number; a miss leaves it at its end.
    void seek(db::Recordset &rs, const QString &column, qint32 number);
    // m_rsAssureChoisi := the client's own row; a number no row carries leaves it at its end.
    void readChosenClient(qint32 lngNoAssure);
    QWidget *boxParent();

    db::Connection m_cnAssure;
    db::Recordset m_rsRepres;        // declared after the connection they read from
    db::Recordset m_rsAssure;        // number and names of every client, in name order
    db::Recordset m_rsAssureChoisi;  // the chosen client's whole row
    std::unique_ptr<db::Recordset> m_rsSaveAssure;
    ComboItems *m_assureItems = nullptr;
    ComboItems *m_represItems = nullptr;

    bool m_b_Posting = false;
    bool m_bFilling = false;     // the program itself is setting a list's index
    bool m_bValidating = false;  // the entry's validation is moving the focus
    int m_iPendingValidate = -1;
    int m_iNbAssure = 0;  // many more clients than a 16-bit count holds
    qint32 m_lngNoRep = 0;

    qint32 m_AE_lngNoAssure = 0;
    QString m_AE_Nom;
    QString m_AE_Prenom;
    QString m_AE_Sexe;
    QString m_AE_Fumeur;
    QDate m_AE_DtNais;
    qint16 m_AE_iAgePPA = 0;
    qint16 m_AE_iAgeDernierAniv = 0;
    QString m_AE_Adresse;
    QString m_AE_Ville;
    QString m_AE_Prov;
    QString m_AE_CdPostal;
    QString m_AE_Tel;
    QString m_AE_Re_Nom;
    QString m_AE_Re_Prenom;

    QString m_NA_Nom;
    QString m_NA_Prenom;
    QString m_NA_Sexe;
    QString m_NA_Fumeur;
    QDate m_NA_DtNais;
    qint16 m_NA_iAgePPA = 0;
    qint16 m_NA_iAgeDernierAniv = 0;
    QString m_NA_Adresse;
    QString m_NA_Ville;
    QString m_NA_Prov;
    QString m_NA_CdPostal;
    QString m_NA_Tel;
    qint32 m_NA_lngNoRep = 0;
    bool m_NA_bSauvegarde = false;
    bool m_bDernierSaveReussi = false;

    QString m_NA_P_Nom;
    QString m_NA_P_Prenom;
    QString m_NA_P_Sexe;
    QString m_NA_P_Fumeur;
    QDate m_NA_P_DtNais;
    QString m_NA_P_Adresse;
    QString m_NA_P_Ville;
    QString m_NA_P_Prov;
    QString m_NA_P_CdPostal;
    QString m_NA_P_Tel;
    qint32 m_NA_P_lngNoRep = 0;
    // The snapshot was taken of the entry as it stands: no new client was started since.
    bool m_bSnapshotDeLEntree = false;

    int m_iNbNouveauxAssures = 0;
    int iNbAssuresListe = 0;

    qint16 m_iIndexProduit = 0;
    qint16 iNbPopUp = 0;
};
