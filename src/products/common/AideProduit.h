#pragma once

#include <QString>

// Shows a help topic of the program folder in the help viewer, brought to the front. The topic
// is read before the viewer comes forward or after it (a form's older topics were read after);
// a topic that cannot be read raises its error to the caller, the viewer keeping its text. A long
// topic may ask for the whole screen.
void Afficher_Aide(const QString &fichier, bool lireAvant, bool agrandir = false);
