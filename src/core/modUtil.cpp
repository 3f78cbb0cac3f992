#include "modUtil.h"

#include "Clock.h"
#include "Form.h"
#include "MessageBox.h"
#include "db/Types.h"
#include "modMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace modUtil {

namespace {

const QString Separator = QStringLiteral(" ------------------------------------------ ");
const QByteArray LineEnd = QByteArrayLiteral("\r\n");

constexpr qint32 DiskFull = 61;

int g_iNbAppelsEndApp = 0;
std::function<void()> g_terminate;

// The log's folder or its file system takes no new file (write-protected, mounted read-only).
bool folderRefusesFiles(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return ::access(folder.constData(), W_OK) != 0 && (errno == EPERM || errno == EACCES || errno == EROFS);
}

// The file system under the log is mounted read-only: no file of the folder, the log or a
// database beside it, can be written, whether it is there already or not.
bool mountedReadOnly(const QString &path)
{
    const QByteArray there = QFile::encodeName(QFileInfo::exists(path) ? path : QFileInfo(path).absolutePath());
    return ::access(there.constData(), W_OK) != 0 && errno == EROFS;
}

// The run-time error an unwritable log file stands for.
AppError openError(const QFile &file)
{
    const QFileInfo info(file.fileName());
    if (file.error() == QFileDevice::PermissionsError && !info.isDir())
        return AppError(70, QStringLiteral("Permission refusée"));
    if (!info.dir().exists())
        return AppError(76, QStringLiteral("Chemin d'accès introuvable"));
    return AppError(75, QStringLiteral("Erreur d'accès au chemin/fichier"));
}

}  // namespace

AppError currentError()
{
    try {
        throw;
    } catch (const AppError &e) {
        return e;
    } catch (const std::bad_alloc &) {
        return AppError(7, QStringLiteral("Mémoire insuffisante"));
    } catch (const std::exception &e) {
        return AppError(5, QString::fromLocal8Bit(e.what()));
    }
}

void ShowErrorBox(const QString &module, const QString &procedure, qint32 number, const QString &description,
                  bool withIcon, const std::optional<QString> &stage)
{
    QString text = QStringLiteral(" ERREUR / Module : ") + module + QStringLiteral("\r\n\r\n")
                   + QStringLiteral(" ERREUR / Procedure : ") + procedure + QStringLiteral("\r\n\r\n");
    if (stage)
        text += *stage + QStringLiteral("\r\n\r\n");
    text += QStringLiteral(" Description       : ") + description + QStringLiteral("\r\n\r\n")
            + QStringLiteral(" Numéro        : ") + QString::number(number);
    MessageBox::show(nullptr, QString(), text, withIcon ? MessageBox::Warning : MessageBox::NoIcon, MessageBox::Ok);
}

void ReportError(const QString &module, const QString &procedure, qint32 number, const QString &description,
                 const ErrorReport &how)
{
    // An opening stopped by the user or by the end of the session: what was asked for, not a failure.
    if (number == db::err::Canceled)
        return;
    ShowErrorBox(module, how.boxProcedure.isEmpty() ? procedure : how.boxProcedure, number, description, how.withIcon,
                 how.stage);
    LogErr(module, procedure, how.message, number, description);
}

void LogToFile(const QString &path, qint16 separatorBefore, qint16 separatorAfter, const QStringList &lines)
{
    // Never through LogErr: a log that cannot be written must not report itself in a loop.
    // The storage under the log refuses it, as it refuses the databases beside it.
    bool storageRefuses = false;
    try {
        QFile file(path);
        // The log names clients: a new one is readable by its owner only.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            storageRefuses = mountedReadOnly(path) || (!file.exists() && folderRefusesFiles(path));
            throw openError(file);
        }
        QByteArray out;
        if (separatorBefore > 0)
            out += Separator.toUtf8() + LineEnd;
        for (const QString &line : lines)
            out += line.toUtf8() + LineEnd;
        if (separatorAfter > 0)
            out += Separator.toUtf8() + LineEnd;
        if (file.write(out) != out.size() || !file.flush()) {
            if (file.error() == QFileDevice::ResourceError)
                throw AppError(DiskFull, QStringLiteral("Disque plein"));
            throw AppError(57, QStringLiteral("Erreur d'entrée/sortie de périphérique"));
        }
    } catch (const AppError &e) {
        // A log the full disk, a write-protected folder or a read-only mount cannot take is told
        // on standard error: the user has the box of the error itself, which names that cause
        // when a database met it, and a second box for its record would follow every error
        // while it lasts.
        if (e.number() == DiskFull || storageRefuses)
            std::fprintf(stderr, "modUtil - LogToFile : %s : %s (%d)\n",
                         QFile::encodeName(QFileInfo(path).fileName()).constData(),
                         e.description().toLocal8Bit().constData(), int(e.number()));
        else
            ShowErrorBox(QStringLiteral("modUtil"), QStringLiteral("LogToFile"), e.number(), e.description());
    } catch (const std::exception &e) {
        ShowErrorBox(QStringLiteral("modUtil"), QStringLiteral("LogToFile"), 5, QString::fromLocal8Bit(e.what()));
    }
}

void LogErr(const QString &module, const QString &procedure, const QString &message, qint32 number,
            const QString &description)
{
    try {
        const QDateTime now = Clock::now();
        const QStringList lines = {
            QStringLiteral("    ***ERREUR - dans ") + module + QStringLiteral(" - ") + procedure + ' '
                + QLocale().toString(now.date(), QLocale::ShortFormat) + ' ' + TexteHeure(now.time()),
            QStringLiteral("              ") + message,
            QStringLiteral("              NoErr: ") + QString::number(number),
            QStringLiteral("              Desc:  ") + description,
            QStringLiteral(" "),
        };
        LogToFile(g_s_Log_Err, 1, 1, lines);
    } catch (const AppError &e) {
        ShowErrorBox(QStringLiteral("modUtil"), QStringLiteral("LogErr"), e.number(), e.description());
    } catch (const std::exception &e) {
        ShowErrorBox(QStringLiteral("modUtil"), QStringLiteral("LogErr"), 5, QString::fromLocal8Bit(e.what()));
    }
}

namespace rt {
QString text(qint32 number)
{
    switch (number) {
    case Overflow:
        return AppError::overflow().description();
    case DivisionByZero:
        return QStringLiteral("Division par zéro");
    case TypeMismatch:
        return QStringLiteral("Incompatibilité de type");
    case InvalidUseOfNull:
        return QStringLiteral("Utilisation incorrecte de Null");
    case ObjectNotSet:
        return QStringLiteral("Variable objet ou variable de bloc With non définie");
    default:
        return QStringLiteral("Erreur d'application ou définie par l'objet");
    }
}

AppError error(qint32 number)
{
    return AppError(number, text(number));
}
}  // namespace rt

void setTerminateHook(std::function<void()> hook)
{
    g_terminate = std::move(hook);
}

void resetEndApp()
{
    g_iNbAppelsEndApp = 0;
    g_b_Fin_App = false;
}

void End_App()
{
    g_b_Fin_App = true;
    if (++g_iNbAppelsEndApp > 1)
        return;
    Trap(QStringLiteral("modUtil"), QStringLiteral("End_App"), [] { Form::UnloadAll(); });
    QCoreApplication::processEvents();
    if (g_terminate) {
        g_terminate();
        return;
    }
    // Inside the event loop, leaving it ends the program; during start-up there is no loop yet.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
    else
        std::exit(0);
}

QString TexteHeure(const QTime &t)
{
    const QString format = QLocale().timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (QChar c : format) {
        if (c == '\'')
            quoted = !quoted;
        if (!quoted && c == 't')
            continue;
        kept += c;
    }
    return QLocale().toString(t, kept.trimmed());
}

}  // namespace modUtil
