/*
 * Turns premium amounts into the text of their boxes, derives monthly premiums from annual ones,
 * and builds the boxes themselves.
 */
#include "Primes.h"

#include "WidgetHelpers.h"

#include <QLineEdit>

#include "Money.h"
#include "modUtil.h"

QString Formater_Prime(Currency montant)
{
    if (montant == Currency())
        return QString();
    return Money::formatDevise(montant);
}

QString Formatter_UnMontant(const QString &module, Currency montant)
{
    // Stays empty when the formatting throws, because the assignment inside the trapped step is
    // then never reached.
    QString texte;
    modUtil::Trap(
        module, QStringLiteral("Formatter_UnMontant"), [&] { texte = Formater_Prime(montant); }, modUtil::NoIcon);
    return texte;
}

Currency Prime_Mensuelle(Currency annuelle)
{
    // An annual 1234.56 gives 111.1104, hence 111.11 a month.
    if (annuelle == Currency())
        return Currency();
    // The product in double precision, back to four decimals, then to the cent.
    return modUtil::ArondirCurrency_2decimales(annuelle * 0.09);
}

QLineEdit *Boite_Prime(QWidget *parent, const QString &name, const QString &accessibleName)
{
    QLineEdit *box = WidgetHelpers::displayBox(parent, name);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFixedWidth(110);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
    box->setPalette(p);
    // Without a name the box keeps the accessible name it already has, rather than having it
    // blanked.
    if (!accessibleName.isEmpty())
        box->setAccessibleName(accessibleName);
    return box;
}
