/*
 * Takes a report from its template to the page: sections and objects are found by name, formatted
 * into a layout in twips, then drawn on a paged device. Formatting and drawing are separate steps
 * that share m_layout: layOut fills it through the engine and paint only reads it, so the same
 * pages can be drawn again without running a handler. Paper settings count on the main report
 * alone, and a subreport climbs to it for them. A PDF file gets one more pass once painting has
 * ended, since mendPdfText works on the finished file.
 */
#include "report/Report.h"

#include "report/PdfText.h"

#include "AppError.h"
#include "report/Picture.h"
#include "report/Engine.h"
#include "report/RichText.h"
#include "report/TemplateReader.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace report {

Report::Report(const QString &templatePath) : m_templateSize(QPageSize::Letter)
{
    detail::TemplateReader::read(*this, templatePath);
}

Report::Report(Report *parent, QString name) : m_parent(parent), m_name(std::move(name)) {}

Report::~Report() = default;

Report &Report::subreport(const QString &name) const
{
    for (const auto &sub : m_subreports)
        if (sub->name() == name)
            return *sub;
    throw AppError(err::NotFound, QStringLiteral("Sous-rapport introuvable : %1").arg(name));
}

// The report's own sections win; then the name is split at a subreport's prefix:
// "SubRembPrimes_Section5" becomes "Section5", looked up in SubRembPrimes. A prefix that matches
// without a section behind it does not end the search: with subreports "A" and "A_B", "A_B_S"
// fails in the first as "B_S" and is found in the second as "S".
Section *Report::findSection(const QString &qualifiedName) const
{
    for (const auto &s : m_sections)
        if (s->name() == qualifiedName)
            return s.get();
    for (const auto &sub : m_subreports) {
        const QString prefix = sub->name() + QLatin1Char('_');
        if (qualifiedName.startsWith(prefix))
            if (Section *s = sub->findSection(qualifiedName.mid(prefix.size())))
                return s;
    }
    return nullptr;
}

Section &Report::section(const QString &name) const
{
    if (Section *s = findSection(name))
        return *s;
    throw AppError(err::NotFound, QStringLiteral("Section introuvable : %1").arg(name));
}

// Searches this report's own sections only: an object of a subreport is reached through
// subreport(name).object(...).
ReportObject &Report::object(const QString &name) const
{
    for (const auto &s : m_sections)
        if (ReportObject *o = s->findObject(name))
            return *o;
    throw AppError(err::NotFound, QStringLiteral("Objet introuvable : %1").arg(name));
}

void Report::restoreTemplate()
{
    // Templates give no section a suppressed state: every one starts shown.
    for (const auto &s : m_sections) {
        s->setSuppress(false);
        for (const auto &o : s->objects())
            o->restoreTemplate();
    }
    for (const auto &sub : m_subreports)
        sub->restoreTemplate();
}

void Report::releaseRows(const db::Recordset *rows)
{
    if (m_rows == rows)
        m_rows = nullptr;
    for (const auto &sub : m_subreports)
        sub->releaseRows(rows);
}

void Report::onFormat(const QString &sectionName, Section::FormatHandler handler)
{
    // An unknown section name throws here, before any handler is replaced.
    section(sectionName).m_handler = std::move(handler);
}

void Report::setPaperSize(PaperSize size)
{
    m_paperSize = size;
}

void Report::setPaperOrientation(PaperOrientation orientation)
{
    m_paperOrientation = orientation;
}

QPageLayout Report::pageLayout() const
{
    // Paper settings and margins are read from the main report, so a subreport gives the same page
    // as its parent.
    const Report *root = this;
    while (root->m_parent)
        root = root->m_parent;
    QPageSize size = root->m_templateSize;
    switch (root->m_paperSize) {
    case PaperLetter:
        size = QPageSize(QPageSize::Letter);
        break;
    case PaperLegal:
        size = QPageSize(QPageSize::Legal);
        break;
    case PaperA4:
        size = QPageSize(QPageSize::A4);
        break;
    case DefaultPaperSize:
        break;
    }
    QPageLayout::Orientation orientation = root->m_templateOrientation;
    if (root->m_paperOrientation == Portrait)
        orientation = QPageLayout::Portrait;
    else if (root->m_paperOrientation == Landscape)
        orientation = QPageLayout::Landscape;
    const QMarginsF &m = root->m_margins;
    // Margins go from twips to points: 720 becomes 36. The last argument sets the minimum margins
    // to zero, so narrow template margins are accepted here; the device may still refuse them in
    // paint.
    return QPageLayout(size, orientation, QMarginsF(m.left() / 20, m.top() / 20, m.right() / 20, m.bottom() / 20),
                       QPageLayout::Point, QMarginsF());
}

const Layout &Report::layOut()
{
    if (m_parent)
        throw AppError(err::NotSupported,
                       QStringLiteral("Un sous-rapport s'imprime avec son rapport : %1").arg(m_name));
    // The full sheet, already turned for the orientation, goes back to whole twips: Letter upright
    // is 612 by 792 points, so 12240 by 15840.
    const QSizeF points = pageLayout().fullRect(QPageLayout::Point).size();
    const QSize paper(int(std::lround(points.width() * 20)), int(std::lround(points.height() * 20)));
    const QMargins margins = m_margins.toMargins();
    // Outside a formatting no row is current, even after a handler failed half-way.
    auto clearRows = [this] {
        // One level down is enough, as subreports do not nest.
        m_currentRow = -1;
        for (const auto &sub : m_subreports)
            sub->m_currentRow = -1;
    };
    try {
        // The assignment happens only once run has returned; when a handler throws, nothing here
        // replaces the earlier layout.
        m_layout = detail::Engine(*this, paper, margins).run();
    } catch (...) {
        clearRows();
        throw;
    }
    clearRows();
    return m_layout;
}

const Layout &Report::render(QPagedPaintDevice *device)
{
    // Formatting comes first, so that an error thrown by a handler leaves the device untouched.
    layOut();
    paint(device, INT_MAX);
    // Printed to a file: the file names the letters the pages show, as the export does.
    if (const auto *printer = dynamic_cast<const QPrinter *>(device))
        if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
            mendPdfText(printer->outputFileName(), m_layout, INT_MAX);
    return m_layout;
}

bool Report::prepareNextText()
{
    if (!m_textsListed) {
        m_textsListed = true;
        std::vector<const Report *> reports{this};
        // Goes by index because the list grows as subreports are appended to it; a range-for over
        // it would be left with invalid iterators.
        for (size_t i = 0; i < reports.size(); ++i) {
            for (const auto &s : reports[i]->m_sections)
                for (const auto &o : s->objects())
                    if (o->kind() == ObjectKind::Text && o->style().html)
                        m_textsAhead.push_back(o.get());
            for (const auto &sub : reports[i]->m_subreports)
                reports.push_back(sub.get());
        }
    }
    // Texts with no width or nothing to show are passed over within the same call, so a call that
    // returns true has laid out exactly one. The text is read at its turn, not when it was listed.
    while (m_nextText < m_textsAhead.size()) {
        const ReportObject &o = *m_textsAhead[m_nextText++];
        if (o.width() > 0 && !o.text().isEmpty()) {
            detail::richDocument(o.style(), o.text(), o.width());
            return true;
        }
    }
    return false;
}

void Report::paintLastLayout(QPagedPaintDevice *device, int pages) const
{
    paint(device, pages);
}

const Layout &Report::renderToPdf(const QString &fileName)
{
    QPdfWriter writer(fileName);
    writer.setCreator(QStringLiteral("Brevio"));
    layOut();
    paint(&writer, INT_MAX);
    mendPdfText(fileName, m_layout, INT_MAX);
    return m_layout;
}

void Report::paint(QPagedPaintDevice *device, int pages) const
{
    const QPageLayout wanted = pageLayout();
    if (!device->setPageLayout(wanted)) {
        // A printer that cannot print that close to the edge keeps its own margins.
        device->setPageSize(wanted.pageSize());
        device->setPageOrientation(wanted.orientation());
    }
    QPainter painter;
    if (!painter.begin(device))
        throw AppError(err::FileAccess, QStringLiteral("Impossible d'imprimer le rapport sur ce périphérique."));
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The painter starts at the device's printable corner; the layout counts from the paper's.
    const QRectF printable = device->pageLayout().paintRect(QPageLayout::Point);
    // From here on the painter counts in twips: at 1200 dots per inch one twip is 1200 / 1440,
    // about 0.83 pixel. The scale has to come before the translation, whose offsets are themselves
    // in twips (36 points times 20 is 720).
    painter.scale(device->logicalDpiX() / 1440.0, device->logicalDpiY() / 1440.0);
    painter.translate(-printable.left() * 20, -printable.top() * 20);

    int page = 1;
    // Relies on the records being in page order: the loop stops at the first one past `pages`, and
    // a device cannot go back to an earlier page.
    for (const ObjectRecord &r : m_layout.objects) {
        if (r.page > pages)
            break;
        // Catches up over pages that hold no object: from page 1 to a record on page 3, two new
        // pages are started.
        while (page < r.page) {
            device->newPage();
            ++page;
        }
        const Style &st = *r.style;
        const QRectF rect(r.rect);
        if (r.kind == ObjectKind::Line) {
            // Flat caps end the line exactly at its two points. A line is finished here and never
            // reaches the background and border below, which are drawn for rectangles.
            painter.setPen(QPen(st.borderColor, st.border, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(r.rect.x(), r.rect.y()),
                             QPointF(r.rect.x() + r.rect.width(), r.rect.y() + r.rect.height()));
            continue;
        }
        // Painted before the content, which it would otherwise cover; an invalid colour means no
        // background.
        if (st.background.isValid())
            painter.fillRect(rect, st.background);
        switch (r.kind) {
        case ObjectKind::Text:
        case ObjectKind::Field:
        case ObjectKind::PageNumber:
            if (st.html) {
                // Laid out when it was measured, unless it was not measured.
                const std::shared_ptr<QTextDocument> doc =
                    r.document ? r.document : detail::richDocument(st, r.text, r.rect.width());
                painter.save();
                painter.translate(rect.topLeft());
                // The document draws from its own origin, hence the translation, and is clipped to
                // the object's size; the restore undoes both for the next record.
                doc->drawContents(&painter, QRectF(0, 0, rect.width(), rect.height()));
                painter.restore();
                break;
            }
            painter.setFont(st.font);
            painter.setPen(st.color);
            // The measured text, when there is one, is drawn in place of the raw text, so that
            // lines break where the formatting put them.
            painter.drawText(rect, int(st.align | Qt::TextWordWrap), r.laidOut.isEmpty() ? r.text : r.laidOut);
            break;
        case ObjectKind::Picture:
            // Leaves only the switch: an object without a picture still gets its border.
            if (r.picture.isNull() || rect.isEmpty())
                break;
            if (st.barcode)
                drawBarcode(painter, rect, st.align, r.picture, st.largestModule);
            else
                drawFitted(painter, rect, st.align, r.picture, r.picture.size());
            break;
        default:
            break;
        }
        if (st.border > 0) {
            // The pen straddles its path, so the path is drawn in by half the width and the border
            // stays inside the object: 7.5 twips for a border of 15.
            const qreal half = st.border / 2.0;
            painter.setPen(QPen(st.borderColor, st.border, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect.adjusted(half, half, -half, -half));
        }
    }
    // Adds the pages not reached above, blank: with 5 pages and `pages` at 2, the loop stops on
    // page 2 at the latest and the device still ends with 5.
    while (page < m_layout.pageCount) {
        device->newPage();
        ++page;
    }
    // Ends the document on the device; callers that mend the PDF afterwards depend on it.
    painter.end();
}

namespace {

// Copies the matching records in layout order; an empty list when none match.
template <typename Record, typename Keep>
QList<Record> those(const QList<Record> &records, Keep keep)
{
    QList<Record> found;
    std::copy_if(records.begin(), records.end(), std::back_inserter(found), keep);
    return found;
}

}  // namespace

QList<SectionRecord> Layout::sectionsNamed(const QString &qualifiedName) const
{
    return those(sections, [&](const SectionRecord &s) { return s.name == qualifiedName; });
}

// Compares the object's name alone, so objects of the same name in the main report and in a
// subreport all come back; the record's section tells them apart.
QList<ObjectRecord> Layout::objectsNamed(const QString &name) const
{
    return those(objects, [&](const ObjectRecord &o) { return o.name == name; });
}

QList<ObjectRecord> Layout::objectsOnPage(int page) const
{
    return those(objects, [&](const ObjectRecord &o) { return o.page == page; });
}

QList<ObjectRecord> Layout::cutTexts() const
{
    return those(objects, [](const ObjectRecord &o) { return o.cut != Cut::None; });
}

QList<ObjectRecord> Layout::textsWithMissingLetters() const
{
    return those(objects, [](const ObjectRecord &o) { return !o.missing.isEmpty(); });
}

QString describe(const ObjectRecord &record)
{
    // Indexed by the value of Cut: the entries must stay in the order of its enumerators, and a
    // new enumerator needs its own entry here.
    static const char *const how[] = {"whole", "cut in width", "cut in lines", "cut by a box's edge",
                                      "cut at the foot of the page"};
    // The four strings are filled in by a single call, so a "%4" inside a printed text is kept as
    // it is rather than taken for a place to fill.
    return QStringLiteral("page %1, %2.%3 '%4' %5")
        .arg(record.page)
        .arg(record.section, record.name, record.text, QLatin1String(how[int(record.cut)]));
}

}  // namespace report
