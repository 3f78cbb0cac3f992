/*
 * Turns typed text into a date with its status, and puts a date or the invalid-date text on a
 * label.
 */
#include "BirthDate.h"

#include "Clock.h"
#include "Colors.h"
#include "Langue.h"
#include "db/Types.h"

#include <QLabel>
#include <QLocale>

namespace BirthDate {

Entry read(const QString &text)
{
    Entry entry;
    entry.date = db::dateFromText(text.trimmed());
    // Text that gives no date keeps the default Invalid; today's own date is not after today, so
    // it is Valid.
    if (entry.date.isValid())
        entry.status = entry.date > Clock::today() ? Status::Future : Status::Valid;
    return entry;
}

QString longDate(const QDate &date)
{
    return QLocale().toString(date, QLocale::LongFormat);
}

void showLongDate(QLabel *label, const QDate &date)
{
    if (date.isValid()) {
        label->setText(longDate(date));
        Colors::setRed(label, false);
    } else {
        label->setText(Texte_Langue(" Date invalide ! ", " Invalid date ! "));
        Colors::setRed(label, true);
    }
}

}  // namespace BirthDate
