/*
 * Brings the help viewer forward and loads a topic from the program folder into it, either before
 * or after the window is raised.
 */
#include "AideProduit.h"

#include "RichTextBox.h"
#include "WidgetHelpers.h"
#include "frmAide.h"
#include "modMain.h"

#include <QCoreApplication>

void Afficher_Aide(const QString &fichier, bool lireAvant, bool agrandir)
{
    frmAide *aide = formInstance<frmAide>();
    if (aide->isUnloaded())
        return;
    aide->show();
    WidgetHelpers::restoreIfMinimised(aide);
    if (lireAvant)
        aide->TexteAide->setFileName(g_s_Chemin_App + fichier);
    aide->raise();
    aide->activateWindow();
    if (agrandir)
        aide->setWindowState(aide->windowState() | Qt::WindowMaximized);
    // Pending events run here so the raised window can paint before a late read.
    QCoreApplication::processEvents();
    if (!lireAvant)
        aide->TexteAide->setFileName(g_s_Chemin_App + fichier);
}
