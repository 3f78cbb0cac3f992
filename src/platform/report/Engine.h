#pragma once

#include "report/Layout.h"

#include <QMargins>
#include <QSize>
#include <vector>

namespace report {
class Report;
class ReportObject;
class Section;
}  // namespace report

namespace report::detail {

// One formatting of a report: runs the Format handlers in print order, paginates and records
// where everything goes. Drawing is left to Report::paint, from the records alone.
class Engine
{
public:
    Engine(Report &root, QSize paper, QMargins margins);
    Layout run();

private:
    struct Open {  // a section being laid out, perhaps over several pages
        Section *section;
        int x;
        int width;
        bool started;
        int page;
        int top;
        int spans;
    };

    // Headings placed on this page and waiting for what follows them (see isHeading): a table's
    // headings wait for its first rows.
    struct Keep {
        bool active = false;
        int page = 0;
        int y = 0;
        qsizetype objects = 0;   // the first of their object records
        qsizetype sections = 0;  // the section records closed since they began
        QList<SectionRecord> headings;
        const Report *table = nullptr;  // the subreport whose rows they head
        int rowsWanted = 0;
        int rowsHeld = 0;  // of its rows, placed under them
    };

    // Where the block of sections being printed began: a section and the blocks kept with it
    // (keepWithPrevious), from the headings kept with them.
    struct Block {
        bool active = false;
        int page = 0;
        int y = 0;
        qsizetype objects = 0;
        qsizetype sections = 0;
    };

    void runReport(Report &report, int x, int width);
    void emitSection(Section &section, int x, int width);
    int measure(Section &section, const std::vector<ReportObject *> &objects, int base, int naturalHeight,
                int growLimit, int x, int width, std::vector<ObjectRecord> &out) const;
    void placePart(Section &section, const std::vector<ReportObject *> &objects, int base, int naturalHeight,
                   int growLimit, int x, int width, bool heading);
    void placeBand(Section &section);
    void place(std::vector<ObjectRecord> &records);
    void breakPage();
    void carryBlockOver(int height);
    void carryHeadingsOver();
    void startPage();
    void finishPage();
    void closeSpan(Open &open, bool last);
    void finishRecords();
    bool bodyEmpty() const { return m_y == m_bodyTop; }
    static void format(Section &section);
    static bool prints(const ReportObject &object, int width);
    static bool isHeading(const Section &section);
    static bool showsText(const Section &section, const ReportObject &object, int width);

    Report &m_root;
    Layout m_out;
    QMargins m_margins;
    int m_printWidth;
    int m_bodyBottom;
    int m_page = 0;
    int m_y = 0;
    int m_bodyTop = 0;
    bool m_breakPending = false;
    bool m_startingPage = false;
    Report *m_sub = nullptr;  // the subreport whose rows are running, for its repeated headings
    int m_subX = 0;
    int m_subWidth = 0;
    std::vector<Open> m_open;
    Keep m_keep;
    Block m_block;
};

}  // namespace report::detail
