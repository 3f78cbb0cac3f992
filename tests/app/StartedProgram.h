#pragma once

// What a test of the program's own start-up (Main) leaves behind, undone for the next case.

#include "BuiltFolder.h"
#include "Form.h"
#include "MessageBox.h"
#include "Settings.h"
#include "frmSplash.h"
#include "modAssure.h"
#include "modMain.h"
#include "modUtil.h"

#include <QCoreApplication>
#include <QEvent>

namespace started_program {

// The splash ended, every window unloaded, the instance lock and the client counter released.

inline void endIt()
{
    modUtil::setTerminateHook([] {});
    g_b_Fin_App = true;
    if (isFormLoaded<frmSplash>())
        formSlot<frmSplash>()->tmrSplash_Timer();
    Form::UnloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modUtil::resetEndApp();
    modUtil::setTerminateHook(nullptr);
    modMain::releaseInstanceLock();
    modAssure::resetForTests();
    MessageBox::enableTesting(false);
    Settings::setProgramFolder(QString());
}

}  // namespace started_program
