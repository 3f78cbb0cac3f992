#include "AideProduit.h"

#include "RichTextBox.h"
#include "WidgetHelpers.h"
#include "frmAide.h"
#include "modMain.h"

#include <QCoreApplication>

void Afficher_Aide(const QString &fichier, bool lireAvant)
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
    QCoreApplication::processEvents();
    if (!lireAvant)
        aide->TexteAide->setFileName(g_s_Chemin_App + fichier);
}
