#include "ClientEntry.h"

#include "Langue.h"

#include <QLineEdit>

namespace ClientEntry {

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
    return QString();
}

QVector<Longueur> Longueurs_Depassees(const QVector<QLineEdit *> &txtAssure)
{
    QVector<Longueur> out;
    for (const Longueur &rule : Longueurs)
        if (txtAssure[rule.field]->text().trimmed().size() > rule.limit)
            out << rule;
    return out;
}

}  // namespace ClientEntry
