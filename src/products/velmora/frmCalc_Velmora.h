#pragma once

#include "ClientOnForm.h"
#include "Currency.h"
#include "Form.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QDate>
#include <QVector>
#include <array>
#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class StatusBar;
class QTabWidget;
class ProductToolBar;
class SubmissionRecord;

namespace report {
class Report;
}

// The Velmora premium form: the client screen hands it a client, the representative builds that
// client's one Velmora submission (illness option and amount, payment option, riders, payor,
// head-office discount), sees the annual and monthly premiums and saves it with the client.
// One instance, hidden while the client screen is in front; every premium is priced again by
// mod_Velmora at each change.
class frmCalc_Velmora : public Form
{
    Q_OBJECT
public:
    explicit frmCalc_Velmora(QWidget *parent = nullptr);
    ~frmCalc_Velmora() override;

    // Tells the client screen how to hand a client over to this form.
    static void Register();

    // Up while the form sets its own controls, whose handlers then return at once.
    const bool &postingFlag() const { return m_b_Posting; }

    // --- Published state, read and set by the client screen, the barcode and the reports ---

    // Illustration sections chosen in the print-sections dialog.
    bool m_b_Sec_Couv = false;
    bool m_b_Sec_Somaire = false;
    bool m_b_Sec_ResumeProtect = false;
    bool m_b_Sec_Desc_Mal = false;
    bool m_b_Sec_Desc_Assistance = false;
    bool m_b_Sec_Statistique = false;

    // Report sections printed; read by the section events of the report designers.
    bool m_b_bSelect_Couverture = false;
    bool m_b_bSelect_Sommaire = false;
    bool m_b_bSelect_comparatif = false;
    bool m_b_bSelect_SectionA4 = false;
    bool m_b_bSelect_SectionA24 = false;
    bool m_b_bSelect_SectionA25 = false;
    bool m_b_bSelect_SectionBC_4Sans = false;
    bool m_b_bSelect_SectionBC_4Deces = false;
    bool m_b_bSelect_SectionBC_4Vie = false;
    bool m_b_bSelect_SectionBC_24Sans = false;
    bool m_b_bSelect_SectionBC_24Deces = false;
    bool m_b_bSelect_SectionBC_24Vie = false;
    bool m_b_bSelect_SectionBC_25Sans = false;
    bool m_b_bSelect_SectionBC_25Deces = false;
    bool m_b_bSelect_SectionBC_25Vie = false;
    bool m_b_bSelect_SectionD = false;
    bool m_b_bSelect_SectionEFG = false;
    bool m_b_bSelect_SectionHRembP = false;
    bool m_b_bSelect_SectionHVie = false;
    bool m_b_bSelect_SectionI = false;
    bool m_b_bSelect_Desc4 = false;
    bool m_b_bSelect_Desc24 = false;
    bool m_b_bSelect_Desc25 = false;
    bool m_b_bSelect_Assistance = false;
    bool m_b_bSelect_Statistiques = false;

    // The client handed over; 0 for a new client not saved yet.
    qint32 m_lngNoAssure = 0;
    QString m_Nom;
    QString m_Prenom;
    QString m_Sexe;        // "H" or "F"
    QString m_Fumeur;      // "Oui" or "Non"
    qint16 m_iAgePPA = 0;  // age at the nearest birthday

    // The payor, when it is not the insured.
    bool m_b_Preneur = false;
    bool m_b_Preneur_CIE = false;
    QString m_PrNom;
    QDate m_PrDtNais;

    // The submission.
    bool m_bGar_AssVie = false;
    bool m_bGar_RPDeces = false;
    bool m_bGar_ExoPrimes = false;
    QString m_s_Cd_MalGrave;  // "04Mal", "24Mal", "25Mal"
    QString m_s_CdPaiement;   // "a_Vie", "20ans", "65ans"
    Currency m_cur_MtMalGrave;
    bool m_b_Rabais = false;
    QString m_sRabaisProg;
    Currency m_Total_Ann;  // fee included

    // --- Operations ---

    void chk_Gar_Click(int Index);
    void cmdToolBar_Click(int Index);
    void opt_Paiement_Click(int Index);
    void statBar_DblClick();
    void Set_GAR_Disponibles();
    void Set_Gar_AssVie_RPDeces_MutExclus();
    void Set_Paiements_Disponibles();
    // Every error is ignored.
    void Set_StatusBar(const QString &Message, qint16 iNoPanel);
    void Set_Save_Print_Selon_Err();
    void Evaluer_DataChanged();
    void Set_DataChanged_False();
    void Set_Erreurs_a_Nil();
    void Afficher_Primes_aBlanc();
    void Clear_Controls_Init_NouvelleSoumis();
    void Set_Preneur_Enabled_Oui_Non();
    void Set_Preneur_Check_Oui_Non();
    void Afficher_Preneur_Label();
    void Afficher_Labels_Noir();
    bool Valider_Preneur_Nom();
    bool Valider_Preneur_DtNais();
    void Set_DateCalculAgeAffiche(bool bDtNaisVAlide, const QDate &DateNais);
    bool Valider_Preneur();
    void txt_Mal_Grave_Mt_GotFocus();
    void txt_Mal_Grave_Mt_LostFocus();
    void txtPr_Nom_GotFocus();
    void txtPr_Nom_Validate(bool &Cancel);
    void txtPr_DtNais_GotFocus();
    void txtPr_DtNais_Validate(bool &Cancel);
    bool Valider_Mal_Grave_Montant(const QString &sMontant);
    void Afficher_FormaterCalculs();
    void CALC_Frais_Admin();
    void CALC_Mal_Grave_Mt_MIN();
    QString Formatter_UnMontant(Currency curMontant);
    void SetUp_Gar_VIE(bool bChoisi);
    void SetUp_Gar_RPDeces(bool bChoisi);
    void SetUp_Gar_ExoPrimes(bool bChoisi);
    void CALC_Tout();
    Currency CALC_RABAIS(Currency Mt_Brut);
    void CALC_Mal_Grave();
    void CALC_Gar_AssVie();
    void CALC_GAR_RPDeces();
    // The three coverages priced from a rate table share one computation.
    using TauxGarantie = Currency (*)(const QString &, const QString &, qint16, const QString &, const QString &,
                                      Currency);
    void calculerPrimes(const QString &procedure, bool bActive, TauxGarantie taux, Currency &annuelle,
                        Currency &mensuel);
    void CALC_GAR_ExoPrimes();
    void Save_Soumission(bool Save_Assure_Precedent);
    void ToolBar_Enable_Disable(bool bEnable);
    void Get_SoumissionVelmora();
    void Remplir_Vars_Calcul_SoumExistante();
    void Afficher_Soumission_Existante();
    // The entry of the form once the client screen has set the client members and the language.
    void Init_Assure();
    // The client screen saved a new client under this number.
    void Client_Sauvegarde(qint32 lngNoAssure, const QString &Nom);
    // True when the submission may be saved or printed.
    bool Valider_Rapport_Save();
    void Init_Lang_Velmora();
    // The rows of the English illustration, bound to its report; false when a step failed (reported).
    bool Rap_Preparer_Main_Anglais();

    // --- The illustration's comparison of options and premium-refund table ---

    // Cell of m_cur_Comparatif for an illness option (0 "04Mal", 1 "24Mal", 2 "25Mal"), a payment
    // option (0 "a_Vie", 1 "65ans", 2 "20ans": not the order of opt_Paiement) and a rider variant
    // (0 illness alone, 1 with the life rider, 2 with the refund rider).
    static constexpr int Comparatif_Index(int iMalGrave, int iPaiement, int iVariante)
    {
        return iMalGrave * 9 + iPaiement * 3 + iVariante;
    }
    void Rap_Preparer_Comparatif_Options();
    // Annual premiums of any option after the discount step; 0 for "65ans" where it is not offered.
    Currency RAP_CALC_Mal_Grave(const QString &s_Cd_MalGrave, const QString &s_CdPaiement);
    Currency RAP_CALC_RDPDeces(const QString &s_Cd_MalGrave, const QString &s_CdPaiement);
    Currency RAP_CALC_Ass_Vie(const QString &s_Cd_MalGrave, const QString &s_CdPaiement);
    Currency RAP_CALC_ExoPrimes(Currency Mt_Primes);
    void Rap_Preparer_Tableau_Remb_Primes();
    // The premiums of a step of several policy years; Prime_Annuelle gets the last year's.
    Currency RAP_CALC_MtPrimes_Increment(qint16 iNbAge_avant_Increment, qint16 i_Nb_Ann_Increment,
                                         Currency &Prime_Annuelle);
    // The rows of the French illustration, bound to its report; false when a step failed (reported).
    bool Rap_Preparer_Main();
    // What the last preparations left for the report.
    const std::array<Currency, 27> &Comparatif() const { return m_cur_Comparatif; }
    db::Recordset &Rap_Tableau_Remb_Primes() { return *m_rsRap_Tableau_Remb_Primes; }

    // --- Controls, named as the form has always named them ---

    ProductToolBar *picToolBar = nullptr;
    QVector<QPushButton *> cmdToolBar;  // 0 quit, 1 close, 2 client screen, 3 view/print, 4 save
    QPushButton *cmdHelp = nullptr;
    QLabel *lblAssure = nullptr;
    QLabel *lblPreneur = nullptr;
    QLabel *lblInvalide = nullptr;
    QLabel *lblSaveAfaire = nullptr;
    QLabel *lblReCalcul = nullptr;
    QTabWidget *tabGar = nullptr;
    StatusBar *statBar = nullptr;

    // Tab 0: coverage.
    QGroupBox *fra_Mal_GRave = nullptr;
    QVector<QRadioButton *> opt_Mal_Grave;  // 04Mal, 24Mal, 25Mal
    QVector<QPushButton *> cmd_Info_Maladie;
    QLabel *lbl_Mal_Montant = nullptr;
    QLineEdit *txt_Mal_Grave_Mt = nullptr;
    QLineEdit *txt_Base_MtPrime_M = nullptr;
    QLineEdit *txt_Base_MtPrime_A = nullptr;
    QGroupBox *fra_opt_Paiement = nullptr;
    QVector<QRadioButton *> opt_Paiement;  // a_Vie, 20ans, 65ans
    QPushButton *cmd_Info_Paiement = nullptr;
    QGroupBox *fra_Avenant = nullptr;
    QVector<QCheckBox *> chk_Gar;  // life, refund at death, waiver
    QVector<QLabel *> lbl_Gar;
    QVector<QPushButton *> cmd_Info_Gar;
    QLineEdit *txt_GarVie_Mt = nullptr;
    QVector<QLineEdit *> txt_Gar_MtPrime_M;
    QVector<QLineEdit *> txt_Gar_MtPrime_A;
    QVector<QLabel *> lbl_Prime;     // elements 1 to 3
    QVector<QLabel *> lbl_B_Divers;  // 0 fee, 1 total
    QLineEdit *txt_FraisAdm_M = nullptr;
    QLineEdit *txt_FraisAdm_A = nullptr;
    QLineEdit *txt_Total_M = nullptr;
    QLineEdit *txt_Total_A = nullptr;
    QGroupBox *fra_Rabais = nullptr;
    QLabel *lbl_Rabais_PCent = nullptr;
    QLabel *lbl_Rabais_Program = nullptr;

    // Tab 1: payor.
    QFrame *fraT100 = nullptr;
    QCheckBox *chkPreneur = nullptr;
    QVector<QLabel *> lblInfPreneur;  // 0 obligatory notice, 1 name, 2 birth date, 3 age
    QGroupBox *fraPreneur = nullptr;
    QCheckBox *chk_Preneur_Cie = nullptr;
    QLineEdit *txtPr_Nom = nullptr;
    QLineEdit *txtPr_DtNais = nullptr;
    QLineEdit *txtPr_Age = nullptr;
    QLabel *lblPr_DtNaisAuLong = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool queryUnload() override;
    void formUnloaded() override;

private:
    void buildControls();
    void Form_Load();
    void Form_QueryUnload();
    void tabGar_Click(int PreviousTab);
    void opt_Mal_Grave_Click(int Index);
    void chkPreneur_Click();
    void chk_Preneur_Cie_Click();
    // The payor's birth date is open for a person, emptied and locked for a company.
    void setPayorIsCompany(bool company);
    void cmd_Info_Gar_Click(int Index);
    void cmd_Info_Maladie_Click(int Index);
    void cmd_Info_Paiement_Click();
    void cmdHelp_Click();
    void showTopic(const QString &procedure, const QString &fileName, bool loadFirst, bool withIcon);
    // Accessible names from the captions of the language just set.
    void nameForAssistiveTools();

    void showMessage(const QString &text);
    void askToSave(const QString &titre, const QString &question, bool bSaveAssurePrecedent);
    void setTab(int index);
    // The columns of tblAssureVelmora and the members they hold.
    const SubmissionRecord &record();
    Currency rapPrimeOption(const QString &procedure, TauxGarantie taux, const QString &s_Cd_MalGrave,
                            const QString &s_CdPaiement);
    // The illustration's own steps: the report and its subreports checked, the barcode pictures,
    // and the one preparation behind both languages.
    // The view/print button: sections asked for, pictures, rows, preview.
    void Voir_Imprimer();
    void Rap_Fixer_Emplacement_Tables();
    void Rap_Preparer_CodeBarre();
    struct TextesRapport;
    bool Rap_Preparer(const TextesRapport &t);
    void Rap_Fixer_Sections();
    void Rap_Delier();

    bool m_b_Rapport = false;
    std::unique_ptr<db::Connection> m_cnAssur;
    std::unique_ptr<db::Recordset> m_rsSoumission;
    std::unique_ptr<db::Connection> m_cnRap;
    std::unique_ptr<db::Recordset> m_rsRap_Assure_Repres = std::make_unique<db::Recordset>();
    std::unique_ptr<db::Recordset> m_rsRap_Tableau_Remb_Primes = std::make_unique<db::Recordset>();
    // The form's own empty requirement rows until the first computation hands over the module's.
    std::unique_ptr<db::Recordset> m_rsRap_Exigence_Vide = std::make_unique<db::Recordset>();
    db::Recordset *m_rsRap_Exigence_codes = m_rsRap_Exigence_Vide.get();
    std::unique_ptr<db::Recordset> m_rsRap_Garanties_Main = std::make_unique<db::Recordset>();
    std::unique_ptr<db::Recordset> m_rsRap_Garanties_UnAssure = std::make_unique<db::Recordset>();
    std::unique_ptr<db::Recordset> m_rsRap_Comparatif = std::make_unique<db::Recordset>();
    std::unique_ptr<db::Recordset> m_rsRap_Page_Selection = std::make_unique<db::Recordset>();
    // The reports bound to this form's rows, until the next preparation or the form's unloading.
    report::Report *m_rptPrincipal = nullptr;
    report::Report *m_rptSub_Exigences = nullptr;
    report::Report *m_rptSub_Garanties = nullptr;
    report::Report *m_rptSub_Comparatif = nullptr;
    report::Report *m_rptSub_Remb_Primes = nullptr;
    QVector<report::Report *> m_rptSub_Autres;
    report::Report *m_rptSubAng_Garanties = nullptr;
    report::Report *m_rptSubAng_Comparatif = nullptr;
    report::Report *m_rptSubAng_Exigences = nullptr;
    report::Report *m_rptSubAng_Remb_Primes = nullptr;
    bool m_bRapport_EnCours = false;              // a view/print runs: pending events must not start another
    std::array<Currency, 27> m_cur_Comparatif{};  // see Comparatif_Index

    ClientOnForm m_AEC;  // the client whose submission is on the form; iAge: nearest birthday
    bool m_AEC_bSoumisExiste = false;
    bool m_bPreneurOblige = false;
    qint16 m_iPrAge = 0;
    bool m_bGar_ExoPrimes_Disp = false;
    bool m_bExoPrimes_Retiree = false;
    bool m_bGar_AssVie_Disp = false;
    bool m_bGar_RPDeces_Disp = false;
    bool m_bPaie_65ans_Disp = false;
    bool m_bPaie_65ans_Retiree = false;
    bool m_bSave_Assure_Precedent = false;
    bool m_b_Posting = false;
    bool m_bDataChanged = false;
    Currency m_cur_Total_Ann_Sauve;
    QString m_sRabaisProg_Sauve;
    bool m_b_Rabais_Sauve = false;
    bool m_bSaveEnabled = false;
    bool m_bErr_Mt_MalGrave = false;
    bool m_bErr_PrNom = false;
    bool m_bErr_PrDtNais = false;
    Currency m_cur_MtMalGrave_MIN;
    Currency m_MalGrave_curPrime_Ann;
    Currency m_MalGrave_curPrime_Mens;
    Currency m_AssVie_curPrime_Ann;
    Currency m_AssVie_curPrime_Mens;
    Currency m_RPDeces_curPrime_Ann;
    Currency m_RPDeces_curPrime_Mens;
    Currency m_ExoPrimes_curPrime_Ann;
    Currency m_ExoPrimes_curPrime_Mens;
    Currency m_FraisAdm_cur_Ann;
    Currency m_FraisAdm_cur_Mens;
    Currency m_Total_Mens;
    QString m_s_TitreMsg;

    int m_iTabCourant = 0;  // the tab shown before the last change of tab
    std::unique_ptr<SubmissionRecord> m_record;
};
