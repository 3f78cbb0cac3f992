/*
 * Holds the properties of all object kinds in one class; the accessors that belong to some kinds
 * only check the kind first and throw for the others. A field's value is taken from the report's
 * recordset at each call, so it follows the current row. Handlers may change text, position,
 * picture and suppression, and restoreTemplate puts back the copy kept in m_template.
 */
#include "report/ReportObject.h"

#include "AppError.h"
#include "db/Recordset.h"
#include "report/Report.h"
#include "report/Section.h"

#include <QFileInfo>

namespace report {

ReportObject::ReportObject(Section &section, QString name, ObjectKind kind)
    : m_section(section),
      m_name(std::move(name)),
      m_kind(kind)
{
}

void ReportObject::requireKind(bool ok, const char *member) const
{
    if (!ok)
        throw AppError(
            err::NotSupported,
            QStringLiteral("Propriété ou méthode non gérée par cet objet : %1.%2").arg(m_name, QLatin1String(member)));
}

QString ReportObject::text() const
{
    requireKind(m_kind == ObjectKind::Text || m_kind == ObjectKind::PageNumber, "Text");
    return m_text;
}

void ReportObject::setText(const QString &text)
{
    requireKind(m_kind == ObjectKind::Text || m_kind == ObjectKind::PageNumber, "Text");
    m_text = text;
}

QString ReportObject::column() const
{
    requireKind(m_kind == ObjectKind::Field, "Column");
    return m_column;
}

QString ReportObject::format() const
{
    requireKind(m_kind == ObjectKind::Field, "Format");
    return m_format;
}

// A sum goes through all the rows and never looks at the current one; a plain field reads the
// current row alone. Nothing is cached between calls.
QVariant ReportObject::value() const
{
    requireKind(m_kind == ObjectKind::Field, "Value");
    const Report &report = m_section.report();
    const db::Recordset *rows = report.dataSource();
    if (m_sum) {
        if (!rows || !rows->isOpen())
            return QVariant();
        const int field = rows->requireFieldIndex(m_column);
        // An open recordset without rows returns this as it stands: a Currency, not an invalid
        // QVariant.
        Currency total;
        for (int row = 0; row < rows->RecordCount(); ++row) {
            const QVariant v = rows->valueAt(row, field);
            // Amounts of 10, Null and 5 give 15. What does not convert to Currency is added by way
            // of a double.
            if (v.isValid() && !v.isNull())
                total += v.canConvert<Currency>() ? v.value<Currency>() : Currency::fromDouble(v.toDouble());
        }
        return QVariant::fromValue(total);
    }
    const int row = report.currentRow();
    if (!rows || !rows->isOpen() || row < 0 || row >= rows->RecordCount())
        return QVariant();
    return rows->valueAt(row, rows->requireFieldIndex(m_column));
}

// Needs no kind check of its own: value() throws for any other kind, under the name "Value".
QString ReportObject::displayText() const
{
    return m_fieldFormat.apply(value());
}

void ReportObject::setPicture(const QString &fileName)
{
    requireKind(m_kind == ObjectKind::Picture, "Picture");
    if (fileName.isEmpty()) {  // no name: no picture, as the old picture loader did
        m_picture = QImage();
        return;
    }
    if (!QFileInfo::exists(fileName))
        throw AppError(err::FileNotFound, QStringLiteral("Fichier introuvable : %1").arg(fileName));
    QImage image(fileName);
    if (image.isNull())
        throw AppError(err::BadPicture, QStringLiteral("Image incorrecte : %1").arg(fileName));
    m_picture = image;
}

// No kind check: every kind has these members, used or not.
void ReportObject::restoreTemplate()
{
    m_left = m_template.left;
    m_top = m_template.top;
    m_suppressed = m_template.suppressed;
    m_text = m_template.text;
    m_picture = m_template.picture;
}

void ReportObject::clearPicture()
{
    requireKind(m_kind == ObjectKind::Picture, "Picture");
    m_picture = QImage();
}

}  // namespace report
