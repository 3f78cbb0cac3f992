/*
 * Asks which sections of the illustration to print and leaves the answer in public flags for the
 * form that opened it. The constructor builds six boxes, all ticked, with French texts that
 * Init_Lang_Velm_Imp can replace. Each toggle copies the boxes into the flags and enables OK only
 * while a section is chosen. Both buttons, the close box and reject() end in cmdFrame_Click, which
 * settles g_b_Rapport before it closes the dialog. The caller must look at g_b_Rapport first,
 * because the section flags follow the boxes even when the user then cancels.
 */
#include "frmVelmo_Choix_Impresion.h"

#include "StatusBar.h"
#include "WidgetHelpers.h"
#include "modMain.h"
#include "modUtil.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString Module = QStringLiteral("frmVelmo_Choix_Impresion");
// One index from 0 to 5 links the captions in Sections, the boxes in chk_Section and the flags in
// readSections. Adding or moving a section means changing all three in the same order.
constexpr int NbSections = 6;

struct Texte {
    const char *fr;
    const char *en;
};

const Texte Sections[NbSections] = {
    {"Page couverture ", "Cover Page "},
    {"Sommaire de la soumission ( taux ) ", "Insurance illustration summary (rates)"},
    {"Résumé des protections et avenants choisis", "Summary of coverage and selected riders"},
    {"Description complète des maladies couvertes ", "Full description of covered illnesses "},
    {"Description complète des programmes d'assistance", "Full description of assistance programs"},
    {"Quelques statistiques ", "A few statistics "},
};

const Texte AucuneSection = {" Choisir au moins une section S.V.P. ", " Please choose at least one section "};

// The captions are plain char strings with accented letters, so they are decoded as UTF-8, and
// this file must stay saved in that encoding.
QString texte(const Texte &t, bool english)
{
    return QString::fromUtf8(english ? t.en : t.fr);
}

}  // namespace

frmVelmo_Choix_Impresion::frmVelmo_Choix_Impresion(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmVelmo_Choix_Impresion"));
    // A fixed frame with a title only: its two buttons are the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    SSFram_Sections = new QGroupBox(this);
    SSFram_Sections->setObjectName(QStringLiteral("SSFram_Sections"));

    QFont sectionFont(QStringLiteral("Arial"));
    sectionFont.setPointSizeF(9.75);
    for (int i = 0; i < NbSections; ++i) {
        auto *box = new QCheckBox(SSFram_Sections);
        box->setObjectName(QStringLiteral("chk_Section_%1").arg(i));
        // The caption on the left, the box on the right.
        box->setLayoutDirection(Qt::RightToLeft);
        box->setFont(sectionFont);
        box->setMinimumWidth(357);
        box->setMinimumHeight(i == 1 || i == 2 ? 33 : 25);
        // The section flags are still false although the boxes are ticked: they are filled at the
        // first toggle or when OK is pressed, so they mean nothing before that.
        box->setChecked(true);
        chk_Section.append(box);
    }

    for (int i = 0; i < 2; ++i)
        cmdFrame.append(WidgetHelpers::commandButton(SSFram_Sections, QStringLiteral("cmdFrame_%1").arg(i)));
    // View/Print answers Enter; Escape closes the dialog as a close box would, which is Cancel.
    cmdFrame[0]->setDefault(true);
    m_escapeCloses = true;
    cmdFrame[0]->setMinimumSize(97, 25);
    cmdFrame[1]->setMinimumSize(101, 25);

    statBar = new StatusBar(this);

    auto *sections = new QVBoxLayout(SSFram_Sections);
    sections->setContentsMargins(12, 16, 12, 12);
    for (QCheckBox *box : chk_Section)
        sections->addWidget(box);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdFrame[0]);
    buttons->addStretch();
    buttons->addWidget(cmdFrame[1]);
    buttons->addStretch();
    sections->addSpacing(8);
    sections->addLayout(buttons);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addWidget(SSFram_Sections);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(body);
    layout->addWidget(statBar);
    // The window takes exactly the size its contents ask for, so it adapts when captions of
    // another length are set, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // This needs the buttons, the frame and all the boxes to exist already, since it writes a text
    // on each of them.
    setTexts(false);

    // Connected after the boxes were ticked: loading is not the user's choice.
    for (int i = 0; i < NbSections; ++i)
        connect(chk_Section[i], &QCheckBox::toggled, this, [this, i] { chk_Section_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(cmdFrame[i], &QPushButton::clicked, this, [this, i] { cmdFrame_Click(i); });
}

void frmVelmo_Choix_Impresion::setTexts(bool english)
{
    setWindowTitle(english ? QStringLiteral(" Velmora - Printing Options")
                           : QStringLiteral(" Velmora - Choix d'impression"));
    WidgetHelpers::setCaption(cmdFrame[1], english ? QStringLiteral(" C&ancel ") : QStringLiteral(" &Annuler"));
    cmdFrame[1]->setToolTip(english ? QStringLiteral(" Close this form ")
                                    : QStringLiteral(" Fermer la forme en cours "));
    WidgetHelpers::setCaption(cmdFrame[0], QStringLiteral("  &OK "));
    cmdFrame[0]->setToolTip(english ? QStringLiteral("  Preview / print ") : QStringLiteral("  Voir / imprimer "));
    SSFram_Sections->setTitle(english ? QStringLiteral(" Select the sections to print ")
                                      : QStringLiteral(" Choix des sections à imprimer "));
    for (int i = 0; i < NbSections; ++i)
        chk_Section[i]->setText(texte(Sections[i], english));
}

void frmVelmo_Choix_Impresion::Init_Lang_Velm_Imp()
{
    modUtil::Trap(Module, QStringLiteral("Init_Lang_Velm_Imp"), [&] {
        // The constructor has already set the French texts, so a code other than these two leaves
        // the dialog in French until a known one is applied.
        if (g_s_Langue == QLatin1String("F"))
            setTexts(false);
        else if (g_s_Langue == QLatin1String("A"))
            setTexts(true);
        QCoreApplication::processEvents();
    });
}

void frmVelmo_Choix_Impresion::Set_StatusBar(const QString &Message, qint16 iNoPanel)
{
    statBar->setPanelText(iNoPanel, Message);
}

// Each flag is stored before the test at the end, so all six are up to date even when the first is
// already true. With only box 3 ticked, g_b_Sec_Desc_Mal alone is true and so is the result; with
// none ticked the result is false.
bool frmVelmo_Choix_Impresion::readSections()
{
    g_b_Sec_Couv = chk_Section[0]->isChecked();
    g_b_Sec_Somaire = chk_Section[1]->isChecked();
    g_b_Sec_ResumeProtect = chk_Section[2]->isChecked();
    g_b_Sec_Desc_Mal = chk_Section[3]->isChecked();
    g_b_Sec_Desc_Assistance = chk_Section[4]->isChecked();
    g_b_Sec_Statistique = chk_Section[5]->isChecked();
    return g_b_Sec_Couv || g_b_Sec_Somaire || g_b_Sec_ResumeProtect || g_b_Sec_Desc_Mal || g_b_Sec_Desc_Assistance
           || g_b_Sec_Statistique;
}

// The index is not needed, because all six boxes are read again at each change.
void frmVelmo_Choix_Impresion::chk_Section_Click(int)
{
    modUtil::Trap(Module, QStringLiteral("chk_Section_Click"), [&] {
        QString message;
        if (g_s_Langue == QLatin1String("F"))
            message = texte(AucuneSection, false);
        else if (g_s_Langue == QLatin1String("A"))
            message = texte(AucuneSection, true);
        // Unticking the last box makes this false: OK is disabled and panel 1 says why. Ticking
        // any box enables OK again and empties the panel. With an unknown language code the panel
        // stays empty, but OK is still disabled.
        const bool uneSection = readSections();
        cmdFrame[0]->setEnabled(uneSection);
        Set_StatusBar(uneSection ? QString() : message, 1);
    });
}

// The single way out of the dialog. OK reads the boxes again, so it is right even if none was ever
// toggled, and without a section it gives the same result as Cancel. Cancel changes g_b_Rapport
// only; the boxes and section flags stay as they are.
void frmVelmo_Choix_Impresion::cmdFrame_Click(int Index)
{
    modUtil::Trap(Module, QStringLiteral("cmdFrame_Click"), [&] {
        if (Index == 0)
            g_b_Rapport = readSections();
        else if (Index == 1)
            g_b_Rapport = false;
    });
    // Even after an error the caller must get its answer back.
    done(g_b_Rapport ? QDialog::Accepted : QDialog::Rejected);
}

void frmVelmo_Choix_Impresion::showEvent(QShowEvent *event)
{
    // Centred on the window that opened it.
    QWidget *owner = QApplication::activeWindow();
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored; the dialog is then left where the user put it. With the owner centred on (500,
    // 400) and a dialog of 300 by 200, whose own centre is (149, 99), it moves to (351, 301).
    if (!event->spontaneous() && owner && owner != this)
        move(owner->frameGeometry().center() - rect().center());
    Form::showEvent(event);
}

void frmVelmo_Choix_Impresion::closeEvent(QCloseEvent *event)
{
    // A window manager still puts a close box on the frame: closing there is Cancel, and the
    // dialog stays loaded with the choice as left. Unloading goes through Unload(), not here.
    if (isUnloaded()) {
        // During unloading the answer has already been given, so the base class handles the event
        // and g_b_Rapport is not touched.
        Form::closeEvent(event);
        return;
    }
    cmdFrame_Click(1);
    event->accept();
}

void frmVelmo_Choix_Impresion::reject()
{
    // The base class knows nothing of g_b_Rapport, which may still be true from an earlier OK on
    // this same dialog, so the rejection goes through the Cancel path to reset it.
    cmdFrame_Click(1);
}
