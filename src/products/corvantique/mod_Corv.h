#pragma once

#include "Currency.h"

#include <QString>
#include <QtGlobal>

// Corvantique rate, factor, parameter and requirement tables, open for the program's life, and
// the calculators the Corvantique form prices its coverages with. Every calculator reports its
// own errors: a premium, factor or maximum that cannot be found comes back as 0, a requirement
// text as "". Premiums are annual and rounded to the cent. Sex is "H"/"F", smoker "Oui"/"Non".
namespace mod_Corv {

// Opens the connection, the 22 tables and the product parameters, once, at start-up. A failure
// is reported once; what opened before it keeps working and start-up goes on.
void Initialiser_RecordSets();

// Life. T1 per 1000 of the amount (the 100 000-and-over columns from 100 000 exactly); the rate
// used is handed back in Taux, which a failed lookup leaves as it was.
Currency CALC_CORV_VIE_T1(Currency Montant, qint16 Age, const QString &Sexe, const QString &Fumeur, Currency &Taux);
// Insurability option of T1, from the rate the last T1 premium of the same person handed back.
Currency CALC_CORV_BAGA(Currency MtOption, Currency TauxT1);
Currency CALC_CORV_VIE_MMA(Currency Montant, qint16 Age, const QString &Sexe);
// Children's coverage: a flat 10 000 at the rate of the insured's age.
Currency CALC_CORV_VIE_PAC(qint16 Age);
// T100 with its premium-waiver loading (of the other person when bAutre) and the 50.00 fee; the
// loaded rate is handed back in Taux.
Currency CALC_CORV_VIE_T100(Currency Montant, qint16 Age, const QString &Sexe, const QString &Fumeur, Currency &Taux,
                            bool bAutre, qint16 AgeAutre, const QString &SexeAutre);
// Smallest of 10 000, 20 000, 30 000 whose premium reaches 150.00; T1 only for ages 18 to 64
// (0 otherwise).
Currency CALC_CORV_VIE_T1_Montant_MIN(qint16 Age, const QString &Sexe, const QString &Fumeur);
Currency CALC_CORV_VIE_T100_Montant_MIN(qint16 Age, const QString &Sexe, const QString &Fumeur);

// Largest monthly disability benefit for an annual salary and family situation, as stored.
Currency CALC_Corv_Indemnite_Max_Salaire(Currency Salaire, bool bConjoint, qint16 NbEnfants);

// Disability factors. The class lookup also names the class's tier table ("A", "2A", "4A") in
// CdTable, empty after a failure. The CSST factor is 1 without a lookup when bCSST.
Currency CALC_CORV_INVAL_Get_Fact_Classe_Risque(const QString &CdClasse, QString &CdTable);
Currency CALC_CORV_INVAL_Get_Fact_Sexe(qint16 Age, const QString &Sexe);
Currency CALC_CORV_INVAL_Get_Fact_Fume(const QString &Fumeur);
Currency CALC_CORV_INVAL_Get_Fact_CSST(bool bCSST, qint16 Age, const QString &CdClasse, const QString &Sexe);
Currency CALC_CORV_INVAL_Get_Fact_OccPropre(const QString &CdClasse, qint16 NbOccPropre);

// Tier base rate per 100 of monthly benefit by age, duration code (2, 5, 55, 60, 65) and waiting
// period (14, 30, 60, 90, 120, 180 days); a code outside these lists gives 0 without a message.
Currency CALC_CORV_INVAL_Get_Taux_Palier_A(qint16 Age, qint16 CdDuree, qint16 NbCarence);
Currency CALC_CORV_INVAL_Get_Taux_Palier_2A(qint16 Age, qint16 CdDuree, qint16 NbCarence);
Currency CALC_CORV_INVAL_Get_Taux_Palier_4A(qint16 Age, qint16 CdDuree, qint16 NbCarence);

// Disability tier. A class naming no tier table, or any factor or rate that cannot be found, is
// reported and gives 0 rather than a premium of the fixed fee alone.
Currency CALC_CORV_INVAL_Palier(Currency MtMensuel, const QString &CdClasse, bool bCSST, qint16 Age,
                                const QString &Sexe, const QString &Fumeur, qint16 CdDuree, qint16 NbCarence,
                                qint16 NbOccPropre);
// Business overhead expense, classes 3A and 4A.
Currency CALC_CORV_INVAL_FGE(Currency MtMensuel, const QString &CdClasse, qint16 Age, const QString &Sexe,
                             const QString &Fumeur);
// Riders of a tier, from its annual premium. Index: "IPC" or the fixed kind, durations 55/60/65.
Currency CALC_Corv_INVAL_Gar_InvalPartielle(Currency PrimePalier);
Currency CALC_CORV_INVAL_GAR_Index(Currency PrimePalier, qint16 Age, const QString &CdIndex, qint16 CdDuree);
Currency CALC_Corv_INVAL_Gar_BAGA(Currency MtOption, Currency PrimePalier, Currency MtMensuelPalier);

// Health. Base and dental: the yearly rate of the class, protection ("I", "M", "F") and age band
// times the adjustment factor valid today (both ends inclusive). Critical illness: per 1000 of
// the amount plus 50.00.
Currency CALC_CORV_MAL_Base(bool bMedicament, const QString &CdClasse, const QString &CdProtect, qint16 Age);
Currency CALC_CORV_MAL_Dentaire(const QString &CdClasse, const QString &CdProtect, qint16 Age);
Currency CALC_CORV_MAL_Redoute(Currency Montant, qint16 Age, const QString &Sexe, const QString &Fumeur);

// The underwriting requirement text of an age and an amount (bounds inclusive).
QString Calc_Corv_Exigence(qint16 Age, Currency Montant);

// How many lookups since the last loading filtered their table anew; a lookup with the same key
// as the one before it on its table keeps the filter.
int NbFiltresChanges();

}  // namespace mod_Corv
