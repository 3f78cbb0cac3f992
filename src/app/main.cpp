#include "Openers.h"
#include "modMain.h"
#include "modT100.h"
#include "mod_Corv.h"
#include "mod_Velmora.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(g_s_Titre_App);
    // The program ends through End_App only, never because a window closed.
    QApplication::setQuitOnLastWindowClosed(false);

    Openers::registerAll();
    const modMain::StartupHooks hooks{&modT100::Initialiser_RecordSets, &mod_Corv::Initialiser_RecordSets,
                                      &mod_Velmora::Initialiser_RecordSets};
    if (modMain::Main(hooks) != modMain::StartResult::Running)
        return 0;
    return app.exec();
}
