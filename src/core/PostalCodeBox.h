#pragma once

#include <QLineEdit>

// The box of a Canadian postal code, alike in every window: letter, digit, letter, blank,
// digit, letter, digit, the letters in capitals. A character typed, pasted or dropped where it
// does not belong is refused with a beep; it never slides on to a later place. The caller
// names the box and sizes it.
class PostalCodeBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit PostalCodeBox(QWidget *parent = nullptr);

    // Shows a stored code with each character in its place.
    void setStoredValue(const QString &value);
    // The code to store: what the box shows, an open place read as a blank, without the
    // blanks at the end ("H2X 1Y4", "H2X", "" for an empty box). Until the user changes the
    // box, the value last set, exactly as it was given.
    QString storedValue() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Beeps when the text would not land, character by character, from the caret on.
    bool refused(const QString &text);
    // Pasted or dropped text, its surrounding blanks left out; false when refused.
    bool pasteText(const QString &text);

    QString m_stored;
    QString m_storedShown;
};
