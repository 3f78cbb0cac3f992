/*
 * Shows the help opened from the report preview and leads back to that preview when closed. The
 * preview hides itself, sets the topic file, shows this window and calls Init_Lang_Aide_CRW for
 * the captions. The button and a window manager's close box both end in closeEvent, which shows
 * the preview again.
 */
#include "frm_Aide_CRW.h"

#include "RichTextBox.h"
#include "WidgetHelpers.h"
#include "frmCrViewer.h"
#include "modMain.h"
#include "modUtil.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frm_Aide_CRW::frm_Aide_CRW(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frm_Aide_CRW"));
    // No close box: cmdFermer is the way back to the preview.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    setWindowTitle(QStringLiteral("Ardenix Assurance"));
    setSizeGripEnabled(true);
    resize(640, 520);

    TexteAideCRW = new RichTextBox(this);
    TexteAideCRW->setObjectName(QStringLiteral("TexteAideCRW"));
    TexteAideCRW->setAccessibleName(QStringLiteral("Texte de l'aide"));

    cmdFermer = new QPushButton(this);
    cmdFermer->setObjectName(QStringLiteral("cmdFermer"));
    WidgetHelpers::setCaption(cmdFermer, QStringLiteral(" &Fermer "));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    cmdFermer->setFont(font);
    cmdFermer->setMinimumWidth(100);
    connect(cmdFermer, &QPushButton::clicked, this, &frm_Aide_CRW::cmdFermer_Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdFermer);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(TexteAideCRW, 1);
    layout->addLayout(buttons);
}

void frm_Aide_CRW::Init_Lang_Aide_CRW()
{
    modUtil::Trap(QStringLiteral("frm_Aide CRW"), QStringLiteral("Init_Lang_Aide_CRW"), [&] {
        if (g_s_Langue == QLatin1String("F")) {
            WidgetHelpers::setCaption(cmdFermer, QStringLiteral(" &Fermer "));
            TexteAideCRW->setAccessibleName(QStringLiteral("Texte de l'aide"));
        } else if (g_s_Langue == QLatin1String("A")) {
            WidgetHelpers::setCaption(cmdFermer, QStringLiteral(" &Close "));
            TexteAideCRW->setAccessibleName(QStringLiteral("Help text"));
        }
        QCoreApplication::processEvents();
    });
}

void frm_Aide_CRW::cmdFermer_Click()
{
    // Uses close() and not Unload(), because the preview is brought back in closeEvent and
    // unloading alone sends no close event.
    close();
}

// Only a closing by the user brings the preview back, once; the program's end unloads the
// window without a close event.
void frm_Aide_CRW::closeEvent(QCloseEvent *event)
{
    // Read before the base class handles the event, since that call may unload the form and the
    // earlier state would be lost.
    const bool wasLoaded = !isUnloaded();
    Form::closeEvent(event);
    // Goes on only if this very event unloaded the form: a form already unloaded, or one still
    // loaded after the base class has run, does not bring the preview back.
    if (!wasLoaded || !isUnloaded())
        return;
    frmCrViewer *viewer = formInstance<frmCrViewer>();
    // Hiding the preview ended its modal display, so it has to be started again with ShowModal; a
    // plain show would leave the other windows usable.
    if (!viewer->isUnloaded())
        viewer->ShowModal();
}
