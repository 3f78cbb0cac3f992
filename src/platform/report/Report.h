#pragma once

// Banded report engine: a template (JSON) with its Format handlers and row sets, paginated and
// drawn through QPainter on any QPagedPaintDevice (preview, printer, PDF).
//
// TEMPLATE FORMAT (UTF-8 JSON, read from a resource path ":/..." or any file). Lengths are in
// twips (1440 per inch, 20 per point); font sizes in points.
//
// {
//   "page": { "size": "Letter",                 // "Letter" (default), "Legal" or "A4"
//             "orientation": "portrait",        // or "landscape"
//             "margins": { "left": 720, "top": 720, "right": 720, "bottom": 720 } },
//   "font": { "family": "Arial", "size": 10 },  // default font of every object (see "font" below)
//   "sections": [ SECTION, ... ],               // the main report
//   "subreports": { "SubRembPrimes": { "font": {...}, "sections": [ SECTION, ... ] }, ... }
// }
//
// SECTION:
// { "name": "Section5",                  // unique within its report; Format handlers go by it
//   "kind": "details",                   // reportHeader, pageHeader, groupHeader, details,
//                                        // groupFooter, reportFooter, pageFooter
//   "height": 600,
//   "groupBy": "Rpt_Groupe",             // groupHeader / groupFooter only: the column that makes
//                                        // the group; a new group starts where its value changes
//                                        // from the row before (rows are not sorted). Groups
//                                        // nest in the order their columns first appear.
//   "newPageBefore": false,              // starts a new page unless the page has no body yet
//   "newPageAfter": false,               // what follows starts a new page
//   "keepWithNext": false,               // a heading: see below
//   "keepWithPrevious": false,           // a further block of the section before it: see below
//   "objects": [ OBJECT, ... ] }
//
// Sections of one kind print in the order listed. Every report prints: report headers, then for
// each row group headers, details, group footers, then report footers. A report with no row set
// bound prints as if it had one row whose fields are all Null; one bound to an empty row set
// prints no details. In the main report the page headers top every page and the page footers
// sit at the foot of every page (their space is kept on every page). In a subreport, the page
// headers print after its report headers and again at the top of each page its rows continue
// on (column headings); its page footers are not printed.
// A suppressed section takes no space. A section grows or shrinks with its subreports, grows
// with its "canGrow" objects and shrinks as its lines close up ("closeUp"); it starts a new page
// when its next part does not fit (a part with no subreport is kept together; a subreport breaks
// between its own sections). An object whose top is level with a subreport is drawn with the
// part of the section above that subreport.
// Blank space that does not fit at the foot of a page is dropped rather than start another, and
// a part that takes no space and draws nothing starts none. A part taller than the body of a page
// runs past its foot: the layout marks the texts drawn there as cut (Layout::cutTexts).
// A text that grows moves down, by as much, every object of its part that starts below its
// bottom, whatever its left; a box grows with what grows inside it, and a line drawn down across
// other objects (a rule between two columns) with what grows beside it.
// Headings never end a page: a subreport's report and page headers (a table's title and column
// headings), every group header, and the sections marked "keepWithNext" (in a section holding
// subreports, its part above the first of them) go to the next page with the first thing printed
// after them; headings followed by a table (a subreport's rows) with its first three rows, or all
// of them when it has fewer. What still ends a page, following nothing that fits with it, is listed
// in the layout (Layout::headingsEndingPages).
// A section marked "keepWithPrevious" (main report only) is a further block of the section
// printed before it: the two, the further blocks after them and the headings kept with the first
// make one block. When a further block does not fit on the page, the block so far goes to the
// next page with it, if all of them fit there, rather than leave it alone on a page; when they
// are together taller than a page, it starts the next page alone.
//
// OBJECT (common keys: "name" (unique within its report), "kind", "left", "top", "width",
// "height", "font", "align", "color", "background", "border", "borderColor"):
// { "kind": "text", "text": "Sommaire", "canGrow": false }
// { "kind": "text", "html": true, "text": "<p><b>Cancer</b> : ...</p>" }   // HTML: paragraphs (set
//        half a line apart), bold, italic, line breaks, in the object's font, colour and alignment
// { "kind": "field", "column": "Rpt_MtPrime_A", "format": "currency:2", "canGrow": false }
// { "kind": "field", "column": "Rpt_MtPrime_A", "aggregate": "sum", "format": "currency:2" }
//        the total of the column over all the (sub)report's rows, Null counting as 0
//        formats: "" (by the value's type), "text", "currency[:N]", "number[:N]" (N decimals,
//        0 to 4, default 2, half away from zero, regional grouping), "date:short", "date:long",
//        "date:<QLocale pattern>" such as "date:yyyy-MM-dd"; Null prints nothing.
// { "kind": "picture", "file": "logo.png" }   // "file" optional, a resource path or a file (a
//                            // relative name is taken from the template's folder); drawn to fit,
//                            // keeping its proportions, placed by "align"
// { "kind": "picture", "barcode": true }       // a barcode symbol, so that a reader scans it off
//        the paper and the PDF alike: one bit a pixel, never JPEG nor smoothed, each module the same
//        whole number of device pixels, the largest that fits the object, rows keeping their height
//        to the module's; placed by "align" at the object's top (see report::drawBarcode);
//        "largestModule" (twips) optional: no module prints wider
// { "kind": "line" }         // from (left, top) to (left + width, top + height), "border" wide
//                            // (default 15) in "borderColor"
// { "kind": "box" }          // "border" (default 15) in "borderColor", optional "background"
// { "kind": "subreport", "name": "SubRembPrimes" }       // runs subreports["SubRembPrimes"] from
//                            // its top, in its width; not in page headers or footers, not nested
// { "kind": "pageNumber", "text": "Page {n} de {m}" }    // {n}: this page, {m}: the page count;
//                            // "Page {n} of {m}" when "text" is left out
// "font": { "family": "Arial", "size": 10, "bold": false, "italic": false, "underline": false }:
//        keys left out come from the report's font; Arial, Helvetica, Tahoma, Verdana and MS Sans
//        Serif print in DejaVu Sans, Times New Roman and Times in DejaVu Serif, Courier New in
//        DejaVu Sans Mono.
// "align": "left" (default), "center" or "right"; text wraps at the object's width, and a "canGrow"
// text or field grows downwards to hold all of it, a word wider than the width broken inside it
// where the line is full. A run of digits and their separators (an amount, a date, a telephone
// number: "$1,000,000.00", "100 000,00 $", "(514) 555-1234") is never broken nor wrapped at a blank
// inside it: wider than its object, it runs past its side, as does a word wider than a text that
// cannot grow. (An "html" text wraps as its layout does, and breaks such a word anywhere.) The
// drawing clips a text to its object: the layout marks each text that does not show whole
// (Layout::cutTexts).
// "captionOf": "fldAge" on a text: a caption, printed only when the object of its section that
// it names prints a text (not the empty one, nor one of blanks only); that object may itself be a
// caption.
// "closeUp": true on a text or field: its line closes up when it prints nothing (suppressed, out
// of sight, the empty text or blanks only), so that the page shows no gap. The line is the object
// and its captions, beside it or above it; together they give up their height and the narrower
// of the spaces that part them from what is above and below them within their width. Every
// object of the part rests on what is above it and keeps its distance to the lowest of that: a
// line that closes up, and its captions, on what is above them within the line's width (lines of
// two columns side by side close up each in its own column); any other object on what is above
// it across the part, so that what stands under two columns moves up as far as the taller of them
// lets it. What a box holds (what lies inside it, across as well as down) rests on the box's top
// too, and the box's bottom keeps its distance to the lowest of it; the foot of a line drawn down
// across other objects (a rule between two columns) keeps its distance to the lowest of what lies
// beside it within its length; the part's foot to the lowest of its objects. A part whose every
// line closes up, and that prints nothing else, takes no space.
// "color", "background", "borderColor": "#RRGGBB". "border": width in twips, 0 (default) for none.
//
// An object whose left is 10000 twips or more, or at or beyond the width it prints in (the
// printable width of the page, or its subreport's width), does not print; neither does a
// suppressed one.

#include "report/Layout.h"
#include "report/ReportObject.h"
#include "report/Section.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <climits>
#include <memory>
#include <vector>

class QJsonObject;
class QPagedPaintDevice;

namespace db {
class Recordset;
}

namespace report {

// Error numbers the engine raises (AppError).
namespace err {
constexpr qint32 NotFound = 9;           // no section, object or subreport of that name
constexpr qint32 FileNotFound = 53;      // picture file missing
constexpr qint32 FileAccess = 75;        // the PDF or the device could not be written to
constexpr qint32 NotSupported = 438;     // the object's kind has no such property
constexpr qint32 BadPicture = 481;       // the file is not a picture
constexpr qint32 BadTemplate = 20500;    // template unreadable or malformed
constexpr qint32 MissingLetter = 20501;  // a printed letter that no installed font draws
}  // namespace err

// Shows a value the way a field with that format prints it (see the template format above),
// in the regional settings of the default QLocale.
QString formatValue(const QVariant &value, const QString &format);

// One report instance: the main report of a template and its subreports. Texts, positions,
// pictures and suppressed states set on it stay until set again, across renders.
class Report
{
public:
    // Numeric paper settings, numbered as the old report runtime numbered them.
    enum PaperSize { DefaultPaperSize = 0, PaperLetter = 1, PaperLegal = 5, PaperA4 = 9 };
    enum PaperOrientation { DefaultPaperOrientation = 0, Portrait = 1, Landscape = 2 };

    // Throws AppError (err::BadTemplate) when the template cannot be read or is malformed.
    explicit Report(const QString &templatePath);
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // "" for the main report.
    const QString &name() const { return m_name; }
    Report *parent() const { return m_parent; }

    // Look-ups throw AppError err::NotFound. section() takes a qualified name
    // ("SubRembPrimes_Section5") on the main report.
    Report &subreport(const QString &name) const;
    Section &section(const QString &name) const;
    ReportObject &object(const QString &name) const;
    const std::vector<std::unique_ptr<Section>> &sections() const { return m_sections; }

    // The rows this report (or subreport) prints, read at each render in their order and under
    // their filter; the recordset's own position is left alone. Not owned; nullptr unbinds.
    void setDataSource(const db::Recordset *rows) { m_rows = rows; }
    const db::Recordset *dataSource() const { return m_rows; }
    // A row set about to go: this report and each of its subreports that prints from it is
    // unbound; the others keep their rows.
    void releaseRows(const db::Recordset *rows);

    // The handler runs each time the section is formatted, preview and printing alike; the
    // name is qualified for a subreport's section. Replaces an earlier handler.
    void onFormat(const QString &sectionName, Section::FormatHandler handler);

    // Defaults: the template's page. DefaultPaperSize / DefaultPaperOrientation go back to it.
    void setPaperSize(PaperSize size);
    void setPaperOrientation(PaperOrientation orientation);
    QPageLayout pageLayout() const;

    // Formats the report (running the handlers) into a layout, without drawing.
    const Layout &layOut();
    // Formats and draws on the device, giving it the report's page size, orientation and
    // margins (QPrinter from QPrintPreviewWidget::paintRequested, QPrinter, QPdfWriter).
    // A handler's uncaught AppError comes out before anything is drawn; a slot connected to
    // paintRequested must catch it, as no exception may cross Qt's signals.
    const Layout &render(QPagedPaintDevice *device);
    const Layout &renderToPdf(const QString &fileName);
    // Draws the last formatting again without formatting anew (no handler runs): its first `pages`
    // pages, and the later ones blank though counted, so that a preview can show its first pages
    // before it draws the others.
    void paintLastLayout(QPagedPaintDevice *device, int pages = INT_MAX) const;
    // What the last formatting produced.
    const Layout &lastLayout() const { return m_layout; }

    // Lays out ahead the next HTML text of the report and its subreports, as it stands, in its
    // object's style and width, so that the first formatting finds it laid out; runs no handler.
    // False once every one has had its turn.
    bool prepareNextText();

    // Every section and object of the report and its subreports back to what the template gives
    // (texts, positions, pictures, suppressed states): a new document on the same instance starts
    // from there rather than from what the handlers left for the last one.
    void restoreTemplate();

    // The row being formatted (0-based), -1 outside a formatting.
    int currentRow() const { return m_currentRow; }

private:
    friend class detail::Engine;
    friend class detail::TemplateReader;
    Report(Report *parent, QString name);
    Section *findSection(const QString &qualifiedName) const;
    void paint(QPagedPaintDevice *device, int pages) const;

    Report *m_parent = nullptr;
    QString m_name;
    std::vector<std::unique_ptr<Section>> m_sections;
    std::vector<std::unique_ptr<Report>> m_subreports;
    const db::Recordset *m_rows = nullptr;
    int m_currentRow = -1;

    // Main report only.
    QPageSize m_templateSize;
    QPageLayout::Orientation m_templateOrientation = QPageLayout::Portrait;
    PaperSize m_paperSize = DefaultPaperSize;
    PaperOrientation m_paperOrientation = DefaultPaperOrientation;
    QMarginsF m_margins;  // twips
    Layout m_layout;
    std::vector<const ReportObject *> m_textsAhead;  // the HTML texts prepareNextText goes through
    bool m_textsListed = false;
    size_t m_nextText = 0;
};

}  // namespace report
