#pragma once

#include <QString>
#include <QVariant>

// Read-only access to Brevio.ini in the program folder. Values may be secret
// (the database password), so nothing here ever logs or shows one.
class Settings
{
public:
    // Without trailing slash, '/' separated. Defaults to the executable's folder.
    static QString programFolder();
    // An empty folder returns to the default.
    static void setProgramFolder(const QString &folder);

    // A missing key gives the password the shipped databases have always had;
    // a present key, even empty, gives its value.
    static QString databasePassword();

    // The vendor's knowledge-base page for the mail hot fix, which the installer's warning
    // window links to. A missing key gives the page's usual address.
    static QString hotFixArticleAddress();

    // Keys as "Section/Name", matched regardless of case as a hand-edited
    // Windows-style file expects. Commas are part of the value, not list separators.
    static QVariant value(const QString &key, const QVariant &defaultValue = QVariant());
};
