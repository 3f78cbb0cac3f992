#pragma once

// Kestal 2000 - T100 rate tables, open for the program's life.
namespace modT100 {

void Initialiser_RecordSets();

}  // namespace modT100
