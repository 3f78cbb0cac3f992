#include "frmAssure_Delete.h"

#include "frmlogo.h"
#include "modMain.h"

#include <QCoreApplication>

frmAssure_Delete::frmAssure_Delete(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAssure_Delete"));
    setWindowTitle(QStringLiteral("  Destruction de dossiers  "));
    resize(640, 480);
}

void frmAssure_Delete::Init_Lang_DELETE()
{
    if (g_s_Langue == QLatin1String("F"))
        setWindowTitle(QStringLiteral("  Destruction de dossiers  "));
    else if (g_s_Langue == QLatin1String("A"))
        setWindowTitle(QStringLiteral(" File deletion "));
}

bool frmAssure_Delete::queryUnload()
{
    if (!g_b_Fin_App) {
        frmlogo *logo = formInstance<frmlogo>();
        logo->setWindowState(logo->windowState() & ~Qt::WindowMinimized);
        logo->show();
        QCoreApplication::processEvents();
    }
    return true;
}
