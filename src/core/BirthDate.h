#pragma once

#include <QDate>
#include <QString>

class QLabel;

// A birth date typed in an entry box, read and shown alike by every window that asks for one.
// The windows keep their own messages and age rules.
namespace BirthDate {

enum class Status { Invalid, Future, Valid };

struct Entry {
    Status status = Status::Invalid;
    QDate date;  // the date read, future or not; invalid when the text is not a date
};

// Reads the text, its surrounding blanks left out, as db::dateFromText does; a date after
// today's (Clock) is Future.
Entry read(const QString &text);

// The date in the regional long form ("15 mars 1980", "March 15, 1980").
QString longDate(const QDate &date);

// Under the birth date box: the long date in black, or, for an invalid date, the invalid-date
// text of the session's language in red.
void showLongDate(QLabel *label, const QDate &date);

}  // namespace BirthDate
