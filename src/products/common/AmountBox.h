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

// The amount a box's bounds are checked on: as Lire reads it, except that digits alone, too many
// for any amount, lie beyond every bound of a box instead of raising the overflow error.
Currency LireContreBornes(const QString &text);

// A text that holds no amount at all: blank, or neither an amount nor digits (only pasting brings
// such a text into a digits-only box), which Lire refuses with the type mismatch.
bool SansMontant(const QString &text);

}  // namespace AmountBox
