/*
 * Gives a section its full name and finds its objects. findObject answers null for an unknown name
 * and object() throws, so the first suits a question and the second a name that must exist.
 */
#include "report/Section.h"

#include "AppError.h"
#include "report/Report.h"

namespace report {

Section::Section(Report &report, QString name, SectionKind kind)
    : m_report(report),
      m_name(std::move(name)),
      m_kind(kind)
{
}

QString Section::qualifiedName() const
{
    return m_report.parent() ? m_report.name() + QLatin1Char('_') + m_name : m_name;
}

// Compares names exactly, case included.
ReportObject *Section::findObject(const QString &name) const
{
    for (const auto &o : m_objects)
        if (o->name() == name)
            return o.get();
    return nullptr;
}

ReportObject &Section::object(const QString &name) const
{
    if (ReportObject *o = findObject(name))
        return *o;
    throw AppError(err::NotFound,
                   QStringLiteral("Objet introuvable dans la section %1 : %2").arg(qualifiedName(), name));
}

}  // namespace report
