#include "frmRepresentant.h"

#include "modMain.h"

#include <QCoreApplication>

frmRepresentant::frmRepresentant(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmRepresentant"));
    setWindowTitle(QStringLiteral("  Représentant"));
    resize(640, 480);
}

void frmRepresentant::Init_Lang_REP()
{
    if (g_s_Langue == QLatin1String("F"))
        setWindowTitle(QStringLiteral("  Représentant"));
    else if (g_s_Langue == QLatin1String("A"))
        setWindowTitle(QStringLiteral(" Representative"));
    QCoreApplication::processEvents();
}

bool frmRepresentant::queryUnload()
{
    if (!g_b_Fin_App && form_To_Show) {
        form_To_Show->setWindowState(form_To_Show->windowState() & ~Qt::WindowMinimized);
        form_To_Show->show();
        QCoreApplication::processEvents();
    }
    return true;
}
