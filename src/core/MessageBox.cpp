#include "MessageBox.h"

#include "Form.h"
#include "WidgetHelpers.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QQueue>
#include <QThread>

namespace {

struct Answer {
    MessageBox::Button button;
    std::function<void()> whileShown;
};

struct TestState {
    bool on = false;
    QQueue<Answer> answers;
    QQueue<std::function<int(QDialog *)>> dialogActions;
    QList<MessageBox::Shown> shown;
};

TestState &state()
{
    static TestState s;
    return s;
}

bool g_unattended = false;

// The boxes and dialogs on screen at this moment, the innermost last: when nobody is there to
// answer any longer, they are closed as Escape would close them.
QList<QPointer<QDialog>> g_up;

// Keeps a box or dialog in g_up while its event loop runs.
class Up
{
public:
    explicit Up(QDialog *dialog) { g_up.append(dialog); }
    ~Up() { g_up.removeLast(); }
    Up(const Up &) = delete;
    Up &operator=(const Up &) = delete;
};

// Once a box or dialog is answered, the window that was in front has the focus in its inputs, not
// on the toolbar button whose click led to the box.
class FocusBack
{
public:
    explicit FocusBack(QWidget *window) : m_window(window) {}
    ~FocusBack()
    {
        if (!g_unattended)
            WidgetHelpers::focusBackOnInput(m_window);
    }
    FocusBack(const FocusBack &) = delete;
    FocusBack &operator=(const FocusBack &) = delete;

private:
    QPointer<QWidget> m_window;
};

// The splash keeps above every other window: while a box or dialog waits for the user, it steps
// aside, and comes back once the box is answered unless it went meanwhile.
class SplashAside
{
public:
    SplashAside()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->windowType() == Qt::SplashScreen && w->isVisible()) {
                m_aside.append(w);
                w->hide();
            }
        }
    }
    ~SplashAside()
    {
        for (const QPointer<QWidget> &w : m_aside) {
            const auto *form = qobject_cast<const Form *>(w.data());
            if (!w || (form && form->isUnloaded()) || g_unattended)
                continue;
            // Back as it was, without taking the focus from the window the user is in.
            w->setAttribute(Qt::WA_ShowWithoutActivating);
            w->show();
        }
    }
    SplashAside(const SplashAside &) = delete;
    SplashAside &operator=(const SplashAside &) = delete;

private:
    QList<QPointer<QWidget>> m_aside;
};

// The window a box stands over: a splash stepping aside is none.
QWidget *owner(QWidget *parent)
{
    QWidget *w = parent ? parent : QApplication::activeWindow();
    return w && w->window()->windowType() == Qt::SplashScreen ? nullptr : w;
}

MessageBox::Buttons offered(MessageBox::Buttons buttons)
{
    return buttons ? buttons : MessageBox::Buttons(MessageBox::Ok);
}

MessageBox::Button effectiveDefault(MessageBox::Buttons buttons, MessageBox::Button wanted)
{
    if (buttons.testFlag(wanted))
        return wanted;
    for (MessageBox::Button b : {MessageBox::Ok, MessageBox::Yes, MessageBox::No, MessageBox::Cancel}) {
        if (buttons.testFlag(b))
            return b;
    }
    return MessageBox::Ok;
}

MessageBox::Button escapeAnswer(MessageBox::Buttons buttons)
{
    if (buttons.testFlag(MessageBox::Cancel))
        return MessageBox::Cancel;
    if (buttons.testFlag(MessageBox::No))
        return MessageBox::No;
    return MessageBox::Ok;
}

QMessageBox::StandardButton toQt(MessageBox::Button b)
{
    switch (b) {
    case MessageBox::Ok:
        return QMessageBox::Ok;
    case MessageBox::Cancel:
        return QMessageBox::Cancel;
    case MessageBox::Yes:
        return QMessageBox::Yes;
    case MessageBox::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon toQt(MessageBox::Icon icon)
{
    switch (icon) {
    case MessageBox::NoIcon:
        return QMessageBox::NoIcon;
    case MessageBox::Information:
        return QMessageBox::Information;
    case MessageBox::Warning:
        return QMessageBox::Warning;
    case MessageBox::Critical:
        return QMessageBox::Critical;
    case MessageBox::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

MessageBox::Button runBox(QWidget *parent, const QString &title, const QString &text, MessageBox::Icon icon,
                          MessageBox::Buttons buttons, MessageBox::Button defaultButton)
{
    const SplashAside aside;
    QMessageBox box(toQt(icon), title, text, QMessageBox::NoButton, owner(parent));
    // Texts carry client names and notes; a '<' in them must not turn into markup.
    box.setTextFormat(Qt::PlainText);
    for (MessageBox::Button b : {MessageBox::Ok, MessageBox::Yes, MessageBox::No, MessageBox::Cancel}) {
        if (buttons.testFlag(b))
            box.addButton(toQt(b));
    }
    box.setDefaultButton(toQt(defaultButton));
    const MessageBox::Button escape = escapeAnswer(buttons);
    box.setEscapeButton(box.button(toQt(escape)));

    int result;
    {
        const Up up(&box);
        result = box.exec();
    }
    if (g_unattended)
        return escape;
    for (MessageBox::Button b : {MessageBox::Ok, MessageBox::Yes, MessageBox::No, MessageBox::Cancel}) {
        if (result == toQt(b))
            return b;
    }
    return escape;
}

}  // namespace

MessageBox::Button MessageBox::show(QWidget *parent, const QString &title, const QString &text, Icon icon,
                                    Buttons buttons, Button defaultButton)
{
    Q_ASSERT(!qApp || QThread::currentThread() == qApp->thread());
    buttons = offered(buttons);
    defaultButton = effectiveDefault(buttons, defaultButton);
    if (g_unattended)
        return escapeAnswer(buttons);
    const FocusBack focusBack(parent ? parent->window() : QApplication::activeWindow());
    const QString shownTitle = title.isEmpty() ? QCoreApplication::applicationName() : title;

    TestState &s = state();
    if (!s.on)
        return runBox(parent, shownTitle, text, icon, buttons, defaultButton);

    s.shown.append({shownTitle, text, icon, buttons, false, QString()});
    if (s.answers.isEmpty())
        return defaultButton;
    // Taken off the queue first: what happens while the box is up may itself open boxes.
    const Answer answer = s.answers.dequeue();
    if (!buttons.testFlag(answer.button))
        qWarning("MessageBox: queued answer 0x%x is not offered by the box \"%s\"", unsigned(answer.button),
                 qPrintable(text));
    if (answer.whileShown)
        answer.whileShown();
    return answer.button;
}

int MessageBox::exec(QDialog *dialog)
{
    Q_ASSERT(dialog);
    if (g_unattended) {
        dialog->setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    QWidget *front = QApplication::activeWindow();
    const FocusBack focusBack(front != dialog ? front : nullptr);
    TestState &s = state();
    if (!s.on) {
        int result;
        {
            const SplashAside aside;
            const Up up(dialog);
            result = dialog->exec();
        }
        if (!g_unattended)
            return result;
        dialog->setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }

    s.shown.append({dialog->windowTitle(), QString(), NoIcon, Buttons(), true, dialog->objectName()});
    if (s.dialogActions.isEmpty()) {
        dialog->setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    // Taken off the queue first: the action may itself open boxes or dialogs.
    const std::function<int(QDialog *)> action = s.dialogActions.dequeue();
    const int result = action(dialog);
    dialog->setResult(result);
    return result;
}

void MessageBox::setUnattended(bool on)
{
    g_unattended = on;
    if (!on)
        return;
    // Innermost first; each returns to its caller once its event loop is reached again.
    for (qsizetype i = g_up.size() - 1; i >= 0; --i)
        if (QDialog *dialog = g_up.at(i))
            dialog->done(QDialog::Rejected);
}

bool MessageBox::isUp()
{
    return !g_up.isEmpty();
}

void MessageBox::enableTesting(bool on)
{
    TestState &s = state();
    s = TestState();
    s.on = on;
}

bool MessageBox::isTesting()
{
    return state().on;
}

void MessageBox::setNextAnswer(Button answer, std::function<void()> whileShown)
{
    state().answers.enqueue({answer, std::move(whileShown)});
}

int MessageBox::pendingAnswers()
{
    return int(state().answers.size());
}

void MessageBox::setNextDialogAction(std::function<int(QDialog *)> action)
{
    state().dialogActions.enqueue(std::move(action));
}

int MessageBox::pendingDialogActions()
{
    return int(state().dialogActions.size());
}

QList<MessageBox::Shown> MessageBox::shown()
{
    return state().shown;
}

void MessageBox::clearShown()
{
    state().shown.clear();
}
