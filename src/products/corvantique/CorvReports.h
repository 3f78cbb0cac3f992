#pragma once

namespace report {
class Report;
}

// The Corvantique illustration (CRW_CORV_DSR, French only): one report object for the program's
// run, made on first use from the template carried in the program, with its events. Its
// subreports: SubGarantiesMontants and SubGarantiesDescriptions (the coverage rows) and
// SubValeurRachat (the cash values).
namespace CorvReports {

// Throws AppError when the template cannot be read.
report::Report &CRW_CORV_DSR();

// Lets the preview window find it under the report code "Corv".
void Register();

}  // namespace CorvReports
