/*
 * Reads and sets widget colours through palettes. The setters change a copy of the widget's
 * palette and hand it back, so its other roles keep their colours.
 */
#include "Colors.h"

#include <QApplication>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

namespace Colors {

QColor red()
{
    return QColor(255, 0, 0);
}

QColor black()
{
    return QColor(0, 0, 0);
}

QColor white()
{
    return QColor(255, 255, 255);
}

QColor menuBarColor()
{
    return QApplication::palette("QMenuBar").color(QPalette::Window);
}

QColor toolTipColor()
{
    return QToolTip::palette().color(QPalette::ToolTipBase);
}

QColor buttonTextColor()
{
    return QApplication::palette().color(QPalette::ButtonText);
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    // Labels draw with WindowText and entry boxes with Text; setting both lets one call serve
    // either kind, and textColor() need read only one.
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    widget->setPalette(pal);
}

QColor textColor(const QWidget *widget)
{
    return widget->palette().color(QPalette::WindowText);
}

void setBackColor(QWidget *box, const QColor &color)
{
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, color);
    box->setPalette(pal);
}

QColor backColor(const QWidget *box)
{
    return box->palette().color(QPalette::Base);
}

void setRed(QWidget *widget, bool red)
{
    // The parameter hides the function red(), so the call needs its namespace.
    setTextColor(widget, red ? Colors::red() : black());
}

}  // namespace Colors
