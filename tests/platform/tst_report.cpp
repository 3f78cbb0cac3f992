/*
 * Formats report templates and checks the result at two levels: the records of the returned
 * layout, which give each printed object's page, rectangle in twips, text and cut, and the PDF
 * files and preview images painted from it. A test builds a Report, either from the shared
 * template bound to one header row and a number of lines or from a small JSON text of its own, may
 * set handlers on its sections, then calls layOut, render or renderToPdf. The record sets and
 * their connection belong to the test object, while reports hold bare pointers to the rows, so a
 * report is done with before the next one is made. paintLastLayout draws what the latest
 * formatting left and therefore needs one before it. Outside programs (pdftotext, pdffonts, qpdf,
 * mutool) read the files back, so that the PDF is judged by other readers than the code that wrote
 * it.
 */
#include "AppError.h"
#include "FullDisk.h"
#include "TestSupport.h"
#include "Currency.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "report/PdfText.h"
#include "report/Picture.h"
#include "report/Report.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGraphicsView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

#include <unicode/uchar.h>

#include <algorithm>
#include <functional>
#include <memory>

using report::ObjectKind;
using report::ObjectRecord;
using report::Report;
using report::Section;
using report::SectionRecord;

using TestSupport::errorOf;

namespace {

// Letter portrait, half-inch margins: printable 10800 x 14400 twips from (720, 720). The body
// of a page runs from 1220 (under the page header) to 14720 (above the page footer).
const char *const TemplateText = R"({
  "page": { "size": "Letter", "orientation": "portrait",
            "margins": { "left": 720, "top": 720, "right": 720, "bottom": 720 } },
  "font": { "family": "Arial", "size": 10 },
  "sections": [
    { "name": "Section1", "kind": "pageHeader", "height": 500, "objects": [
      { "name": "txtEntete", "kind": "text", "left": 0, "top": 0, "width": 6000, "height": 300,
        "text": "Illustration Velmora", "font": { "bold": true } },
      { "name": "fldClient", "kind": "field", "column": "Titre", "left": 6000, "top": 0, "width": 4800,
        "height": 300, "align": "right" } ] },
    { "name": "Section2", "kind": "reportHeader", "height": 800, "objects": [
      { "name": "fldTitre", "kind": "field", "column": "Titre", "left": 0, "top": 0, "width": 8000,
        "height": 400, "font": { "size": 14 } } ] },
    { "name": "Section3", "kind": "details", "height": 600, "objects": [
      { "name": "txtLigne1", "kind": "text", "left": 0, "top": 0, "width": 3000, "height": 300,
        "text": "Protection de base" },
      { "name": "txtLigne2", "kind": "text", "left": 3000, "top": 0, "width": 2000, "height": 300,
        "text": "sans avenant" },
      { "name": "txtCache", "kind": "text", "left": 6000, "top": 0, "width": 2000, "height": 300,
        "text": "avec avenant vie" },
      { "name": "txtPrenom", "kind": "text", "left": 0, "top": 300, "width": 1500, "height": 300,
        "text": "Preneur :" },
      { "name": "fldPrenom", "kind": "field", "column": "Prenom", "left": 1500, "top": 300,
        "width": 3000, "height": 300 } ] },
    { "name": "Section4", "kind": "details", "height": 700, "objects": [
      { "name": "txtOptionnel", "kind": "text", "left": 0, "top": 0, "width": 5000, "height": 300,
        "text": "Section optionnelle", "border": 15, "background": "#EEEEEE" } ] },
    { "name": "Section5", "kind": "details", "height": 1500, "objects": [
      { "name": "picCode", "kind": "picture", "left": 0, "top": 0, "width": 3000, "height": 1000 },
      { "name": "SubLignes", "kind": "subreport", "left": 360, "top": 1100, "width": 9000, "height": 200 },
      { "name": "txtApres", "kind": "text", "left": 0, "top": 1300, "width": 4000, "height": 200,
        "text": "Fin du tableau" } ] },
    { "name": "Section6", "kind": "details", "height": 400, "newPageBefore": true, "objects": [
      { "name": "txtAnnexe", "kind": "text", "left": 0, "top": 0, "width": 4000, "height": 300,
        "text": "Annexe" } ] },
    { "name": "Section7", "kind": "reportFooter", "height": 400, "objects": [
      { "name": "txtFin", "kind": "text", "left": 0, "top": 0, "width": 6000, "height": 300,
        "text": "Fin de l’illustration", "font": { "family": "Times New Roman", "italic": true } } ] },
    { "name": "Section8", "kind": "pageFooter", "height": 400, "objects": [
      { "name": "lnPied", "kind": "line", "left": 0, "top": 0, "width": 10800, "height": 0 },
      { "name": "txtPage", "kind": "pageNumber", "text": "Page {n} de {m}", "left": 7800, "top": 60,
        "width": 3000, "height": 300, "align": "right" } ] }
  ],
  "subreports": {
    "SubLignes": { "font": { "size": 9 }, "sections": [
      { "name": "Section1", "kind": "reportHeader", "height": 300, "objects": [
        { "name": "txtTitreTableau", "kind": "text", "left": 0, "top": 0, "width": 5000, "height": 300,
          "text": "Tableau des primes" } ] },
      { "name": "Section2", "kind": "pageHeader", "height": 300, "objects": [
        { "name": "hdrNom", "kind": "text", "left": 0, "top": 0, "width": 3000, "height": 300, "text": "Nom" },
        { "name": "hdrMontant", "kind": "text", "left": 3000, "top": 0, "width": 2000, "height": 300,
          "text": "Montant", "align": "right" },
        { "name": "boxEntete", "kind": "box", "left": 0, "top": 0, "width": 9000, "height": 300 } ] },
      { "name": "Section3", "kind": "groupHeader", "groupBy": "Groupe", "height": 300, "objects": [
        { "name": "fldGroupe", "kind": "field", "column": "Groupe", "left": 0, "top": 0, "width": 3000,
          "height": 300, "font": { "bold": true } } ] },
      { "name": "Section4", "kind": "details", "height": 250, "objects": [
        { "name": "fldNom", "kind": "field", "column": "Nom", "left": 0, "top": 0, "width": 3000, "height": 250 },
        { "name": "fldMontant", "kind": "field", "column": "Montant", "format": "currency:2", "left": 3000,
          "top": 0, "width": 2000, "height": 250, "align": "right" },
        { "name": "fldDate", "kind": "field", "column": "DtEffet", "format": "date:yyyy-MM-dd", "left": 5200,
          "top": 0, "width": 1600, "height": 250 },
        { "name": "fldTexte", "kind": "field", "column": "Texte", "left": 7000, "top": 0, "width": 2000,
          "height": 250, "canGrow": true } ] },
      { "name": "Section5", "kind": "groupFooter", "groupBy": "Groupe", "height": 100, "objects": [
        { "name": "lnGroupe", "kind": "line", "left": 0, "top": 50, "width": 9000, "height": 0 } ] },
      { "name": "Section6", "kind": "reportFooter", "height": 300, "objects": [
        { "name": "txtFinTableau", "kind": "text", "left": 0, "top": 0, "width": 5000, "height": 300,
          "text": "Montants en dollars canadiens" } ] },
      { "name": "Section7", "kind": "pageFooter", "height": 200, "objects": [
        { "name": "txtPiedSous", "kind": "text", "left": 0, "top": 0, "width": 5000, "height": 200,
          "text": "jamais imprimé" } ] }
    ] }
  }
})";

// The top margin plus the height of the template's Section1, its page header. Tests compare
// positions with this sum, so it has to change together with the template.
const int BodyTop = 720 + 500;
// A Letter page is 11 inches, 15840 twips, high. Taking off the bottom margin and the 400 of the
// page footer, Section8, leaves 14720.
const int BodyBottom = 15840 - 720 - 400;

// The texts come in the order of the records, so comparing the list with an expected one checks
// the order of printing as well as the content.
QStringList texts(const QList<ObjectRecord> &records)
{
    QStringList out;
    for (const ObjectRecord &r : records)
        out << r.text;
    return out;
}

// What a program's standard output says of a file; empty when it does not run to its end.
QString outputOf(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess run;
    run.start(program, arguments);
    // False both when the program could not start and when it is still running after a minute.
    // exitCode is left as it was in that case, which is why callers start theirs at -1.
    if (!run.waitForFinished(60000))
        return QString();
    // A crash counts as -1, so a caller that compares with 0 never takes it for success.
    if (exitCode)
        *exitCode = run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
    return QString::fromUtf8(run.readAllStandardOutput());
}

// The text a PDF reader extracts from the file, as poppler reads it.
QString extracted(const QString &pdf)
{
    // The last argument, "-", sends the text to standard output instead of a file. The encoding is
    // asked for by name because outputOf decodes the output as UTF-8.
    return outputOf(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
}

// The fonts pdffonts lists that the file does not carry; "no font listed" when it lists none.
QStringList fontsNotEmbedded(const QString &pdf)
{
    const QStringList lines = outputOf(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first two lines of the listing are its column titles and a row of dashes. With nothing
    // after them the check returns an entry of its own, so that a file without fonts, or a program
    // that did not run, is not taken for one whose fonts are all embedded.
    if (lines.size() <= 2)
        return {QStringLiteral("no font listed")};
    QStringList out;
    for (const QString &l : lines.mid(2)) {
        // Font types contain blanks, so the columns are counted from the end, where five words
        // always follow the encoding: embedded, subset, unicode, and the two numbers of the
        // object. In "ABCDEF+Sans CID TrueType Identity-H yes yes yes 12 0" there are nine words,
        // and word 9 - 5 = 4, counted from 0, is the first "yes".
        const QStringList w = l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A line too short to hold the columns is reported as well, so that an output of another
        // form fails the test instead of passing unnoticed.
        if (w.size() < 7 || w[w.size() - 5] != QLatin1String("yes"))
            out << l;
    }
    return out;
}

// A text as a reader compares it: a presentation form or a ligature counts as its letters, a
// composed letter as its parts' composition, and what no one sees (joiners, variation
// selectors, soft hyphens) is not there.
QString asRead(const QString &text)
{
    QString out;
    // The text is walked by whole code points, because a letter outside the first plane is two
    // QChars and its property cannot be looked up from either half. For example U+FB01 becomes
    // "fi", "e" followed by U+0301 becomes "é", and U+2060 is dropped.
    for (const char32_t c : text.normalized(QString::NormalizationForm_KC).toUcs4())
        if (!u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
            out += QString::fromUcs4(&c, 1);
    return out;
}

// The lines of an extracted text as a reader compares them, blank lines left out.
QStringList linesAsRead(const QString &text)
{
    QStringList out;
    // pdftotext ends each page with a form feed, so that character separates lines as a newline
    // does. Invisible characters are taken out before the test for blankness, and a line made only
    // of them counts as blank.
    for (const QString &l : text.split(QRegularExpression(QStringLiteral("[\\n\\f]"))))
        if (const QString read = asRead(l).trimmed(); !read.isEmpty())
            out << read;
    return out;
}

// How many letters must be put in, left out or changed to turn one text into the other.
qsizetype editDistance(const QString &a, const QString &b)
{
    // Working on code points makes an ideograph outside the first plane count as one letter and
    // not as two changes.
    const QList<uint> x = a.toUcs4();
    const QList<uint> y = b.toUcs4();
    // One row of the usual table is enough: after round i, row[j] is the distance between the
    // first i letters of x and the first j letters of y. The row begins as the distances from an
    // empty text, which are j letters to put in.
    QList<qsizetype> row(y.size() + 1);
    for (qsizetype j = 0; j <= y.size(); ++j)
        row[j] = j;
    for (qsizetype i = 1; i <= x.size(); ++i) {
        // Holds the previous round's value at j - 1. That value would otherwise be lost, since
        // row[j - 1] has already been overwritten when row[j] is worked out.
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= y.size(); ++j) {
            const qsizetype above = row[j];
            // The three choices are to leave out a letter of x, to put in one of y, or to keep or
            // change one. With "fi" against "f", the first round turns [0, 1] into [1, 0] and the
            // second gives min(0 + 1, 2 + 1, 1 + 1) = 1: one letter to leave out.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[y.size()];
}

}  // namespace

// Holds the template, connection and rows that the tests share. Qt Test calls initTestCase once,
// then init and cleanup around every test and every data row, so the locale and current folder
// that one row leaves do not reach the next.
class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void suppressedSectionTakesNoSpace();
    void hiddenObjects_data();
    void hiddenObjects();
    void subreportRunsOverPages();
    void subreportFollowsFilterAndKeepsPosition();
    void rowsBound_data();
    void rowsBound();
    void canGrowPushesWhatFollows();
    void releasedRowsNoLongerBound();
    void pageNumbersOnEveryPage();
    void pictureInHandler_data();
    void pictureInHandler();
    void secondRenderSeesWhatFirstLeft();
    void htmlTextGrowsByParagraph();
    void everyLetterPrints_data();
    void everyLetterPrints();
    void textMendWantingRoomLeavesThePdf();
    void textLayerReadsAsDrawn_data();
    void textLayerReadsAsDrawn();
    void textMendReadsAnyLayout_data();
    void textMendReadsAnyLayout();
    void sameHtmlTextInOtherWidths();
    void htmlTextsLaidOutAhead();
    void lastLayoutPaintedAgain_data();
    void lastLayoutPaintedAgain();
    void fieldValueInHandler_data();
    void fieldValueInHandler();
    void fieldFormats_data();
    void fieldFormats();
    void fontsMapOntoDejaVu();
    void badNamesAndKinds();
    void templateErrors_data();
    void templateErrors();
    void rendersToPdfAndPrinter();
    void barcodeDrawnModuleByModule_data();
    void barcodeDrawnModuleByModule();
    void barcodeStoredLosslessly();

    void textFits_data();
    void textFits();
    void brokenWordsDrawn();
    void koreanWordBroken();
    void boxEdgeThroughText();
    void grownTextPushesWhatFollows();
    void captionPrintsWithItsText_data();
    void captionPrintsWithItsText();
    void tableHeadingsStayWithFirstRow_data();
    void tableHeadingsStayWithFirstRow();
    void headingKeptWithNextSection();
    void headingThatCannotBeKept();
    void blankSpaceEndsThePage();
    void textPastThePageFoot_data();
    void textPastThePageFoot();
    void blocksKeptWithTheirSection_data();
    void blocksKeptWithTheirSection();
    void linesCloseUp_data();
    void linesCloseUp();
    void sectionOfClosedLinesTakesNoSpace();

private:
    std::unique_ptr<db::Recordset> openEmpty(const QString &table);
    std::unique_ptr<db::Recordset> header(const QVariant &prenom);
    std::unique_ptr<db::Recordset> lines(int count);
    // The test template bound to one header row and `count` lines.
    std::unique_ptr<Report> makeReport(int count, const QVariant &prenom = QStringLiteral("Marc"));
    // A file of its own holding that template (JSON text); empty when it cannot be written.
    QString templateFile(const QByteArray &json);
    // A report of that template (JSON text), from a file of its own.
    std::unique_ptr<Report> fromJson(const QByteArray &json);
    // How many rows of pixels hold ink in the top of the report's first page, as its preview
    // shows it.
    int inkedRows(Report &report);

    // Declared first and so destroyed last: the database file inside the folder is closed by then.
    // The same order destroys the two record sets below before the connection they were opened on.
    QTemporaryDir m_dir;
    QString m_templatePath;
    db::Connection m_cn;
    // Owned here because reports are given only a bare pointer. makeReport replaces both sets at
    // each call, which leaves a report from an earlier call without valid rows.
    std::unique_ptr<db::Recordset> m_header;
    std::unique_ptr<db::Recordset> m_lines;
    QString m_oldCurrent;
    // Numbers the files that templateFile writes, so that two templates made in one test do not
    // overwrite each other.
    int m_templates = 0;
};

void TestReport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_templatePath = m_dir.filePath(QStringLiteral("illustration.json"));
    QFile file(m_templatePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(TemplateText);
    // Closed here so that the whole template is on disk before a Report reads it.
    file.close();

    const QString path = m_dir.filePath(QStringLiteral("TQ_Rap.mdb"));
    db::Connection::Create(path, QStringLiteral("pw"));
    m_cn.Open(QStringLiteral("Data Source=%1;Jet OLEDB:Database Password=pw").arg(path));
    // The tables only supply columns and their types. Rows are added to batch record sets and no
    // test sends them, so the tables stay empty and tests cannot see each other's rows.
    m_cn.Execute(QStringLiteral(
        "CREATE TABLE tblEntete (Id INTEGER PRIMARY KEY, Titre TEXT(50), Prenom TEXT(50));"
        "CREATE TABLE tblLignes (Id INTEGER PRIMARY KEY, Nom TEXT(50), Groupe TEXT(10), Montant CURRENCY,"
        " DtEffet DATETIME, Texte MEMO);"));
}

void TestReport::init()
{
    // Set again before every row because fieldFormats changes the default locale, on which the
    // formatting of amounts and dates depends.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::Canada));
    m_oldCurrent = QDir::currentPath();
    // Lets tests name files in the temporary folder without a path, as the picture handlers do
    // with "image0.bmp". cleanup goes back to the folder noted just before.
    QDir::setCurrent(m_dir.path());
}

void TestReport::cleanup()
{
    QDir::setCurrent(m_oldCurrent);
}

std::unique_ptr<db::Recordset> TestReport::openEmpty(const QString &table)
{
    auto rs = std::make_unique<db::Recordset>();
    // The condition matches no row, so the set opens empty but knows the table's columns. Batch
    // locking keeps what is added in the set's own buffer until it is sent.
    rs->Open(QStringLiteral("SELECT * FROM %1 WHERE Id = -911").arg(table), m_cn, db::adOpenDynamic,
             db::adLockBatchOptimistic);
    return rs;
}

// prenom is a QVariant so that a test can bind a null, an empty text or a name, which a field's
// handler has to tell apart.
std::unique_ptr<db::Recordset> TestReport::header(const QVariant &prenom)
{
    auto rs = openEmpty(QStringLiteral("tblEntete"));
    rs->AddNew();
    rs->setValue(QStringLiteral("Titre"), QStringLiteral("Soumission de Marc Tremblay"));
    rs->setValue(QStringLiteral("Prenom"), prenom);
    rs->Update();
    return rs;
}

// Rows added to the buffer and never sent, as the report preparations leave them.
std::unique_ptr<db::Recordset> TestReport::lines(int count)
{
    auto rs = openEmpty(QStringLiteral("tblLignes"));
    for (int i = 1; i <= count; ++i) {
        rs->AddNew();
        // Two digits with a leading zero, "Ligne 01" to "Ligne 60" for the counts used here. Tests
        // rebuild the same text to find which row was printed.
        rs->setValue(QStringLiteral("Nom"), QStringLiteral("Ligne %1").arg(i, 2, 10, QLatin1Char('0')));
        // Twenty rows to a group: i from 1 to 20 gives A, 21 to 40 gives B and 41 to 60 gives C.
        // The group counts, the filter test and the table titles rest on these bounds.
        rs->setValue(QStringLiteral("Groupe"), QString(QChar('A' + (i - 1) / 20)));
        // Amounts differ by one cent from row to row, beginning at 1234.51.
        rs->setValue(QStringLiteral("Montant"), QVariant::fromValue(Currency::fromCents(123450 + i)));
        rs->setValue(QStringLiteral("DtEffet"), QDate(2015, 3, 7));
        rs->setValue(QStringLiteral("Texte"), QStringLiteral("x"));
        rs->Update();
    }
    return rs;
}

std::unique_ptr<Report> TestReport::makeReport(int count, const QVariant &prenom)
{
    // The sets are stored in members before they are bound, since the report and its subreport
    // keep only the pointers. The header row feeds the main report's fields and the lines feed
    // those of SubLignes.
    auto rpt = std::make_unique<Report>(m_templatePath);
    m_header = header(prenom);
    m_lines = lines(count);
    rpt->setDataSource(m_header.get());
    rpt->subreport(QStringLiteral("SubLignes")).setDataSource(m_lines.get());
    return rpt;
}

QString TestReport::templateFile(const QByteArray &json)
{
    // The number goes up before it is used, so the first file is modele1.json. The file is closed
    // on return, ready to be read, and a file that cannot be opened gives a null path that callers
    // test for.
    const QString path = m_dir.filePath(QStringLiteral("modele%1.json").arg(++m_templates));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(json);
    return path;
}

std::unique_ptr<Report> TestReport::fromJson(const QByteArray &json)
{
    const QString path = templateFile(json);
    // A null pointer stands for a template that could not be written, which tests catch with
    // QVERIFY. A template that is written but wrong throws from the constructor instead.
    return path.isEmpty() ? nullptr : std::make_unique<Report>(path);
}

void TestReport::suppressedSectionTakesNoSpace()
{
    auto rpt = makeReport(3);
    bool show = true;
    int calls = 0;
    // The handler reads show by reference, so one report can be formatted both ways without a new
    // handler. It always sets the suppression one way or the other, because an object or section
    // keeps its state from one formatting to the next.
    rpt->onFormat(QStringLiteral("Section4"), [&](Section &s) {
        ++calls;
        s.setSuppress(!show);
    });

    const auto shown = rpt->layOut();
    show = false;
    const auto hidden = rpt->layOut();

    // One call for each formatting: the handler also runs when it ends up suppressing the section,
    // and not a second time for the same printing.
    QCOMPARE(calls, 2);
    QCOMPARE(shown.sectionsNamed(QStringLiteral("Section4")).size(), 1);
    QVERIFY(hidden.sectionsNamed(QStringLiteral("Section4")).isEmpty());
    QVERIFY(hidden.objectsNamed(QStringLiteral("txtOptionnel")).isEmpty());
    const int before = shown.sectionsNamed(QStringLiteral("Section5")).first().rect.top();
    const int after = hidden.sectionsNamed(QStringLiteral("Section5")).first().rect.top();
    // The difference is the whole height of Section4, with no gap left where it stood.
    QCOMPARE(before - after, 700);
}

void TestReport::hiddenObjects_data()
{
    QTest::addColumn<QString>("section");  // qualified
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("left");  // -1: left alone
    QTest::addColumn<bool>("suppress");
    QTest::addColumn<bool>("printed");

    // In the main report, a text placed at 10000 or further is not printed, while at 9999 it is.
    // The right edge does not decide it: at 9999 the text of 2000 still runs past the printable
    // 10800.
    QTest::newRow("text at 10000") << "Section3"
                                   << "txtCache" << 10000 << false << false;
    QTest::newRow("text moved 10000 right") << "Section3"
                                            << "txtCache" << 16000 << false << false;
    QTest::newRow("text at printable width") << "Section3"
                                             << "txtCache" << 10800 << false << false;
    QTest::newRow("text just inside") << "Section3"
                                      << "txtCache" << 9999 << false << true;
    QTest::newRow("text suppressed") << "Section3"
                                     << "txtCache" << -1 << true << false;
    // Inside the subreport its own width is a limit too: it is 9000 wide, so a column moved to
    // 9000 is out although 9000 is under 10000. At 7140 the column is moved but still printed.
    QTest::newRow("column at subreport width") << "SubLignes_Section4"
                                               << "fldDate" << 9000 << false << false;
    QTest::newRow("column moved in subreport") << "SubLignes_Section4"
                                               << "fldDate" << 7140 << false << true;
    QTest::newRow("column at 10000") << "SubLignes_Section4"
                                     << "fldDate" << 10000 << false << false;
    QTest::newRow("field suppressed") << "SubLignes_Section4"
                                      << "fldDate" << -1 << true << false;
}

void TestReport::hiddenObjects()
{
    QFETCH(QString, section);
    QFETCH(QString, object);
    QFETCH(int, left);
    QFETCH(bool, suppress);
    QFETCH(bool, printed);

    auto rpt = makeReport(2);
    // -1 stands for a position that is left alone. The suppression is set in every row, to false
    // as well, so each case states both conditions.
    rpt->onFormat(section, [&](Section &s) {
        if (left >= 0)
            s.object(object).setLeft(left);
        s.object(object).setSuppress(suppress);
    });
    const QString pdf = m_dir.filePath(QStringLiteral("hidden.pdf"));
    // Rendering to a file sends the case through the painting as well as the formatting, and
    // returns the same kind of layout as layOut.
    const auto layout = rpt->renderToPdf(pdf);

    const auto records = layout.objectsNamed(object);
    // The subreport's section prints once for each of the two rows, and the main one once. A
    // hidden object leaves no record at all, so nothing is expected then.
    const int expected = !printed ? 0 : (section.startsWith(QLatin1String("Sub")) ? 2 : 1);
    QCOMPARE(records.size(), expected);
    if (printed) {
        // Records are measured from the corner of the paper. An object of the subreport adds the
        // subreport's own left, 360, to the margin: a column at 7140 is recorded at 720 + 360 +
        // 7140 = 8220.
        const int base = section.startsWith(QLatin1String("Sub")) ? 720 + 360 : 720;
        QCOMPARE(records.first().rect.left(), base + left);
    }
}

void TestReport::subreportRunsOverPages()
{
    auto rpt = makeReport(60);
    const auto layout = rpt->layOut();

    // The rows alone take 60 x 250 = 15000 twips and the body of a page holds 13500, so they need
    // two pages. Section6 then starts one more.
    QVERIFY2(layout.pageCount >= 3, qPrintable(QString::number(layout.pageCount)));

    // The 60 rows in order, each inside the body of its page, pages never going back.
    const auto rows = layout.objectsNamed(QStringLiteral("fldNom"));
    QCOMPARE(rows.size(), 60);
    int lastPage = 0;
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].text, QStringLiteral("Ligne %1").arg(i + 1, 2, 10, QLatin1Char('0')));
        // Together with the comparison of the texts, this shows that no row is lost, repeated or
        // printed out of order where a page ends.
        QVERIFY(rows[i].page >= lastPage);
        QVERIFY(rows[i].rect.top() >= BodyTop);
        // A row has to fit whole above the page footer, so none is split between two pages.
        QVERIFY(rows[i].rect.top() + rows[i].rect.height() <= BodyBottom);
        lastPage = rows[i].page;
    }
    QVERIFY(rows.last().page > rows.first().page);

    // The page header tops every page; the subreport's headings top every page its rows run on.
    for (int page = 1; page <= layout.pageCount; ++page) {
        int headers = 0;
        for (const SectionRecord &s : layout.sections)
            if (s.page == page && s.name == QLatin1String("Section1")) {
                ++headers;
                QCOMPARE(s.rect.top(), 720);
            }
        // Counted page by page, because a total equal to the page count could hide one page with
        // two headers and another with none.
        QCOMPARE(headers, 1);
    }
    QCOMPARE(texts(layout.objectsNamed(QStringLiteral("fldClient"))),
             QStringList(layout.pageCount, QStringLiteral("Soumission de Marc Tremblay")));
    const auto headings = layout.sectionsNamed(QStringLiteral("SubLignes_Section2"));
    // One set of headings for each page the rows run on. The page that holds only the annex gets
    // none.
    QCOMPARE(headings.size(), rows.last().page - rows.first().page + 1);
    // Starts at 1 because the first headings stand under the subreport's title, in the middle of
    // the page. Only the repeated ones begin at the top of the body.
    for (int i = 1; i < headings.size(); ++i) {
        QCOMPARE(headings[i].page, rows.first().page + i);
        QCOMPARE(headings[i].rect.top(), BodyTop);
    }
    // The page footer of a subreport does not print, even when its rows run over several pages.
    // The template gives SubLignes one to prove it.
    QVERIFY(layout.sectionsNamed(QStringLiteral("SubLignes_Section7")).isEmpty());

    // Groups follow the rows.
    QCOMPARE(texts(layout.objectsNamed(QStringLiteral("fldGroupe"))), QStringList({"A", "B", "C"}));
    // One group footer closes each of the groups A, B and C, the last one included although no
    // change of group follows it.
    QCOMPARE(layout.sectionsNamed(QStringLiteral("SubLignes_Section5")).size(), 3);

    // Section5 grows with its subreport; what is below it follows the last row.
    const ObjectRecord after = layout.objectsNamed(QStringLiteral("txtApres")).first();
    const ObjectRecord footer = layout.objectsNamed(QStringLiteral("txtFinTableau")).first();
    QCOMPARE(after.page, rows.last().page);
    // txtApres is placed 1300 down in the template, just under a subreport 200 high. It must
    // follow where the subreport really ends, after its report footer.
    QVERIFY(after.rect.top() >= footer.rect.top() + footer.rect.height());
    // The section runs over pages, so the heights of all its records are added. The rows alone
    // make 15000 twips, more than any single page body could hold.
    int section5 = 0;
    for (const SectionRecord &s : layout.sectionsNamed(QStringLiteral("Section5")))
        section5 += s.rect.height();
    QVERIFY(section5 > 60 * 250);

    // Section6 starts a page of its own; the report footer follows it there.
    const SectionRecord annex = layout.sectionsNamed(QStringLiteral("Section6")).first();
    // The section asks for a new page before it, so it starts one although there is room left
    // under txtApres.
    QCOMPARE(annex.page, after.page + 1);
    QCOMPARE(annex.rect.top(), BodyTop);
    QCOMPARE(layout.sectionsNamed(QStringLiteral("Section7")).first().page, annex.page);
    QCOMPARE(layout.pageCount, annex.page);
}

void TestReport::subreportFollowsFilterAndKeepsPosition()
{
    auto rpt = makeReport(60);
    // Leaves rows 21 to 40. Moving to the first row and twice further then stands on "Ligne 23",
    // the place the formatting has to give back.
    m_lines->setFilter(QStringLiteral("Groupe = 'B'"));
    m_lines->MoveFirst();
    m_lines->MoveNext();
    m_lines->MoveNext();
    const int position = m_lines->AbsolutePosition();

    const auto layout = rpt->layOut();

    const QStringList names = texts(layout.objectsNamed(QStringLiteral("fldNom")));
    QCOMPARE(names.size(), 20);
    QCOMPARE(names.first(), QStringLiteral("Ligne 21"));
    QCOMPARE(names.last(), QStringLiteral("Ligne 40"));
    // The formatting goes through all the rows of a set that belongs to its caller, and has to
    // leave it at the row and under the filter it found.
    QCOMPARE(m_lines->AbsolutePosition(), position);
    QCOMPARE(m_lines->text(QStringLiteral("Nom")), QStringLiteral("Ligne 23"));
    // -1 means no row: the subreport has a current row only while it is being formatted.
    QCOMPARE(rpt->subreport(QStringLiteral("SubLignes")).currentRow(), -1);
}

void TestReport::rowsBound_data()
{
    // A report without rows and one bound to an empty set are different cases. The first prints
    // its details once with empty fields, the second prints no details at all.
    QTest::addColumn<int>("count");  // -1: no row set bound
    QTest::addColumn<int>("details");

    QTest::newRow("unbound prints once") << -1 << 1;
    QTest::newRow("empty prints none") << 0 << 0;
    QTest::newRow("three rows") << 3 << 3;
}

void TestReport::rowsBound()
{
    QFETCH(int, count);
    QFETCH(int, details);

    // The rows are made and bound even for the unbound case, with a count of 0 in place of -1, and
    // the binding is then taken away.
    auto rpt = makeReport(qMax(count, 0));
    if (count < 0)
        rpt->subreport(QStringLiteral("SubLignes")).setDataSource(nullptr);
    const auto layout = rpt->layOut();

    QCOMPARE(layout.sectionsNamed(QStringLiteral("SubLignes_Section4")).size(), details);
    // Headers and footers of the subreport print whatever its rows.
    QCOMPARE(layout.objectsNamed(QStringLiteral("txtTitreTableau")).size(), 1);
    QCOMPARE(layout.objectsNamed(QStringLiteral("txtFinTableau")).size(), 1);
    // Without rows there is nothing to read a column from, so the field gives an empty text
    // instead of an error.
    if (count < 0)
        QCOMPARE(layout.objectsNamed(QStringLiteral("fldNom")).first().text, QString());
}

void TestReport::releasedRowsNoLongerBound()
{
    auto rpt = makeReport(3);
    Report &sub = rpt->subreport(QStringLiteral("SubLignes"));
    // Called on the main report, but the rows are bound to its subreport: the release has to look
    // there too. The header's binding must stay, as only the set given is let go.
    rpt->releaseRows(m_lines.get());
    QVERIFY(rpt->dataSource() == m_header.get());
    QVERIFY(sub.dataSource() == nullptr);
    rpt->releaseRows(m_header.get());
    QVERIFY(rpt->dataSource() == nullptr);
}

// Only the first row is given a long text, in a column 2000 wide that can grow. The other rows
// keep "x", so their height of 250 shows that growth in one row does not carry over to the next.
void TestReport::canGrowPushesWhatFollows()
{
    auto rpt = makeReport(3);
    m_lines->MoveFirst();
    m_lines->setValue(QStringLiteral("Texte"),
                      QStringLiteral("Cette garantie verse une rente mensuelle pendant l'invalidité totale "
                                     "de l'assuré, après le délai de carence choisi."));
    const auto layout = rpt->layOut();

    const auto memo = layout.objectsNamed(QStringLiteral("fldTexte"));
    const auto names = layout.objectsNamed(QStringLiteral("fldNom"));
    QVERIFY(memo[0].rect.height() > 3 * 250);
    QCOMPARE(memo[1].rect.height(), 250);
    // The next row starts at the bottom of the grown text, not at the height the template gives
    // the section.
    QCOMPARE(names[1].rect.top(), memo[0].rect.top() + memo[0].rect.height());
    QCOMPARE(names[2].rect.top(), names[1].rect.top() + 250);
}

void TestReport::pageNumbersOnEveryPage()
{
    auto rpt = makeReport(60);
    const auto layout = rpt->renderToPdf(m_dir.filePath(QStringLiteral("pages.pdf")));

    const auto numbers = layout.objectsNamed(QStringLiteral("txtPage"));
    QCOMPARE(numbers.size(), layout.pageCount);
    for (int i = 0; i < numbers.size(); ++i) {
        QCOMPARE(numbers[i].page, i + 1);
        // Even the first page shows the total, which is known only once the last page has been
        // laid out. The template's {n} and {m} therefore have to be filled in after that.
        QCOMPARE(numbers[i].text, QStringLiteral("Page %1 de %2").arg(i + 1).arg(layout.pageCount));
        // The page footer starts where the body ends, and the number stands 60 under its top. Its
        // right edge, 7800 + 3000, falls on the right margin.
        QCOMPARE(numbers[i].rect.top(), BodyBottom + 60);
        QCOMPARE(numbers[i].rect.left() + numbers[i].rect.width(), 720 + 10800);
    }
}

void TestReport::pictureInHandler_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("error");  // 0: none
    QTest::addColumn<bool>("picture");

    QTest::newRow("all found") << QStringList{"image0.bmp", "image1.bmp"} << 0 << true;
    // The first file loads before the second one fails. The expected result is still no picture,
    // so what was already loaded has to be cleared.
    QTest::newRow("one missing") << QStringList{"image0.bmp", "absent.bmp"} << 53 << false;
    QTest::newRow("not a picture") << QStringList{"image0.bmp", "texte.bmp"} << 481 << false;
}

// As the summary's handler does it: clear, load each file, and on any failure leave no picture.
void TestReport::pictureInHandler()
{
    QFETCH(QStringList, files);
    QFETCH(int, error);
    QFETCH(bool, picture);

    QImage image(60, 20, QImage::Format_RGB32);
    // The pictures are saved under bare names, which lead to the temporary folder because init
    // made it the current one. texte.bmp carries a picture's name but holds plain text, for the
    // case of a file that exists and cannot be read as a picture.
    image.fill(Qt::black);
    QVERIFY(image.save(QStringLiteral("image0.bmp"), "BMP"));
    QVERIFY(image.save(QStringLiteral("image1.bmp"), "BMP"));
    QFile text(QStringLiteral("texte.bmp"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("pas une image");
    text.close();

    auto rpt = makeReport(2);
    int caught = 0;
    rpt->onFormat(QStringLiteral("Section5"), [&](Section &s) {
        report::ReportObject &pic = s.object(QStringLiteral("picCode"));
        // The error is caught inside the handler, so the formatting goes on after it. The checks
        // at the end see the rest of Section5 and both rows of the table printed in every case.
        try {
            pic.clearPicture();
            for (const QString &f : files)
                pic.setPicture(f);
        } catch (const AppError &e) {
            caught = e.number();
            pic.clearPicture();
        }
    });
    const auto layout = rpt->renderToPdf(m_dir.filePath(QStringLiteral("picture.pdf")));

    QCOMPARE(caught, error);
    const auto pics = layout.objectsNamed(QStringLiteral("picCode"));
    // An object without a picture is still recorded, unlike a suppressed one.
    QCOMPARE(pics.size(), 1);
    QCOMPARE(!pics.first().picture.isNull(), picture);
    QCOMPARE(layout.objectsNamed(QStringLiteral("txtApres")).size(), 1);
    QCOMPARE(layout.objectsNamed(QStringLiteral("fldNom")).size(), 2);
}

// The coverage line of the illustration: texts placed one after another, the unused one moved
// further out of sight at each formatting; a title set once stays for later renders.
void TestReport::secondRenderSeesWhatFirstLeft()
{
    auto rpt = makeReport(1);
    int calls = 0;
    rpt->onFormat(QStringLiteral("Section3"), [&](Section &s) {
        report::ReportObject &first = s.object(QStringLiteral("txtLigne1"));
        report::ReportObject &second = s.object(QStringLiteral("txtLigne2"));
        report::ReportObject &rider = s.object(QStringLiteral("txtCache"));
        // Set at the first formatting only. Finding the text in the second layout shows that what
        // a handler sets stays on the report.
        if (++calls == 1)
            first.setText(QStringLiteral("Protection : 24 maladies"));
        // Each call works from the present place of the first text, which does not move, so the
        // second text lands at 3000 both times however often the handler runs.
        second.setLeft(first.left() + first.width());
        second.setTop(first.top() + 100);
        // Relative to its last place, so the moves add up: 6000 in the template, 16000 after the
        // first formatting, 26000 after the second. Both places are past 10000, and the text
        // prints in neither.
        rider.setLeft(rider.left() + 10000);
    });

    const auto one = rpt->layOut();
    QCOMPARE(rpt->object(QStringLiteral("txtCache")).left(), 16000);
    const auto two = rpt->renderToPdf(m_dir.filePath(QStringLiteral("second.pdf")));

    QCOMPARE(calls, 2);
    QCOMPARE(rpt->object(QStringLiteral("txtCache")).left(), 26000);
    QVERIFY(two.objectsNamed(QStringLiteral("txtCache")).isEmpty());
    QCOMPARE(two.objectsNamed(QStringLiteral("txtLigne1")).first().text, QStringLiteral("Protection : 24 maladies"));
    const ObjectRecord second = two.objectsNamed(QStringLiteral("txtLigne2")).first();
    const ObjectRecord first = two.objectsNamed(QStringLiteral("txtLigne1")).first();
    QCOMPARE(second.rect.left(), 720 + 3000);
    QCOMPARE(second.rect.top(), first.rect.top() + 100);

    // A new document on the same instance starts again from the template.
    rpt->section(QStringLiteral("Section3")).setSuppress(true);
    rpt->restoreTemplate();
    QVERIFY(!rpt->section(QStringLiteral("Section3")).suppressed());
    QCOMPARE(rpt->object(QStringLiteral("txtCache")).left(), 6000);
    // In the template both texts have a top of 0. The handler had set the second one 100 lower.
    QCOMPARE(rpt->object(QStringLiteral("txtLigne2")).top(), rpt->object(QStringLiteral("txtLigne1")).top());
    QVERIFY(rpt->object(QStringLiteral("txtLigne1")).text() != QStringLiteral("Protection : 24 maladies"));
}

// Paragraphs of an HTML text are set apart and the text grows to hold them, drawn as laid out.
void TestReport::htmlTextGrowsByParagraph()
{
    auto rpt = fromJson(R"({ "font": { "family": "Arial", "size": 10 },
        "sections": [ { "name": "Section1", "kind": "details", "height": 300, "objects": [
          { "name": "txtHtml", "kind": "text", "html": true, "canGrow": true, "left": 0, "top": 0,
            "width": 4000, "height": 250, "text": "<p><b>Cancer</b> : une tumeur maligne.</p><p>Deux.</p>" },
          { "name": "txtPlain", "kind": "text", "canGrow": true, "left": 5000, "top": 0,
            "width": 4000, "height": 250, "text": "Cancer : une tumeur maligne.\nDeux." } ] } ] })");
    QVERIFY(rpt);

    const auto layout = rpt->renderToPdf(m_dir.filePath(QStringLiteral("html.pdf")));

    const ObjectRecord html = layout.objectsNamed(QStringLiteral("txtHtml")).first();
    const ObjectRecord plain = layout.objectsNamed(QStringLiteral("txtPlain")).first();
    // Two lines in both; the paragraphs half a line (100 twips at 10 points) further apart.
    QVERIFY2(html.rect.height() >= plain.rect.height() + 90, qPrintable(QString::number(html.rect.height())));
    // A line at 10 points is about 200 twips. An upper bound of 400 keeps a whole empty paragraph
    // at either end, or double spacing, from passing for the half line expected.
    QVERIFY(html.rect.height() < plain.rect.height() + 400);
    QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("html.pdf"))).size() > 0);
}

void TestReport::everyLetterPrints_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("missing");
    // Each name is tried with the three families, because a letter that a family lacks has to be
    // found in another font whichever family is asked for.
    for (const char *family : {"Arial", "Times New Roman", "Courier New"}) {
        QTest::addRow("%s, Korean", family) << family << QStringLiteral("남궁빛나리") << QString();
        QTest::addRow("%s, outside the first plane", family) << family << QStringLiteral("𠮷野家") << QString();
        QTest::addRow("%s, an ideograph sharing a radical's glyph", family)
            << family << QStringLiteral("大龙") << QString();
        // U+10FFFD is a private-use code point that stands for no letter in Unicode. It is
        // expected in the record's missing letters, while "Gagnon" beside it prints as usual.
        QTest::addRow("%s, no font", family)
            << family << QStringLiteral("Gagnon\U0010FFFD") << QStringLiteral("\U0010FFFD");
    }
}

// A name in any script prints in a font the PDF carries; a letter no installed font draws prints
// as the replacement character, and the layout names it.
void TestReport::everyLetterPrints()
{
    QFETCH(QString, family);
    QFETCH(QString, name);
    QFETCH(QString, missing);
    auto rpt = fromJson(QStringLiteral(R"({ "font": { "family": "%1", "size": 10 },
        "sections": [ { "name": "Section1", "kind": "details", "height": 300, "objects": [
          { "name": "txtNom", "kind": "text", "left": 0, "top": 0, "width": 6000, "height": 300,
            "text": "%2" } ] } ] })")
                            .arg(family, name)
                            .toUtf8());
    QVERIFY(rpt);
    const QString pdf = m_dir.filePath(QStringLiteral("lettres.pdf"));
    const auto layout = rpt->renderToPdf(pdf);
    // value(0) gives an empty record when nothing was printed, so the comparisons fail instead of
    // reading past the end of the list.
    const ObjectRecord o = layout.objectsNamed(QStringLiteral("txtNom")).value(0);
    QCOMPARE(o.missing, missing);
    QCOMPARE(layout.textsWithMissingLetters().size(), missing.isEmpty() ? 0 : 1);
    // laidOut holds the text as drawn, here with U+FFFD in place of the letter without a glyph. It
    // is empty when the text is drawn as given, which is why the lines below fall back on the
    // text.
    if (!missing.isEmpty())
        QCOMPARE(o.laidOut, QString(name).replace(missing, QString(QChar::ReplacementCharacter)));

    // Each letter drawn, in a font of its own where the family has none, and every font embedded.
    QTextLayout line(o.laidOut.isEmpty() ? o.text : o.laidOut, o.style->font);
    // Lays the same text out again in the font the record names, to ask Qt which glyphs it takes
    // for it.
    line.beginLayout();
    line.createLine();
    line.endLayout();
    // Glyph 0 is the one a font shows for a letter it does not have. Finding it in a run would
    // mean a letter printed as an empty box.
    for (const QGlyphRun &run : line.glyphRuns())
        QVERIFY2(!run.glyphIndexes().contains(0u), qPrintable(run.rawFont().familyName()));
    // Text extraction finds the name, from the export and from the printing to a file alike.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = m_dir.filePath(QStringLiteral("lettres-imprime.pdf"));
    printer.setOutputFileName(printed);
    // Formats the report again and paints it through the printer, a second way to a PDF beside
    // renderToPdf. Both files must give the same text.
    rpt->render(&printer);
    for (const QString &file : {pdf, printed})
        QCOMPARE(extracted(file).trimmed(), o.laidOut.isEmpty() ? o.text : o.laidOut);
    const QStringList notEmbedded = fontsNotEmbedded(pdf);
    QVERIFY2(notEmbedded.isEmpty(), qPrintable(notEmbedded.join(QLatin1Char('\n'))));
}

// The letters' maps are mended in a new file written beside the PDF and put in its place: on a
// disk with room for part of it only, the file stays exactly as the writer made it, nothing left
// beside it.
void TestReport::textMendWantingRoomLeavesThePdf()
{
    TestSupport::SmallDisk small;
    // mount returns the reason when the small disk cannot be set up. The test is then skipped,
    // since it can show nothing on a disk with plenty of room.
    const QString why = small.mount(8);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    auto rpt = fromJson(QByteArrayLiteral(R"({ "font": { "family": "Arial", "size": 10 },
        "sections": [ { "name": "Section1", "kind": "details", "height": 300, "objects": [
          { "name": "txtNom", "kind": "text", "left": 0, "top": 0, "width": 6000, "height": 300,
            "text": "大龙 𠮷野家" } ] } ] })"));
    QVERIFY(rpt);
    const auto layout = rpt->layOut();
    // The writer's own file: the pages painted, not mended.
    const QString pdf = QDir(small.path()).filePath(QStringLiteral("nom.pdf"));
    {
        // The writer finishes the file when it is destroyed at the end of the block. Only then can
        // its bytes be read and compared.
        QPdfWriter writer(pdf);
        rpt->paintLastLayout(&writer, INT_MAX);
    }
    QFile in(pdf);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray written = in.readAll();
    in.close();
    const QString copy = m_dir.filePath(QStringLiteral("nom-corrige.pdf"));
    // QFile::copy does not replace an existing file, so an earlier copy has to go first.
    QFile::remove(copy);
    QVERIFY(QFile::copy(pdf, copy));
    // The mend is first run on a copy in the ordinary folder. This gives the size of the mended
    // file, and proves that it differs from the original: otherwise a file left unchanged on the
    // full disk would show nothing.
    report::mendPdfText(copy, layout, INT_MAX);
    QFile mended(copy);
    QVERIFY(mended.open(QIODevice::ReadOnly));
    QVERIFY2(mended.readAll() != written, "the mend has something to change");

    // Room for half the mended file.
    QVERIFY(small.fill());
    const QString filling = QDir(small.path()).filePath(QStringLiteral("remplissage"));
    // Shortens the file that fills the disk by half of the mended size. For a mended file of 20000
    // bytes, about 10000 become free: enough to begin writing, too little to finish. The maximum
    // keeps the new size from going below zero.
    QVERIFY(QFile::resize(filling, std::max<qint64>(0, QFileInfo(filling).size() - mended.size() / 2)));
    report::mendPdfText(pdf, layout, INT_MAX);
    QFile back(pdf);
    QVERIFY(back.open(QIODevice::ReadOnly));
    QVERIFY2(back.readAll() == written, "the file changed");
    // Hidden files are listed too, so a temporary file with a name starting with a dot would be
    // found. The list is sorted by name, which fixes the order expected here.
    QCOMPARE(QDir(small.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("nom.pdf"), QStringLiteral("remplissage")}));
}

void TestReport::textLayerReadsAsDrawn_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("shared");
    // Cases where one glyph stands for several letters, where two code points share a glyph, where
    // letters run from right to left, or where the text holds marks that draw nothing. In each of
    // them a simple map from glyph to letter cannot give the text back by itself.
    const QList<std::pair<const char *, QStringList>> rows = {
        {"fi drawn as one glyph", {QStringLiteral("Bénéficiaire : Jean Tremblay, fils")}},
        {"ffi and fi drawn as one glyph", {QStringLiteral("office fin")}},
        {"ffl, fl and a written ff", {QStringLiteral("Rafflé Lafleur Hoﬀmann")}},
        {"lam-alef drawn as one glyph", {QStringLiteral("صلاح بلال")}},
        {"Arabic", {QStringLiteral("محمد عبد الرحمن")}},
        {"Hebrew", {QStringLiteral("יוסף כהן")}},
        {"an accent stored apart, beside one composed", {QStringLiteral("He\u0301bert"), QStringLiteral("Côté")}},
        {"a word joiner, then a space", {QStringLiteral("Jean\u2060Pierre"), QStringLiteral("Jean Tremblay")}},
        {"a zero-width space", {QStringLiteral("Jean\u200BPierre Tremblay")}},
        {"a soft hyphen", {QStringLiteral("Bou\u00ADchard")}},
        {"a variation sequence", {QStringLiteral("葛\U000E0100 Jean")}},
        {"Hangul written as conjoining jamo", {QStringLiteral("\u1112\u1161\u11AB\u1100\u1173\u11AF Kim")}},
        {"kana with a combining voiced mark", {QStringLiteral("やまた\u3099 か\u3099く")}},
        {"an ideograph sharing a radical's glyph", {QStringLiteral("大野 Jean")}},
        {"the same ideograph twice", {QStringLiteral("齐齐哈尔")}},
        {"outside the first plane", {QStringLiteral("𠮷野家")}},
    };
    // Every case runs twice. Alone, a name is the only text to use its font; with the html text
    // drawn before it, the font also holds glyphs that came from another kind of text.
    for (const bool shared : {false, true})
        for (const auto &[name, names] : rows)
            QTest::addRow("%s, %s", name, shared ? "face shared with an html text" : "face of plain texts only")
                << names << shared;
}

// Search, copy, a screen reader and text extraction read what the pages show: in the export and
// the printing to a file, in a face only plain texts use and in one an html text shares, each
// letter as drawn, and never further from it than the PDF writer's own maps.
void TestReport::textLayerReadsAsDrawn()
{
    QFETCH(QStringList, names);
    QFETCH(bool, shared);
    // Holds an "fi" and ideographs, so that it shares glyphs with the names both in the main face
    // and in the one used for ideographs.
    const QString notice = QStringLiteral("Bénéficiaire désigné au contrat (受益人：家长)");
    QJsonArray objects;
    int top = 0;
    // Adds one object per text and moves top down for the next. An html object takes the notice
    // wrapped in a paragraph, whatever text is given.
    auto add = [&](const QString &text, bool html) {
        objects.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("txt%1").arg(objects.size())},
                                   {QStringLiteral("kind"), QStringLiteral("text")},
                                   {QStringLiteral("html"), html},
                                   {QStringLiteral("left"), 0},
                                   {QStringLiteral("top"), top},
                                   {QStringLiteral("width"), 9000},
                                   {QStringLiteral("height"), 300},
                                   {QStringLiteral("text"), html ? QStringLiteral("<p>%1</p>").arg(notice) : text}});
        // Objects 300 high placed 400 apart do not touch, so text extraction finds each on a line
        // of its own, in the order they were added.
        top += 400;
    };
    QStringList drawn;
    // Drawn first, the html text numbers the glyphs it shares with the names, in the template's
    // face and in the one that stands in for its ideographs.
    if (shared) {
        add(notice, true);
        drawn << notice;
    }
    for (const QString &n : names) {
        add(n, false);
        drawn << n;
    }
    // top has by now passed the last object, so it serves as the section's height: two names and
    // the notice give 1200.
    const QJsonObject section{{QStringLiteral("name"), QStringLiteral("Section1")},
                              {QStringLiteral("kind"), QStringLiteral("details")},
                              {QStringLiteral("height"), top},
                              {QStringLiteral("objects"), objects}};
    const QJsonObject root{{QStringLiteral("font"), QJsonObject{{QStringLiteral("family"), QStringLiteral("Arial")},
                                                                {QStringLiteral("size"), 10}}},
                           {QStringLiteral("sections"), QJsonArray{section}}};
    auto rpt = fromJson(QJsonDocument(root).toJson());
    QVERIFY(rpt);

    const QString exported = m_dir.filePath(QStringLiteral("texte.pdf"));
    // This formats the report, and the paintLastLayout below draws the very same pages. The two
    // files then differ only in what was done to their letters' maps.
    rpt->renderToPdf(exported);
    // The same pages as the PDF writer alone maps their letters.
    const QString unmended = m_dir.filePath(QStringLiteral("texte-brut.pdf"));
    {
        QPdfWriter writer(unmended);
        rpt->paintLastLayout(&writer, INT_MAX);
    }
    const QString printed = m_dir.filePath(QStringLiteral("texte-imprime.pdf"));
    const QString printedUnmended = m_dir.filePath(QStringLiteral("texte-imprime-brut.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        rpt->render(&printer);
        // The printer's output gets a counterpart of its own, since a file from a printer need not
        // match one from the plain writer. It is painted from the formatting that render just
        // made.
        QPrinter plain(QPrinter::HighResolution);
        plain.setOutputFormat(QPrinter::PdfFormat);
        plain.setOutputFileName(printedUnmended);
        rpt->paintLastLayout(&plain, INT_MAX);
    }

    QStringList expected;
    // The expected texts go through the same folding as the extracted ones, so a ligature or a
    // composed accent counts the same on both sides.
    for (const QString &d : drawn)
        expected << asRead(d);
    for (const auto &[pdf, writers] : {std::pair{exported, unmended}, std::pair{printed, printedUnmended}}) {
        const QStringList read = linesAsRead(extracted(pdf));
        const QStringList theirs = linesAsRead(extracted(writers));
        const QString want = expected.join(QLatin1Char('\n'));
        // Compared before the exact check, because the message then shows both readings. A
        // distance larger than the writer's would mean that the mend made the text worse.
        QVERIFY2(editDistance(read.join(QLatin1Char('\n')), want) <= editDistance(theirs.join(QLatin1Char('\n')), want),
                 qPrintable(QStringLiteral("%1 reads\n%2\nwhere the writer's maps read\n%3")
                                .arg(QFileInfo(pdf).fileName(), read.join(QLatin1Char('\n')),
                                     theirs.join(QLatin1Char('\n')))));
        QCOMPARE(read, expected);

        int status = -1;
        // qpdf checks the structure of the file, such as its cross-reference table and streams.
        // The mend rewrites parts of the file, and a reader that quietly repairs errors would not
        // show a break there.
        const QString check = outputOf(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &status);
        QVERIFY2(status == 0, qPrintable(check));
        QProcess mutool;
        // mutool goes through every page and fails or complains on a font map it cannot follow.
        // The drawn text itself is thrown away: only the exit code and the messages count.
        mutool.start(QStringLiteral("mutool"),
                     {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("stext"),
                      QStringLiteral("-o"), QStringLiteral("/dev/null"), pdf});
        QVERIFY(mutool.waitForFinished(60000));
        // Debian's mutool is built without colour management, and says so whatever the file.
        const QString complaints = QString::fromUtf8(mutool.readAllStandardError())
                                       .remove(QStringLiteral("warning: ICC support is not available\n"));
        QVERIFY2(mutool.exitCode() == 0 && complaints.isEmpty(), qPrintable(complaints));
        const QStringList notEmbedded = fontsNotEmbedded(pdf);
        QVERIFY2(notEmbedded.isEmpty(), qPrintable(notEmbedded.join(QLatin1Char('\n'))));
    }
}

void TestReport::textMendReadsAnyLayout_data()
{
    // rewrite holds options for qpdf, which turns the writer's file into an equivalent one laid
    // out otherwise. damage is a text in the file to spoil, empty for none.
    QTest::addColumn<QStringList>("rewrite");
    QTest::addColumn<QByteArray>("damage");
    QTest::addColumn<bool>("mended");
    QTest::newRow("as the writer lays it out") << QStringList() << QByteArray() << true;
    QTest::newRow("objects in compressed object streams, a cross-reference stream")
        << QStringList{QStringLiteral("--object-streams=generate"), QStringLiteral("--compress-streams=y")}
        << QByteArray() << true;
    QTest::newRow("every stream uncompressed")
        << QStringList{QStringLiteral("--stream-data=uncompress")} << QByteArray() << true;
    // The qdf form keeps streams uncompressed, so the map's closing word can be found and spoiled
    // as plain bytes. The mend then has to leave the file as it is.
    QTest::newRow("a map it cannot read") << QStringList{QStringLiteral("--qdf")} << QByteArray("endbfrange") << false;
}

// A later writer may compress its maps or lay out its objects otherwise: the mend reads them all,
// and a font whose map it cannot read stays exactly as written.
void TestReport::textMendReadsAnyLayout()
{
    QFETCH(QStringList, rewrite);
    QFETCH(QByteArray, damage);
    QFETCH(bool, mended);
    const QString name = QStringLiteral("𠮷野家");
    auto rpt = fromJson(QStringLiteral(R"({ "font": { "family": "Arial", "size": 10 },
        "sections": [ { "name": "Section1", "kind": "details", "height": 300, "objects": [
          { "name": "txtNom", "kind": "text", "left": 0, "top": 0, "width": 6000, "height": 300,
            "text": "%1" } ] } ] })")
                            .arg(name)
                            .toUtf8());
    QVERIFY(rpt);
    // Formats the report once. The layout is what the mend reads the true letters from, and the
    // pages painted below come from it too.
    const auto layout = rpt->layOut();
    const QString writers = m_dir.filePath(QStringLiteral("disposition-brut.pdf"));
    {
        QPdfWriter writer(writers);
        rpt->paintLastLayout(&writer, INT_MAX);
    }
    const QString pdf = m_dir.filePath(QStringLiteral("disposition.pdf"));
    // Every data row writes to this name, and QFile::copy would refuse a file left by the row
    // before.
    QFile::remove(pdf);
    if (rewrite.isEmpty()) {
        QVERIFY(QFile::copy(writers, pdf));
    } else {
        int status = -1;
        const QString said = outputOf(QStringLiteral("qpdf"), QStringList(rewrite) << writers << pdf, &status);
        QVERIFY2(status == 0, qPrintable(said));
    }
    if (!damage.isEmpty()) {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // The position must be found, or the row would run on an undamaged file and prove nothing.
        const qsizetype at = bytes.indexOf(damage);
        QVERIFY(at > 0);
        // The same length: the file's offsets hold.
        bytes[at + damage.size() - 1] = '_';
        QVERIFY(file.seek(0));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QFile before(pdf);
    QVERIFY(before.open(QIODevice::ReadOnly));
    // Read after the rewriting and the damage, so the comparison below sees only what the mend
    // does.
    const QByteArray given = before.readAll();
    before.close();

    report::mendPdfText(pdf, layout, INT_MAX);
    QFile after(pdf);
    QVERIFY(after.open(QIODevice::ReadOnly));
    const QByteArray result = after.readAll();
    // Byte for byte the same, not merely readable: a map that was half understood must not lead to
    // a partial change.
    if (!mended) {
        QVERIFY2(result == given, "the file changed");
        return;
    }
    QCOMPARE(linesAsRead(extracted(pdf)), QStringList{name});
    int status = -1;
    const QString check = outputOf(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &status);
    QVERIFY2(status == 0, qPrintable(check));
}

// One HTML text in three objects: each is laid out in its own width and font.
void TestReport::sameHtmlTextInOtherWidths()
{
    const QString text = QStringLiteral("<p>Une maladie grave couverte par le contrat, telle que la police la définit, "
                                        "donne droit au capital une fois le délai de survie passé.</p>");
    // Builds one object at the place, width and font given, with the text common to all three.
    // They can grow, so their heights show how many lines each one took.
    auto object = [&](const char *name, int left, int width, const char *font) {
        return QStringLiteral(R"({ "name": "%1", "kind": "text", "html": true, "canGrow": true, "left": %2,
            "top": 0, "width": %3, "height": 250, "font": %4, "text": "%5" })")
            .arg(QLatin1String(name))
            .arg(left)
            .arg(width)
            .arg(QLatin1String(font), text);
    };
    auto rpt = fromJson(QStringLiteral(R"({ "font": { "family": "Arial", "size": 10 },
        "sections": [ { "name": "Section1", "kind": "details", "height": 300, "objects": [ %1, %2, %3 ] } ] })")
                            .arg(object("txtLarge", 0, 6000, "{}"), object("txtEtroit", 6200, 2000, "{}"),
                                 object("txtGras", 8400, 2000, R"({ "size": 12, "bold": true })"))
                            .toUtf8());
    QVERIFY(rpt);

    // The second pass formats the same texts again. A result kept from the first would have to be
    // told apart by width and font, and not by text alone, for the heights to come out right
    // again.
    for (int pass = 0; pass < 2; ++pass) {
        const auto layout = rpt->layOut();
        const int large = layout.objectsNamed(QStringLiteral("txtLarge")).first().rect.height();
        const int etroit = layout.objectsNamed(QStringLiteral("txtEtroit")).first().rect.height();
        const int gras = layout.objectsNamed(QStringLiteral("txtGras")).first().rect.height();
        // The same text takes more lines at 2000 wide than at 6000, and more height again in bold
        // at 12 points. Two equal heights would mean that one object was given the layout of
        // another.
        QVERIFY2(large < etroit && etroit < gras,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(large).arg(etroit).arg(gras)));
        QVERIFY(layout.cutTexts().isEmpty());
    }
}

// Each HTML text of the report and its subreports has its turn to be laid out ahead, no handler
// runs, and the formatting that follows lays the report out as it would have.
void TestReport::htmlTextsLaidOutAhead()
{
    const QString path = templateFile(R"({ "font": { "family": "Arial", "size": 10 },
        "sections": [ { "name": "Section1", "kind": "details", "height": 300, "objects": [
          { "name": "txtHtml", "kind": "text", "html": true, "canGrow": true, "left": 0, "top": 0,
            "width": 4000, "height": 250, "text": "<p><b>Cancer</b> : une tumeur maligne.</p><p>Deux.</p>" },
          { "name": "txtVide", "kind": "text", "html": true, "left": 0, "top": 300, "width": 4000, "height": 250 },
          { "name": "txtPlain", "kind": "text", "left": 5000, "top": 0, "width": 4000, "height": 250, "text": "Un." },
          { "name": "SubDesc", "kind": "subreport", "left": 0, "top": 600, "width": 9000, "height": 200 } ] } ],
        "subreports": { "SubDesc": { "sections": [ { "name": "Section1", "kind": "details", "height": 300,
          "objects": [ { "name": "txtDesc", "kind": "text", "html": true, "canGrow": true, "left": 0, "top": 0,
            "width": 9000, "height": 250, "text": "<p>Accident vasculaire <i>cérébral</i>.</p>" } ] } ] } } })");
    QVERIFY(!path.isEmpty());
    // A separate instance gives the reference, formatted without any preparation. The report under
    // test thus starts with nothing laid out.
    Report fresh(path);
    const report::Layout expected = fresh.layOut();

    Report rpt(path);
    int formats = 0;
    rpt.onFormat(QStringLiteral("Section1"), [&](Section &) { ++formats; });
    int turns = 0;
    // Each call lays out one text and says whether it had one to do, so a caller can spread the
    // work over several turns.
    while (rpt.prepareNextText())
        ++turns;
    // The two are txtHtml and the subreport's txtDesc. txtVide is html but has no text, and
    // txtPlain is not html, so neither takes a turn.
    QCOMPARE(turns, 2);
    QVERIFY(!rpt.prepareNextText());
    // Preparing must not count as formatting: handlers may change the report or read rows, and
    // neither is due yet.
    QCOMPARE(formats, 0);

    const report::Layout layout = rpt.layOut();
    QCOMPARE(layout.objects.size(), expected.objects.size());
    // Names, places and text rectangles are compared in order, so an object laid out ahead in
    // another width or font would show up here.
    for (qsizetype i = 0; i < layout.objects.size(); ++i) {
        QCOMPARE(layout.objects[i].name, expected.objects[i].name);
        QCOMPARE(layout.objects[i].rect, expected.objects[i].rect);
        QCOMPARE(layout.objects[i].textRect, expected.objects[i].textRect);
    }
}

void TestReport::lastLayoutPaintedAgain_data()
{
    QTest::addColumn<int>("pages");
    QTest::newRow("every page") << INT_MAX;
    QTest::newRow("the first page only") << 1;
}

// The last formatting drawn again, formatting nothing anew: as many pages, the ones asked for
// drawn as the layout says and the later ones blank.
void TestReport::lastLayoutPaintedAgain()
{
    QFETCH(int, pages);
    auto rpt = makeReport(60);
    int formats = 0;
    rpt->onFormat(QStringLiteral("Section3"), [&](Section &) { ++formats; });
    const report::Layout layout = rpt->layOut();
    QVERIFY(layout.pageCount >= 2);
    // Noted before the preview is opened. Painting must not run the handler again, or the pages
    // shown could differ from those that were laid out.
    const int formatted = formats;

    QPrintPreviewWidget preview;
    preview.resize(900, 700);
    connect(&preview, &QPrintPreviewWidget::paintRequested, this,
            [&](QPrinter *printer) { rpt->paintLastLayout(printer, pages); });
    preview.setZoomFactor(1.0);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // The preview counts every page even when only the first is drawn, so its page numbers agree
    // with the layout while the rest is still blank.
    QCOMPARE(preview.pageCount(), layout.pageCount);
    QCOMPARE(formats, formatted);

    // The preview draws into a graphics view among its children. Grabbing that view gives the
    // pixels as a user sees them.
    auto *view = preview.findChild<QGraphicsView *>();
    QVERIFY(view);
    for (int page = 1; page <= layout.pageCount; ++page) {
        preview.setCurrentPage(page);
        // A fixed part near the corner of the view is enough to tell a drawn page from a blank
        // one. The offset of 20 leaves out the view's own edge.
        const QImage shot = view->viewport()->grab().toImage().copy(20, 20, 500, 400);
        int dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                dark += qGray(shot.pixel(x, y)) < 100;
        // More than 50 dark pixels counts as drawn, which leaves room for the odd dark pixel of a
        // page border or shadow. Pages up to the number asked for must have ink, and later ones
        // must not.
        QVERIFY2((dark > 50) == (page <= pages), qPrintable(QStringLiteral("page %1: %2").arg(page).arg(dark)));
    }
}

void TestReport::fieldValueInHandler_data()
{
    // Null and the empty text are told apart: a null name still prints its caption and its empty
    // field, while an empty text hides both.
    QTest::addColumn<QVariant>("prenom");
    QTest::addColumn<bool>("printed");

    QTest::newRow("empty text") << QVariant(QString("")) << false;
    QTest::newRow("null") << QVariant() << true;
    QTest::newRow("a name") << QVariant(QStringLiteral("Julie")) << true;
}

// The owner's field and caption print only when the tested field is not the empty text.
void TestReport::fieldValueInHandler()
{
    QFETCH(QVariant, prenom);
    QFETCH(bool, printed);

    auto rpt = makeReport(1, prenom);
    // Starts as a text that no row holds, so a handler that never ran fails the comparison of
    // nulls when the name is null.
    QVariant seen = QStringLiteral("not called");
    rpt->onFormat(QStringLiteral("Section3"), [&](Section &s) {
        seen = s.object(QStringLiteral("fldPrenom")).value();
        // Tests for null before turning the value into text, since a null also gives an empty text
        // and would otherwise be taken for one.
        const bool blank = seen.isValid() && !seen.isNull() && seen.toString().isEmpty();
        s.object(QStringLiteral("fldPrenom")).setSuppress(blank);
        s.object(QStringLiteral("txtPrenom")).setSuppress(blank);
    });
    const auto layout = rpt->layOut();

    QCOMPARE(seen.isNull(), prenom.isNull());
    QCOMPARE(layout.objectsNamed(QStringLiteral("fldPrenom")).size(), printed ? 1 : 0);
    QCOMPARE(layout.objectsNamed(QStringLiteral("txtPrenom")).size(), printed ? 1 : 0);
    QVERIFY(!rpt->object(QStringLiteral("fldPrenom")).value().isValid());  // no row outside a formatting
}

void TestReport::fieldFormats_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    const QLocale fr(QLocale::French, QLocale::Canada);
    const QLocale en(QLocale::English, QLocale::Canada);
    const QString nbsp(QChar(0x00A0));
    // Raw amounts count ten-thousandths of a dollar: 12345000 is 1234.50 and 1250 is 0.1250. This
    // allows amounts that lie exactly on half a cent, or just under it.
    const auto money = [](qint64 raw) { return QVariant::fromValue(Currency::fromRaw(raw)); };
    const QVariant march7 = QDateTime(QDate(2015, 3, 7), QTime(0, 0));

    // The French form puts a no-break space between the thousands and before the sign, so an
    // amount is one word that no line can break.
    QTest::newRow("currency fr") << fr << money(12345000) << "currency:2"
                                 << "1" + nbsp + "234,50" + nbsp + "$";
    QTest::newRow("currency en") << en << money(12345000) << "currency:2"
                                 << "$1,234.50";
    // 0.1250 is exactly half way and goes up to 0.13, while 0.1249 goes down to 0.12. Below zero
    // the half goes away from zero, and the amount stands in parentheses instead of after a minus
    // sign.
    QTest::newRow("half a cent up") << en << money(1250) << "currency"
                                    << "$0.13";
    QTest::newRow("below half down") << en << money(1249) << "currency"
                                     << "$0.12";
    QTest::newRow("negative half away") << en << money(-1250) << "currency"
                                        << "($0.13)";
    QTest::newRow("no decimals") << en << money(12345000) << "currency:0"
                                 << "$1,235";
    // An empty format leaves the choice to the type of the value: an amount gets its sign and two
    // decimals, an integer is written without a separator, and a date takes the form
    // year-month-day.
    QTest::newRow("money by type") << en << money(5000000) << ""
                                   << "$500.00";
    QTest::newRow("double as number") << fr << QVariant(1234.5) << "number:2"
                                      << "1" + nbsp + "234,50";
    QTest::newRow("whole number") << en << QVariant(42) << "number:0"
                                  << "42";
    QTest::newRow("integer by type") << en << QVariant(1234) << ""
                                     << "1234";
    QTest::newRow("date pattern") << fr << march7 << "date:yyyy-MM-dd"
                                  << "2015-03-07";
    QTest::newRow("date long fr") << fr << march7 << "date:long"
                                  << "samedi 7 mars 2015";
    QTest::newRow("date long en") << en << march7 << "date:long"
                                  << "Saturday, March 7, 2015";
    QTest::newRow("date by type") << en << march7 << ""
                                  << "2015-03-07";
    // A null prints as nothing, whatever the format: it does not become zero dollars.
    QTest::newRow("null") << en << QVariant() << "currency:2"
                          << "";
    QTest::newRow("text") << fr << QVariant(QStringLiteral("Oui")) << "text"
                          << "Oui";
}

void TestReport::fieldFormats()
{
    QFETCH(QLocale, locale);
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);

    // formatValue takes no locale and follows the default one. init sets it back before the next
    // row.
    QLocale::setDefault(locale);
    QCOMPARE(report::formatValue(value, format), expected);
}

void TestReport::fontsMapOntoDejaVu()
{
    Report rpt(m_templatePath);
    // QFontInfo names the font found for a request and not the one asked for, so this shows what
    // the text is really drawn in.
    QCOMPARE(QFontInfo(rpt.object(QStringLiteral("txtEntete")).style().font).family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(QFontInfo(rpt.object(QStringLiteral("txtFin")).style().font).family(), QStringLiteral("DejaVu Serif"));
    QVERIFY(rpt.object(QStringLiteral("txtFin")).style().font.italic());
    // 10 points are 200 twips; the subreport's own default size applies to its objects.
    QCOMPARE(rpt.object(QStringLiteral("txtEntete")).style().font.pixelSize(), 200);
    // 9 points are 180 twips. The font size in pixels equals its size in twips because pages are
    // laid out and painted in twips.
    QCOMPARE(rpt.subreport(QStringLiteral("SubLignes")).object(QStringLiteral("fldNom")).style().font.pixelSize(), 180);
}

void TestReport::badNamesAndKinds()
{
    Report rpt(m_templatePath);
    // Runs the call and gives the number of the error it throws, or 0 when it throws none, so that
    // success can be compared in the same way as a failure.
    auto numberOf = [](const std::function<void()> &f) {
        const auto e = errorOf(f);
        return e ? e->number() : 0;
    };
    QCOMPARE(numberOf([&] { rpt.object(QStringLiteral("txtAbsent")); }), report::err::NotFound);
    QCOMPARE(numberOf([&] { rpt.object(QStringLiteral("fldNom")); }), report::err::NotFound);  // in the subreport
    QCOMPARE(numberOf([&] { rpt.onFormat(QStringLiteral("Section99"), [](Section &) {}); }), report::err::NotFound);
    QCOMPARE(numberOf([&] { rpt.onFormat(QStringLiteral("SubLignes_Section9"), [](Section &) {}); }),
             report::err::NotFound);
    // A section of a subreport is reached from the main report by the two names joined with an
    // underscore. This call must succeed, which shows that the failure above comes from the number
    // 9 and not from the form of the name.
    QCOMPARE(numberOf([&] { rpt.onFormat(QStringLiteral("SubLignes_Section4"), [](Section &) {}); }), 0);
    QCOMPARE(numberOf([&] { rpt.subreport(QStringLiteral("SubAbsent")); }), report::err::NotFound);
    // A field's text comes from its column, so it cannot be set. In the same way a text object
    // takes no picture, and a subreport cannot be laid out by itself, only within the report that
    // holds it.
    QCOMPARE(numberOf([&] { rpt.object(QStringLiteral("fldTitre")).setText(QStringLiteral("x")); }),
             report::err::NotSupported);
    QCOMPARE(numberOf([&] { rpt.object(QStringLiteral("txtFin")).setPicture(QStringLiteral("image0.bmp")); }),
             report::err::NotSupported);
    QCOMPARE(numberOf([&] { rpt.subreport(QStringLiteral("SubLignes")).layOut(); }), report::err::NotSupported);
    // A field whose column the bound rows lack stops the formatting.
    auto other = openEmpty(QStringLiteral("tblLignes"));
    // Gives the set a row, so the formatting gets as far as reading a column. The template's main
    // fields ask for Titre, which the lines' table does not have.
    other->AddNew();
    rpt.setDataSource(other.get());
    QCOMPARE(numberOf([&] { rpt.layOut(); }), db::err::NoSuchField);
}

void TestReport::templateErrors_data()
{
    QTest::addColumn<QString>("json");

    // A template that is right but for what is put into it: the first place takes the objects of
    // its one section, the second takes further keys of the whole template, such as its
    // subreports. An error can then come only from the part a row adds.
    const QString sectionWith = R"({"sections": [{"name": "Section1", "kind": "details", "height": 300,
                                    "objects": [%1]}] %2})";
    QTest::newRow("not json") << "{ \"sections\": [ ";
    QTest::newRow("not an object") << "[1, 2]";
    QTest::newRow("unknown page size") << R"({"page": {"size": "Tabloid"}})";
    // Letter is 12240 twips wide, and these margins add up to 14000, which leaves nothing to print
    // on.
    QTest::newRow("margins fill the page") << R"({"page": {"margins": {"left": 7000, "right": 7000}}})";
    QTest::newRow("unknown section kind") << R"({"sections": [{"name": "S", "kind": "body", "height": 10}]})";
    QTest::newRow("no height") << R"({"sections": [{"name": "S", "kind": "details"}]})";
    QTest::newRow("duplicate section") << R"({"sections": [{"name": "S", "kind": "details", "height": 1},
                                                            {"name": "S", "kind": "details", "height": 1}]})";
    QTest::newRow("group without column") << R"({"sections": [{"name": "S", "kind": "groupHeader", "height": 1}]})";
    QTest::newRow("groupBy on details") << R"({"sections": [{"name": "S", "kind": "details", "height": 1,
                                                             "groupBy": "X"}]})";
    QTest::newRow("unknown object kind") << sectionWith.arg(R"({"name": "o", "kind": "chart"})", "");
    QTest::newRow("duplicate object") << sectionWith.arg(
        R"({"name": "o", "kind": "text"}, {"name": "o", "kind": "box"})", "");
    QTest::newRow("field without column") << sectionWith.arg(R"({"name": "o", "kind": "field"})", "");
    QTest::newRow("unknown format") << sectionWith.arg(R"({"name": "o", "kind": "field", "column": "c",
                                                          "format": "percent"})",
                                                       "");
    QTest::newRow("bad colour") << sectionWith.arg(R"({"name": "o", "kind": "text", "color": "red"})", "");
    QTest::newRow("position not a number") << sectionWith.arg(R"({"name": "o", "kind": "text", "left": "10"})", "");
    QTest::newRow("picture unreadable") << sectionWith.arg(R"({"name": "o", "kind": "picture", "file": "absent.png"})",
                                                           "");
    QTest::newRow("subreport undefined") << sectionWith.arg(R"({"name": "SubX", "kind": "subreport"})", "");
    // The inner subreport is refused for its place, inside another subreport, and not for its
    // definition: the name it uses is defined.
    QTest::newRow("nested subreport") << sectionWith.arg(
        R"({"name": "SubX", "kind": "subreport"})",
        R"(, "subreports": {"SubX": {"sections": [{"name": "S", "kind": "details", "height": 1,
              "objects": [{"name": "SubX", "kind": "subreport"}]}]}})");
    QTest::newRow("kept with the previous section in a subreport")
        << sectionWith.arg(R"({"name": "SubX", "kind": "subreport"})",
                           R"(, "subreports": {"SubX": {"sections": [{"name": "S", "kind": "details", "height": 1,
              "keepWithPrevious": true}]}})");
    QTest::newRow("a barcode that is no picture")
        << sectionWith.arg(R"({"name": "o", "kind": "text", "barcode": true})", "");
    QTest::newRow("a picture that closes up")
        << sectionWith.arg(R"({"name": "o", "kind": "picture", "closeUp": true})", "");
    // Each text would wait for the other to print before printing itself. The circle is refused
    // when the template is read, so the formatting never has to deal with one.
    QTest::newRow("captions naming each other") << sectionWith.arg(
        R"({"name": "a", "kind": "text", "captionOf": "b"}, {"name": "b", "kind": "text", "captionOf": "a"})", "");
    QTest::newRow("a caption that closes up") << sectionWith.arg(
        R"({"name": "o", "kind": "text", "closeUp": true, "captionOf": "v"}, {"name": "v", "kind": "text"})", "");
    // A null text, unlike an empty one, tells the test to write no file and to use a path where
    // there is none.
    QTest::newRow("file missing") << QString();
}

void TestReport::templateErrors()
{
    QFETCH(QString, json);

    QString path = m_dir.filePath(QStringLiteral("absent.json"));
    if (!json.isNull()) {
        path = templateFile(json.toUtf8());
        QVERIFY(!path.isEmpty());
    }
    // The whole template is read and checked in the constructor, so an error shows when the report
    // is made and not at its first printing.
    const auto e = errorOf([&] { Report rpt(path); });
    QVERIFY(e);
    QCOMPARE(e->number(), report::err::BadTemplate);
}

void TestReport::rendersToPdfAndPrinter()
{
    auto rpt = makeReport(60);
    // Counts the page objects written in the file. The letter after "/Page" must not be an "s",
    // which leaves out the "/Pages" node above them. A file that cannot be read, or is not a PDF,
    // gives -1 and matches no page count.
    auto pageObjects = [](const QString &pdf) {
        QFile file(pdf);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray data = file.readAll();
        if (!data.startsWith("%PDF"))
            return -1;
        // Latin-1 gives one character for each byte, so the compressed parts of the file do not
        // disturb the search.
        return int(QString::fromLatin1(data).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    };

    const QString pdf = m_dir.filePath(QStringLiteral("writer.pdf"));
    const int pages = rpt->renderToPdf(pdf).pageCount;
    QCOMPARE(pageObjects(pdf), pages);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = m_dir.filePath(QStringLiteral("printer.pdf"));
    printer.setOutputFileName(printed);
    // The same report is formatted a second time for the printer and must come out with as many
    // pages as the export.
    QCOMPARE(rpt->render(&printer).pageCount, pages);
    QCOMPARE(pageObjects(printed), pages);
    // The report sets the printer's page from its template, so the size does not depend on the
    // printer's default.
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::Letter);

    // The folder does not exist, so the file cannot be opened. That must reach the caller as an
    // error and not as a layout with no file behind it.
    const auto e = errorOf([&] { rpt->renderToPdf(m_dir.filePath(QStringLiteral("no/such/folder/x.pdf"))); });
    QVERIFY(e);
    QCOMPARE(e->number(), report::err::FileAccess);
}

namespace {

// A barcode as an encoder writes it: 36 modules of 2 pixels across (two light ones either side),
// 8 rows of 6 pixels (three modules) down, dark where a fixed pattern says.
const int SymbolColumns = 36;
// Together with the three modules each row is high, this makes the symbol 24 modules tall, the
// number that its height is divided by further on.
const int SymbolRows = 8;

// The two outer columns on each side stay light. Column 2 is dark in every row, so the left edge
// of the symbol is always marked. Elsewhere the formula decides: column 3 in row 0 gives 21 % 5 =
// 1, dark, and column 4 gives 28 % 5 = 3, light.
bool darkModule(int column, int row)
{
    return column >= 2 && column < SymbolColumns - 2 && (column == 2 || (column * 7 + row * 13) % 5 < 2);
}

QImage encoderPicture()
{
    // 72 x 48 pixels, with two pixels to a module across and six to a row. The code that draws it
    // has to find the modules from these pixels.
    QImage picture(SymbolColumns * 2, SymbolRows * 6, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    for (int row = 0; row < SymbolRows; ++row)
        for (int column = 0; column < SymbolColumns; ++column)
            if (darkModule(column, row))
                p.fillRect(column * 2, row * 6, 2, 6, Qt::black);
    return picture;
}

// The symbol as it must print: each module k device pixels wide, each row 3k tall.
QImage printedSymbol(int k)
{
    // For k = 17 this gives 612 x 408 pixels. Grey of one byte a pixel is also what the drawn page
    // is turned into, so the two images can be compared directly.
    QImage symbol(SymbolColumns * k, SymbolRows * 3 * k, QImage::Format_Grayscale8);
    symbol.fill(255);
    QPainter p(&symbol);
    for (int row = 0; row < SymbolRows; ++row)
        for (int column = 0; column < SymbolColumns; ++column)
            if (darkModule(column, row))
                p.fillRect(column * k, row * 3 * k, k, 3 * k, Qt::black);
    return symbol;
}

// Reads one byte a pixel, so the image must be Grayscale8, and the area must lie within it. Its
// last row and column are counted in.
int darkPixels(const QImage &grey, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += grey.constScanLine(y)[x] < 128;
    return n;
}

}  // namespace

void TestReport::barcodeDrawnModuleByModule_data()
{
    // For each case, at gives where the symbol's corner must fall and module how large each module
    // must be. The module is the largest whole number of pixels that fits the box both across its
    // 36 columns and down its 24 module heights.
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QRect>("box");  // twips, in the section at the page's top margin
    QTest::addColumn<QString>("align");
    QTest::addColumn<int>("module");  // device pixels; 0: none, the box being too small
    QTest::addColumn<QPoint>("at");   // device pixels from the paper's corner

    // 600 dpi: the box is 1250 x 416.7 pixels; 24 rows of module height give 17.
    QTest::newRow("its height sets the module") << 600 << QRect(0, 0, 3000, 1000) << "left" << 17 << QPoint(300, 300);
    // 416.7 pixels across for 36 modules.
    QTest::newRow("its width sets the module") << 600 << QRect(0, 0, 1000, 3000) << "left" << 11 << QPoint(300, 300);
    // 300 dpi: 833.3 x 208.3 pixels from (358.3, 191.7), modules of 8, 288 pixels wide, centred.
    QTest::newRow("centred, from a pixel") << 300 << QRect(1000, 200, 4000, 1000) << "center" << 8 << QPoint(631, 192);
    // 612 pixels wide, at the right of 1133.3 + 1250.
    QTest::newRow("at the right") << 600 << QRect(2000, 0, 3000, 1000) << "right" << 17 << QPoint(1771, 300);
    // The box is 31.25 pixels wide for 36 modules, so not even one pixel a module fits. The test
    // then asks only that something is drawn and that it stays inside the box.
    QTest::newRow("too small for a pixel a module") << 300 << QRect(0, 0, 150, 60) << "left" << 0 << QPoint(150, 150);
}

// A barcode picture prints each module the same whole number of the device's pixels, rows three
// modules tall as the encoder drew them, from a device pixel, and nothing around it.
void TestReport::barcodeDrawnModuleByModule()
{
    QFETCH(int, dpi);
    QFETCH(QRect, box);
    QFETCH(QString, align);
    QFETCH(int, module);
    QFETCH(QPoint, at);

    // The part of the page around the box, on a device of that resolution, painted as the report
    // paints its pages: twips from the paper's corner, the section at the top margin.
    const QRect boxPixels(qFloor((720 + box.left()) * dpi / 1440.0), qFloor((720 + box.top()) * dpi / 1440.0),
                          qCeil(box.width() * dpi / 1440.0), qCeil(box.height() * dpi / 1440.0));
    // A border of 20 pixels on each side is kept white, so anything drawn outside the box is
    // caught by the count of dark pixels.
    const QRect area = boxPixels.adjusted(-20, -20, 20, 20);
    QImage page(area.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        // In device pixels, because it comes before the scale: it brings the part of the page
        // under test to the corner of the image. After the scale, the units are twips.
        painter.translate(-area.topLeft());
        painter.scale(dpi / 1440.0, dpi / 1440.0);
        painter.translate(720, 720);
        const Qt::Alignment flags = align == QLatin1String("center")  ? Qt::AlignHCenter
                                    : align == QLatin1String("right") ? Qt::AlignRight
                                                                      : Qt::AlignLeft;
        report::drawBarcode(painter, QRectF(box), flags, encoderPicture());
    }
    // The count and the comparison below both need one grey byte a pixel.
    page = page.convertToFormat(QImage::Format_Grayscale8);
    const int ink = darkPixels(page, page.rect());
    if (module == 0) {
        // Fitted into the box, and no further.
        QVERIFY(ink > 0);
        // All the ink lies within the box, give or take one pixel for edges that do not fall on
        // whole pixels.
        QCOMPARE(darkPixels(page, boxPixels.translated(-area.topLeft()).adjusted(-1, -1, 1, 1)), ink);
        return;
    }
    const QImage expected = printedSymbol(module);
    // Checks the expected place itself: the symbol at that point and size must lie inside the box
    // before the drawing is compared with it.
    QVERIFY(boxPixels.contains(QRect(at, expected.size())));
    const QImage drawn = page.copy(QRect(at - area.topLeft(), expected.size()));
    // An exact comparison of every pixel: a module one pixel too wide, or an edge blurred to grey,
    // fails.
    QCOMPARE(drawn, expected);
    // Nothing else, the quiet zones being part of the symbol.
    QCOMPARE(ink, darkPixels(expected, expected.rect()));
}

// What the PDF export and the printer write of a barcode picture: one bit a pixel, never JPEG;
// and the preview shows it, drawn the same way.
void TestReport::barcodeStoredLosslessly()
{
    // The file is written to the folder that holds the template and is also the current one, so
    // its bare name in the template leads to it.
    QVERIFY(encoderPicture().save(m_dir.filePath(QStringLiteral("symbole.bmp"))));
    auto rpt = fromJson(R"({ "sections": [ { "name": "Section1", "kind": "details", "height": 1000,
        "objects": [ { "name": "picCode", "kind": "picture", "barcode": true, "file": "symbole.bmp",
                       "left": 0, "top": 0, "width": 3000, "height": 1000 } ] } ] })");
    QVERIFY(rpt);
    const QString exported = m_dir.filePath(QStringLiteral("symbole.pdf"));
    rpt->renderToPdf(exported);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = m_dir.filePath(QStringLiteral("symbole-imprime.pdf"));
    printer.setOutputFileName(printed);
    rpt->render(&printer);

    for (const QString &pdf : {exported, printed}) {
        QList<QStringList> images;
        // Each entry holds the columns listed for one stored image. The checks below read its
        // width and height at 3 and 4, its bits for each component at 7 and its encoding at 8.
        QVERIFY(TestSupport::storedImages(pdf, 0, images));
        QCOMPARE(images.size(), 1);
        const QStringList &columns = images[0];
        QCOMPARE(columns.value(7), QStringLiteral("1"));  // bits a component
        // JPEG would blur the edges between modules, which a scanner reads.
        QVERIFY2(columns.value(8) != QLatin1String("jpeg"), qPrintable(columns.join(QLatin1Char(' '))));
        // One pixel a module: the 36 x 8 modules of the picture.
        QCOMPARE(columns.value(3) + 'x' + columns.value(4), QStringLiteral("36x8"));
    }
    // The preview paints on a screen and not to a file. Only a rough count of inked rows is asked
    // of it.
    const int rows = inkedRows(*rpt);
    QVERIFY2(rows > 20, qPrintable(QString::number(rows)));
}

// --- Texts that do not fit, headings that end a page ------------------------------------------

namespace {

// One object in a section of its own: its kind and keys (JSON members) as given.
QByteArray oneObject(const QString &kind, const QString &text, int width, int height, const QString &keys)
{
    // The extra keys are read first and the fixed ones put in after them, so a row cannot change
    // the name, kind, text or size by mistake. The object may be taller than its section's 300.
    QJsonObject o = QJsonDocument::fromJson(("{" + keys + "}").toUtf8()).object();
    o.insert(QStringLiteral("name"), QStringLiteral("o"));
    o.insert(QStringLiteral("kind"), kind);
    o.insert(QStringLiteral("text"), text);
    o.insert(QStringLiteral("width"), width);
    o.insert(QStringLiteral("height"), height);
    const QJsonObject section{{"name", "Section1"}, {"kind", "details"}, {"height", 300}, {"objects", QJsonArray{o}}};
    const QJsonObject doc{{"font", QJsonObject{{"family", "Arial"}, {"size", 9.5}}}, {"sections", QJsonArray{section}}};
    return QJsonDocument(doc).toJson();
}

// A filler of `filler` twips, then a section holding a table: its title (a report header, or a
// group's heading), its column headings and its rows. No page header or footer: the body runs
// from 720 to 15120.
QByteArray tableAfter(int filler, bool titleOfGroup)
{
    // The title takes 400, the column headings 300 and each row 300. The tests choose the filler
    // from these heights, so the numbers here and there have to change together.
    return QStringLiteral(R"({ "font": { "family": "Arial", "size": 10 },
      "sections": [
        { "name": "Section1", "kind": "details", "height": %1, "objects": [
          { "name": "txtAvant", "kind": "text", "left": 0, "top": 0, "width": 5000, "height": 300,
            "text": "Avant le tableau" } ] },
        { "name": "Section2", "kind": "details", "height": 200, "objects": [
          { "name": "SubLignes", "kind": "subreport", "left": 0, "top": 0, "width": 9000, "height": 200 } ] }
      ],
      "subreports": { "SubLignes": { "sections": [
        { "name": "Section1", %2, "height": 400, "objects": [
          { "name": "txtTitre", "kind": "text", "left": 0, "top": 0, "width": 9000, "height": 300,
            "text": "Projection des primes" } ] },
        { "name": "Section2", "kind": "pageHeader", "height": 300, "objects": [
          { "name": "txtAnnee", "kind": "text", "left": 0, "top": 0, "width": 3000, "height": 300,
            "text": "Année" } ] },
        { "name": "Section3", "kind": "details", "height": 300, "objects": [
          { "name": "fldNom", "kind": "field", "column": "Nom", "left": 0, "top": 0, "width": 3000,
            "height": 300 } ] } ] } } })")
        .arg(filler)
        .arg(titleOfGroup ? QStringLiteral(R"("kind": "groupHeader", "groupBy": "Groupe")")
                          : QStringLiteral(R"("kind": "reportHeader")"))
        .toUtf8();
}

// A filler, a heading the template keeps with what follows, then a body of that height.
QByteArray headingThen(int filler, int body)
{
    // The two heights decide everything: the filler sets the room left on the first page, and the
    // body whether heading and text fit on one page together. The heading takes 400.
    return QStringLiteral(R"({ "sections": [
        { "name": "Section1", "kind": "details", "height": %1 },
        { "name": "Section2", "kind": "details", "height": 400, "keepWithNext": true, "objects": [
          { "name": "txtTitre", "kind": "text", "left": 0, "top": 0, "width": 9000, "height": 300,
            "text": "Dispositions générales" } ] },
        { "name": "Section3", "kind": "details", "height": %2, "objects": [
          { "name": "txtCorps", "kind": "text", "left": 0, "top": 0, "width": 9000, "height": 300,
            "text": "Le contrat prend effet à la date indiquée." } ] } ] })")
        .arg(filler)
        .arg(body)
        .toUtf8();
}

// These templates have neither page header nor page footer, so the body is the whole printable
// height: from 720 to 15120, which is 14400 twips.
const int Top = 720;
const int Bottom = 15840 - 720;

}  // namespace

void TestReport::textFits_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("cut");  // report::Cut
    QTest::addColumn<bool>("grows");
    QTest::addColumn<bool>("broken");  // a word broken inside it

    // The expected causes, as numbers because a test column needs a type known to Qt. Width means
    // a word or number wider than its place, Lines means text that goes below its foot.
    const int none = int(report::Cut::None);
    const int width = int(report::Cut::Width);
    const int lines = int(report::Cut::Lines);
    // Keys for the column cases. Each width is tried right around the limit, such as 1134 and 1136
    // for the French amount, so a small change in how text is measured shows up here.
    const QString right = QStringLiteral(R"("align": "right", "font": { "size": 8.5 })");
    const QString rightGrows = QStringLiteral(R"("align": "right", "canGrow": true, "font": { "size": 8.5 })");
    const QString grows = QStringLiteral(R"("canGrow": true)");
    const QString html = QStringLiteral("<p>Un.</p><p>Deux.</p>");
    const QString nbsp(QChar(0x00A0));
    const QString francs = "100" + nbsp + "000,00" + nbsp + "$";

    QTest::newRow("fits") << "text"
                          << "Nom :" << 1750 << 260 << "" << none << false << false;
    QTest::newRow("a word wider than an object that cannot grow, cut at its side")
        << "text"
        << "Assurabilité" << 600 << 520 << "" << width << false << false;
    QTest::newRow("a letter wider than the object") << "text"
                                                    << "W" << 100 << 260 << "" << width << false << false;
    // A field that cannot grow would show "$100,000.0" and hide the "0" of a second line.
    QTest::newRow("an amount a twip too wide for its column, cut at its side")
        << "text"
        << "$100,000.00" << 1080 << 480 << right << width << false << false;
    QTest::newRow("the amount in a column of its width")
        << "text"
        << "$100,000.00" << 1100 << 240 << right << none << false << false;
    // Growing does not help an amount, which may not be broken. It stays whole on one line and is
    // reported as cut at the side, with no height added.
    QTest::newRow("an amount a twip too wide for a column that can grow, whole on its line")
        << "text"
        << "$1,000,000.00" << 1243 << 240 << rightGrows << width << false << false;
    QTest::newRow("a French amount a twip too wide for a column that can grow")
        << "text" << francs << 1134 << 240 << rightGrows << width << false << false;
    QTest::newRow("the French amount in a column of its width")
        << "text" << francs << 1136 << 240 << right << none << false << false;
    // A telephone number holds a blank, but counts as one number and may not be divided there. One
    // written in digits only is treated the same way.
    QTest::newRow("a telephone number too wide for a text that can grow")
        << "text"
        << "(514) 555-1234" << 900 << 260 << grows << width << false << false;
    QTest::newRow("a telephone number of digits only")
        << "text"
        << "5145551234" << 700 << 260 << grows << width << false << false;
    // The whole text does not fit on one line. The break falls before the number and not at the
    // blank inside it, so the text grows by a line and nothing is cut.
    QTest::newRow("a telephone number moves whole to the next line")
        << "text"
        << "Téléphone : (514) 555-1234" << 2000 << 260 << grows << none << true << false;
    QTest::newRow("more lines than the height")
        << "text"
        << "Preneur de la police :" << 1750 << 260 << "" << lines << false << false;
    // At 32 points the letters alone are 640 twips, and a line with its space above and below
    // needs more than 700. The single line is therefore cut although the width is ample.
    QTest::newRow("a line taller than the height")
        << "text"
        << "Velmora" << 9600 << 700 << R"("font": { "size": 32, "bold": true })" << lines << false << false;
    QTest::newRow("grows to hold its lines")
        << "text"
        << "Preneur de la police :" << 1750 << 260 << grows << none << true << false;
    // The same word was cut at the side when the object could not grow. Here it is divided over
    // several lines and printed whole.
    QTest::newRow("grows to hold a word broken inside it")
        << "text"
        << "Assurabilité" << 600 << 260 << grows << none << true << true;
    // Letters and digits with no blank between them. The break has to fall among the letters or
    // before the digits, and 2025 stays in one piece.
    QTest::newRow("a word broken beside its number, not inside it")
        << "text"
        << "Assurabilité2025" << 600 << 260 << grows << none << true << true;
    const QString nom = QStringLiteral("Maximilienwolfgangbartholomewmontgomeryxavierelucas");
    QTest::newRow("a name of one 50-letter word in its column")
        << "text" << nom << 3600 << 260 << grows << none << true << true;
    QTest::newRow("a name of one 50-letter word, right-aligned")
        << "text" << nom << 3600 << 260 << R"("canGrow": true, "align": "right")" << none << true << true;
    QTest::newRow("a name of one 50-letter word across the page")
        << "text" << nom << 10800 << 450 << R"("canGrow": true, "font": { "size": 18, "bold": true })" << none << true
        << true;
    QTest::newRow("html, paragraphs beyond its height")
        << "text" << html << 4000 << 250 << R"("html": true)" << lines << false << false;
    QTest::newRow("html grows") << "text" << html << 4000 << 250 << R"("html": true, "canGrow": true)" << none << true
                                << false;
    QTest::newRow("page number on its line") << "pageNumber"
                                             << "Page {n} de {m}" << 3000 << 300 << "" << none << false << false;
    // The number of pages is filled in after the layout, and a page number object cannot grow, so
    // a second line falls below its foot.
    QTest::newRow("page number too narrow") << "pageNumber"
                                            << "Page {n} de {m}" << 700 << 240 << "" << lines << false << false;
    QTest::newRow("no text") << "text"
                             << "" << 100 << 100 << "" << none << false << false;
}

// The engine says which texts its drawing would clip, and why; a growing text is whole. Only a
// growing text has a word broken inside it, and never inside a number: the drawing shows it
// whole or the engine says it is cut.
void TestReport::textFits()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, keys);
    QFETCH(int, cut);
    QFETCH(bool, grows);
    QFETCH(bool, broken);
    auto rpt = fromJson(oneObject(kind, text, width, height, keys));
    QVERIFY(rpt);

    const report::Layout layout = rpt->renderToPdf(m_dir.filePath(QStringLiteral("fits.pdf")));

    const ObjectRecord o = layout.objectsNamed(QStringLiteral("o")).value(0);
    QCOMPARE(int(o.cut), cut);
    // The object grew if it is taller than the template made it. Texts that fit must keep the
    // height given, even when they are allowed to grow.
    QCOMPARE(o.rect.height() > height, grows);
    QCOMPARE(layout.cutTexts().size(), cut == int(report::Cut::None) ? 0 : 1);
    // The lines as the drawing breaks them: a word broken ends one without its blank, and no line
    // ends inside a number.
    const QStringList drawn = TestSupport::drawnLines(o);
    // A line ended between two words keeps its blank at the end, so its last character is not a
    // letter. A letter or digit there means the break fell inside a word. The last line is left
    // out, because it ends with the text.
    bool wordBroken = false;
    for (qsizetype i = 0; i + 1 < drawn.size(); ++i)
        wordBroken = wordBroken || drawn[i].back().isLetterOrNumber();
    QVERIFY2(!TestSupport::numberBroken(o), qPrintable(drawn.join(QLatin1Char('|'))));
    QCOMPARE(wordBroken, broken);
    // A second opinion from the drawing side: the text lies inside its place exactly when the
    // engine reports no cut. It is asked only of plain texts, as page numbers are filled in later
    // and html is laid out in another way.
    if (kind == QLatin1String("text") && !o.text.isEmpty() && !keys.contains(QLatin1String("html")))
        QCOMPARE(TestSupport::drawnInside(o), cut == int(report::Cut::None));
    // The message names page, section and object, which is how someone finds the text to correct
    // in the template.
    if (cut != int(report::Cut::None))
        QVERIFY(report::describe(o).startsWith(QStringLiteral("page 1, Section1.o '")));
}

int TestReport::inkedRows(Report &report)
{
    // Formats first, because the preview below only draws the last layout.
    report.layOut();
    QPrintPreviewWidget preview;
    preview.resize(900, 700);
    connect(&preview, &QPrintPreviewWidget::paintRequested, this,
            [&](QPrinter *printer) { report.paintLastLayout(printer); });
    preview.setZoomFactor(1.0);
    preview.show();
    // The preview draws once its window is shown. Without a window there is nothing to count, and
    // the result is -1, which fails the callers' comparisons.
    if (!QTest::qWaitForWindowExposed(&preview))
        return -1;
    auto *view = preview.findChild<QGraphicsView *>();
    if (!view)
        return -1;
    const QImage shot = view->viewport()->grab().toImage().copy(20, 20, 500, 400);
    int rows = 0;
    for (int y = 0; y < shot.height(); ++y) {
        bool ink = false;
        // A row of pixels counts once, at its first dark pixel. The result measures the height
        // covered by letters and not the amount of ink.
        for (int x = 0; x < shot.width() && !ink; ++x)
            ink = qGray(shot.pixel(x, y)) < 100;
        rows += ink;
    }
    return rows;
}

// What the page shows of a word broken inside it is its lines, not the word clipped at the side of
// its place: three lines of ink where the word alone on a line of the page takes one.
void TestReport::brokenWordsDrawn()
{
    const QString keys = QStringLiteral(R"("canGrow": true, "font": { "size": 20, "bold": true })");
    auto oneLine = fromJson(oneObject("text", "Assurabilité", 9000, 500, keys));
    auto broken = fromJson(oneObject("text", "Assurabilité", 1100, 500, keys));
    QVERIFY(oneLine && broken);
    // Two line separators in the text as laid out make three lines. The engine puts the breaks in
    // the text itself, so the drawing has no choice left about where to divide the word.
    QCOMPARE(broken->layOut().objectsNamed(QStringLiteral("o")).value(0).laidOut.count(QChar::LineSeparator), 2);

    const int line = inkedRows(*oneLine);
    const int lines = inkedRows(*broken);

    QVERIFY2(line > 5, qPrintable(QString::number(line)));
    // Three lines of letters should give about three times the rows of one. More than twice is
    // asked, since the lines do not all hold tall letters.
    QVERIFY2(lines > 2 * line, qPrintable(QStringLiteral("%1 rows against %2").arg(lines).arg(line)));
}

// A Korean word wider than its place breaks between its letters, as a word of any script does: the
// drawing itself ends a line of Korean between words only, so it shows every letter.
void TestReport::koreanWordBroken()
{
    const QString keys = QStringLiteral(R"("canGrow": true)");
    // The first word has 24 syllables and no blank, far wider than the 2000 twips of its place.
    // The second, shorter word follows after a blank.
    auto rpt = fromJson(oneObject(QStringLiteral("text"),
                                  QStringLiteral("빛나리아름슬기한별새롬보람빛나리아름슬기한별새롬보람 남궁독고황보"),
                                  2000, 260, keys));
    QVERIFY(rpt);
    const ObjectRecord o = rpt->layOut().objectsNamed(QStringLiteral("o")).value(0);
    QVERIFY2(o.cut == report::Cut::None, qPrintable(report::describe(o)));
    // At least one break was put in by the engine, as the drawing would make none inside the word.
    QVERIFY(o.laidOut.count(QChar::LineSeparator) >= 1);
    QVERIFY(o.rect.height() > 3 * 260);
}

// A shaded box that ends through a line of text cuts it; texts within it or clear of it do not.
void TestReport::boxEdgeThroughText()
{
    auto rpt = fromJson(R"({ "font": { "family": "Arial", "size": 9.5 }, "sections": [
        { "name": "Section1", "kind": "details", "height": 1500, "objects": [
          { "name": "boxFond", "kind": "box", "left": 0, "top": 100, "width": 5000, "height": 500,
            "background": "#E8EEF5", "border": 0 },
          { "name": "txtDedans", "kind": "text", "left": 100, "top": 200, "width": 3000, "height": 260,
            "text": "Nom :" },
          { "name": "txtTravers", "kind": "text", "left": 100, "top": 500, "width": 3000, "height": 260,
            "text": "Naissance :" },
          { "name": "txtAcote", "kind": "text", "left": 6000, "top": 500, "width": 3000, "height": 260,
            "text": "Fumeur :" },
          { "name": "txtDessous", "kind": "text", "left": 100, "top": 700, "width": 3000, "height": 260,
            "text": "Montant :" } ] } ] })");
    QVERIFY(rpt);

    const report::Layout layout = rpt->layOut();

    // The box runs from 100 to 600. txtDedans ends at 460, inside it. txtTravers runs from 500 to
    // 760, across the edge at 600. txtAcote has the same height but starts at 6000, right of the
    // box's 5000, and txtDessous starts below it at 700. Only the second one is cut.
    const QList<ObjectRecord> cut = layout.cutTexts();
    QCOMPARE(cut.size(), 1);
    QCOMPARE(cut.first().name, QStringLiteral("txtTravers"));
    QCOMPARE(cut.first().cut, report::Cut::BoxEdge);
}

// A text that grows moves down what starts below it, beside it as well; the box around it grows
// with it, and so does the section.
void TestReport::grownTextPushesWhatFollows()
{
    const QByteArray json = R"({ "font": { "family": "Arial", "size": 9.5 }, "sections": [
        { "name": "Section1", "kind": "details", "height": 1000, "objects": [
          { "name": "boxFond", "kind": "box", "left": 0, "top": 0, "width": 9000, "height": 900,
            "background": "#E8EEF5", "border": 0 },
          { "name": "txtNom", "kind": "text", "left": 100, "top": 100, "width": 1500, "height": 260,
            "text": "Nom :" },
          { "name": "txtValeur", "kind": "text", "left": 1700, "top": 100, "width": 2500, "height": 260,
            "canGrow": true, "text": "%1" },
          { "name": "txtVille", "kind": "text", "left": 100, "top": 400, "width": 1500, "height": 260,
            "text": "Ville :" },
          { "name": "txtRep", "kind": "text", "left": 5000, "top": 400, "width": 3000, "height": 260,
            "text": "Représentant" },
          { "name": "txtFin", "kind": "text", "left": 0, "top": 950, "width": 3000, "height": 50,
            "text": "" } ] },
        { "name": "Section2", "kind": "details", "height": 300, "objects": [
          { "name": "txtSuite", "kind": "text", "left": 0, "top": 0, "width": 3000, "height": 260,
            "text": "Suite" } ] } ] })";
    // The same template with a value of one line, to measure from. Every position below is
    // compared with this layout, so the test does not depend on the exact height of a line.
    auto court = fromJson(QString::fromUtf8(json).arg(QStringLiteral("Laval")).toUtf8());
    auto long_ = fromJson(QString::fromUtf8(json)
                              .arg(QStringLiteral("Marie-Geneviève-Wilhelmina-Bernadette-Maximilienne Lachapelle"))
                              .toUtf8());
    QVERIFY(court && long_);

    const report::Layout a = court->layOut();
    const report::Layout b = long_->layOut();

    auto rect = [](const report::Layout &l, const char *name) {
        return l.objectsNamed(QLatin1String(name)).first().rect;
    };
    // How much the value grew is taken from the layouts and then expected of everything that
    // moves. At least 400 twips means two lines or more were added.
    const int grown = rect(b, "txtValeur").height() - rect(a, "txtValeur").height();
    QVERIFY(grown >= 2 * 200);
    QCOMPARE(rect(b, "txtNom"), rect(a, "txtNom"));
    // txtNom stands beside the value, at the same top, and does not move. txtVille and txtRep
    // start at 400, under the value's first foot at 360, and go down by the full growth, though
    // txtRep is in another column.
    QCOMPARE(rect(b, "txtVille").top(), rect(a, "txtVille").top() + grown);
    QCOMPARE(rect(b, "txtRep").top(), rect(a, "txtRep").top() + grown);
    QCOMPARE(rect(b, "boxFond").height(), 900 + grown);
    QCOMPARE(rect(b, "txtSuite").top(), rect(a, "txtSuite").top() + grown);
    QVERIFY(b.cutTexts().isEmpty());
}

void TestReport::captionPrintsWithItsText_data()
{
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<bool>("cache");  // the captioned object suppressed
    QTest::addColumn<bool>("imprimee");
    QTest::newRow("a value") << "Oui" << false << true;
    QTest::newRow("the empty text") << "" << false << false;
    QTest::newRow("the value suppressed") << "Oui" << true << false;
}

// A caption goes with the text it names: no "Fumeur :" before nothing.
void TestReport::captionPrintsWithItsText()
{
    QFETCH(QString, valeur);
    QFETCH(bool, cache);
    QFETCH(bool, imprimee);
    auto rpt = fromJson(R"({ "sections": [
        { "name": "Section1", "kind": "details", "height": 300, "objects": [
          { "name": "txtLegende", "kind": "text", "captionOf": "txtValeur", "left": 0, "top": 0, "width": 1500,
            "height": 260, "text": "Fumeur :" },
          { "name": "txtValeur", "kind": "text", "left": 1500, "top": 0, "width": 1500, "height": 260 } ] } ] })");
    QVERIFY(rpt);
    // Runs before the caption is decided, so the caption follows what the handler leaves: the
    // value it sets, empty or not, and whether the object is suppressed.
    rpt->onFormat(QStringLiteral("Section1"), [&](Section &s) {
        s.object(QStringLiteral("txtValeur")).setText(valeur);
        s.object(QStringLiteral("txtValeur")).setSuppress(cache);
    });

    const report::Layout layout = rpt->layOut();

    QCOMPARE(layout.objectsNamed(QStringLiteral("txtLegende")).size(), imprimee ? 1 : 0);
    // A caption names an object of its own section.
    const QString autre = templateFile(R"({ "sections": [ { "name": "S", "kind": "details", "height": 300,
        "objects": [ { "name": "t", "kind": "text", "captionOf": "absent" } ] } ] })");
    QVERIFY(!autre.isEmpty());
    // A caption that names an object the section does not have is refused when the template is
    // read.
    const auto e = errorOf([&] { Report bad(autre); });
    QVERIFY(e);
    QCOMPARE(e->number(), report::err::BadTemplate);
}

void TestReport::tableHeadingsStayWithFirstRow_data()
{
    QTest::addColumn<bool>("groupe");
    QTest::addColumn<int>("filler");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pageDuTitre");
    // 14400 twips. Each filler below is this height less the room wanted at the foot of the first
    // page.
    const int body = Bottom - Top;
    for (const bool groupe : {false, true}) {
        const char *titre = groupe ? "group's heading" : "title";
        QTest::addRow("%s: all on the first page", titre) << groupe << 1000 << 30 << 1;
        // Title, column headings and three rows need 400 + 300 + 3 x 300 = 1600. Rooms of 500,
        // 800, 1000 and 1300 are all too little, so the table starts page 2; with exactly 1600 it
        // stays on page 1.
        QTest::addRow("%s: room for the first heading alone", titre) << groupe << body - 400 - 100 << 30 << 2;
        QTest::addRow("%s: room for both headings, not a row", titre) << groupe << body - 700 - 100 << 30 << 2;
        QTest::addRow("%s: room for the first row", titre) << groupe << body - 1000 << 30 << 2;
        QTest::addRow("%s: room for two rows", titre) << groupe << body - 1300 << 30 << 2;
        QTest::addRow("%s: room for three rows", titre) << groupe << body - 1600 << 30 << 1;
        // A table shorter than three rows moves whole, or stays whole.
        QTest::addRow("%s: two rows, room for one", titre) << groupe << body - 1000 << 2 << 2;
        QTest::addRow("%s: two rows, room for both", titre) << groupe << body - 1300 << 2 << 1;
        QTest::addRow("%s: one row, room for it", titre) << groupe << body - 1000 << 1 << 1;
    }
}

// A table's title and column headings never end a page, nor stand at its foot over fewer than three
// rows (or the whole table when it is shorter): they start the next one with those rows, and the
// headings are not printed twice there.
void TestReport::tableHeadingsStayWithFirstRow()
{
    QFETCH(bool, groupe);
    QFETCH(int, filler);
    QFETCH(int, rows);
    QFETCH(int, pageDuTitre);
    auto rpt = fromJson(tableAfter(filler, groupe));
    QVERIFY(rpt);
    m_lines = lines(rows);
    rpt->subreport(QStringLiteral("SubLignes")).setDataSource(m_lines.get());

    const report::Layout layout = rpt->layOut();

    const ObjectRecord titre = layout.objectsNamed(QStringLiteral("txtTitre")).first();
    const QList<ObjectRecord> lignes = layout.objectsNamed(QStringLiteral("fldNom"));
    QCOMPARE(titre.page, pageDuTitre);
    QCOMPARE(lignes.first().page, titre.page);
    // The third row, or the last one of a shorter table, must be on the title's page: for two rows
    // this looks at index 1.
    QCOMPARE(lignes[std::min(3, rows) - 1].page, titre.page);
    QCOMPARE(layout.objectsNamed(QStringLiteral("txtAnnee")).first().page, titre.page);
    // Counts the column headings on the title's page. Once the table has moved there, its own
    // headings and those repeated at the top of a page could both be printed.
    int enTetes = 0;
    for (const ObjectRecord &o : layout.objectsOnPage(titre.page))
        enTetes += o.name == QLatin1String("txtAnnee");
    QCOMPARE(enTetes, 1);
    QCOMPARE(lignes.size(), rows);
    QVERIFY(layout.headingsEndingPages.isEmpty());
    // The table's section, recorded where it now runs.
    QCOMPARE(layout.objectsNamed(QStringLiteral("txtTitre")).size(), groupe && rows > 20 ? 2 : 1);  // 2 groups
    // The records must follow the move. One left on the page where the table was first tried would
    // show here, for the subreport's section as well as for the one that holds it.
    QCOMPARE(layout.sectionsNamed(QStringLiteral("SubLignes_Section1")).first().page, titre.page);
    QCOMPARE(layout.sectionsNamed(QStringLiteral("Section2")).first().page, titre.page);
}

// A section the template marks as a heading goes to the next page with what follows it.
void TestReport::headingKeptWithNextSection()
{
    // The filler is 13900, which leaves 500. The heading of 400 would fit by itself but the 600
    // after it would not, so both go to page 2, one right under the other.
    auto rpt = fromJson(headingThen(Bottom - Top - 400 - 100, 600));
    QVERIFY(rpt);

    const report::Layout layout = rpt->layOut();

    QCOMPARE(layout.pageCount, 2);
    QCOMPARE(layout.objectsNamed(QStringLiteral("txtTitre")).first().page, 2);
    QCOMPARE(layout.objectsNamed(QStringLiteral("txtTitre")).first().rect.top(), Top);
    QCOMPARE(layout.objectsNamed(QStringLiteral("txtCorps")).first().rect.top(), Top + 400);
    QVERIFY(layout.headingsEndingPages.isEmpty());
}

// What follows a heading may not fit even on a page of its own: the heading then ends its page,
// and the layout says so.
void TestReport::headingThatCannotBeKept()
{
    // The body is as tall as a whole page, so with the heading's 400 before it nothing can hold
    // both. The heading leaves page 1 with its text, which still does not fit under it on page 2
    // and goes on to page 3.
    auto rpt = fromJson(headingThen(2000, Bottom - Top));
    QVERIFY(rpt);

    const report::Layout layout = rpt->layOut();

    QCOMPARE(layout.headingsEndingPages.size(), 1);
    QCOMPARE(layout.headingsEndingPages.first().name, QStringLiteral("Section2"));
    QCOMPARE(layout.headingsEndingPages.first().page, 2);
    QCOMPARE(layout.objectsNamed(QStringLiteral("txtCorps")).first().page, 3);
}

// Blank space left under a table at the foot of a page starts no page of its own.
void TestReport::blankSpaceEndsThePage()
{
    // The filler leaves 1400 and the four rows take 1200 of it. The subreport grows from 200 to
    // 1200, which makes its section of 1000 twips 2000 high. The 800 that run past the foot hold
    // nothing, so no second page is due.
    auto rpt = fromJson(R"({ "sections": [
        { "name": "Section1", "kind": "details", "height": 13000 },
        { "name": "Section2", "kind": "details", "height": 1000, "objects": [
          { "name": "SubLignes", "kind": "subreport", "left": 0, "top": 0, "width": 9000, "height": 200 } ] } ],
      "subreports": { "SubLignes": { "sections": [
        { "name": "Section1", "kind": "details", "height": 300, "objects": [
          { "name": "fldNom", "kind": "field", "column": "Nom", "left": 0, "top": 0, "width": 3000,
            "height": 300 } ] } ] } } })");
    QVERIFY(rpt);
    m_lines = lines(4);
    rpt->subreport(QStringLiteral("SubLignes")).setDataSource(m_lines.get());

    const report::Layout layout = rpt->layOut();

    QCOMPARE(layout.objectsNamed(QStringLiteral("fldNom")).last().page, 1);
    QCOMPARE(layout.pageCount, 1);
}

namespace {

// A section of that height holding one text whose top is `top`, of the height given.
QString sectionWithText(const char *name, int height, const char *object, int top, int textHeight,
                        const QString &keys = QString())
{
    // Callers change the result by replacing the kind or the text in it, so the words "details"
    // and "Texte" must each stay there once, in quotes. keys adds members to the object and begins
    // with its own comma.
    return QStringLiteral(R"({ "name": "%1", "kind": "details", "height": %2, "objects": [
          { "name": "%3", "kind": "text", "left": 0, "top": %4, "width": 9000, "height": %5, "text": "Texte"%6 } ] })")
        .arg(QLatin1String(name))
        .arg(height)
        .arg(QLatin1String(object))
        .arg(top)
        .arg(textHeight)
        .arg(keys);
}

}  // namespace

void TestReport::textPastThePageFoot_data()
{
    QTest::addColumn<QString>("after");    // the sections that follow
    QTest::addColumn<bool>("tall");        // the first section: taller than the page, or a growing text
    QTest::addColumn<QStringList>("cut");  // the texts that run past the foot of the page
    QTest::addColumn<int>("pages");

    // A section without height and one holding a text without height or content print nothing.
    // After a page that is already too full, neither may open a new one.
    const QString empty = QStringLiteral(R"({ "name": "Section2", "kind": "details", "height": 0 })");
    const QString emptyText = QStringLiteral(R"({ "name": "Section2", "kind": "details", "height": 0, "objects": [
          { "name": "txtVide", "kind": "text", "left": 0, "top": 0, "width": 9000, "height": 0 } ] })");
    const QString text = sectionWithText("Section2", 300, "txtSuite", 0, 260);
    QTest::newRow("a growing text, then an empty section") << empty << false << QStringList{"txtLong"} << 1;
    QTest::newRow("a growing text, then an empty text") << emptyText << false << QStringList{"txtLong"} << 1;
    QTest::newRow("a growing text, then a text") << text << false << QStringList{"txtLong"} << 2;
    // Only txtBas is expected. The body is 14000 high here, and txtPied ends exactly there, at
    // 13740 + 260, so it is still whole.
    QTest::newRow("a section taller than the page, then an empty section")
        << empty << true << QStringList{"txtBas"} << 1;
}

// A section taller than the body of a page runs past its foot: the layout lists the texts it
// draws there, and what prints nothing after it opens no page.
void TestReport::textPastThePageFoot()
{
    QFETCH(QString, after);
    QFETCH(bool, tall);
    QFETCH(QStringList, cut);
    QFETCH(int, pages);
    // Long enough for a growing text to take more than a page. As one object in one section it is
    // not divided but runs past the foot.
    QString longText;
    for (int i = 0; i < 120; ++i)
        longText += QStringLiteral("Les garanties prennent effet à la date indiquée au contrat. ");
    // The body runs from 720 to 14720, above the page footer.
    const QString first =
        tall ? QStringLiteral(R"({ "name": "Section1", "kind": "details", "height": 16000, "objects": [
          { "name": "txtHaut", "kind": "text", "left": 0, "top": 0, "width": 9000, "height": 260, "text": "Haut" },
          { "name": "txtPied", "kind": "text", "left": 0, "top": 13740, "width": 9000, "height": 260, "text": "Pied" },
          { "name": "txtBas", "kind": "text", "left": 0, "top": 15000, "width": 9000, "height": 260, "text": "Bas" } ] })")
             : sectionWithText("Section1", 300, "txtLong", 0, 260, QStringLiteral(R"(, "canGrow": true)"))
                   .replace(QStringLiteral("\"Texte\""), QLatin1Char('"') + longText + QLatin1Char('"'));
    auto rpt = fromJson(QStringLiteral(R"({ "sections": [ %1, %2,
        { "name": "Section9", "kind": "pageFooter", "height": 400, "objects": [
          { "name": "txtPage", "kind": "pageNumber", "text": "Page {n} de {m}", "left": 7800, "top": 60,
            "width": 3000, "height": 300, "align": "right" } ] } ] })")
                            .arg(first, after)
                            .toUtf8());
    QVERIFY(rpt);

    const report::Layout layout = rpt->layOut();

    QStringList names;
    for (const ObjectRecord &o : layout.cutTexts()) {
        names << o.name;
        // The cause is the foot of the page and not the size of the object: the text has grown to
        // hold all its lines, yet the last ones fall below the body.
        QCOMPARE(o.cut, report::Cut::PageFoot);
        QVERIFY(report::describe(o).endsWith(QStringLiteral("cut at the foot of the page")));
    }
    QCOMPARE(names, cut);
    QCOMPARE(layout.pageCount, pages);
    // The page number prints once on each page, so its count confirms the number of pages by
    // another way.
    QCOMPARE(layout.objectsNamed(QStringLiteral("txtPage")).size(), pages);
}

void TestReport::blocksKeptWithTheirSection_data()
{
    QTest::addColumn<int>("filler");
    QTest::addColumn<int>("tail");      // the height of the section's second block
    QTest::addColumn<bool>("heading");  // a heading kept with the first block
    QTest::addColumn<bool>("third");    // a third block after the second
    QTest::addColumn<int>("page");      // the page of the first block
    QTest::addColumn<int>("tailPage");  // the page of the later blocks
    const int body = Bottom - Top;
    QTest::newRow("both blocks on the first page") << 1000 << 1000 << false << false << 1 << 1;
    // The room left is 3500: the first block of 3000 fits and the second of 1000 does not. The
    // first one leaves the page with it.
    QTest::newRow("the second does not fit: both start the next page")
        << body - 3000 - 500 << 1000 << false << false << 2 << 2;
    QTest::newRow("with the heading kept with the first") << body - 500 - 3000 - 500 << 1000 << true << false << 2 << 2;
    // The room is 4500. The first two blocks fit and the third does not, so the move takes back
    // both of those already placed.
    QTest::newRow("the third does not fit: the three move")
        << body - 3000 - 1000 - 500 << 1000 << false << true << 2 << 2;
    // 3000 and 12400 make 15400, more than the 14400 of a page. No move could bring them together,
    // so the first stays where it is.
    QTest::newRow("taller together than a page: the second starts the next page")
        << 2000 << body - 2000 << false << false << 1 << 2;
    // The first block already starts page 2, and moving it to another page would gain nothing. It
    // stays there and the second one takes page 3.
    QTest::newRow("the first starts its page, the two too tall for one")
        << body << body - 2000 << false << false << 2 << 3;
}

// The blocks of one section (its heading, its particulars, a further block of them) stay on one
// page: a later block that does not fit takes the earlier ones to the next page with it when they
// can all move, rather than leave a page holding it alone.
void TestReport::blocksKeptWithTheirSection()
{
    QFETCH(int, filler);
    QFETCH(int, tail);
    QFETCH(bool, heading);
    QFETCH(bool, third);
    QFETCH(int, page);
    QFETCH(int, tailPage);
    // Put after the kind of the second and third blocks. The first block has no such mark, as it
    // is the one that the others are kept with.
    const QString kept = QStringLiteral(R"(, "keepWithPrevious": true)");
    QStringList sections{sectionWithText("Section1", filler, "txtAvant", 0, 260)};
    if (heading)
        sections << sectionWithText("Section2", 500, "txtTitre", 0, 420)
                        .replace(QStringLiteral("\"details\""), QStringLiteral(R"("details", "keepWithNext": true)"));
    sections << sectionWithText("Section3", 3000, "txtBloc1", 0, 260)
             << sectionWithText("Section4", tail, "txtBloc2", 0, 260)
                    .replace(QStringLiteral("\"details\""), QStringLiteral("\"details\"") + kept);
    if (third)
        sections << sectionWithText("Section5", 1000, "txtBloc3", 0, 260)
                        .replace(QStringLiteral("\"details\""), QStringLiteral("\"details\"") + kept);
    sections << sectionWithText("Section6", 500, "txtApres", 0, 260);
    auto rpt = fromJson(QStringLiteral(R"({ "sections": [ %1 ] })").arg(sections.join(QStringLiteral(", "))).toUtf8());
    QVERIFY(rpt);

    const report::Layout layout = rpt->layOut();

    // value(0) gives an empty record for an object that did not print, so the page comparison
    // fails with its number instead of stopping the program.
    auto first = [&](const char *name) { return layout.objectsNamed(QLatin1String(name)).value(0); };
    QCOMPARE(first("txtAvant").page, 1);
    QCOMPARE(first("txtBloc1").page, page);
    QCOMPARE(first("txtBloc2").page, tailPage);
    if (heading) {
        QCOMPARE(first("txtTitre").page, page);
        // The heading is still right above its block after the move, by its own height of 500.
        QCOMPARE(first("txtBloc1").rect.top(), first("txtTitre").rect.top() + 500);
    }
    if (third)
        QCOMPARE(first("txtBloc3").page, tailPage);
    // Blocks that moved begin at the very top of the page. An offset would mean that room was kept
    // for what they left behind.
    if (page == tailPage && page > 1)
        QCOMPARE(first(heading ? "txtTitre" : "txtBloc1").rect.top(), Top);
    // The sections are recorded where they now are.
    QCOMPARE(layout.sectionsNamed(QStringLiteral("Section3")).first().page, page);
    // The records of sections have to move along with those of their objects.
    QCOMPARE(layout.sectionsNamed(QStringLiteral("Section4")).first().page, tailPage);
    QCOMPARE(layout.sectionsNamed(QStringLiteral("Section1")).last().page, 1);
    QVERIFY(layout.headingsEndingPages.isEmpty());
}

namespace {

// Two columns of captioned lines in a shaded box, a line of the whole width under the box, then
// the next section. Lines 260 high, 290 apart.
const char *const ColumnsText = R"({ "font": { "family": "Arial", "size": 9.5 }, "sections": [
  { "name": "Section1", "kind": "details", "height": 2000, "objects": [
    { "name": "boxFond", "kind": "box", "left": 0, "top": 0, "width": 10000, "height": 1400,
      "background": "#E8EEF5", "border": 0 },
    { "name": "txtTitreA", "kind": "text", "left": 100, "top": 100, "width": 4000, "height": 260,
      "text": "Personne à assurer" },
    { "name": "txtTitreB", "kind": "text", "left": 5100, "top": 100, "width": 4000, "height": 260,
      "text": "Représentant" },
    %1,
    { "name": "txtNaissance", "kind": "text", "left": 100, "top": 1550, "width": 1400, "height": 260,
      "text": "Naissance :" },
    { "name": "txtSexe", "kind": "text", "left": 5300, "top": 1550, "width": 1400, "height": 260,
      "text": "Sexe : F" } ] },
  { "name": "Section2", "kind": "details", "height": 300, "objects": [
    { "name": "txtSuite", "kind": "text", "left": 0, "top": 0, "width": 3000, "height": 260, "text": "Suite" } ] } ] })";

// The tops of the three captioned lines. They are 290 apart, so one line that closes up moves the
// next by 290, and two by 580.
const int LineTops[] = {390, 680, 970};
const char *const Captions[] = {"Adresse :", "Ville :", "Téléphone :"};

QByteArray columns()
{
    QStringList lines;
    // Each column gets three pairs, such as lblA1 and valA1, and the caption names its value.
    // linesCloseUp finds the value from the caption by the part of the name after the first three
    // letters, so the two names must keep that form.
    for (const char *column : {"A", "B"}) {
        const int left = column[0] == 'A' ? 100 : 5100;
        for (int i = 0; i < 3; ++i)
            lines << QStringLiteral(R"({ "name": "lbl%1%2", "kind": "text", "captionOf": "val%1%2", "left": %3,
      "top": %4, "width": 1400, "height": 260, "text": "%5" },
    { "name": "val%1%2", "kind": "text", "closeUp": true, "canGrow": true, "left": %6, "top": %4, "width": 3400,
      "height": 260 })")
                         .arg(QLatin1String(column))
                         .arg(i + 1)
                         .arg(left)
                         .arg(LineTops[i])
                         .arg(QString::fromUtf8(Captions[i]))
                         .arg(left + 1400);
    }
    return QString::fromUtf8(ColumnsText).arg(lines.join(QStringLiteral(",\n    "))).toUtf8();
}

// The shapes below: one section of lines 260 high, then the next section (txtSuite).
QByteArray shape(int height, const QString &objects)
{
    // txtSuite starts the next section, so its place shows where the foot of the first section
    // ended up.
    return QStringLiteral(R"({ "font": { "family": "Arial", "size": 9.5 }, "sections": [
  { "name": "Section1", "kind": "details", "height": %1, "objects": [
    %2 ] },
  { "name": "Section2", "kind": "details", "height": 300, "objects": [
    { "name": "txtSuite", "kind": "text", "left": 0, "top": 0, "width": 3000, "height": 260, "text": "Suite" } ] } ] })")
        .arg(height)
        .arg(objects)
        .toUtf8();
}

// A value that closes up when it prints nothing and grows when its text needs it. It has no text
// here, as the test's handler sets one in every object whose name starts with "val".
QString value(const QString &name, int left, int top)
{
    return QStringLiteral(R"({ "name": "%1", "kind": "text", "closeUp": true, "canGrow": true, "left": %2, "top": %3,
      "width": 4000, "height": 260 })")
        .arg(name)
        .arg(left)
        .arg(top);
}

// A line in each column, then a shaded box under both holding a line of the left column, 40 under
// the first line, 140 under the box's top.
QByteArray boxUnderColumns()
{
    // The line of each column ends at 360 and the box starts at 400. valA2 lies inside the box but
    // in the left column, so what moves depends on whether it follows its column or its box.
    return shape(1200, value("valA1", 100, 100) + ",\n" + value("valB1", 5100, 100) + R"(,
    { "name": "boxFond", "kind": "box", "left": 0, "top": 400, "width": 10000, "height": 500,
      "background": "#E8EEF5", "border": 0 },
    )" + value("valA2", 100, 540));
}

// A shaded box in the left column, holding its heading; four lines in the right column beside it,
// 40 apart.
QByteArray boxBesideLines()
{
    // The right column starts at 5100, just past the box's edge at 5000. Its four lines, at 100,
    // 400, 700 and 1000, all lie beside the box's height without being in it.
    QString lines;
    for (int i = 0; i < 4; ++i)
        lines += ",\n    " + value(QStringLiteral("valB%1").arg(i + 1), 5100, 100 + 300 * i);
    return shape(2000, QStringLiteral(R"({ "name": "boxFond", "kind": "box", "left": 0, "top": 0, "width": 5000,
      "height": 1500, "background": "#E8EEF5", "border": 0 },
    { "name": "txtTitreA", "kind": "text", "left": 100, "top": 100, "width": 4000, "height": 260,
      "text": "Personne à assurer" })")
                           + lines);
}

// A caption 200 high right above its value, 200 under the line before them and 200 over the one
// after.
QByteArray captionAboveValue()
{
    // The caption takes 460 to 660 and its value 660 to 920, with no gap between them. The line
    // before ends at 260 and the one after starts at 1120, so there are 200 free on each side.
    return shape(1500, QStringLiteral(R"({ "name": "txtAvant", "kind": "text", "left": 100, "top": 0, "width": 4000,
      "height": 260, "text": "Personne à assurer" },
    { "name": "lblA1", "kind": "text", "captionOf": "valA1", "left": 100, "top": 460, "width": 4000, "height": 200,
      "text": "Adresse :" },
    )") + value("valA1", 100, 660)
                           + R"(,
    { "name": "txtApres", "kind": "text", "left": 100, "top": 1120, "width": 4000, "height": 260,
      "text": "Naissance :" })");
}

// Two columns of three lines 30 apart with a rule between them down their height, and a line of
// the whole width under both.
QByteArray ruleBetweenColumns()
{
    // The lines start at 100, 390 and 680, and the last ends at 940. The rule also runs from 100
    // to 940, exactly as tall as the columns beside it.
    QStringList objects;
    for (const char *column : {"A", "B"})
        for (int i = 0; i < 3; ++i)
            objects << value(QStringLiteral("val%1%2").arg(QLatin1String(column)).arg(i + 1),
                             column[0] == 'A' ? 100 : 5100, 100 + 290 * i);
    objects << QStringLiteral(R"({ "name": "lnMilieu", "kind": "line", "left": 5000, "top": 100, "width": 0,
      "height": 840 })");
    objects << QStringLiteral(R"({ "name": "txtSous", "kind": "text", "left": 100, "top": 1100, "width": 9000,
      "height": 260, "text": "Naissance :" })");
    return shape(1500, objects.join(QStringLiteral(",\n    ")));
}

// Too long for one line in the width of a value, so the value that gets it grows.
const char *const LongAddress = "12345, boulevard Montmorency-Beauregard, app. 9876";

}  // namespace

void TestReport::linesCloseUp_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QVariantMap>("values");   // the values that differ from "Valeur": "" prints nothing
    QTest::addColumn<QString>("grower");       // the value given an address of two lines, if any
    QTest::addColumn<QStringList>("growing");  // what grows by as much
    QTest::addColumn<QVariantMap>("up");       // how far each object moves up (others stay)
    QTest::addColumn<QVariantMap>("shorter");  // how much shorter each box or rule is
    QTest::addColumn<int>("footUp");           // how far the section's foot moves up

    const QStringList belowBox{"txtNaissance", "txtSexe"};
    // Gives each name the same distance and adds them to the map passed in. Calls can be nested
    // when groups of objects are expected to move by different amounts, or to join two lists.
    auto moved = [](const QStringList &names, int by, QVariantMap map = {}) {
        for (const QString &n : names)
            map.insert(n, by);
        return map;
    };
    // Gives each name an empty text, or another text that should also count as printing nothing,
    // such as blanks.
    auto empty = [](const QStringList &names, const QString &text = QString()) {
        QVariantMap map;
        for (const QString &n : names)
            map.insert(n, text);
        return map;
    };
    const QByteArray cols = columns();
    const QVariantMap none;
    const QStringList nothing;
    auto boxShorter = [](int by) { return QVariantMap{{"boxFond", by}}; };
    QTest::newRow("every value") << cols << none << "" << nothing << none << none << 0;
    // Only column B closes up. Column A still has its three lines, so the box and what stands
    // under it stay where they are.
    QTest::newRow("B's first two lines empty")
        << cols << empty({"valB1", "valB2"}) << "" << nothing << moved({"lblB3", "valB3"}, 580) << none << 0;
    QTest::newRow("B's last line empty") << cols << empty({"valB3"}) << "" << nothing << none << none << 0;
    QTest::newRow("A's middle line empty")
        << cols << empty({"valA2"}) << "" << nothing << moved({"lblA3", "valA3"}, 290) << none << 0;
    // Its caption would print alone.
    QTest::newRow("A's middle value only blanks") << cols << empty({"valA2"}, QStringLiteral("   ")) << "" << nothing
                                                  << moved({"lblA3", "valA3"}, 290) << none << 0;
    // Both columns give up 580, so the box ends 580 higher, and the lines under it and the foot of
    // the section move up as much.
    QTest::newRow("both columns without their first two lines")
        << cols << empty({"valA1", "valA2", "valB1", "valB2"}) << "" << nothing
        << moved(belowBox, 580, moved({"lblA3", "valA3", "lblB3", "valB3"}, 580)) << boxShorter(580) << 580;
    // Column A loses three lines, 870, and column B one, 290. What stands under both can rise only
    // as far as the fuller column allows, by 290.
    QTest::newRow("A without a line, B without one")
        << cols << empty({"valA1", "valA2", "valA3", "valB1"}) << "" << nothing
        << moved(belowBox, 290, moved({"lblB2", "valB2", "lblB3", "valB3"}, 290)) << boxShorter(290) << 290;
    // All three lines go, 3 x 290 = 870. The columns' titles stay, so the box is shorter but still
    // printed.
    QTest::newRow("no line at all") << cols << empty({"valA1", "valA2", "valA3", "valB1", "valB2", "valB3"}) << ""
                                    << nothing << moved(belowBox, 870) << boxShorter(870) << 870;
    // The third line of B closes up from 970 to 390. The grown value starts at 390 too and ended
    // at 650 before growing, so the line now stands beside it and is not pushed down.
    QTest::newRow("A's first value grows, B's third line closes up beside it")
        << cols << empty({"valB1", "valB2"}) << "valA1" << QStringList{"valA1", "boxFond"}
        << moved({"lblB3", "valB3"}, 580) << none << 0;
    // Here the third line of B rises only to 680, which is below the 650 where the value ended. It
    // is then pushed down by the growth like the lines of column A.
    QTest::newRow("A's first value grows, B's third line closes up under it")
        << cols << empty({"valB2"}) << "valA1" << QStringList{"valA1", "boxFond"} << moved({"lblB3", "valB3"}, 290)
        << none << 0;
    // The box's top holds the line in it, which the right column's line holds up.
    QTest::newRow("a box under the columns, the left one's line empty")
        << boxUnderColumns() << empty({"valA1"}) << "" << nothing << none << none << 0;
    // With both lines gone, the box rises from 400 to 100, where they stood. The line inside it
    // keeps its distance of 140 from the box's top.
    QTest::newRow("a box under the columns, both lines empty")
        << boxUnderColumns() << empty({"valA1", "valB1"}) << "" << nothing << moved({"boxFond", "valA2"}, 300) << none
        << 300;
    // What stands beside a box is not in it.
    QTest::newRow("a box beside four empty lines")
        << boxBesideLines() << empty({"valB1", "valB2", "valB3", "valB4"}) << "" << nothing << none << none << 0;
    QTest::newRow("a box beside a value that grows")
        << boxBesideLines() << none << "valB1" << QStringList{"valB1"} << none << none << 0;
    // The line is the caption and its value: it gives up the narrower of the gaps around it.
    QTest::newRow("a caption above its empty value")
        << captionAboveValue() << empty({"valA1"}) << "" << nothing << moved({"txtApres"}, 660) << none << 660;
    // The rule loses 580 at its foot and ends with the last line of the columns. Its top stays at
    // 100.
    QTest::newRow("a rule between columns without their first two lines")
        << ruleBetweenColumns() << empty({"valA1", "valA2", "valB1", "valB2"}) << "" << nothing
        << moved({"valA3", "valB3", "txtSous"}, 580) << QVariantMap{{"lnMilieu", 580}} << 580;
    QTest::newRow("a rule between columns, one of them without its first line")
        << ruleBetweenColumns() << empty({"valA1"}) << "" << nothing << moved({"valA2", "valA3"}, 290) << none << 0;
}

// A line that prints nothing closes up: its caption goes with it, the lines under it in its
// column move up, and what stands under the columns moves up as far as every column lets it. A
// box holds what is in it, and ends with it; a rule down the columns ends with them.
void TestReport::linesCloseUp()
{
    QFETCH(QByteArray, json);
    QFETCH(QVariantMap, values);
    QFETCH(QString, grower);
    QFETCH(QStringList, growing);
    QFETCH(QVariantMap, up);
    QFETCH(QVariantMap, shorter);
    QFETCH(int, footUp);
    // The same template with every value filled in by one line. Its layout is the starting place
    // that each move is measured from.
    auto plain = fromJson(json);
    auto rpt = fromJson(json);
    QVERIFY(plain && rpt);
    // Every object whose name starts with "val" gets its text at each formatting: the long address
    // for the one that grows, the row's own value where it gives one, and "Valeur" otherwise.
    rpt->onFormat(QStringLiteral("Section1"), [&](Section &s) {
        for (const auto &o : s.objects())
            if (o->name().startsWith(QLatin1String("val")))
                o->setText(o->name() == grower ? QString::fromUtf8(LongAddress)
                                               : values.value(o->name(), QStringLiteral("Valeur")).toString());
    });
    plain->onFormat(QStringLiteral("Section1"), [](Section &s) {
        for (const auto &o : s.objects())
            if (o->name().startsWith(QLatin1String("val")))
                o->setText(QStringLiteral("Valeur"));
    });

    const report::Layout before = plain->layOut();
    const report::Layout layout = rpt->layOut();

    auto rect = [](const report::Layout &l, const QString &name) { return l.objectsNamed(name).value(0).rect; };
    // How tall the grown value really became, beyond its 260. The exact number depends on the
    // font, so it is measured and only then expected elsewhere.
    const int grown = grower.isEmpty() ? 0 : rect(layout, grower).height() - 260;
    QVERIFY(grower.isEmpty() || grown > 100);
    // Growing moves down what comes to start under the grown text, whatever its column.
    const int grownBottom = grower.isEmpty() ? INT_MAX : rect(before, grower).top() + 260;
    for (const ObjectRecord &o : before.objects) {
        if (o.name == QLatin1String("txtSuite"))
            continue;
        const QList<ObjectRecord> now = layout.objectsNamed(o.name);
        // lblA2 and valA2 both lead to valA2, so a caption is expected to vanish with its value. A
        // name such as boxFond leads to no entry and gets "x", which counts as printed.
        if (values.value(QStringLiteral("val") + o.name.mid(3), QStringLiteral("x")).toString().trimmed().isEmpty()) {
            QVERIFY2(now.isEmpty(), qPrintable(o.name));
            continue;
        }
        QCOMPARE(now.size(), 1);
        // Closing up comes first and growth is then applied to the result. An object that rose
        // beside the grown value is not pushed, and one that is still under it is.
        const int closedUp = o.rect.top() - up.value(o.name).toInt();
        QVERIFY2(now.first().rect.top() == closedUp + (closedUp >= grownBottom ? grown : 0),
                 qPrintable(QStringLiteral("%1 at %2").arg(o.name).arg(now.first().rect.top())));
        QVERIFY2(now.first().rect.height()
                     == o.rect.height() - shorter.value(o.name).toInt() + (growing.contains(o.name) ? grown : 0),
                 qPrintable(QStringLiteral("%1 %2 high").arg(o.name).arg(now.first().rect.height())));
    }
    // The next section follows the foot of the first: up by what closed, down by what grew.
    QCOMPARE(rect(layout, QStringLiteral("txtSuite")).top(),
             rect(before, QStringLiteral("txtSuite")).top() - footUp + grown);
    QVERIFY(layout.cutTexts().isEmpty());
}

// A section whose every line closes up takes no space.
void TestReport::sectionOfClosedLinesTakesNoSpace()
{
    // txtCache stands at 10000, where nothing prints. Not being printed, it must not hold the
    // section open when all the lines have closed up.
    auto rpt = fromJson(R"({ "sections": [
        { "name": "Section1", "kind": "details", "height": 800, "objects": [
          { "name": "lblNom", "kind": "text", "captionOf": "valNom", "left": 0, "top": 100, "width": 2000,
            "height": 260, "text": "Preneur :" },
          { "name": "valNom", "kind": "text", "closeUp": true, "left": 2000, "top": 100, "width": 6000, "height": 260 },
          { "name": "valAge", "kind": "text", "closeUp": true, "left": 2000, "top": 390, "width": 6000, "height": 260 },
          { "name": "txtCache", "kind": "text", "left": 10000, "top": 100, "width": 600, "height": 260, "text": "x" } ] },
        { "name": "Section2", "kind": "details", "height": 300, "objects": [
          { "name": "txtSuite", "kind": "text", "left": 0, "top": 0, "width": 3000, "height": 260,
            "text": "Suite" } ] } ] })");
    QVERIFY(rpt);
    // Null at first, so valAge prints nothing. valNom has no text in either formatting.
    QString age;
    rpt->onFormat(QStringLiteral("Section1"), [&](Section &s) { s.object(QStringLiteral("valAge")).setText(age); });

    const report::Layout none = rpt->layOut();
    age = QStringLiteral("44");
    const report::Layout one = rpt->layOut();

    QCOMPARE(none.objectsNamed(QStringLiteral("txtSuite")).first().rect.top(), 720);
    // The section is still recorded, with a height of 0, unlike a suppressed one, which leaves no
    // record.
    QCOMPARE(none.sectionsNamed(QStringLiteral("Section1")).first().rect.height(), 0);
    QCOMPARE(none.objectsNamed(QStringLiteral("lblNom")).size(), 0);
    // The age's line closes up to where the name's was.
    QCOMPARE(one.objectsNamed(QStringLiteral("valAge")).first().rect.top(), 720 + 100);
    // One line of the two is gone, so the section of 800 is 290 shorter, the distance from one
    // line to the next.
    QCOMPARE(one.objectsNamed(QStringLiteral("txtSuite")).first().rect.top(), 720 + 800 - 290);
}

// The previews are widgets, and fonts and painting need a graphical application too, which this
// macro creates before the tests run.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
