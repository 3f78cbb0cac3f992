#include "frmSplash.h"

#include "modMain.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

const QSize SplashSize(480, 300);

QPixmap splashArtwork()
{
    QPixmap art(SplashSize);
    art.fill(Qt::white);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient band(0, 0, 480, 0);
    band.setColorAt(0, QColor(0, 51, 102));
    band.setColorAt(1, QColor(0, 102, 170));
    p.fillRect(0, 0, 480, 110, band);

    // A shield: the insurer's mark.
    QPainterPath shield;
    shield.moveTo(52, 22);
    shield.lineTo(92, 22);
    shield.lineTo(92, 56);
    shield.quadTo(92, 80, 72, 92);
    shield.quadTo(52, 80, 52, 56);
    shield.closeSubpath();
    p.fillPath(shield, QColor(255, 255, 255));
    p.setPen(QPen(QColor(0, 51, 102), 3));
    p.drawLine(72, 34, 72, 78);
    p.drawLine(60, 50, 84, 50);

    p.setPen(Qt::white);
    QFont title(QStringLiteral("Arial"), 22, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(110, 20, 360, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ardenix Assurance"));
    QFont sub(QStringLiteral("Arial"), 11);
    p.setFont(sub);
    p.drawText(QRect(112, 62, 360, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Illustrations"));

    p.setPen(QColor(90, 90, 90));
    QFont line(QStringLiteral("Arial"), 12, QFont::Bold);
    p.setFont(line);
    p.drawText(QRect(0, 150, 480, 30), Qt::AlignCenter, QStringLiteral("Logiciel d'illustrations"));
    p.setPen(QPen(QColor(0, 102, 170), 2));
    p.drawLine(140, 190, 340, 190);
    return art;
}

// The artwork is drawn when the picture is first painted, once the splash is on screen: its
// texts load the fonts, which nothing before the splash needs.
class SplashPicture : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_art.isNull())
            m_art = splashArtwork();
        QPainter(this).drawPixmap(0, 0, m_art);
    }

private:
    QPixmap m_art;
};

}  // namespace

frmSplash::frmSplash(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Above the main window, which start-up shows and activates while the splash is still up.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    setFixedSize(SplashSize);

    Image1 = new SplashPicture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());

    a_shape_0 = new QFrame(this);
    a_shape_0->setObjectName(QStringLiteral("a_shape_0"));
    a_shape_0->setStyleSheet(QStringLiteral("QFrame#a_shape_0 { border: 2px solid white; background: transparent; }"));
    a_shape_0->setGeometry(rect().adjusted(6, 6, -6, -6));

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignCenter);
    lblVersion->setAttribute(Qt::WA_TranslucentBackground);
    lblVersion->setStyleSheet(QStringLiteral("color: rgb(90, 90, 90);"));
    lblVersion->setGeometry(0, 230, width(), 24);
    lblVersion->setText(modMain::Libelle_Version());

    lblMiseAJour = new QLabel(this);
    lblMiseAJour->setObjectName(QStringLiteral("lblMiseAJour"));
    lblMiseAJour->setAlignment(Qt::AlignCenter);
    lblMiseAJour->setAttribute(Qt::WA_TranslucentBackground);
    lblMiseAJour->setStyleSheet(QStringLiteral("color: rgb(0, 51, 102);"));
    lblMiseAJour->setGeometry(0, 200, width(), 22);
    lblMiseAJour->hide();

    pgbMiseAJour = new QProgressBar(this);
    pgbMiseAJour->setObjectName(QStringLiteral("pgbMiseAJour"));
    pgbMiseAJour->setRange(0, 1000);
    pgbMiseAJour->setTextVisible(false);
    pgbMiseAJour->setGeometry(90, 262, width() - 180, 14);
    pgbMiseAJour->hide();

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    tmrSplash = new QTimer(this);
    tmrSplash->setObjectName(QStringLiteral("tmrSplash"));
    // A coarse timer may tick up to 5 % early: the splash would go before its second.
    tmrSplash->setTimerType(Qt::PreciseTimer);
    tmrSplash->setInterval(1000);
    connect(tmrSplash, &QTimer::timeout, this, &frmSplash::tmrSplash_Timer);
    tmrSplash->start();
}

void frmSplash::tmrSplash_Timer()
{
    m_bTimerPasse = true;
    if (m_bFermetureDemandee) {
        tmrSplash->stop();
        Unload();
    }
}

void frmSplash::Afficher_Mise_A_Jour(int milliemes)
{
    if (!m_bMiseAJour) {
        m_bMiseAJour = true;
        lblMiseAJour->setText(g_s_Langue == QLatin1String("A") ? QStringLiteral("Updating the name order…")
                                                               : QStringLiteral("Mise à jour de l'ordre des noms…"));
        lblMiseAJour->show();
        pgbMiseAJour->show();
    }
    // Busy until the work is first measured, so that something moves from the start.
    pgbMiseAJour->setMaximum(milliemes > 0 ? 1000 : 0);
    pgbMiseAJour->setValue(milliemes);
}

void frmSplash::Fin_Mise_A_Jour()
{
    m_bMiseAJour = false;
    lblMiseAJour->hide();
    pgbMiseAJour->hide();
}

bool frmSplash::queryUnload()
{
    // Closed by the user while the names are put in order: the opening stops there, and so does the program.
    if (m_bMiseAJour && !g_b_Fin_App) {
        m_bArretDemande = true;
        return false;
    }
    if (!m_bTimerPasse) {
        m_bFermetureDemandee = true;
        return false;
    }
    // At program end nothing is shown again.
    if (sFormeToShow && !g_b_Fin_App) {
        QWidget *next = sFormeToShow();
        // The user may have gone on already (the main window's "Soumissions"): the window he is in
        // keeps the focus, and the main window it hid comes back when it closes.
        if (next && !userWentOn(next)) {
            next->show();
            next->raise();
            next->activateWindow();
        }
    }
    return true;
}

bool frmSplash::userWentOn(const QWidget *next) const
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [&](const QWidget *w) {
        const Qt::WindowType type = w->windowType();
        return w != this && w != next && w->isVisible() && (type == Qt::Window || type == Qt::Dialog);
    });
}
