#pragma once

#include <QString>

// The official representative is the row stored as "Représentant" "Officiel" (blanks around
// either name aside); these stored names identify him, whatever a window shows for him in English.
bool Representant_Officiel(const QString &nom, const QString &prenom);
