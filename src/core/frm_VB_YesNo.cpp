/*
 * Puts a yes/no question in a small fixed window and keeps the answer in bOui. The captions and
 * text are set first, by one of the two language methods and Init_Dialogue; showing the window
 * then sizes and centres it. A button click, Escape, Enter and a close request while the question
 * is open all end in cmdAction_Click, which records the answer and hides the window. The window
 * survives its answer, so the captions, the text and bOui stay as they were until they are set
 * again.
 */
#include "frm_VB_YesNo.h"

#include "modMain.h"
#include "WidgetHelpers.h"
#include "modUtil.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QString Module = QStringLiteral("frm_VB_YesNo");
}

frm_VB_YesNo::frm_VB_YesNo(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frm_VB_YesNo"));
    // A fixed frame with a title only: no system menu, no close, minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Boîte de dialogue"));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(side, side));
    Image2->setAlignment(Qt::AlignTop);

    lbl_Msg = new QLabel(this);
    lbl_Msg->setObjectName(QStringLiteral("lbl_Msg"));
    lbl_Msg->setWordWrap(true);
    // Plain text, so that a question holding characters such as < or & is shown as written and not
    // read as markup.
    lbl_Msg->setTextFormat(Qt::PlainText);
    lbl_Msg->setAttribute(Qt::WA_TranslucentBackground);
    lbl_Msg->setMinimumWidth(320);
    // Room for two lines even when the question is short.
    lbl_Msg->setMinimumHeight(2 * fontMetrics().lineSpacing());

    for (int i = 0; i < 2; ++i) {
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("cmdAction_%1").arg(i));
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
        cmdAction.append(button);
    }
    setCaptions(QStringLiteral("&Oui"), QStringLiteral("&Non"));
    // No is the default, so Enter pressed without choosing never confirms the action.
    cmdAction[1]->setDefault(true);
    setTabOrder(cmdAction[0], cmdAction[1]);

    auto *message = new QHBoxLayout;
    message->addWidget(Image2);
    message->addWidget(lbl_Msg, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAction[0]);
    buttons->addWidget(cmdAction[1]);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addLayout(buttons);
    // Ties the window to the layout's size hint: the user cannot resize it, and it grows or
    // shrinks with the question.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    cmdAction[1]->setFocus();
}

void frm_VB_YesNo::setCaptions(const QString &yes, const QString &no)
{
    WidgetHelpers::setCaption(cmdAction[0], yes);
    WidgetHelpers::setCaption(cmdAction[1], no);
}

void frm_VB_YesNo::cmdAction_Click(int Index)
{
    modUtil::Trap(Module, QStringLiteral("cmdAction_Click"), [&] {
        if (Index == 0)
            bOui = true;
        else if (Index == 1)
            bOui = false;
        // The window is reused, so the focus goes back to No before the next question; otherwise
        // it would open on the button last clicked.
        cmdAction[1]->setFocus();
        QCoreApplication::processEvents();
        // Hidden, not unloaded: the caller's modal display ends here. Not done(), after which the
        // window could no longer be unloaded at the program's end.
        setResult(bOui ? QDialog::Accepted : QDialog::Rejected);
        hide();
    });
}

// A language code other than F or A leaves the captions as they are.
void frm_VB_YesNo::Init_Lang_VB_YesNo()
{
    modUtil::Trap(Module, QStringLiteral("Init_Lang_VB_YesNo"), [&] {
        if (g_s_Langue == QLatin1String("F"))
            setCaptions(QStringLiteral("&Oui"), QStringLiteral("&Non"));
        else if (g_s_Langue == QLatin1String("A"))
            setCaptions(QStringLiteral("&Yes"), QStringLiteral("&No"));
        QCoreApplication::processEvents();
    });
}

void frm_VB_YesNo::Toujours_Francais_VB_YesNo()
{
    modUtil::Trap(Module, QStringLiteral("Toujours_Francais_VB_YesNo"), [&] {
        setCaptions(QStringLiteral("&Oui"), QStringLiteral("&Non"));
        QCoreApplication::processEvents();
    });
}

void frm_VB_YesNo::Init_Dialogue(const QString &Titre, const QString &Question)
{
    modUtil::Trap(Module, QStringLiteral("Init_Dialogue"), [&] {
        setWindowTitle(Titre);
        lbl_Msg->setText(Question);
        QCoreApplication::processEvents();
    });
}

// Escape and Enter are answered here and not passed on, so both go through cmdAction_Click and
// bOui matches what was pressed.
void frm_VB_YesNo::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        cmdAction_Click(1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A focused button takes Enter itself; otherwise the default button, No, answers.
        cmdAction_Click(focusWidget() == cmdAction[0] ? 0 : 1);
        return;
    default:
        Form::keyPressEvent(event);
    }
}

void frm_VB_YesNo::showEvent(QShowEvent *event)
{
    Form::showEvent(event);
    // The text may have changed since the last display, so the size is brought up to date before
    // the centre is computed from it.
    adjustSize();
    QWidget *owner = QApplication::activeWindow();
    if (owner == this)
        owner = nullptr;
    QRect area;
    if (owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (const QScreen *screen = this->screen())
        area = screen->availableGeometry();
    // Aligns the two centres: over an area of 1000 x 800 at (0, 0), centre (499, 399), a window of
    // 400 x 200, centre (199, 99), goes to (300, 300).
    if (area.isValid())
        move(area.center() - rect().center());
}

bool frm_VB_YesNo::queryUnload()
{
    // Closed by the window manager during a question: that is a No, not the last answer again.
    if (isVisible() && !g_b_Fin_App) {
        cmdAction_Click(1);
        return false;
    }
    // A hidden window, or any window once g_b_Fin_App is set, may be unloaded.
    return true;
}
