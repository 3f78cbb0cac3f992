#pragma once

#include "Currency.h"

#include <QColor>
#include <QString>

class QWidget;

// Colours and regional amounts shared by the Velmora windows.
namespace VelmoraUi {

QColor red();
QColor black();
QColor white();
// The system colours a disabled entry box and a locked age box take.
QColor menuBarColor();
QColor toolTipColor();

// Caption colour of a label or a check box.
void setTextColor(QWidget *widget, const QColor &color);
QColor textColor(const QWidget *widget);
// Background of an entry box.
void setBackColor(QWidget *box, const QColor &color);
QColor backColor(const QWidget *box);

// An amount as the regional settings write money (sign, grouping), with that many decimals.
QString formatDevise(Currency amount, int decimals);
// The regional default number of decimals of money.
QString formatDevise(Currency amount);

// Reads an amount written as the regional settings write numbers or money ("100 000 $",
// "1,000.50", "25000"); false when the text is not an amount or does not fit the currency range.
bool parseDevise(const QString &text, Currency &out);
// The amount's plain digits with the regional decimal separator ("100000", "1234,5").
QString plainNumber(Currency amount);

}  // namespace VelmoraUi
