// The spouse and the dependants on the Corvantique form: the spouse's identity, the number of
// dependants, and the spouse's and the children's life coverages.
#include "frmCalc_Corv.h"

#include "Clock.h"

#include <QLineEdit>

void frmCalc_Corv::Set_GAR_PAC_Disponibles() {}
void frmCalc_Corv::txt_Nb_PAC_GotFocus() {}
void frmCalc_Corv::txt_Nb_PAC_LostFocus() {}
void frmCalc_Corv::SetUp_Gar_VIE_PAC(bool) {}
void frmCalc_Corv::CALC_VIE_PAC() {}
void frmCalc_Corv::chk_Conjoint_PAC_Click(int, int) {}

void frmCalc_Corv::Conjoint_Init_Var_Zero()
{
    m_Conj_Nom.clear();
    m_Conj_Prenom.clear();
    m_Conj_Sexe.clear();
    m_Conj_Fumeur.clear();
    m_Conj_DtNais = Clock::today();
    m_Conj_iAgeDernierAniv = 0;
    m_Conj_bAgeValide = false;
    m_bErr_Conj_DtNais = m_bErr_Conj_Nom = m_bErr_Conjoint = false;
    txtAge->clear();
}

void frmCalc_Corv::Set_Conjoint_Enabled(bool) {}
void frmCalc_Corv::Clear_Conj_TextBox() {}
void frmCalc_Corv::txtConjoint_GotFocus(int) {}
void frmCalc_Corv::txtConjoint_LostFocus(int) {}
bool frmCalc_Corv::Valider_Conj_Nom()
{
    return false;
}
bool frmCalc_Corv::Valider_Conj_DtNais()
{
    return false;
}
void frmCalc_Corv::Set_DateCalculAgeAffiche(bool, const QDate &) {}
void frmCalc_Corv::Err_Conjoint_Afficher_Effacer() {}
void frmCalc_Corv::optSexe_Click() {}
void frmCalc_Corv::optFumeur_Click() {}
void frmCalc_Corv::Set_GAR_Conjoint_Disponibles() {}
void frmCalc_Corv::SetUp_Gar_VIE_Conj_T1(bool) {}
bool frmCalc_Corv::Valider_VIE_Conj_T1_Montant(const QString &)
{
    return false;
}
void frmCalc_Corv::CALC_VIE_Conj_T1() {}
void frmCalc_Corv::SetUp_Gar_VIE_Conj_T100(bool) {}
bool frmCalc_Corv::Valider_VIE_Conj_T100_Montant(const QString &)
{
    return false;
}
void frmCalc_Corv::CALC_VIE_Conj_T100() {}
void frmCalc_Corv::CALC_Conjoint() {}
