// Build step: makes the program's encrypted databases from the SQL files of data/sql.
//
//   brevio-mkdb --folder <program folder> --db <file name> --schema <file.sql>
//               [--rebuildable --stamp <file>] [--reset]
//
// A database without user data (--rebuildable) is made anew, into a temporary file that
// replaces the old one, whenever its SQL file changed since the stamp was written.
// The client database is never replaced unless --reset asks for it: its SQL file is applied
// again instead, and only adds what is missing.
#include "AppError.h"
#include "Settings.h"
#include "db/Connection.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

namespace {

QByteArray fileHash(const QByteArray &content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
}

void apply(const QString &path, const QString &password, const QString &sql)
{
    db::Connection cn;
    cn.Open(db::dataSource(path, password));
    cn.BeginTrans();
    try {
        cn.Execute(sql);
        cn.CommitTrans();
    } catch (...) {
        cn.RollbackTrans();
        throw;
    }
    // Opened again, a file that now has name indexes records the order that built them: the
    // program's first opening then has nothing to rebuild.
    cn.Open(db::dataSource(path, password));
}

void build(const QString &path, const QString &password, const QString &sql)
{
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    try {
        db::Connection::Create(temp, password);
        apply(temp, password, sql);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    // One step, unlike QFile::rename: a failed move leaves the old file as it was.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temp);
        throw AppError(-1, QStringLiteral("cannot move the new database into place"));
    }
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"folder", "Program folder.", "folder"});
    parser.addOption({"db", "Database file name.", "name"});
    parser.addOption({"schema", "SQL file.", "file"});
    parser.addOption({"rebuildable", "The database holds no user data."});
    parser.addOption({"stamp", "Stamp file of the last build.", "file"});
    parser.addOption({"reset", "Replace the database even if it holds user data."});
    parser.process(app);

    const QString folder = parser.value("folder");
    const QString name = parser.value("db");
    const QString path = QDir(folder).filePath(name);
    QFile schemaFile(parser.value("schema"));
    if (folder.isEmpty() || name.isEmpty() || !schemaFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "brevio-mkdb: missing --folder, --db or a readable --schema\n");
        return 2;
    }
    const QByteArray content = schemaFile.readAll();
    const QString sql = QString::fromUtf8(content);
    QDir().mkpath(folder);
    Settings::setProgramFolder(folder);
    const QString password = Settings::databasePassword();

    try {
        const bool exists = QFileInfo::exists(path);
        if (parser.isSet("reset") || !exists) {
            build(path, password, sql);
            std::printf("brevio-mkdb: %s created\n", qPrintable(name));
        } else if (parser.isSet("rebuildable")) {
            QFile stamp(parser.value("stamp"));
            const bool unchanged = stamp.open(QIODevice::ReadOnly) && stamp.readAll().trimmed() == fileHash(content);
            stamp.close();
            if (unchanged)
                return 0;
            build(path, password, sql);
            std::printf("brevio-mkdb: %s rebuilt\n", qPrintable(name));
        } else {
            apply(path, password, sql);
        }
        if (parser.isSet("stamp")) {
            QFile stamp(parser.value("stamp"));
            if (stamp.open(QIODevice::WriteOnly | QIODevice::Truncate))
                stamp.write(fileHash(content) + '\n');
        }
    } catch (const AppError &e) {
        std::fprintf(stderr, "brevio-mkdb: %s: %s\n", qPrintable(name), qPrintable(e.description()));
        return 1;
    }
    return 0;
}
