/*
 * Builds the hot-fix warning window and runs its behaviour: French or English texts, a link that
 * turns bold under the mouse, and a button that unloads it. The constructor lays everything out
 * with French texts, and the first show sets them again according to msProductLanguage, so a
 * caller must fill that field before showing the window. Mouse events on the link come in through
 * an event filter, those on the window's free surface through mouseMoveEvent. A click on the link
 * passes one check of the address, then goes to an opener shared by all windows, or to the desktop
 * when none is set.
 */
#include "frmOstrin.h"

#include "Settings.h"
#include "WidgetHelpers.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Holds the opener in a function-local static, made on the first call, and returns it by reference
// so that setLinkOpener can replace it for every window at once.
frmOstrin::LinkOpener &linkOpener()
{
    static frmOstrin::LinkOpener opener;
    return opener;
}

const char *const MessageFr = "ATTENTION! L'envoi de soumissions par l'utilitaire Microsoft Mail (MAPI) exige "
                              "l'installation de cette mise à jour sur votre système d'exploitation Windows :";
const char *const MessageEn = "WARNING! You will need to install this Windows hot fix if you send illustrations via "
                              "Microsoft Mail (MAPI) utility :";
const char *const CaptionFr = "Mise à jour Windows 7";
const char *const CaptionEn = "Windows 7 HotFix";
const char *const ClicFr = "Cliquer sur ce lien pour installer et suivre les instructions -->";
const char *const ClicEn = "Clic on this link to install and follow the instructions -->";

// Kadrel's installer passes "F" or "A".
bool kadrelEnglish(const QString &language)
{
    // The comparison ignores case, so "a" gives English too; an empty string or any other value
    // gives French.
    return language.toUpper() == QLatin1String("A");
}

// Twips of the window's design at 96 dots per inch.
int px(int twips)
{
    // An inch has 1440 twips, so 1440 / 96 = 15 twips make a pixel: 495 gives 33, 7335 gives 489.
    // The division drops any remainder.
    return twips / 15;
}

}  // namespace

frmOstrin::frmOstrin(Build build, QWidget *parent) : Form(parent), m_build(build)
{
    setObjectName(QStringLiteral("frmOstrin"));
    // Fixed frame, title only: the button is the one way out. Kadrel's warning comes up while
    // the installer's own windows are in front, so it stays above them.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_build == Build::Kadrel)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    // Without tracking, Qt sends move events only while a button is held, and the link would not
    // change its weight on a plain hover; the label below needs it for the same reason.
    setMouseTracking(true);

    pctAttention = WidgetHelpers::plainLabel(this, QStringLiteral("pctAttention"));
    pctAttention->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(32, 32));
    pctAttention->setFixedSize(px(495), px(495));
    pctAttention->setAlignment(Qt::AlignCenter);
    pctAttention->setAccessibleName(QStringLiteral("Attention"));

    lblMessage = WidgetHelpers::plainLabel(this, QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setMinimumWidth(px(7335));

    lblClic = WidgetHelpers::plainLabel(this, QStringLiteral("lblClic"));

    // Read once and kept, so that the address shown is also the one a click opens.
    m_address = Settings::hotFixArticleAddress();
    lblLink = WidgetHelpers::plainLabel(this, QStringLiteral("lblLink"));
    QFont linkFont = lblLink->font();
    linkFont.setUnderline(true);
    lblLink->setFont(linkFont);
    lblLink->setText(m_address);
    lblLink->setAccessibleName(m_address);
    lblLink->setCursor(Qt::PointingHandCursor);
    lblLink->setMouseTracking(true);
    // A QLabel has no clicked signal, so the window watches the label's events in eventFilter.
    lblLink->installEventFilter(this);

    btnQuit = new QPushButton(this);
    btnQuit->setObjectName(QStringLiteral("btnQuit"));
    btnQuit->setMinimumSize(px(1335), px(495));
    btnQuit->setDefault(true);
    connect(btnQuit, &QPushButton::clicked, this, &frmOstrin::btnQuit_Click);

    // The design-time texts, French.
    setTexts(false);

    auto *top = new QHBoxLayout;
    top->addWidget(pctAttention, 0, Qt::AlignTop);
    top->addWidget(lblMessage, 1);
    auto *link = new QHBoxLayout;
    link->addWidget(lblClic);
    link->addWidget(lblLink);
    link->addStretch();
    auto *button = new QHBoxLayout;
    button->addStretch();
    button->addWidget(btnQuit);
    button->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(link);
    layout->addLayout(button);
    // Keeps the window at its layout's size hint, so it follows the texts when setTexts changes
    // them and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    btnQuit->setFocus();
}

void frmOstrin::setLinkOpener(LinkOpener opener)
{
    linkOpener() = std::move(opener);
}

QString frmOstrin::KadrelWarningText(const QString &language)
{
    const bool english = kadrelEnglish(language);
    return QString::fromUtf8(english ? CaptionEn : CaptionFr) + QStringLiteral(" : ")
           + QString::fromUtf8(english ? MessageEn : MessageFr) + ' ' + Settings::hotFixArticleAddress();
}

void frmOstrin::setTexts(bool english)
{
    const bool kadrel = m_build == Build::Kadrel;
    lblMessage->setText(QString::fromUtf8(english ? MessageEn : MessageFr));
    lblMessage->setAccessibleName(lblMessage->text());
    setWindowTitle(QString::fromUtf8(english ? CaptionEn : CaptionFr));
    lblClic->setText(QString::fromUtf8(english ? ClicEn : ClicFr));
    lblClic->setAccessibleName(lblClic->text());
    const QString quit = kadrel ? (english ? QStringLiteral("Continue") : QStringLiteral("Continuer"))
                                : (english ? QStringLiteral("Quit") : QStringLiteral("Quitter"));
    WidgetHelpers::setCaption(btnQuit, quit);
}

void frmOstrin::Form_Load()
{
    if (m_build == Build::Kadrel) {
        setTexts(kadrelEnglish(msProductLanguage));
        return;
    }
    // Ostrin passes "1033" and so always speaks French.
    setTexts(!msProductLanguage.isEmpty() && msProductLanguage != QLatin1String("1033"));
}

void frmOstrin::showEvent(QShowEvent *event)
{
    // The caller sets the language between creating the window and showing it.
    if (!m_loaded) {
        // Later shows keep the texts already chosen: changing msProductLanguage after the first
        // show has no effect.
        m_loaded = true;
        Form_Load();
    }
    Form::showEvent(event);
    // The size must be settled before the move, since the position is computed from rect(): on a
    // 1920 by 1040 area starting at 0,0, with its centre at 959,519, a 600 by 200 window, with its
    // centre at 299,99, goes to 660,420.
    adjustSize();
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmOstrin::lblLink_MouseMove()
{
    QFont f = lblLink->font();
    f.setBold(true);
    lblLink->setFont(f);
}

void frmOstrin::Form_MouseMove()
{
    QFont f = lblLink->font();
    f.setBold(false);
    lblLink->setFont(f);
}

void frmOstrin::mouseMoveEvent(QMouseEvent *event)
{
    // Moves over the labels reach the window too; only its free surface counts.
    if (!childAt(event->position().toPoint()))
        Form_MouseMove();
    Form::mouseMoveEvent(event);
}

bool frmOstrin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblLink) {
        if (event->type() == QEvent::MouseMove) {
            lblLink_MouseMove();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Counts as a click only when the left button comes up inside the label; dragging off
            // the link before letting go cancels it.
            if (mouse->button() == Qt::LeftButton && lblLink->rect().contains(mouse->position().toPoint()))
                lblLink_Click();
        }
    }
    return Form::eventFilter(watched, event);
}

void frmOstrin::lblLink_Click()
{
    // The address comes from a settings file: only a secure web page is handed to the desktop,
    // never a local file or another program's scheme.
    const QUrl url(m_address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
        || url.host().isEmpty())
        return;
    if (linkOpener())
        linkOpener()(url);
    else
        QDesktopServices::openUrl(url);
}

void frmOstrin::btnQuit_Click()
{
    Unload();
}
