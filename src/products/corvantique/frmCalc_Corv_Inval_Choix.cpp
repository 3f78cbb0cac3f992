// The disability coverages chosen on the Corvantique form: the amounts entered and checked, the
// tier and overhead boxes, and the riders of each tier.
#include "frmCalc_Corv.h"

void frmCalc_Corv::txt_Inval_Mt_GotFocus(int) {}
void frmCalc_Corv::txt_Inval_Mt_LostFocus(int) {}
bool frmCalc_Corv::Valider_INVAL_Palier_1_Montant(const QString &)
{
    return false;
}
bool frmCalc_Corv::Valider_INVAL_Palier_2_Montant(const QString &)
{
    return false;
}
bool frmCalc_Corv::Valider_INVAL_FGE_Montant(const QString &)
{
    return false;
}
bool frmCalc_Corv::Valider_INVAL_1_BAGA_Montant(const QString &)
{
    return false;
}
bool frmCalc_Corv::Valider_INVAL_2_BAGA_Montant(const QString &)
{
    return false;
}
void frmCalc_Corv::chk_Inval_Click(int) {}
void frmCalc_Corv::SetUp_Gar_INVAL_1_Palier_1(bool) {}
void frmCalc_Corv::SetUp_Gar_INVAL_2_Palier_2(bool) {}
void frmCalc_Corv::SetUp_Gar_INVAL_FGE(bool) {}
void frmCalc_Corv::Eteindre_Inval_Gar_Palier_1() {}
void frmCalc_Corv::Eteindre_Inval_Gar_Palier_2() {}
void frmCalc_Corv::SetUp_Gar_INVAL_1_Inv_Part(bool) {}
void frmCalc_Corv::SetUp_Gar_INVAL_2_Inv_Part(bool) {}
void frmCalc_Corv::SetUp_Gar_INVAL_1_Index(bool) {}
void frmCalc_Corv::SetUp_Gar_INVAL_2_Index(bool) {}
void frmCalc_Corv::SetUp_Gar_INVAL_1_BAGA(bool) {}
void frmCalc_Corv::SetUp_Gar_INVAL_2_BAGA(bool) {}
