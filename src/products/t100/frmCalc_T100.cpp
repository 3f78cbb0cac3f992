#include "frmCalc_T100.h"

#include "ProductRegistration.h"

frmCalc_T100::frmCalc_T100(QWidget *parent)
    : ProductFormPlaceholder(QStringLiteral("frmCalc_T100"), QStringLiteral("T100"),
                             QStringLiteral(" Kestal 2000 - T100 - Soumission"), parent)
{
}

void frmCalc_T100::Init_Assure()
{
    receiveClient(QStringLiteral("Âge (plus proche anniversaire) : ") + QString::number(m_iAgePlusProcheAniv));
}

void frmCalc_T100::Register()
{
    Enregistrer_Produit<frmCalc_T100>(ProductForms::T100, &frmCalc_T100::m_iAgePlusProcheAniv);
}
