/*
 * Checks what is typed for a client and words the refusals in the current language, and holds the
 * SQL with which the lists of clients are read. Longueurs_Depassees() returns the rules that are
 * broken, and Texte_Longueur() turns each into its message. Texte_DtNais_Refusee() does both steps
 * for the birth date.
 */
#include "ClientEntry.h"

#include "Langue.h"
#include "modAssure.h"

#include <QLineEdit>

namespace ClientEntry {

const QString SqlListe =
    QStringLiteral("SELECT As_NoAssure, As_Nom, As_Prenom FROM tblAssureBase ORDER BY As_Nom, As_Prenom");
const QString SqlCacheListe = QStringLiteral("PRAGMA cache_size = -2000");

const Longueur Longueurs[5] = {{0, 50}, {1, 50}, {3, 50}, {4, 50}, {6, 30}};

QString Texte_Longueur(const Longueur &rule)
{
    struct Libelle {
        qint16 field;
        const char *french;
        const char *english;
    };
    static const Libelle libelles[] = {
        {0, " - Le nom ne peut dépasser ", " - The family name must have less than "},
        {1, " - Le prénom ne peut dépasser ", " - The first name must have less than "},
        {3, " - L'adresse ne peut dépasser ", " - The street address must have less than "},
        {4, " - La ville ne peut dépasser ", " - The city must have less than "},
        {6, " - Le no de téléphone  ne peut dépasser ", " - The telephone number must have less than "},
    };
    for (const Libelle &l : libelles)
        if (l.field == rule.field)
            return Texte_Langue(l.french, l.english) + QString::number(rule.limit)
                   + Texte_Langue(" charactères ", " characters ");
    // A rule for a box that has no label here gets an empty text.
    return QString();
}

QVector<Longueur> Longueurs_Depassees(const QVector<QLineEdit *> &txtAssure)
{
    QVector<Longueur> out;
    // The vector must reach index 6, the last box in the rules. A name of exactly 50 characters
    // passes, 51 breaks the rule, and spaces at either end do not count.
    for (const Longueur &rule : Longueurs)
        if (txtAssure[rule.field]->text().trimmed().size() > rule.limit)
            out << rule;
    return out;
}

QString Texte_DtNais_Refusee(const BirthDate::Entry &entry)
{
    if (entry.status == BirthDate::Status::Invalid)
        return Texte_Langue(" - La date de naissance est invalide ", " - The date of birth is invalid ");
    if (entry.status == BirthDate::Status::Future)
        return Texte_Langue(" La date de naissance ( ", " The date of birth ( ") + BirthDate::longDate(entry.date)
               + Texte_Langue(" ) est plus grande que la date du jour ", " ) is greater than today's date ");
    // The date is used for computing only once the invalid and future cases are out. Days matter
    // only at a computed age of 0: 29 days is refused, 30 is taken.
    if (modAssure::Calcul_AgePlusProcheAniv(entry.date) == 0) {
        const qint16 days = modAssure::CALC_Jours_NouveauNee(entry.date);
        if (days < 30)
            return Texte_Langue("L'enfant à assurer est âgé de ", "The child is ") + QString::number(days)
                   + Texte_Langue(" jours . L'âge minimum est de 30 jours", " days old . The minimum age is 30 days");
    }
    return QString();
}

}  // namespace ClientEntry
