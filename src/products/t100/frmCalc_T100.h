#pragma once

#include "ChangeMarks.h"
#include "ClientOnForm.h"
#include "Currency.h"
#include "Form.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QDate>
#include <QVector>
#include <memory>

class ProductToolBar;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class StatusBar;
class SubmissionRecord;
namespace report {
class Report;
}

// The Kestal 2000 - T100 premium form, French only: the client screen hands it a client, the
// representative quotes that client's one T100 submission (base amount, eight riders, policy
// owner), sees the annual and monthly premiums and saves it with the client. One instance,
// hidden while the client screen is in front; every premium is priced again by modT100 at each
// change.
class frmCalc_T100 : public Form
{
    Q_OBJECT
public:
    explicit frmCalc_T100(QWidget *parent = nullptr);
    ~frmCalc_T100() override;

    // Tells the client screen how to hand a client over to this form.
    static void Register();

    // --- The client handed over, set by the client screen before each Init_Assure ---
    qint32 m_lngNoAssure = 0;  // 0: a new client not saved yet
    QString m_Nom;
    QString m_Prenom;
    QString m_Sexe;    // "H" or "F"
    QString m_Fumeur;  // "Oui" or "Non"
    qint16 m_iAgePlusProcheAniv = 0;

    // The record of the client's saved row (tblAssureT100), one member per column read back.
    struct SoumExistante {
        qint32 NoAssure = 0;
        qint16 Age = 0;
        QString Sexe = QStringLiteral("H");
        QString Fumeur = QStringLiteral("Non");
        Currency MtBase, MtBase_PrimeA, MtBase_PrimeM;
        bool bGarEPP = false;
        Currency MtEPP_PrimeA, MtEPP_PrimeM;
        bool bGarEPA = false;
        Currency MtEPA_PrimeA, MtEPA_PrimeM;
        bool bGarEPP25 = false;
        Currency MtEPP25_PrimeA, MtEPP25_PrimeM;
        bool bGarDIMTI = false;
        Currency MtGarDIMTI, MtDIMTI_PrimeA, MtDIMTI_PrimeM;
        bool bGarDID = false;
        Currency MtGarDID, MtDID_PrimeA, MtDID_PrimeM;
        bool bGarRIP = false;
        qint16 DureeGarRIP = 0;
        Currency MtRIP_PrimeA, MtRIP_PrimeM;
        bool bGarGA = false;
        Currency MtGarGA, MtGA_PrimeA, MtGA_PrimeM;
        bool bGarAE = false;
        Currency MtGarAE, MtAE_PrimeA, MtAE_PrimeM;
        bool bPreneur = false;
        QString PrNom;
        QDate PrDtNais;
        qint16 PrAge = 0;
        QString PrSexe;
        QString PrFumeur;
    };

    // ------------------------------------------------------------------------------------------
    // Shell, client binding, toolbar, tabs, closing (frmCalc_T100.cpp)
    void Init_Assure();
    // Every error is ignored.
    void Set_StatusBar(const QString &Message, qint16 iNoPanel);
    void cmdToolBar_Click(int Index);
    void cmdHelp_Click();
    void cmdInfo_Click(int Index);
    void tabT100_Click();
    // The client screen saved a new client under this number.
    void Client_Sauvegarde(qint32 lngNoAssure, const QString &Nom);

    // Change tracking and the new submission (frmCalc_T100.cpp)
    void Evaluer_DataChanged();
    void Set_DataChanged_False();
    void Clear_Controls_Init_NouvelleSoumis();

    // The saved submission (frmCalc_T100_Soumission.cpp)
    void Save_Soumission(bool Save_Assure_Precedent);
    void Remplir_Vars_SoumissionExistante();
    void Afficher_Soumission_Existante();
    void Get_SoumissionT100();
    void Remplir_Vars_Calcul_SoumExistante();
    void CALC_Tout();
    void Clear_Ecran();
    void Set_Input_Ctrl_Gris_ou_Blanc();
    void ToolBar_Enable_Disable(bool bEnable);

    // Premium display, totals, save/print gate (frmCalc_T100_Primes.cpp)
    QString Formatter_UnMontant(Currency curMontant);
    void Afficher_FormaterCalculs();
    void Afficher_Primes_aBlanc();
    void Set_Save_Print_Selon_Err();
    void Set_Erreurs_a_Nil();

    // Premium computation (frmCalc_T100_Primes.cpp)
    void CALC_PrimeBase();
    void CALC_GarEPP();
    void CALC_GarEPA();
    void CALC_GarEPP25();
    void CALC_GarDIMTI();
    void CALC_GarDID();
    void CALC_GarRIP();
    void CALC_GarGA();
    void CALC_GarAE();
    void CALC_CeQuiDepend_desPrimes();
    // Premiums the procedures above have asked of modT100 since the program started.
    static int NbConsultationsTaux();

    // Rider availability and eligibility (frmCalc_T100_Garanties.cpp)
    void Set_GAR_Disponibles();
    void Set_GAR_Disp_SelonPreneurChangement();
    void Set_Gar_DID_DIMTI_Disponible();
    void Set_Gar_EPP_EPA_EPP25_Disponible();
    bool Valider_GAR_EPP_Change(bool b_Checked);
    bool Valider_GAR_EPA_Change(bool b_Checked);
    bool Valider_GAR_EPP25_Change(bool b_Checked);
    bool Valider_GAR_DIMTI_Change(bool b_Checked);
    bool Valider_GAR_DID_Change(bool b_Checked);
    bool Valider_GAR_RIP_Change(bool b_Checked);
    bool Valider_GAR_GA_Change(bool b_Checked);
    bool Valider_GAR_AE_Change(bool b_Checked);
    void chkGarantie_Click(int Index);
    // The caption that turns red while a coverage's amount is wrong: lblGar(Index) where the
    // window has it, else the rider's own check box, which carries the rider's name here.
    QWidget *Libelle_Garantie(int Index);

    // Refund-duration and children-amount lists (frmCalc_T100_Garanties.cpp)
    void Remplir_Cbo_RIP();
    void Positionner_Cbo_RIP();
    void Remplir_CboAEmontant();
    void Positionner_cboAE();
    void cboRIP_NbDuree_Click();
    void cboAEmontant_Click();
    // Entering a list without a choice picks its first entry and drops it open.
    void cboRIP_NbDuree_GotFocus();
    void cboAEmontant_GotFocus();

    // Amount entry (frmCalc_T100_Montants.cpp)
    void txtMtBase_GotFocus();
    void txtMtBase_LostFocus();
    void txtMtDIMTI_GotFocus();
    void txtMtDIMTI_LostFocus();
    void txtMtDID_GotFocus();
    void txtMtDID_LostFocus();
    void txtMtGA_GotFocus();
    void txtMtGA_LostFocus();
    bool Valider_Mt_Base();
    bool Valider_Mt_DIMTI();
    bool Valider_Mt_DID();
    bool Valider_Mt_GA();
    void Valider_CeQuiDepend_de_MtBase();
    // The last base-amount message in the status bar while the mouse is over the box.
    void txtMtBase_MouseMove();

    // Policy owner (frmCalc_T100_Preneur.cpp)
    void chkPreneur_Click();
    void Set_Preneur_Check_Oui_Non();
    void Set_Preneur_Enabled_Oui_Non();
    void txtPr_Nom_GotFocus();
    void txtPr_Nom_Validate(bool &Cancel);
    void txtPr_DtNais_GotFocus();
    void txtPr_DtNais_Validate(bool &Cancel);
    bool Valider_Preneur_Nom();
    bool Valider_Preneur_DtNais();
    bool Valider_Preneur();
    void Set_DateCalculAgeAffiche(bool bDtNaisVAlide, const QDate &DateNais);
    void Remplir_Variables_Preneur();
    void Afficher_Preneur_Label();
    void Afficher_PreneurSoumisExistante();

    // The illustration's rows (frmCalc_T100_Rapport.cpp)
    // Header, coverage and cash-value rows bound to CRW_T100_DSR, in memory only; reports its
    // own errors. False when it failed: the report is then left bound to nothing.
    bool Rap_Preparer_Main();
    // Reports its own errors. Starts from no rows: none of an earlier report stays, even when
    // this age has no rates.
    void Rap_Preparer_ValRachat(const Currency &MtBase, qint16 Age);
    // The report and its subreports let go of the form's rows.
    void Rap_Delier();
    report::Report *m_rptPrincipal = nullptr;
    report::Report *m_rptSousRapport1 = nullptr;  // coverage amounts and premiums
    report::Report *m_rptSousRapport2 = nullptr;  // coverage descriptions
    report::Report *m_rptSousRapport3 = nullptr;  // cash values
    qint32 m_lngNoRapport = 0;                    // numbers the header rows of this form's reports

    // ------------------------------------------------------------------------------------------
    // Controls, named as the form has always named them (built in frmCalc_T100.cpp)
    ProductToolBar *picToolBar = nullptr;
    QVector<QPushButton *> cmdToolBar;  // 0 quit, 1 close, 2 client files, 3 view/print, 4 save
    QPushButton *cmdHelp = nullptr;
    QLabel *lblTitre = nullptr;
    QLabel *lblAssure = nullptr;
    QLabel *lblPreneur = nullptr;
    QLabel *lblInvalide = nullptr;
    QLabel *lblReCalcul = nullptr;
    QLabel *lblSaveAfaire = nullptr;
    QTabWidget *tabT100 = nullptr;  // index 0 is "tab 1" (premiums), index 1 "tab 2" (owner)
    StatusBar *statBar = nullptr;

    // Premiums page.
    QVector<QGroupBox *> fraGar;  // 0 base coverage, 1 riders
    QVector<QLabel *> lblGar;     // 0 the base amount's caption
    QLineEdit *txtMtBase = nullptr;
    QLineEdit *txtPrimeBASE_M = nullptr;
    QLineEdit *txtPrimeBASE_A = nullptr;
    QVector<QCheckBox *> chkGarantie;  // indexes 1 to 7 and 9; [0] and [8] are null
    QVector<QPushButton *> cmdInfo;    // same indexes
    QLineEdit *txtPrimeEPP_M = nullptr;
    QLineEdit *txtPrimeEPP_A = nullptr;
    QLineEdit *txtPrimeEPA_M = nullptr;
    QLineEdit *txtPrimeEPA_A = nullptr;
    QLineEdit *txtPrimeEPP25_M = nullptr;
    QLineEdit *txtPrimeEPP25_A = nullptr;
    QLineEdit *txtMtDIMTI = nullptr;
    QLineEdit *txtPrimeDIMTI_M = nullptr;
    QLineEdit *txtPrimeDIMTI_A = nullptr;
    QLineEdit *txtMtDID = nullptr;
    QLineEdit *txtPrimeDID_M = nullptr;
    QLineEdit *txtPrimeDID_A = nullptr;
    QComboBox *cboRIP_NbDuree = nullptr;
    QLineEdit *txtPrimeRIP_M = nullptr;
    QLineEdit *txtPrimeRIP_A = nullptr;
    QLineEdit *txtMtGA = nullptr;
    QLineEdit *txtPrimeGA_M = nullptr;
    QLineEdit *txtPrimeGA_A = nullptr;
    QComboBox *cboAEmontant = nullptr;
    QLineEdit *txtPrimeAE_M = nullptr;
    QLineEdit *txtPrimeAE_A = nullptr;
    QLineEdit *txtTotalGar_M = nullptr;
    QLineEdit *txtTotalGar_A = nullptr;
    QLineEdit *txtTotal_M = nullptr;
    QLineEdit *txtTotal_A = nullptr;

    // Owner page.
    QCheckBox *chkPreneur = nullptr;
    QVector<QLabel *> lblInfPreneur;  // 0 name, 1 birth date, 2 age, 3 "Preneur obligatoire "
    QVector<QGroupBox *> fraPreneur;  // 0 the owner, 1 sex, 2 smoker
    QLineEdit *txtPr_Nom = nullptr;
    QLineEdit *txtPr_DtNais = nullptr;
    QLineEdit *txtPr_Age = nullptr;
    QLabel *lblPr_DtNaisAuLong = nullptr;
    QVector<QRadioButton *> optPr_Sexe;    // 0 Homme, 1 Femme
    QVector<QRadioButton *> optPr_Fumeur;  // 0 Non, 1 Oui

    // ------------------------------------------------------------------------------------------
    // State. Public so that the report preparation and the tests read what the form holds.
    ClientOnForm m_AEC;  // the client now on the form (m_AEC_ values); iAge: nearest birthday
    bool m_AEC_bSoumisExiste = false;
    bool m_bGarEPP_Disp = false, m_bGarEPA_Disp = false, m_bGarEPP25_Disp = false, m_bGarDIMTI_Disp = false;
    bool m_bGarDID_Disp = false, m_bGarRIP_Disp = false, m_bGarGA_Disp = false, m_bGarAE_Disp = false;
    bool m_bSaveAssurePrecedent = false;
    bool m_b_Posting = false;
    bool m_bDataChanged = false;
    bool m_bSaveEnabled = false;
    bool m_bPreneurOblige = false;
    bool m_bErr_Preneur = false;
    bool m_bErr_Mt_Base = false, m_bErr_Mt_DIMTI = false, m_bErr_Mt_DID = false, m_bErr_Mt_GA = false;
    QString m_sMsgErr_Mt_Base;
    bool m_bGarEPP = false, m_bGarEPA = false, m_bGarEPP25 = false, m_bGarDIMTI = false;
    bool m_bGarDID = false, m_bGarRIP = false, m_bGarGA = false, m_bGarAE = false;
    Currency m_curMtBase;
    Currency m_cur_MtBase_PrimeBrute;
    Currency m_cur_MtBase_PrimeA, m_cur_MtBase_PrimeM;
    Currency m_cur_MtEPP_PrimeA, m_cur_MtEPP_PrimeM;
    Currency m_cur_MtEPA_PrimeA, m_cur_MtEPA_PrimeM;
    Currency m_cur_MtEPP25_PrimeA, m_cur_MtEPP25_PrimeM;
    Currency m_cur_MtDIMTI, m_cur_MtDIMTI_PrimeA, m_cur_MtDIMTI_PrimeM;
    Currency m_cur_MtDID, m_cur_MtDID_PrimeA, m_cur_MtDID_PrimeM;
    qint16 m_iRIP_NbDuree = 0;
    Currency m_cur_MtRIP_PrimeA, m_cur_MtRIP_PrimeM;
    Currency m_cur_MtGA, m_cur_MtGA_PrimeA, m_cur_MtGA_PrimeM;
    Currency m_cur_MtAE, m_cur_MtAE_PrimeA, m_cur_MtAE_PrimeM;
    bool m_b_Preneur = false;
    QString m_PrNom;
    QString m_PrSexe = QStringLiteral("H");
    QString m_PrFumeur = QStringLiteral("Non");
    QDate m_PrDtNais;  // today while there is no owner
    qint16 m_iPrAgePlusProcheAniv = 0;
    Currency m_cur_TotalGar_PrimeA, m_cur_TotalGar_PrimeM;
    Currency m_cur_Total_PrimeA, m_cur_Total_PrimeM;
    SoumExistante m_SoumExistante;

    // The form's rows: the submission, the refund durations, and what the illustration needs.
    std::unique_ptr<db::Connection> cnAssur, cnTaux, cnRap;
    std::unique_ptr<db::Recordset> rsSoumission, rsRIP_Durees, rsRap_Assure_Repres, rsRap_Garanties_Main,
        rsRap_Garanties_UnAssure, rsValRachat, rsRap_ValRachat_UnAssure;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool queryUnload() override;
    void formUnloaded() override;

private:
    void buildControls();
    void Rap_Fixer_Emplacement_Tables();
    void Form_Load();
    void Form_QueryUnload();
    void askToSave();
    // The columns of tblAssureT100 and the members they hold.
    const SubmissionRecord &record();
    // Text boxes, check boxes and lists whose changes count as a change of the submission.
    ChangeMarks *m_marks = nullptr;
    std::unique_ptr<SubmissionRecord> m_record;
    bool m_bIgnorer_Click = false;  // chkGarantie_Click: the next click is the form's own
};
