/*
 * Shows the client handed over in a small window and answers the client screen through the
 * ClientScreen interface. The public members must be filled before receiveClient runs, since it
 * reads them. After that, cmdRetour_Click hides the form with its state kept, while
 * cmdFermer_Click unloads it and queryUnload brings the client screen back. The screen is looked
 * up anew at each use and skipped when none is loaded.
 */
#include "ProductFormPlaceholder.h"

#include "WidgetHelpers.h"
#include "ClientScreen.h"
#include "modMain.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ProductFormPlaceholder::ProductFormPlaceholder(const QString &formName, const QString &productCode,
                                               const QString &caption, QWidget *parent)
    : Form(parent),
      m_productCode(productCode)
{
    setObjectName(formName);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(caption);
    resize(560, 280);

    lblClient = new QLabel(this);
    lblClient->setObjectName(QStringLiteral("lblClient"));
    lblClient->setTextFormat(Qt::PlainText);
    chkEnAttente = new QCheckBox(QStringLiteral("Soumission modifiée, non sauvegardée"), this);
    chkEnAttente->setObjectName(QStringLiteral("chkEnAttente"));
    cmdRetour = WidgetHelpers::commandButton(this, QStringLiteral("cmdRetour"));
    cmdRetour->setText(QStringLiteral(" &Retour aux clients "));
    cmdFermer = WidgetHelpers::commandButton(this, QStringLiteral("cmdFermer"));
    cmdFermer->setText(QStringLiteral(" &Fermer "));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRetour);
    buttons->addWidget(cmdFermer);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblClient, 1);
    layout->addWidget(chkEnAttente);
    layout->addLayout(buttons);

    connect(cmdRetour, &QPushButton::clicked, this, &ProductFormPlaceholder::cmdRetour_Click);
    connect(cmdFermer, &QPushButton::clicked, this, &ProductFormPlaceholder::cmdFermer_Click);
}

void ProductFormPlaceholder::receiveClient(const QString &ageText)
{
    // The snapshot is taken at the hand-over, while the screen's variables still hold this client;
    // the next entry would overwrite them.
    if (m_lngNoAssure == 0) {
        if (ClientScreen *screen = ClientScreen::loaded())
            screen->Remplir_Variables_FuturAssurePrecedent();
    }
    const QString number =
        m_lngNoAssure == 0 ? QStringLiteral("(nouveau client, pas encore enregistré)") : QString::number(m_lngNoAssure);
    lblClient->setText(QStringLiteral("Client : ") + number + QStringLiteral("\n") + m_Prenom + QStringLiteral(" ")
                       + m_Nom + QStringLiteral("\nSexe : ") + m_Sexe + QStringLiteral("    Fumeur : ") + m_Fumeur
                       + QStringLiteral("\n") + ageText);
}

void ProductFormPlaceholder::cmdRetour_Click()
{
    hide();
    if (ClientScreen *screen = ClientScreen::loaded()) {
        // The screen is shown before the product is set as waiting, because frmAssureBase writes
        // its label only while it is visible.
        screen->Afficher_Ecran();
        screen->Set_Produit_En_Attente(m_productCode, chkEnAttente->isChecked());
    }
}

void ProductFormPlaceholder::cmdFermer_Click()
{
    if (ClientScreen *screen = ClientScreen::loaded())
        screen->Set_Produit_En_Attente(QString(), false);
    Unload();
}

bool ProductFormPlaceholder::queryUnload()
{
    // When g_b_Fin_App is set, the client screen is not brought back. Otherwise it is shown and
    // painted before this form goes.
    if (!g_b_Fin_App) {
        if (ClientScreen *screen = ClientScreen::loaded()) {
            screen->Afficher_Ecran();
            QCoreApplication::processEvents();
        }
    }
    return true;
}
