#pragma once

#include <QFile>
#include <QString>

class OperatingSystemProvider;

// Kadrel's installation run: after the installer has put a new version in place, it carries the
// client database of the previous installation over (backed up, copied and upgraded) or puts the
// supplied empty one in place, and checks the operating system for the mail hot fix. Every step
// and every failure is a line of Kadrel.log in the new folder; nothing is ever shown but the
// hot-fix warning. The program's start-up window never appears, so the run is no widget.
class frmKadrel
{
public:
    frmKadrel();
    ~frmKadrel();
    frmKadrel(const frmKadrel &) = delete;
    frmKadrel &operator=(const frmKadrel &) = delete;

    // The whole run, from the command line "previous folder;new folder;user name;language".
    // Returns the program's exit status: 0 when every step succeeded, 1 when one failed.
    int Form_Load(const QString &commandLine);
    // Why the run refused its command line before it could open its log, on one line; empty
    // when it did not.
    QString refusal() const { return m_refusal; }

    // The steps. Each one traps its own failure, writes it to the log while the log is open,
    // and returns to the run.
    void ByteScoutRegistration();
    bool IsVistaOrWin7();
    void Win7HotFix(const QString &language);
    // The VirtualStore folder of the user that holds "TQ_Assur.mdb", or "".
    QString VistaWin7Path(const QString &newFolder, const QString &userName);
    // The folder nearest to `folder` (breadth first) that holds a file of exactly that name, with
    // a trailing '/'; "" when none.
    QString FileSearch(const QString &folder, const QString &fileName);
    // Copies source onto target, then deletes the source when asked.
    bool FileRename(const QString &source, const QString &target, bool deleteSource);
    // Adds Re_Code to tblRepresentant of the folder's TQ_Assur.mdb, keeping a copy of the table;
    // a database that has the column already is left as it is.
    enum class Upgrade { Added, AlreadyPresent, Failed };
    Upgrade AddColumnRepresentant(const QString &newFolder);

private:
    void writeLine(const QString &message);
    void logError(const QString &procedure, const QString &description);
    void closeLog();
    void newInstallation(const QString &newFolder);
    void carryOver(const QString &sourceFolder, const QString &newFolder);

    bool mbLogOpen = false;
    bool mbNeedHotFix = false;
    QFile miLogFile;
    QString msLogLine;
    OperatingSystemProvider *moWMIService = nullptr;
    bool m_failed = false;
    QString m_refusal;
};
