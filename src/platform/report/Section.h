#pragma once

#include "report/ReportObject.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace report {

class Report;
namespace detail {
class Engine;
class TemplateReader;
}  // namespace detail

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Details, GroupFooter, ReportFooter, PageFooter };

// A band of a report. Its Format handler runs each time the engine formats it, before the
// engine lays it out with the properties as the handler left them.
class Section
{
public:
    using FormatHandler = std::function<void(Section &)>;

    Section(Report &report, QString name, SectionKind kind);
    Section(const Section &) = delete;
    Section &operator=(const Section &) = delete;

    const QString &name() const { return m_name; }
    // "Section5" in the main report, "SubRembPrimes_Section5" in a subreport.
    QString qualifiedName() const;
    SectionKind kind() const { return m_kind; }
    Report &report() const { return m_report; }
    int height() const { return m_height; }
    const QString &groupBy() const { return m_groupBy; }
    bool newPageBefore() const { return m_newPageBefore; }
    bool newPageAfter() const { return m_newPageAfter; }
    // A heading: it goes to the next page rather than end one apart from what follows it.
    bool keepWithNext() const { return m_keepWithNext; }
    // A further block of the section printed before it: it starts no page apart from it.
    bool keepWithPrevious() const { return m_keepWithPrevious; }

    bool suppressed() const { return m_suppressed; }
    void setSuppress(bool suppress) { m_suppressed = suppress; }

    // Throws AppError 9 when the section has no object of that name.
    ReportObject &object(const QString &name) const;
    ReportObject *findObject(const QString &name) const;
    const std::vector<std::unique_ptr<ReportObject>> &objects() const { return m_objects; }

private:
    friend class Report;
    friend class detail::Engine;
    friend class detail::TemplateReader;

    Report &m_report;
    QString m_name;
    SectionKind m_kind;
    int m_height = 0;
    QString m_groupBy;
    bool m_newPageBefore = false;
    bool m_newPageAfter = false;
    bool m_keepWithNext = false;
    bool m_keepWithPrevious = false;
    bool m_suppressed = false;
    std::vector<std::unique_ptr<ReportObject>> m_objects;
    FormatHandler m_handler;
};

}  // namespace report
