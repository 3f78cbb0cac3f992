#pragma once

#include <QString>

// The French or the English text, after the language of the session (g_s_Langue); the texts
// are UTF-8.

// The session's language is English ("A"); any other code reads as French.
bool Langue_Anglaise();

// English under "A", French under any other code.
QString Texte_Langue(const char *francais, const char *anglais);
// French under "F", English under "A", "" under any other code.
QString Texte_Langue_Connue(const char *francais, const char *anglais);

// Qt's own dialogs and standard buttons (file and print dialogs, OK/Cancel...) in the session's
// language: Qt's French under "F", its built-in English under "A"; any other code leaves them.
void Init_Lang_Qt();
