#include "VelmoraReports.h"

#include "ReportRegistry.h"
#include "report/Report.h"

#include <QString>
#include <memory>

// Resources of a static library are linked in only when named.
static void initResources()
{
    Q_INIT_RESOURCE(velmora);
}

namespace VelmoraReports {

namespace {

std::unique_ptr<report::Report> &slot(bool anglais)
{
    static std::unique_ptr<report::Report> fr;
    static std::unique_ptr<report::Report> en;
    return anglais ? en : fr;
}

report::Report &designer(bool anglais)
{
    std::unique_ptr<report::Report> &r = slot(anglais);
    if (!r) {
        initResources();
        r = std::make_unique<report::Report>(anglais ? QStringLiteral(":/velmora/reports/CRA_Velm.json")
                                                     : QStringLiteral(":/velmora/reports/CR_Velm.json"));
    }
    return *r;
}

}  // namespace

report::Report &CR_Velm()
{
    return designer(false);
}

report::Report &CRA_Velm()
{
    return designer(true);
}

void Register()
{
    ReportRegistry::registerReport(QStringLiteral("Velmora"), QStringLiteral("F"), [] { return &CR_Velm(); });
    ReportRegistry::registerReport(QStringLiteral("Velmora"), QStringLiteral("A"), [] { return &CRA_Velm(); });
}

}  // namespace VelmoraReports
