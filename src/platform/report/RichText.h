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

// A plain text as it is laid out in that font and width (twips): a word wider than the width is
// broken inside it where the line is full, as an "html" text's layout breaks it, so that it wraps
// rather than run past its object.
QString brokenWords(const QFont &font, const QString &text, int width);

}  // namespace report::detail
