#include "frmAssureBase.h"

#include "frmlogo.h"
#include "modMain.h"

#include <QCoreApplication>

frmAssureBase::frmAssureBase(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAssureBase"));
    setWindowTitle(QStringLiteral(" Client(s) - Informations de base"));
    resize(640, 480);
}

void frmAssureBase::Init_Lang_Assure()
{
    if (g_s_Langue == QLatin1String("F"))
        setWindowTitle(QStringLiteral(" Client(s) - Informations de base"));
    else if (g_s_Langue == QLatin1String("A"))
        setWindowTitle(QStringLiteral(" Customer(s) - Basic information"));
}

void frmAssureBase::Clear_Controls_Init_NouvelAssure()
{
    // No entry boxes yet.
}

bool frmAssureBase::queryUnload()
{
    if (!g_b_Fin_App) {
        frmlogo *logo = formInstance<frmlogo>();
        logo->setWindowState(logo->windowState() & ~Qt::WindowMinimized);
        logo->show();
        QCoreApplication::processEvents();
    }
    return true;
}
