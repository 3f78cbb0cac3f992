/*
 * Asks whether the discount applies and under which programme name, and keeps the answer in public
 * members for the form that opened it. Init_Rabais fills the dialog before it is shown. From then
 * on g_b_Rabais follows the box at each toggle, while g_s_Programme changes only when Save accepts
 * the entry. Save and Cancel both hide the window, and the close box and reject() are treated as
 * Cancel. The caller must therefore test g_b_OK before using the other two.
 */
#include "frmVelmo_Rabais.h"

#include "MessageBox.h"
#include "Colors.h"
#include "WidgetHelpers.h"
#include "modMain.h"
#include "modUtil.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

const QString Module = QStringLiteral("frmVelmo_Rabais");
// Compared with the trimmed name: 20 characters are accepted, 21 are refused, and spaces at either
// end do not count.
constexpr int MaxProgramme = 20;

}  // namespace

frmVelmo_Rabais::frmVelmo_Rabais(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmVelmo_Rabais"));
    // A fixed frame with a title only: its two buttons are the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral(" Velmora - Rabais"));

    fraRabais = new QGroupBox(QStringLiteral("  Rabais "), this);
    fraRabais->setObjectName(QStringLiteral("fraRabais"));
    chkRabais = new QCheckBox(QStringLiteral(" Rabais approuvé par le siège social "), fraRabais);
    chkRabais->setObjectName(QStringLiteral("chkRabais"));
    lblProgram = new QLabel(QStringLiteral("Programme:"), fraRabais);
    lblProgram->setObjectName(QStringLiteral("lblProgram"));
    txt_Programme = new QLineEdit(fraRabais);
    txt_Programme->setObjectName(QStringLiteral("txt_Programme"));
    txt_Programme->setMinimumWidth(220);
    lblProgram->setBuddy(txt_Programme);
    lbl_pcRabais = new QLabel(QStringLiteral("rabais de 10 %"), fraRabais);
    lbl_pcRabais->setObjectName(QStringLiteral("lbl_pcRabais"));

    for (int i = 0; i < 2; ++i) {
        QPushButton *b = WidgetHelpers::commandButton(this, QStringLiteral("cmd_Action_%1").arg(i));
        // The index is captured by value because the loop variable is gone by the time a button is
        // clicked.
        connect(b, &QPushButton::clicked, this, [this, i] { cmd_Action_Click(i); });
        cmd_Action.append(b);
    }
    cmd_Action[0]->setText(QStringLiteral(" Enre&gistrer"));
    cmd_Action[1]->setText(QStringLiteral(" &Annuler"));

    statBar = new QStatusBar(this);
    statBar->setObjectName(QStringLiteral("statBar"));
    statBar->setSizeGripEnabled(false);

    auto *grid = new QGridLayout(fraRabais);
    grid->addWidget(chkRabais, 0, 0, 1, 3);
    grid->addWidget(lblProgram, 1, 0);
    grid->addWidget(txt_Programme, 1, 1);
    grid->addWidget(lbl_pcRabais, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmd_Action[0]);
    buttons->addStretch();
    buttons->addWidget(cmd_Action[1]);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->addWidget(fraRabais);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(body);
    layout->addWidget(statBar);
    // The window follows the size its contents ask for, so it adjusts when Init_Lang_Velm_RAB
    // changes the captions.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_escapeCloses = true;
    WidgetHelpers::enterActsAsTab(txt_Programme);
    WidgetHelpers::selectAllOnEntry(txt_Programme);
    // toggled: filling the dialog from code must move g_b_Rabais with the box.
    connect(chkRabais, &QCheckBox::toggled, this, [this] { chkRabais_Click(); });

    // The box starts unticked and no toggled signal has been sent, so the field is closed here to
    // agree with g_b_Rabais, which starts false.
    setProgrammeOpen(false);
}

void frmVelmo_Rabais::setProgrammeOpen(bool open)
{
    txt_Programme->setEnabled(open);
    // The colour goes with the enabled state, so a closed field also looks closed; both are
    // changed here together and should not be set separately.
    Colors::setBackColor(txt_Programme, open ? Colors::white() : Colors::menuBarColor());
}

void frmVelmo_Rabais::Init_Lang_Velm_RAB()
{
    modUtil::Trap(Module, QStringLiteral("Init_Lang_Velm_RAB"), [&] {
        // Any other code leaves the texts as they are, which means the French ones of the
        // constructor if no language was applied before.
        if (g_s_Langue == QLatin1String("F")) {
            setWindowTitle(QStringLiteral(" Velmora - Rabais"));
            cmd_Action[1]->setText(QStringLiteral(" &Annuler"));
            cmd_Action[1]->setToolTip(QStringLiteral(" Fermer la forme / pas de changement "));
            cmd_Action[0]->setText(QStringLiteral(" Enre&gistrer"));
            cmd_Action[0]->setToolTip(QString());
            fraRabais->setTitle(QStringLiteral("  Rabais "));
            chkRabais->setText(QStringLiteral(" Rabais approuvé par le siège social "));
            lblProgram->setText(QStringLiteral("Programme:"));
            lbl_pcRabais->setText(QStringLiteral("rabais de 10 %"));
        } else if (g_s_Langue == QLatin1String("A")) {
            setWindowTitle(QStringLiteral(" Velmora - Discount "));
            cmd_Action[1]->setText(QStringLiteral(" C&ancel"));
            cmd_Action[1]->setToolTip(QStringLiteral(" Cancel any changes / close this form"));
            cmd_Action[0]->setText(QStringLiteral(" &Save"));
            cmd_Action[0]->setToolTip(QString());
            fraRabais->setTitle(QStringLiteral("  Discount "));
            chkRabais->setText(QStringLiteral(" Discount approved by head office "));
            lblProgram->setText(QStringLiteral("Program:"));
            lbl_pcRabais->setText(QStringLiteral(" 10% discount "));
        }
        QCoreApplication::processEvents();
    });
}

// Puts the dialog back in step with the submission, whatever a cancelled visit left in it. "ABC"
// ticks the box and opens the field with that name; an empty string unticks the box, closes the
// field and clears it. A name made only of spaces still ticks the box but shows an empty field,
// which Save then refuses.
void frmVelmo_Rabais::Init_Rabais(const QString &Rabais_Programme)
{
    modUtil::Trap(Module, QStringLiteral("Init_Rabais"), [&] {
        g_s_Programme = Rabais_Programme;
        txt_Programme->setText(Rabais_Programme);
        if (!Rabais_Programme.isEmpty()) {
            // setChecked sends toggled only when the state changes. If the box was already ticked,
            // chkRabais_Click does not run, so the field is opened explicitly on the next line.
            chkRabais->setChecked(true);
            setProgrammeOpen(true);
            txt_Programme->setText(Rabais_Programme.trimmed());
        } else {
            // The same holds here: a box that was already unticked sends no signal, so closing and
            // clearing the field cannot be left to chkRabais_Click.
            chkRabais->setChecked(false);
            setProgrammeOpen(false);
            txt_Programme->clear();
        }
    });
}

void frmVelmo_Rabais::chkRabais_Click()
{
    modUtil::Trap(Module, QStringLiteral("chkRabais_Click"), [&] {
        // Toggled is the signal connected, so this runs for a click and for a change made by
        // Init_Rabais alike, and the flag cannot drift from the box.
        g_b_Rabais = chkRabais->isChecked();
        setProgrammeOpen(g_b_Rabais);
        // Unticking erases the name, so a Save that follows stores an empty one, which Init_Rabais
        // later takes as no discount. The focus moves to the field only when the dialog is on
        // screen, not while Init_Rabais prepares it hidden.
        if (!g_b_Rabais)
            txt_Programme->clear();
        else if (isVisible())
            txt_Programme->setFocus(Qt::OtherFocusReason);
    });
}

// Save checks the entry and hides the dialog only if it is accepted; Cancel hides it without any
// check. The dialog is hidden rather than destroyed, so its members can still be read afterwards.
void frmVelmo_Rabais::cmd_Action_Click(int Index)
{
    modUtil::Trap(Module, QStringLiteral("cmd_Action_Click"), [&] {
        const bool fr = g_s_Langue == QLatin1String("F");
        const bool en = g_s_Langue == QLatin1String("A");
        if (Index == 0) {
            const QString name = txt_Programme->text().trimmed();
            // This is set before the checks, so it is also true while a refused entry is still on
            // screen. It counts only once the dialog is hidden: leaving after a refusal goes
            // through Cancel, which sets it back to false.
            g_b_OK = true;
            QString message;
            // Both checks apply only while the discount is ticked. Without it the name has been
            // cleared, and the empty string is accepted.
            if (g_b_Rabais && name.length() > MaxProgramme) {
                if (fr)
                    message = QStringLiteral("  Le nom du programme ne peut dépasser ") + QString::number(MaxProgramme)
                              + QStringLiteral(" charactères ");
                else if (en)
                    message = QStringLiteral(" The program name must have less than ") + QString::number(MaxProgramme)
                              + QStringLiteral(" characters ");
            } else if (g_b_Rabais && name.isEmpty()) {
                message = fr   ? QStringLiteral(" Le nom du programme est obligatoire")
                          : en ? QStringLiteral(" The program name is mandatory ")
                               : QString();
            } else {
                // The only place where the user's entry reaches g_s_Programme. The return skips
                // the message box below, which is meant for refusals.
                g_s_Programme = name;
                hide();
                return;
            }
            // Reached only after a refusal, with the dialog still open for correction. An unknown
            // language code gives an empty message, but the entry is refused all the same.
            MessageBox::show(this, QString(), message, MessageBox::Warning, MessageBox::Ok);
        } else if (Index == 1) {
            // The box, g_b_Rabais and the typed text are not put back here; Init_Rabais does that
            // at the next opening. g_s_Programme still holds the name from before this visit.
            g_b_OK = false;
            hide();
        }
    });
}

void frmVelmo_Rabais::closeEvent(QCloseEvent *event)
{
    // Unloading goes through Unload(), not here.
    if (isUnloaded()) {
        // While unloading, the last answer must stay as it is, so the event goes straight to the
        // base class without passing through Cancel.
        Form::closeEvent(event);
        return;
    }
    // Save may have been refused: its entry is dropped as Cancel drops it.
    cmd_Action_Click(1);
    event->accept();
}

void frmVelmo_Rabais::reject()
{
    // Goes through Cancel so that g_b_OK becomes false; the base class does not know that member
    // and would leave an earlier true in place.
    cmd_Action_Click(1);
}
