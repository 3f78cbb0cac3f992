#include "report/Engine.h"

#include "report/RichText.h"

#include "db/Recordset.h"
#include "report/Report.h"

#include <QFontMetricsF>
#include <QTextDocument>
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
    finishPage();
    const QString total = QString::number(m_page);
    for (int i : m_pageNumbers)
        m_out.objects[i].text.replace(QLatin1String("{m}"), total);
    m_out.pageCount = m_page;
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
    if (sub)
        m_sub = nullptr;
    each(SectionKind::ReportFooter, QString(), put);
}

void Engine::emitSection(Section &section, int x, int width)
{
    format(section);
    if (section.suppressed())
        return;
    if (section.newPageBefore() && !m_startingPage && !bodyEmpty()) {
        finishPage();
        startPage();
    }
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
        placePart(section, part, bound, subTop - bound, subTop, x, width);
        runReport(section.report().subreport(sub->name()), x + sub->left(), sub->width());
        bound = subBottom;
    }
    placePart(section, others, bound, std::max(0, section.height() - bound), INT_MAX, x, width);

    closeSpan(m_open.back(), true);
    m_open.pop_back();
    if (section.newPageAfter())
        m_breakPending = true;
}

int Engine::measure(Section &section, const std::vector<ReportObject *> &objects, int base, int naturalHeight,
                    int growLimit, int x, int width, std::vector<ObjectRecord> &out) const
{
    int height = naturalHeight;
    const QString sectionName = section.qualifiedName();
    for (ReportObject *o : objects) {
        if (!prints(*o, width))
            continue;
        ObjectRecord r;
        r.section = sectionName;
        r.name = o->name();
        r.kind = o->kind();
        r.style = &o->style();
        switch (o->kind()) {
        case ObjectKind::Text:
        case ObjectKind::PageNumber:
            r.text = o->text();
            break;
        case ObjectKind::Field:
            r.text = o->displayText();
            break;
        case ObjectKind::Picture:
            r.picture = o->picture();
            break;
        default:
            break;
        }
        int h = o->height();
        if (o->style().canGrow && o->width() > 0 && !r.text.isEmpty()
            && (o->kind() == ObjectKind::Text || o->kind() == ObjectKind::Field)) {
            qreal needed = 0;
            if (o->style().html) {
                needed = richDocument(o->style(), r.text, o->width())->size().height();
            } else {
                const QFontMetricsF metrics(o->style().font);
                needed =
                    metrics
                        .boundingRect(QRectF(0, 0, o->width(), 1.0e7), int(o->style().align | Qt::TextWordWrap), r.text)
                        .height();
            }
            h = std::max(h, int(std::ceil(needed)));
            if (o->top() < growLimit)
                height = std::max(height, o->top() - base + h);
        }
        r.rect = QRect(x + o->left(), o->top() - base, o->width(), h);
        out.push_back(std::move(r));
    }
    return height;
}

void Engine::placePart(Section &section, const std::vector<ReportObject *> &objects, int base, int naturalHeight,
                       int growLimit, int x, int width)
{
    std::vector<ObjectRecord> records;
    const int height = measure(section, objects, base, naturalHeight, growLimit, x, width, records);
    if (!m_startingPage && !bodyEmpty() && (m_breakPending || m_y + height > m_bodyBottom)) {
        finishPage();
        startPage();
    }
    if (!m_startingPage)
        m_breakPending = false;
    for (Open &o : m_open) {
        if (!o.started) {
            o.started = true;
            o.page = m_page;
            o.top = m_y;
        }
    }
    place(records);
    m_y += height;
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
        if (r.kind == ObjectKind::PageNumber) {
            r.text.replace(QLatin1String("{n}"), QString::number(m_page));
            m_pageNumbers.push_back(int(m_out.objects.size()));
        }
        m_out.objects.push_back(std::move(r));
    }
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
