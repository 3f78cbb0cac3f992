#pragma once

#include "ClientScreen.h"

namespace db {
class Recordset;
}

// The header row every illustration receives first (tbl_Rap_Assure_Repres), in the current row
// of the recordset: the client's columns, then, after the product's own, his representative's.
// The own name columns hold fixed placeholders; the names reach the report through the combined
// "first name last name" columns, wide enough for the two longest names the screens take.
namespace ReportHeader {

struct Options {
    bool noAssure = true;  // As_NoAssure (one product fills it by its own rule)
    bool fumeur = true;    // As_Fumeur (one product writes it by its own rule)
};

void Ecrire_Client(db::Recordset &rs, const ReportIdentity &id, Options options = {});
void Ecrire_Representant(db::Recordset &rs, const ReportIdentity &id);

// Writes a text into a staging row cut to its column's width: an illustration prints what fits
// rather than failing for one long name or amount.
void Ecrire_Texte(db::Recordset &rs, const QString &column, const QString &text);

}  // namespace ReportHeader
