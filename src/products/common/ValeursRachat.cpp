/*
 * Selects the rates of one age at issue, then turns each rate into the printed value.
 */
#include "ValeursRachat.h"

#include "AppError.h"
#include "Money.h"
#include "db/Recordset.h"

namespace ValeursRachat {

void Preparer(db::Recordset &taux, db::Recordset &valeurs, qint16 Age)
{
    valeurs.Requery();
    const QString filtre = QStringLiteral("((Rachat_NbAge = ") + QString::number(Age) + QStringLiteral("))");
    if (taux.filter() != filtre)
        taux.setFilter(filtre);
    if (taux.RecordCount() == 0)
        throw AppError(9999, QStringLiteral(" Erreur - Calcul des valeurs de rachat - âge (") + QString::number(Age)
                                 + QStringLiteral(") non trouvé ! "));
    taux.MoveFirst();
}

QString Texte(double parMille, const Currency &MtBase)
{
    // A rate of 12.358 on 50,000 gives 617.90; less 0.4999 that is 617.4001, shown as 617, where
    // rounding alone would show 618. An exact 617.00 becomes 616.5001 and still shows 617.
    const Currency valeur = Currency::fromDouble(parMille * (MtBase.toDouble() / 1000.0));
    // Less 0.4999 before the whole-dollar format rounds: the whole dollars are shown.
    return Money::formatDevise(valeur - Currency::fromRaw(4999), 0);
}

}  // namespace ValeursRachat
