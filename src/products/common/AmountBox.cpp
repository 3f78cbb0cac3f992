/*
 * Parses the text of amount boxes through Money::parseDevise and sorts what it refuses: digits
 * alone count as an amount too large, anything else as no amount.
 */
#include "AmountBox.h"

#include "Money.h"
#include "modMain.h"
#include "modUtil.h"

#include <QLineEdit>
#include <limits>

namespace AmountBox {

void Editer(QLineEdit *box)
{
    try {
        if (box->text().trimmed().isEmpty())
            return;
        Currency value;
        // Text that does not parse stays as typed but is still selected.
        if (Money::parseDevise(box->text(), value))
            box->setText(Money::plainNumber(value));
        modMain::Selectionner_Texte(box);
    } catch (...) {
    }
}

namespace {

bool chiffres(const QString &t)
{
    // Starts false for empty text, which the loop alone would accept.
    bool digits = !t.isEmpty();
    for (const QChar c : t)
        digits = digits && c.isDigit();
    return digits;
}

bool montant(const QString &text)
{
    Currency value;
    return Money::parseDevise(text, value);
}

}  // namespace

Currency Lire(const QString &text)
{
    Currency value;
    if (Money::parseDevise(text, value))
        return value;
    throw modUtil::rt::error(chiffres(text.trimmed()) ? modUtil::rt::Overflow : modUtil::rt::TypeMismatch);
}

Currency LireContreBornes(const QString &text)
{
    Currency value;
    if (Money::parseDevise(text, value))
        return value;
    // Thirty nines become the largest Currency, so they exceed any smaller upper bound.
    if (chiffres(text.trimmed()))
        return Currency::fromRaw(std::numeric_limits<qint64>::max());
    throw modUtil::rt::error(modUtil::rt::TypeMismatch);
}

bool SansMontant(const QString &text)
{
    const QString t = text.trimmed();
    // Too many digits give false here, leaving Lire to report the overflow.
    return t.isEmpty() || (!montant(text) && !chiffres(t));
}

}  // namespace AmountBox
