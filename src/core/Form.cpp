#include "Form.h"

#include "MessageBox.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace {
QList<Form *> &registry()
{
    static QList<Form *> forms;
    return forms;
}
}  // namespace

Form::Form(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    registry().append(this);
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
    deleteLater();
    return true;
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
    if (event->key() == Qt::Key_Escape && !m_escapeCloses) {
        event->ignore();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !m_escapeCloses) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form::reject()
{
    if (m_escapeCloses)
        QDialog::reject();
}
