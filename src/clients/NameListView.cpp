/*
 * Gathers typed keys into one text and moves the current row to an item that begins with it. With
 * a TypedNameRows model, the view keeps the timing and picks the starting row while the model
 * searches; any other model gets Qt's own keyboard search. The row methods go through the model
 * and its selection.
 */
#include "NameListView.h"

#include "NameSearch.h"

#include <QApplication>

NameListView::NameListView(QWidget *parent) : QListView(parent)
{
    // Every entry is one line in one font: the view need not measure a hundred thousand of them.
    setUniformItemSizes(true);
}

void NameListView::keyboardSearch(const QString &search)
{
    const auto *rows = dynamic_cast<const TypedNameRows *>(model());
    if (!rows) {
        QListView::keyboardSearch(search);
        return;
    }
    const int n = count();
    if (n == 0)
        return;
    const QModelIndex current = currentIndex();
    int start = current.isValid() ? current.row() : 0;
    bool skipRow = false;
    const bool timeWasValid = m_inputTime.isValid();
    // restart gives the time since the previous key and begins a new wait; the first key has no
    // previous one and only starts the timer.
    const qint64 elapsed = timeWasValid ? m_inputTime.restart() : 0;
    if (!timeWasValid)
        m_inputTime.start();
    if (search.isEmpty() || !timeWasValid || elapsed > QApplication::keyboardInputInterval()) {
        m_input = search;
        skipRow = current.isValid();
    } else {
        m_input += search;
    }
    // The same letter again ("tt") searches from the next row.
    if (m_input.size() > 1 && m_input.count(m_input.back()) == m_input.size())
        skipRow = true;
    // With 5 rows, a new text typed on row 4 starts from row 0; a text that grows starts from the
    // current row and may stay there.
    if (skipRow)
        start = start < n - 1 ? start + 1 : 0;
    const NameSearch::Typed typed(m_input);
    const int found = rows->nextBeginning(typed, start);
    if (found >= 0)
        setCurrentIndex(model()->index(found, 0, rootIndex()));
}

int NameListView::count() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int NameListView::currentRow() const
{
    return currentIndex().row();
}

void NameListView::setCurrentRow(int row)
{
    QItemSelectionModel::SelectionFlags command = QItemSelectionModel::SelectCurrent;
    if (selectionMode() == SingleSelection)
        command = QItemSelectionModel::ClearAndSelect;
    else if (selectionMode() == NoSelection)
        command = QItemSelectionModel::NoUpdate;
    selectionModel()->setCurrentIndex(model()->index(row, 0, rootIndex()), command);
}
