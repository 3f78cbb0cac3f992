#include "report/RichText.h"

#include "report/ReportObject.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <vector>

namespace report::detail {

namespace {

std::shared_ptr<QTextDocument> layOutRich(const Style &style, const QString &html, int width)
{
    auto doc = std::make_shared<QTextDocument>();
    doc->setDocumentMargin(0);
    doc->setDefaultFont(style.font);
    QTextOption option = doc->defaultTextOption();
    option.setAlignment(style.align & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
    // Fonts are sized in twips, so pixels here are twips.
    const int half = style.font.pixelSize() / 2;
    doc->setDefaultStyleSheet(QStringLiteral("p { margin-top: 0px; margin-bottom: %1px; } body { color: %2; }")
                                  .arg(half)
                                  .arg(style.color.name()));
    doc->setHtml(html);
    doc->setTextWidth(width);
    // Laid out now, once: the measure and every drawing read the same layout.
    doc->size();
    return doc;
}

// Enough for every fixed text of the templates; texts made of a document's data come and go.
constexpr qsizetype MaxKept = 512;

}  // namespace

std::shared_ptr<QTextDocument> richDocument(const Style &style, const QString &html, int width)
{
    static QHash<QString, std::shared_ptr<QTextDocument>> kept;
    const QString key = style.font.key() + QLatin1Char('\n')
                        + QString::number(int(style.align & Qt::AlignHorizontal_Mask)) + QLatin1Char('\n')
                        + style.color.name(QColor::HexArgb) + QLatin1Char('\n') + QString::number(width)
                        + QLatin1Char('\n') + html;
    if (const auto found = kept.constFind(key); found != kept.constEnd())
        return *found;
    if (kept.size() >= MaxKept)
        kept.clear();
    std::shared_ptr<QTextDocument> doc = layOutRich(style, html, width);
    kept.insert(key, doc);
    return doc;
}

namespace {

// What may stand inside a run of digits: the separators of amounts, dates and telephone numbers.
bool insideNumber(QChar c)
{
    static const QString separators = QStringLiteral(" ,.'/:-\u00A0\u2009\u202F\u2019\u2010\u2011\u2013\u2212");
    return separators.contains(c);
}

// What may begin or end one: a sign, a currency, a parenthesis of a negative amount or an area code.
bool opensNumber(QChar c)
{
    return QStringLiteral("(+-$\u20AC\u00A3\u2212").contains(c);
}

bool closesNumber(QChar c)
{
    return QStringLiteral(")$%\u20AC\u00A3").contains(c);
}

// For each character of the text, whether it belongs to a run of digits and their separators
// ("$1,000,000.00", "100 000,00 $", "(514) 555-1234"), which no line may end inside.
std::vector<bool> numberRuns(const QString &text)
{
    std::vector<bool> in(size_t(text.size()), false);
    const auto part = [](QChar c) { return c.isDigit() || insideNumber(c) || opensNumber(c) || closesNumber(c); };
    for (qsizetype i = 0; i < text.size();) {
        if (!part(text[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && part(text[end]))
            ++end;
        qsizetype first = i;
        qsizetype last = end - 1;
        while (first <= last && !text[first].isDigit() && !opensNumber(text[first]))
            ++first;
        while (last >= first && !text[last].isDigit() && !closesNumber(text[last]))
            --last;
        bool digits = false;
        for (qsizetype k = first; k <= last && !digits; ++k)
            digits = text[k].isDigit();
        for (qsizetype k = first; digits && k <= last; ++k)
            in[size_t(k)] = true;
        i = end;
    }
    return in;
}

}  // namespace

QString numbersHeld(const QString &text)
{
    if (!text.contains(QLatin1Char(' ')) || std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return text;
    const std::vector<bool> number = numberRuns(text);
    QString held = text;
    for (qsizetype i = 1; i + 1 < held.size(); ++i)
        if (held[i] == QLatin1Char(' ') && number[size_t(i - 1)] && number[size_t(i + 1)])
            held[i] = QChar::Nbsp;
    return held;
}

QString brokenWords(const QFont &font, const QString &text, int width)
{
    const QFontMetricsF metrics(font);
    if (width <= 0 || metrics.horizontalAdvance(text) <= width)
        return text;
    const std::vector<bool> number = numberRuns(text);
    QString out;
    out.reserve(text.size() + 4);
    // What lies between two places where a line may end is laid out whole, unless it is wider
    // than a line: then it ends a line where it fills one, but never inside a number.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    const auto hangul = [&text](qsizetype at) { return text.at(at).script() == QChar::Script_Hangul; };
    for (qsizetype to = breaks.toNextBoundary(); to != -1; to = breaks.toNextBoundary()) {
        // The drawing ends a line of Korean between words only, never between two of its letters.
        if (to > 0 && to < text.size() && hangul(to - 1) && hangul(to))
            continue;
        const QString segment = text.mid(from, to - from);
        const qsizetype offset = from;
        from = to;
        if (metrics.horizontalAdvance(segment.trimmed()) <= width) {
            out += segment;
            continue;
        }
        const auto mayEnd = [&](qsizetype at) {
            return at >= segment.size() || !number[size_t(offset + at - 1)] || !number[size_t(offset + at)];
        };
        QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, segment);
        qsizetype start = 0;
        qsizetype fits = 0;  // the last place a line may end at, within what fits on the line begun at `start`
        for (qsizetype end = letters.toNextBoundary(); end != -1; end = letters.toNextBoundary()) {
            if (fits > start && metrics.horizontalAdvance(segment.mid(start, end - start).trimmed()) > width) {
                out += segment.mid(start, fits - start);
                out += QChar::LineSeparator;
                start = fits;
            }
            if (mayEnd(end))
                fits = end;
        }
        out += segment.mid(start);
    }
    return out;
}

}  // namespace report::detail
