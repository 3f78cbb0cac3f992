#pragma once

#include <QString>
#include <memory>

class QFont;
class QTextDocument;

namespace report {
struct Style;
}

namespace report::detail {

// An "html" text laid out in an object's style and width (twips): its height, and how it is drawn.
// Paragraphs are set half a line apart. The same text in the same style and width is laid out once
// for the program's run: most of them are the templates' fixed texts, the same on every document.
// The document is shared; it must not be changed.
std::shared_ptr<QTextDocument> richDocument(const Style &style, const QString &html, int width);

// A run of digits and their separators (an amount, a date, a telephone number: "$1,000,000.00",
// "100 000,00 $", "(514) 555-1234") is never broken over two lines. The text with the blanks inside
// such runs made no-break spaces, so that a line wraps before or after a number, not inside it.
QString numbersHeld(const QString &text);

// A plain text as it is laid out in that font and width (twips): a word wider than the width is
// broken inside it where the line is full, as an "html" text's layout breaks it, so that it wraps
// rather than run past its object; a number is not, and runs past it when it is wider.
QString brokenWords(const QFont &font, const QString &text, int width);

}  // namespace report::detail
