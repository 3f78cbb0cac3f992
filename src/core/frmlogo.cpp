/*
 * Builds the program's home window and opens the other windows from it. The constructor creates
 * the controls without most of their captions; Form_Load then selects French, which runs through
 * opt_Lang_Click to Init_Lang_LOGO, where the captions are filled in. g_s_Langue is the shared
 * language state: the radio buttons write it, and the captions and help topics are chosen from it.
 * The work windows are reached through the openers in Navigation, and this window hides itself
 * once one is open. Actions that may take time run in underHourglass, which reports their errors
 * and restores the pointer.
 */
#include "frmlogo.h"

#include "Langue.h"
#include "Navigation.h"
#include "RichTextBox.h"
#include "WidgetHelpers.h"
#include "frmAbout.h"
#include "frmAide.h"
#include "frmCrViewer.h"
#include "modMain.h"
#include "modUtil.h"
#include "StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString Module = QStringLiteral("frmLogo");

// Error 91 of the original runtime: the window to open is not there. Null when the user closed
// the window during its loading: there is nothing left to open.
Form *loadWindow(const std::function<Form *()> &load)
{
    // An opener without a load function and one that returns null are treated alike: both raise
    // the error, which the caller's Trap reports.
    Form *form = load ? load() : nullptr;
    if (!form)
        throw modUtil::rt::error(modUtil::rt::ObjectNotSet);
    return form->isUnloaded() ? nullptr : form;
}

// Draws a shield with a cross, scaled to the box. The top is flat, the sides run straight down to
// half the height, and two curves meet at the bottom centre. For the banner's box (28, 30, 76, 90)
// the sides end at y = 75 and the tip is at (66, 120).
void drawShield(QPainter &p, const QRectF &box, const QColor &fill, const QColor &cross)
{
    const qreal x = box.x(), y = box.y(), w = box.width(), h = box.height();
    QPainterPath shield;
    shield.moveTo(x, y);
    shield.lineTo(x + w, y);
    shield.lineTo(x + w, y + h * 0.5);
    shield.quadTo(x + w, y + h * 0.8, x + w / 2, y + h);
    shield.quadTo(x, y + h * 0.8, x, y + h * 0.5);
    shield.closeSubpath();
    p.fillPath(shield, fill);
    // The cross is a twelfth of the width thick, about 6.3 for a box 76 wide, but never under 1.5,
    // so it stays visible in small sizes.
    p.setPen(QPen(cross, qMax<qreal>(1.5, w / 12)));
    p.drawLine(QPointF(x + w / 2, y + h * 0.15), QPointF(x + w / 2, y + h * 0.8));
    p.drawLine(QPointF(x + w * 0.22, y + h * 0.4), QPointF(x + w * 0.78, y + h * 0.4));
}

QIcon programIcon()
{
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    drawShield(p, QRectF(3, 1, 26, 30), QColor(0, 51, 102), Qt::white);
    return QIcon(pix);
}

QPixmap bannerPicture()
{
    QImage img(505, 150, QImage::Format_RGB888);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 505, 0);
    band.setColorAt(0, QColor(0, 51, 102));
    band.setColorAt(1, QColor(0, 110, 180));
    // The gradient covers the whole image, including the white laid down before it.
    p.fillRect(QRect(0, 0, 505, 150), band);
    drawShield(p, QRectF(28, 30, 76, 90), Qt::white, QColor(0, 51, 102));
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Arial"), 26, QFont::Bold));
    p.drawText(QRect(125, 30, 370, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ardenix Assurance"));
    p.setFont(QFont(QStringLiteral("Arial"), 12));
    p.drawText(QRect(128, 86, 370, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Vie  -  Santé  -  Life  -  Health"));
    return QPixmap::fromImage(img);
}

// The label that shows this picture stretches it, so the 400 pixels of height only set how finely
// the fade is drawn.
QPixmap edgePicture()
{
    QImage img(48, 400, QImage::Format_RGB888);
    QPainter p(&img);
    QLinearGradient fade(0, 0, 0, 400);
    fade.setColorAt(0, QColor(0, 51, 102));
    fade.setColorAt(1, QColor(200, 220, 240));
    p.fillRect(img.rect(), fade);
    return QPixmap::fromImage(img);
}

QPixmap submissionPicture()
{
    QPixmap pix(48, 48);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 51, 102), 2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(10, 4, 28, 40));
    // Gives four lines of text, at y = 14, 20, 26 and 32.
    for (int y = 14; y <= 34; y += 6)
        p.drawLine(15, y, 33, y);
    return pix;
}

}  // namespace

// The controls must exist first: Form_Load writes to them, and its language selection fires the
// connections made in buildControls.
frmlogo::frmlogo(QWidget *parent) : Form(parent)
{
    buildControls();
    Form_Load();
}

void frmlogo::buildControls()
{
    setObjectName(QStringLiteral("frmlogo"));
    // No system menu and no close box: the program is left through the quit button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowIcon(programIcon());
    setWindowTitle(QStringLiteral("  Ardenix Assurance Inc."));
    // The white set in the palette below is painted only because the window fills its own
    // background.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // The menu entries are created without text; Init_Lang_LOGO names them and renames them at
    // each change of language.
    mnuRepMain = menuBar->addAction(QString());
    mnuRepMain->setObjectName(QStringLiteral("mnuRepMain"));
    mnuInfoProdMain = menuBar->addMenu(QString());
    mnuInfoProdMain->setObjectName(QStringLiteral("mnuInfoProdMain"));
    mnuInfoProdCorv = mnuInfoProdMain->addAction(QString());
    mnuInfoProdCorv->setObjectName(QStringLiteral("mnuInfoProdCorv"));
    mnuInfoProdMain->addSeparator()->setObjectName(QStringLiteral("sep_3"));
    mnuInfoProdVelmora = mnuInfoProdMain->addAction(QString());
    mnuInfoProdVelmora->setObjectName(QStringLiteral("mnuInfoProdVelmora"));
    mnuInfoProdMain->addSeparator()->setObjectName(QStringLiteral("Sep_Page"));
    mnuInfoProdT100 = mnuInfoProdMain->addAction(QString());
    mnuInfoProdT100->setObjectName(QStringLiteral("mnuInfoProdT100"));
    mnuAideMain = menuBar->addMenu(QString());
    mnuAideMain->setObjectName(QStringLiteral("mnuAideMain"));
    mnuInfoLogiciel = mnuAideMain->addAction(QString());
    mnuInfoLogiciel->setObjectName(QStringLiteral("mnuInfoLogiciel"));
    mnuAideMain->addSeparator()->setObjectName(QStringLiteral("mnuAideSep1"));
    mnuAbout = mnuAideMain->addAction(QString());
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));

    picToolBar = new QWidget(this);
    picToolBar->setObjectName(QStringLiteral("picToolBar"));
    cmdHelp = WidgetHelpers::commandButton(picToolBar, QStringLiteral("cmdHelp"), QStyle::SP_DialogHelpButton);
    // The position in this list is the index that ssCmdToolB_Click switches on, so the order must
    // not change. The order on screen is set separately below: quit is index 0 but stands at the
    // far right, after the stretch.
    ssCmdToolB = {
        WidgetHelpers::commandButton(picToolBar, QStringLiteral("ssCmdToolB_0"), QStyle::SP_DialogCloseButton),
        WidgetHelpers::commandButton(picToolBar, QStringLiteral("ssCmdToolB_1"), QStyle::SP_FileDialogDetailedView),
        WidgetHelpers::commandButton(picToolBar, QStringLiteral("ssCmdToolB_2"), QStyle::SP_TrashIcon)};
    auto *tools = new QHBoxLayout(picToolBar);
    tools->setContentsMargins(4, 4, 4, 4);
    tools->addWidget(cmdHelp);
    tools->addWidget(ssCmdToolB[1]);
    tools->addWidget(ssCmdToolB[2]);
    tools->addStretch();
    tools->addWidget(ssCmdToolB[0]);
    WidgetHelpers::windowKeys(this, {picToolBar});

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(edgePicture());
    Image2->setScaledContents(true);
    Image2->setFixedWidth(48);
    // The vertical policy ignores the picture's height, so the strip follows the window and its
    // 400 pixels do not force a minimum height.
    Image2->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);

    auto *zone = new QWidget(this);
    zone->setObjectName(QStringLiteral("zone"));

    SSPanel1 = new QLabel(zone);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel1->setLineWidth(2);
    SSPanel1->setPixmap(bannerPicture());
    // Four more than the picture each way: a frame of 2 pixels on both sides.
    SSPanel1->setFixedSize(505 + 4, 150 + 4);
    // The banner belongs to no layout. Its height in the zone is fixed here, while placeBanner
    // sets the horizontal position and shows it; until then it stays hidden, so that it is not
    // seen in the wrong place.
    SSPanel1->move(0, 16);
    SSPanel1->hide();

    lbl_Logiciel = new QLabel(zone);
    lbl_Logiciel->setObjectName(QStringLiteral("lbl_Logiciel"));
    lbl_Logiciel->setAlignment(Qt::AlignCenter);
    lbl_Logiciel->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    lbl_Logiciel->setStyleSheet(QStringLiteral("color: rgb(128, 128, 128);"));

    cmdSoumission = new QPushButton(zone);
    cmdSoumission->setObjectName(QStringLiteral("cmdSoumission"));
    cmdSoumission->setAutoDefault(false);
    cmdSoumission->setIcon(QIcon(submissionPicture()));
    cmdSoumission->setIconSize(QSize(48, 48));
    cmdSoumission->setMinimumSize(320, 80);
    QFont big = cmdSoumission->font();
    big.setPointSize(14);
    big.setBold(true);
    cmdSoumission->setFont(big);

    FraLang = new QGroupBox(zone);
    FraLang->setObjectName(QStringLiteral("FraLang"));
    FraLang->setStyleSheet(QStringLiteral("QGroupBox#FraLang { background: white; } QRadioButton { color: blue; }"));
    opt_Lang = {new QRadioButton(FraLang), new QRadioButton(FraLang)};
    opt_Lang[0]->setObjectName(QStringLiteral("opt_Lang_0"));
    opt_Lang[1]->setObjectName(QStringLiteral("opt_Lang_1"));
    WidgetHelpers::setCaption(opt_Lang[0], QStringLiteral("&Français"));
    WidgetHelpers::setCaption(opt_Lang[1], QStringLiteral("&English"));
    // English is checked first, before the signals are connected, so nothing runs yet. Form_Load
    // then selects French, which is a real change and so emits toggled; were French already
    // checked, no signal would come and the captions would stay empty.
    opt_Lang[1]->setChecked(true);
    auto *langs = new QHBoxLayout(FraLang);
    langs->addWidget(opt_Lang[0]);
    langs->addWidget(opt_Lang[1]);

    lblVersion = new QLabel(zone);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignCenter);
    lblVersion->setAttribute(Qt::WA_TranslucentBackground);
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(8.25);
    lblVersion->setFont(small);
    lblVersion->setStyleSheet(QStringLiteral("color: rgb(128, 128, 128);"));

    auto *langRow = new QHBoxLayout;
    langRow->addStretch();
    langRow->addWidget(FraLang);
    langRow->addWidget(lblVersion);
    langRow->addStretch();

    auto *column = new QVBoxLayout(zone);
    // Keeps the column clear of the banner, which the layout does not know: 16 above it, 154 for
    // the banner and 16 below make 186.
    column->addSpacing(SSPanel1->y() + SSPanel1->height() + 16);
    column->addWidget(lbl_Logiciel);
    column->addSpacing(12);
    column->addWidget(cmdSoumission, 0, Qt::AlignHCenter);
    column->addSpacing(24);
    column->addLayout(langRow);
    column->addStretch();

    statBar = new StatusBar(this);
    // Clicks on the bar and on its first panel are seen in eventFilter.
    statBar->installEventFilter(this);
    statBar->panels[0]->installEventFilter(this);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(Image2);
    body->addWidget(zone, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Set as the layout's menu bar, so it takes its place above the contents and outside the
    // layout's own rows.
    layout->setMenuBar(menuBar);
    layout->addWidget(picToolBar);
    layout->addWidget(Line1);
    layout->addLayout(body, 1);
    layout->addWidget(statBar);

    // The banner follows the button whenever the layout moves or sizes it.
    cmdSoumission->installEventFilter(this);

    connect(cmdSoumission, &QPushButton::clicked, this, &frmlogo::cmdSoumission_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmlogo::cmdHelp_Click);
    for (int i = 0; i < ssCmdToolB.size(); ++i)
        connect(ssCmdToolB[i], &QPushButton::clicked, this, [this, i] { ssCmdToolB_Click(i); });
    // toggled, not clicked: the load's own selection must switch the language as a click does.
    for (int i = 0; i < opt_Lang.size(); ++i)
        connect(opt_Lang[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of language toggles both buttons, one off and one on; acting only on the
            // one switched on runs the language change once.
            if (on)
                opt_Lang_Click(i);
        });
    connect(mnuRepMain, &QAction::triggered, this, &frmlogo::mnuRepMain_Click);
    connect(mnuInfoProdCorv, &QAction::triggered, this, &frmlogo::mnuInfoProdCorv_Click);
    connect(mnuInfoProdVelmora, &QAction::triggered, this, &frmlogo::mnuInfoProdVelmora_Click);
    connect(mnuInfoProdT100, &QAction::triggered, this, &frmlogo::mnuInfoProdT100_Click);
    connect(mnuInfoLogiciel, &QAction::triggered, this, &frmlogo::mnuInfoLogiciel_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmlogo::mnuabout_Click);
}

// The language comes before the display: checking the French button fills in the captions at once,
// so the window is already in French when it first appears.
void frmlogo::Form_Load()
{
    modUtil::Trap(Module, QStringLiteral("Form_Load"), [&] {
        lblVersion->setText(modMain::Libelle_Version());
        g_s_Langue = QStringLiteral("F");
        opt_Lang[0]->setChecked(true);
        showMaximized();
    });
}

// Unloading the home window ends the whole program, as the quit button does.
void frmlogo::formUnloaded()
{
    modUtil::Trap(Module, QStringLiteral("Form_Unload"), [] { modUtil::End_App(); });
}

void frmlogo::Set_StatusBar(const QString &Message, qint16 iNoPanel)
{
    statBar->setPanelText(iNoPanel, Message);
}

// The index is not used; the language is read from the buttons' own state, of which one is checked
// at a time.
void frmlogo::opt_Lang_Click(int)
{
    modUtil::Trap(Module, QStringLiteral("opt_Lang_Click"), [&] {
        if (opt_Lang[0]->isChecked())
            g_s_Langue = QStringLiteral("F");
        else if (opt_Lang[1]->isChecked())
            g_s_Langue = QStringLiteral("A");
        Init_Lang_LOGO();
    });
}

// Puts the program's language into effect: Qt's own texts first, then the help window, the viewer
// and this window's captions. It reads g_s_Langue, so the caller sets that beforehand. It may be
// called again at any change.
void frmlogo::Init_Lang_LOGO()
{
    modUtil::Trap(Module, QStringLiteral("Init_Lang_LOGO"), [&] {
        Init_Lang_Qt();
        frmAide *aide = formInstance<frmAide>();
        QCoreApplication::processEvents();
        aide->TexteAide->setFileName(QString());

        frmCrViewer *viewer = formInstance<frmCrViewer>();
        QCoreApplication::processEvents();
        viewer->Init_Lang_CrViewer();

        const bool fr = g_s_Langue == QLatin1String("F");
        // With any other language code the help window's captions and this window's stay as they
        // were.
        if (fr || g_s_Langue == QLatin1String("A")) {
            // Picks the French or the English text: t("&Aide", "&Help") gives "&Aide" under F. The
            // test above leaves A as the only other case. The literals are read as UTF-8 because
            // of their accents.
            auto t = [fr](const char *f, const char *a) { return QString::fromUtf8(fr ? f : a); };
            aide->Init_Caption();
            setWindowTitle(t("  Ardenix Assurance Inc.", "  Ardenix Assurance Inc."));
            mnuAbout->setText(t("À &propos", "A&bout Illustration"));
            mnuAideMain->setTitle(t("&Aide", "&Help"));
            mnuInfoLogiciel->setText(t("&Fonctionnement du logiciel", "&Using this applicarion"));
            mnuInfoProdCorv->setText(t("&Corvantique", "&Corvantique"));
            mnuInfoProdMain->setTitle(t("Inf&ormation sur les produits", "Pr&oduct Information"));
            mnuInfoProdVelmora->setText(t("V&elmora", "V&elmora"));
            mnuInfoProdT100->setText(t("&Kestal 2000 - T100", "&Kestal 2000 - T100"));
            mnuRepMain->setText(t("&Représentant", "Re&presentative"));
            WidgetHelpers::setCaption(cmdHelp, t(" Fonct&ionnement", " &Operation "));
            cmdHelp->setToolTip(t(" Comment utiliser ce logiciel ", " How to use this applicarion "));
            WidgetHelpers::setCaption(ssCmdToolB[0], t(" &Quitter", " E&xit"));
            ssCmdToolB[0]->setToolTip(t(" Quitter le logiciel d'illustrations ", " Exit this applicarion "));
            WidgetHelpers::setCaption(ssCmdToolB[1], t("Re&présentant", "&Representative"));
            ssCmdToolB[1]->setToolTip(t(" Modifier dossier représentant ", " Modify the representative file"));
            WidgetHelpers::setCaption(ssCmdToolB[2], t("&Destruction dossier", " File &Deletion "));
            ssCmdToolB[2]->setToolTip(t(" Détruire les dossiers clients choisis ", " Delete selected customers "));
            lbl_Logiciel->setText(t("  Logiciel d'illustrations", "  Illustration Software "));
            WidgetHelpers::setCaption(cmdSoumission, t("   &Soumissions", " Illustrations "));
            cmdSoumission->setToolTip(t("  Clients et soumissions ", "  Customers and illustrations "));
        }
        QCoreApplication::processEvents();
    });
}

// Opens the client screen and hides this window. The hiding comes last, so if a step before it
// fails, the home window is still there for the user to go on from.
void frmlogo::cmdSoumission_Click()
{
    const Navigation::ClientScreen &opener = Navigation::clientScreen();
    underHourglass(QStringLiteral("cmdSoumission_Click"), [&] {
        QCoreApplication::processEvents();
        Form *screen = loadWindow(opener.load);
        // The user closed the screen while it was loading: the home window stays, and
        // underHourglass restores the pointer.
        if (!screen)
            return;
        screen->show();
        // The language and clearing steps are optional parts of the opener; one that is not
        // supplied is skipped.
        if (opener.Init_Lang_Assure)
            opener.Init_Lang_Assure(screen);
        if (opener.Clear_Controls_Init_NouvelAssure)
            opener.Clear_Controls_Init_NouvelAssure(screen);
        Set_StatusBar(QString(), 1);
        QCoreApplication::processEvents();
        setHourglass(false);
        hide();
    });
}

// Shared by the menu and the toolbar. Unlike the client screen, the file gets its language before
// it is shown.
void frmlogo::Appel_Representant()
{
    const Navigation::RepresentativeFile &opener = Navigation::representativeFile();
    underHourglass(QStringLiteral("Appel_Representant"), [&] {
        QCoreApplication::processEvents();
        Form *file = loadWindow(opener.load);
        if (!file)
            return;
        QCoreApplication::processEvents();
        // Hands over this window as the form to show, before the file is displayed and this one is
        // hidden.
        if (opener.setFormToShow)
            opener.setFormToShow(file, this);
        if (opener.Init_Lang_REP)
            opener.Init_Lang_REP(file);
        file->show();
        setHourglass(false);
        Set_StatusBar(QString(), 1);
        QCoreApplication::processEvents();
        hide();
    });
}

// Follows the same path as the other openers: load, set the language, show, and hide this window
// only when all that has succeeded.
void frmlogo::Appel_DeleteAssure()
{
    const Navigation::ClientDeletion &opener = Navigation::clientDeletion();
    underHourglass(QStringLiteral("Appel_DeleteAssure"), [&] {
        QCoreApplication::processEvents();
        Form *deletion = loadWindow(opener.load);
        if (!deletion)
            return;
        // The pointer is restored as soon as loading is over, before the window appears.
        setHourglass(false);
        Set_StatusBar(QString(), 1);
        if (opener.Init_Lang_DELETE)
            opener.Init_Lang_DELETE(deletion);
        deletion->show();
        QCoreApplication::processEvents();
        hide();
    });
}

void frmlogo::ssCmdToolB_Click(int Index)
{
    // The two Appel methods trap their own errors and report them under their own names; this
    // outer trap covers the rest, such as an error while ending the program.
    modUtil::Trap(Module, QStringLiteral("ssCmdToolB_Click"), [&] {
        switch (Index) {
        case 0:
            modUtil::End_App();
            break;
        case 1:
            Appel_Representant();
            break;
        case 2:
            Appel_DeleteAssure();
            break;
        default:
            break;
        }
    });
}

void frmlogo::mnuRepMain_Click()
{
    modUtil::Trap(Module, QStringLiteral("mnuRepMain_Click"), [&] { Appel_Representant(); });
}

// The body runs inside the trap, so an error ends the action and is reported under the given
// procedure name, without reaching the caller. Some bodies restore the pointer themselves before
// they show or hide a window; the call at the end covers those that return early or fail.
void frmlogo::underHourglass(const QString &procedure, const std::function<void()> &body)
{
    modUtil::Trap(Module, procedure, [&] {
        setHourglass(true);
        body();
    });
    // Also after a failure: the normal pointer comes back.
    setHourglass(false);
}

// Common path of the help and product entries; the procedure name given is the one under which an
// error is reported.
void frmlogo::showTopic(const QString &procedure, const QString &fileName)
{
    underHourglass(procedure, [&] { frmAide::ShowTopic(fileName); });
}

// Only code A selects the English topic; any other value falls back to the French one.
void frmlogo::Aide_Globale()
{
    showTopic(QStringLiteral("Aide_Globale"),
              g_s_Langue == QLatin1String("A") ? QStringLiteral("aGlobal-eng.rtf") : QStringLiteral("aGlobal.rtf"));
}

void frmlogo::cmdHelp_Click()
{
    modUtil::Trap(Module, QStringLiteral("cmdHelp_Click"), [&] { Aide_Globale(); });
}

void frmlogo::mnuInfoLogiciel_Click()
{
    modUtil::Trap(Module, QStringLiteral("mnuInfoLogiciel_Click"), [&] { Aide_Globale(); });
}

// One topic serves both languages here, as for T100; the Velmora entry has a file for each.
void frmlogo::mnuInfoProdCorv_Click()
{
    showTopic(QStringLiteral("mnuInfoProdCorv_Click"), QStringLiteral("Corvantique.RTF"));
}

void frmlogo::mnuInfoProdVelmora_Click()
{
    showTopic(QStringLiteral("mnuInfoProdVelmora_Click"), g_s_Langue == QLatin1String("A")
                                                              ? QStringLiteral("Velmora_Pop_Up_eng.RTF")
                                                              : QStringLiteral("Velmora_Pop_Up.rtf"));
}

void frmlogo::mnuInfoProdT100_Click()
{
    showTopic(QStringLiteral("mnuInfoProdT100_Click"), QStringLiteral("Inf_T100.RTF"));
}

void frmlogo::mnuabout_Click()
{
    underHourglass(QStringLiteral("mnuabout_Click"), [&] {
        Form *about = formInstance<frmAbout>();
        // ShowModal does not return until the window is closed, so the pointer must be restored
        // before it and not left to underHourglass.
        setHourglass(false);
        if (!about->isUnloaded())
            about->ShowModal();
    });
}

// Centres the banner over the button. Both are children of the same zone, so their coordinates
// compare directly. With the button at x = 200 and 320 wide, the banner of 509 starts at 200 -
// 94.5 = 105.5, rounded to 106. It is the wider of the two in that case, so it sticks out equally
// on both sides.
void frmlogo::placeBanner()
{
    // Dividing by 2.0 keeps the half pixel for qRound; an integer division would drop it.
    const qreal left = cmdSoumission->x() + (cmdSoumission->width() - SSPanel1->width()) / 2.0;
    SSPanel1->move(qRound(left), SSPanel1->y());
    SSPanel1->show();
}

// Only observes: the event goes on to the base class in every case, so the button and the status
// bar still handle it themselves.
bool frmlogo::eventFilter(QObject *watched, QEvent *event)
{
    // Moves count as well as resizes, since widening the window shifts the centred button without
    // changing its size. The first layout also brings the banner into view this way.
    if (watched == cmdSoumission && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        placeBanner();
    } else if (event->type() == QEvent::MouseButtonPress
               && (watched == statBar || statBar->panels.contains(qobject_cast<QLabel *>(watched)))) {
        // A press on the status bar writes g_s_Chemin_App into panel 1, where it stays until the
        // next message, such as the empty one set when a work window opens.
        Set_StatusBar(g_s_Chemin_App, 1);
    }
    return Form::eventFilter(watched, event);
}
