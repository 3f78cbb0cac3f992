// The life section of the Corvantique form: the insured's, the spouse's and the children's life
// coverages. Choosing them is not offered yet: until then the section only opens and closes, and
// the steps that price or check its coverages leave it as it is.
#include "frmCalc_Corv.h"

#include "Clock.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTabWidget>

void frmCalc_Corv::Set_GAR_VIE_Disponibles() {}

void frmCalc_Corv::Set_GAR_PAC_Disponibles() {}

void frmCalc_Corv::Set_VIE_Enabled(bool bEnabled)
{
    m_b_VIE_Enabled = bEnabled;
    if (!bEnabled)
        m_b_VIE_Ctrl_Gar_Accessibles = false;
    tabGar->setTabEnabled(0, bEnabled);
    QCoreApplication::processEvents();
}

void frmCalc_Corv::Init_VIE() {}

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

void frmCalc_Corv::txt_Vie_Mt_LostFocus(int) {}
