#pragma once

#include "Currency.h"

#include <QString>
#include <QVariant>

// A value read from a rate table into a plain variable: a Null fails with the invalid use of null
// (94) and a value of the wrong kind with the type mismatch (13), as reading them always did.
namespace RateValues {

bool isNull(const QVariant &v);
[[noreturn]] void nullValue();
// Money: four decimals, more being rounded half to even.
Currency asCurrency(const QVariant &v);
double asNumber(const QVariant &v);
QString asText(const QVariant &v);
// A 16-bit integer, rounded to the nearest; out of range fails with the overflow (6).
qint16 asInteger(const QVariant &v);

// The premium of an amount at a rate per `per` units: the product goes back to four decimals
// before the cents are decided, so 2.50 per 1000 on 1 234 is 3.0850, then 3.09.
Currency premium(Currency rate, Currency amount, double per);
// Whether a band of money holds a value, both bounds included; a band whose bound is missing
// holds nothing.
bool within(const QVariant &low, const QVariant &high, Currency value);

}  // namespace RateValues
