/*
 * Loads an RTF file straight into the widget's own document and remembers its path only once the
 * load succeeds.
 */
#include "RichTextBox.h"

#include "rtf/RtfReader.h"

RichTextBox::RichTextBox(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void RichTextBox::setFileName(const QString &fullPath)
{
    if (fullPath.isEmpty()) {
        clear();
        m_fileName.clear();
        return;
    }
    try {
        RtfReader::loadFile(fullPath, document());
    } catch (...) {
        // Wipes whatever a failed load left in the live document before the exception goes on.
        clear();
        m_fileName.clear();
        throw;
    }
    m_fileName = fullPath;
    moveCursor(QTextCursor::Start);
    ensureCursorVisible();
}
