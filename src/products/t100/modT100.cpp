#include "modT100.h"

namespace modT100 {

void Initialiser_RecordSets()
{
    // The rate tables come with the product itself; nothing to open until then.
}

}  // namespace modT100
