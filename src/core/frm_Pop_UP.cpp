#include "frm_Pop_UP.h"

#include "RichTextBox.h"
#include "modMain.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

frm_Pop_UP::frm_Pop_UP(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frm_Pop_UP"));
    // No close box: the tool button is the way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Ardenix Assurance"));
    resize(620, 480);

    cmdToolBar = new QToolButton(this);
    cmdToolBar->setObjectName(QStringLiteral("cmdToolBar"));
    cmdToolBar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdToolBar->setIconSize(QSize(24, 24));
    cmdToolBar->setAutoRaise(false);
    cmdToolBar->setToolTip(QStringLiteral(" Fermer la forme en cours "));
    connect(cmdToolBar, &QToolButton::clicked, this, &frm_Pop_UP::cmdToolBar_Click);

    TexteAide = new RichTextBox(this);
    TexteAide->setObjectName(QStringLiteral("TexteAide"));

    auto *bar = new QHBoxLayout;
    bar->addWidget(cmdToolBar);
    bar->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(TexteAide, 1);

    Form_Load();
}

void frm_Pop_UP::Form_Load()
{
    TexteAide->setFileName(QString());
    if (g_s_Langue == QLatin1String("F"))
        cmdToolBar->setToolTip(QStringLiteral(" Fermer la forme en cours "));
    else if (g_s_Langue == QLatin1String("A"))
        cmdToolBar->setToolTip(QStringLiteral(" Close this form "));
    QCoreApplication::processEvents();
}

void frm_Pop_UP::cmdToolBar_Click()
{
    Unload();
}

void frm_Pop_UP::ShowAnnouncement(QWidget *owner)
{
    const bool fresh = !isFormLoaded<frm_Pop_UP>();
    frm_Pop_UP *popUp = formInstance<frm_Pop_UP>();
    popUp->setWindowTitle(QStringLiteral("Ardenix Assurance"));
    if (fresh) {
        QRect around = owner ? owner->frameGeometry() : QRect();
        if (!around.isValid() && QGuiApplication::primaryScreen())
            around = QGuiApplication::primaryScreen()->availableGeometry();
        if (around.isValid())
            popUp->move(around.center() - popUp->rect().center());
    }
    popUp->showRestored();
    const QString topic = g_s_Langue == QLatin1String("A") ? QStringLiteral("Velmora_Pop_Up_eng.RTF")
                                                           : QStringLiteral("Velmora_Pop_Up.rtf");
    popUp->TexteAide->setFileName(g_s_Chemin_App + topic);
    popUp->raise();
    popUp->activateWindow();
    QCoreApplication::processEvents();
}
