#pragma once

#include <QDate>
#include <QString>

// The client and his representative as the last hand-over gave them, for the illustrations.
struct ReportIdentity {
    qint32 lngNoAss = 0;
    QString Nom;
    QString Prenom;
    QString Adresse;
    QString Ville;
    QString Prov;
    QString CdPostal;
    QString Tel;
    QString Sexe;
    QString Fumeur;
    QDate DtNais;
    qint16 iAge = 0;  // nearest birthday
    qint16 iAgeDernierAniv = 0;
    qint32 lngNoRep = 0;
    QString Re_Nom;
    QString Re_Prenom;
    QString Re_Code;
    QString Re_Adresse;
    QString Re_Ville;
    QString Re_Prov;
    QString Re_CdPostal;
    QString Re_Tel;
};

// What a product form asks of the client screen that handed it its client. The client screen
// implements it; product forms and their reports know the screen only through it, and tests hand
// them a stand-in.
class ClientScreen
{
public:
    virtual ~ClientScreen() = default;

    // The screen loaded at this moment, if any; never loads one.
    static ClientScreen *loaded();
    // Which opening of the screen is loaded (0: none): a new client's entry and snapshot belong
    // to the opening that handed him over, and go with it.
    static quint64 loadedOpening();
    // The screen of that opening for as long as it exists, unloaded or not: the program's end
    // unloads it before the product forms, which may still save a new client through it.
    static ClientScreen *ofOpening(quint64 opening);

    // The screen's life: loaded (a new opening; tests put a stand-in there), unloaded, destroyed.
    static void setLoaded(ClientScreen *screen);
    static void setUnloaded(ClientScreen *screen);
    static void setDestroyed(ClientScreen *screen);

    // Shows the screen again, in front, as it was when the product form hid it.
    virtual void Afficher_Ecran() = 0;
    // The product's name while its submission waits to be saved ("" and false: none waits).
    virtual void Set_Produit_En_Attente(const QString &sNomProduit, bool bSaveA_Faire) = 0;
    // Keeps a snapshot of the new client of the entry, handed over before he had a number.
    virtual void Remplir_Variables_FuturAssurePrecedent() = 0;
    // Saves the new client of the entry (false) or of its snapshot (true), for a product form
    // about to save his submission; the number he now has, 0 when he was not saved.
    virtual qint32 Appel_SaveAssureDeExterieur(bool bSaveAssurePrecedent) = 0;
    // Whether the entry still holds the new client of this last name (new clients not saved yet
    // are told apart by their last name).
    virtual bool Entree_Contient(const QString &Nom) const = 0;
    // The identity of the last hand-over.
    virtual ReportIdentity Identite_Rapport() const = 0;
};
