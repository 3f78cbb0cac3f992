#include "Primes.h"

#include "Money.h"
#include "modUtil.h"

QString Formater_Prime(Currency montant)
{
    if (montant == Currency())
        return QString();
    return Money::formatDevise(montant);
}

Currency Prime_Mensuelle(Currency annuelle)
{
    if (annuelle == Currency())
        return Currency();
    // The product in double precision, back to four decimals, then to the cent.
    return modUtil::ArondirCurrency_2decimales(annuelle * 0.09);
}
