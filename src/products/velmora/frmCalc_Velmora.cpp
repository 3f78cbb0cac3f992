#include "frmCalc_Velmora.h"

#include "ProductForms.h"
#include "modMain.h"

#include <QCheckBox>
#include <QPushButton>

frmCalc_Velmora::frmCalc_Velmora(QWidget *parent)
    : ProductFormPlaceholder(QStringLiteral("frmCalc_Velmora"), QStringLiteral("Velmora"),
                             QStringLiteral(" Velmora - Soumission"), parent)
{
}

void frmCalc_Velmora::Init_Lang_Velmora()
{
    if (g_s_Langue == QLatin1String("F")) {
        setWindowTitle(QStringLiteral(" Velmora - Soumission"));
        chkEnAttente->setText(QStringLiteral("Soumission modifiée, non sauvegardée"));
        cmdRetour->setText(QStringLiteral(" &Retour aux clients "));
        cmdFermer->setText(QStringLiteral(" &Fermer "));
    } else if (g_s_Langue == QLatin1String("A")) {
        setWindowTitle(QStringLiteral(" Velmora - Illustration"));
        chkEnAttente->setText(QStringLiteral("Illustration changed, not saved"));
        cmdRetour->setText(QStringLiteral(" &Back to customers "));
        cmdFermer->setText(QStringLiteral(" &Close "));
    }
}

void frmCalc_Velmora::Init_Assure()
{
    const bool en = g_s_Langue == QLatin1String("A");
    receiveClient((en ? QStringLiteral("Age (nearest birthday) : ") : QStringLiteral("Âge (plus proche anniversaire) : "))
                  + QString::number(m_iAgePPA));
}

void frmCalc_Velmora::Register()
{
    ProductForms::Product &p = ProductForms::product(ProductForms::Velmora);
    p.load = [] { return static_cast<Form *>(formInstance<frmCalc_Velmora>()); };
    p.setClient = [](Form *f, const ProductForms::Client &c) {
        auto *form = static_cast<frmCalc_Velmora *>(f);
        form->m_lngNoAssure = c.lngNoAssure;
        form->m_Nom = c.Nom;
        form->m_Prenom = c.Prenom;
        form->m_Sexe = c.Sexe;
        form->m_Fumeur = c.Fumeur;
        form->m_iAgePPA = c.iAge;
    };
    p.Init_Lang = [](Form *f) { static_cast<frmCalc_Velmora *>(f)->Init_Lang_Velmora(); };
    p.Init_Assure = [](Form *f) { static_cast<frmCalc_Velmora *>(f)->Init_Assure(); };
}
