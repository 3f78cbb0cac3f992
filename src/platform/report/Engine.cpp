#include "report/Engine.h"

#include "report/RichText.h"

#include "db/Recordset.h"
#include "report/Report.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QTextDocument>
#include <QTextLayout>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cmath>

namespace report::detail {

Engine::Engine(Report &root, QSize paper, QMargins margins) : m_root(root), m_margins(margins)
{
    m_out.paper = paper;
    m_printWidth = paper.width() - margins.left() - margins.right();
    int reserved = 0;
    for (const auto &s : root.sections())
        if (s->kind() == SectionKind::PageFooter)
            reserved += s->height();
    m_bodyBottom = paper.height() - margins.bottom() - reserved;
}

Layout Engine::run()
{
    // The first page header already shows the first row, as every later one shows the row
    // that starts its page.
    const db::Recordset *rows = m_root.dataSource();
    m_root.m_currentRow = !rows || (rows->isOpen() && rows->RecordCount() > 0) ? 0 : -1;
    startPage();
    runReport(m_root, m_margins.left(), m_printWidth);
    m_breakPending = false;
    if (m_keep.active && m_keep.rowsHeld == 0)
        m_out.headingsEndingPages << m_keep.headings;
    finishPage();
    m_out.pageCount = m_page;
    finishRecords();
    // A section is recorded when it closes, after what it holds; read back in page order.
    std::stable_sort(m_out.sections.begin(), m_out.sections.end(), [](const SectionRecord &a, const SectionRecord &b) {
        if (a.page != b.page)
            return a.page < b.page;
        return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.height() > b.rect.height();
    });
    return std::move(m_out);
}

void Engine::format(Section &section)
{
    if (section.m_handler)
        section.m_handler(section);
}

bool Engine::prints(const ReportObject &object, int width)
{
    return !object.suppressed() && object.left() < std::min(10000, width);
}

// A table's title and column headings, a group's heading, and what the template marks so, are
// kept on a page with the first thing printed after them.
bool Engine::isHeading(const Section &section)
{
    switch (section.kind()) {
    case SectionKind::GroupHeader:
        return true;
    case SectionKind::ReportHeader:
    case SectionKind::PageHeader:
        return section.report().parent() != nullptr || section.keepWithNext();
    default:
        return section.keepWithNext();
    }
}

void Engine::runReport(Report &report, int x, int width)
{
    const db::Recordset *rows = report.dataSource();
    const bool open = rows && rows->isOpen();
    const int count = !rows ? 1 : (open ? rows->RecordCount() : 0);
    report.m_currentRow = count > 0 ? 0 : -1;

    auto each = [&](SectionKind kind, const QString &group, auto &&action) {
        for (const auto &s : report.sections())
            if (s->kind() == kind && (group.isNull() || s->groupBy() == group))
                action(*s);
    };
    auto put = [&](Section &s) { emitSection(s, x, width); };

    QStringList groups;
    for (const auto &s : report.sections())
        if ((s->kind() == SectionKind::GroupHeader || s->kind() == SectionKind::GroupFooter)
            && !groups.contains(s->groupBy()))
            groups << s->groupBy();
    std::vector<int> groupFields;
    if (open) {
        for (const QString &column : groups)
            groupFields.push_back(rows->requireFieldIndex(column));
    }
    const int levels = int(groups.size());
    // The first group level whose value differs between two rows; `levels` when none does.
    auto changedLevel = [&](int a, int b) {
        if (!open)
            return levels;
        for (int l = 0; l < levels; ++l)
            if (rows->valueAt(a, groupFields[size_t(l)]) != rows->valueAt(b, groupFields[size_t(l)]))
                return l;
        return levels;
    };

    each(SectionKind::ReportHeader, QString(), put);
    const bool sub = report.parent() != nullptr;
    if (sub) {
        each(SectionKind::PageHeader, QString(), put);
        m_sub = &report;
        m_subX = x;
        m_subWidth = width;
        // A table begun at the foot of a page shows three of its rows there, or all of them.
        if (m_keep.active) {
            m_keep.table = &report;
            m_keep.rowsWanted = std::min(3, count);
            m_keep.rowsHeld = 0;
        }
    }
    for (int i = 0; i < count; ++i) {
        report.m_currentRow = i;
        for (int l = i == 0 ? 0 : changedLevel(i - 1, i); l < levels; ++l)
            each(SectionKind::GroupHeader, groups[l], put);
        each(SectionKind::Details, QString(), put);
        const int closeTo = i == count - 1 ? 0 : changedLevel(i, i + 1);
        for (int l = levels - 1; l >= closeTo; --l)
            each(SectionKind::GroupFooter, groups[l], put);
    }
    if (sub) {
        m_sub = nullptr;
        if (m_keep.table == &report)
            m_keep.table = nullptr;
    }
    each(SectionKind::ReportFooter, QString(), put);
}

void Engine::emitSection(Section &section, int x, int width)
{
    format(section);
    if (section.suppressed())
        return;
    if (section.newPageBefore() && !m_startingPage && !bodyEmpty())
        breakPage();
    m_open.push_back(Open{&section, x, width, false, 0, 0, 0});

    std::vector<ReportObject *> subs;
    std::vector<ReportObject *> others;
    for (const auto &o : section.objects()) {
        if (o->kind() != ObjectKind::Subreport)
            others.push_back(o.get());
        else if (prints(*o, width))
            subs.push_back(o.get());
    }
    std::stable_sort(subs.begin(), subs.end(),
                     [](const ReportObject *a, const ReportObject *b) { return a->top() < b->top(); });

    // The section is cut at each subreport: the part above it, the subreport's rows, and so on.
    // Objects level with a subreport go with the part above it.
    int bound = 0;
    for (ReportObject *sub : subs) {
        const int subTop = std::max(sub->top(), bound);
        const int subBottom = std::max(sub->top() + sub->height(), subTop);
        std::vector<ReportObject *> part;
        auto rest = std::stable_partition(others.begin(), others.end(),
                                          [&](const ReportObject *o) { return o->top() < subBottom; });
        part.assign(others.begin(), rest);
        others.erase(others.begin(), rest);
        // A heading section's part above its first subreport is what heads the rows.
        placePart(section, part, bound, subTop - bound, subTop, x, width, bound == 0 && isHeading(section));
        runReport(section.report().subreport(sub->name()), x + sub->left(), sub->width());
        bound = subBottom;
    }
    placePart(section, others, bound, std::max(0, section.height() - bound), INT_MAX, x, width,
              subs.empty() && isHeading(section));

    closeSpan(m_open.back(), true);
    m_open.pop_back();
    if (section.newPageAfter())
        m_breakPending = true;
}

namespace {

constexpr qreal Slack = 0.5;  // twips: what measuring a text may be off by

// Where a text's lines fall when laid out from the top-left corner of an object of that width,
// as the drawing lays them out. An "html" text keeps its layout in the record, for the drawing.
QRectF textBounds(const Style &style, const QString &text, int width, ObjectRecord &record)
{
    if (style.html) {
        record.document = richDocument(style, text, width);
        return QRectF(QPointF(0, 0), record.document->size());
    }
    const QFontMetricsF metrics(style.font);
    const QRectF area(0, 0, width, 1.0e7);
    const int flags = int(style.align | Qt::TextWordWrap);
    QString laidOut = text;
    QRectF bounds = metrics.boundingRect(area, flags, text);
    // A text that wraps wraps around its numbers.
    if (bounds.height() > 1.5 * metrics.height()) {
        laidOut = numbersHeld(text);
        if (laidOut != text)
            bounds = metrics.boundingRect(area, flags, laidOut);
    }
    // A word wider than the object, broken only where the text can grow: elsewhere the reader
    // would see its first line alone.
    if (style.canGrow && (bounds.left() < -Slack || bounds.right() > width + Slack)) {
        laidOut = brokenWords(style.font, laidOut, width);
        bounds = metrics.boundingRect(area, flags, laidOut);
    }
    if (laidOut != text)
        record.laidOut = laidOut;
    return bounds;
}

// Whether some installed font, the font's fallbacks included, draws the letter. Asked once a
// letter and a font, since a report asks it of every letter it prints.
bool drawn(const QFont &font, char32_t letter)
{
    static QHash<QString, QHash<char32_t, bool>> known;
    QHash<char32_t, bool> &fontKnown = known[font.key()];
    const auto it = fontKnown.constFind(letter);
    if (it != fontKnown.constEnd())
        return *it;
    QTextLayout layout(QString::fromUcs4(&letter, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool found = true;
    for (const QGlyphRun &run : layout.glyphRuns())
        for (const quint32 glyph : run.glyphIndexes())
            found = found && glyph != 0;
    fontKnown.insert(letter, found);
    return found;
}

// The text as it prints: a letter no installed font draws gives the font's replacement
// character, never an empty box the reader cannot tell from a letter; those letters in `missing`.
QString printable(const QFont &font, const QString &text, QString &missing)
{
    QString out;
    bool changed = false;
    for (const char32_t letter : text.toUcs4()) {
        const QChar::Category c = QChar::category(letter);
        const bool invisible = QChar::isSpace(letter) || c == QChar::Other_Control || c == QChar::Other_Format;
        if (!invisible && !drawn(font, letter)) {
            missing += QString::fromUcs4(&letter, 1);
            out += QChar::ReplacementCharacter;
            changed = true;
        } else {
            out += QString::fromUcs4(&letter, 1);
        }
    }
    return changed ? out : text;
}

// The drawing clips a text to its object: what of it falls outside is lost.
void fit(ObjectRecord &r, const QRectF &bounds)
{
    const QRectF inside = bounds.intersected(QRectF(0, 0, r.rect.width(), r.rect.height()));
    r.textRect = inside.toAlignedRect().translated(r.rect.topLeft()).intersected(r.rect);
    if (bounds.left() < -Slack || bounds.right() > r.rect.width() + Slack)
        r.cut = Cut::Width;
    else if (bounds.bottom() > r.rect.height() + Slack)
        r.cut = Cut::Lines;
}

QString printedText(const ReportObject &o)
{
    switch (o.kind()) {
    case ObjectKind::Text:
    case ObjectKind::PageNumber:
        return o.text();
    case ObjectKind::Field:
        return o.displayText();
    default:
        return QString();
    }
}

// The object a caption names, or the one that names, and so on to a text that is no caption.
const ReportObject &captioned(const Section &section, const ReportObject &o)
{
    const ReportObject *named = &o;
    while (!named->captionOf().isEmpty())
        named = &section.object(named->captionOf());
    return *named;
}

// A line drawn down, across what stands beside it (a rule between two columns): like a box, it
// ends with what it spans.
bool drawnAcross(const ReportObject &o)
{
    return o.kind() == ObjectKind::Line && o.height() > 0;
}

// What ends with what lies within it: a box, or a line drawn across.
bool holdsOthers(const ReportObject &o)
{
    return o.kind() == ObjectKind::Box || drawnAcross(o);
}

// Where the objects of a part stand once the lines that print nothing have closed up. Each object
// rests on what is above it: it keeps its distance to the lowest of them, which may have moved up
// or, printing nothing, given up its height and the narrower of the spaces around it. A line that
// closes up, and its captions, rest on what is above them within their own width; any other
// object on what is above it across the part; and what a box holds on the box's top as well. A
// box's bottom, and the foot of a line drawn down across other objects, rest on what they hold;
// the part's foot on everything.
class ClosingUp
{
public:
    struct Extent {
        int top = 0, bottom = 0, left = 0, right = 0;
        bool content = false;  // prints, or closes up
        bool closes = false;   // a line printing nothing, or its caption
        bool box = false;
        bool across = false;  // a line drawn down across what stands beside it
        int line = -1;        // the close-up line it belongs to (an index of the extents), -1 for none
    };

    ClosingUp(std::vector<Extent> extents, int foot) : m_e(std::move(extents)), m_foot(foot)
    {
        const size_t n = m_e.size();
        m_newTop.assign(n, 0);
        m_newBottom.assign(n, 0);
        m_done.assign(n, false);
        m_topDone.assign(n, false);
        m_line.assign(n, Extent{INT_MAX, INT_MIN, INT_MAX, INT_MIN});
        m_linePlaced.assign(n, false);
        m_lineMove.assign(n, 0);
        m_lineBottom.assign(n, 0);
        for (const Extent &e : m_e)
            if (e.line >= 0) {
                Extent &l = m_line[size_t(e.line)];
                l.top = std::min(l.top, e.top);
                l.bottom = std::max(l.bottom, e.bottom);
                l.left = std::min(l.left, e.left);
                l.right = std::max(l.right, e.right);
            }
        // A box's bottom is placed once what it holds is: it comes after what ends on it, before
        // what starts there. Its top comes before what starts level with it, which rests on it.
        struct Event {
            int y;
            int order;
            size_t object;
            bool bottom;
        };
        std::vector<Event> events;
        for (size_t i = 0; i < n; ++i) {
            if (!m_e[i].content)
                continue;
            const bool holder = holds(i);
            events.push_back(Event{m_e[i].top, holder ? 1 : 2, i, false});
            if (holder)
                events.push_back(Event{m_e[i].bottom, 0, i, true});
        }
        std::stable_sort(events.begin(), events.end(),
                         [](const Event &a, const Event &b) { return a.y != b.y ? a.y < b.y : a.order < b.order; });
        for (const Event &e : events) {
            if (e.bottom)
                placeHolderBottom(e.object);
            else
                place(e.object);
        }
        m_footMove = restingMove(Extent{m_foot, m_foot, INT_MIN, INT_MAX}, INT_MIN, INT_MAX, SIZE_MAX, -1).first;
    }

    // How far the object's top moves (never down), and a box's bottom.
    int move(size_t i) const { return m_newTop[i] - m_e[i].top; }
    int bottomMove(size_t i) const { return m_newBottom[i] - m_e[i].bottom; }
    int footMove() const { return m_footMove; }

    // Whether the box, or the line drawn across, holds that extent: a box what lies inside it in
    // both directions, a line what lies beside it within its height.
    static bool inside(const Extent &holder, const Extent &e)
    {
        return e.top >= holder.top && e.bottom <= holder.bottom
               && (holder.across || (e.left >= holder.left && e.right <= holder.right));
    }

private:
    bool holds(size_t i) const { return m_e[i].box || m_e[i].across; }

    // The move of what rests at e's top on what is above it and reaches into [left, right), and
    // how far the lowest of that stood above it (or e's top, from the part's top, when there is
    // none). What a box whose top is placed holds rests on that top as well. The extents of
    // `ownLine` are not above their own line.
    std::pair<int, int> restingMove(const Extent &e, int left, int right, size_t self, int ownLine) const
    {
        int oldLowest = INT_MIN;
        int newLowest = INT_MIN;
        for (size_t j = 0; j < m_e.size(); ++j) {
            const Extent &q = m_e[j];
            if (j == self || (ownLine >= 0 && q.line == ownLine))
                continue;
            if (m_done[j] && q.bottom <= e.top && q.right > left && q.left < right) {
                oldLowest = std::max(oldLowest, q.bottom);
                newLowest = std::max(newLowest, m_newBottom[j]);
            }
            if (q.box && m_topDone[j] && inside(q, e)) {
                oldLowest = std::max(oldLowest, q.top);
                newLowest = std::max(newLowest, m_newTop[j]);
            }
        }
        if (oldLowest == INT_MIN)
            return {0, e.top};
        return {newLowest - oldLowest, e.top - oldLowest};
    }

    void place(size_t i)
    {
        const Extent &p = m_e[i];
        if (p.closes) {
            // The line and its captions close up as one, however they stand to one another.
            const size_t l = size_t(p.line);
            if (!m_linePlaced[l])
                placeLine(int(l));
            m_newTop[i] = p.top + m_lineMove[l];
            m_newBottom[i] = m_lineBottom[l];
        } else {
            const int left = p.line >= 0 ? m_line[size_t(p.line)].left : INT_MIN;
            const int right = p.line >= 0 ? m_line[size_t(p.line)].right : INT_MAX;
            m_newTop[i] = p.top + restingMove(p, left, right, i, -1).first;
            m_newBottom[i] = m_newTop[i] + p.bottom - p.top;
        }
        m_topDone[i] = true;
        m_done[i] = !holds(i);
    }

    // A line printing nothing gives up its height and the narrower of the spaces that part it
    // from what is above and below it within its width.
    void placeLine(int l)
    {
        const Extent &line = m_line[size_t(l)];
        const auto [moved, above] = restingMove(line, line.left, line.right, SIZE_MAX, l);
        int below = std::max(0, m_foot - line.bottom);
        for (const Extent &q : m_e)
            if (q.content && q.line != l && q.top >= line.bottom && q.right > line.left && q.left < line.right)
                below = std::min(below, q.top - line.bottom);
        m_lineMove[size_t(l)] = moved;
        m_lineBottom[size_t(l)] = line.top + moved - std::min(above, below);
        m_linePlaced[size_t(l)] = true;
    }

    void placeHolderBottom(size_t b)
    {
        const Extent &holder = m_e[b];
        int oldLowest = INT_MIN;
        int newLowest = INT_MIN;
        for (size_t j = 0; j < m_e.size(); ++j) {
            if (j != b && m_done[j] && inside(holder, m_e[j])) {
                oldLowest = std::max(oldLowest, m_e[j].bottom);
                newLowest = std::max(newLowest, m_newBottom[j]);
            }
        }
        m_newBottom[b] = holder.bottom + (oldLowest == INT_MIN ? move(b) : newLowest - oldLowest);
        m_done[b] = true;
    }

    std::vector<Extent> m_e;
    int m_foot;
    std::vector<int> m_newTop;
    std::vector<int> m_newBottom;
    std::vector<bool> m_done;     // placed whole: what rests below it may rest on its bottom
    std::vector<bool> m_topDone;  // a box: what it holds may rest on its top
    std::vector<Extent> m_line;   // a close-up line's extent, its captions' included
    std::vector<bool> m_linePlaced;
    std::vector<int> m_lineMove;    // how far a line that closes up moves
    std::vector<int> m_lineBottom;  // where the bottom of each of its objects then stands
    int m_footMove = 0;
};

}  // namespace

// A caption shows only when what it names shows a text: blanks show none.
bool Engine::showsText(const Section &section, const ReportObject &o, int width)
{
    if (!prints(o, width) || printedText(o).trimmed().isEmpty())
        return false;
    return o.captionOf().isEmpty() || showsText(section, section.object(o.captionOf()), width);
}

int Engine::measure(Section &section, const std::vector<ReportObject *> &objects, int base, int naturalHeight,
                    int growLimit, int x, int width, std::vector<ObjectRecord> &out) const
{
    struct Item {
        ObjectRecord record;
        const ReportObject *object = nullptr;
        int top = 0;     // in the part, as the template places it once lines have closed up
        int height = 0;  // as the template gives it (a box: once lines have closed up in it)
        int grown = 0;   // what it takes, its text grown
        int shift = 0;
        bool measured = false;
        QRectF bounds;
    };
    // The template's places, and the lines that print nothing.
    std::vector<ClosingUp::Extent> extents(objects.size());
    std::vector<bool> shown(objects.size());
    bool closes = false;
    bool remains = false;  // something prints that does not close up
    for (size_t i = 0; i < objects.size(); ++i) {
        const ReportObject &o = *objects[i];
        ClosingUp::Extent &p = extents[i];
        const int top = o.top() - base;
        p.top = std::min(top, top + o.height());
        p.bottom = std::max(top, top + o.height());
        p.left = o.left();
        p.right = o.left() + o.width();
        p.box = o.kind() == ObjectKind::Box;
        p.across = drawnAcross(o);
        const bool printed =
            prints(o, width) && (o.captionOf().isEmpty() || showsText(section, section.object(o.captionOf()), width));
        const ReportObject &named = captioned(section, o);
        if (named.closeUp()) {
            const auto line = std::find(objects.begin(), objects.end(), &named);
            p.line = int(line != objects.end() ? line - objects.begin() : std::ptrdiff_t(i));
            p.closes = !showsText(section, named, width);
        }
        p.content = printed || p.closes;
        shown[i] = printed && !p.closes;
        closes = closes || p.closes;
        remains = remains || shown[i];
    }
    // A part whose every line closes up takes no space.
    if (closes && !remains)
        return 0;
    const ClosingUp closing(closes ? std::move(extents) : std::vector<ClosingUp::Extent>(), naturalHeight);

    std::vector<Item> items;
    bool grew = false;
    const QString sectionName = section.qualifiedName();
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!shown[i])
            continue;
        ReportObject *o = objects[i];
        Item it;
        it.object = o;
        it.top = o->top() - base + (closes ? closing.move(i) : 0);
        it.height = it.grown = o->height();
        if (closes && holdsOthers(*o))
            it.height = it.grown = std::max(0, o->height() + closing.bottomMove(i) - closing.move(i));
        ObjectRecord &r = it.record;
        r.section = sectionName;
        r.name = o->name();
        r.kind = o->kind();
        r.style = &o->style();
        r.text = printedText(*o);
        if (o->kind() == ObjectKind::Picture)
            r.picture = o->picture();
        // A page number's text is known, and measured, once the pages are counted.
        it.measured =
            (o->kind() == ObjectKind::Text || o->kind() == ObjectKind::Field) && o->width() > 0 && !r.text.isEmpty();
        if (it.measured) {
            const QString shown = o->style().html ? r.text : printable(o->style().font, r.text, r.missing);
            it.bounds = textBounds(o->style(), shown, o->width(), r);
            if (shown != r.text && r.laidOut.isEmpty())
                r.laidOut = shown;
            if (o->style().canGrow)
                it.grown = std::max(it.height, int(std::ceil(it.bounds.height())));
        }
        grew = grew || it.grown > it.height;
        items.push_back(std::move(it));
    }

    // What starts below a grown text moves down with it, a box grows with what grows in it, and a
    // line drawn across with what grows beside it.
    if (grew) {
        std::vector<size_t> order(items.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return items[a].top < items[b].top; });
        for (size_t n = 0; n < order.size(); ++n) {
            Item &it = items[order[n]];
            for (size_t m = 0; m < n; ++m) {
                const Item &above = items[order[m]];
                if (above.top < it.top && above.top + above.height <= it.top)
                    it.shift = std::max(it.shift, above.shift + above.grown - above.height);
            }
        }
        const auto extent = [](const Item &it) {
            ClosingUp::Extent e;
            e.top = it.top;
            e.bottom = it.top + it.height;
            e.left = it.object->left();
            e.right = it.object->left() + it.object->width();
            e.across = drawnAcross(*it.object);
            return e;
        };
        for (Item &box : items) {
            if (!holdsOthers(*box.object))
                continue;
            const ClosingUp::Extent holder = extent(box);
            for (const Item &in : items)
                if (&in != &box && ClosingUp::inside(holder, extent(in)))
                    box.grown = std::max(box.grown, box.height + in.shift + in.grown - in.height - box.shift);
        }
    }

    const int foot = naturalHeight + (closes ? closing.footMove() : 0);
    int height = foot;
    int pushed = 0;  // how far the part's foot moves down
    for (Item &it : items) {
        if (it.object->top() < growLimit) {
            if (it.grown > it.height)
                height = std::max(height, it.top + it.shift + it.grown);
            if (it.top + it.height <= foot)
                pushed = std::max(pushed, it.shift + it.grown - it.height);
        }
        ObjectRecord &r = it.record;
        r.rect = QRect(x + it.object->left(), it.top + it.shift, it.object->width(), it.grown);
        if (it.measured)
            fit(r, it.bounds);
        out.push_back(std::move(r));
    }
    return std::max(height, foot + pushed);
}

namespace {

bool drawsNothing(const std::vector<ObjectRecord> &records)
{
    return std::all_of(records.begin(), records.end(), [](const ObjectRecord &r) {
        return r.text.isEmpty() && r.picture.isNull() && !r.style->background.isValid() && r.style->border == 0
               && r.kind != ObjectKind::Line && r.kind != ObjectKind::Box;
    });
}

}  // namespace

void Engine::placePart(Section &section, const std::vector<ReportObject *> &objects, int base, int naturalHeight,
                       int growLimit, int x, int width, bool heading)
{
    std::vector<ObjectRecord> records;
    int height = measure(section, objects, base, naturalHeight, growLimit, x, width, records);
    // Blank space that does not fit ends the page rather than start another.
    if (records.empty() && !m_breakPending)
        height = std::min(height, std::max(0, m_bodyBottom - m_y));
    const bool first = !m_open.back().started;
    const bool mainSection = section.report().parent() == nullptr;
    // What takes no room and draws nothing needs no page, even past the foot of this one.
    if (!m_startingPage && (height > 0 || !drawsNothing(records))) {
        if (first && section.keepWithPrevious() && m_y + height > m_bodyBottom)
            carryBlockOver(height);
        // Twice at most: headings carried over to a new page may still leave too little room.
        for (int i = 0; i < 2 && !bodyEmpty() && (m_breakPending || m_y + height > m_bodyBottom); ++i)
            breakPage();
        m_breakPending = false;
    }
    for (Open &o : m_open) {
        if (!o.started) {
            o.started = true;
            o.page = m_page;
            o.top = m_y;
        }
    }
    const int top = m_y;
    const qsizetype objectsBefore = m_out.objects.size();
    const bool printed = !records.empty() && height > 0;
    // A section begins a block of its own unless it continues the one before it; the block
    // begins with the headings waiting above it.
    if (first && mainSection && !section.keepWithPrevious() && !m_startingPage) {
        m_block = m_keep.active ? Block{true, m_keep.page, m_keep.y, m_keep.objects, m_keep.sections}
                                : Block{true, m_page, top, objectsBefore, m_out.sections.size()};
    }
    place(records);
    // The drawing does not stop at the foot of the page: what runs past it is not read there.
    for (qsizetype i = objectsBefore; i < m_out.objects.size(); ++i) {
        ObjectRecord &r = m_out.objects[i];
        if (r.cut == Cut::None && !r.text.isEmpty() && !r.textRect.isEmpty()
            && r.textRect.top() + r.textRect.height() > m_bodyBottom)
            r.cut = Cut::PageFoot;
    }
    m_y += height;
    if (m_startingPage || !printed)
        return;
    if (!heading) {
        if (m_keep.active && m_keep.table == &section.report() && section.kind() == SectionKind::Details
            && ++m_keep.rowsHeld < m_keep.rowsWanted)
            return;
        m_keep = Keep();
        return;
    }
    if (!m_keep.active)
        m_keep = Keep{true, m_page, top, objectsBefore, m_out.sections.size(), {}};
    m_keep.headings << SectionRecord{section.qualifiedName(), m_page, QRect(x, top, width, height)};
}

void Engine::placeBand(Section &section)
{
    format(section);
    if (section.suppressed())
        return;
    std::vector<ReportObject *> objects;
    for (const auto &o : section.objects())
        objects.push_back(o.get());
    std::vector<ObjectRecord> records;
    const int height = measure(section, objects, 0, section.height(), INT_MAX, m_margins.left(), m_printWidth, records);
    m_out.sections.push_back(
        SectionRecord{section.qualifiedName(), m_page, QRect(m_margins.left(), m_y, m_printWidth, height)});
    place(records);
    m_y += height;
}

void Engine::place(std::vector<ObjectRecord> &records)
{
    for (ObjectRecord &r : records) {
        r.page = m_page;
        r.rect.translate(0, m_y);
        r.textRect.translate(0, m_y);
        m_out.objects.push_back(std::move(r));
    }
}

// A later block of a section that does not fit at the foot of the page takes the earlier blocks
// (and their headings) to the next page with it, if they all fit there: no page then holds the
// tail of a section alone.
void Engine::carryBlockOver(int height)
{
    if (!m_block.active || m_block.page != m_page || m_block.y <= m_bodyTop
        || m_y - m_block.y + height > m_bodyBottom - m_bodyTop)
        return;
    Keep block{true, m_block.page, m_block.y, m_block.objects, m_block.sections, {}};
    if (m_keep.active)
        block.headings = m_keep.headings;
    m_keep = block;
    carryHeadingsOver();
    m_block = Block{true, m_keep.page, m_keep.y, m_keep.objects, m_keep.sections};
}

void Engine::breakPage()
{
    if (m_keep.active && m_keep.page == m_page && m_keep.y > m_bodyTop) {
        carryHeadingsOver();
        return;
    }
    if (m_keep.active && m_keep.rowsHeld == 0)
        m_out.headingsEndingPages << m_keep.headings;
    m_keep = Keep();
    finishPage();
    startPage();
}

// The headings waiting at the foot of this page start the next one instead, with what they
// hold and the sections that opened among them.
void Engine::carryHeadingsOver()
{
    const int from = m_keep.y;
    const int end = m_y;
    const int oldPage = m_page;
    const QList<ObjectRecord> objects = m_out.objects.mid(m_keep.objects);
    m_out.objects.remove(m_keep.objects, m_out.objects.size() - m_keep.objects);
    QList<SectionRecord> sections;
    for (qsizetype i = m_keep.sections; i < m_out.sections.size();) {
        SectionRecord &s = m_out.sections[i];
        if (s.page == oldPage && s.rect.top() >= from) {
            sections << s;
            m_out.sections.removeAt(i);
            continue;
        }
        if (s.page == oldPage && s.rect.bottom() >= from)
            s.rect.setHeight(from - s.rect.top());
        ++i;
    }
    std::vector<int> opened;  // where each open section started, if among the headings
    for (const Open &o : m_open)
        opened.push_back(o.started && o.page == oldPage && o.top >= from ? o.top : INT_MIN);

    // A table whose own headings are among those carried over does not repeat them above.
    bool ownHeadings = false;
    if (m_sub)
        for (const auto &sec : m_sub->sections())
            if (sec->kind() == SectionKind::PageHeader)
                for (const SectionRecord &h : m_keep.headings)
                    ownHeadings = ownHeadings || h.name == sec->qualifiedName();
    Report *const running = m_sub;
    if (ownHeadings)
        m_sub = nullptr;
    m_y = from;
    finishPage();
    startPage();
    m_sub = running;
    const int delta = m_y - from;
    for (size_t i = 0; i < m_open.size(); ++i)
        if (opened[i] != INT_MIN)
            m_open[i].top = opened[i] + delta;
    m_keep.page = m_page;
    m_keep.y = m_y;
    m_keep.objects = m_out.objects.size();
    m_keep.sections = m_out.sections.size();
    for (ObjectRecord r : objects) {
        r.page = m_page;
        r.rect.translate(0, delta);
        r.textRect.translate(0, delta);
        m_out.objects.push_back(std::move(r));
    }
    for (SectionRecord s : sections) {
        s.page = m_page;
        s.rect.translate(0, delta);
        m_out.sections.push_back(s);
    }
    for (SectionRecord &h : m_keep.headings) {
        h.page = m_page;
        h.rect.translate(0, delta);
    }
    m_y = end + delta;
}

void Engine::startPage()
{
    ++m_page;
    m_y = m_margins.top();
    m_startingPage = true;
    for (const auto &s : m_root.sections())
        if (s->kind() == SectionKind::PageHeader)
            placeBand(*s);
    for (Open &o : m_open) {
        if (o.started) {
            o.page = m_page;
            o.top = m_y;
        }
    }
    if (m_sub) {
        // The running subreport's headings; the sections still open wait below them.
        std::vector<Open> waiting;
        waiting.swap(m_open);
        for (const auto &s : m_sub->sections())
            if (s->kind() == SectionKind::PageHeader)
                emitSection(*s, m_subX, m_subWidth);
        m_open.swap(waiting);
    }
    m_startingPage = false;
    m_breakPending = false;
    m_bodyTop = m_y;
}

void Engine::finishPage()
{
    for (Open &o : m_open)
        closeSpan(o, false);
    m_y = m_bodyBottom;
    for (const auto &s : m_root.sections())
        if (s->kind() == SectionKind::PageFooter)
            placeBand(*s);
}

// Page numbers once the pages are counted; then whether each text shows whole, a box's edge
// included.
void Engine::finishRecords()
{
    const QString total = QString::number(m_page);
    for (ObjectRecord &r : m_out.objects) {
        if (r.kind != ObjectKind::PageNumber)
            continue;
        r.text.replace(QLatin1String("{n}"), QString::number(r.page));
        r.text.replace(QLatin1String("{m}"), total);
        if (!r.text.isEmpty() && r.rect.width() > 0)
            fit(r, textBounds(*r.style, r.text, r.rect.width(), r));
    }
    qsizetype first = 0;
    while (first < m_out.objects.size()) {
        const int page = m_out.objects[first].page;
        qsizetype last = first;
        while (last < m_out.objects.size() && m_out.objects[last].page == page)
            ++last;
        for (qsizetype b = first; b < last; ++b) {
            if (m_out.objects[b].kind != ObjectKind::Box)
                continue;
            const QRect box = m_out.objects[b].rect;
            for (qsizetype t = first; t < last; ++t) {
                ObjectRecord &r = m_out.objects[t];
                if (r.cut == Cut::None && !r.textRect.isEmpty() && r.textRect.intersects(box)
                    && !box.contains(r.textRect))
                    r.cut = Cut::BoxEdge;
            }
        }
        first = last;
    }
}

void Engine::closeSpan(Open &open, bool last)
{
    if (!open.started)
        return;
    const int height = m_y - open.top;
    if (height > 0 || (last && open.spans == 0)) {
        m_out.sections.push_back(
            SectionRecord{open.section->qualifiedName(), open.page, QRect(open.x, open.top, open.width, height)});
        ++open.spans;
    }
}

}  // namespace report::detail
