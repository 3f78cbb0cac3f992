// The disability and health sections of the Corvantique form, and the ordered recomputation of
// every premium. Choosing their coverages is not offered yet: until then the sections only open
// and close, and the steps that price or check their coverages leave them as they are.
#include "frmCalc_Corv.h"

#include <QComboBox>
#include <QTabWidget>

void frmCalc_Corv::Set_GAR_INVAL_Disponibles() {}

void frmCalc_Corv::Set_GAR_MAL_Disponibles() {}

void frmCalc_Corv::Set_INVAL_Enabled(bool bEnabled)
{
    m_b_INVAL_Enabled = bEnabled;
    if (!bEnabled)
        m_b_INVAL_1_Ctrl_Gar_Accessibles = m_b_INVAL_2_Ctrl_Gar_Accessibles = false;
    tabGar->setTabEnabled(1, bEnabled);
}

void frmCalc_Corv::Set_MAL_Enabled(bool bEnabled)
{
    m_b_MAL_Enabled = bEnabled;
    if (!bEnabled)
        m_b_MAL_Ctrl_Gar_Accessibles = false;
    tabGar->setTabEnabled(2, bEnabled);
}

void frmCalc_Corv::Init_INVAL() {}

void frmCalc_Corv::Init_MALADIE() {}

void frmCalc_Corv::Remplir_CBO_Inval_Duree(int NoGarantie)
{
    if (NoGarantie != 0 && NoGarantie != 4)
        return;
    QComboBox *liste = cbo_Inval_Duree[NoGarantie];
    liste->clear();
    liste->addItem(QStringLiteral("2 ans"), 2);
    liste->addItem(QStringLiteral("5 ans"), 5);
    // A benefit paid to 55 is sold only to a client younger than that.
    if (m_AEC.iAge < 55)
        liste->addItem(QStringLiteral("à 55 ans"), 55);
    liste->addItem(QStringLiteral("à 60 ans"), 60);
    liste->addItem(QStringLiteral("à 65 ans"), 65);
    liste->setCurrentIndex(-1);
}

void frmCalc_Corv::CALC_MAX_Inval_Selon_Salaire() {}

void frmCalc_Corv::CALC_INVAL_Palier_1() {}

void frmCalc_Corv::CALC_INVAL_Palier_2() {}

void frmCalc_Corv::CALC_INVAL_FGE() {}

void frmCalc_Corv::CALC_MALADIE_Base() {}

void frmCalc_Corv::CALC_MALADIE_Dentaire() {}

void frmCalc_Corv::Inval_OccPropre_Ajuster() {}

void frmCalc_Corv::CALC_Tout() {}
