#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class Form;

// The product calculators live in folders after clients: each one registers here how the client
// screen loads it and hands a client over to it (its public members, its language procedure and
// Init_Assure). The program registers them at start; tests register their own.
namespace ProductForms {

// Product indexes of the client screen; Corvantique is reached by no item of the product list.
constexpr qint16 Corvantique = -1;
constexpr qint16 Velmora = 0;
constexpr qint16 T100 = 1;

// The client as handed over, in the order the product form's members receive it.
struct Client {
    qint32 lngNoAssure = 0;  // 0: a new client not saved yet
    QString Nom;
    QString Prenom;
    QString Sexe;     // "H" or "F"
    QString Fumeur;   // "Oui" or "Non"
    qint16 iAge = 0;  // the age the product asks for (nearest or last birthday)
};

struct Product {
    std::function<Form *()> load;                           // the form's one instance
    std::function<void(Form *, const Client &)> setClient;  // m_lngNoAssure ... the age member
    std::function<void(Form *)> Init_Lang;                  // empty for the French-only forms
    std::function<void(Form *)> Init_Assure;
    // A new client handed over before he had a number was saved from the client screen: a form
    // holding him files his submission under that number from now on. Empty: nothing to tell.
    std::function<void(qint32 lngNoAssure, const QString &Nom)> Client_Sauvegarde;
};

// The registration of a product index; an index that names no product gives an empty one.
Product &product(qint16 index);

// Tells every product the number a new client was just saved under.
void Client_Sauvegarde(qint32 lngNoAssure, const QString &Nom);

}  // namespace ProductForms
