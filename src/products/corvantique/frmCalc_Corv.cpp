#include "frmCalc_Corv.h"

#include "ProductForms.h"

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
    ProductForms::Product &p = ProductForms::product(ProductForms::Corvantique);
    p.load = [] { return static_cast<Form *>(formInstance<frmCalc_Corv>()); };
    p.setClient = [](Form *f, const ProductForms::Client &c) {
        auto *form = static_cast<frmCalc_Corv *>(f);
        form->m_lngNoAssure = c.lngNoAssure;
        form->m_Nom = c.Nom;
        form->m_Prenom = c.Prenom;
        form->m_Sexe = c.Sexe;
        form->m_Fumeur = c.Fumeur;
        form->m_iAgeDernierAniv = c.iAge;
    };
    p.Init_Lang = nullptr;
    p.Init_Assure = [](Form *f) { static_cast<frmCalc_Corv *>(f)->Init_Assure(); };
}
