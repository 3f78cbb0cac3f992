#include "frmCrViewer.h"

#include "modMain.h"
#include "modUtil.h"

#include <QCoreApplication>

frmCrViewer::frmCrViewer(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmCrViewer"));
    if (g_s_Langue == QLatin1String("A"))
        setWindowTitle(QStringLiteral("Ardenix Assurance -  Illustration"));
    else
        setWindowTitle(QStringLiteral("Ardenix Assurance -  Soumission   "));
}

void frmCrViewer::Init_Lang_CrViewer()
{
    modUtil::Trap(QStringLiteral("frmCrViewer"), QStringLiteral("Init_Lang_CrViewer"), [&] {
        if (g_s_Langue == QLatin1String("F"))
            setWindowTitle(QStringLiteral("Ardenix Assurance -  Soumission   "));
        else if (g_s_Langue == QLatin1String("A"))
            setWindowTitle(QStringLiteral("Ardenix Assurance -  Illustration"));
        QCoreApplication::processEvents();
    });
}
