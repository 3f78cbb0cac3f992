#pragma once

#include <QColor>

class QWidget;

// The colours the windows give their captions and entry boxes.
namespace Colors {

QColor red();
QColor black();
QColor white();
// The system colours a disabled entry box and a locked age box take.
QColor menuBarColor();
QColor toolTipColor();
// The system colour of a button's caption, which a label in no particular state takes.
QColor buttonTextColor();

// Caption colour of a label or a check box; an entry box's text takes it too.
void setTextColor(QWidget *widget, const QColor &color);
QColor textColor(const QWidget *widget);
// Background of an entry box.
void setBackColor(QWidget *box, const QColor &color);
QColor backColor(const QWidget *box);

// A caption in red marks a value to correct; black, one that is right.
void setRed(QWidget *widget, bool red);

}  // namespace Colors
