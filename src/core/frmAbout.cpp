/*
 * Builds the about box as a fixed-size frameless window whose banner is painted behind its child
 * widgets. The constructor creates and lays out the widgets, then calls Form_Load, which takes the
 * title, version and description from the program's globals, so the texts are those of the
 * language in force at construction. Each time the box is shown, showEvent places it again before
 * handing the event to the base class.
 */
#include "frmAbout.h"

#include "WidgetHelpers.h"
#include "modMain.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

frmAbout::frmAbout(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(440, 270);

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setLineWidth(2);

    QFont bold = font();
    bold.setBold(true);

    lblVersion = new QLabel(Shape1);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignCenter);
    lblVersion->setFont(bold);

    Line1_1 = new QFrame(Shape1);
    Line1_1->setObjectName(QStringLiteral("Line1_1"));
    Line1_1->setFrameShape(QFrame::HLine);
    Line1_1->setStyleSheet(QStringLiteral("color: grey;"));

    lblDescription = new QLabel(QStringLiteral("Logiciel d'illustrations"), Shape1);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setAlignment(Qt::AlignCenter);
    lblDescription->setFont(bold);

    cmdOK = new QPushButton(Shape1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    WidgetHelpers::setCaption(cmdOK, QStringLiteral("OK"));
    // OK is both the default and the cancel button: Escape closes the box as OK does.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    m_escapeCloses = true;
    cmdOK->setMinimumWidth(96);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    // The upper part is left to the background picture, which carries the company's name.
    auto *inner = new QVBoxLayout(Shape1);
    // The top margin of 96 keeps the labels below the banner title, whose rectangle in paintEvent
    // ends at y = 14 + 64 = 78.
    inner->setContentsMargins(16, 96, 16, 14);
    inner->addWidget(lblVersion);
    inner->addSpacing(6);
    inner->addWidget(Line1_1);
    inner->addSpacing(6);
    inner->addWidget(lblDescription);
    inner->addStretch(1);
    inner->addWidget(cmdOK, 0, Qt::AlignHCenter);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Shape1);

    // Comes last because Form_Load writes to the labels and gives the focus to cmdOK, which must
    // exist by then.
    Form_Load();
}

void frmAbout::Form_Load()
{
    setWindowTitle(QStringLiteral("À propos de ") + g_s_Titre_App);
    lblVersion->setText(QStringLiteral("Version ") + QString::number(BREVIO_VERSION_MAJOR) + QChar('.')
                        + QString::number(BREVIO_VERSION_MINOR));
    // A language code other than F or A keeps the French text given in the constructor.
    if (g_s_Langue == QLatin1String("F"))
        lblDescription->setText(QStringLiteral("Logiciel d'illustrations"));
    else if (g_s_Langue == QLatin1String("A"))
        lblDescription->setText(QStringLiteral("Illustration Software"));
    cmdOK->setFocus();
}

void frmAbout::cmdOK_Click()
{
    Unload();
}

void frmAbout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0.0, QColor(0x1f, 0x4e, 0x8c));
    // Two stops only 0.01 apart make a sharp edge instead of a fade: at a height of 270 the blue
    // ends near y = 103 and the pale area starts near y = 105.
    sky.setColorAt(0.38, QColor(0x4f, 0x86, 0xc6));
    sky.setColorAt(0.39, QColor(0xf4, 0xf7, 0xfb));
    sky.setColorAt(1.0, QColor(0xdc, 0xe8, 0xf5));
    painter.fillRect(rect(), sky);
    QFont title = font();
    title.setPointSizeF(title.pointSizeF() * 1.8);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 14, width(), 64), Qt::AlignCenter, QStringLiteral("Ardenix Assurance"));
}

void frmAbout::showEvent(QShowEvent *event)
{
    // Centred on the window that opened it, and kept with it rather than in the task bar.
    QWidget *owner = QApplication::activeWindow();
    // When the box is already the active window it cannot serve as its own reference, so the
    // screen is used instead.
    if (owner == this)
        owner = nullptr;
    QRect around = owner ? owner->frameGeometry() : QRect();
    if (!around.isValid() && screen())
        around = screen()->availableGeometry();
    // With the reference centred on (960, 540), the 440 by 270 box has its own centre at (219,
    // 134), so its top left corner goes to (741, 406).
    if (around.isValid())
        move(around.center() - rect().center());
    // A widget has no window handle until its native window exists, hence the test on both sides.
    if (owner && windowHandle() && owner->windowHandle())
        windowHandle()->setTransientParent(owner->windowHandle());
    Form::showEvent(event);
}
