#pragma once

#include <QString>

namespace report {

struct Layout;

// Qt's PDF writer maps each glyph back to the first letter that shares it (a radical for its
// ideograph) and never to a letter outside the first plane, so readers and text extraction would
// not find such names. Appends to the PDF `fileName`, drawn from `layout` (its first `pages`
// pages), an update whose maps name the letters the report drew; a font whose glyphs it cannot
// account for stays as written.
void mendPdfText(const QString &fileName, const Layout &layout, int pages);

}  // namespace report
