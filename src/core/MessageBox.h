#pragma once

#include <QFlags>
#include <QList>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

// Every message box and modal dialog of the program goes through here, so that
// tests can answer them in advance instead of blocking in a nested event loop.
// GUI thread only.
class MessageBox
{
public:
    enum Icon { NoIcon, Information, Warning, Critical, Question };

    enum Button {
        Ok = 0x1,
        Cancel = 0x2,
        Yes = 0x4,
        No = 0x8,
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    // One box or dialog as the user would have seen it. For a dialog, title is
    // its window title and dialogName its objectName.
    struct Shown {
        QString title;
        QString text;
        Icon icon = NoIcon;
        Buttons buttons;
        bool isDialog = false;
        QString dialogName;
    };

    // An empty title shows the program title. If defaultButton is not among
    // buttons, the first of Ok, Yes, No, Cancel offered is the default.
    // Escape or closing the window answers Cancel, else No, else Ok.
    static Button show(QWidget *parent, const QString &title, const QString &text, Icon icon = Warning,
                       Buttons buttons = Ok, Button defaultButton = Ok);

    // Runs a modal dialog and returns its result code.
    static int exec(QDialog *dialog);

    // Nobody is there to answer (the desktop session is ending): a box is not shown and answers
    // as Escape would, a dialog is not shown and is rejected. A box or dialog already on screen
    // is closed and answers so too, once its caller is reached again.
    static void setUnattended(bool on);
    // True while a box or dialog is on screen, its caller waiting for its answer.
    static bool isUp();

    // Test side. Switching either way starts afresh: no queued answers, nothing shown.
    static void enableTesting(bool on);
    static bool isTesting();
    // FIFO; with the queue empty a box answers its default button. whileShown plays what happens
    // while the box is up (its event loop runs), before the box returns the answer.
    static void setNextAnswer(Button answer, std::function<void()> whileShown = {});
    static int pendingAnswers();
    // FIFO; the action plays the user on the real dialog and returns its result
    // code. With none queued a dialog is rejected.
    static void setNextDialogAction(std::function<int(QDialog *)> action);
    static int pendingDialogActions();
    static QList<Shown> shown();
    static void clearShown();
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MessageBox::Buttons)
