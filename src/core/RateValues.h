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

}  // namespace RateValues
