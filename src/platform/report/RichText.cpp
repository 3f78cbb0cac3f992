#include "report/RichText.h"

#include "report/ReportObject.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextOption>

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

QString brokenWords(const QFont &font, const QString &text, int width)
{
    const QFontMetricsF metrics(font);
    if (width <= 0 || metrics.horizontalAdvance(text) <= width)
        return text;
    QString out;
    out.reserve(text.size() + 4);
    // What lies between two places where a line may end is laid out whole, unless it is wider
    // than a line: then it ends a line wherever it fills one.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    for (qsizetype to = breaks.toNextBoundary(); to != -1; to = breaks.toNextBoundary()) {
        const QString piece = text.mid(from, to - from);
        from = to;
        if (metrics.horizontalAdvance(piece.trimmed()) <= width) {
            out += piece;
            continue;
        }
        QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, piece);
        qsizetype start = 0;
        qsizetype fits = 0;  // the end of the last letter that fits on the line begun at `start`
        for (qsizetype end = letters.toNextBoundary(); end != -1; end = letters.toNextBoundary()) {
            if (fits > start && metrics.horizontalAdvance(piece.mid(start, end - start).trimmed()) > width) {
                out += piece.mid(start, fits - start);
                out += QChar::LineSeparator;
                start = fits;
            }
            fits = end;
        }
        out += piece.mid(start);
    }
    return out;
}

}  // namespace report::detail
