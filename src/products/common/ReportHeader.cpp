/*
 * Fills the client's and the representative's columns of a report's header row. Both writers work
 * on the recordset's current row and neither adds nor saves one: the caller positions the row
 * beforehand and stores it afterwards. Texts go through Ecrire_Texte, which fits them to their
 * column, while numbers and dates are set directly.
 */
#include "ReportHeader.h"

#include "db/Recordset.h"

namespace ReportHeader {

namespace {

QString prenomNom(const QString &prenom, const QString &nom)
{
    return prenom + QStringLiteral(" ") + nom;
}

}  // namespace

void Ecrire_Client(db::Recordset &rs, const ReportIdentity &id, Options options)
{
    // When the option is off the column is not touched at all, so a value the product writes
    // itself stands, whether written before or after this call.
    if (options.noAssure)
        rs.setValue(QStringLiteral("As_NoAssure"), id.lngNoAss);
    Ecrire_Texte(rs, QStringLiteral("As_Nom"), QStringLiteral("a"));
    Ecrire_Texte(rs, QStringLiteral("As_Prenom"), QStringLiteral("a"));
    Ecrire_Texte(rs, QStringLiteral("As_Prenom_Nom"), prenomNom(id.Prenom, id.Nom));
    Ecrire_Texte(rs, QStringLiteral("As_Adresse"), id.Adresse);
    Ecrire_Texte(rs, QStringLiteral("As_Ville"), id.Ville);
    Ecrire_Texte(rs, QStringLiteral("As_Province"), id.Prov);
    Ecrire_Texte(rs, QStringLiteral("As_CdPostal"), id.CdPostal);
    Ecrire_Texte(rs, QStringLiteral("As_Notel"), id.Tel);
    rs.setValue(QStringLiteral("As_NoRep"), id.lngNoRep);
    // An invalid date is written as an empty variant, not as some default day; a valid one becomes
    // the start of that day.
    rs.setValue(QStringLiteral("As_DtNais"), id.DtNais.isValid() ? QVariant(id.DtNais.startOfDay()) : QVariant());
    Ecrire_Texte(rs, QStringLiteral("As_Sexe"), id.Sexe);
    if (options.fumeur)
        Ecrire_Texte(rs, QStringLiteral("As_Fumeur"), id.Fumeur);
}

void Ecrire_Representant(db::Recordset &rs, const ReportIdentity &id)
{
    Ecrire_Texte(rs, QStringLiteral("Re_Nom"), QStringLiteral("a"));
    Ecrire_Texte(rs, QStringLiteral("Re_Prenom"), QStringLiteral("b"));
    Ecrire_Texte(rs, QStringLiteral("Re_Prenom_Nom"), prenomNom(id.Re_Prenom, id.Re_Nom));
    Ecrire_Texte(rs, QStringLiteral("Re_Adresse"), id.Re_Adresse);
    Ecrire_Texte(rs, QStringLiteral("Re_Ville"), id.Re_Ville);
    Ecrire_Texte(rs, QStringLiteral("Re_Province"), id.Re_Prov);
    Ecrire_Texte(rs, QStringLiteral("Re_CdPostal"), id.Re_CdPostal);
    Ecrire_Texte(rs, QStringLiteral("Re_Notel"), id.Re_Tel);
}

void Ecrire_Texte(db::Recordset &rs, const QString &column, const QString &text)
{
    // A width of 0 or less means no limit. With a width of 5, "Tremblay" is written as "Tremb".
    const int width = rs.field(rs.requireFieldIndex(column)).type.width;
    rs.setValue(column, width > 0 ? text.left(width) : text);
}

}  // namespace ReportHeader
