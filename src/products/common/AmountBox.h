#pragma once

#include "Currency.h"

#include <QString>

class QLineEdit;

// The amount boxes of the calculator forms: bare digits while being edited, the regional money
// format otherwise.
namespace AmountBox {

// Entering a box that holds an amount: the amount as bare digits, the whole text selected. An
// empty box is left as it is; nothing here ever fails.
void Editer(QLineEdit *box);

// The amount a box's text holds, read with the regional settings. Digits too many for money
// raise the overflow error (6), any other text that is no amount the type mismatch (13), as the
// conversion to currency always did.
Currency Lire(const QString &text);

}  // namespace AmountBox
