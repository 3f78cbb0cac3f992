#pragma once

#include "report/ReportObject.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

class QTextDocument;

namespace report {

// What one formatting of a report put on its pages, so that the program and its tests can
// read the result without looking at paper. Rectangles are in twips from the paper's top-left
// corner; pages count from 1.
struct SectionRecord {
    QString name;  // qualified: "Section5", "SubRembPrimes_Section5"
    int page = 0;
    QRect rect;  // one record per page a section runs over
};

// How a printed text fails to show whole. The drawing clips a text to its object, so each of
// these is a text the reader does not see entirely.
enum class Cut {
    None,
    Width,     // a word, a number or a letter wider than the object: clipped at its side
    Lines,     // more lines than the object's height holds (it cannot grow)
    BoxEdge,   // the edge of a box runs through the text
    PageFoot,  // the text runs past the foot of the page's body (its section is taller than a page)
};

struct ObjectRecord {
    QString section;  // qualified name of its section
    QString name;
    ObjectKind kind = ObjectKind::Text;
    int page = 0;
    QRect rect;       // a line runs from the top-left to the bottom-right corner
    QString text;     // text, field and page-number objects: the text printed
    QString laidOut;  // a plain text as drawn when it differs from `text`: its broken words, its numbers held together
    QRect textRect;   // the same: where its lines fall, within rect
    QString missing;  // the letters of `text` that no installed font draws, printed as the replacement character
    Cut cut = Cut::None;
    QImage picture;  // picture objects: null when the object has no picture
    const Style *style = nullptr;
    // An "html" text as it was measured, laid out once for the measure and every drawing.
    std::shared_ptr<QTextDocument> document;
};

struct Layout {
    int pageCount = 0;
    QSize paper;  // twips
    QList<SectionRecord> sections;
    QList<ObjectRecord> objects;  // in drawing order, pages ascending
    // Headings (sections kept with what follows them) that still end a page: what follows did
    // not fit on a page with them even from the top of one, or nothing follows.
    QList<SectionRecord> headingsEndingPages;

    QList<SectionRecord> sectionsNamed(const QString &qualifiedName) const;
    QList<ObjectRecord> objectsNamed(const QString &name) const;
    QList<ObjectRecord> objectsOnPage(int page) const;
    // The texts that do not show whole.
    QList<ObjectRecord> cutTexts() const;
    // The texts with a letter that no installed font draws.
    QList<ObjectRecord> textsWithMissingLetters() const;
};

// "page 3, Section8.Text22 'Preneur de la' cut in lines": a record as a message names it.
QString describe(const ObjectRecord &record);

}  // namespace report
