#pragma once

#include <QHash>
#include <QObject>
#include <functional>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

// The change marks of a form's entry controls, from which it tells whether anything is left to
// save. A watched control is marked whenever its value changes, by the user or by the form,
// except while the form's posting flag is up: the form is then showing values, not taking them.
class ChangeMarks : public QObject
{
    Q_OBJECT
public:
    // posting: the form's posting flag; none means every change counts.
    explicit ChangeMarks(std::function<bool()> posting = {}, QObject *parent = nullptr);

    void watch(QLineEdit *box);
    // A check box or a radio button.
    void watch(QAbstractButton *button);
    // A change of the chosen item.
    void watch(QComboBox *list);

    bool isMarked(const QWidget *control) const;
    bool anyMarked() const;
    void clear();

private:
    void mark(QWidget *control);
    void add(QWidget *control);

    std::function<bool()> m_posting;
    QHash<const QWidget *, bool> m_marks;
};
