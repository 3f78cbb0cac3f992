#include "LocalTime.h"
#include "Openers.h"
#include "SessionEnd.h"
#include "StartupMarks.h"
#include "frmCalc_Corv.h"
#include "frmCalc_T100.h"
#include "frmCalc_Velmora.h"
#include "modMain.h"
#include "modT100.h"
#include "mod_Corv.h"
#include "mod_Velmora.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // From the first instant: a signal that comes during start-up, even before the application
    // object, ends the program as at any other moment, not by the signal's own action.
    SessionEnd::catchSignals();
    modMain::disableCoreDumps();
    pinLocalTimeZone();
    QApplication app(argc, argv);
    SessionEnd::install();
    StartupMarks::install();
    QApplication::setApplicationName(g_s_Titre_App);
    // The program ends through End_App only, never because a window closed.
    QApplication::setQuitOnLastWindowClosed(false);

    Openers::registerAll();
    frmCalc_Velmora::Register();
    frmCalc_T100::Register();
    frmCalc_Corv::Register();
    const modMain::StartupHooks hooks{&modT100::Initialiser_RecordSets, &mod_Corv::Initialiser_RecordSets,
                                      &mod_Velmora::Initialiser_RecordSets};
    if (modMain::Main(hooks) != modMain::StartResult::Running)
        return 0;
    return SessionEnd::exec();
}
