/*
 * Reads QVariant table values as plain numbers, text and money, and works out premiums from them.
 * asInteger and asCurrency lean on asNumber, which throws on a Null or an unconvertible value
 * before they round anything.
 */
#include "RateValues.h"

#include "modUtil.h"

#include <cmath>

namespace RateValues {

bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

void nullValue()
{
    throw modUtil::rt::error(modUtil::rt::InvalidUseOfNull);
}

double asNumber(const QVariant &v)
{
    if (isNull(v))
        nullValue();
    if (v.metaType().id() == qMetaTypeId<Currency>())
        return v.value<Currency>().toDouble();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw modUtil::rt::error(modUtil::rt::TypeMismatch);
    return d;
}

Currency asCurrency(const QVariant &v)
{
    // A value already held as Currency is returned as it is, which spares it a trip through
    // double.
    if (!isNull(v) && v.metaType().id() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    return Currency::fromDouble(asNumber(v));
}

QString asText(const QVariant &v)
{
    if (isNull(v))
        nullValue();
    return v.toString();
}

qint16 asInteger(const QVariant &v)
{
    const double d = std::nearbyint(asNumber(v));
    // Tested after rounding: 32767.4 passes as 32767, while 32767.5 has become 32768 and
    // overflows.
    if (d < -32768.0 || d > 32767.0)
        throw modUtil::rt::error(modUtil::rt::Overflow);
    return qint16(d);
}

Currency premium(Currency rate, Currency amount, double per)
{
    const double product = (amount.toDouble() / per) * rate.toDouble();
    return modUtil::ArondirCurrency_2decimales(Currency::fromDouble(product));
}

bool within(const QVariant &low, const QVariant &high, Currency value)
{
    if (isNull(low) || isNull(high))
        return false;
    return asCurrency(low) <= value && value <= asCurrency(high);
}

}  // namespace RateValues
