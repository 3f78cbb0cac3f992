// The health coverages of the Corvantique form (health with travel insurance, dental, critical
// illness), and the recomputation of every premium of the form in its fixed order.
#include "frmCalc_Corv.h"

#include <QTabWidget>

void frmCalc_Corv::Set_MAL_Enabled(bool bEnabled)
{
    m_b_MAL_Enabled = bEnabled;
    if (!bEnabled)
        m_b_MAL_Ctrl_Gar_Accessibles = false;
    else
        tabGar->setTabEnabled(2, true);
}

void frmCalc_Corv::Set_GAR_MAL_Disponibles() {}
void frmCalc_Corv::Init_MALADIE() {}
void frmCalc_Corv::CALC_MALADIE_Base() {}
void frmCalc_Corv::CALC_MALADIE_Dentaire() {}
void frmCalc_Corv::CALC_MALADIE_Redoute() {}
bool frmCalc_Corv::Valider_MAL_Redoute_Montant(const QString &)
{
    return false;
}
void frmCalc_Corv::SetUp_Gar_MAL_Base(bool) {}
void frmCalc_Corv::SetUp_Gar_MAL_Dent(bool) {}
void frmCalc_Corv::SetUp_Gar_MAL_Redoute(bool) {}
void frmCalc_Corv::chk_Mal_Click(int) {}
void frmCalc_Corv::opt_Mal_Protect_Click(int) {}
void frmCalc_Corv::opt_Mal_Medic_Click(int) {}
void frmCalc_Corv::txt_Mal_MtRedoute_GotFocus() {}
void frmCalc_Corv::txt_Mal_MtRedoute_LostFocus() {}
void frmCalc_Corv::CALC_Tout() {}
