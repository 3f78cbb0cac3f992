#pragma once

#include <QElapsedTimer>
#include <QListView>

// A list of clients that a user searches by typing a name, as in any list: keys typed within the
// keyboard input interval make one text, searched from the current row (from the next one for a
// new text, or for one letter typed again and again), going round past the end. A model that is
// a TypedNameRows finds the items, with the names' rule. The view also answers as a list box
// does, by row.
class NameListView : public QListView
{
public:
    explicit NameListView(QWidget *parent = nullptr);

    void keyboardSearch(const QString &search) override;

    int count() const;
    int currentRow() const;
    // As a list box makes a row current: in a list of several choices it joins the selection.
    void setCurrentRow(int row);

private:
    QElapsedTimer m_inputTime;
    QString m_input;
};
