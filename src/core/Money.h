#pragma once

#include "Currency.h"

#include <QString>

// Amounts as the regional settings (the default locale) write and read money.
namespace Money {

// An amount as the regional settings write money (sign, grouping), with that many decimals
// (0 to 4), the last one shown rounded half away from zero.
QString formatDevise(Currency amount, int decimals);
// The regional default number of decimals of money.
QString formatDevise(Currency amount);

// Reads an amount written as the regional settings write numbers or money ("100 000 $",
// "1,000.50", "25000"); false when the text is not an amount or does not fit the currency range.
bool parseDevise(const QString &text, Currency &out);
// The amount's plain digits with the regional decimal separator ("100000", "1234,5").
QString plainNumber(Currency amount);

}  // namespace Money
