#include "AmountBox.h"

#include "Money.h"
#include "modMain.h"
#include "modUtil.h"

#include <QLineEdit>

namespace AmountBox {

void Editer(QLineEdit *box)
{
    try {
        if (box->text().trimmed().isEmpty())
            return;
        Currency value;
        if (Money::parseDevise(box->text(), value))
            box->setText(Money::plainNumber(value));
        modMain::Selectionner_Texte(box);
    } catch (...) {
    }
}

Currency Lire(const QString &text)
{
    Currency value;
    if (Money::parseDevise(text, value))
        return value;
    const QString t = text.trimmed();
    bool digits = !t.isEmpty();
    for (const QChar c : t)
        digits = digits && c.isDigit();
    throw modUtil::rt::error(digits ? modUtil::rt::Overflow : modUtil::rt::TypeMismatch);
}

}  // namespace AmountBox
