#include "mod_Corv.h"

namespace mod_Corv {

void Initialiser_RecordSets()
{
    // The rate tables come with the product itself; nothing to open until then.
}

}  // namespace mod_Corv
