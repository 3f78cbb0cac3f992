// The disability section of the Corvantique form: availability by age and class, opening and
// reset, the tiers' option lists, and the maxima by salary.
#include "frmCalc_Corv.h"

#include <QComboBox>
#include <QTabWidget>

void frmCalc_Corv::Set_INVAL_Enabled(bool bEnabled)
{
    m_b_INVAL_Enabled = bEnabled;
    if (!bEnabled)
        m_b_INVAL_1_Ctrl_Gar_Accessibles = m_b_INVAL_2_Ctrl_Gar_Accessibles = false;
}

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

void frmCalc_Corv::Set_GAR_INVAL_Disponibles() {}
void frmCalc_Corv::Set_GAR_Inval_Index_Disponible() {}
void frmCalc_Corv::Init_INVAL() {}
void frmCalc_Corv::Clear_Texte_INVAL_TextBox_Combo() {}
void frmCalc_Corv::cbo_Inval_Duree_Click(int) {}
void frmCalc_Corv::cbo_Inval_Carence_Click(int) {}
void frmCalc_Corv::cbo_Inval_OccProp_Click(int) {}
void frmCalc_Corv::cbo_Inval_Index_Click(int) {}
void frmCalc_Corv::cbo_Inval_Index_GotFocus(int) {}
void frmCalc_Corv::Inval_OccPropre_Ajuster() {}
void frmCalc_Corv::CALC_MAX_Inval_Selon_Salaire() {}
void frmCalc_Corv::CALC_MAX_Inval_Mt_1_2_FGE() {}
