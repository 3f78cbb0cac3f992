#pragma once

#include <QString>
#include <memory>

class QTextDocument;

namespace report {
struct Style;
}

namespace report::detail {

// An "html" text laid out in an object's style and width (twips): its height, and how it is drawn.
// Paragraphs are set half a line apart.
std::unique_ptr<QTextDocument> richDocument(const Style &style, const QString &html, int width);

}  // namespace report::detail
