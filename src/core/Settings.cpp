/*
 * Looks settings up in Brevio.ini, which is opened anew for each lookup in the current program
 * folder, so a changed folder counts from the next call. The named getters only add a key and a
 * fallback to the general lookup.
 */
#include "Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStringList>

namespace {

QString &overrideFolder()
{
    static QString folder;
    return folder;
}

const char *const DefaultDatabasePassword = "tqzm58";
const char *const DefaultHotFixArticleAddress = "https://support.microsoft.com/kb/980681";

}  // namespace

QString Settings::programFolder()
{
    // The default folder is known only once the application object exists.
    const QString folder = overrideFolder().isEmpty() ? QCoreApplication::applicationDirPath() : overrideFolder();
    return QDir::cleanPath(QDir::fromNativeSeparators(folder));
}

void Settings::setProgramFolder(const QString &folder)
{
    overrideFolder() = folder;
}

QString Settings::databasePassword()
{
    return value(QStringLiteral("Database/Password"), QString::fromLatin1(DefaultDatabasePassword)).toString();
}

QString Settings::hotFixArticleAddress()
{
    return value(QStringLiteral("HotFix/ArticleAddress"), QString::fromLatin1(DefaultHotFixArticleAddress)).toString();
}

QVariant Settings::value(const QString &key, const QVariant &defaultValue)
{
    const QSettings ini(QDir(programFolder()).filePath(QStringLiteral("Brevio.ini")), QSettings::IniFormat);

    QVariant found;
    if (ini.contains(key)) {
        found = ini.value(key);
    } else {
        // The exact spelling wins; failing that, the first key differing only in case is taken, so
        // database/password answers for Database/Password.
        const QStringList keys = ini.allKeys();
        for (const QString &k : keys) {
            if (k.compare(key, Qt::CaseInsensitive) == 0) {
                found = ini.value(k);
                break;
            }
        }
    }
    // Still invalid means neither search found the key; an empty entry is valid and keeps the
    // default out.
    if (!found.isValid())
        return defaultValue;
    // QSettings splits an unquoted value at its commas.
    if (found.typeId() == QMetaType::QStringList)
        return found.toStringList().join(QLatin1Char(','));
    return found;
}
