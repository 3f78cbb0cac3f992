#include "Currency.h"

#include <cmath>

Currency Currency::fromDouble(double value)
{
    // nearbyint follows the default rounding mode, which is to nearest, ties to even.
    return Currency(qint64(std::nearbyint(value * double(Scale))));
}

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
    // The last point or comma followed by at most four digits is the decimal separator;
    // any other point or comma groups thousands.
    int sep = std::max(t.lastIndexOf('.'), t.lastIndexOf(','));
    QString intPart = t, fracPart;
    if (sep >= 0 && t.size() - sep - 1 <= 4 && !(t.size() - sep - 1 == 3 && t.count(t.at(sep)) > 1)) {
        intPart = t.left(sep);
        fracPart = t.mid(sep + 1);
    }
    intPart.remove('.');
    intPart.remove(',');
    if (intPart.isEmpty() && fracPart.isEmpty())
        return false;
    for (QChar c : intPart + fracPart)
        if (!c.isDigit())
            return false;
    if (intPart.size() > 14)
        return false;
    qint64 raw = intPart.isEmpty() ? 0 : intPart.toLongLong() * Scale;
    QString frac = (fracPart + "0000").left(4);
    raw += frac.toLongLong();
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
