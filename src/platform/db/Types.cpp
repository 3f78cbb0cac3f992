/*
 * Turns values from one form into another: a declared SQL type into a column kind, dates to and
 * from text, and loosely typed variants into the type that a column kind holds. The coercion is
 * the centre: whole-number kinds and numeric booleans go through one range-checked helper, and
 * text meant for a date is tried first in the storage form, then as a user would write it. The
 * date readers report failure by returning an invalid date, which the coercion turns into a type
 * mismatch error. No state is carried from one call to the next.
 */
#include "db/Types.h"

#include "AppError.h"
#include "Currency.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace db {

// Text types match by their beginning, since a width may follow: "text(50)" gives Text with width
// 50, and a bare "TEXT" keeps width 0. The other names must match whole, so a name not listed here
// stays Untyped.
ColumnType parseDeclaredType(const QString &declared)
{
    const QString t = declared.trimmed().toUpper();
    ColumnType ct;
    if (t.startsWith("TEXT") || t.startsWith("VARCHAR") || t.startsWith("CHAR")) {
        ct.kind = ColumnKind::Text;
        static const QRegularExpression width(QStringLiteral("\\((\\d+)\\)"));
        const auto m = width.match(t);
        if (m.hasMatch())
            ct.width = m.captured(1).toInt();
    } else if (t == "MEMO" || t == "LONGTEXT" || t == "LONGCHAR" || t == "NOTE") {
        ct.kind = ColumnKind::Memo;
    } else if (t == "BYTE") {
        ct.kind = ColumnKind::Byte;
    } else if (t == "SMALLINT") {
        ct.kind = ColumnKind::Integer;
    } else if (t == "INTEGER" || t == "LONG" || t == "COUNTER") {
        ct.kind = ColumnKind::Long;
    } else if (t == "CURRENCY" || t == "MONEY") {
        ct.kind = ColumnKind::Currency;
    } else if (t == "DOUBLE" || t == "REAL" || t == "FLOAT" || t == "SINGLE") {
        ct.kind = ColumnKind::Double;
    } else if (t == "DATETIME" || t == "DATE") {
        ct.kind = ColumnKind::DateTime;
    } else if (t == "BOOLEAN" || t == "BIT" || t == "YESNO") {
        ct.kind = ColumnKind::Boolean;
    }
    return ct;
}

// Milliseconds are dropped. The result for a four-digit year is 19 characters, the length that
// dateTimeFromStorage reads without Qt's parser. An invalid date gives an empty text.
QString dateTimeToStorage(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

// -1 when a character is not a digit.
int digits(const QString &s, int from, int count)
{
    // The caller must have checked that the text reaches from + count, as characters are read
    // without a length test here.
    int n = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = s.at(i);
        if (!c.isDigit())
            return -1;
        n = n * 10 + c.digitValue();
    }
    return n;
}

}  // namespace

QDateTime dateTimeFromStorage(const QString &text)
{
    // The stored forms are read by hand: a list of many clients reads thousands of dates, and
    // Qt's format parser is slow.
    if (text.size() >= 10 && text.at(4) == '-' && text.at(7) == '-') {
        const int year = digits(text, 0, 4);
        const QDate d(year, digits(text, 5, 2), digits(text, 8, 2));
        // The year needs its own test: digits gives -1 for a bad year, and QDate accepts negative
        // years. A month or day of -1 already makes the date invalid.
        if (year >= 0 && d.isValid()) {
            if (text.size() == 10)
                return d.startOfDay();
            if (text.size() == 19 && (text.at(10) == ' ' || text.at(10) == 'T')) {
                const QTime t(digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2));
                if (t.isValid())
                    return QDateTime(d, t);
            }
        }
    }
    // Whatever the quick path did not settle comes here, such as "2024-03-05T10:20", which has no
    // seconds. If these attempts fail too, the caller gets an invalid value, not an exception.
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid())
            dt = d.startOfDay();
    }
    return dt;
}

// The order of attempts decides how an ambiguous text reads: ISO, then the locale's short form,
// then that form with a full year, and last day/month/year. An invalid date means that none of
// them matched.
QDate dateFromText(const QString &text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, Qt::ISODate);
    if (d.isValid())
        return d;
    const QLocale locale;
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    d = locale.toDate(t, format);
    if (d.isValid() && !format.contains(QLatin1String("yyyy"))) {
        // Two-digit years fall in 1930-2029, as the system's date settings always had them;
        // Qt alone would read "15" as 1915.
        if (d.year() < 1930)
            d = d.addYears(100);
    }
    // With a short form of "dd/MM/yy", "05/03/1915" fails above and is read here as "dd/MM/yyyy".
    // A year written in full keeps its century, since the shift by 100 years has already been
    // passed.
    if (!d.isValid() && !format.contains(QLatin1String("yyyy"))) {
        QString longYear = format;
        longYear.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        d = locale.toDate(t, longYear);
    }
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return d;
}

namespace {

[[noreturn]] void mismatch()
{
    throw AppError(err::TypeMismatch, QStringLiteral("Incompatibilité de type"));
}

// Gives a whole number within lo and hi, both included. Fractions go to the nearest whole and, in
// the default rounding mode, halves go to the even one: 2.5 gives 2 and 3.5 gives 4.
qint64 toWhole(const QVariant &v, qint64 lo, qint64 hi)
{
    bool ok = false;
    qint64 n = 0;
    if (v.metaType().id() == qMetaTypeId<Currency>()) {
        const qint64 raw = v.value<Currency>().raw();
        // Whole amounts are divided as integers, so a large one loses no digits by passing through
        // a double.
        if (raw % Currency::Scale != 0)
            n = qint64(std::nearbyint(double(raw) / Currency::Scale));
        else
            n = raw / Currency::Scale;
        ok = true;
    } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        // The range is tested before the cast, because converting a double that qint64 cannot hold
        // is undefined.
        ok = std::isfinite(d) && d >= double(lo) && d <= double(hi);
        n = ok ? qint64(std::nearbyint(d)) : 0;
    } else if (v.typeId() == QMetaType::Bool) {
        // True counts as -1, as in Basic; the Currency case of coerce does the same.
        n = v.toBool() ? -1 : 0;
        ok = true;
    } else if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        n = s.toLongLong(&ok);
        if (!ok) {
            // Text that is not a plain integer is read by the default locale: "2,5" gives 2 where
            // the comma is the decimal sign.
            const double d = QLocale().toDouble(s, &ok);
            if (!ok)
                mismatch();
            n = qint64(std::nearbyint(d));
        }
    } else {
        n = v.toLongLong(&ok);
    }
    if (!ok)
        mismatch();
    if (n < lo || n > hi)
        throw AppError::overflow();
    return n;
}

}  // namespace

// Null passes for every kind and comes back as an invalid QVariant, so a column that must have a
// value has to be checked elsewhere. The width of a text column is not applied either, as only the
// kind is known here.
QVariant coerce(const QVariant &value, ColumnKind kind)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    const int id = value.typeId();
    switch (kind) {
    case ColumnKind::Text:
    case ColumnKind::Memo:
        if (id == qMetaTypeId<Currency>())
            return value.value<Currency>().toString();
        // Only the date is written, in the locale's short form; a time of day is lost.
        if (id == QMetaType::QDate || id == QMetaType::QDateTime)
            return QLocale().toString(value.toDate(), QLocale::ShortFormat);
        return value.toString();
    case ColumnKind::Byte:
        return int(toWhole(value, 0, 255));
    case ColumnKind::Integer:
        return int(toWhole(value, -32768, 32767));
    case ColumnKind::Long:
        return int(toWhole(value, INT32_MIN, INT32_MAX));
    case ColumnKind::Currency: {
        if (id == qMetaTypeId<Currency>())
            return value;
        if (id == QMetaType::Double || id == QMetaType::Float)
            return QVariant::fromValue(Currency::fromDouble(value.toDouble()));
        if (id == QMetaType::QString) {
            Currency c;
            if (!Currency::tryParse(value.toString(), c))
                mismatch();
            return QVariant::fromValue(c);
        }
        if (id == QMetaType::Bool)
            return QVariant::fromValue(Currency::fromUnits(value.toBool() ? -1 : 0));
        bool ok = false;
        const qint64 n = value.toLongLong(&ok);
        if (!ok)
            mismatch();
        return QVariant::fromValue(Currency::fromUnits(n));
    }
    case ColumnKind::Double: {
        if (id == qMetaTypeId<Currency>())
            return value.value<Currency>().toDouble();
        bool ok = false;
        double d = value.toDouble(&ok);
        if (!ok && id == QMetaType::QString)
            d = QLocale().toDouble(value.toString().trimmed(), &ok);
        if (!ok)
            mismatch();
        return d;
    }
    case ColumnKind::DateTime: {
        if (id == QMetaType::QDateTime)
            return value;
        if (id == QMetaType::QDate)
            return value.toDate().startOfDay();
        if (id == QMetaType::QString) {
            const QString s = value.toString().trimmed();
            // The storage form goes first so that text read from the table never depends on the
            // locale.
            QDateTime dt = dateTimeFromStorage(s);
            if (!dt.isValid()) {
                const QDate d = dateFromText(s);
                if (d.isValid())
                    dt = d.startOfDay();
            }
            if (!dt.isValid())
                mismatch();
            return dt;
        }
        // Numbers and other types are refused; as mismatch never returns, control cannot run on
        // into the Boolean case.
        mismatch();
    }
    case ColumnKind::Boolean:
        if (id == QMetaType::Bool)
            return value;
        // Text must be one of the listed words, in any case: "2" is refused, although the number 2
        // gives true below.
        if (id == QMetaType::QString) {
            const QString s = value.toString().trimmed().toLower();
            if (s == "true" || s == "vrai" || s == "-1" || s == "1")
                return true;
            if (s == "false" || s == "faux" || s == "0")
                return false;
            mismatch();
        }
        return toWhole(value, INT64_MIN, INT64_MAX) != 0;
    case ColumnKind::Untyped:
        return value;
    }
    return value;
}

}  // namespace db
