#pragma once

#include <QFont>
#include <QString>

class QJsonObject;

namespace report {
class Report;
class Section;
}  // namespace report

namespace report::detail {

// Builds a report instance from its JSON template (format: Report.h). Every fault of the
// template is an AppError err::BadTemplate naming what is wrong.
class TemplateReader
{
public:
    static void read(Report &root, const QString &path);

    // The font an object prints in: the Windows families of the old templates map onto the
    // DejaVu families every Debian machine has. Sized in twips.
    static QFont makeFont(const QString &family, double points, bool bold, bool italic, bool underline);

private:
    struct FontDef {
        QString family = QStringLiteral("Arial");
        double size = 10;
        bool bold = false;
        bool italic = false;
        bool underline = false;
    };

    TemplateReader(Report &root, QString dir) : m_root(root), m_dir(std::move(dir)) {}
    void readRoot(const QJsonObject &doc);
    void readReport(Report &report, const QJsonObject &def, const FontDef &font, const QJsonObject &subreports);
    void readSection(Report &report, const QJsonObject &def, const FontDef &font, const QJsonObject &subreports);
    void readObject(Section &section, const QJsonObject &def, const FontDef &font, const QJsonObject &subreports);
    FontDef readFont(const QJsonObject &def, const FontDef &inherited, const QString &where) const;

    Report &m_root;
    QString m_dir;  // pictures named relative to the template are found here
};

}  // namespace report::detail
