// The insured's life coverages on the Corvantique form: the life section, the life boxes and
// amounts, T1 with its insurability option, and accidental death and dismemberment (MMA).
#include "frmCalc_Corv.h"

#include <QCoreApplication>
#include <QTabWidget>

void frmCalc_Corv::Set_GAR_VIE_Disponibles() {}

void frmCalc_Corv::Set_VIE_Enabled(bool bEnabled)
{
    m_b_VIE_Enabled = bEnabled;
    if (!bEnabled)
        m_b_VIE_Ctrl_Gar_Accessibles = false;
    else
        tabGar->setTabEnabled(0, true);
    QCoreApplication::processEvents();
}

void frmCalc_Corv::Init_VIE() {}
void frmCalc_Corv::Clear_Texte_VIE_TextBox_Combo() {}
void frmCalc_Corv::Set_VIE_Init_Ctrl_Gar_Accessibles() {}
void frmCalc_Corv::chk_Vie_Click(int) {}
void frmCalc_Corv::txt_Vie_Mt_GotFocus(int) {}
void frmCalc_Corv::txt_Vie_Mt_LostFocus(int) {}
void frmCalc_Corv::SetUp_Gar_VIE_T1(bool) {}
bool frmCalc_Corv::Valider_VIE_T1_Montant(const QString &)
{
    return false;
}
void frmCalc_Corv::SetUp_Gar_VIE_T100(bool) {}
bool frmCalc_Corv::Valider_VIE_T100_Montant(const QString &)
{
    return false;
}
void frmCalc_Corv::CALC_VIE_Proposant_T1() {}
void frmCalc_Corv::CALC_VIE_BAGA_T1() {}
bool frmCalc_Corv::Valider_VIE_BAGA_T1_Montant(const QString &)
{
    return false;
}
void frmCalc_Corv::txt_Vie_BAGA_GotFocus(int) {}
void frmCalc_Corv::txt_Vie_BAGA_LostFocus(int) {}
void frmCalc_Corv::CALC_VIE_Proposant_T100() {}
void frmCalc_Corv::CALC_VIE_BAGA_T100() {}
bool frmCalc_Corv::Valider_VIE_BAGA_T100_Montant(const QString &)
{
    return false;
}
void frmCalc_Corv::SetUp_Gar_VIE_MMA(bool) {}
bool frmCalc_Corv::Valider_VIE_MMA_Montant(const QString &)
{
    return false;
}
void frmCalc_Corv::CALC_VIE_Proposant_MMA() {}
void frmCalc_Corv::txt_Vie_Conj_MMA_GotFocus() {}
void frmCalc_Corv::txt_Vie_Conj_MMA_LostFocus() {}
bool frmCalc_Corv::Valider_VIE_Conj_MMA_Montant(const QString &)
{
    return false;
}
void frmCalc_Corv::CALC_Vie_Conj_MMA() {}
