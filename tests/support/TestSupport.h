#pragma once

// What many tests need: a throw-away encrypted database, the program's SQL files, the text of
// the standard error box and the error log.

#include "AppError.h"
#include "Currency.h"
#include "db/Connection.h"
#include "report/Layout.h"

#include <QMap>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace report {
class Report;
}  // namespace report

namespace TestSupport {

class FixtureStore;

// A database file of its own in an empty folder, removed with the object.
class FixtureDb
{
public:
    // `schema`: the statements the file starts with (a program's SQL file through sqlText()).
    // Files of the same name, password and schema are copies of one built once per test process,
    // so that a case pays neither the key derivation nor the schema again.
    explicit FixtureDb(const QString &fileName = QStringLiteral("TQ_Assur.mdb"),
                       const QString &password = QStringLiteral("essai"), const QStringList &schema = {});
    ~FixtureDb();
    FixtureDb(const FixtureDb &) = delete;
    FixtureDb &operator=(const FixtureDb &) = delete;

    QString folder() const { return m_folder; }
    QString path() const { return m_path; }
    // The data source the program keeps in g_s_Cnx_...: file + password clause.
    QString dataSource() const;

    // Runs statements on the file (bound values), through a connection held open by the fixture.
    void exec(const QString &sql, const QVariantList &params = {});
    // Runs one of the program's SQL files of data/sql (e.g. "TQ_Assur.sql").
    void applySqlFile(const QString &name);
    db::Connection &connection() { return *m_cn; }

private:
    std::shared_ptr<FixtureStore> m_store;
    QString m_folder;
    QString m_path;
    QString m_password;
    std::unique_ptr<db::Connection> m_cn;
};

// The folder of the program's SQL files in the source tree.
QString sqlFolder();
// The text of one of those files.
QString sqlText(const QString &name);

// Money from its text ("1234.56"), so that a case reads as the amounts it is about; a text that is
// no amount stops the test program.
Currency money(const char *text);

// The standard error box's text.
QString errorBoxText(const QString &module, const QString &procedure, const QString &description, qint32 number = 9999);

// The error log as written so far ("" when it does not exist).
QString readFile(const QString &path);

// The AppError the call raised; none when it returned normally.
std::optional<AppError> errorOf(const std::function<void()> &call);

// What the process writes to its standard error while the object lives; it is written on to the
// standard error once the object is gone.
class StandardError
{
public:
    StandardError();
    ~StandardError();
    StandardError(const StandardError &) = delete;
    StandardError &operator=(const StandardError &) = delete;
    QString text() const;

private:
    int m_saved = -1;
    int m_file = -1;
};

// The first row a query returns, by column name; empty when it returns none.
QVariantMap firstRow(db::Connection &cn, const QString &sql, const QVariantList &params = {});
// How many rows a query returns.
int rowCount(db::Connection &cn, const QString &sql, const QVariantList &params = {});

// What a reader would not read whole on the pages: every cut text and every heading that ends a
// page, described; empty when the pages read well.
QStringList misfits(const report::Layout &layout);
// True when there are none; otherwise each is logged, as a failure message would cut them short.
bool noneLogged(const QStringList &misfits);
// Each page whose body holds only the end of a main-report section begun on the page before,
// when that section is no taller than a page's body and so could have moved whole, described.
// pageBands names the page headers and footers, which print on every page.
QStringList tailsAlone(const report::Layout &layout, const QStringList &pageBands);

// Each table (the rows of a subreport of the main report) begun on a page that holds fewer than three
// of its rows, or fewer than all of them when it has fewer, below its heading and introduction (what
// its section prints above it) or its column headings, described.
QStringList tablesBegunShort(const report::Report &report, const report::Layout &layout);

// Whether a plain text's record draws within its rectangle: what the drawing draws (the lines the
// engine laid out, or the text), measured in the record's font, width and alignment, whatever the
// engine said of it. The drawing clips to the rectangle, so that a text running past it is not read
// whole there.
bool drawnInside(const report::ObjectRecord &record);

// A plain text's record as the drawing breaks it into lines, each with what ends it (a blank, or
// nothing where a word is broken).
QStringList drawnLines(const report::ObjectRecord &record);

// Whether the drawing breaks a number of the record's text (an amount, a telephone number) over two
// lines, where a field that cannot grow would show its first line only.
bool numberBroken(const report::ObjectRecord &record);
// Each printed text holding a digit that does not show whole or whose number is broken over two
// lines, described.
QStringList numbersNotWhole(const report::Layout &layout);

// What one object of a section printed, each time it printed: its text, or the description of the
// record when the text does not show whole or its number is broken.
QStringList printedWhole(const report::Layout &layout, const QString &section, const QString &object);

// A block of a page as a reader reads it: the texts of a section's records on that page that
// stand inside `area` (twips from the paper's corner), line by line from the top, each line's
// texts left to right joined by a blank, with where the line stands.
struct PrintedLine {
    int top = 0;
    QString text;
};
QList<PrintedLine> printedLines(const report::Layout &layout, const QString &section, int page, const QRect &area);
QStringList textsOf(const QList<PrintedLine> &lines);

// What the eye meets down one page, top to bottom: each paragraph of an HTML text, from the top of
// its first line to the bottom of its last, and each other text (where its lines fall), line, box
// and picture as it stands; page headers and footers included. Rectangles in twips from the
// paper's corner.
struct PrintedBlock {
    QRectF rect;
    QString section;
    QString name;
    QString text;
    report::ObjectKind kind = report::ObjectKind::Text;
    bool paragraph = false;  // a paragraph of an HTML text
    const report::Style *style = nullptr;
};
QList<PrintedBlock> printedBlocks(const report::Layout &layout, int page);

// The gaps down the pages of an illustration that make its vertical rhythm, as the eye meets them
// (page headers and footers left out). A heading is a bold plain text of 11 pt or more: a block's
// sub-heading, a table's title, a page's title.
struct Gap {
    qreal twips;
    QString where;
};
struct Rhythm {
    QList<Gap> aboveHeadings;       // a heading under a paragraph
    QList<Gap> underHeadings;       // a paragraph under its heading
    QList<Gap> aboveOtherHeadings;  // a heading under anything else: a table's note, a line of particulars
    // Paragraphs of one type one under the other, by pixel size: of one text, and of two.
    QMap<int, QList<Gap>> withinTexts;
    QMap<int, QList<Gap>> betweenTexts;

    // Adds the gaps of every page; `name` names the pages in the descriptions.
    void add(const report::Layout &layout, const QStringList &pageBands, const QString &name);
    // Each gap out of the rhythm, described: a heading 14 pt under the paragraph above it (under
    // whatever stands above it too, with `everyHeading`), every paragraph as far under its heading as
    // most are, paragraphs half a line of their type apart, within a text and between two.
    QStringList breaks(bool everyHeading) const;
};

// Each text, line, box or picture of a page's body that ends less than 10 pt above the rule that
// tops the page footer `footer` (its highest line), described: nearer, a table's last rule and the
// footer's read as one double line.
QStringList crowdingTheFooter(const report::Layout &layout, const QString &footer);

// Two columns of a block side by side (the insured's particulars and the representative's): the
// lines under each column's heading (the objects named), down to the line under both (the object
// named `below`), on the heading's page; the right column runs to the printable width's edge.
struct Columns {
    QList<PrintedLine> left, right;
};
Columns columnsOf(const report::Layout &layout, const QString &section, const QString &leftHeading,
                  const QString &rightHeading, const QString &below);
// The lines of the shorter column that do not stand level with the other's of the same rank.
QStringList notLevel(const Columns &columns);
// How the columns read otherwise than these lines, level with one another: each difference
// described; empty when they read so.
QStringList misread(const Columns &columns, const QStringList &left, const QStringList &right);

// Each caption (a text ending in a colon) of those sections that no text follows on its line,
// described.
QStringList captionsWithoutValue(const report::Layout &layout, const QStringList &sections);

// The neighbours on one line of those sections' rows (a table's columns, a line of particulars) that
// stand less than `gap` twips apart, at the widest of what each prints over every row: what the left
// one prints furthest right against what the right one prints furthest left, described. A caption and
// the value it names are not neighbours so.
QStringList tooClose(const report::Layout &layout, const QStringList &sections, int gap);

// The caption/value blocks of those sections as the eye reads them: each caption (a text ending in a
// colon) whose value (the next text printed on its line) starts less than 6 pt after it, or not where
// the value of the caption standing above it at its left starts, described.
QStringList valuesOutOfLine(const report::Layout &layout, const QStringList &sections);

// The report drawn to the PDF `name`, so that its drawing runs too; the file goes to the folder
// named by BREVIO_PAGES_DIR when it is set, to look at the pages, and is thrown away otherwise.
report::Layout renderPages(report::Report &report, const QString &name);

// The pictures a PDF stores on its page `page` (every page for 0), as poppler's pdfimages lists
// them, each line cut into its columns: page num type width height color comp bpc enc interp object
// ID x-ppi y-ppi size ratio. False when pdfimages fails.
bool storedImages(const QString &pdf, int page, QList<QStringList> &images);

}  // namespace TestSupport
