#pragma once

#include <QString>
#include <functional>

class QWidget;

// The client whose submission a calculator form holds (its m_AEC_ values), and the rule that
// tells whether a client handed over is that same client.
struct ClientOnForm {
    qint32 lngNoAssure = 0;  // 0: a new client the client screen has not saved yet
    QString Nom;
    QString Prenom;
    QString Sexe;
    QString Fumeur;
    qint16 iAge = 0;    // the age the product asks for
    quint64 ecran = 0;  // the opening of the client screen that handed him over

    bool isEmpty() const { return Nom.isEmpty(); }
    // First name then name, as his illustration names him.
    QString prenomNom() const { return (Prenom.trimmed() + QStringLiteral(" ") + Nom.trimmed()).trimmed(); }
};

// How a client handed over meets the client held.
struct Arrivee {
    bool premier = false;       // the form held no client
    bool autre = false;         // another client: the held one's submission may be saved first
    bool deuxNouveaux = false;  // both are new clients: the held one is saved from the snapshot
};

// The number tells clients apart; two new clients, both still numbered 0, are told apart by
// their last name only: first name, sex, smoker code and age never make another client.
Arrivee Comparer_Client(const ClientOnForm &held, qint32 lngNoAssure, const QString &Nom);

// One change of the same client come back, for the status bar: " / Âge  " 45 --> 46.
QString Texte_Changement(const QString &libelle, const QString &avant, const QString &apres);

// A client handed over meets the held one (Comparer_Client); the form's pending flag says whether
// both are new clients. When another client comes while the held one's submission has changes
// that may be saved (aSauver), `demander` offers to save it. A new client handed over then has
// the client screen keep a snapshot of him (Garder_Cliche).
Arrivee Accueillir_Client(const ClientOnForm &held, const ClientOnForm &remis, bool aSauver, bool &bSaveAssurePrecedent,
                          const std::function<void(const Arrivee &)> &demander);

// The first or another client is bound to the form: he becomes the held one, with the opening of
// the client screen that handed him over.
void Lier_Client(ClientOnForm &held, const ClientOnForm &remis);

// How a form words a change of the same client in its status bar: the opening text, then one
// text per change, the sex and smoker codes named before and after unless `codes` is false.
struct TextesChangement {
    QString debut;
    QString sexe;
    QString fumeur;
    QString age;
    bool codes = true;
};

// What changed when the same client came back, and its status-bar text.
struct Changement {
    bool sexe = false;
    bool fumeur = false;
    bool age = false;
    QString texte;

    bool any() const { return sexe || fumeur || age; }
};

// The same client came back: the held one takes his sex, smoker code and age, in that order.
Changement Prendre_Changements(ClientOnForm &held, const ClientOnForm &remis, const TextesChangement &textes);

// The yes/no question "save the submission of <first name> <last name>?" about the held client,
// in the current language (or always in French); true on yes.
bool Demander_Sauvegarde(const QString &titre, const QString &question, const ClientOnForm &held,
                         bool toujoursFrancais);

// Before a submission of a new client is saved, the client screen that handed him over saves
// the client: from its entry, or from its snapshot when the entry no longer holds him. His
// number; 0 when that screen is gone or the client was not saved.
qint32 Sauvegarder_Client_Nouveau(const ClientOnForm &held, bool bSaveAssurePrecedent);

// Before a held new client's submission is stored: the client screen saves him and he takes his
// number. False when he still has none (the screen refused or failed, and said why): the
// submission must then stay unstored, for under 0 or a number left from another save it would
// be filed as someone else's. A client already numbered is left as he is.
// When the snapshot's client was to be saved with him (bSaveAssurePrecedent), that save is done
// and the form's pending flag goes down, whatever came of it.
bool Numeroter_Client_Nouveau(ClientOnForm &held, bool bSaveAssurePrecedent, bool &bSnapshotPending);
// What the form then tells the user, in the current language (or always in French).
QString Texte_Client_Non_Sauvegarde(bool toujoursFrancais);

// The client screen saved a new client under this number: the held new client takes it when he
// is that client (told apart by his last name, as at the hand-over). True when he took it.
bool Prendre_Numero(ClientOnForm &held, qint32 lngNoAssure, const QString &Nom);

// Whether the entry of the client screen that handed him over still holds the held new client.
bool Entree_Contient(const ClientOnForm &held);

// The client screen saved a new client under this number: a form's held new client takes it, and
// with it the form's client member; nothing is then left to save from the snapshot.
void Recevoir_Numero(ClientOnForm &held, qint32 &lngNoAssure, bool &bSaveAssurePrecedent, qint32 no,
                     const QString &Nom);

// Before another client is bound, whether the held one's submission is saved from the client
// screen's snapshot: both are new clients, or the screen's entry no longer holds the held new one.
bool Depuis_Cliche(const Arrivee &arrivee, const ClientOnForm &held);

// A new client handed over (number 0): the client screen keeps a snapshot of him, from which his
// submission can still be saved once another client is on the form.
void Garder_Cliche(qint32 lngNoAssure);

// A form closing with a submission to save comes to the front, hidden or minimised as it may be,
// lets pending events run and, when `encore` still says there is something to save, asks. True on
// yes; `depuisCliche` then says whether the held new client is saved from the snapshot.
bool Demander_Sauvegarde_Fermeture(QWidget *form, const std::function<bool()> &encore, const ClientOnForm &held,
                                   bool &depuisCliche, const QString &titre, const QString &question,
                                   bool toujoursFrancais);

// At the end of the desktop session nobody can be asked: a form's unsaved changes stay unsaved
// and the error log names the product and the client whose submission was left. True when the
// session is ending: the form then neither checks its entry nor asks.
bool Fin_De_Session(const QString &module, const QString &produit, bool bDataChanged, const ClientOnForm &held);

// The client screen comes back as a form closes, unless the program is ending.
void Revenir_Aux_Clients();
