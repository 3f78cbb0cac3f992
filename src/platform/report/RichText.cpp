#include "report/RichText.h"

#include "report/ReportObject.h"

#include <QTextDocument>
#include <QTextOption>

namespace report::detail {

std::unique_ptr<QTextDocument> richDocument(const Style &style, const QString &html, int width)
{
    auto doc = std::make_unique<QTextDocument>();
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
    return doc;
}

}  // namespace report::detail
