#include "Langue.h"

#include "modMain.h"

QString Texte_Langue(const char *francais, const char *anglais)
{
    return QString::fromUtf8(Langue_Anglaise() ? anglais : francais);
}

QString Texte_Langue_Connue(const char *francais, const char *anglais)
{
    if (g_s_Langue == QLatin1String("F"))
        return QString::fromUtf8(francais);
    if (g_s_Langue == QLatin1String("A"))
        return QString::fromUtf8(anglais);
    return QString();
}

bool Langue_Anglaise()
{
    return g_s_Langue == QLatin1String("A");
}
