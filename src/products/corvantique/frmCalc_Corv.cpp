#include "frmCalc_Corv.h"

#include "ProductRegistration.h"

frmCalc_Corv::frmCalc_Corv(QWidget *parent)
    : ProductFormPlaceholder(QStringLiteral("frmCalc_Corv"), QStringLiteral("Corvantique"),
                             QStringLiteral(" Corvantique - Soumission"), parent)
{
}

void frmCalc_Corv::Init_Assure()
{
    receiveClient(QStringLiteral("Âge (dernier anniversaire) : ") + QString::number(m_iAgeDernierAniv));
}

void frmCalc_Corv::Register()
{
    Enregistrer_Produit<frmCalc_Corv>(ProductForms::Corvantique, &frmCalc_Corv::m_iAgeDernierAniv);
}
