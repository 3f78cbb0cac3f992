#pragma once

#include <QString>
#include <QTextEdit>

// The read-only rich text box in which help topics are shown. A topic is shown by giving the box
// the full path of its RTF file; the empty text clears the box.
class RichTextBox : public QTextEdit
{
    Q_OBJECT
public:
    explicit RichTextBox(QWidget *parent = nullptr);

    // Loads the file (its name matched without regard to case) in place of what the box showed.
    // A file that is missing or cannot be read leaves the box empty and raises AppError
    // (53 missing, 75 unreadable, 7 too large) for the caller to report.
    void setFileName(const QString &fullPath);
    // The path last loaded; empty while the box is empty.
    QString fileName() const { return m_fileName; }

private:
    QString m_fileName;
};
