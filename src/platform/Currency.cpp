#include "Currency.h"

#include "AppError.h"

#include <QStringList>

#include <cmath>

Currency Currency::fromDouble(double value)
{
    // nearbyint follows the default rounding mode, which is to nearest, ties to even.
    const double scaled = std::nearbyint(value * double(Scale));
    // The bounds are powers of two, exact as doubles; NaN fails both tests.
    if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0))
        throw AppError::overflow();
    return Currency(qint64(scaled));
}

namespace {

bool allDigits(QStringView s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// "1,234,567" or "1.234": the first group has one to three digits, every other group three.
bool wellGrouped(const QString &s, QChar sep)
{
    const QStringList groups = s.split(sep);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString &g = groups.at(i);
        if (!allDigits(g) || (i == 0 ? (g.isEmpty() || g.size() > 3) : g.size() != 3))
            return false;
    }
    return true;
}

}  // namespace

bool Currency::tryParse(const QString &text, Currency &out)
{
    QString t = text.trimmed();
    t.remove(QChar(' '));
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    if (t.isEmpty())
        return false;
    bool negative = false;
    if (t.startsWith('-') || t.startsWith('+')) {
        negative = t.startsWith('-');
        t.remove(0, 1);
    }
    // With both marks, the last one is the decimal separator. A single mark is the decimal
    // separator too, unless it comes back again: then it groups thousands.
    const qsizetype lastPoint = t.lastIndexOf('.');
    const qsizetype lastComma = t.lastIndexOf(',');
    QString intPart = t, fracPart;
    QChar grouping;
    if (lastPoint >= 0 && lastComma >= 0) {
        const qsizetype sep = std::max(lastPoint, lastComma);
        grouping = t.at(sep) == '.' ? QChar(',') : QChar('.');
        intPart = t.left(sep);
        fracPart = t.mid(sep + 1);
    } else if (lastPoint >= 0 || lastComma >= 0) {
        const QChar mark = lastPoint >= 0 ? QChar('.') : QChar(',');
        if (t.count(mark) > 1) {
            grouping = mark;
        } else {
            const qsizetype sep = t.indexOf(mark);
            intPart = t.left(sep);
            fracPart = t.mid(sep + 1);
        }
    }
    if (!grouping.isNull() && intPart.contains(grouping)) {
        if (!wellGrouped(intPart, grouping))
            return false;
        intPart.remove(grouping);
    }
    if ((intPart.isEmpty() && fracPart.isEmpty()) || !allDigits(intPart) || !allDigits(fracPart))
        return false;
    while (intPart.size() > 1 && intPart.startsWith('0'))
        intPart.remove(0, 1);
    if (intPart.size() > 14)
        return false;
    qint64 raw = intPart.isEmpty() ? 0 : intPart.toLongLong() * Scale;
    raw += (fracPart + QStringLiteral("0000")).left(4).toLongLong();
    // Digits past the fourth decimal round half to even, as a conversion to currency does.
    if (fracPart.size() > 4) {
        const QStringView rest = QStringView(fracPart).mid(4);
        bool pastHalf = false;
        for (QChar c : rest.mid(1))
            pastHalf = pastHalf || c != QLatin1Char('0');
        if (rest.at(0) > '5' || (rest.at(0) == '5' && (pastHalf || raw % 2 != 0)))
            ++raw;
    }
    out = Currency(negative ? -raw : raw);
    return true;
}

QString Currency::toString() const
{
    QString s = toString(4);
    if (s.contains('.')) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
    }
    return s;
}

QString Currency::toString(int decimals) const
{
    decimals = qBound(0, decimals, 4);
    const quint64 magnitude = m_raw < 0 ? quint64(-(m_raw + 1)) + 1 : quint64(m_raw);
    QString s = QString::number(magnitude / Scale);
    if (decimals > 0)
        s += '.' + QString::number(magnitude % Scale).rightJustified(4, '0').left(decimals);
    return (m_raw < 0 ? QStringLiteral("-") : QString()) + s;
}

Currency Currency::operator*(Currency o) const
{
    const __int128 p = __int128(m_raw) * o.m_raw;
    __int128 q = p / Scale;
    __int128 r = p % Scale;
    // Half to even on the dropped ten-thousandths.
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > Scale || (twice == Scale && (q % 2) != 0))
        q += (p < 0) ? -1 : 1;
    return Currency(qint64(q));
}
