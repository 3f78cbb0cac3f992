/*
 * Carries a client from the client screen to a calculator form and keeps the form's copy of him in
 * step. Accueillir_Client compares the arriving client with the held one and offers to save before
 * anything is replaced; Lier_Client then binds a first or other client, while Prendre_Changements
 * updates the same one. A new client has number 0 until the client screen saves him, and his
 * number comes back through Numeroter_Client_Nouveau or Recevoir_Numero. Until then he is reached
 * through the opening stored in ecran, or through the snapshot that Garder_Cliche requests.
 */
#include "ClientOnForm.h"

#include "ClientScreen.h"
#include "Form.h"
#include "Langue.h"
#include "SessionEnd.h"
#include "WidgetHelpers.h"
#include "frm_VB_YesNo.h"
#include "modMain.h"

#include <QCoreApplication>
#include <QWidget>

Arrivee Comparer_Client(const ClientOnForm &held, qint32 lngNoAssure, const QString &Nom)
{
    Arrivee a;
    a.premier = held.isEmpty();
    a.deuxNouveaux = !a.premier && held.lngNoAssure == 0 && lngNoAssure == 0;
    // With 0 "Roy" held, an arriving 0 "Roy" is the same client and 0 "Cyr" is another; 12 held
    // against 0 arriving differs by number, whatever the names.
    a.autre = (Nom != held.Nom && a.deuxNouveaux) || held.lngNoAssure != lngNoAssure;
    return a;
}

QString Texte_Changement(const QString &libelle, const QString &avant, const QString &apres)
{
    return libelle + avant + QStringLiteral(" --> ") + apres;
}

Arrivee Accueillir_Client(const ClientOnForm &held, const ClientOnForm &remis, bool aSauver, bool &bSaveAssurePrecedent,
                          const std::function<void(const Arrivee &)> &demander)
{
    const Arrivee arrivee = Comparer_Client(held, remis.lngNoAssure, remis.Nom);
    // Set before demander runs, so a form that passes its own flag can read it while saving.
    bSaveAssurePrecedent = arrivee.deuxNouveaux;
    if (!arrivee.premier && arrivee.autre && aSauver)
        demander(arrivee);
    // Comes after the question: a new snapshot taken earlier would replace the one the held client
    // may still have to be saved from.
    Garder_Cliche(remis.lngNoAssure);
    return arrivee;
}

void Lier_Client(ClientOnForm &held, const ClientOnForm &remis)
{
    held = remis;
    // The copy has just overwritten ecran, so the opening is stamped last.
    held.ecran = ClientScreen::loadedOpening();
}

Changement Prendre_Changements(ClientOnForm &held, const ClientOnForm &remis, const TextesChangement &textes)
{
    Changement c;
    c.texte = textes.debut;
    // With codes false only the label is shown; an age going from 45 to 46 shows both values
    // regardless.
    const auto code = [&](const QString &libelle, const QString &avant, const QString &apres) {
        return textes.codes ? Texte_Changement(libelle, avant, apres) : libelle;
    };
    if (remis.Sexe != held.Sexe) {
        c.texte += code(textes.sexe, held.Sexe, remis.Sexe);
        held.Sexe = remis.Sexe;
        c.sexe = true;
    }
    if (remis.Fumeur != held.Fumeur) {
        c.texte += code(textes.fumeur, held.Fumeur, remis.Fumeur);
        held.Fumeur = remis.Fumeur;
        c.fumeur = true;
    }
    if (remis.iAge != held.iAge) {
        c.texte += Texte_Changement(textes.age, QString::number(held.iAge), QString::number(remis.iAge));
        held.iAge = remis.iAge;
        c.age = true;
    }
    return c;
}

bool Demander_Sauvegarde(const QString &titre, const QString &question, const ClientOnForm &held, bool toujoursFrancais)
{
    frm_VB_YesNo *dialog = formInstance<frm_VB_YesNo>();
    if (toujoursFrancais)
        dialog->Toujours_Francais_VB_YesNo();
    else
        dialog->Init_Lang_VB_YesNo();
    dialog->Init_Dialogue(titre, question + held.Prenom + QStringLiteral(" ") + held.Nom);
    // Only an answer given counts as yes.
    dialog->bOui = false;
    dialog->ShowModal();
    return dialog->bOui;
}

namespace {

// Looks up the very opening that handed the client over, not whichever screen is loaded now;
// callers handle null.
ClientScreen *screenOf(const ClientOnForm &held)
{
    return ClientScreen::ofOpening(held.ecran);
}

}  // namespace

qint32 Sauvegarder_Client_Nouveau(const ClientOnForm &held, bool bSaveAssurePrecedent)
{
    ClientScreen *screen = screenOf(held);
    return screen ? screen->Appel_SaveAssureDeExterieur(bSaveAssurePrecedent) : 0;
}

bool Prendre_Numero(ClientOnForm &held, qint32 lngNoAssure, const QString &Nom)
{
    // A client already numbered keeps his number, and blanks around the names are ignored: "Roy "
    // matches "Roy".
    if (held.Nom.isEmpty() || held.lngNoAssure != 0 || held.Nom.trimmed() != Nom.trimmed())
        return false;
    held.lngNoAssure = lngNoAssure;
    return true;
}

bool Entree_Contient(const ClientOnForm &held)
{
    ClientScreen *screen = screenOf(held);
    return screen && screen->Entree_Contient(held.Nom);
}

bool Numeroter_Client_Nouveau(ClientOnForm &held, bool bSaveAssurePrecedent, bool &bSnapshotPending)
{
    if (held.lngNoAssure != 0)
        return true;
    const qint32 numero = Sauvegarder_Client_Nouveau(held, bSaveAssurePrecedent);
    if (bSaveAssurePrecedent)
        bSnapshotPending = false;
    if (numero != 0)
        held.lngNoAssure = numero;
    // Tests held rather than numero, so a number written into held during the save counts too.
    return held.lngNoAssure != 0;
}

QString Texte_Client_Non_Sauvegarde(bool toujoursFrancais)
{
    const char *francais = " Le client n'a pas été sauvegardé; la soumission n'est pas sauvegardée ";
    return toujoursFrancais
               ? QString::fromUtf8(francais)
               : Texte_Langue_Connue(francais, " The customer was not saved; the illustration was not saved ");
}

void Recevoir_Numero(ClientOnForm &held, qint32 &lngNoAssure, bool &bSaveAssurePrecedent, qint32 no, const QString &Nom)
{
    if (!Prendre_Numero(held, no, Nom))
        return;
    // A number the form already has is kept.
    if (lngNoAssure == 0)
        lngNoAssure = no;
    bSaveAssurePrecedent = false;
}

bool Depuis_Cliche(const Arrivee &arrivee, const ClientOnForm &held)
{
    return arrivee.deuxNouveaux || (held.lngNoAssure == 0 && !Entree_Contient(held));
}

void Garder_Cliche(qint32 lngNoAssure)
{
    if (lngNoAssure != 0)
        return;
    if (ClientScreen *screen = ClientScreen::loaded())
        screen->Remplir_Variables_FuturAssurePrecedent();
}

bool Demander_Sauvegarde_Fermeture(QWidget *form, const std::function<bool()> &encore, const ClientOnForm &held,
                                   bool &depuisCliche, const QString &titre, const QString &question,
                                   bool toujoursFrancais)
{
    if (!form->isVisible())
        form->show();
    WidgetHelpers::restoreIfMinimised(form);
    QCoreApplication::processEvents();
    // The events just run may have changed the form, so the caller's condition is asked only now.
    if (!encore())
        return false;
    // Settled before the dialog opens and set whatever the answer; the early return above leaves
    // it untouched.
    depuisCliche = held.lngNoAssure == 0 && !Entree_Contient(held);
    return Demander_Sauvegarde(titre, question, held, toujoursFrancais);
}

bool Fin_De_Session(const QString &module, const QString &produit, bool bDataChanged, const ClientOnForm &held)
{
    if (!SessionEnd::isEnding())
        return false;
    if (bDataChanged) {
        const QString numero = held.lngNoAssure != 0 ? QStringLiteral("client ") + QString::number(held.lngNoAssure)
                                                     : QStringLiteral("nouveau client");
        // The log stays in clear beside the encrypted files: the client by number, not by name.
        SessionEnd::logUnsaved(module, QStringLiteral("Form_QueryUnload"),
                               QStringLiteral("Soumission ") + produit + QStringLiteral(" (") + numero
                                   + QStringLiteral(") non sauvegardée"));
    }
    // True even with nothing to log, since the result reports the session ending, not unsaved
    // data.
    return true;
}

void Revenir_Aux_Clients()
{
    if (g_b_Fin_App)
        return;
    if (ClientScreen *screen = ClientScreen::loaded())
        screen->Afficher_Ecran();
}
