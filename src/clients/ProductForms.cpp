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

}  // namespace ProductForms
