// The premiums of the Corvantique form's disability coverages: each tier, its riders, and the
// business overhead expense.
#include "frmCalc_Corv.h"

void frmCalc_Corv::CALC_INVAL_Palier_1() {}
void frmCalc_Corv::CALC_INVAL_Palier_2() {}
void frmCalc_Corv::CALC_INVAL_1_Inv_Part() {}
void frmCalc_Corv::CALC_INVAL_2_Inv_Part() {}
void frmCalc_Corv::CALC_INVAL_1_Index() {}
void frmCalc_Corv::CALC_INVAL_2_Index() {}
void frmCalc_Corv::CALC_INVAL_1_BAGA() {}
void frmCalc_Corv::CALC_INVAL_2_BAGA() {}
void frmCalc_Corv::CALC_INVAL_FGE() {}
void frmCalc_Corv::CALC_INVAL_CeQuiDepend_desPrimes_1() {}
void frmCalc_Corv::CALC_INVAL_CeQuiDepend_desPrimes_2() {}
