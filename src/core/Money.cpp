#include "Money.h"

#include <QLocale>

namespace Money {

QString formatDevise(Currency amount, int decimals)
{
    decimals = qBound(0, decimals, 4);
    qint64 step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    const qint64 raw = amount.raw();
    qint64 q = raw / step;
    const qint64 rest = raw % step;
    // Money shown with fewer decimals rounds half away from zero, as the regional format does.
    if (2 * (rest < 0 ? -rest : rest) >= step)
        q += raw < 0 ? -1 : 1;
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // A whole count below 2^53 of the last decimal shown prints back to the same digits.
    const double shown = double(q) / double(scale);
    const QLocale locale;
    return locale.toCurrencyString(shown, locale.currencySymbol(), decimals);
}

QString formatDevise(Currency amount)
{
    return formatDevise(amount, 2);
}

bool parseDevise(const QString &text, Currency &out)
{
    const QLocale locale;
    QString t = text.trimmed();
    const QString symbol = locale.currencySymbol();
    if (!symbol.isEmpty())
        t.remove(symbol);
    t.remove(QLatin1Char('$'));
    t = t.trimmed();
    if (t.isEmpty())
        return false;
    // The regional separators decide: the grouping goes, the decimal mark becomes a point.
    t.remove(locale.groupSeparator());
    t.remove(QChar(' '));
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    const QString point = locale.decimalPoint();
    if (point != QLatin1String("."))
        t.replace(point, QStringLiteral("."));
    if (t.count(QLatin1Char('.')) > 1 || t.contains(QLatin1Char(',')))
        return false;
    return Currency::tryParse(t, out);
}

QString plainNumber(Currency amount)
{
    QString s = amount.toString();
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        s.replace(QLatin1Char('.'), point);
    return s;
}

}  // namespace Money
