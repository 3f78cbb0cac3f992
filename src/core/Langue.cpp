/*
 * Chooses between paired texts by g_s_Langue, read afresh at each call, and installs or removes
 * Qt's French translator to match. A change of language reaches Qt's dialogs only when
 * Init_Lang_Qt() runs again.
 */
#include "Langue.h"

#include "modMain.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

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

void Init_Lang_Qt()
{
    // Non-null only while the French translator exists, so repeated calls under "F" install it
    // once.
    static QPointer<QTranslator> francais;
    if (g_s_Langue == QLatin1String("F")) {
        if (francais)
            return;
        auto *translator = new QTranslator(QCoreApplication::instance());
        // Without the file Qt's dialogs stay in English: nothing the user can mend from here.
        if (!translator->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete translator;
            return;
        }
        QCoreApplication::installTranslator(translator);
        // Noted only after a successful load, so a failed one is tried again at the next call.
        francais = translator;
    } else if (g_s_Langue == QLatin1String("A") && francais) {
        QCoreApplication::removeTranslator(francais);
        // Deleting it also nulls the QPointer, so a return to "F" loads it anew.
        delete francais;
    }
}
