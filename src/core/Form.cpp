#include "Form.h"

#include "MessageBox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace {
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
}  // namespace

Form::Form(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    registry().append(this);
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

void Form::setVisible(bool visible)
{
    constexpr Qt::WindowStates passing = Qt::WindowMinimized | Qt::WindowActive;
    constexpr Qt::WindowStates sized = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (!visible && isVisible()) {
        m_keptState = windowState() & ~passing;
        m_stateKept = true;
        QDialog::setVisible(false);
        return;
    }
    if (!visible || isVisible() || !m_stateKept) {
        QDialog::setVisible(visible);
        return;
    }
    // Some window managers map a window hidden while maximised at its normal size, though it is
    // still marked maximised: it is shown normal, then asked for its state as a shown window is.
    const Qt::WindowStates minimized = windowState() & Qt::WindowMinimized;
    if (m_keptState & sized)
        setWindowState(minimized | (m_keptState & ~sized));
    QDialog::setVisible(true);
    if ((windowState() & ~passing) != m_keptState)
        setWindowState((windowState() & Qt::WindowMinimized) | m_keptState);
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
        // A button that takes Enter itself (a default one) never sends it here.
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        QPushButton *pressed = focused && focused->isVisible() ? focused : nullptr;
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
