#include "report/PdfText.h"

#include "report/Layout.h"
#include "report/RichText.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QMap>
#include <QRawFont>
#include <QSaveFile>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtEndian>

// qpdf's smart pointers are the standard ones; its old holder is not used here.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

namespace report {

namespace {

// A font's PostScript name (its "name" table, name 6), as the PDF writer calls the font.
QString postScriptName(const QRawFont &font)
{
    const QByteArray t = font.fontTable("name");
    if (t.size() < 6)
        return {};
    const auto u16 = [&t](qsizetype at) {
        return at + 2 <= t.size() ? qFromBigEndian<quint16>(t.constData() + at) : 0;
    };
    const int count = u16(2);
    const int strings = u16(4);
    for (int i = 0; i < count; ++i) {
        const qsizetype r = 6 + qsizetype(i) * 12;
        const int platform = u16(r);
        const int name = u16(r + 6);
        const int length = u16(r + 8);
        const qsizetype offset = strings + u16(r + 10);
        if (name != 6 || offset + length > t.size())
            continue;
        const QByteArray raw = t.mid(offset, length);
        if (platform == 1)
            return QString::fromLatin1(raw);
        if (platform == 3 || platform == 0) {
            QString s;
            for (qsizetype k = 0; k + 1 < raw.size(); k += 2)
                s += QChar(qFromBigEndian<quint16>(raw.constData() + k));
            return s;
        }
    }
    return {};
}

// What no one sees (joiners, variation selectors, soft hyphens) is never a glyph's letter, even
// where the shaping drew it with a glyph, the space's most often.
QString visible(const QString &text)
{
    QString out;
    for (const char32_t c : text.toUcs4())
        if (!u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
            out += QString::fromUcs4(&c, 1);
    return out;
}

// Several glyphs drawn for one run of letters (a base and its marks apart): the text goes to the
// first, unless the writer names a letter for another of them, which would then read twice.
struct Cluster {
    QList<quint32> glyphs;
    QString text;
};

// What one glyph was drawn for: one text, or several (then it has no single right letter). An
// empty text is no letter of its own.
struct Texts {
    QString one;
    bool any = false;
    bool several = false;
    void add(QStringView text)
    {
        if (!any) {
            one = text.toString();
            any = true;
        } else if (!several && one != text) {
            several = true;
        }
    }
};

// One font's glyphs in the order the drawing first used them (as the PDF writer numbers them,
// after its empty glyph), and the texts each was drawn for.
struct Drawn {
    QRawFont font;
    QList<quint32> order{0};
    QSet<quint32> seen{0};
    QHash<quint32, Texts> texts;
    QList<Cluster> clusters;
    // Readers disagree on the order of several letters under one glyph drawn right to left
    // (poppler reverses them); a single letter reads alike in all.
    QSet<quint32> rightToLeft;
};

struct Fonts {
    QHash<QString, Drawn> byName;
    // The names of the fonts met so far: a font's name table is read once.
    QList<std::pair<QRawFont, QString>> named;
};

Drawn &drawnIn(Fonts &fonts, const QRawFont &font)
{
    auto known = std::find_if(fonts.named.begin(), fonts.named.end(), [&](const auto &n) { return n.first == font; });
    if (known == fonts.named.end())
        known = fonts.named.insert(fonts.named.end(), {font, postScriptName(font)});
    Drawn &d = fonts.byName[known->second];
    if (!d.font.isValid())
        d.font = font;
    return d;
}

bool sameGlyphs(const QList<QGlyphRun> &a, const QList<QGlyphRun> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].rawFont() != b[i].rawFont() || a[i].glyphIndexes() != b[i].glyphIndexes()
            || a[i].positions() != b[i].positions())
            return false;
    return true;
}

// The letters of one cluster: the characters the layout drew with the same glyphs.
void addCluster(Fonts &fonts, const QList<QGlyphRun> &runs, const QString &letters)
{
    if (runs.isEmpty())
        return;
    const QString text = visible(letters);
    if (runs.size() == 1 && runs[0].glyphIndexes().size() == 1) {
        Drawn &d = drawnIn(fonts, runs[0].rawFont());
        const quint32 glyph = runs[0].glyphIndexes()[0];
        d.texts[glyph].add(text);
        if (runs[0].isRightToLeft() && text.toUcs4().size() > 1)
            d.rightToLeft.insert(glyph);
        return;
    }
    // Glyphs of a cluster in several fonts stand for no letter of their own.
    const bool oneFont = runs.size() == 1 && !text.isEmpty();
    for (const QGlyphRun &run : runs) {
        Drawn &d = drawnIn(fonts, run.rawFont());
        const QList<quint32> glyphs = run.glyphIndexes();
        for (qsizetype k = oneFont ? 1 : 0; k < glyphs.size(); ++k)
            d.texts[glyphs[k]].add(QStringView());
        if (oneFont)
            d.clusters.append({glyphs, text});
    }
}

bool anyRightToLeft(const QList<QGlyphRun> &runs)
{
    return std::any_of(runs.begin(), runs.end(), [](const QGlyphRun &r) { return r.isRightToLeft(); });
}

int letterLength(const QString &text, int at, int end)
{
    return text.at(at).isHighSurrogate() && at + 1 < end ? 2 : 1;
}

// The glyphs of the cluster holding the character at `at`, and where the cluster ends: glyphRuns()
// of a range gives every glyph of each cluster the range touches, so neighbours giving the same
// glyphs at the same places share a cluster (the same letter twice is two).
QList<QGlyphRun> clusterAt(const QTextLine &line, const QString &text, int at, int end, int &next)
{
    const QList<QGlyphRun> runs = line.glyphRuns(at, letterLength(text, at, end));
    next = at + letterLength(text, at, end);
    while (next < end && sameGlyphs(line.glyphRuns(next, letterLength(text, next, end)), runs))
        next += letterLength(text, next, end);
    return runs;
}

// Walks the glyphs of `runs`, drawn left to right, along the characters from..to of the line. Most
// letters are drawn with the glyph the font's own map gives them, and stand for it; elsewhere (a
// ligature, a letter and its marks, a form shaped in context) the layout says which letters the
// cluster there holds. False where the glyphs and the letters part ways.
bool alignLetters(Fonts &fonts, const QTextLine &line, const QList<QGlyphRun> &runs, const QString &text, int from,
                  int to)
{
    struct Glyph {
        QRawFont font;
        Drawn *drawn;
        quint32 index;
    };
    QList<Glyph> glyphs;
    for (const QGlyphRun &run : runs) {
        const QRawFont font = run.rawFont();
        Drawn *drawn = &drawnIn(fonts, font);
        for (const quint32 g : run.glyphIndexes())
            glyphs.append({font, drawn, g});
    }
    qsizetype at = 0;
    for (int i = from; i < to;) {
        const int length = letterLength(text, i, to);
        if (at < glyphs.size()) {
            const Glyph &glyph = glyphs[at];
            quint32 own = 0;
            int count = 1;
            if (glyph.font.glyphIndexesForChars(text.constData() + i, length, &own, &count) && count == 1
                && own == glyph.index) {
                const char32_t letter =
                    length == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
                glyph.drawn->texts[glyph.index].add(
                    u_hasBinaryProperty(UChar32(letter), UCHAR_DEFAULT_IGNORABLE_CODE_POINT)
                        ? QStringView()
                        : QStringView(text).mid(i, length));
                ++at;
                i += length;
                continue;
            }
        }
        int next = i;
        const QList<QGlyphRun> cluster = clusterAt(line, text, i, to, next);
        if (anyRightToLeft(cluster))
            return false;
        for (const QGlyphRun &run : cluster) {
            const QRawFont font = run.rawFont();
            for (const quint32 g : run.glyphIndexes()) {
                if (at >= glyphs.size() || glyphs[at].font != font || glyphs[at].index != g)
                    return false;
                ++at;
            }
        }
        addCluster(fonts, cluster, text.mid(i, next - i));
        i = next;
    }
    return at == glyphs.size();
}

// The characters from..to of a line, cluster by cluster.
void replayClusters(Fonts &fonts, const QTextLine &line, const QString &text, int from, int to)
{
    for (int i = from; i < to;) {
        int next = i;
        const QList<QGlyphRun> cluster = clusterAt(line, text, i, to, next);
        addCluster(fonts, cluster, text.mid(i, next - i));
        i = next;
    }
}

// One line as the painter draws it: its glyphs in the order the PDF writer meets them, then
// which characters each glyph stands for; word by word where the line's glyphs and letters part
// ways (right to left, for one), cluster by cluster in a word that still does.
void replayLine(Fonts &fonts, const QTextLine &line, const QString &text)
{
    const QList<QGlyphRun> drawn = line.glyphRuns();
    for (const QGlyphRun &run : drawn) {
        Drawn &d = drawnIn(fonts, run.rawFont());
        for (const quint32 g : run.glyphIndexes())
            if (!d.seen.contains(g)) {
                d.seen.insert(g);
                d.order << g;
            }
    }
    const int start = line.textStart();
    const int end = std::min<int>(start + line.textLength(), int(text.size()));
    if (!anyRightToLeft(drawn) && alignLetters(fonts, line, drawn, text, start, end))
        return;
    for (int from = start; from < end;) {
        int to = from + 1;
        if (text.at(from) != QLatin1Char(' '))
            while (to < end && text.at(to) != QLatin1Char(' '))
                ++to;
        const QList<QGlyphRun> runs = line.glyphRuns(from, to - from);
        if (anyRightToLeft(runs) || !alignLetters(fonts, line, runs, text, from, to))
            replayClusters(fonts, line, text, from, to);
        from = to;
    }
}

// A plain text laid out as QPainter::drawText lays it out in its rectangle, word-wrapped: the
// lines that begin within the rectangle's height.
void replayPlain(Fonts &fonts, const ObjectRecord &r)
{
    QString text = r.laidOut.isEmpty() ? r.text : r.laidOut;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, r.style->font);
    QTextOption option(r.style->align & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(r.style->font).leading();
    qreal height = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(r.rect.width());
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.height();
        if (height >= r.rect.height())
            break;
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i)
        replayLine(fonts, layout.lineAt(i), text);
}

// An "html" text: the lines of its document that begin within its rectangle, block by block.
void replayRich(Fonts &fonts, const ObjectRecord &r)
{
    const std::shared_ptr<QTextDocument> doc =
        r.document ? r.document : detail::richDocument(*r.style, r.text, r.rect.width());
    QAbstractTextDocumentLayout *documentLayout = doc->documentLayout();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout || !block.isVisible())
            continue;
        const qreal top = documentLayout->blockBoundingRect(block).top();
        // A block's layout holds no text of its own: the block has it.
        const QString text = block.text();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (top + line.y() <= r.rect.height())
                replayLine(fonts, line, text);
        }
    }
}

Fonts replay(const Layout &layout, int pages)
{
    Fonts fonts;
    for (const ObjectRecord &r : layout.objects) {
        if (r.page > pages)
            break;
        if ((r.kind != ObjectKind::Text && r.kind != ObjectKind::Field && r.kind != ObjectKind::PageNumber)
            || r.text.isEmpty() || !r.style)
            continue;
        if (r.style->html)
            replayRich(fonts, r);
        else
            replayPlain(fonts, r);
    }
    return fonts;
}

// The writer's map, glyph number to text: none when it is not the plain CMap this reads.
std::optional<QMap<int, QString>> writersMap(const QByteArray &cmap)
{
    enum Kind { Hex, Open, Close, Word };
    struct Token {
        Kind kind;
        QByteArray value;
    };
    QList<Token> tokens;
    for (qsizetype i = 0; i < cmap.size();) {
        const char c = cmap[i];
        if (c == '%') {
            while (i < cmap.size() && cmap[i] != '\n' && cmap[i] != '\r')
                ++i;
        } else if (c == '<' && i + 1 < cmap.size() && cmap[i + 1] == '<') {
            tokens.append({Word, "<<"});
            i += 2;
        } else if (c == '>' && i + 1 < cmap.size() && cmap[i + 1] == '>') {
            tokens.append({Word, ">>"});
            i += 2;
        } else if (c == '<') {
            const qsizetype close = cmap.indexOf('>', i);
            if (close < 0)
                return std::nullopt;
            QByteArray digits = cmap.mid(i + 1, close - i - 1);
            digits.replace(' ', "").replace('\n', "").replace('\r', "").replace('\t', "");
            if (digits.size() % 2)
                digits += '0';
            tokens.append({Hex, QByteArray::fromHex(digits)});
            i = close + 1;
        } else if (c == '[' || c == ']') {
            tokens.append({c == '[' ? Open : Close, QByteArray()});
            ++i;
        } else if (c == '(') {
            // Strings name the map's system; none holds a letter.
            int depth = 0;
            for (; i < cmap.size(); ++i) {
                if (cmap[i] == '\\')
                    ++i;
                else if (cmap[i] == '(')
                    ++depth;
                else if (cmap[i] == ')' && --depth == 0)
                    break;
            }
            ++i;
        } else if (QByteArrayView(" \t\r\n\f").contains(c)) {
            ++i;
        } else {
            const qsizetype from = i;
            while (i < cmap.size() && !QByteArrayView(" \t\r\n\f<>[]()%").contains(cmap[i]))
                ++i;
            tokens.append({Word, cmap.mid(from, i - from)});
        }
    }
    const auto code = [](const QByteArray &b) {
        int v = 0;
        for (const char c : b)
            v = v * 256 + quint8(c);
        return v;
    };
    const auto text = [](const QByteArray &b) {
        QString s;
        for (qsizetype k = 0; k + 1 < b.size(); k += 2)
            s += QChar(char16_t(quint8(b[k]) << 8 | quint8(b[k + 1])));
        return s;
    };
    QMap<int, QString> out;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != Word)
            continue;
        if (tokens[i].value == "beginbfchar") {
            for (++i; i < tokens.size() && tokens[i].kind == Hex; i += 2) {
                if (i + 1 >= tokens.size() || tokens[i + 1].kind != Hex)
                    return std::nullopt;
                out.insert(code(tokens[i].value), text(tokens[i + 1].value));
            }
            if (i >= tokens.size() || tokens[i].value != "endbfchar")
                return std::nullopt;
        } else if (tokens[i].value == "beginbfrange") {
            for (++i; i < tokens.size() && tokens[i].kind == Hex;) {
                if (i + 2 >= tokens.size() || tokens[i + 1].kind != Hex)
                    return std::nullopt;
                const int first = code(tokens[i].value);
                const int last = code(tokens[i + 1].value);
                if (last < first || last - first > 0xFFFF)
                    return std::nullopt;
                if (tokens[i + 2].kind == Hex) {
                    const QString base = text(tokens[i + 2].value);
                    for (int g = first; g <= last; ++g) {
                        QString s = base;
                        if (!s.isEmpty())
                            s.back() = QChar(char16_t(s.back().unicode() + (g - first)));
                        out.insert(g, s);
                    }
                    i += 3;
                } else if (tokens[i + 2].kind == Open) {
                    i += 3;
                    for (int g = first; i < tokens.size() && tokens[i].kind == Hex; ++i, ++g)
                        if (g <= last)
                            out.insert(g, text(tokens[i].value));
                    if (i >= tokens.size() || tokens[i].kind != Close)
                        return std::nullopt;
                    ++i;
                } else {
                    return std::nullopt;
                }
            }
            if (i >= tokens.size() || tokens[i].value != "endbfrange")
                return std::nullopt;
        } else if (tokens[i].value == "begincidchar" || tokens[i].value == "begincidrange"
                   || tokens[i].value == "usecmap") {
            return std::nullopt;
        }
    }
    return out;
}

// How many glyphs the PDF font has, as its embedded font file says (its "maxp" table), else one
// past the last its widths name; -1 when neither can be read.
int glyphCount(QPDFObjectHandle font)
{
    QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
    if (!descendants.isArray() || descendants.getArrayNItems() != 1)
        return -1;
    QPDFObjectHandle cidFont = descendants.getArrayItem(0);
    QPDFObjectHandle file = cidFont.getKey("/FontDescriptor").getKey("/FontFile2");
    if (file.isStream()) {
        try {
            const std::shared_ptr<Buffer> data = file.getStreamData(qpdf_dl_generalized);
            const QByteArray t(reinterpret_cast<const char *>(data->getBuffer()), qsizetype(data->getSize()));
            const auto u16 = [&t](qsizetype at) {
                return at + 2 <= t.size() ? int(qFromBigEndian<quint16>(t.constData() + at)) : -1;
            };
            const int tables = u16(4);
            for (int i = 0; i < tables; ++i) {
                const qsizetype entry = 12 + qsizetype(i) * 16;
                if (t.mid(entry, 4) != "maxp" || entry + 16 > t.size())
                    continue;
                const qsizetype offset = qFromBigEndian<quint32>(t.constData() + entry + 8);
                const int count = u16(offset + 4);
                if (count > 0)
                    return count;
            }
        } catch (const std::exception &) {
        }
    }
    QPDFObjectHandle widths = cidFont.getKey("/W");
    if (!widths.isArray())
        return -1;
    long long count = 0;
    const int n = widths.getArrayNItems();
    for (int i = 0; i < n;) {
        QPDFObjectHandle first = widths.getArrayItem(i);
        if (!first.isInteger() || i + 1 >= n)
            return -1;
        QPDFObjectHandle next = widths.getArrayItem(i + 1);
        if (next.isArray()) {
            count = std::max(count, first.getIntValue() + next.getArrayNItems());
            i += 2;
        } else if (next.isInteger() && i + 2 < n) {
            count = std::max(count, next.getIntValue() + 1);
            i += 3;
        } else {
            return -1;
        }
    }
    return count > 0 && count <= 0x10000 ? int(count) : -1;
}

// The glyph the font's own map gives the letter: where the writer names a letter for a glyph, it
// named the first whose glyph that is.
quint32 glyphOf(const QRawFont &font, const QString &letter)
{
    if (letter.isEmpty() || letter.toUcs4().size() != 1)
        return 0;
    const QList<quint32> g = font.glyphIndexesForString(letter);
    return g.isEmpty() ? 0 : g[0];
}

// The writer's letter is a radical (the first letter sharing the glyph) and the drawn one an
// ideograph: few radicals decompose to their ideograph.
bool radicalFor(const QString &their, const QString &letters)
{
    const QList<uint> a = their.toUcs4();
    const QList<uint> b = letters.toUcs4();
    return a.size() == 1 && b.size() == 1 && u_hasBinaryProperty(UChar32(a[0]), UCHAR_RADICAL)
           && u_hasBinaryProperty(UChar32(b[0]), UCHAR_UNIFIED_IDEOGRAPH);
}

bool outsideFirstPlane(const QString &text)
{
    for (const QChar c : text)
        if (c.isSurrogate())
            return true;
    return false;
}

// The letters for the glyph numbers of one font: the writer's, but where it names none, or a
// letter sharing the glyph with the one drawn (a radical or a compatibility form for its letter,
// a presentation form, a ligature), the text drawn. Empty when nothing changes.
QMap<int, QString> mended(const Drawn &drawn, const QMap<int, QString> &theirs, int count)
{
    // The writer's letters say which glyph each number is; only where every one agrees with the
    // replay's numbering does the replay name the glyphs the writer has no letter for.
    bool numbered = count < 0 || count == drawn.order.size();
    for (auto t = theirs.constBegin(); numbered && t != theirs.constEnd(); ++t)
        numbered = t.key() == 0
                   || (t.key() > 0 && t.key() < drawn.order.size()
                       && (t->isEmpty() || glyphOf(drawn.font, *t) == drawn.order[t.key()]));

    QHash<quint32, Texts> texts = drawn.texts;
    QHash<quint32, QString> theirsByGlyph;
    for (auto t = theirs.constBegin(); t != theirs.constEnd(); ++t)
        if (const quint32 g = glyphOf(drawn.font, *t))
            theirsByGlyph.insert(g, *t);
    for (const Cluster &c : drawn.clusters) {
        bool alone = true;
        for (qsizetype k = 1; k < c.glyphs.size(); ++k)
            alone = alone && theirsByGlyph.value(c.glyphs[k]).isEmpty();
        // No letter of its own where the others have theirs: the text would read twice.
        texts[c.glyphs[0]].add(alone ? QStringView(c.text) : QStringView());
    }

    QMap<int, QString> out = theirs;
    bool changed = false;
    const int last = numbered ? int(drawn.order.size()) - 1 : (theirs.isEmpty() ? 0 : theirs.lastKey());
    for (int n = 1; n <= last; ++n) {
        const QString their = theirs.value(n);
        const quint32 glyph = numbered ? drawn.order[n] : glyphOf(drawn.font, their);
        const Texts drawnFor = texts.value(glyph);
        if (!glyph || !drawnFor.any || drawnFor.several)
            continue;
        const QString letters = drawnFor.one;
        if (letters.isEmpty() || letters == their || letters.size() > 256)
            continue;
        const bool known =
            their.isEmpty() || outsideFirstPlane(letters) || radicalFor(their, letters)
            || (their.normalized(QString::NormalizationForm_KC) == letters.normalized(QString::NormalizationForm_KC)
                && their.normalized(QString::NormalizationForm_C) != letters.normalized(QString::NormalizationForm_C));
        if (!known || (!their.isEmpty() && drawn.rightToLeft.contains(glyph)))
            continue;
        out.insert(n, letters);
        changed = true;
    }
    return changed ? out : QMap<int, QString>();
}

QByteArray cmapText(const QMap<int, QString> &letters)
{
    QByteArray out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    QList<std::pair<int, QString>> entries;
    for (auto l = letters.constBegin(); l != letters.constEnd(); ++l)
        if (!l->isEmpty() && l.key() > 0 && l.key() <= 0xFFFF)
            entries.append({l.key(), *l});
    for (qsizetype from = 0; from < entries.size(); from += 100) {
        const qsizetype n = std::min<qsizetype>(100, entries.size() - from);
        out += QByteArray::number(n) + " beginbfchar\n";
        for (qsizetype k = from; k < from + n; ++k) {
            out += '<' + QByteArray::number(entries[k].first, 16).rightJustified(4, '0').toUpper() + "> <";
            for (const QChar c : entries[k].second)
                out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
            out += ">\n";
        }
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

}  // namespace

void mendPdfText(const QString &fileName, const Layout &layout, int pages)
{
    const Fonts fonts = replay(layout, pages);
    if (fonts.byName.isEmpty())
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray written = file.readAll();
    file.close();

    std::shared_ptr<Buffer> rewritten;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        const std::string description = fileName.toStdString();
        pdf.processMemoryFile(description.c_str(), written.constData(), size_t(written.size()));
        QSet<QString> maps;
        bool changed = false;
        for (QPDFObjectHandle font : pdf.getAllObjects()) {
            if (!font.isDictionaryOfType("/Font", "/Type0"))
                continue;
            QPDFObjectHandle baseFont = font.getKey("/BaseFont");
            QPDFObjectHandle toUnicode = font.getKey("/ToUnicode");
            if (!baseFont.isName() || !toUnicode.isStream())
                continue;
            QString name = QString::fromStdString(baseFont.getName()).mid(1);
            // A subset's tag ("ABCDEF+") before the font's own name.
            if (name.size() > 7 && name.at(6) == QLatin1Char('+'))
                name = name.mid(7);
            const auto drawn = fonts.byName.constFind(name);
            if (drawn == fonts.byName.constEnd())
                continue;
            // A map two fonts share is mended once.
            const QString map = QString::fromStdString(toUnicode.getObjGen().unparse(' '));
            if (maps.contains(map))
                continue;
            maps.insert(map);
            std::optional<QMap<int, QString>> theirs;
            try {
                const std::shared_ptr<Buffer> data = toUnicode.getStreamData(qpdf_dl_generalized);
                theirs = writersMap(
                    QByteArray(reinterpret_cast<const char *>(data->getBuffer()), qsizetype(data->getSize())));
            } catch (const std::exception &) {
                theirs.reset();
            }
            if (!theirs)
                continue;
            const QMap<int, QString> letters = mended(*drawn, *theirs, glyphCount(font));
            if (letters.isEmpty())
                continue;
            const QByteArray text = cmapText(letters);
            toUnicode.replaceStreamData(text.toStdString(), QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
            changed = true;
        }
        if (!changed)
            return;
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.write();
        rewritten = writer.getBufferSharedPointer();
    } catch (const std::exception &) {
        return;
    }
    // Written beside it and put in its place whole: a disk without room for the new file leaves
    // the file as the writer made it. Unbuffered, since QSaveFile's commit does not report what a
    // last flush failed to write.
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const auto size = qint64(rewritten->getSize());
    if (out.write(reinterpret_cast<const char *>(rewritten->getBuffer()), size) != size
        || out.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return;
    }
    out.commit();
}

}  // namespace report
