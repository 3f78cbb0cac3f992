#include "frmCalc_T100.h"

#include "ProductForms.h"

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
    ProductForms::Product &p = ProductForms::product(ProductForms::T100);
    p.load = [] { return static_cast<Form *>(formInstance<frmCalc_T100>()); };
    p.setClient = [](Form *f, const ProductForms::Client &c) {
        auto *form = static_cast<frmCalc_T100 *>(f);
        form->m_lngNoAssure = c.lngNoAssure;
        form->m_Nom = c.Nom;
        form->m_Prenom = c.Prenom;
        form->m_Sexe = c.Sexe;
        form->m_Fumeur = c.Fumeur;
        form->m_iAgePlusProcheAniv = c.iAge;
    };
    p.Init_Lang = nullptr;
    p.Init_Assure = [](Form *f) { static_cast<frmCalc_T100 *>(f)->Init_Assure(); };
}
