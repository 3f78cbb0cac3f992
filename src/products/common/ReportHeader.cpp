#include "ReportHeader.h"

#include "db/Recordset.h"

namespace ReportHeader {

namespace {

constexpr int PrenomNomWidth = 100;

QString prenomNom(const QString &prenom, const QString &nom)
{
    return (prenom + QStringLiteral(" ") + nom).left(PrenomNomWidth);
}

}  // namespace

void Ecrire_Client(db::Recordset &rs, const ReportIdentity &id, Options options)
{
    if (options.noAssure)
        rs.setValue(QStringLiteral("As_NoAssure"), id.lngNoAss);
    rs.setValue(QStringLiteral("As_Nom"), QStringLiteral("a"));
    rs.setValue(QStringLiteral("As_Prenom"), QStringLiteral("a"));
    rs.setValue(QStringLiteral("As_Prenom_Nom"), prenomNom(id.Prenom, id.Nom));
    rs.setValue(QStringLiteral("As_Adresse"), id.Adresse);
    rs.setValue(QStringLiteral("As_Ville"), id.Ville);
    rs.setValue(QStringLiteral("As_Province"), id.Prov);
    rs.setValue(QStringLiteral("As_CdPostal"), id.CdPostal);
    rs.setValue(QStringLiteral("As_Notel"), id.Tel);
    rs.setValue(QStringLiteral("As_NoRep"), id.lngNoRep);
    rs.setValue(QStringLiteral("As_DtNais"), id.DtNais.isValid() ? QVariant(id.DtNais.startOfDay()) : QVariant());
    rs.setValue(QStringLiteral("As_Sexe"), id.Sexe);
    if (options.fumeur)
        rs.setValue(QStringLiteral("As_Fumeur"), id.Fumeur);
}

void Ecrire_Representant(db::Recordset &rs, const ReportIdentity &id)
{
    rs.setValue(QStringLiteral("Re_Nom"), QStringLiteral("a"));
    rs.setValue(QStringLiteral("Re_Prenom"), QStringLiteral("b"));
    rs.setValue(QStringLiteral("Re_Prenom_Nom"), prenomNom(id.Re_Prenom, id.Re_Nom));
    rs.setValue(QStringLiteral("Re_Adresse"), id.Re_Adresse);
    rs.setValue(QStringLiteral("Re_Ville"), id.Re_Ville);
    rs.setValue(QStringLiteral("Re_Province"), id.Re_Prov);
    rs.setValue(QStringLiteral("Re_CdPostal"), id.Re_CdPostal);
    rs.setValue(QStringLiteral("Re_Notel"), id.Re_Tel);
}

}  // namespace ReportHeader
