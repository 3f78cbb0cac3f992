/*
 * Each accessor returns a reference to one function-local static, its callbacks empty until
 * assigned, shared by all callers.
 */
#include "Navigation.h"

namespace Navigation {

ClientScreen &clientScreen()
{
    static ClientScreen opener;
    return opener;
}

RepresentativeFile &representativeFile()
{
    static RepresentativeFile opener;
    return opener;
}

ClientDeletion &clientDeletion()
{
    static ClientDeletion opener;
    return opener;
}

}  // namespace Navigation
