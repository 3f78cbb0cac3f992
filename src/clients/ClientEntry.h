#pragma once

#include "BirthDate.h"

#include <QString>
#include <QVector>

class QLineEdit;

// The longest text each box of a client's entry takes (the client screen's new client and the
// modification window share the boxes 0 name, 1 first name, 3 address, 4 city, 6 telephone).
namespace ClientEntry {

struct Longueur {
    qint16 field;  // index of the box in txtAssure
    int limit;
};

extern const Longueur Longueurs[5];

// What is said of a box whose text passes its limit, in the current language.
QString Texte_Longueur(const Longueur &rule);

// The rules the boxes' texts (trimmed) break, in their order.
QVector<Longueur> Longueurs_Depassees(const QVector<QLineEdit *> &txtAssure);

// The clients as the lists of clients show them (the client screen's and the deletion window's):
// the number and the names only, in name order. The name index covers these columns, so the file
// is read in name order without a sort.
extern const QString SqlListe;
// For a connection that reads the clients in that order and single rows by their number: a page
// cache larger than the library's own would only keep pages already read, in memory the program
// would then hold for nothing.
extern const QString SqlCacheListe;

// Why the birth date of a client's entry is refused, in the current language; "" when it is
// taken: not a date, a date after today, or a newborn not yet 30 days old.
QString Texte_DtNais_Refusee(const BirthDate::Entry &entry);

}  // namespace ClientEntry
