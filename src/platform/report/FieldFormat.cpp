/*
 * Turns a report field's format text plus a value into the string that gets printed. A format is
 * parsed into a kind with its decimals or date pattern, and applying it sends the value to the
 * amount path or the date path. Amounts are first rounded as integers and only then handed to the
 * default locale for display. A value that its format cannot handle falls back to its plain text,
 * so a mismatch still prints something.
 */
#include "report/FieldFormat.h"

#include "Currency.h"
#include "report/Report.h"

#include <QDateTime>
#include <QLocale>
#include <QVariant>
#include <cmath>

namespace report {
namespace detail {

// The kind is the part before the first colon, in any letter case. Empty text succeeds as ByType,
// but a lone ":" is refused. On false, out may already be partly filled, so callers must not use
// it.
bool FieldFormat::parse(const QString &text, FieldFormat &out)
{
    out = FieldFormat();
    const QString kind = text.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
    const bool hasArg = text.contains(QLatin1Char(':'));
    // Takes everything after the first colon, so later colons survive: "date:HH:mm" gives the
    // pattern "HH:mm".
    const QString arg = text.section(QLatin1Char(':'), 1);
    if (kind.isEmpty() && !hasArg)
        return true;
    if (kind == QLatin1String("text")) {
        out.kind = Text;
        return !hasArg;
    }
    if (kind == QLatin1String("currency") || kind == QLatin1String("number")) {
        out.kind = kind == QLatin1String("currency") ? Currency : Number;
        if (!hasArg)
            return true;
        bool ok = false;
        out.decimals = arg.trimmed().toInt(&ok);
        // The upper limit of 4 matches the ten-thousandths that amounts are held in; scaledAmount
        // needs 4 - decimals not to be negative.
        return ok && out.decimals >= 0 && out.decimals <= 4;
    }
    if (kind == QLatin1String("date")) {
        out.kind = Date;
        out.datePattern = arg;
        return !arg.trimmed().isEmpty();
    }
    return false;
}

}  // namespace detail

namespace {

qint64 powerOfTen(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The amount in units of 10^-decimals, rounded half away from zero. Money goes through the
// exact ten-thousandths; other numbers through Currency's own conversion.
bool scaledAmount(const QVariant &value, int decimals, qint64 &scaled)
{
    ::Currency amount;
    const int id = value.typeId();
    if (id == qMetaTypeId<::Currency>()) {
        amount = value.value<::Currency>();
    } else if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt || id == QMetaType::Short
               || id == QMetaType::UShort || id == QMetaType::UChar) {
        amount = ::Currency::fromUnits(value.toLongLong());
    } else if (id == QMetaType::Double || id == QMetaType::Float) {
        const double d = value.toDouble();
        // Raw amounts count ten-thousandths in a qint64: 9.0e14 times 10^4 is 9.0e18, just under
        // the limit of about 9.22e18.
        if (!std::isfinite(d) || std::fabs(d) >= 9.0e14)
            return false;
        amount = ::Currency::fromDouble(d);
    } else {
        return false;
    }
    const qint64 step = powerOfTen(4 - decimals);
    const qint64 raw = amount.raw();
    qint64 q = raw / step;
    // The remainder takes the sign of raw. For 12.345 at 2 decimals, raw is 123450 and step 100,
    // so q is 1234 and rest 50; 2 * 50 reaches 100 and q becomes 1235. The negative amount gives
    // -1235.
    const qint64 rest = raw % step;
    if (2 * (rest < 0 ? -rest : rest) >= step)
        q += raw < 0 ? -1 : 1;
    scaled = q;
    return true;
}

QString formatDate(const QVariant &value, const QString &pattern)
{
    const QLocale locale;
    QDateTime dt;
    if (value.typeId() == QMetaType::QDateTime)
        dt = value.toDateTime();
    else if (value.typeId() == QMetaType::QDate)
        dt = value.toDate().startOfDay();
    // Reached with an invalid dt also when the value is neither a date nor a date-time.
    if (!dt.isValid())
        return value.toString();
    if (pattern == QLatin1String("short"))
        return locale.toString(dt.date(), QLocale::ShortFormat);
    if (pattern == QLatin1String("long"))
        return locale.toString(dt.date(), QLocale::LongFormat);
    return locale.toString(dt, pattern);
}

QString formatAmount(const QVariant &value, bool currency, int decimals)
{
    const QLocale locale;
    qint64 scaled = 0;
    if (!scaledAmount(value, decimals, scaled))
        return value.toString();
    // Exact: a whole count of 10^-decimals below 2^53 prints back to the same digits.
    const double shown = double(scaled) / double(powerOfTen(decimals));
    return currency ? locale.toCurrencyString(shown, locale.currencySymbol(), decimals)
                    : locale.toString(shown, 'f', decimals);
}

}  // namespace

QString detail::FieldFormat::apply(const QVariant &value) const
{
    // Must precede the conversions, since a null number would otherwise convert to 0 and print as
    // one.
    if (!value.isValid() || value.isNull())
        return QString();
    switch (kind) {
    case Text:
        break;
    case Currency:
        return formatAmount(value, true, decimals);
    case Number:
        return formatAmount(value, false, decimals);
    case Date:
        return formatDate(value, datePattern);
    case ByType:
        // The leading :: is required: inside this struct, plain Currency names the enumerator.
        // Integers match none of these cases and print without decimals or grouping.
        if (value.typeId() == qMetaTypeId<::Currency>())
            return formatAmount(value, true, 2);
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return formatAmount(value, false, 2);
        if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
            return formatDate(value, QStringLiteral("short"));
        break;
    }
    if (value.typeId() == qMetaTypeId<::Currency>())
        return value.value<::Currency>().toString();
    return value.toString();
}

QString formatValue(const QVariant &value, const QString &format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    detail::FieldFormat f;
    if (!detail::FieldFormat::parse(format, f))
        return value.toString();
    return f.apply(value);
}

}  // namespace report
