#pragma once

#include "Currency.h"

#include <QString>

class QLineEdit;
class QWidget;

// The premiums of a calculator form: how a premium box shows an amount, and what an annual
// premium costs by the month.

// The text of a premium box: empty for 0 (a coverage not chosen shows nothing), otherwise the
// amount as the regional settings write money.
QString Formater_Prime(Currency montant);

// The same text for a form's premium boxes: an amount that cannot be written is reported under
// the form's module, without icon, and shows nothing.
QString Formatter_UnMontant(const QString &module, Currency montant);

// The monthly premium of an annual premium: 9 % of it to the cent; exactly 0 for 0.
Currency Prime_Mensuelle(Currency annuelle);

// A box that shows a premium or a total: read-only, right-aligned, on pale yellow.
QLineEdit *Boite_Prime(QWidget *parent, const QString &name, const QString &accessibleName = QString());
