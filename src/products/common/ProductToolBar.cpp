/*
 * Builds a calculator form's button row and notices, and carries out the actions that are alike on
 * these forms. A click leaves as a signal with the button's index; the form's handler can pass
 * that index to boutonCommun, which deals with 0 to 2 and returns false for the rest, left to the
 * form. Viewing a report goes through voirImprimer, which calls back into the form to prepare the
 * rows and then opens the shared viewer. The notices are children of the form, not of the bar, so
 * the form places them through rangeeAvis.
 */
#include "ProductToolBar.h"

#include "ClientScreen.h"
#include "Colors.h"
#include "Form.h"
#include "ReportRegistry.h"
#include "WidgetHelpers.h"
#include "WorkUnderWay.h"
#include "frmCrViewer.h"
#include "modMain.h"
#include "modUtil.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabBar>

ProductToolBar::ProductToolBar(Form *form) : QWidget(form), m_form(form)
{
    setObjectName(QStringLiteral("picToolBar"));
    // In order of button index, which is the number the clicked signal carries; the order on
    // screen is set apart, by the layout below.
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_DialogCloseButton, QStyle::SP_DialogCancelButton,
                                               QStyle::SP_ArrowBack, QStyle::SP_FileDialogContentsView,
                                               QStyle::SP_DialogSaveButton};
    for (int i = 0; i < 5; ++i) {
        QPushButton *b = WidgetHelpers::commandButton(this, QStringLiteral("cmdToolBar_%1").arg(i), pictures[i]);
        // The index is captured by value, as the lambda outlives the loop.
        connect(b, &QPushButton::clicked, this, [this, i] { emit clicked(i); });
        cmdToolBar.append(b);
    }
    cmdHelp = WidgetHelpers::commandButton(this, QStringLiteral("cmdHelp"), QStyle::SP_DialogHelpButton);
    connect(cmdHelp, &QPushButton::clicked, this, &ProductToolBar::helpClicked);
    auto *tools = new QHBoxLayout(this);
    tools->setContentsMargins(4, 4, 4, 4);
    tools->addWidget(cmdToolBar[2]);
    tools->addWidget(cmdToolBar[4]);
    tools->addWidget(cmdToolBar[3]);
    tools->addStretch();
    tools->addWidget(cmdHelp);
    tools->addWidget(cmdToolBar[1]);
    tools->addWidget(cmdToolBar[0]);

    WidgetHelpers::windowKeys(form, {this});

    lblInvalide = redNotice(form, QStringLiteral("lblInvalide"));
    lblSaveAfaire = redNotice(form, QStringLiteral("lblSaveAfaire"));
    lblReCalcul = redNotice(form, QStringLiteral("lblReCalcul"));
}

void ProductToolBar::showEvent(QShowEvent *event)
{
    // The focus is moved only when the form has none or it sits on this bar; a focus already given
    // to another control is left alone.
    QWidget::showEvent(event);
    // Until the form's opening puts the focus where it wants, the tab strip holds it: a box
    // holding it meanwhile would be checked as the opening moves the focus on.
    QWidget *focus = m_form->focusWidget();
    if (!focus || isAncestorOf(focus))
        for (QTabBar *strip : m_form->findChildren<QTabBar *>())
            if (strip->isVisibleTo(m_form)) {
                // The first strip not hidden within the form takes it. Strips on pages that are
                // not showing are passed over, and one is enough.
                strip->setFocus(Qt::OtherFocusReason);
                break;
            }
    ReportRegistry::prepareWhenIdle(g_s_Langue);
}

void ProductToolBar::Textes_Francais(const TextesFrancais &textes)
{
    const QString tips[] = {QStringLiteral(" Quitter le logiciel d'illustrations "),
                            QStringLiteral(" Fermer la forme en cours "), QStringLiteral(" Dossiers clients"),
                            QStringLiteral(" Voir / imprimer "), QStringLiteral(" Sauvegarder le dossier ")};
    for (int i = 0; i < 5; ++i) {
        cmdToolBar[i]->setToolTip(tips[i]);
        // value() gives an empty caption when the list is shorter than five, where indexing would
        // go out of range.
        WidgetHelpers::setCaption(cmdToolBar[i], textes.boutons.value(i));
    }
    WidgetHelpers::setCaption(cmdHelp, textes.aide);
    cmdHelp->setToolTip(QStringLiteral(" Comment utiliser ce logiciel "));
    lblInvalide->setText(textes.invalide);
    lblReCalcul->setText(QStringLiteral("Primes Re-Calculées"));
    lblSaveAfaire->setText(QStringLiteral(" Sauvegarde à faire "));
}

QHBoxLayout *ProductToolBar::rangeeAvis() const
{
    // Created without a parent: the caller owns the row until it adds it to a layout.
    auto *row = new QHBoxLayout;
    row->addWidget(lblInvalide);
    row->addStretch();
    row->addWidget(lblReCalcul);
    row->addSpacing(24);
    row->addWidget(lblSaveAfaire);
    return row;
}

void ProductToolBar::Primes_Recalculees(bool &bDataChanged)
{
    // This is the form's own flag, taken by reference, so that its state and the notices change
    // together.
    bDataChanged = true;
    lblSaveAfaire->show();
    lblReCalcul->show();
}

void ProductToolBar::ToolBar_Enable_Disable(bool bEnable)
{
    for (int i = 0; i <= 4; ++i)
        cmdToolBar[i]->setEnabled(bEnable);
    // Lets the buttons repaint before the caller goes on. Other waiting events run here too, so
    // handlers may be called before this returns.
    QCoreApplication::processEvents();
}

void ProductToolBar::quit()
{
    modUtil::End_App();
}

void ProductToolBar::close()
{
    // The empty name and false clear the waiting product on the client screen before the form
    // unloads; if that screen is not loaded, there is nothing to clear.
    if (ClientScreen *screen = ClientScreen::loaded())
        screen->Set_Produit_En_Attente(QString(), false);
    m_form->Unload();
}

void ProductToolBar::backToClients(const QString &sNomProduit, bool bSaveA_Faire)
{
    m_form->hide();
    if (ClientScreen *screen = ClientScreen::loaded()) {
        screen->Afficher_Ecran();
        screen->Set_Produit_En_Attente(sNomProduit, bSaveA_Faire);
    }
}

bool ProductToolBar::boutonCommun(int Index, const QString &sNomProduit, const std::function<bool()> &changement)
{
    switch (Index) {
    case 0:
        quit();
        return true;
    case 1:
        close();
        return true;
    case 2:
        // `changement` is called for this button only, and before the form is hidden. It must hold
        // a function when Index is 2.
        backToClients(sNomProduit, changement());
        return true;
    default:
        return false;
    }
}

void ProductToolBar::voirImprimer(const QString &cdRapport, const QString &sClient,
                                  const std::function<bool()> &preparer,
                                  const std::function<void(const QString &)> &statut)
{
    if (m_rapportEnCours)
        return;
    // Put back on every way out. It stays set while the preview is open too, so a second request
    // then is also ignored.
    const QScopedValueRollback<bool> enCours(m_rapportEnCours, true);
    // A guarded pointer, because the preparation lets events run and the viewer may be destroyed
    // meanwhile; it then reads as null.
    QPointer<frmCrViewer> viewer = formInstance<frmCrViewer>();
    bool montrer = false;
    {
        // The block ends this object before the modal preview opens, so that the work does not
        // count as under way for as long as the user reads the report.
        const WorkUnderWay work;
        m_form->setCursor(Qt::WaitCursor);
        statut(QStringLiteral(" Préparation du rapport, en cours"));
        const bool prepare = preparer();
        montrer = prepare && viewer && !viewer->isUnloaded();
        if (montrer)
            viewer->Init_Rapport(cdRapport, sClient);
        m_form->unsetCursor();
        statut(QString());
    }
    // Checked again, since the viewer may have gone since the test made before its report was set.
    if (montrer && viewer && !viewer->isUnloaded())
        viewer->ShowModal();
}

QLabel *redNotice(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    Colors::setTextColor(label, Colors::red());
    // Its row keeps its height: the boxes below must not move under the user's pointer.
    QSizePolicy policy = label->sizePolicy();
    // Without this a hidden notice would take no room, and the row would grow when one appears.
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
    label->hide();
    return label;
}
