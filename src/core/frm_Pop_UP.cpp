/*
 * Displays an announcement in a window that its tool button or Escape closes. ShowAnnouncement is
 * the way in: it obtains the form, places it if it was just loaded, shows it, loads the topic for
 * the language and then has fitTopicWidth widen the window. That order matters, since the width
 * can only be measured once the text is loaded and the window has its size.
 */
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
#include <QtMath>

frm_Pop_UP::frm_Pop_UP(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frm_Pop_UP"));
    // No close box: the tool button is the way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Ardenix Assurance"));
    resize(620, 480);
    // Escape closes it as its button does.
    m_escapeCloses = true;

    cmdToolBar = new QToolButton(this);
    cmdToolBar->setObjectName(QStringLiteral("cmdToolBar"));
    cmdToolBar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdToolBar->setIconSize(QSize(24, 24));
    cmdToolBar->setAutoRaise(false);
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
    // Any code but English keeps the French.
    const bool en = g_s_Langue == QLatin1String("A");
    cmdToolBar->setToolTip(en ? QStringLiteral(" Close this form ") : QStringLiteral(" Fermer la forme en cours "));
    cmdToolBar->setAccessibleName(en ? QStringLiteral("Close") : QStringLiteral("Fermer"));
    TexteAide->setAccessibleName(en ? QStringLiteral("Announcement") : QStringLiteral("Annonce"));
    QCoreApplication::processEvents();
}

void frm_Pop_UP::cmdToolBar_Click()
{
    Unload();
}

void frm_Pop_UP::ShowAnnouncement(QWidget *owner)
{
    // Must be read before formInstance, which loads the form when needed; asked afterwards, the
    // answer would no longer tell a new window from an open one.
    const bool fresh = !isFormLoaded<frm_Pop_UP>();
    frm_Pop_UP *popUp = formInstance<frm_Pop_UP>();
    if (popUp->isUnloaded())
        return;
    popUp->setWindowTitle(QStringLiteral("Ardenix Assurance"));
    // Only a newly loaded window is placed, so one already open stays where the user moved it.
    if (fresh) {
        QRect around = owner ? owner->frameGeometry() : QRect();
        // Without an owner the rectangle is null, hence invalid, and the primary screen is used
        // instead.
        if (!around.isValid() && QGuiApplication::primaryScreen())
            around = QGuiApplication::primaryScreen()->availableGeometry();
        if (around.isValid())
            popUp->move(around.center() - popUp->rect().center());
    }
    popUp->showRestored();
    const QString topic = g_s_Langue == QLatin1String("A") ? QStringLiteral("Velmora_Pop_Up_eng.RTF")
                                                           : QStringLiteral("Velmora_Pop_Up.rtf");
    popUp->TexteAide->setFileName(g_s_Chemin_App + topic);
    popUp->fitTopicWidth();
    popUp->raise();
    popUp->activateWindow();
    QCoreApplication::processEvents();
}

void frm_Pop_UP::fitTopicWidth()
{
    // The topic's table has fixed column widths: the window widens to show it whole rather
    // than scroll sideways, within the screen and keeping its centre.
    const int missing = qCeil(TexteAide->document()->idealWidth()) - TexteAide->viewport()->width();
    if (missing <= 0)
        return;
    QRect frame = geometry();
    int wanted = frame.width() + missing;
    // The cap applies to the client width; a topic wider than the screen still has to scroll.
    if (const QScreen *screen = this->screen())
        wanted = qMin(wanted, screen->availableGeometry().width());
    // Half the growth goes to the left and setWidth puts the rest on the right. From 620 to 720,
    // the left edge moves by 50 and the right edge by 50, so the centre stays put.
    frame.adjust(-(wanted - frame.width()) / 2, 0, 0, 0);
    frame.setWidth(wanted);
    setGeometry(frame);
}
