#pragma once

#include <QList>
#include <QString>
#include <QStyle>
#include <initializer_list>

class QAbstractButton;
class QComboBox;
class QEvent;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;

class QWidget;

// Keyboard and focus habits shared by the entry boxes of every window.
namespace WidgetHelpers {

// Enter moves on to the next control, as Tab does.
void enterActsAsTab(QWidget *box);
// Entering the box, by keyboard or mouse, selects its whole text.
void selectAllOnEntry(QWidget *box);
// Only the digits 0 to 9 can be typed or pasted.
void digitsOnly(QLineEdit *box);

// Drops the list down by the window's own doing: the click outside it that closes it also reaches
// the control of the same window it was aimed at, instead of being spent on the closing alone.
// The list opened by the user himself closes as it always does.
void clickThroughDropDown(QComboBox *list);

// A focus event the user made by moving into or out of the control `watched`: not another window
// coming to the front, nor a menu or a list's popup opening or closing, nor the focus given to
// another window, as a window brought back to the front takes it.
bool isUserFocusChange(const QObject *watched, const QEvent *event);

// A box that only shows a value the window computes: read-only, never taking the focus.
QLineEdit *displayBox(QWidget *parent, const QString &name);

// A label whose text is shown as written: names and addresses typed by users are never markup.
QLabel *plainLabel(QWidget *parent, const QString &name, const QString &text = QString());

// The frame of a main window: its toolbar on top, its body taking the rest, its status bar at
// the foot, all edge to edge.
void layOutWindow(QWidget *window, QWidget *toolBar, QLayout *body, QWidget *statusBar);

// A minimised window comes back to its normal size (its other states kept).
void restoreIfMinimised(QWidget *window);

// A command button of the windows' toolbars and panels: never the dialog's default button,
// with the given standard picture (none for SP_CustomBase).
QPushButton *commandButton(QWidget *parent, const QString &name,
                           QStyle::StandardPixmap picture = QStyle::SP_CustomBase);

// Sets a button's caption; screen readers announce it without its mnemonic mark and padding.
void setCaption(QAbstractButton *button, const QString &caption);

// What a click on a toolbar button does with the focus.
enum class ToolBarClick {
    TakesFocus,   // the box being left is checked before the button acts
    LeavesFocus,  // the focus stays in the box being edited
};

// The keyboard of a window as representatives used to Windows expect it. Tab goes round the
// window's inputs and never onto the buttons of its toolbars, whose clicks and accelerators work
// as before. Shown again, or back in front, the window does not have the focus on a toolbar
// button. Tab into a group of options lands on the ticked one. Alt with a key that is no access
// key of the window in front types nothing, in any window of the program.
void windowKeys(QWidget *window, const QList<QWidget *> &toolBars, ToolBarClick click = ToolBarClick::TakesFocus);

// Ctrl+Tab shows the next tab and Ctrl+Shift+Tab the one before, going round past the last and
// the first, wherever the keyboard is in the tabs' window, as in every tabbed dialog.
void tabsTurnFromAnywhere(QTabWidget *tabs);

// A window whose opening left the focus on no input (nowhere, or on a tab strip) has it on its
// first input; a group of options counts where its first option stands, by its ticked one.
void openOnInput(QWidget *window);

// After a box or a modal dialog: a window set up by windowKeys whose focus is on a toolbar button,
// or nowhere, has it back in the input it was last in, else in its first input.
void focusBackOnInput(QWidget *window);

// Tab goes through the controls in the order given, the first keeping its place; a control
// missing (null) is passed over. For a row whose inputs belong to its tick box.
void tabOrder(std::initializer_list<QWidget *> controls);

// Prints the image of a window, landscape, on the default printer, as large as the page allows;
// nothing is said when it cannot.
void printWindowImage(QWidget *window);

}  // namespace WidgetHelpers
