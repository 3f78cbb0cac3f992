#pragma once

#include "Form.h"
#include "ProductForms.h"
#include "WidgetHelpers.h"

// Tells the client screen how to hand a client over to the form F: its one instance, the client
// members (the age into the member the product names), its language procedure (none for the
// French-only forms), Init_Assure, and the number a new client gets when the client screen
// saves him, when the form takes it.
template <class F>
void Enregistrer_Produit(qint16 index, qint16 F::*age, void (F::*Init_Lang)() = nullptr,
                         void (F::*Client_Sauvegarde)(qint32, const QString &) = nullptr)
{
    ProductForms::Product &p = ProductForms::product(index);
    p.load = [] { return static_cast<Form *>(formInstance<F>()); };
    p.setClient = [age](Form *f, const ProductForms::Client &c) {
        auto *form = static_cast<F *>(f);
        form->m_lngNoAssure = c.lngNoAssure;
        form->m_Nom = c.Nom;
        form->m_Prenom = c.Prenom;
        form->m_Sexe = c.Sexe;
        form->m_Fumeur = c.Fumeur;
        form->*age = c.iAge;
    };
    if (Init_Lang)
        p.Init_Lang = [Init_Lang](Form *f) { (static_cast<F *>(f)->*Init_Lang)(); };
    else
        p.Init_Lang = nullptr;
    // Where the form's opening puts no focus, the form opens on its first input.
    p.Init_Assure = [](Form *f) {
        static_cast<F *>(f)->Init_Assure();
        if (!f->isUnloaded())
            WidgetHelpers::openOnInput(f);
    };
    if (Client_Sauvegarde)
        p.Client_Sauvegarde = [Client_Sauvegarde](qint32 lngNoAssure, const QString &Nom) {
            if (isFormLoaded<F>())
                (formSlot<F>().data()->*Client_Sauvegarde)(lngNoAssure, Nom);
        };
    else
        p.Client_Sauvegarde = nullptr;
}
