#pragma once

#include <QStringList>

class QWidget;

namespace TestSupport {

// What assistive tools read as the control's name: its accessible name, or for a drop-down list,
// whose name is the item it shows, the label that labels it.
QString accessibleName(const QWidget *control);

// The controls of a window that a user reaches (buttons, entry boxes, lists) and that assistive
// tools would read without a name, by object name. Controls the window keeps hidden are left out.
QStringList unnamedControls(const QWidget *window);

}  // namespace TestSupport
