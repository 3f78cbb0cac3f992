#pragma once

#include "report/FieldFormat.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QVariant>

namespace report {

class Section;
namespace detail {
class TemplateReader;
}

enum class ObjectKind { Text, Field, Picture, Line, Box, Subreport, PageNumber };

// How an object looks, as the template gives it; the program never changes it.
struct Style {
    QFont font;  // sized in twips (pixel size = points x 20), so layout does not depend on the device
    Qt::Alignment align = Qt::AlignLeft;
    QColor color = Qt::black;
    QColor background;  // invalid: transparent
    int border = 0;     // twips; 0: none. The stroke width of a line object.
    QColor borderColor = Qt::black;
    bool canGrow = false;
    bool html = false;      // a text object's text is HTML (paragraphs, bold, italic, line breaks)
    bool barcode = false;   // a picture object's picture is a barcode: drawn one bit a pixel, module by module
    int largestModule = 0;  // twips; a barcode's module prints no wider (0: as wide as the object allows)
};

// One object of a section. Geometry is in twips, relative to its section (and, in a
// subreport, to the subreport's left edge). What a Format handler sets stays set on the
// report instance until a handler sets it again.
class ReportObject
{
public:
    ReportObject(Section &section, QString name, ObjectKind kind);
    ReportObject(const ReportObject &) = delete;
    ReportObject &operator=(const ReportObject &) = delete;

    const QString &name() const { return m_name; }
    ObjectKind kind() const { return m_kind; }
    Section &section() const { return m_section; }

    int left() const { return m_left; }
    void setLeft(int twips) { m_left = twips; }
    int top() const { return m_top; }
    void setTop(int twips) { m_top = twips; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool suppressed() const { return m_suppressed; }
    void setSuppress(bool suppress) { m_suppressed = suppress; }

    // Text and page-number objects (the latter: a pattern with {n} and {m}).
    QString text() const;
    void setText(const QString &text);

    // Field objects: the column and how its value is shown (see formatValue).
    QString column() const;
    QString format() const;
    // The value in the row being formatted; an invalid QVariant for Null, and outside a
    // formatting or when the report has no rows bound. A "sum" field gives the total of its
    // column over all the report's rows (Null counting as 0), wherever it is formatted.
    QVariant value() const;
    // The value as the field prints it.
    QString displayText() const;

    // Picture objects. A name without a folder is read from the current folder. Throws AppError
    // 53 when the file is missing and 481 when it is not a picture; the picture is then unchanged.
    // An empty name leaves the object without a picture.
    void setPicture(const QString &fileName);
    void clearPicture();
    bool hasPicture() const { return !m_picture.isNull(); }
    const QImage &picture() const { return m_picture; }

    const Style &style() const { return m_style; }
    // A caption prints only when the object of its section that it names prints a text.
    const QString &captionOf() const { return m_captionOf; }
    // A text or field whose line closes up when it prints nothing.
    bool closeUp() const { return m_closeUp; }

    // Back to what the template gives: text, position, picture, suppressed state.
    void restoreTemplate();

private:
    friend class detail::TemplateReader;
    void requireKind(bool ok, const char *member) const;

    Section &m_section;
    QString m_name;
    ObjectKind m_kind;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_suppressed = false;
    QString m_text;
    QString m_column;
    QString m_format;
    bool m_sum = false;
    detail::FieldFormat m_fieldFormat;  // m_format, read once
    QImage m_picture;
    Style m_style;
    QString m_captionOf;
    bool m_closeUp = false;

    struct Template {
        int left = 0, top = 0;
        bool suppressed = false;
        QString text;
        QImage picture;
    } m_template;  // kept when the template is read
};

}  // namespace report
