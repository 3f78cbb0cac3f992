#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

// Money as a signed 64-bit count of ten-thousandths, never a double.
class Currency
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;

    static constexpr Currency fromRaw(qint64 tenThousandths) { return Currency(tenThousandths); }
    static constexpr Currency fromUnits(qint64 units) { return Currency(units * Scale); }
    static constexpr Currency fromCents(qint64 cents) { return Currency(cents * 100); }
    // Rounds half to even at the fourth decimal, as a conversion to currency always did.
    // Throws AppError 6 (overflow) for a value outside the currency range or not a number.
    static Currency fromDouble(double value);
    // Parses "1234.5678", "-0.5", "1 234,56" or "1,234.56" (more decimals round half to even);
    // false when it is not a number.
    static bool tryParse(const QString &text, Currency &out);

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }
    // Plain text with a point and no grouping; trailing zero decimals dropped ("12.5", "100").
    QString toString() const;
    // Plain text with exactly the given number of decimals (0 to 4), truncated, not rounded.
    QString toString(int decimals) const;

    constexpr Currency operator-() const { return Currency(-m_raw); }
    constexpr Currency operator+(Currency o) const { return Currency(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return Currency(m_raw - o.m_raw); }
    Currency &operator+=(Currency o)
    {
        m_raw += o.m_raw;
        return *this;
    }
    Currency &operator-=(Currency o)
    {
        m_raw -= o.m_raw;
        return *this;
    }
    // Products are exact in 128 bits, then brought back to four decimals half to even.
    Currency operator*(Currency o) const;
    Currency operator*(qint64 factor) const { return Currency(m_raw * factor); }
    Currency operator*(double factor) const { return fromDouble(toDouble() * factor); }

    constexpr bool operator==(Currency o) const { return m_raw == o.m_raw; }
    constexpr bool operator!=(Currency o) const { return m_raw != o.m_raw; }
    constexpr bool operator<(Currency o) const { return m_raw < o.m_raw; }
    constexpr bool operator<=(Currency o) const { return m_raw <= o.m_raw; }
    constexpr bool operator>(Currency o) const { return m_raw > o.m_raw; }
    constexpr bool operator>=(Currency o) const { return m_raw >= o.m_raw; }

private:
    constexpr explicit Currency(qint64 raw) : m_raw(raw) {}
    qint64 m_raw = 0;
};

Q_DECLARE_METATYPE(Currency)
