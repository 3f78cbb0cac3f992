#include "frmKadrel.h"

#include "AppError.h"
#include "Clock.h"
#include "OperatingSystem.h"
#include "Settings.h"
#include "db/Connection.h"
#include "frmOstrin.h"
#include "modUtil.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QTemporaryFile>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

const QString DatabaseName = QStringLiteral("TQ_Assur.mdb");
const QString BackupName = QStringLiteral("TQ_Assur.bak");
const QString SuppliedName = QStringLiteral("V2_0_TQ_Assur.mdb");

// Run-time error numbers the steps report their own failures with.
constexpr qint32 SubscriptOutOfRange = 9;
constexpr qint32 FileNotFound = 53;
constexpr qint32 PermissionDenied = 70;
constexpr qint32 PathNotFound = 76;

// The installer writes Windows paths; here both separators mean the same.
QString withSlashes(QString path)
{
    return path.replace('\\', '/');
}

// A path given from outside must not lead out of the folder it names.
bool climbsOut(const QString &path)
{
    const QStringList parts = withSlashes(path).split('/');
    return parts.contains(QStringLiteral(".."));
}

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith('/') ? folder : folder + '/';
}

// The real path of an existing file or folder; the cleaned absolute path of a missing one.
QString canonical(const QString &path)
{
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : real;
}

bool sameFile(const QString &a, const QString &b)
{
    return canonical(a) == canonical(b);
}

// Copies a file over another one in a single step at the end: a failed copy leaves the target
// as it was. The copy is its owner's alone, whatever the source allowed others, like every file
// the program makes; its owner may always write it: it is the database the program works in
// from now on.
void copyReplacing(const QString &source, const QString &target)
{
    if (sameFile(source, target))
        return;
    QFile in(source);
    if (!QFileInfo(source).isFile())
        throw AppError(FileNotFound, QStringLiteral("File not found: ") + QFileInfo(source).fileName());
    if (!in.open(QIODevice::ReadOnly))
        throw AppError(PermissionDenied, in.errorString());
    QTemporaryFile out(QFileInfo(target).absolutePath() + QStringLiteral("/.") + QFileInfo(target).fileName()
                       + QStringLiteral(".XXXXXX"));
    if (!out.open())
        throw AppError(PermissionDenied, out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            throw AppError(PermissionDenied, in.errorString());
        if (out.write(chunk) != chunk.size())
            throw AppError(PermissionDenied, out.errorString());
    }
    if (!out.flush())
        throw AppError(PermissionDenied, out.errorString());
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                       | QFileDevice::WriteUser);
    out.close();
    // One step, unlike QFile::rename, which refuses to replace a file.
    if (std::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        throw AppError(PermissionDenied, QStringLiteral("Cannot replace ") + QFileInfo(target).fileName());
    out.setAutoRemove(false);
}

const QString ExpectedLine = QStringLiteral("\"previous folder;new folder;user name;language\"");

// Creates one folder level; the system's reason when it cannot.
QString createFolder(const QString &folder)
{
    std::error_code error;
    if (std::filesystem::create_directory(std::filesystem::path(QFile::encodeName(folder).toStdString()), error))
        return QString();
    return error ? QString::fromLocal8Bit(error.message().c_str()) : QStringLiteral("File exists");
}

// A line break inside a field must not start a line of its own in the log.
QString withVisibleBreaks(QString text)
{
    return text.replace('\r', QStringLiteral("<CR>")).replace('\n', QStringLiteral("<LF>"));
}

// The log is written in English, whatever the run's language.
QString failureText(const std::exception &e)
{
    if (const auto *app = dynamic_cast<const AppError *>(&e))
        return app->englishDescription();
    return QString::fromLocal8Bit(e.what());
}

}  // namespace

frmKadrel::frmKadrel() = default;

frmKadrel::~frmKadrel()
{
    closeLog();
}

void frmKadrel::writeLine(const QString &message)
{
    if (!mbLogOpen)
        return;
    const QDateTime now = Clock::now();
    const QLocale locale;
    msLogLine = locale.toString(now.date(), QLocale::ShortFormat) + ' ' + modUtil::TexteHeure(now.time())
                + withVisibleBreaks(message);
    miLogFile.write((msLogLine + QStringLiteral("\r\n")).toLocal8Bit());
    miLogFile.flush();
}

void frmKadrel::logError(const QString &procedure, const QString &description)
{
    m_failed = true;
    writeLine(QStringLiteral(": Error in ") + procedure + QStringLiteral(" : ") + description);
}

void frmKadrel::closeLog()
{
    if (mbLogOpen) {
        miLogFile.close();
        mbLogOpen = false;
    }
}

int frmKadrel::Form_Load(const QString &commandLine)
{
    mbLogOpen = false;
    mbNeedHotFix = false;
    m_failed = false;
    m_refusal.clear();
    // Until the log is open a failure is a refusal of the command line, told in its description.
    try {
        if (commandLine.trimmed().isEmpty())
            throw AppError(SubscriptOutOfRange, QStringLiteral("the command line is empty; expected ") + ExpectedLine);
        // The whole line between quotes would start the first folder and end the language with one.
        if (commandLine.size() > 1 && commandLine.startsWith('"') && commandLine.endsWith('"'))
            throw AppError(PathNotFound, QStringLiteral("the command line is between quotes; expected, without them, ")
                                             + ExpectedLine);
        const QStringList fields = commandLine.split(';');
        if (fields.size() < 4)
            throw AppError(SubscriptOutOfRange,
                           QStringLiteral("the command line has %1 of the four fields of ").arg(fields.size())
                               + ExpectedLine);
        // Folders and the user name become paths: none may climb out of what it names.
        for (int i = 0; i < 3; ++i)
            if (climbsOut(fields.at(i)))
                throw AppError(PathNotFound, QStringLiteral("a folder or the user name holds \"..\""));
        const QString previousGiven = withSlashes(fields.at(0));
        const QString newGiven = withSlashes(fields.at(1));
        const QString userName = fields.at(2);
        const QString language = fields.at(3);

        const bool previousExisted = !previousGiven.isEmpty() && QFileInfo(previousGiven).isDir();
        if (newGiven.isEmpty())
            throw AppError(PathNotFound, QStringLiteral("the new installation folder is empty"));
        if (!QFileInfo(newGiven).isDir()) {
            const QString why = createFolder(newGiven);
            if (!why.isEmpty())
                throw AppError(PathNotFound, QStringLiteral("the new installation folder cannot be created: ") + why);
        }
        const QString previousFolder =
            withTrailingSlash(previousGiven.isEmpty() ? QString() : canonical(previousGiven));
        const QString newFolder = withTrailingSlash(canonical(newGiven));

        miLogFile.setFileName(newFolder + QStringLiteral("Kadrel.log"));
        if (!miLogFile.open(QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw AppError(PermissionDenied,
                           QStringLiteral("Kadrel.log cannot be written in the new installation folder: ")
                               + miLogFile.errorString());
        mbLogOpen = true;
        writeLine(QStringLiteral(": Start installation."));
        writeLine(QStringLiteral(": Command line = ") + commandLine);

        ByteScoutRegistration();
        const bool vistaOrLater = IsVistaOrWin7();
        if (mbNeedHotFix)
            Win7HotFix(language);

        // The VirtualStore copy, where writes of the previous version may have gone, wins.
        QString source;
        if (previousExisted) {
            if (vistaOrLater) {
                const QString store = VistaWin7Path(newFolder, userName);
                if (!store.isEmpty() && QFileInfo(store + DatabaseName).isFile())
                    source = store;
            }
            if (source.isEmpty() && QFileInfo(previousFolder + DatabaseName).isFile())
                source = previousFolder;
        }
        if (source.isEmpty())
            newInstallation(newFolder);
        else
            carryOver(source, newFolder);
    } catch (const std::exception &e) {
        m_failed = true;
        if (mbLogOpen)
            writeLine(QStringLiteral(": Error in Form_Load : ") + failureText(e));
        else
            m_refusal = withVisibleBreaks(failureText(e));
    }
    closeLog();
    return m_failed ? 1 : 0;
}

void frmKadrel::newInstallation(const QString &newFolder)
{
    writeLine(QStringLiteral(": Source path or file doesn't exists, so, there's no previous version."));
    if (QFileInfo::exists(newFolder + DatabaseName))
        return;
    if (FileRename(newFolder + SuppliedName, newFolder + DatabaseName, false))
        writeLine(QStringLiteral(": Supplied database V2_0_TQ_Assur.mdb has been renamed to TQ_Assur.mdb."));
}

void frmKadrel::carryOver(const QString &sourceFolder, const QString &newFolder)
{
    writeLine(QStringLiteral(": Source path = ") + sourceFolder + DatabaseName);
    writeLine(QStringLiteral(": Destination path = ") + newFolder);
    copyReplacing(sourceFolder + DatabaseName, newFolder + DatabaseName);
    // Given the same folder twice, the previous database is the one now in place: it is backed
    // up but stays.
    const bool sameFolder = sameFile(sourceFolder + DatabaseName, newFolder + DatabaseName);
    FileRename(sourceFolder + DatabaseName, sourceFolder + BackupName, !sameFolder);
    writeLine(QStringLiteral(": File copied successfully."));
    switch (AddColumnRepresentant(newFolder)) {
    case Upgrade::Added:
        writeLine(QStringLiteral(": Column \"Re_Code\" added successfully in table \"tblRepresentant\"."));
        break;
    case Upgrade::AlreadyPresent:
        writeLine(QStringLiteral(": Column \"Re_Code\" already present in table \"tblRepresentant\", nothing to add."));
        break;
    case Upgrade::Failed:
        break;
    }
}

void frmKadrel::ByteScoutRegistration()
{
    // The barcode library is linked into Brevio: there is no component to register.
    writeLine(QStringLiteral(": Barcode library is built into Brevio, nothing to register."));
}

bool frmKadrel::IsVistaOrWin7()
{
    bool result = false;
    mbNeedHotFix = false;
    try {
        moWMIService = &OperatingSystemProvider::current();
        const auto rows = moWMIService->OperatingSystems();
        if (rows.isEmpty())
            return false;
        const OperatingSystemCheck::Verdict verdict = OperatingSystemCheck::Classify(rows.first());
        result = verdict.vistaOrLater;
        mbNeedHotFix = verdict.needHotFix;
        writeLine(QStringLiteral(": Installed on this OS : ") + verdict.kadrelText);
    } catch (const std::exception &e) {
        logError(QStringLiteral("IsVistaOrWin7"), failureText(e));
    }
    return result;
}

void frmKadrel::Win7HotFix(const QString &language)
{
    try {
        if (!moWMIService)
            throw AppError(91, QStringLiteral("Object variable not set"));
        if (OperatingSystemCheck::HotFixListed(moWMIService->HotFixIds())) {
            writeLine(QStringLiteral(": HotFix KB980681 is installed"));
            return;
        }
        // Without a display the warning cannot be shown: the log says it instead, and the run
        // goes on as it does once the user has closed the window.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
            writeLine(QStringLiteral(": ") + frmOstrin::KadrelWarningText(language));
            return;
        }
        QPointer<frmOstrin> window = new frmOstrin(frmOstrin::Build::Kadrel);
        window->msProductLanguage = language;
        window->ShowModal();
        if (window) {
            if (!window->isUnloaded())
                window->Unload();
            delete window;
        }
    } catch (const std::exception &e) {
        logError(QStringLiteral("Win7HotFix"), failureText(e));
    }
}

QString frmKadrel::VistaWin7Path(const QString &newFolder, const QString &userName)
{
    try {
        OperatingSystemProvider &system = moWMIService ? *moWMIService : OperatingSystemProvider::current();
        const QString users = system.UsersFolder();
        if (users.isEmpty())
            return QString();
        const bool x86 = newFolder.contains(QStringLiteral("(X86)"), Qt::CaseInsensitive);
        const QString root = users + '/' + userName + QStringLiteral("/AppData/Local/VirtualStore/")
                             + (x86 ? QStringLiteral("Program Files (x86)/") : QStringLiteral("Program Files/"));
        return FileSearch(root, DatabaseName);
    } catch (const std::exception &e) {
        logError(QStringLiteral("VistaWin7Path"), failureText(e));
    }
    return QString();
}

QString frmKadrel::FileSearch(const QString &folder, const QString &fileName)
{
    try {
        const QString root = withTrailingSlash(folder);
        // A root that does not exist holds nothing to find.
        if (!QFileInfo(root).isDir())
            return QString();
        QQueue<QString> queue;
        queue.enqueue(root);
        while (!queue.isEmpty()) {
            const QString current = queue.dequeue();
            if (!QFileInfo(current).isReadable())
                throw AppError(PermissionDenied, QStringLiteral("Permission denied"));
            // Hidden and system entries are not listed; the file system's own order is kept.
            const QFileInfoList entries =
                QDir(current).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
            for (const QFileInfo &entry : entries) {
                if (entry.isDir())
                    queue.enqueue(current + entry.fileName() + '/');
                else if (entry.fileName() == fileName)
                    return current;
            }
        }
    } catch (const std::exception &e) {
        logError(QStringLiteral("FileSearch"), failureText(e));
    }
    return QString();
}

bool frmKadrel::FileRename(const QString &source, const QString &target, bool deleteSource)
{
    try {
        copyReplacing(source, target);
        if (deleteSource) {
            // A file its owner marked read-only is kept, never deleted by force.
            if (!(QFile::permissions(source) & QFileDevice::WriteOwner))
                throw AppError(PermissionDenied, QStringLiteral("Permission denied: ") + QFileInfo(source).fileName()
                                                     + QStringLiteral(" is read-only"));
            QFile file(source);
            if (!file.remove())
                throw AppError(PermissionDenied, file.errorString());
        }
        return true;
    } catch (const std::exception &e) {
        logError(QStringLiteral("FileRename"), failureText(e));
    }
    return false;
}

frmKadrel::Upgrade frmKadrel::AddColumnRepresentant(const QString &newFolder)
{
    db::Connection cn;
    try {
        cn.Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=True")
                + db::passwordClause(Settings::databasePassword()) + QStringLiteral(";Data Source=")
                + db::quotedValue(withTrailingSlash(newFolder) + DatabaseName));
        // A database of this version, installed again, has its column already.
        if (cn.hasColumn(QStringLiteral("tblRepresentant"), QStringLiteral("Re_Code"))) {
            cn.Close();
            return Upgrade::AlreadyPresent;
        }
        cn.Execute(QStringLiteral("CREATE TABLE tblRepresentantX AS SELECT * FROM tblRepresentant"));
        cn.Execute(QStringLiteral("ALTER TABLE tblRepresentant ADD COLUMN Re_Code TEXT(6)"));
        cn.Close();
        return Upgrade::Added;
    } catch (const std::exception &e) {
        cn.Close();
        // The layer cannot tell a wrong password from a damaged file; its text names the password only.
        const auto *app = dynamic_cast<const AppError *>(&e);
        logError(QStringLiteral("AddColumnRepresentant"),
                 app && app->number() == db::err::WrongPassword
                     ? DatabaseName
                           + QStringLiteral(" could not be opened as a database (wrong password or damaged file)")
                     : failureText(e));
    }
    return Upgrade::Failed;
}
