#pragma once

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
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class StatusBar;
namespace report {
class Report;
}

namespace Saisie_Corv {
class Calcul;
}

// The Corvantique premium form, French only: the client screen hands it a client, the
// representative enters the client's work profile (occupation class, salary, CSST), then chooses
// life, disability and health coverages for the client, the spouse and the children, sees each
// line's monthly premium and the totals, and saves the submission with the client. One instance,
// hidden while the client screen is in front; every premium comes from mod_Corv.
class frmCalc_Corv : public Form
{
    Q_OBJECT
    // The premium procedures' pointer is set through it, in every file of the form.
    friend class Saisie_Corv::Calcul;

public:
    explicit frmCalc_Corv(QWidget *parent = nullptr);
    ~frmCalc_Corv() override;

    // Tells the client screen how to hand a client over to this form.
    static void Register();

    // --- The client handed over, set by the client screen before each Init_Assure ---
    qint32 m_lngNoAssure = 0;  // 0: a new client not saved yet
    QString m_Nom;
    QString m_Prenom;
    QString m_Sexe;    // "H" or "F"
    QString m_Fumeur;  // "Oui" or "Non"
    qint16 m_iAgeDernierAniv = 0;
    bool m_b_Est_Conjoint = false;  // which person the last T100 premium was of; nothing reads it

    // ------------------------------------------------------------------------------------------
    // Shell: loading, the client handed over, the new submission, toolbar, tabs, help, closing
    // (frmCalc_Corv.cpp)
    void Init_Assure();
    void Clear_Controls_Init_NouvelleSoumis();
    void cmdToolBar_Click(int Index);
    void cmdHelp_Click();
    void cmdPrintForm_Click(int Index);
    void tabGar_Click();
    // The "?" beside each coverage: its topic in the help viewer.
    void cmd_Info_Vie_Click(int Index);
    void cmd_Info_Inval_Click(int Index);
    void cmd_Info_Mal_Click(int Index);
    // The client screen saved a new client under this number.
    void Client_Sauvegarde(qint32 lngNoAssure, const QString &Nom);

    // Errors, changes, gating of Save and View/Print, status bar (frmCalc_Corv_Primes.cpp)
    void Set_Erreurs_a_Nil();
    void Evaluer_DataChanged();
    void Set_DataChanged_False();
    bool Valider_Rapport_Save();
    void Set_Save_Print_Selon_Err();
    void ToolBar_Enable_Disable(bool bEnable);
    // Every error is ignored.
    void Set_StatusBar(const QString &Message, qint16 iNoPanel);

    // Premium display and totals (frmCalc_Corv_Primes.cpp)
    QString Formatter_UnMontant(Currency curMt);
    void Afficher_FormaterCalculs();
    void Afficher_Primes_aBlanc();
    void Afficher_SousTotal();
    void Afficher_Labels_Noir();

    // Work profile: class, salary, CSST, and the class search (frmCalc_Corv_Profil.cpp)
    bool Valider_Classe(const QString &CdClasse);
    void txtClasse_LostFocus();
    void cmdClasseFind_Click();
    void txtSalaire_GotFocus();
    void txtSalaire_LostFocus();
    void opt_CSST_Click();

    // Saved disability codes shown in their lists, input states (frmCalc_Corv_Codes.cpp)
    void Afficher_CBO_cbo_Inval_Duree_Texte(qint16 iDuree, int Index);
    void Afficher_CBO_cbo_Inval_Carence_Texte(qint16 iCarence, int Index);
    void Afficher_CBO_cbo_Inval_OccProp_Texte(qint16 iOccPropre, int Index);
    void Afficher_CBO_cbo_Inval_Index_Texte(const QString &sProtect, int Index);
    void Set_Input_Ctrl_Gris_ou_Blanc();

    // Underwriting requirements for the illustration (frmCalc_Corv_Codes.cpp)
    QString CALC_Exigence_Proposant();
    QString CALC_Exigence_Conjoint();

    // The insured's life coverages: section, boxes and amounts, T1 and its option, MMA
    // (frmCalc_Corv_Vie.cpp)
    void Set_GAR_VIE_Disponibles();
    void Set_VIE_Enabled(bool bEnabled);
    void Init_VIE();
    void Clear_Texte_VIE_TextBox_Combo();
    void Set_VIE_Init_Ctrl_Gar_Accessibles();
    void chk_Vie_Click(int Index);
    void txt_Vie_Mt_GotFocus(int Index);
    void txt_Vie_Mt_LostFocus(int Index);
    void SetUp_Gar_VIE_T1(bool b_Checked);
    bool Valider_VIE_T1_Montant(const QString &MontantTexte);
    void SetUp_Gar_VIE_T100(bool b_Checked);
    bool Valider_VIE_T100_Montant(const QString &MontantTexte);
    void CALC_VIE_Proposant_T1();
    void CALC_VIE_BAGA_T1();
    bool Valider_VIE_BAGA_T1_Montant(const QString &MontantTexte);
    void txt_Vie_BAGA_GotFocus(int Index);
    void txt_Vie_BAGA_LostFocus(int Index);
    void CALC_VIE_Proposant_T100();
    void CALC_VIE_BAGA_T100();
    bool Valider_VIE_BAGA_T100_Montant(const QString &MontantTexte);
    void SetUp_Gar_VIE_MMA(bool b_Checked);
    bool Valider_VIE_MMA_Montant(const QString &MontantTexte);
    void CALC_VIE_Proposant_MMA();
    void txt_Vie_Conj_MMA_GotFocus();
    void txt_Vie_Conj_MMA_LostFocus();
    bool Valider_VIE_Conj_MMA_Montant(const QString &MontantTexte);
    void CALC_Vie_Conj_MMA();

    // The spouse, the dependants and their life coverages (frmCalc_Corv_Conjoint.cpp)
    void Set_GAR_PAC_Disponibles();
    void txt_Nb_PAC_GotFocus();
    void txt_Nb_PAC_LostFocus();
    void SetUp_Gar_VIE_PAC(bool b_Checked);
    void CALC_VIE_PAC();
    void chk_Conjoint_PAC_Click(int Index, int Value);
    void Conjoint_Init_Var_Zero();
    void Set_Conjoint_Enabled(bool bEnabled);
    void Clear_Conj_TextBox();
    void txtConjoint_GotFocus(int Index);
    void txtConjoint_LostFocus(int Index);
    bool Valider_Conj_Nom();
    bool Valider_Conj_DtNais();
    void Set_DateCalculAgeAffiche(bool bDtNaisVAlide, const QDate &DateNais);
    void Err_Conjoint_Afficher_Effacer();
    void optSexe_Click();
    void optFumeur_Click();
    void Set_GAR_Conjoint_Disponibles();
    void SetUp_Gar_VIE_Conj_T1(bool on);
    bool Valider_VIE_Conj_T1_Montant(const QString &MontantTexte);
    void CALC_VIE_Conj_T1();
    void SetUp_Gar_VIE_Conj_T100(bool on);
    bool Valider_VIE_Conj_T100_Montant(const QString &MontantTexte);
    void CALC_VIE_Conj_T100();
    void CALC_Conjoint();

    // The disability section: availability, reset, option lists, maxima (frmCalc_Corv_Inval.cpp)
    void Set_GAR_INVAL_Disponibles();
    void Set_GAR_Inval_Index_Disponible();
    void Set_INVAL_Enabled(bool bEnabled);
    void Init_INVAL();
    void Clear_Texte_INVAL_TextBox_Combo();
    void Remplir_CBO_Inval_Duree(int NoGarantie);
    void cbo_Inval_Duree_Click(int Index);
    void cbo_Inval_Carence_Click(int Index);
    void cbo_Inval_OccProp_Click(int Index);
    void cbo_Inval_Index_Click(int Index);
    void cbo_Inval_Index_GotFocus(int Index);
    void Inval_OccPropre_Ajuster();
    void CALC_MAX_Inval_Selon_Salaire();
    void CALC_MAX_Inval_Mt_1_2_FGE();

    // Disability amounts, the tier and overhead boxes, the riders (frmCalc_Corv_Inval_Choix.cpp)
    void txt_Inval_Mt_GotFocus(int Index);
    void txt_Inval_Mt_LostFocus(int Index);
    bool Valider_INVAL_Palier_1_Montant(const QString &MontantTexte);
    bool Valider_INVAL_Palier_2_Montant(const QString &MontantTexte);
    bool Valider_INVAL_FGE_Montant(const QString &MontantTexte);
    bool Valider_INVAL_1_BAGA_Montant(const QString &MontantTexte);
    bool Valider_INVAL_2_BAGA_Montant(const QString &MontantTexte);
    void chk_Inval_Click(int Index);
    void SetUp_Gar_INVAL_1_Palier_1(bool on);
    void SetUp_Gar_INVAL_2_Palier_2(bool on);
    void SetUp_Gar_INVAL_FGE(bool on);
    void Eteindre_Inval_Gar_Palier_1();
    void Eteindre_Inval_Gar_Palier_2();
    void SetUp_Gar_INVAL_1_Inv_Part(bool on);
    void SetUp_Gar_INVAL_2_Inv_Part(bool on);
    void SetUp_Gar_INVAL_1_Index(bool on);
    void SetUp_Gar_INVAL_2_Index(bool on);
    void SetUp_Gar_INVAL_1_BAGA(bool on);
    void SetUp_Gar_INVAL_2_BAGA(bool on);

    // Disability premiums (frmCalc_Corv_Inval_Primes.cpp)
    void CALC_INVAL_Palier_1();
    void CALC_INVAL_Palier_2();
    void CALC_INVAL_1_Inv_Part();
    void CALC_INVAL_2_Inv_Part();
    void CALC_INVAL_1_Index();
    void CALC_INVAL_2_Index();
    void CALC_INVAL_1_BAGA();
    void CALC_INVAL_2_BAGA();
    void CALC_INVAL_FGE();
    void CALC_INVAL_CeQuiDepend_desPrimes_1();
    void CALC_INVAL_CeQuiDepend_desPrimes_2();

    // Health, dental, critical illness, and the ordered recomputation (frmCalc_Corv_Mal.cpp)
    void Set_GAR_MAL_Disponibles();
    void Set_MAL_Enabled(bool bEnabled);
    void Init_MALADIE();
    void CALC_MALADIE_Base();
    void CALC_MALADIE_Dentaire();
    void CALC_MALADIE_Redoute();
    bool Valider_MAL_Redoute_Montant(const QString &MontantTexte);
    void SetUp_Gar_MAL_Base(bool on);
    void SetUp_Gar_MAL_Dent(bool on);
    void SetUp_Gar_MAL_Redoute(bool on);
    void chk_Mal_Click(int Index);
    void opt_Mal_Protect_Click(int Index);
    void opt_Mal_Medic_Click(int Index);
    void txt_Mal_MtRedoute_GotFocus();
    void txt_Mal_MtRedoute_LostFocus();
    void CALC_Tout();

    // The saved submission and the illustration (frmCalc_Corv_Soumission.cpp)
    void Get_SoumissionCorv();
    void Afficher_Soumission_Existante();
    void Save_Soumission(bool Save_Assure_Precedent);

    // The illustration's rows (frmCalc_Corv_Rapport.cpp). False when the preparation failed: no
    // preview is then shown.
    bool Rap_Preparer_Main();
    void Rap_Preparer_ValRachatCorv(const Currency &MtBase, qint16 Age, const QString &Sexe, const QString &Fumeur);

    // ------------------------------------------------------------------------------------------
    // Controls, named as the form has always named them (built in frmCalc_Corv.cpp)
    ProductToolBar *picToolBar = nullptr;
    QVector<QPushButton *> cmdToolBar;  // 0 quit, 1 close, 2 client files, 3 view/print, 4 save
    QPushButton *cmdHelp = nullptr;
    QVector<QPushButton *> cmdPrintForm;  // [1] this form, [2] the client screen; never shown
    QLabel *lblAssure = nullptr;
    QLabel *lblInvalide = nullptr;
    QLabel *lblReCalcul = nullptr;
    QLabel *lblSaveAfaire = nullptr;
    StatusBar *statBar = nullptr;
    QTabWidget *tabGar = nullptr;  // 0 life, 1 disability, 2 health, 3 spouse

    // Work profile (" Informations - Client") and family frames above the tabs.
    QVector<QGroupBox *> fra_array;  // 0 work profile, 1 spouse and children
    QLineEdit *txtClasse = nullptr;
    QLabel *lblClasse = nullptr;
    QPushButton *cmdClasseFind = nullptr;
    QLabel *lbEmploi = nullptr;
    QLineEdit *txtSalaire = nullptr;
    QLabel *lbSalaire = nullptr;
    QGroupBox *fra_CSST = nullptr;
    QVector<QRadioButton *> opt_CSST;       // 0 Oui, 1 Non
    QVector<QCheckBox *> chk_Conjoint_PAC;  // 0 spouse, 1 dependent children
    QLineEdit *txt_Nb_PAC = nullptr;
    QLabel *lbl_Nb_Pac = nullptr;

    // Life tab: arrays by coverage (0 T1, 1 T100, 2 MMA, 3 spouse T1, 4 spouse T100, 5 children).
    QVector<QGroupBox *> fra_tab;  // 0 insured's life, 1 spouse's life, 2 children, 4 critical
                                   // illness, 5 health
    QVector<QCheckBox *> chk_Vie;
    QVector<QLabel *> lbl_Gar_Vie;
    QVector<QLineEdit *> txt_Vie_Mt;  // 0 to 4; no box for the children
    QVector<QLineEdit *> txt_Vie_MtPrime_Mens;
    QVector<QPushButton *> cmd_Info_Vie;
    QVector<QLineEdit *> txt_Vie_BAGA;  // 0 BAGA T1, 1 BAGA T100
    QVector<QLabel *> lbl_Vie_BAGA;
    QLineEdit *txt_Vie_Conj_MMA = nullptr;
    QLabel *lbl_Vie_Conj_MMA = nullptr;

    // Disability tab: arrays by coverage (0 tier 1, 1-3 its riders, 4 tier 2, 5-7 its riders,
    // 8 overhead expense); an array holds null where a coverage has no such control.
    QVector<QGroupBox *> fra_Inval;  // 0 tier 1, 1 tier 2, 2 overhead expense
    QVector<QCheckBox *> chk_Inval;
    QVector<QLabel *> lbl_Gar_Inval;
    QVector<QLineEdit *> txt_Inval_Mt;  // 0, 3, 4, 7, 8
    QVector<QLineEdit *> txt_Inval_MtPrimeMens;
    QVector<QPushButton *> cmd_Info_Inval;
    QVector<QComboBox *> cbo_Inval_Duree;    // 0, 4
    QVector<QComboBox *> cbo_Inval_Carence;  // 0, 4
    QVector<QComboBox *> cbo_Inval_OccProp;  // 0, 4
    QVector<QComboBox *> cbo_Inval_Index;    // 2, 6

    // Health tab (0 health base, 1 dental, 2 critical illness).
    QVector<QCheckBox *> chk_Mal;
    QVector<QLabel *> lbl_Gar_Mal;
    QVector<QLineEdit *> txt_Mal_MtPrime_Mens;
    QVector<QPushButton *> cmd_Info_Mal;
    QVector<QRadioButton *> opt_Mal_Protect;  // I, M, F
    QVector<QRadioButton *> opt_Mal_Medic;    // Oui, Non
    QGroupBox *fra_Mal_Protect = nullptr;
    QGroupBox *fra_Mal_Medic = nullptr;
    QLineEdit *txt_Mal_MtRedoute = nullptr;
    QLabel *lbl_Dent_Protect = nullptr;
    QLabel *lbl_Mal_Pac_5 = nullptr;

    // Spouse tab.
    QGroupBox *fra_Conjoint = nullptr;
    QVector<QLineEdit *> txtConjoint;  // 0 name, 1 first name, 2 birth date
    QVector<QLabel *> lbl_Conj_Labels;
    QLineEdit *txtAge = nullptr;
    QLabel *lblDtNaisAuLong = nullptr;
    QVector<QRadioButton *> optSexe;    // 0 Homme, 1 Femme
    QVector<QRadioButton *> optFumeur;  // 0 Non, 1 Oui

    // Totals under the tabs.
    QLabel *lbl_Sous_Total = nullptr;
    QLineEdit *txt_SousTotal = nullptr;
    QLineEdit *txtTotal_A = nullptr;
    QLineEdit *txtTotal_M = nullptr;

    // ------------------------------------------------------------------------------------------
    // State. Public so that the submission, the illustration and the tests read what the form
    // holds.
    ClientOnForm m_AEC;  // the client now on the form (m_AEC_ values); iAge: last birthday
    bool m_AEC_bSoumisExiste = false;
    bool m_bSave_Assure_Precedent = false;

    bool m_b_Posting = false;
    bool m_bDataChanged = false;
    qint16 m_iNbModifs = 0;
    Currency m_curTotalAnnSauve;
    bool m_bSaveEnabled = false;

    // Work profile and family.
    QString m_sCdClasse;
    bool m_bClasseValide = false;
    bool m_bClassePro = false;
    Currency m_curMtSalaire;
    bool m_bSalaireValide = false;
    bool m_b_CSST = false;
    bool m_b_Conj = false;
    bool m_b_PAC = false;
    qint16 m_iNbPAC = 0;
    Currency m_cur_Inval_Max_Revenu;
    Currency m_curMtMax_Inval_1, m_curMtMax_Inval_2, m_curMtMax_Inval_FGE;

    // Spouse.
    QString m_Conj_Nom, m_Conj_Prenom;
    QString m_Conj_Sexe, m_Conj_Fumeur;
    QDate m_Conj_DtNais;  // today while no spouse is entered
    qint16 m_Conj_iAgeDernierAniv = 0;
    bool m_Conj_bAgeValide = false;

    // Sections.
    bool m_b_VIE_Enabled = false;
    bool m_b_VIE_Ctrl_Gar_Accessibles = false;
    bool m_b_INVAL_Enabled = false;
    bool m_b_INVAL_1_Ctrl_Gar_Accessibles = false;
    bool m_b_INVAL_2_Ctrl_Gar_Accessibles = false;
    bool m_b_MAL_Enabled = false;
    bool m_b_MAL_Ctrl_Gar_Accessibles = false;

    // Input errors.
    bool m_bErr_Salaire = false;
    bool m_bErr_Conj_Nom = false;
    bool m_bErr_Conj_DtNais = false;
    bool m_bErr_Conjoint = false;
    bool m_bErr_NbPAC = false;
    bool m_bErr_VIE_Obligatoire = false;
    bool m_bErr_VIE_T1_Mt = false;
    bool m_bErr_VIE_T1_BAGA_Mt = false;
    bool m_bErr_VIE_T100_Mt = false;
    bool m_bErr_VIE_T100_BAGA_Mt = false;
    bool m_bErr_VIE_MMA_Mt = false;
    bool m_bErr_VIE_Conj_T1_Mt = false;
    bool m_bErr_VIE_Conj_MMA_Mt = false;
    bool m_bErr_VIE_Conj_T100_Mt = false;
    bool m_bErr_Inval_1_Mt = false, m_bErr_Inval_2_Mt = false;
    bool m_bErr_Inval_1_BAGA_Mt = false, m_bErr_Inval_2_BAGA_Mt = false;
    bool m_bErr_Inval_FGE_Mt = false;
    bool m_bErr_Inval_1_NbDuree = false, m_bErr_Inval_2_NbDuree = false;
    bool m_bErr_Inval_1_NbCarence = false, m_bErr_Inval_2_NbCarence = false;
    bool m_bErr_Inval_1_NbOccPropre = false, m_bErr_Inval_2_NbOccPropre = false;
    bool m_bErr_Inval_1_CdIndex = false, m_bErr_Inval_2_CdIndex = false;
    bool m_bErr_MAL_Redoute_Mt = false;

    // Life coverages.
    bool m_b_Gar_VIE_T1 = false, m_b_Gar_VIE_T1_Disp = false;
    Currency m_VIE_T1_curMtIndem, m_VIE_T1_curMtMin, m_VIE_T1_curTaux;
    Currency m_VIE_T1_curPrime_Ann, m_VIE_T1_curPrime_Mens;
    bool m_b_Gar_VIE_T1_BAGA_Disp = false;
    Currency m_VIE_T1_BAGA_curMt, m_VIE_T1_BAGA_curPrime_Ann, m_VIE_T1_BAGA_curPrime_Mens;
    bool m_b_Gar_VIE_T100 = false, m_b_Gar_VIE_T100_Disp = false;
    Currency m_VIE_T100_curMtIndem, m_VIE_T100_curMtMin, m_VIE_T100_curTaux;
    Currency m_VIE_T100_curPrime_Ann, m_VIE_T100_curPrime_Mens;
    bool m_b_Gar_VIE_T100_BAGA_Disp = false;
    Currency m_VIE_T100_BAGA_curMt, m_VIE_T100_BAGA_curPrime_Ann, m_VIE_T100_BAGA_curPrime_Mens;
    bool m_b_Gar_VIE_MMA = false, m_b_Gar_VIE_MMA_Disp = false;
    Currency m_VIE_MMA_curMtIndem, m_VIE_MMA_curPrime_Ann, m_VIE_MMA_curPrime_Mens;
    bool m_b_Gar_Vie_Conj_T1 = false, m_b_Gar_Vie_Conj_T1_Disp = false;
    Currency m_VIE_Conj_T1_curMtIndem, m_Vie_Conj_T1_curPrime_Ann, m_Vie_Conj_T1_curPrime_Mens;
    Currency m_VIE_Conj_curMtMMA, m_Vie_Conj_MMA_curPrime_Ann, m_Vie_Conj_MMA_curPrime_Mens;
    bool m_b_Gar_Vie_Conj_T100 = false, m_b_Gar_Vie_Conj_T100_Disp = false;
    Currency m_VIE_Conj_T100_curMtIndem, m_Vie_Conj_T100_curPrime_Ann, m_Vie_Conj_T100_curPrime_Mens;
    bool m_b_Gar_VIE_PAC = false, m_b_Gar_VIE_PAC_Disp = false;
    Currency m_VIE_PAC_curPrime_Ann, m_VIE_PAC_curPrime_Mens;

    // Disability coverages.
    bool m_b_Gar_INVAL_1 = false, m_b_Gar_INVAL_1_Disp = false;
    Currency m_Inval_1_curMtIndem, m_Inval_1_curTaux;
    qint16 m_Inval_1_iNbDuree = 0, m_Inval_1_iNbCarence = 0, m_Inval_1_iNbOccPropre = 0;
    Currency m_Inval_1_curPrime_Ann, m_Inval_1_curPrime_Mens;
    bool m_b_Gar_INVAL_1_Partiel = false, m_b_Gar_INVAL_1_Partiel_Disp = false;
    Currency m_Inval_1_Partiel_curPrime_Ann, m_Inval_1_Partiel_curPrime_Mens;
    bool m_b_Gar_INVAL_1_Index = false, m_b_Gar_INVAL_1_Index_Disp = false;
    QString m_Inval_1_CdIndex;  // "Fixe" or "IPC"
    Currency m_Inval_1_Index_curPrime_Ann, m_Inval_1_Index_curPrime_Mens;
    bool m_b_Gar_INVAL_1_BAGA = false, m_b_Gar_INVAL_1_BAGA_Disp = false;
    Currency m_Inval_1_BAGA_curMt, m_Inval_1_BAGA_curPrime_Ann, m_Inval_1_BAGA_curPrime_Mens;
    bool m_b_Gar_INVAL_2 = false, m_b_Gar_INVAL_2_Disp = false;
    Currency m_Inval_2_curMtIndem, m_Inval_2_curTaux;
    qint16 m_Inval_2_iNbDuree = 0, m_Inval_2_iNbCarence = 0, m_Inval_2_iNbOccPropre = 0;
    Currency m_Inval_2_curPrime_Ann, m_Inval_2_curPrime_Mens;
    bool m_b_Gar_INVAL_2_Partiel = false, m_b_Gar_INVAL_2_Partiel_Disp = false;
    Currency m_Inval_2_Partiel_curPrime_Ann, m_Inval_2_Partiel_curPrime_Mens;
    bool m_b_Gar_INVAL_2_Index = false, m_b_Gar_INVAL_2_Index_Disp = false;
    QString m_Inval_2_CdIndex;
    Currency m_Inval_2_Index_curPrime_Ann, m_Inval_2_Index_curPrime_Mens;
    bool m_b_Gar_INVAL_2_BAGA = false, m_b_Gar_INVAL_2_BAGA_Disp = false;
    QString m_Inval_2_BAGA_curMt = QStringLiteral("0");  // the amount as text, unlike tier 1's
    Currency m_Inval_2_BAGA_curPrime_Ann, m_Inval_2_BAGA_curPrime_Mens;
    bool m_b_Gar_INVAL_FGE = false, m_b_Gar_INVAL_FGE_Disp = false;
    bool m_bSauterClic = false;  // the next click of a disability box is the form's putting it back
    Currency m_Inval_FGE_curMtIndem, m_Inval_FGE_curPrime_Ann, m_Inval_FGE_curPrime_Mens;

    // Health coverages.
    bool m_b_Gar_MAL_Base = false, m_b_Gar_MAL_Base_Disp = false;
    QString m_MAL_CdProtect;  // "I", "M" or "F"
    bool m_b_MAL_Medicament = false;
    QString m_MAL_TxtProtect;  // shown on the dental line
    Currency m_MAL_Base_curPrime_Ann, m_MAL_Base_curPrime_Mens;
    bool m_b_Gar_MAL_Dentaire = false, m_b_Gar_MAL_Dentaire_Disp = false;
    Currency m_MAL_Dentaire_curPrime_Ann, m_MAL_Dentaire_curPrime_Mens;
    bool m_b_Gar_MAL_Redoute = false, m_b_Gar_MAL_Redoute_Disp = false;
    Currency m_MAL_Redoute_curMtIndem, m_MAL_Redoute_curPrime_Ann, m_MAL_Redoute_curPrime_Mens;

    // Sub-totals and totals, annual and monthly.
    Currency m_VIE_S_Tot_curPrime_Ann, m_VIE_S_Tot_curPrime_Mens;
    Currency m_Inval_S_Tot_curPrime_Ann, m_Inval_S_Tot_curPrime_Mens;
    Currency m_MAL_S_Tot_curPrime_Ann, m_MAL_S_Tot_curPrime_Mens;
    Currency m_Tot_curPrime_Ann, m_Tot_curPrime_Mens;

    // The form's rows: the submission, the cash values, and what the illustration needs.
    std::unique_ptr<db::Connection> m_cnAssur, m_cnTaux, m_cnRap;
    std::unique_ptr<db::Recordset> m_rsSoumission, m_rsCorv_ValRachat, m_rsRap_Assure_Repres, m_rsRap_Garanties_Main,
        m_rsRap_Garanties_UnAssure, m_rsRap_ValRachat_UnAssure;
    report::Report *m_rptSubGarantiesMontants = nullptr;
    report::Report *m_rptSubGarantiesDescriptions = nullptr;
    report::Report *m_rptSubValeurRachat = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool queryUnload() override;
    void formUnloaded() override;

private:
    void buildControls();
    void buildLifeTab(QWidget *page);
    void buildDisabilityTab(QWidget *page);
    void buildHealthTab(QWidget *page);
    void buildSpouseTab(QWidget *page);
    void Form_Load();
    void Form_QueryUnload();
    // The T1 and T100 minimum amounts of the client on the form, with the T1 caption.
    void Calculer_Minimums();
    // Shows a saved code in list `liste` (or "<Nil>" with its warning); true when found.
    bool Afficher_Code(QComboBox *liste, const QVariant &code, bool &erreur, const QString &libelle,
                       const QString &texteCode, const QString &procedure);
    // The illustration (frmCalc_Corv_Rapport.cpp).
    void Rap_Fixer_Emplacement_Tables();
    struct LigneRapport;
    void Rap_Ajouter_Garantie(const LigneRapport &ligne, QString &etape);
    void Rap_Delier();
};
