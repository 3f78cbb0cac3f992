/*
 * Keeps one flag per watched control in a hash: each watch() enters the control unmarked and ties
 * its change signal to mark(), which raises the flag unless the form is posting.
 */
#include "ChangeMarks.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

ChangeMarks::ChangeMarks(std::function<bool()> posting, QObject *parent)
    : QObject(parent),
      m_posting(std::move(posting))
{
}

void ChangeMarks::add(QWidget *control)
{
    m_marks.insert(control, false);
    // The hash holds bare pointers, so a destroyed control must take its entry along, or
    // anyMarked() could go on counting it.
    connect(control, &QObject::destroyed, this, [this, control] { m_marks.remove(control); });
}

void ChangeMarks::watch(QLineEdit *box)
{
    add(box);
    connect(box, &QLineEdit::textChanged, this, [this, box] { mark(box); });
}

void ChangeMarks::watch(QAbstractButton *button)
{
    add(button);
    connect(button, &QAbstractButton::toggled, this, [this, button] { mark(button); });
}

void ChangeMarks::watch(QComboBox *list)
{
    add(list);
    connect(list, &QComboBox::currentIndexChanged, this, [this, list] { mark(list); });
}

void ChangeMarks::mark(QWidget *control)
{
    // An empty function cannot be called, hence the first test.
    if (m_posting && m_posting())
        return;
    m_marks[control] = true;
}

bool ChangeMarks::isMarked(const QWidget *control) const
{
    // A control that was never watched reads as unmarked.
    return m_marks.value(control, false);
}

bool ChangeMarks::anyMarked() const
{
    for (const bool marked : m_marks)
        if (marked)
            return true;
    return false;
}

void ChangeMarks::clear()
{
    for (bool &marked : m_marks)
        marked = false;
}
