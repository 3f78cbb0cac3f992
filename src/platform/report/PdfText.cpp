#include "report/PdfText.h"

#include "report/Layout.h"

#include <QFile>
#include <QGlyphRun>
#include <QHash>
#include <QMap>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>
#include <QtEndian>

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

// One font's glyphs in the order the drawing first used them (as the PDF writer numbers them,
// after its empty glyph), and the letter each stands for.
struct Drawn {
    QRawFont font;
    QList<quint32> order{0};
    QHash<quint32, QString> letter;
};

QString hex(const QString &s)
{
    QString out;
    for (const QChar c : s)
        out += QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return out;
}

QString fromHex(const QString &h)
{
    QString s;
    for (qsizetype i = 0; i + 4 <= h.size(); i += 4)
        s += QChar(char16_t(h.mid(i, 4).toUInt(nullptr, 16)));
    return s;
}

// The letters of the writer's own map, by glyph number: each range and each single glyph.
QMap<int, QString> writersMap(const QString &cmap)
{
    QMap<int, QString> out;
    static const QRegularExpression range(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(\\[[^\\]]*\\]|<[0-9A-Fa-f]+>)"));
    static const QRegularExpression value(QStringLiteral("<([0-9A-Fa-f]+)>"));
    const qsizetype from = cmap.indexOf(QLatin1String("endcodespacerange"));
    for (auto m = range.globalMatch(cmap, from < 0 ? 0 : from); m.hasNext();) {
        const QRegularExpressionMatch r = m.next();
        const int first = r.captured(1).toInt(nullptr, 16);
        const int last = r.captured(2).toInt(nullptr, 16);
        const QString target = r.captured(3);
        if (target.startsWith(QLatin1Char('['))) {
            int g = first;
            for (auto v = value.globalMatch(target); v.hasNext() && g <= last; ++g)
                out.insert(g, fromHex(v.next().captured(1)));
        } else {
            const QString base = fromHex(target.mid(1, target.size() - 2));
            for (int g = first; g <= last; ++g) {
                QString s = base;
                if (!s.isEmpty())
                    s.back() = QChar(char16_t(s.back().unicode() + (g - first)));
                out.insert(g, s);
            }
        }
    }
    return out;
}

}  // namespace

void mendPdfText(const QString &fileName, const Layout &layout, int pages)
{
    // Replays the drawing's letters font by font, in the order they were drawn.
    QHash<QString, Drawn> fonts;
    for (const ObjectRecord &r : layout.objects) {
        if (r.page > pages)
            break;
        if ((r.kind != ObjectKind::Text && r.kind != ObjectKind::Field && r.kind != ObjectKind::PageNumber)
            || r.text.isEmpty() || !r.style || r.style->html)
            continue;
        const QString text = r.laidOut.isEmpty() ? r.text : r.laidOut;
        QTextLayout line(text, r.style->font);
        line.beginLayout();
        line.createLine();
        line.endLayout();
        for (qsizetype i = 0; i < text.size();) {
            const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            for (const QGlyphRun &run : line.glyphRuns(int(i), length)) {
                const QString name = postScriptName(run.rawFont());
                Drawn &d = fonts[name];
                if (!d.font.isValid())
                    d.font = run.rawFont();
                const QList<quint32> glyphs = run.glyphIndexes();
                for (const quint32 g : glyphs) {
                    if (!d.order.contains(g))
                        d.order << g;
                    if (glyphs.size() == 1 && !d.letter.contains(g))
                        d.letter.insert(g, text.mid(i, length));
                }
            }
            i += length;
        }
    }

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray pdf = file.readAll();
    file.close();
    const QString latin = QString::fromLatin1(pdf);
    static const QRegularExpression type0(
        QStringLiteral("/Subtype /Type0\\s*/BaseFont /([^\\s/]+)[^>]*?/ToUnicode (\\d+) 0 R"));
    QByteArray update;
    QList<std::pair<int, qsizetype>> written;
    for (auto m = type0.globalMatch(latin); m.hasNext();) {
        const QRegularExpressionMatch f = m.next();
        const auto drawn = fonts.constFind(f.captured(1));
        if (drawn == fonts.constEnd())
            continue;
        const int object = f.captured(2).toInt();
        const QRegularExpression body(
            QStringLiteral("\\n%1 0 obj\\s*<<[^>]*>>\\s*stream\\r?\\n(.*?)endstream").arg(object),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch b = body.match(latin);
        if (!b.hasMatch())
            continue;
        const QString cmap = b.captured(1);
        const QMap<int, QString> theirs = writersMap(cmap);
        // Where the writer named another letter than the one drawn, it named the first letter
        // sharing that glyph (a radical for its ideograph), or none at all outside the first
        // plane. Any other difference means the replay is not the drawing: that font stays as written.
        bool same = true;
        bool differs = false;
        QMap<int, QString> ours;
        for (qsizetype n = 1; n < drawn->order.size(); ++n) {
            const QString letter = drawn->letter.value(drawn->order[n]);
            const QString their = theirs.value(int(n));
            if (letter.isEmpty()) {
                if (!their.isEmpty())
                    ours.insert(int(n), their);
                continue;
            }
            ours.insert(int(n), letter);
            if (their == letter)
                continue;
            const QList<quint32> g = drawn->font.glyphIndexesForString(their);
            if (!their.isEmpty() && (g.size() != 1 || g[0] != drawn->order[n])) {
                same = false;
                break;
            }
            differs = true;
        }
        for (auto t = theirs.constBegin(); t != theirs.constEnd(); ++t)
            if (t.key() >= drawn->order.size())
                same = false;
        if (!same || !differs)
            continue;
        QString mended = QStringLiteral("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                                        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                                        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                                        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
        const QList<int> glyphs = ours.keys();
        for (qsizetype from = 0; from < glyphs.size(); from += 100) {
            const qsizetype n = std::min<qsizetype>(100, glyphs.size() - from);
            mended += QStringLiteral("%1 beginbfchar\n").arg(n);
            for (qsizetype k = from; k < from + n; ++k)
                mended += QStringLiteral("<%1> <%2>\n")
                              .arg(glyphs[k], 4, 16, QLatin1Char('0'))
                              .arg(hex(ours.value(glyphs[k])));
            mended += QStringLiteral("endbfchar\n");
        }
        mended += QStringLiteral("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
        const QByteArray stream = mended.toLatin1();
        written.append({object, pdf.size() + update.size()});
        update += QByteArray::number(object) + " 0 obj\n<< /Length " + QByteArray::number(stream.size())
                  + " >>\nstream\n" + stream + "endstream\nendobj\n";
    }
    if (written.isEmpty())
        return;

    // An update appended to the file: the writer's objects stay as they are, the new maps
    // replace the old ones for every reader.
    static const QRegularExpression trailer(QStringLiteral("trailer\\s*<<(.*?)>>\\s*startxref\\s*(\\d+)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QRegularExpressionMatch t;
    for (auto m = trailer.globalMatch(latin); m.hasNext();)
        t = m.next();
    if (!t.hasMatch())
        return;
    static const QRegularExpression key(QStringLiteral("/(Size|Root|Info) ([^/]+)"));
    QByteArray keys;
    for (auto m = key.globalMatch(t.captured(1)); m.hasNext();) {
        const QRegularExpressionMatch k = m.next();
        keys += "/" + k.captured(1).toLatin1() + " " + k.captured(2).trimmed().toLatin1() + "\n";
    }
    QByteArray tail = pdf.endsWith('\n') ? QByteArray() : QByteArray("\n");
    const qsizetype xref = pdf.size() + tail.size() + update.size();
    for (auto &w : written)
        w.second += tail.size();
    QByteArray table = "xref\n";
    for (const auto &[object, offset] : written)
        table +=
            QByteArray::number(object) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    table += "trailer\n<<\n" + keys + "/Prev " + t.captured(2).toLatin1() + "\n>>\nstartxref\n"
             + QByteArray::number(xref) + "\n%%EOF\n";
    // Unbuffered: what the disk refused is known at the write, not at some later flush.
    if (!file.open(QIODevice::Append | QIODevice::Unbuffered))
        return;
    // A disk without room for the whole update leaves the file as the writer made it: half an
    // update at its end would hide the file's last table from its readers.
    const QByteArray added = tail + update + table;
    if (file.write(added) != added.size())
        file.resize(pdf.size());
}

}  // namespace report
