#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// Services about the insured person shared by several windows: the client-number counter of
// TQ_Assur.mdb, the age computations and the English display of the stored codes.
namespace modAssure {

// Opens the client database and its counter row, kept open for the program's life.
void Initialiser_RecordSets();
// The next client number, already written back to the counter; 0 when it could not be had.
qint32 Get_Prochain_NoAssure();

// Age in days (never negative); a birth date too far back to count is reported and gives 0.
qint16 CALC_Jours_NouveauNee(const QDate &dtNaissance);
// Age at the last birthday.
qint16 Calcul_Age_DernierAniversaire(const QDate &dtNaissance);
// Age at the nearest birthday: the one of last year, this year or next year within 183 days.
qint16 Calcul_AgePlusProcheAniv(const QDate &dtNaissance);

// "H" -> "M", "F" -> "F", anything else "".
QString Get_Code_Sexe_Ang(const QString &sCode);
// "Oui" -> "Yes", "Non" -> "No", anything else "".
QString Get_Code_Fumeur_Ang(const QString &sCode);

// For tests: closes the counter and forgets the calls made, as at start-up.
void resetForTests();

}  // namespace modAssure
