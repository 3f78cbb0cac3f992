#pragma once

// Corvantique rate tables and product parameters, open for the program's life.
namespace mod_Corv {

void Initialiser_RecordSets();

}  // namespace mod_Corv
