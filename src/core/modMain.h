#pragma once

#include <QString>
#include <functional>

class QWidget;

// Program-wide settings made once at start-up and read everywhere else.
extern QString g_s_Chemin_App;  // program folder, ending in one '/'
extern QString g_s_Mot_Passe;   // ";Jet OLEDB:Database Password=" + the password
extern QString g_s_Cnx_Assur;   // data sources: folder + file (quoted when need be) + password clause
extern QString g_s_Cnx_Taux;
extern QString g_s_Cnx_Rap;
extern QString g_s_Log_Err;  // error log path
extern QString g_s_Langue;   // "F" or "A"; empty until the main window loads
extern bool g_b_Fin_App;     // the program is ending

// Every connection is opened with this prefix followed by a data source.
extern const QString g_s_Provider;

// The program's title, caption of every box shown without a title of its own.
extern const QString g_s_Titre_App;

namespace modMain {

// Fills the program-wide settings from the executable's folder and Brevio.ini.
void APP_Initialiser();

// The rate modules live in folders after core; the application hands them in.
struct StartupHooks {
    std::function<void()> initT100;
    std::function<void()> initCorv;
    std::function<void()> initVelmora;
};

enum class StartResult {
    Running,         // start-up done: the event loop runs the program from here
    AlreadyRunning,  // another copy runs: leave at once
    LockUnusable,    // the mark of a running copy cannot be made (a folder in its place): leave at once
    Ended,           // start-up failed and End_App was called
};

// The program's entry: configuration, single copy, splash, data, windows. Returns instead of
// entering the event loop.
StartResult Main(const StartupHooks &hooks);
// True while Main runs: the program's event loop is yet to come.
bool isStarting();

// The file that marks a running copy; empty returns to the default (in the program folder).
void setInstanceLockPath(const QString &path);
QString instanceLockPath();
// Gives up this copy's mark (the process's end does it too).
void releaseInstanceLock();

// A crash must leave no core file: the process holds the database key and client names.
// Called first thing in the program.
void disableCoreDumps();

// " Version  " + major.minor.revision, without the trailing zero parts.
QString Libelle_Version(int major, int minor, int revision);
// The same for the program's own version.
QString Libelle_Version();

// Selects the whole text of a text control; anything else is left as it is.
void Selectionner_Texte(QWidget *control);

}  // namespace modMain
