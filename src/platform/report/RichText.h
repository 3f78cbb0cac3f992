#pragma once

#include <QString>
#include <memory>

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

}  // namespace report::detail
