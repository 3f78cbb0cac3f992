#pragma once

namespace report {
class Report;
}

// The two Velmora illustrations, French (CR_Velm) and English (CRA_Velm): one report object each
// for the program's run, made on first use from the templates carried in the program.
namespace VelmoraReports {

// Throws AppError when the template cannot be read.
report::Report &CR_Velm();
report::Report &CRA_Velm();

// Lets the preview window find them under the report code "Velmora" by language.
void Register();

}  // namespace VelmoraReports
