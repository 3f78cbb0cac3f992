#include "PostalCodeBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace {

// Input-mask letters of the places: A a letter, 9 a digit, the blank between the halves.
const QString Places = QStringLiteral("A9A 9A9");
const QChar Separator = QLatin1Char(' ');
const QChar Open = QLatin1Char('_');

bool fitsPlace(QChar c, int place)
{
    const bool ascii = c.unicode() < 0x80;
    switch (Places.at(place).toLatin1()) {
    case 'A':
        return ascii && c.isLetter();
    case '9':
        return ascii && c.isDigit();
    default:
        return c == Separator;
    }
}

// Whether each character of the text, put in from the place on, lands in its own place. The
// blank between the halves may be typed or left out; typed once past it, it changes nothing.
bool fitsFrom(const QString &text, int place)
{
    for (const QChar c : text) {
        if (c == Separator && place > 0 && place <= Places.size() && Places.at(place - 1) == Separator)
            continue;
        if (place < Places.size() && Places.at(place) == Separator && c != Separator)
            ++place;
        if (place >= Places.size() || !fitsPlace(c, place))
            return false;
        ++place;
    }
    return true;
}

QString withoutTrailingBlanks(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

}  // namespace

PostalCodeBox::PostalCodeBox(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QLatin1Char('>') + Places + QLatin1Char(';') + Open);
}

void PostalCodeBox::setStoredValue(const QString &value)
{
    QString code = withoutTrailingBlanks(value);
    // Older codes were sometimes kept without the blank, or with a dash in its place.
    if (code.size() > 3 && code.at(3).isLetterOrNumber())
        code.insert(3, Separator);
    QString shown;
    for (int place = 0; place < Places.size(); ++place) {
        const QChar c = place < code.size() ? code.at(place) : Separator;
        shown += Places.at(place) == Separator ? Separator : fitsPlace(c, place) ? c.toUpper() : Open;
    }
    const QString before = displayText();
    {
        // The mask closes up open places given to setText, so only the part before the first
        // one goes in that way; the rest goes in place by place.
        const QSignalBlocker quiet(this);
        int firstOpen = shown.indexOf(Open);
        if (firstOpen < 0)
            firstOpen = shown.size();
        setText(shown.left(firstOpen));
        for (int place = firstOpen; place < shown.size(); ++place) {
            if (shown.at(place) != Open && shown.at(place) != Separator) {
                setCursorPosition(place);
                insert(shown.at(place));
            }
        }
        setCursorPosition(Places.size());
        setModified(false);
    }
    if (displayText() != before)
        emit textChanged(text());
    // A stored code the mask cannot show whole is kept as it was until the user changes the
    // box: it shows what fits, and a save of the other fields does not cut it down.
    m_stored = value;
    m_storedShown = displayText();
}

QString PostalCodeBox::storedValue() const
{
    if (!isModified() && displayText() == m_storedShown)
        return m_stored;
    return withoutTrailingBlanks(displayText().replace(Open, Separator));
}

bool PostalCodeBox::refused(const QString &text)
{
    if (fitsFrom(text, hasSelectedText() ? selectionStart() : cursorPosition()))
        return false;
    QApplication::beep();
    return true;
}

bool PostalCodeBox::pasteText(const QString &text)
{
    const QString code = text.trimmed();
    if (isReadOnly() || refused(code))
        return false;
    insert(code);
    return true;
}

void PostalCodeBox::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteText(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool typing = !isReadOnly() && !typed.isEmpty() && typed.at(0).isPrint()
                        && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (typing && refused(typed)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void PostalCodeBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (!isReadOnly() && !event->commitString().isEmpty() && refused(event->commitString())) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void PostalCodeBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction *action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))
            || disconnect(action, &QAction::triggered, this, &QLineEdit::paste))
            connect(action, &QAction::triggered, this, [this] { pasteText(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(event->globalPos());
}

void PostalCodeBox::mouseReleaseEvent(QMouseEvent *event)
{
    // Where the system has a selection clipboard, the middle button pastes from it.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            deselect();
            pasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void PostalCodeBox::dropEvent(QDropEvent *event)
{
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    if (pasteText(event->mimeData()->text()))
        event->acceptProposedAction();
    else
        event->ignore();
}
