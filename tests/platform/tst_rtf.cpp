/*
 * Feeds small RTF byte strings and files to RtfReader and checks the QTextDocument it fills: plain
 * text, character and paragraph formats, tables, size limits and file lookup. Qt Test pairs a slot
 * whose name ends in _data with the slot of the same name and runs the latter once per row,
 * fetching the columns by name. The checks read the document through Qt's own cursors and tables,
 * so they see what a viewer would show and not the reader's inner state. File cases build their
 * own temporary folders, and no state passes from one test to the next.
 */
#include "AppError.h"
#include "TestSupport.h"
#include "rtf/RtfReader.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

#include <iterator>

namespace {

// Reads into a throwaway document. toPlainText() writes paragraph and line separators alike as a
// newline, so a text row cannot tell \par from \line.
QString readText(const QByteArray &rtf)
{
    QTextDocument doc;
    RtfReader::read(rtf, &doc);
    return doc.toPlainText();
}

// Looks only at direct children of the root frame, so a table nested in another is not found; null
// when there is none. The table belongs to the document: a pointer kept from before another read
// must be fetched again.
QTextTable *firstTable(QTextDocument &doc)
{
    for (QTextFrame *frame : doc.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            return table;
    return nullptr;
}

// Selects from the first to the last position of the cell. selectedText() puts U+2029 between
// paragraphs where toPlainText() would put a newline, and an empty cell gives an empty string.
QString cellText(QTextTable *table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor c = cell.firstCursorPosition();
    c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return c.selectedText();
}

// QVERIFY returns from this helper only: a failed open marks the test as failed, but its caller
// runs on. The file is flushed and closed when `f` goes out of scope, so it is complete on return.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

}  // namespace

class TestRtf : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void characterFormats_data();
    void characterFormats();
    void paragraphAlignment();
    void tableBecomesTextTable();
    void rowWiderThanItsDefinitionGrowsTheTable();
    void readReplacesPreviousContent();

    void malformedInputIsSurvived_data();
    void malformedInputIsSurvived();
    void tooDeepGroupsAreSkippedNotFatal_data();
    void tooDeepGroupsAreSkippedNotFatal();
    void sizesAreCapped();

    void findFileNoCase_data();
    void findFileNoCase();
    void loadFileIgnoresCase();
    void loadFileErrors();
};

// In these literals a doubled backslash is one backslash to the reader, while \xNN is a raw byte
// that reaches it unescaped.
void TestRtf::text_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // The second \par leaves an empty last paragraph, hence the newline at the end.
    QTest::newRow("paragraphs") << QByteArray("{\\rtf1\\ansi Hello\\par World\\par}")
                                << QStringLiteral("Hello\nWorld\n");
    // One blank after a control word only ends the word. Of the two after \par the first is eaten
    // and the second opens the new paragraph as text.
    QTest::newRow("delimiter blank eaten, next kept") << QByteArray("{\\rtf1 a\\par  b}") << QStringLiteral("a\n b");
    QTest::newRow("escaped braces and backslash")
        << QByteArray("{\\rtf1 a\\{b\\}c\\\\d}") << QStringLiteral("a{b}c\\d");
    // Bytes 80, 93 and 94 tell windows-1252 from Latin-1, which has control codes there. The hex
    // digits come in both cases, e9 and C9.
    QTest::newRow("windows-1252 escapes")
        << QByteArray("{\\rtf1 caf\\'e9 \\'80 \\'93x\\'94 \\'C9}") << QString::fromUtf8("café € “x” É");
    QTest::newRow("raw 1252 bytes") << QByteArray("{\\rtf1 \xe9t\xe9}") << QString::fromUtf8("été");
    QTest::newRow("unicode skips one fallback")
        << QByteArray("{\\rtf1 \\u233?t\\u233\\'e9}") << QString::fromUtf8("été");
    QTest::newRow("uc2 skips two") << QByteArray("{\\rtf1\\uc2 \\u8364??x}") << QString::fromUtf8("€x");
    QTest::newRow("uc0 skips none") << QByteArray("{\\rtf1\\uc0 \\u8364 x}") << QString::fromUtf8("€x");
    QTest::newRow("fallback skip ends with the group")
        << QByteArray("{\\rtf1 {\\uc3\\u8364 a}bc}") << QString::fromUtf8("€bc");
    // The parameter is a signed 16-bit number: -10179 + 65536 = 0xD83D and -8704 + 65536 = 0xDE00,
    // which pair up as U+1F600.
    QTest::newRow("negative unicode, surrogate pair")
        << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("lone surrogate dropped") << QByteArray("{\\rtf1 a\\u-10179?b}") << QStringLiteral("ab");
    QTest::newRow("tab and line") << QByteArray("{\\rtf1 a\\tab b\\line c}") << QStringLiteral("a\tb\nc");
    QTest::newRow("typographic words") << QByteArray(
        "{\\rtf1 \\bullet\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote}")
                                       << QString::fromUtf8("•—–‘’“”");
    QTest::newRow("line ends in the file are not text") << QByteArray("{\\rtf1 a\r\nb\nc}") << QStringLiteral("abc");
    QTest::newRow("backslash before line end is a paragraph")
        << QByteArray("{\\rtf1 a\\\nb}") << QStringLiteral("a\nb");
    // Groups that hold data for the reader give no text, nested groups included; only what follows
    // them is shown.
    QTest::newRow("tables of the header skipped")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Times;}}{\\colortbl;\\red255\\green0\\blue0;}"
                      "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}{\\*\\generator Foo;}Text}")
        << QStringLiteral("Text");
    // The \* mark says that a reader may skip the whole group when it does not know the word after
    // it.
    QTest::newRow("pictures and ignorable groups skipped")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e470d0a}b{\\*\\unknowndest junk}c{\\*\\bkmkstart x}d}")
        << QStringLiteral("abcd");
    // An unknown word goes with its number and the blank that ends it, so "\foo12 a" leaves just
    // "a".
    QTest::newRow("unknown words ignored, their text kept")
        << QByteArray("{\\rtf1 \\foo12 a\\barbaz b}") << QStringLiteral("ab");
    QTest::newRow("list text of old readers shown")
        << QByteArray("{\\rtf1 {\\listtext\\'b7\\tab}item}") << QString::fromUtf8("·\titem");
    QTest::newRow("field shows its result only")
        << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Link}}}") << QStringLiteral("Link");
    // The three bytes after the blank are two closing braces and an opening one. Read as RTF they
    // would end the document before "b", so they must be skipped by count, not parsed.
    QTest::newRow("binary data skipped") << QByteArray("{\\rtf1 a\\bin3 {}}b}") << QStringLiteral("ab");
    QTest::newRow("hidden text not shown") << QByteArray("{\\rtf1 a{\\v hidden}b}") << QStringLiteral("ab");
    // The brace that closes the first group ends the document, whatever follows.
    QTest::newRow("text after the document ignored") << QByteArray("{\\rtf1 a}b{c}") << QStringLiteral("a");
    // The literal is split after \x7f because a hex escape takes every hex digit that follows, and
    // the "b" would become part of it.
    QTest::newRow("control bytes dropped") << QByteArray("{\\rtf1 a\x01\x7f"
                                                         "b\\u0?c}")
                                           << QStringLiteral("abc");
    // Data without the RTF header is taken as plain text, and CR LF makes one line break, not two.
    QTest::newRow("plain text file") << QByteArray("Hello\r\nWorld") << QStringLiteral("Hello\nWorld");
    QTest::newRow("plain utf-8 file") << QByteArray("\xc3\xa9t\xc3\xa9") << QString::fromUtf8("été");
    // Byte E9 followed by "t" is not valid UTF-8, so the bytes are read as windows-1252. The row
    // above holds the same word as valid UTF-8 and must not come out as two characters per accent.
    QTest::newRow("plain 1252 file") << QByteArray("\xe9t\xe9") << QString::fromUtf8("été");
}

void TestRtf::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(readText(rtf), expected);
}

// All rows up to the default font cases share one text and differ in the word looked up. A word
// added to it must be unique as a whole word, as the search stops at the first match.
void TestRtf::characterFormats_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("colour");  // empty: the default colour
    QTest::addColumn<QString>("family");  // empty: the default family

    // The lone semicolon that opens the colour table makes entry 0 the automatic colour, so red is
    // 1 and navy 2. The \panose group sits inside the second font's entry to show that its digits
    // don't get into the name.
    const QByteArray header = "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman{\\*\\panose 02020603}Times New "
                              "Roman;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}";
    // Words that switch a format off are followed by two blanks: the first ends the control word,
    // the second stays as text and parts the words for the whole-word search.
    const QByteArray text =
        header
        + "{\\b bold} plain \\b on\\b0  off \\i it\\i0  up \\ul under\\ulnone  none \\ul u2\\ul0  n2 "
          "\\fs40 big\\fs24  normal \\cf1 red\\cf2  navy\\cf0  auto \\cf9  unknown "
          "\\f1 serif\\f0  sans \\b\\i\\ul\\fs32 all\\plain  reset}";

    // The text sets no size and picks no font before this word, so it has the default 12 points
    // and no family, although the header defines fonts.
    QTest::newRow("group bold") << text << "bold" << true << false << false << 12.0 << ""
                                << "";
    QTest::newRow("group ends, bold ends") << text << "plain" << false << false << false << 12.0 << ""
                                           << "";
    QTest::newRow("b on") << text << "on" << true << false << false << 12.0 << ""
                          << "";
    QTest::newRow("b0 off") << text << "off" << false << false << false << 12.0 << ""
                            << "";
    QTest::newRow("italic") << text << "it" << false << true << false << 12.0 << ""
                            << "";
    QTest::newRow("i0") << text << "up" << false << false << false << 12.0 << ""
                        << "";
    QTest::newRow("underline") << text << "under" << false << false << true << 12.0 << ""
                               << "";
    QTest::newRow("ulnone") << text << "none" << false << false << false << 12.0 << ""
                            << "";
    QTest::newRow("ul again") << text << "u2" << false << false << true << 12.0 << ""
                              << "";
    QTest::newRow("ul0") << text << "n2" << false << false << false << 12.0 << ""
                         << "";
    // \fs counts half points: 40 / 2 = 20.
    QTest::newRow("fs40 is 20 points") << text << "big" << false << false << false << 20.0 << ""
                                       << "";
    QTest::newRow("fs24") << text << "normal" << false << false << false << 12.0 << ""
                          << "";
    QTest::newRow("colour 1") << text << "red" << false << false << false << 12.0 << "#ff0000"
                              << "";
    // Blue 128 is 80 in hex, hence #000080.
    QTest::newRow("colour 2") << text << "navy" << false << false << false << 12.0 << "#000080"
                              << "";
    QTest::newRow("cf0 auto") << text << "auto" << false << false << false << 12.0 << ""
                              << "";
    // The table ends at entry 2, so 9 has no colour and the text falls back to the default.
    QTest::newRow("colour out of the table") << text << "unknown" << false << false << false << 12.0 << ""
                                             << "";
    QTest::newRow("font 1, panose skipped") << text << "serif" << false << false << false << 12.0 << ""
                                            << "Times New Roman";
    QTest::newRow("font 0") << text << "sans" << false << false << false << 12.0 << ""
                            << "Arial";
    // \fs32 gives 16 points. Arial is still on from the \f0 before "sans", and the colour is the
    // default as \cf9 named no entry.
    QTest::newRow("everything") << text << "all" << true << true << true << 16.0 << ""
                                << "Arial";
    // \plain takes back the font too, not only bold, italic, underline and size; with no \deff in
    // this header the family is then empty.
    QTest::newRow("plain resets") << text << "reset" << false << false << false << 12.0 << ""
                                  << "";

    // \deff1 names font 1 before the font table defines it, so the name can be looked up only once
    // the table has been read. \plain must return to this font, not to an empty family.
    const QByteArray withDefault =
        "{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}} first \\f0 arial\\plain  back}";
    QTest::newRow("default font before any choice") << withDefault << "first" << false << false << false << 12.0 << ""
                                                    << "Courier";
    QTest::newRow("chosen font") << withDefault << "arial" << false << false << false << 12.0 << ""
                                 << "Arial";
    QTest::newRow("plain returns to the default font") << withDefault << "back" << false << false << false << 12.0 << ""
                                                       << "Courier";
}

void TestRtf::characterFormats()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, word);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(double, points);
    QFETCH(QString, colour);
    QFETCH(QString, family);

    QTextDocument doc;
    RtfReader::read(rtf, &doc);
    // The cursor found has its position at the end of the word, and charFormat() describes the
    // character before the position: the word's last letter.
    const QTextCursor found = doc.find(word, 0, QTextDocument::FindWholeWords | QTextDocument::FindCaseSensitively);
    // On failure the message shows the whole text read, which tells a lost word from a wrongly
    // joined one.
    QVERIFY2(!found.isNull(), qPrintable(doc.toPlainText()));
    const QTextCharFormat f = found.charFormat();
    QCOMPARE(f.fontWeight() >= QFont::Bold, bold);
    QCOMPARE(f.fontItalic(), italic);
    QCOMPARE(f.fontUnderline(), underline);
    QCOMPARE(f.fontPointSize(), points);
    // The default colour is the absence of a brush. An unset foreground() would still give black
    // as #000000, so the property is asked for first.
    QCOMPARE(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : QString(), colour);
    const QStringList families = f.fontFamilies().toStringList();
    // value(0) gives an empty string for an empty list, which matches the rows without a family.
    QCOMPARE(families.value(0), family);
}

void TestRtf::paragraphAlignment()
{
    QTextDocument doc;
    // "left" has no alignment word of its own: \pard alone must undo the \qj before it.
    RtfReader::read("{\\rtf1\\pard\\qc centre\\par\\pard\\qr right\\par\\pard\\qj just\\par\\pard left\\par"
                    "\\pard\\li720\\fi-360 indented\\par}",
                    &doc);
    // The last \par adds an empty sixth line, which mid() leaves out.
    const QStringList lines = doc.toPlainText().split('\n');
    QCOMPARE(lines.mid(0, 5), (QStringList{"centre", "right", "just", "left", "indented"}));
    // The mask keeps the horizontal bits only, since an alignment value can carry vertical ones as
    // well.
    const auto alignment = [&doc](int block) {
        return int(doc.findBlockByNumber(block).blockFormat().alignment() & Qt::AlignHorizontal_Mask);
    };
    QCOMPARE(alignment(0), int(Qt::AlignHCenter));
    QCOMPARE(alignment(1), int(Qt::AlignRight));
    QCOMPARE(alignment(2), int(Qt::AlignJustify));
    QCOMPARE(alignment(3), int(Qt::AlignLeft));
    const QTextBlockFormat indented = doc.findBlockByNumber(4).blockFormat();
    QCOMPARE(indented.leftMargin(), 48.0);  // 720 twips = half an inch at 96 dpi
    // -360 twips are a quarter of an inch to the left, so the first line hangs at 48 - 24 = 24
    // from the edge.
    QCOMPARE(indented.textIndent(), -24.0);
}

void TestRtf::tableBecomesTextTable()
{
    QTextDocument doc;
    // \trowd starts a row definition, each \cellx gives a cell's right edge, \cell ends a cell's
    // content and \row the row. Two rows in succession must join into one table, and the \par in
    // "one\par two" must stay within its cell.
    RtfReader::read("{\\rtf1 Before\\par"
                    "\\trowd\\cellx2000\\cellx4000\\pard\\intbl {\\b Head A}\\cell Head B\\cell\\row"
                    "\\trowd\\cellx2000\\cellx4000\\pard\\intbl one\\par two\\cell \\'e9\\cell\\row"
                    "\\pard After\\par}",
                    &doc);
    QTextTable *table = firstTable(doc);
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 2);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("Head A"));
    QCOMPARE(cellText(table, 0, 1), QStringLiteral("Head B"));
    QCOMPARE(cellText(table, 1, 0), QStringLiteral("one") + QChar(QChar::ParagraphSeparator) + QStringLiteral("two"));
    QCOMPARE(cellText(table, 1, 1), QString::fromUtf8("é"));

    QTextCursor head = table->cellAt(0, 0).firstCursorPosition();
    // Steps past the "H", because charFormat() looks at the character before the cursor and at the
    // start of the cell that is not yet the bold text.
    head.movePosition(QTextCursor::NextCharacter);
    QVERIFY(head.charFormat().fontWeight() >= QFont::Bold);

    // The text around the table stays outside it.
    QCOMPARE(doc.begin().text(), QStringLiteral("Before"));
    // The \pard without \intbl is what leaves the table, so "After" must lie in no table and
    // behind the last cell.
    const QTextCursor after = doc.find(QStringLiteral("After"));
    QVERIFY(!after.isNull());
    QVERIFY(!after.currentTable());
    QVERIFY(after.position() > table->lastPosition());
}

void TestRtf::rowWiderThanItsDefinitionGrowsTheTable()
{
    QTextDocument doc;
    // Row one defines one cell and fills three; row two defines two and fills one. The table takes
    // the widest count, 3, and the cells with no content stay empty.
    RtfReader::read("{\\rtf1\\trowd\\cellx1000\\pard\\intbl a\\cell b\\cell c\\cell\\row"
                    "\\trowd\\cellx1000\\cellx2000\\pard\\intbl d\\cell\\row}",
                    &doc);
    QTextTable *table = firstTable(doc);
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 3);
    QCOMPARE(cellText(table, 0, 2), QStringLiteral("c"));
    QCOMPARE(cellText(table, 1, 0), QStringLiteral("d"));
    QCOMPARE(cellText(table, 1, 1), QString());
}

void TestRtf::readReplacesPreviousContent()
{
    QTextDocument doc;
    // The first text holds a table so that a frame left behind shows up, which a comparison of
    // plain text alone could miss.
    RtfReader::read("{\\rtf1\\trowd\\cellx100\\pard\\intbl x\\cell\\row first}", &doc);
    RtfReader::read("{\\rtf1 second}", &doc);
    QCOMPARE(doc.toPlainText(), QStringLiteral("second"));
    QVERIFY(!firstTable(doc));
}

void TestRtf::malformedInputIsSurvived_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");  // null: anything goes, as long as the reader comes back

    // QString("") is empty but not null and demands an empty text; QString() would switch the
    // comparison off.
    QTest::newRow("empty") << QByteArray() << QString("");
    QTest::newRow("lone brace, not rtf") << QByteArray("{") << QString("{");
    QTest::newRow("header only") << QByteArray("{\\rtf") << QString("");
    // Each open group is taken as closed at the end of the data. The blank after the last brace
    // ends no control word, so it is kept as text.
    QTest::newRow("groups never closed") << QByteArray("{\\rtf1 {{{{ abc") << QString(" abc");
    QTest::newRow("too many closing braces") << QByteArray("{\\rtf1 abc}}}}} def") << QString("abc");
    // The first closing brace already ends the document, so "abc" lies outside it.
    QTest::newRow("closing before opening") << QByteArray("{\\rtf1 }}}abc") << QString("");
    QTest::newRow("truncated control word") << QByteArray("{\\rtf1 abc\\") << QString("abc");
    QTest::newRow("truncated hex escape") << QByteArray("{\\rtf1 abc\\'4") << QString("abc");
    // In "zz" the first character is no hex digit, so both stay as text. In "4g" the 4 is taken as
    // a digit and dropped with the broken escape, leaving only "g".
    QTest::newRow("bad hex escape") << QByteArray("{\\rtf1 a\\'zzb\\'4g}") << QString("azzbg");
    QTest::newRow("truncated unicode") << QByteArray("{\\rtf1 a\\u") << QString("a");
    // These numbers don't fit in 32 bits, some not even in 64. What they turn into is left open;
    // reading must merely end within the limits.
    QTest::newRow("huge numbers") << QByteArray(
        "{\\rtf1 \\fs99999999999999999999 \\u99999999999999 \\uc99999999999 \\li-99999999999999 "
        "\\cf99999999999 \\f-99999999999 \\sa99999999999 x}")
                                  << QString();
    // A length beyond the end of the data swallows all that is left, closing brace included; the
    // negative one in the next row skips nothing.
    QTest::newRow("huge binary length") << QByteArray("{\\rtf1 a\\bin999999999999 abc}") << QString("a");
    QTest::newRow("negative binary length") << QByteArray("{\\rtf1 a\\bin-5 bc}") << QString("abc");
    QTest::newRow("font table never closed") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial") << QString("");
    QTest::newRow("colour table never closed") << QByteArray("{\\rtf1{\\colortbl;\\red300\\green-4") << QString("");
    // The word is consumed to its end however long it is. If the reader gave up on it halfway, the
    // remaining letters would show up as text.
    QTest::newRow("overlong control word")
        << (QByteArray("{\\rtf1 a\\") + QByteArray(100000, 'x') + QByteArray(" b}")) << QString("ab");
    QTest::newRow("overlong number") << (QByteArray("{\\rtf1 a\\fs") + QByteArray(100000, '9') + QByteArray(" b}"))
                                     << QString("ab");
    QTest::newRow("cell and row outside any table") << QByteArray("{\\rtf1 \\cell\\row\\cell x\\row}") << QString();
    QTest::newRow("row definition without cells") << QByteArray("{\\rtf1 \\trowd\\intbl a\\cell\\row b}") << QString();
    QTest::newRow("cell boundaries out of order")
        << QByteArray("{\\rtf1 \\trowd\\cellx500\\cellx-100\\cellx100\\pard\\intbl a\\cell\\row}") << QString();
    // The length is given because the literal holds NUL bytes, and without it the array would end
    // at the first one.
    QTest::newRow("nul bytes") << QByteArray("{\\rtf1 a\0b\0\\par\0}", 17) << QString("ab\n");

    QByteArray junk("{\\rtf1 ");
    // The fixed seed gives the same bytes on each run, so a failure can be repeated. Both junk
    // rows draw from this generator in turn: a change to the first changes the second too.
    QRandomGenerator random(20150101);
    for (int i = 0; i < 64 * 1024; ++i)
        junk.append(char(random.bounded(256)));
    QTest::newRow("binary junk") << junk << QString();

    QByteArray controlJunk("{\\rtf1 ");
    // Random bytes rarely spell a control word, so this row strings together real ones. Nothing is
    // put between the pieces: "\row" followed by "x" reads as the unknown word "rowx", which mixes
    // unknown words in with known ones.
    const char *segments[] = {"{",     "}",         "\\trowd",    "\\cellx300", "\\intbl", "\\cell",
                              "\\row", "\\par",     "\\pard",     "\\u-1",      "\\uc5",   "\\'ff",
                              "\\*",   "\\fonttbl", "\\colortbl", "\\bin2 ",    "x",       ";",
                              "\\b",   "\\fs0",     "\\f3",       "\\v",        "\\\\",    "\\{"};
    for (int i = 0; i < 20000; ++i)
        controlJunk.append(segments[random.bounded(int(std::size(segments)))]);
    QTest::newRow("control word junk") << controlJunk << QString();
}

void TestRtf::malformedInputIsSurvived()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);
    QTextDocument doc;
    RtfReader::read(data, &doc);
    if (!expected.isNull())
        QCOMPARE(doc.toPlainText(), expected);
    // Holds for each row, also where the text is left open. characterCount() includes paragraph
    // separators and the marks of table cells, so the bound leaves room for these beside the text.
    QVERIFY(doc.characterCount() <= RtfReader::MaxTextLength + RtfReader::MaxParagraphs + 2 * RtfReader::MaxTableCells);
}

void TestRtf::tooDeepGroupsAreSkippedNotFatal_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ordinary nesting") << 10 << "axb";
    // The outer {\rtf1 group counts as a level, so MaxGroupDepth - 1 braces more reach the limit
    // exactly and one further passes it.
    QTest::newRow("deepest kept") << RtfReader::MaxGroupDepth - 1 << "axb";
    QTest::newRow("one too deep") << RtfReader::MaxGroupDepth << "ab";
    // So many levels that a reader recursing once per brace could run out of stack.
    QTest::newRow("absurd nesting") << 200000 << "ab";
}

void TestRtf::tooDeepGroupsAreSkippedNotFatal()
{
    QFETCH(int, depth);
    QFETCH(QString, expected);
    // With depth 2 this is {\rtf1 a{{x}}b}. Braces must be counted even in the skipped part, or
    // "b" would be lost along with "x".
    const QByteArray rtf = "{\\rtf1 a" + QByteArray(depth, '{') + "x" + QByteArray(depth, '}') + "b}";
    QCOMPARE(readText(rtf), expected);
}

// One document serves all four reads, which works because each read replaces what was there.
void TestRtf::sizesAreCapped()
{
    QTextDocument doc;

    RtfReader::read("{\\rtf1 " + QByteArray(3 * RtfReader::MaxTextLength, 'a') + "}", &doc);
    QCOMPARE(doc.toPlainText().size(), RtfReader::MaxTextLength);

    QByteArray paragraphs("{\\rtf1 ");
    for (int i = 0; i < 2 * RtfReader::MaxParagraphs; ++i)
        paragraphs += "x\\par ";
    RtfReader::read(paragraphs + "}", &doc);
    // The one block extra is the empty paragraph that follows the last \par.
    QVERIFY(doc.blockCount() <= RtfReader::MaxParagraphs + 1);

    QByteArray wide("{\\rtf1\\trowd");
    // 500 cells must stay above MaxTableColumns: with a higher limit the table would have 500
    // columns and the exact comparison below would fail.
    for (int i = 1; i <= 500; ++i)
        wide += "\\cellx" + QByteArray::number(i * 100);
    wide += "\\pard\\intbl ";
    for (int i = 0; i < 500; ++i)
        wide += "c\\cell ";
    RtfReader::read(wide + "\\row}", &doc);
    QTextTable *table = firstTable(doc);
    QVERIFY(table);
    QCOMPARE(table->columns(), RtfReader::MaxTableColumns);

    QByteArray tall("{\\rtf1 ");
    // As many rows as cells are allowed, with two cells each, asks for twice the limit. The rows
    // have to be cut, as the column count must still be 2.
    for (int i = 0; i < RtfReader::MaxTableCells; ++i)
        tall += "\\trowd\\cellx100\\cellx200\\pard\\intbl a\\cell b\\cell\\row ";
    RtfReader::read(tall + "}", &doc);
    // The read above replaced the document's content, so the earlier pointer must not be used
    // again.
    table = firstTable(doc);
    QVERIFY(table);
    QVERIFY(table->rows() * table->columns() <= RtfReader::MaxTableCells);
    QCOMPARE(table->columns(), 2);
}

void TestRtf::findFileNoCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");  // empty: nothing found

    QTest::newRow("upper case asked, lower case stored") << "Velmora_Pop_Up_eng.RTF"
                                                         << "velmora_pop_up_eng.rtf";
    QTest::newRow("lower case asked, mixed stored") << "inf_t100.rtf"
                                                    << "Inf_T100.RTF";
    QTest::newRow("exact spelling") << "Inf_T100.RTF"
                                    << "Inf_T100.RTF";
    QTest::newRow("blanks in the name") << "AREPRES - ENG.rtf"
                                        << "aRepres - eng.rtf";
    // Both dup.rtf and Dup.rtf are in the folder, so these rows need a file system that tells case
    // apart.
    QTest::newRow("exact spelling wins") << "dup.rtf"
                                         << "dup.rtf";
    // Neither stored name is spelt this way. Dup.rtf comes first by character code, D being 0x44
    // and d 0x64.
    QTest::newRow("first spelling otherwise") << "DUP.RTF"
                                              << "Dup.rtf";
    QTest::newRow("missing") << "missing.rtf"
                             << "";
    // Without regard to case the name matches the folder Sub.rtf, but only files count.
    QTest::newRow("a folder is not a topic") << "sub.rtf"
                                             << "";
    QTest::newRow("no climbing out") << "../outside.rtf"
                                     << "";
    QTest::newRow("no sub-folders") << "Sub.rtf/inner.rtf"
                                    << "";
    QTest::newRow("empty name") << ""
                                << "";
    QTest::newRow("dot") << "."
                         << "";
}

// Builds the same folder afresh for each row; the temporary root removes it when the row ends.
void TestRtf::findFileNoCase()
{
    QFETCH(QString, name);
    QFETCH(QString, found);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkdir("program"));
    const QString folder = root.filePath("program");
    for (const char *file : {"velmora_pop_up_eng.rtf", "Inf_T100.RTF", "aRepres - eng.rtf", "dup.rtf", "Dup.rtf"})
        writeFile(folder + '/' + file, "{\\rtf1 x}");
    // This file and the one in Sub.rtf really exist, so an empty result shows that the path was
    // refused and not just that nothing was there.
    writeFile(root.filePath("outside.rtf"), "{\\rtf1 x}");
    QVERIFY(QDir(folder).mkdir("Sub.rtf"));
    writeFile(folder + "/Sub.rtf/inner.rtf", "{\\rtf1 x}");

    const QString result = RtfReader::findFileNoCase(folder, name);
    // A null string equals an empty one here, so the rows with nothing found accept either.
    QCOMPARE(result, found.isEmpty() ? QString() : folder + '/' + found);
}

void TestRtf::loadFileIgnoresCase()
{
    QTemporaryDir dir;
    // The blank before the brace is text and the one after \b is not, so exactly one stands
    // between the two words.
    writeFile(dir.filePath("velmora_pop_up_eng.rtf"), "{\\rtf1 Velmora {\\b news}}");
    QTextDocument doc;
    RtfReader::loadFile(dir.filePath("Velmora_Pop_Up_eng.RTF"), &doc);
    QCOMPARE(doc.toPlainText(), QStringLiteral("Velmora news"));
}

// Each failed load must raise an error with its own number and leave the document as it was, which
// is why it starts out with a text to lose.
void TestRtf::loadFileErrors()
{
    QTemporaryDir dir;
    QTextDocument doc;
    doc.setPlainText("kept");

    const auto missing = TestSupport::errorOf([&] { RtfReader::loadFile(dir.filePath("absent.rtf"), &doc); });
    QVERIFY2(missing, "a missing file must raise an error");
    QCOMPARE(missing->number(), 53);
    QCOMPARE(doc.toPlainText(), QStringLiteral("kept"));

    QFile big(dir.filePath("big.rtf"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // resize() sets the length without the test having to build that much data. One byte over the
    // limit is the smallest size to be refused.
    QVERIFY(big.resize(RtfReader::MaxFileSize + 1));
    big.close();
    const auto oversized = TestSupport::errorOf([&] { RtfReader::loadFile(big.fileName(), &doc); });
    QVERIFY2(oversized, "an oversized file must raise an error");
    QCOMPARE(oversized->number(), 7);
    QCOMPARE(doc.toPlainText(), QStringLiteral("kept"));

    const QString locked = dir.filePath("locked.rtf");
    writeFile(locked, "{\\rtf1 x}");
    // Takes all permissions away. Some accounts can read the file even so, and then no error could
    // arise; the probe finds this out and skips the rest. QSKIP leaves the function, so this case
    // has to stay last.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    QFile probe(locked);
    if (probe.open(QIODevice::ReadOnly))
        QSKIP("running with rights that read any file");
    const auto unreadable = TestSupport::errorOf([&] { RtfReader::loadFile(locked, &doc); });
    QVERIFY2(unreadable, "an unreadable file must raise an error");
    QCOMPARE(unreadable->number(), 75);
    QCOMPARE(doc.toPlainText(), QStringLiteral("kept"));
}

// The moc file is included after the class because Q_OBJECT stands in a .cpp file here; without it
// the class's meta-object code would be missing at link time.
QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"
