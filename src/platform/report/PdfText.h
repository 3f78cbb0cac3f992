#pragma once

#include <QString>

namespace report {

struct Layout;

// Qt's PDF writer maps each glyph back to the first letter that shares it (a radical for its
// ideograph, a presentation form or a ligature letter for the letters drawn) and never to a
// letter outside the first plane, so readers and text extraction would not find such names.
// Rewrites the PDF `fileName`, drawn from `layout` (its first `pages` pages), with maps that name
// the text each glyph was drawn for where the writer's names none or such a stand-in; every
// other letter stays the writer's, and a font whose map or numbering it cannot read stays as
// written. The file is replaced whole or not at all.
void mendPdfText(const QString &fileName, const Layout &layout, int pages);

}  // namespace report
