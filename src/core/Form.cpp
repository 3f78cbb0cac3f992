#include "Form.h"

#include "MessageBox.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

namespace {
constexpr Qt::WindowStates Passing = Qt::WindowMinimized | Qt::WindowActive;
constexpr Qt::WindowStates Sized = Qt::WindowMaximized | Qt::WindowFullScreen;

QList<Form *> &registry()
{
    static QList<Form *> forms;
    return forms;
}

// One entry per load in progress, innermost last: whether its window has been constructed yet.
QList<bool> &loads()
{
    static QList<bool> claimed;
    return claimed;
}

bool isInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// An unloaded window only waits to be deleted, its rows and connections closed: what the user
// pressed, typed or clicked into it before is no longer acted upon. A button pressed by its
// accelerator is clicked a tenth of a second later, from a timer; the program's end unloads the
// windows meanwhile and then lets the pending events run, and the click would start a save on the
// closed rows of a form that has already noted its quote as left unsaved. Input still waiting
// among the events is dropped alike (Qt still takes a window it has just hidden for the active one).
class UnloadedTakesNoInput : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool pending = event->type() == QEvent::Timer && qobject_cast<QAbstractButton *>(watched);
        if (!pending && !isInput(event))
            return false;
        // A window's own shortcuts (QShortcut) are objects of the window.
        QObject *owner = watched;
        while (owner && !owner->isWidgetType())
            owner = owner->parent();
        const auto *form = owner ? qobject_cast<const Form *>(static_cast<QWidget *>(owner)->window()) : nullptr;
        return form && form->isUnloaded();
    }
};
}  // namespace

Form::Form(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    registry().append(this);
    static QPointer<UnloadedTakesNoInput> filter;
    if (!filter && QCoreApplication::instance()) {
        filter = new UnloadedTakesNoInput(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
    // The base is constructed first: the first window of a load is the one being loaded.
    if (!loads().isEmpty() && !loads().last()) {
        loads().last() = true;
        m_loading = true;
    }
}

Form::~Form()
{
    registry().removeAll(this);
}

QList<Form *> Form::loadedForms()
{
    QList<Form *> out;
    for (Form *f : registry())
        if (!f->isUnloaded())
            out.append(f);
    return out;
}

void Form::UnloadAll()
{
    // A closing handler may unload other windows: hold them by guarded pointers.
    QList<QPointer<Form>> forms;
    for (Form *form : loadedForms())
        forms.append(form);
    for (const QPointer<Form> &form : forms)
        if (form && !form->isUnloaded())
            form->Unload();
}

bool Form::Unload()
{
    // Not through close(): Qt skips the close event of a dialog that ended a modal display,
    // and such a window must still run its closing handler.
    if (m_unloaded)
        return true;
    if (m_closing)
        return false;
    m_closing = true;
    const bool go = queryUnload();
    m_closing = false;
    if (!go)
        return false;
    m_unloaded = true;
    formUnloaded();
    // Ends a modal display, if any, and hides the window.
    QDialog::done(QDialog::Rejected);
    // A nested event loop (an error box of the loading) would delete it under its constructor.
    if (!m_loading)
        deleteLater();
    return true;
}

Form::Loading::Loading()
{
    loads().append(false);
}

Form::Loading::~Loading()
{
    loads().removeLast();
}

void Form::Loading::finished(Form *form)
{
    form->m_loading = false;
    if (form->m_unloaded) {
        // The rest of its loading may have shown it again.
        form->hide();
        form->deleteLater();
    }
}

// A window manager still busy with the hide when the window is mapped again drops the state the
// window is mapped with, as it lets the hidden window go, and maps it normal. Until the window is
// on screen in the state it left in, that state is asked for again whenever another is reported.
class Form::KeptState : public QObject
{
public:
    explicit KeptState(Form *form) : QObject(form), m_form(form) { form->installEventFilter(this); }

    void watch(Qt::WindowStates wanted)
    {
        m_wanted = wanted;
        m_on = true;
        if (QWindow *window = m_form->windowHandle(); window && window != m_window) {
            m_window = window;
            window->installEventFilter(this);
        }
        check();
    }

    void stop() { m_on = false; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_on && !m_checking
            && ((watched == m_form && event->type() == QEvent::WindowStateChange)
                || (watched == m_window && event->type() == QEvent::Expose)))
            check();
        return false;
    }

private:
    void check()
    {
        m_checking = true;
        if ((m_form->windowState() & ~Passing) != m_wanted)
            m_form->setWindowState((m_form->windowState() & Qt::WindowMinimized) | m_wanted);
        else if (m_window && m_window->isExposed())
            m_on = false;
        m_checking = false;
    }

    Form *m_form;
    QPointer<QWindow> m_window;
    Qt::WindowStates m_wanted;
    bool m_on = false;
    bool m_checking = false;
};

void Form::setVisible(bool visible)
{
    if (!visible && isVisible()) {
        if (m_keptStateBack)
            m_keptStateBack->stop();
        m_keptState = windowState() & ~Passing;
        m_keptGeometry = geometry();
        m_stateKept = true;
        QDialog::setVisible(false);
        return;
    }
    if (!visible || isVisible() || !m_stateKept) {
        QDialog::setVisible(visible);
        return;
    }
    // Under X a window manager lets a hidden maximised window go at its normal size, which may be
    // smaller than the window now needs, and a size asked for un-maximises a window, as does a
    // move. Size and state go back on while the window is hidden, the size first as it drops the
    // state, so that it is mapped as it left; and it is shown as a window already sized and
    // placed, which a dialog being shown is not otherwise: sized to its contents and centred.
    // Never through the normal state: that request, reaching a window manager still busy with the
    // hide, undoes the state just as the window manager reads it.
    const bool sized = testAttribute(Qt::WA_Resized);
    const bool placed = testAttribute(Qt::WA_Moved);
    if (m_keptState & Sized) {
        if (geometry() != m_keptGeometry)
            setGeometry(m_keptGeometry);
        setAttribute(Qt::WA_Resized);
        setAttribute(Qt::WA_Moved);
    }
    if ((windowState() & ~Passing) != m_keptState)
        setWindowState((windowState() & Qt::WindowMinimized) | m_keptState);
    QDialog::setVisible(true);
    setAttribute(Qt::WA_Resized, sized);
    setAttribute(Qt::WA_Moved, placed);
    if (m_keptState & Sized) {
        if (!m_keptStateBack)
            m_keptStateBack = new KeptState(this);
        m_keptStateBack->watch(m_keptState);
    }
}

void Form::showRestored()
{
    show();
    if (windowState() & Qt::WindowMinimized)
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
}

int Form::ShowModal()
{
    return MessageBox::exec(this);
}

void Form::setHourglass(bool on)
{
    if (on)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void Form::closeEvent(QCloseEvent *event)
{
    if (m_unloaded || Unload())
        event->accept();
    else
        event->ignore();
}

void Form::keyPressEvent(QKeyEvent *event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A button that takes Enter itself (a default one) never sends it here. A tool button
        // (the preview's bar) is pressed as a push button is; a check box or an option is not.
        QAbstractButton *focused = qobject_cast<QPushButton *>(focusWidget());
        if (auto *tool = qobject_cast<QToolButton *>(focusWidget()); tool && !tool->isCheckable())
            focused = tool;
        QAbstractButton *pressed = focused && focused->isVisible() ? focused : nullptr;
        if (!pressed)
            for (QPushButton *b : findChildren<QPushButton *>())
                if (b->isDefault() && b->window() == this && b->isVisible()) {
                    pressed = b;
                    break;
                }
        if (plain && pressed && pressed->isEnabled())
            pressed->click();
        else
            event->ignore();
        return;
    }
    case Qt::Key_Escape:
        if (plain && m_escapeCloses)
            close();
        else
            event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void Form::reject()
{
    if (m_escapeCloses)
        QDialog::reject();
}
