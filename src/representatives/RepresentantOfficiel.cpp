/*
 * Recognises the official representative by both stored names, compared exactly once trimmed.
 */
#include "RepresentantOfficiel.h"

bool Representant_Officiel(const QString &nom, const QString &prenom)
{
    return nom.trimmed() == QStringLiteral("Représentant") && prenom.trimmed() == QLatin1String("Officiel");
}
