#pragma once

namespace report {
class Report;
}

// The Kestal 2000 - T100 illustration (CRW_T100_DSR, French only): one report object for the
// program's run, made on first use from the template carried in the program, with its events.
// Its subreports: SubGarantiesMontants and SubGarantiesDesc (the coverage rows) and
// SubValeursRachat (the cash values).
namespace T100Reports {

// Throws AppError when the template cannot be read.
report::Report &CRW_T100_DSR();

// Lets the preview window find it under the report code "T100".
void Register();

}  // namespace T100Reports
