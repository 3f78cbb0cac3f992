#include "ProductForms.h"

namespace ProductForms {

Product &product(qint16 index)
{
    static Product corvantique, velmora, t100;
    switch (index) {
    case Corvantique:
        return corvantique;
    case Velmora:
        return velmora;
    case T100:
        return t100;
    default: {
        // Handed out afresh so that nobody can register a product under a stray index.
        static Product none;
        none = Product();
        return none;
    }
    }
}

void Client_Sauvegarde(qint32 lngNoAssure, const QString &Nom)
{
    for (const qint16 index : {Corvantique, Velmora, T100}) {
        const Product &p = product(index);
        if (p.Client_Sauvegarde)
            p.Client_Sauvegarde(lngNoAssure, Nom);
    }
}

}  // namespace ProductForms
