/*
 * Rounds money to cents, tests divisibility, pauses while the windows stay alive, and writes
 * dates, numbers and amounts in the language held in g_s_Langue. An amount goes from FormatMontant
 * through FormatNum to formatNumber, which checks, splits, rounds and groups the text itself,
 * without floating point. The arithmetic and formatting run inside Trap, so a failure is reported
 * there and the caller gets 0, false or an empty text. The pauses share g_pauses, through which
 * Interrompre_Pauses wakes them; g_b_Fin_App or SessionEnd must already tell of the ending by
 * then, or they go back to waiting.
 */
#include "modUtil.h"

#include "Clock.h"
#include "SessionEnd.h"
#include "modMain.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QTimer>
#include <climits>
#include <cmath>

namespace modUtil {

namespace {

const QString Module = QStringLiteral("modUtil");

// The pauses under way, the innermost last.
QList<QEventLoop *> g_pauses;

// The box of these two names the procedure with a blank after it; the log does not.
ErrorReport boxWithTrailingBlank(const QString &procedure)
{
    ErrorReport how;
    how.boxProcedure = procedure + QChar(' ');
    return how;
}

struct Separators {
    QString decimal;
    QString thousands;
};

Separators separators()
{
    if (g_s_Langue == QLatin1String("F"))
        return {QStringLiteral(","), QStringLiteral(" ")};
    if (g_s_Langue == QLatin1String("A"))
        return {QStringLiteral("."), QStringLiteral(",")};
    // No language chosen yet, or an unknown one: with both separators empty, formatNumber takes
    // only digits behind an optional sign and adds no dollar sign.
    return {};
}

bool isAsciiDigit(QChar c)
{
    // QChar::isDigit would also let in the digits of other scripts, on which the comparison with
    // '5' and the character arithmetic of incrementDigits would go wrong.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool is(QChar c, const QString &single)
{
    // An empty separator matches nothing; that test comes first because at(0) needs a character.
    return !single.isEmpty() && c == single.at(0);
}

// Value of a text of at most 12 digits with an optional leading '-'; "" and "-" are 0.
qint64 plainValue(const QString &text)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    qint64 value = 0;
    for (int i = negative ? 1 : 0; i < text.size(); ++i)
        value = value * 10 + text.at(i).digitValue();
    return negative ? -value : value;
}

// One more in magnitude, written out plainly: "12" -> "13", "-0" -> "-1".
QString growInteger(const QString &integerPart)
{
    const qint64 v = plainValue(integerPart);
    return QString::number(integerPart.startsWith(QLatin1Char('-')) ? v - 1 : v + 1);
}

// Adds one to a text of digits, however long: "1099" -> "1100", "1999" -> "2000".
QString incrementDigits(QString digits)
{
    int i = digits.size() - 1;
    for (; i >= 0; --i) {
        if (digits.at(i) != QLatin1Char('9')) {
            digits[i] = QChar(digits.at(i).unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    // Reached only when no digit stopped the carry: "999" -> "1000". formatNumber never gets here,
    // since its text starts with 1.
    return QLatin1Char('1') + digits;
}

// A sign may stand only in first place and the decimal separator only once. Thousands separators
// may stand anywhere after the first character: the size of the groups is not checked.
bool acceptedCharacters(const QString &text, const Separators &sep)
{
    bool decimalMet = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (i == 0) {
            if (c == QLatin1Char('-') || c == QLatin1Char('+') || isAsciiDigit(c))
                continue;
            // The separator alone holds no digit and is refused; with digits after it, it passes
            // and formatNumber supplies the missing zero.
            if (is(c, sep.decimal) && text.size() > 1) {
                decimalMet = true;
                continue;
            }
            return false;
        }
        if (isAsciiDigit(c) || is(c, sep.thousands))
            continue;
        if (is(c, sep.decimal) && !decimalMet) {
            decimalMet = true;
            continue;
        }
        return false;
    }
    return true;
}

QString formatNumber(const QString &sNombre, bool bPointDecimal, int decimals, bool roundIt, bool group)
{
    const Separators sep = separators();
    const QString trimmed = sNombre.trimmed();
    if (trimmed.isEmpty() || !acceptedCharacters(trimmed, sep))
        return QString();

    QString text = trimmed;
    text.remove(QLatin1Char('+'));
    if (!sep.thousands.isEmpty())
        text.remove(sep.thousands);
    // Counted from 1, so that 0 means no decimal separator: indexOf gives -1 when it finds none.
    const int p = sep.decimal.isEmpty() ? 0 : text.indexOf(sep.decimal) + 1;

    QString number;
    if (p >= 1) {
        QString before = text.left(p - 1);
        before.remove(QLatin1Char('-'));
        // Twelve digits keep plainValue and growInteger far inside 64 bits. The decimals need no
        // such limit, being handled as text.
        if (before.size() > 12)
            return QString();
        QString integerPart;
        QString decimalPart;
        // The minus has no digit after it, as in "-.5". The zero must keep its sign as text,
        // because growInteger reads the sign there: to 0 decimals, "-0" becomes "-1".
        if (text.contains(QLatin1Char('-')) && p == 2) {
            integerPart = QStringLiteral("-0");
            decimalPart = text.mid(p);
        } else if (p == 1) {
            integerPart = QStringLiteral("0");
            decimalPart = text.mid(p);
        } else {
            integerPart = text.left(p - 1);
            decimalPart = text.mid(p);
            if (decimalPart.isEmpty())
                decimalPart = QStringLiteral("0");
        }
        // Only the first dropped digit decides, and a half goes away from zero. In "A", "1.995" to
        // 2 decimals keeps "995"; its last 5 turns "199" into "200", whose leading 2 is the carry,
        // so the integer part becomes 2 and the decimals "00".
        if (roundIt && decimals >= 0 && decimalPart.size() > decimals) {
            decimalPart = decimalPart.left(decimals + 1);
            if (decimalPart.at(decimals) >= QLatin1Char('5')) {
                if (decimals > 0) {
                    // A leading 1 keeps the leading zeros and shows the carry.
                    const QString sum = incrementDigits(QLatin1Char('1') + decimalPart.left(decimals));
                    if (sum.at(0) > QLatin1Char('1'))
                        integerPart = growInteger(integerPart);
                    decimalPart = sum.mid(1);
                } else {
                    integerPart = growInteger(integerPart);
                }
            }
        }
        // -1 skips this and keeps the decimals as given. Otherwise short ones are padded, "5" ->
        // "50" for 2, and long ones are cut, which also drops the digit kept above for rounding.
        if (decimals >= 0) {
            if (decimalPart.size() < decimals)
                decimalPart = decimalPart.leftJustified(decimals, QLatin1Char('0'));
            else
                decimalPart.truncate(decimals);
        }
        number = decimals == 0 ? integerPart : integerPart + sep.decimal + decimalPart;
    } else {
        QString digits = text;
        digits.remove(QLatin1Char('-'));
        if (digits.size() > 12)
            return QString();
        // Going through the value drops leading zeros, "007" -> "7", and turns a lone "-" into
        // "0".
        number = QString::number(plainValue(text));
        if (decimals > 0)
            number += sep.decimal + QString(decimals, QLatin1Char('0'));
    }

    if (bPointDecimal) {
        if (sep.decimal == QLatin1String(","))
            number.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (group) {
        // The sign is set aside so that it is not counted as a digit: "-123456" would otherwise
        // group as "-,123,456".
        QString sign;
        QString body = number;
        if (body.startsWith(QLatin1Char('-'))) {
            sign = QStringLiteral("-");
            body.remove(0, 1);
        }
        const int at = sep.decimal.isEmpty() ? -1 : body.indexOf(sep.decimal);
        const QString integerDigits = at >= 0 ? body.left(at) : body;
        const QString tail = at >= 0 ? body.mid(at) : QString();
        const int head = integerDigits.size() % 3;
        QString grouped = integerDigits.left(head);
        for (int i = head; i < integerDigits.size(); i += 3)
            grouped += sep.thousands + integerDigits.mid(i, 3);
        // When the digits divide evenly by three, the first group also got a separator: ",123,456"
        // loses its first comma.
        if (!sep.thousands.isEmpty() && grouped.startsWith(sep.thousands))
            grouped.remove(0, sep.thousands.size());
        number = sign + grouped + tail;
    }

    if (number.isEmpty())
        return number;
    if (g_s_Langue == QLatin1String("F"))
        return number + QStringLiteral(" $");
    if (g_s_Langue == QLatin1String("A"))
        return QStringLiteral("$") + number;
    return number;
}

}  // namespace

Currency ArondirCurrency_2decimales(Currency curMontant)
{
    Currency result;
    Trap(Module, QStringLiteral("ArondirCurrency_2decimales"), [&] {
        // (amount + 0.005) x 100 in ten-thousandths, floored to whole cents.
        const __int128 shifted = __int128(curMontant.raw()) + 50;
        // Division truncates toward zero, so a negative remainder takes one cent more off to give
        // the floor: -1.236 is raw -12360, shifted -12310, divided -123, then -124. A half goes
        // up: 1.235 gives 1.24, but -1.235 gives -1.23.
        __int128 cents = shifted / 100;
        if (shifted % 100 != 0 && shifted < 0)
            --cents;
        if (cents < INT_MIN || cents > INT_MAX)
            throw rt::error(rt::Overflow);
        result = Currency::fromCents(qint64(cents));
    });
    return result;
}

bool Verifier_Modulo_x(qint32 lngValeur, qint16 iDiviseur)
{
    bool result = false;
    Trap(Module, QStringLiteral("Verifier_Modulo_x"), [&] {
        if (iDiviseur == 0)
            throw rt::error(rt::DivisionByZero);
        // In 32 bits the lowest value divided by -1 would overflow; 64 bits hold it.
        result = qint64(lngValeur) % qint64(iDiviseur) == 0;
    });
    return result;
}

void Pause_Secondes(float sngSecondes)
{
    QElapsedTimer started;
    started.start();
    // NaN waits not at all; a day is more than any caller asks for.
    const double asked = std::isnan(sngSecondes) ? 0.0 : std::min(double(sngSecondes), 86400.0);
    // Rounded up, so that the pause is not shorter than asked; a negative request leaves nothing
    // to wait for. A whole day is 86,400,000 ms, which fits the timer's int.
    const qint64 wanted = qint64(std::ceil(asked * 1000.0));
    qint64 left;
    // Once the program is ending its loops return at once: waiting on would only spin.
    while (!g_b_Fin_App && !SessionEnd::isEnding() && (left = wanted - started.elapsed()) > 0) {
        QEventLoop loop;
        // An event handled in exec may start another pause, so the list can hold several loops. It
        // holds addresses of local objects: each must leave it before its loop goes out of scope.
        g_pauses.append(&loop);
        QTimer::singleShot(int(left), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        g_pauses.removeOne(&loop);
    }
}

void Interrompre_Pauses()
{
    // quit only asks a loop to return. Nested pauses unwind from the innermost, and each tests its
    // while condition again.
    for (QEventLoop *loop : std::as_const(g_pauses))
        loop->quit();
}

QString FormatDateImpression(const QString &sLangue)
{
    static const char *const French[] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                         "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
    static const char *const English[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    QString result;
    Trap(
        Module, QStringLiteral("FormatDateImpression"),
        [&] {
            // Read once, so that day, month and year agree even around midnight.
            const QDate today = Clock::today();
            const QString language = sLangue.isEmpty() ? g_s_Langue : sLangue;
            const QString day = QString::number(today.day()).rightJustified(2, QLatin1Char('0'));
            const QString year = QString::number(today.year()).rightJustified(4, QLatin1Char('0'));
            if (language == QLatin1String("F"))
                result =
                    day + QLatin1Char(' ') + QString::fromUtf8(French[today.month() - 1]) + QStringLiteral(", ") + year;
            else if (language == QLatin1String("A"))
                result = QString::fromUtf8(English[today.month() - 1]) + QLatin1Char(' ') + day + QStringLiteral(", ")
                         + year;
        },
        boxWithTrailingBlank(QStringLiteral("FormatDateImpression")));
    return result;
}

// A refused text gives "" with no report; only an exception shows the box. bPointDecimal turns
// grouping off whatever vSepMilliers says, but the dollar sign stays.
QString FormatNum(const QString &sNombre, bool bPointDecimal, int vNbDecimales, bool vArrondir, bool vSepMilliers)
{
    QString result;
    Trap(
        Module, QStringLiteral("FormatNum"),
        [&] { result = formatNumber(sNombre, bPointDecimal, vNbDecimales, vArrondir, vSepMilliers); },
        boxWithTrailingBlank(QStringLiteral("FormatNum")));
    return result;
}

QString FormatMontant(Currency curMontant, qint16 iNbDecimales)
{
    QString result;
    Trap(Module, QStringLiteral("FormatMontant"), [&] {
        // The plain text a number converts to: no trailing zeros, no zero before the point.
        QString text = curMontant.toString();
        // formatNumber puts the zero back, with its sign if there is one.
        if (text.startsWith(QLatin1String("0.")))
            text.remove(0, 1);
        else if (text.startsWith(QLatin1String("-0.")))
            text.remove(1, 1);
        // Rounding is off, so extra decimals are cut: in "A", 1234.567 to 2 decimals gives
        // "$1,234.56".
        result = FormatNum(text, false, iNbDecimales, false);
    });
    return result;
}

}  // namespace modUtil
