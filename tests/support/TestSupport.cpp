/*
 * Supplies test cases with ready-made databases, captured error output and checks on how a
 * rendered report is laid out. A FixtureDb draws a folder and a copied template file from the one
 * FixtureStore of the process and hands the folder back when it dies. The layout checks never draw
 * anything themselves: they walk the sections and objects a Layout recorded and return one text
 * per deviation, so an empty list means the page is as wanted. printedBlocks() feeds Rhythm and
 * crowdingTheFooter(), while printedLines() feeds columnsOf(), whose result goes to notLevel() and
 * misread(). Positions are in twips, 20 to the point, which is why differences are divided by 20
 * before they are reported.
 */
#include "TestSupport.h"

#include "AppError.h"
#include "db/Recordset.h"
#include "report/Report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QDebug>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace TestSupport {

namespace {

// QFile::copy does not overwrite, so the target must not exist yet. The fixtures rely on their
// folder having been emptied before it is taken again.
void copyFile(const QString &from, const QString &to)
{
    if (!QFile::copy(from, to))
        throw AppError(75, QStringLiteral("Copie impossible : ") + QFileInfo(to).fileName());
}

}  // namespace

// What the fixtures of one test process share. Every file of a password is a copy of one made
// file, so all of them have its salt; and each fixture takes its folder from a small pool and
// gives it back emptied, so its file lies where an earlier case's file of that name lay. The
// layer keeps derived keys by file, salt and password: only the first use of a folder derives.
class FixtureStore
{
public:
    // The store is made on first use. Each fixture holds its own shared pointer, so the store and
    // its temporary folder outlive even a fixture destroyed after this static one is gone. The
    // constructor is private, hence the plain new instead of make_shared.
    static std::shared_ptr<FixtureStore> shared()
    {
        static const std::shared_ptr<FixtureStore> store(new FixtureStore);
        return store;
    }

    // Hands out the lowest free number. Two fixtures alive together get folders 0 and 1; once the
    // first is gone, the next fixture gets 0 again.
    QString takeFolder()
    {
        // indexOf gives -1 both when the pool is still empty and when every folder is taken;
        // either way the pool grows by one.
        int n = int(m_busy.indexOf(false));
        if (n < 0) {
            n = int(m_busy.size());
            m_busy.append(false);
        }
        const QString folder = m_root.filePath(QString::number(n));
        if (!QDir().mkpath(folder))
            throw AppError(75, QStringLiteral("Dossier impossible à créer"));
        // Marked only once the folder exists, so a failure to create it leaves the number free.
        m_busy[n] = true;
        return folder;
    }

    // A folder that cannot be emptied stays taken.
    void giveBack(const QString &folder)
    {
        // The number is read back from the last part of the path, so only a folder that came from
        // takeFolder() may be passed. The removal deletes the folder itself too, and takeFolder()
        // makes it anew.
        if (QDir(folder).removeRecursively())
            m_busy[QFileInfo(folder).fileName().toInt()] = false;
    }

    // Puts at `path` the file a fixture starts as.
    void prepare(const QString &path, const QString &password, const QStringList &schema)
    {
        // Without a schema the blank file already is the template, so nothing is recorded for it
        // in m_templates.
        if (schema.isEmpty()) {
            copyFile(blank(password), path);
            return;
        }
        // The null characters keep the parts apart: name "ab" with password "c" must not give the
        // same key as "a" with "bc". The order of the schema statements counts as well, and so
        // does the file name, so the same schema under two names makes two templates.
        const QString key = QFileInfo(path).fileName() + QChar(0) + password + QChar(0) + schema.join(QChar(0));
        const QString known = m_templates.value(key);
        if (!known.isEmpty()) {
            copyFile(known, path);
            return;
        }
        copyFile(blank(password), path);
        {
            // The inner block ends this connection before the file is copied as a template, so
            // that the copy is taken of a database this code is done writing to.
            db::Connection cn;
            cn.Open(db::dataSource(path, password));
            for (const QString &sql : schema)
                cn.Execute(sql);
        }
        // Entries are never removed, so the count gives each template a new number, starting from
        // 0.
        const QString made = m_root.filePath(QStringLiteral("template-%1.mdb").arg(m_templates.size()));
        copyFile(path, made);
        // Recorded last: if a statement or the copy throws, no key points to a half-made template.
        m_templates.insert(key, made);
    }

private:
    FixtureStore() = default;

    QString blank(const QString &password)
    {
        // The lookup inserts an empty entry for a new password, so the size taken below already
        // counts it and the first file is blank-1. The reference stays valid because nothing else
        // is inserted before the return.
        QString &path = m_blanks[password];
        if (path.isEmpty()) {
            path = m_root.filePath(QStringLiteral("blank-%1.mdb").arg(m_blanks.size()));
            db::Connection::Create(path, password);
        }
        return path;
    }

    // Removed with everything in it when the store is destroyed, templates and blanks included.
    QTemporaryDir m_root;
    QList<bool> m_busy;                   // by folder number
    QHash<QString, QString> m_blanks;     // by password
    QHash<QString, QString> m_templates;  // by file name, password and schema
};

// Members are initialised in the order the class declares them, whatever the order written here.
// The store must come before the folder taken from it, and the folder and password before anything
// that uses them.
FixtureDb::FixtureDb(const QString &fileName, const QString &password, const QStringList &schema)
    : m_store(FixtureStore::shared()),
      m_folder(m_store->takeFolder()),
      m_path(QDir(m_folder).filePath(fileName)),
      m_password(password),
      m_cn(new db::Connection)
{
    m_store->prepare(m_path, password, schema);
    m_cn->Open(dataSource());
}

FixtureDb::~FixtureDb()
{
    // The connection goes first, so that the database is no longer in use by it when its folder is
    // deleted.
    m_cn.reset();
    m_store->giveBack(m_folder);
}

QString FixtureDb::dataSource() const
{
    return db::dataSource(m_path, m_password);
}

void FixtureDb::exec(const QString &sql, const QVariantList &params)
{
    m_cn->Execute(sql, params);
}

void FixtureDb::applySqlFile(const QString &name)
{
    // The file is passed on as a single text; nothing here splits it into statements.
    m_cn->Execute(sqlText(name));
}

QString sqlFolder()
{
    // The macro has to be a string literal, since it is joined to the rest at compile time. The
    // scripts are thus read from the source tree, wherever the test runs.
    return QStringLiteral(BREVIO_SOURCE_DIR "/data/sql");
}

QString sqlText(const QString &name)
{
    QFile f(QDir(sqlFolder()).filePath(name));
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(53, QStringLiteral("Fichier introuvable : ") + name);
    return QString::fromUtf8(f.readAll());
}

QString errorBoxText(const QString &module, const QString &procedure, const QString &description, qint32 number)
{
    // Meant to be compared character for character, so the leading spaces, the padding before the
    // colons and the CRLF pairs are all part of the result.
    return QStringLiteral(" ERREUR / Module : ") + module + QStringLiteral("\r\n\r\n ERREUR / Procedure : ") + procedure
           + QStringLiteral("\r\n\r\n Description       : ") + description + QStringLiteral("\r\n\r\n Numéro        : ")
           + QString::number(number);
}

StandardError::StandardError()
{
    // What was buffered before the capture must reach the real stderr, not the file.
    std::fflush(stderr);
    // mkstemp writes the final name over the X's, so it needs a modifiable buffer. The file is
    // unlinked at once and lives on through its descriptor alone: nothing stays behind, even if
    // the process crashes.
    QByteArray name = QFile::encodeName(QDir::temp().filePath(QStringLiteral("brevio-stderr-XXXXXX")));
    m_file = ::mkstemp(name.data());
    if (m_file < 0)
        return;
    ::unlink(name.constData());
    // The redirection is made at descriptor level, so it also catches what C libraries and child
    // processes write to stderr. The duplicate kept here is the only way back to the original.
    m_saved = ::dup(STDERR_FILENO);
    ::dup2(m_file, STDERR_FILENO);
}

StandardError::~StandardError()
{
    // Read before the descriptor is put back: text() also flushes stdio, and bytes still buffered
    // then have to land in the file.
    const QByteArray seen = text().toLocal8Bit();
    if (m_saved >= 0) {
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    if (m_file >= 0)
        ::close(m_file);
    // The captured output is passed on to the real stderr, so a capture delays messages and does
    // not swallow them.
    std::fwrite(seen.constData(), 1, size_t(seen.size()), stderr);
}

// Returns everything captured so far and can be called repeatedly, as each call reads from the
// start of the file. Without a capture file it gives a null text.
QString StandardError::text() const
{
    std::fflush(stderr);
    if (m_file < 0)
        return QString();
    QByteArray out;
    char buffer[4096];
    for (off_t at = 0;;) {
        // pread takes its own offset and leaves the descriptor's alone. stderr shares that offset
        // with m_file, so an ordinary seek and read would move the place where the next message is
        // written.
        const ssize_t n = ::pread(m_file, buffer, sizeof buffer, at);
        if (n <= 0)
            break;
        out.append(buffer, int(n));
        at += n;
    }
    return QString::fromLocal8Bit(out);
}

// Only an AppError is turned into a result; any other exception passes through to the caller. No
// value means the call returned normally.
std::optional<AppError> errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const AppError &e) {
        return e;
    }
    return std::nullopt;
}

Currency money(const char *text)
{
    Currency c;
    // The amount is written in the test itself, so a bad one ends the process rather than failing
    // a single case.
    if (!Currency::tryParse(QString::fromLatin1(text), c))
        qFatal("bad amount in a test: %s", text);
    return c;
}

QString readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives a null text, which compares equal to that of an empty
    // file.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// An empty map means the query found no row. Where two columns have the same name, the later one
// replaces the earlier.
QVariantMap firstRow(db::Connection &cn, const QString &sql, const QVariantList &params)
{
    db::Recordset rs;
    rs.Open(sql, cn, db::adOpenStatic, db::adLockReadOnly, params);
    QVariantMap row;
    if (rs.RecordCount() == 0)
        return row;
    for (int i = 0; i < rs.fieldCount(); ++i)
        row.insert(rs.field(i).name, rs.value(i));
    return row;
}

// Counts the rows the query returns, so the query must select the rows themselves: a "SELECT
// COUNT(*)" would give 1.
int rowCount(db::Connection &cn, const QString &sql, const QVariantList &params)
{
    db::Recordset rs;
    rs.Open(sql, cn, db::adOpenStatic, db::adLockReadOnly, params);
    return rs.RecordCount();
}

QStringList misfits(const report::Layout &layout)
{
    QStringList out;
    for (const report::ObjectRecord &r : layout.cutTexts())
        out << report::describe(r);
    for (const report::SectionRecord &s : layout.headingsEndingPages)
        out << QStringLiteral("page %1, heading %2 ends the page").arg(s.page).arg(s.name);
    return out;
}

// Reports a page that holds nothing but the rest of one section which also stands on the page
// before, if all its parts together would have fitted on one page. With 3000 twips on page 1, 2000
// on page 2 and room for 14000, page 2 is reported; a section of 15000 had to be split and is not.
QStringList tailsAlone(const report::Layout &layout, const QStringList &pageBands)
{
    // How tall a main section stands on a page: down to the last thing printed before the next
    // main section, its subreports' sections included (their names are qualified).
    const auto extent = [&](const report::SectionRecord &section) {
        int bottom = section.rect.bottom();
        // Until a later main section is found, the section may reach down to the end of the paper.
        int next = layout.paper.height();
        for (const report::SectionRecord &s : layout.sections)
            if (s.page == section.page && !pageBands.contains(s.name) && !s.name.contains(QLatin1Char('_'))
                && s.rect.top() > section.rect.top())
                next = std::min(next, s.rect.top());
        // Qualified names are let in here, unlike in the loop above. For a section at 1000 whose
        // own bottom is 1400, with a subreport row ending at 5000 and the next main section at
        // 5200, the extent is 4000.
        for (const report::SectionRecord &s : layout.sections)
            if (s.page == section.page && !pageBands.contains(s.name) && s.rect.top() >= section.rect.top()
                && s.rect.top() < next)
                bottom = std::max(bottom, s.rect.bottom());
        return bottom - section.rect.top();
    };
    QStringList out;
    // Starts at 2, since page 1 has no page before it.
    for (int page = 2; page <= layout.pageCount; ++page) {
        int top = 0;
        int bottom = layout.paper.height();
        QStringList body;
        for (const report::SectionRecord &s : layout.sections) {
            if (s.page != page)
                continue;
            // A page band whose centre lies in the upper half of the paper pushes the top of the
            // free room down; one in the lower half pulls its bottom up.
            if (pageBands.contains(s.name)) {
                if (s.rect.center().y() < layout.paper.height() / 2)
                    top = std::max(top, s.rect.bottom());
                else
                    bottom = std::min(bottom, s.rect.top());
            } else if (!s.name.contains(QLatin1Char('_')) && !body.contains(s.name)) {
                body << s.name;
            }
        }
        // Names are listed once, so several printings of one section still count as one. A page
        // with two main sections, or with none, is not a lone tail.
        if (body.size() != 1)
            continue;
        int height = 0;
        bool before = false;
        // Adds up the section over every page it is printed on, and notes whether one of them is
        // the page just before.
        for (const report::SectionRecord &s : layout.sectionsNamed(body.first())) {
            height += extent(s);
            before = before || s.page == page - 1;
        }
        if (before && height <= bottom - top)
            out << QStringLiteral("page %1 holds only the end of %2").arg(page).arg(body.first());
    }
    return out;
}

// Reports tables, which are subreports here, that start on a page with fewer than three of their
// rows, or not all of them if they have fewer than three. A table starts where its first heading
// or row is printed: a heading alone at the foot of a page makes that page the start, with 0 rows
// held.
QStringList tablesBegunShort(const report::Report &report, const report::Layout &layout)
{
    QStringList out;
    const auto &sections = report.sections();
    for (size_t at = 0; at < sections.size(); ++at) {
        const auto &section = sections[at];
        // The headings printed before the section and kept with it (sections holding no table of
        // their own) head its first table too.
        const auto heading = [&](const report::Section &s) {
            return s.keepWithNext() && s.kind() == section->kind()
                   && std::none_of(s.objects().begin(), s.objects().end(),
                                   [](const auto &o) { return o->kind() == report::ObjectKind::Subreport; });
        };
        QStringList headings;
        // Walks back only as long as each preceding section qualifies; the first that does not
        // ends the run.
        for (size_t before = at; before > 0 && heading(*sections[before - 1]); --before)
            headings << sections[before - 1]->qualifiedName();
        bool firstTable = true;
        std::vector<const report::ReportObject *> tables;
        for (const auto &o : section->objects())
            if (o->kind() == report::ObjectKind::Subreport)
                tables.push_back(o.get());
        // The tables have to be taken from top to bottom, because `above` moves down from one to
        // the next.
        std::stable_sort(
            tables.begin(), tables.end(),
            [](const report::ReportObject *a, const report::ReportObject *b) { return a->top() < b->top(); });
        int above = 0;  // where the part of the section that heads this table begins
        for (const report::ReportObject *table : tables) {
            const report::Report &sub = report.subreport(table->name());
            QStringList rowNames;
            QStringList headingNames;
            for (const auto &s : sub.sections()) {
                if (s->kind() == report::SectionKind::Details)
                    rowNames << s->qualifiedName();
                else if (s->kind() == report::SectionKind::ReportHeader || s->kind() == report::SectionKind::PageHeader
                         || s->kind() == report::SectionKind::GroupHeader)
                    headingNames << s->qualifiedName();
            }
            // One entry per printed row, so counting a page number here counts the rows on that
            // page.
            QList<int> rowPages;
            int first = INT_MAX;
            for (const report::SectionRecord &s : layout.sections) {
                if (rowNames.contains(s.name))
                    rowPages << s.page;
                else if (headingNames.contains(s.name) && s.rect.height() > 0)
                    first = std::min(first, s.page);
            }
            QStringList lead;
            // Gathers the captions between the end of the previous table and this one. With tables
            // at 1000 (height 500) and 3000, a text at 2600 leads the second; one at 1200, beside
            // the first, leads neither.
            for (const auto &o : section->objects())
                if (o->kind() != report::ObjectKind::Subreport && o->top() >= above && o->top() < table->top())
                    lead << o->name();
            // Moved on before the check for rows, so that a table without rows still bounds what
            // leads the next. firstTable stays set in that case, and the headings before the
            // section then go with the next table that has rows.
            above = table->top() + table->height();
            if (rowPages.isEmpty())
                continue;
            for (const report::ObjectRecord &o : layout.objects)
                if ((o.section == section->qualifiedName() && lead.contains(o.name))
                    || (firstTable && headings.contains(o.section)))
                    first = std::min(first, o.page);
            firstTable = false;
            // Takes the first recorded row as the earliest, which relies on the layout listing its
            // sections in the order they are printed.
            first = std::min(first, rowPages.first());
            const qsizetype held = rowPages.count(first);
            // A table of 10 rows with 2 on its first page gives held 2, wanted 3 and is reported;
            // a table of 2 rows, both there, has held 2, wanted 2 and passes.
            const qsizetype wanted = std::min<qsizetype>(3, rowPages.size());
            if (held < wanted)
                out << QStringLiteral("page %1, table %2 begins with %3 of its %4 rows")
                           .arg(first)
                           .arg(table->name())
                           .arg(held)
                           .arg(rowPages.size());
        }
    }
    return out;
}

// Lets a test check a list in one expression and still have every text of it in the log when it
// fails.
bool noneLogged(const QStringList &misfits)
{
    for (const QString &m : misfits)
        qWarning().noquote() << m;
    return misfits.isEmpty();
}

bool drawnInside(const report::ObjectRecord &record)
{
    // Measured with the record's own width but practically unlimited height, so the wrapped text
    // shows its true height. A word wider than the record cannot be wrapped and shows up as a
    // right edge beyond it.
    const QRectF bounds =
        QFontMetricsF(record.style->font)
            .boundingRect(QRectF(0, 0, record.rect.width(), 1.0e7), int(record.style->align | Qt::TextWordWrap),
                          record.laidOut.isEmpty() ? record.text : record.laidOut);
    const qreal slack = 0.5;  // twips: what measuring a text may be off by
    return bounds.left() >= -slack && bounds.right() <= record.rect.width() + slack
           && bounds.bottom() <= record.rect.height() + slack;
}

// Breaks the text again with the record's font, width and alignment to learn where its lines end.
// HTML records give no lines, so callers such as numberBroken() find nothing in them.
QStringList drawnLines(const report::ObjectRecord &record)
{
    if (record.style->html || record.text.isEmpty())
        return {};
    QString text = record.laidOut.isEmpty() ? record.text : record.laidOut;
    // QTextLayout breaks at the Unicode line separator, not at a newline. The separators are taken
    // out of the lines again below: "a\nb" gives "a" and "b".
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, record.style->font);
    QTextOption option(record.style->align);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the next line is created, as it decides where that line
        // begins.
        line.setLineWidth(record.rect.width());
        lines << text.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator);
    }
    layout.endLayout();
    return lines;
}

// Looks only at the characters on either side of each line break. "Total 12" over "500 $" counts
// as broken, with 2 before the break and 5 after it; "Due 30" over "days" does not.
bool numberBroken(const report::ObjectRecord &record)
{
    const QStringList lines = drawnLines(record);
    const auto ends = [](QChar c) { return c.isDigit() || QStringLiteral(",.)$%").contains(c); };
    const auto begins = [](QChar c) { return c.isDigit() || QStringLiteral("($,.").contains(c); };
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        // Wrapping leaves the space at the end of the line, which would hide the digit before it.
        const QString end = lines[i].trimmed();
        const QString next = lines[i + 1].trimmed();
        if (!end.isEmpty() && !next.isEmpty() && ends(end.back()) && begins(next.front()))
            return true;
    }
    return false;
}

namespace {

// Gives the plain text if it is printed whole, else a description of what is wrong. Callers can
// therefore compare the result with the text they expect.
QString whole(const report::ObjectRecord &r)
{
    if (r.cut != report::Cut::None)
        return report::describe(r);
    return numberBroken(r) ? report::describe(r) + QStringLiteral(", its number broken") : r.text;
}

}  // namespace

QStringList numbersNotWhole(const report::Layout &layout)
{
    QStringList out;
    // Texts without a digit are passed over, even when they are cut.
    for (const report::ObjectRecord &r : layout.objects)
        if (std::any_of(r.text.begin(), r.text.end(), [](QChar c) { return c.isDigit(); }) && whole(r) != r.text)
            out << whole(r);
    return out;
}

QStringList printedWhole(const report::Layout &layout, const QString &section, const QString &object)
{
    QStringList out;
    for (const report::ObjectRecord &r : layout.objectsNamed(object))
        if (r.section == section)
            out << whole(r);
    return out;
}

// An object belongs to the area if its top left corner does, however far it extends beyond it.
QList<PrintedLine> printedLines(const report::Layout &layout, const QString &section, int page, const QRect &area)
{
    QList<report::ObjectRecord> inside;
    for (const report::ObjectRecord &o : layout.objectsOnPage(page))
        if (o.section == section && !o.text.isEmpty() && area.contains(o.rect.topLeft()))
            inside << o;
    // Sorted by top, then left, so that objects of one line follow each other. "Total" at left 100
    // and "12,00" at left 900, both at top 400, become "Total 12,00"; an object at top 401 starts
    // a line of its own.
    std::stable_sort(inside.begin(), inside.end(), [](const report::ObjectRecord &a, const report::ObjectRecord &b) {
        return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
    });
    QList<PrintedLine> lines;
    for (const report::ObjectRecord &o : inside) {
        if (lines.isEmpty() || lines.last().top != o.rect.top())
            lines << PrintedLine{o.rect.top(), o.text};
        else
            lines.last().text += QLatin1Char(' ') + o.text;
    }
    return lines;
}

QStringList textsOf(const QList<PrintedLine> &lines)
{
    QStringList out;
    for (const PrintedLine &l : lines)
        out << l.text;
    return out;
}

// Turns a page into blocks ordered by their top: one for each laid-out paragraph of a document,
// one for each other object that shows something.
QList<PrintedBlock> printedBlocks(const report::Layout &layout, int page)
{
    QList<PrintedBlock> out;
    for (const report::ObjectRecord &o : layout.objectsOnPage(page)) {
        if (o.document) {
            // The paragraphs are placed relative to their document; this corner turns that into a
            // place on the page.
            const QPointF corner = o.textRect.topLeft();
            for (QTextBlock b = o.document->begin(); b.isValid(); b = b.next()) {
                const QTextLayout *lines = b.layout();
                if (!lines || lines->lineCount() == 0)
                    continue;
                const QTextLine first = lines->lineAt(0);
                const QTextLine last = lines->lineAt(lines->lineCount() - 1);
                // The block runs from the top of its first line to the bottom of its last, so the
                // spacing around paragraphs stays outside it and can be measured as a gap.
                const qreal top = lines->position().y() + first.y();
                const qreal bottom = lines->position().y() + last.y() + last.height();
                out << PrintedBlock{
                    QRectF(corner.x() + lines->position().x(), corner.y() + top, o.textRect.width(), bottom - top),
                    o.section,
                    o.name,
                    b.text(),
                    o.kind,
                    true,
                    o.style};
            }
            continue;
        }
        // Lines, boxes and pictures show without any text and are taken by their own rectangle.
        // Everything else needs a text and is taken by the area that text covers.
        const bool drawn = o.kind == report::ObjectKind::Line || o.kind == report::ObjectKind::Box
                           || (o.kind == report::ObjectKind::Picture && !o.picture.isNull());
        if (!drawn && (o.text.isEmpty() || o.textRect.isEmpty()))
            continue;
        out << PrintedBlock{QRectF(drawn ? o.rect : o.textRect), o.section, o.name, o.text, o.kind, false, o.style};
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const PrintedBlock &a, const PrintedBlock &b) { return a.rect.top() < b.rect.top(); });
    return out;
}

namespace {

// Font sizes are in twips like the positions, so 11 * 20 stands for 11 points.
bool isHeading(const PrintedBlock &b)
{
    return b.kind == report::ObjectKind::Text && !b.paragraph && b.style->font.bold()
           && b.style->font.pixelSize() >= 11 * 20;
}

// The distance most of the gaps keep.
qreal usual(const QList<Gap> &gaps)
{
    QMap<int, int> counts;
    for (const Gap &g : gaps)
        ++counts[qRound(g.twips)];
    // The map is ordered by distance and max_element keeps the first of equals, so a tie goes to
    // the smallest gap. Gaps of 119.8, 120.2 and 140 give 120, which is counted twice after
    // rounding. Without gaps the result is 0, which then has nothing to be compared with.
    const auto most = std::max_element(counts.cbegin(), counts.cend());
    return most == counts.cend() ? 0 : most.key();
}

// The gaps that differ from `reference` by more than a hair, described under `what`.
QStringList unlike(const QString &what, const QList<Gap> &gaps, qreal reference)
{
    QStringList out;
    // Two twips are a tenth of a point. Against a reference of 280, a gap of 290 is reported as
    // 14.5 pt, not 14.0 pt.
    for (const Gap &g : gaps)
        if (qAbs(g.twips - reference) > 2)
            out << QStringLiteral("%1, %2: %3 pt, not %4 pt")
                       .arg(what, g.where)
                       .arg(g.twips / 20.0, 0, 'f', 1)
                       .arg(reference / 20.0, 0, 'f', 1);
    return out;
}

}  // namespace

// Adds to the gaps already gathered, so several reports can be measured together before breaks()
// is asked; `name` tells them apart in the messages. Gaps are taken within a page only, and page
// bands are left out so that body text is not measured against a header or footer.
void Rhythm::add(const report::Layout &layout, const QStringList &pageBands, const QString &name)
{
    for (int page = 1; page <= layout.pageCount; ++page) {
        QList<PrintedBlock> blocks;
        for (const PrintedBlock &b : printedBlocks(layout, page))
            if (!pageBands.contains(b.section))
                blocks << b;
        const auto gap = [&](const PrintedBlock &a, const PrintedBlock &b) {
            return Gap{
                b.rect.top() - a.rect.bottom(),
                QStringLiteral("%1 page %2, '%3' / '%4'").arg(name).arg(page).arg(a.text.left(40), b.text.left(40))};
        };
        for (qsizetype i = 0; i + 1 < blocks.size(); ++i) {
            const PrintedBlock &a = blocks[i];
            const PrintedBlock &b = blocks[i + 1];
            const int size = a.style->font.pixelSize();
            // Paragraphs are compared only if their fonts are of equal size, which is also the key
            // their gaps are kept under. Two from the same object of the same section count as
            // within a text, others as between texts.
            if (a.paragraph && isHeading(b))
                aboveHeadings << gap(a, b);
            else if (isHeading(a) && b.paragraph)
                underHeadings << gap(a, b);
            else if (a.paragraph && b.paragraph && size == b.style->font.pixelSize())
                (a.section == b.section && a.name == b.name ? withinTexts : betweenTexts)[size] << gap(a, b);
            if (a.paragraph || !isHeading(b))
                continue;
            // What the eye meets above the heading: what ends lowest above it.
            const PrintedBlock *above = nullptr;
            // The block just before in the list starts last but need not end last. With one block
            // from 500 to 900, another beside it from 600 to 700 and the heading at 980, the gap
            // taken is 80, not 280.
            for (qsizetype j = 0; j <= i; ++j)
                if (blocks[j].rect.bottom() <= b.rect.top() + 0.5
                    && (!above || blocks[j].rect.bottom() > above->rect.bottom()))
                    above = &blocks[j];
            if (above)
                aboveOtherHeadings << gap(*above, b);
        }
    }
}

// The space above a heading is held to a fixed 14 points. The other gaps only have to agree with
// each other, so their reference is the distance that occurs most often.
QStringList Rhythm::breaks(bool everyHeading) const
{
    const qreal heading = 14 * 20;
    QStringList out = unlike(QStringLiteral("above a heading"), aboveHeadings, heading)
                      + unlike(QStringLiteral("under a heading"), underHeadings, usual(underHeadings));
    if (everyHeading)
        out << unlike(QStringLiteral("above a heading"), aboveOtherHeadings, heading);
    // The gaps between texts are held to the distance kept within texts of the same size, so only
    // sizes that have such a distance are gone through.
    for (auto i = withinTexts.cbegin(); i != withinTexts.cend(); ++i) {
        const qreal halfLine = usual(i.value());
        out << unlike(QStringLiteral("within a text"), i.value(), halfLine)
            << unlike(QStringLiteral("between texts"), betweenTexts.value(i.key()), halfLine);
    }
    return out;
}

QStringList crowdingTheFooter(const report::Layout &layout, const QString &footer)
{
    const int gap = 10 * 20;
    QStringList out;
    for (int page = 1; page <= layout.pageCount; ++page) {
        const QList<PrintedBlock> blocks = printedBlocks(layout, page);
        // The blocks are ordered by their top, so this finds the uppermost line of the footer.
        const auto rule = std::find_if(blocks.begin(), blocks.end(), [&](const PrintedBlock &b) {
            return b.section == footer && b.kind == report::ObjectKind::Line;
        });
        if (rule == blocks.end()) {
            out << QStringLiteral("page %1 has no footer rule").arg(page);
            continue;
        }
        // With the rule at 14400, anything ending below 14200 is too near: a block whose bottom is
        // at 14250 is reported as 7.5 pt above the rule.
        for (const PrintedBlock &b : blocks)
            if (b.section != footer && b.rect.bottom() > rule->rect.top() - gap)
                out << QStringLiteral("page %1, %2.%3 '%4' ends %5 pt above the footer's rule")
                           .arg(page)
                           .arg(b.section, b.name, b.text.left(40))
                           .arg((rule->rect.top() - b.rect.bottom()) / 20.0, 0, 'f', 1);
    }
    return out;
}

// Reads two columns that stand side by side, each from under its heading down to the object named
// `below`. The first printing of each name is the one used.
Columns columnsOf(const report::Layout &layout, const QString &section, const QString &leftHeading,
                  const QString &rightHeading, const QString &below)
{
    const report::ObjectRecord left = layout.objectsNamed(leftHeading).value(0);
    const report::ObjectRecord right = layout.objectsNamed(rightHeading).value(0);
    const int bottom = layout.objectsNamed(below).value(0).rect.top();
    const int edge = layout.paper.width() - 720;
    auto area = [&](const report::ObjectRecord &heading, int end) {
        // Starting one twip lower keeps the heading itself out. With the heading at 2000 and
        // `below` at 6000, tops from 2001 to 5999 are read. A text starting exactly at the right
        // heading's left edge is no longer in the left column.
        return QRect(heading.rect.left(), heading.rect.top() + 1, end - heading.rect.left(),
                     bottom - heading.rect.top() - 1);
    };
    return Columns{printedLines(layout, section, left.page, area(left, right.rect.left())),
                   printedLines(layout, section, right.page, area(right, edge))};
}

QStringList notLevel(const Columns &columns)
{
    QStringList out;
    // Goes only as far as the shorter column; surplus lines on one side are left to misread(),
    // which compares the whole reading.
    for (qsizetype i = 0; i < std::min(columns.left.size(), columns.right.size()); ++i)
        if (columns.left[i].top != columns.right[i].top)
            out << QStringLiteral("'%1' at %2, '%3' at %4")
                       .arg(columns.left[i].text)
                       .arg(columns.left[i].top)
                       .arg(columns.right[i].text)
                       .arg(columns.right[i].top);
    return out;
}

// On a mismatch the full column is reported, so the message shows what was read and not merely
// that it differed.
QStringList misread(const Columns &columns, const QStringList &left, const QStringList &right)
{
    QStringList out;
    const QStringList leftRead = textsOf(columns.left);
    const QStringList rightRead = textsOf(columns.right);
    if (leftRead != left)
        out << QStringLiteral("left column reads: ") + leftRead.join(QStringLiteral(" | "));
    if (rightRead != right)
        out << QStringLiteral("right column reads: ") + rightRead.join(QStringLiteral(" | "));
    return out << notLevel(columns);
}

QStringList captionsWithoutValue(const report::Layout &layout, const QStringList &sections)
{
    QStringList out;
    for (const report::ObjectRecord &c : layout.objects) {
        if (!sections.contains(c.section) || !c.text.trimmed().endsWith(QLatin1Char(':')))
            continue;
        // The value has to share the caption's section, page and exact top, and start further
        // right; a blank text there does not count.
        const bool followed =
            std::any_of(layout.objects.begin(), layout.objects.end(), [&](const report::ObjectRecord &v) {
                return v.section == c.section && v.page == c.page && v.rect.top() == c.rect.top()
                       && v.rect.left() > c.rect.left() && !v.text.trimmed().isEmpty();
            });
        if (!followed)
            out << report::describe(c);
    }
    return out;
}

// Compares the columns of a section by their extremes over all lines and pages, not line by line.
// If the left column reaches 5000 in one row and the right one begins at 5090 in another, they are
// 90 twips apart and are reported under a gap of 120.
QStringList tooClose(const report::Layout &layout, const QStringList &sections, int gap)
{
    // The starting values lie beyond any position, so the first text sets both edges.
    struct Column {
        int left = INT_MAX;   // of what it prints, the leftmost
        int right = INT_MIN;  // and the rightmost
        QString widest, first;
        bool caption = false;
    };
    QStringList out;
    for (const QString &section : sections) {
        QHash<QString, Column> columns;
        QHash<QPair<int, int>, QList<report::ObjectRecord>> lines;  // by page and top
        for (const report::ObjectRecord &o : layout.objects) {
            if (o.section != section || o.text.trimmed().isEmpty() || o.textRect.isEmpty())
                continue;
            Column &c = columns[o.name];
            if (o.textRect.left() < c.left) {
                c.left = o.textRect.left();
                c.first = o.text;
            }
            if (o.textRect.right() > c.right) {
                c.right = o.textRect.right();
                c.widest = o.text;
            }
            // Overwritten by every text of the column, so the one recorded last decides.
            c.caption = o.text.trimmed().endsWith(QLatin1Char(':'));
            lines[qMakePair(o.page, o.rect.top())] << o;
        }
        // A set, so two columns that meet on many lines are reported once.
        QSet<QPair<QString, QString>> neighbours;
        for (QList<report::ObjectRecord> &line : lines) {
            std::sort(line.begin(), line.end(), [](const report::ObjectRecord &a, const report::ObjectRecord &b) {
                return a.rect.left() < b.rect.left();
            });
            for (qsizetype i = 0; i + 1 < line.size(); ++i)
                if (!columns.value(line[i].name).caption)
                    neighbours.insert(qMakePair(line[i].name, line[i + 1].name));
        }
        for (const auto &[a, b] : neighbours) {
            const Column &l = columns.value(a);
            const Column &r = columns.value(b);
            if (r.left - l.right < gap)
                out << QStringLiteral("%1: '%2' (%3) and '%4' (%5) %6 pt apart")
                           .arg(section, l.widest, a, r.first, b)
                           .arg((r.left - l.right) / 20.0, 0, 'f', 1);
        }
    }
    // The hashes are walked in no fixed order, so sorting is what makes the result the same from
    // run to run.
    out.sort();
    return out;
}

// Pairs each caption with the nearest text to its right, then checks that the two keep 6 points
// apart and that values under each other start at the same place. Unlike in
// captionsWithoutValue(), the value may come from another of the given sections.
QStringList valuesOutOfLine(const report::Layout &layout, const QStringList &sections)
{
    struct Pair {
        report::ObjectRecord caption, value;
    };
    QList<Pair> pairs;
    for (const report::ObjectRecord &c : layout.objects) {
        if (!sections.contains(c.section) || !c.text.trimmed().endsWith(QLatin1Char(':')))
            continue;
        const report::ObjectRecord *value = nullptr;
        for (const report::ObjectRecord &v : layout.objects)
            if (sections.contains(v.section) && v.page == c.page && v.rect.top() == c.rect.top()
                && v.rect.left() > c.rect.left() && !v.text.trimmed().isEmpty()
                && (!value || v.rect.left() < value->rect.left()))
                value = &v;
        if (value)
            pairs << Pair{c, *value};
    }
    // The search for the caption above walks backwards through this list, so it has to be in order
    // down each page.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair &a, const Pair &b) {
        return a.caption.page != b.caption.page ? a.caption.page < b.caption.page
                                                : a.caption.rect.top() < b.caption.rect.top();
    });
    QStringList out;
    const int gap = 6 * 20;
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const Pair &p = pairs[i];
        if (p.value.textRect.left() - p.caption.textRect.right() < gap)
            out << QStringLiteral("page %1, '%2' '%3': %4 pt apart")
                       .arg(p.caption.page)
                       .arg(p.caption.text, p.value.text.left(30))
                       .arg((p.value.textRect.left() - p.caption.textRect.right()) / 20.0, 0, 'f', 1);
        // Only the nearest earlier caption on the page with the same left edge is compared. Values
        // starting at 3000, 3000, 3100 and 3000 therefore give two reports: the third against the
        // second, and the fourth against the third.
        for (qsizetype j = i - 1; j >= 0; --j) {
            const Pair &above = pairs[j];
            if (above.caption.page != p.caption.page || above.caption.rect.left() != p.caption.rect.left())
                continue;
            if (qAbs(above.value.textRect.left() - p.value.textRect.left()) > 2)
                out << QStringLiteral("page %1, '%2' '%3' at %4, '%5' '%6' above it at %7")
                           .arg(p.caption.page)
                           .arg(p.caption.text, p.value.text.left(30))
                           .arg(p.value.textRect.left())
                           .arg(above.caption.text, above.value.text.left(30))
                           .arg(above.value.textRect.left());
            break;
        }
    }
    return out;
}

// Unless BREVIO_PAGES_DIR names a folder to keep the pages in, the PDF is deleted with the
// temporary folder on return, and only the layout is left to the caller.
report::Layout renderPages(report::Report &report, const QString &name)
{
    const QString kept = qEnvironmentVariable("BREVIO_PAGES_DIR");
    QTemporaryDir dir;
    const QString folder = kept.isEmpty() ? dir.path() : kept;
    return report.renderToPdf(QDir(folder).filePath(name + QStringLiteral(".pdf")));
}

// Needs the pdfimages program on the machine. False means it could not be started, took over a
// minute or failed, and `images` is then untouched; a document without images gives true and an
// empty list. A page of 0 or less asks for the whole document.
bool storedImages(const QString &pdf, int page, QList<QStringList> &images)
{
    QStringList arguments{QStringLiteral("-list")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    QProcess pdfimages;
    pdfimages.start(QStringLiteral("pdfimages"), arguments << pdf);
    if (!pdfimages.waitForFinished(60000) || pdfimages.exitStatus() != QProcess::NormalExit
        || pdfimages.exitCode() != 0)
        return false;
    images.clear();
    // Past its two lines of headings.
    const QStringList lines =
        QString::fromLocal8Bit(pdfimages.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    // The columns are padded with spaces; simplified() reduces each run to one, so that the split
    // gives one entry per column.
    for (const QString &line : lines)
        images << line.simplified().split(QLatin1Char(' '));
    return true;
}

}  // namespace TestSupport
