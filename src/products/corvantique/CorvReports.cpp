#include "CorvReports.h"

#include "ReportRegistry.h"
#include "db/Recordset.h"
#include "modUtil.h"
#include "report/Report.h"

#include <QString>
#include <QVariant>
#include <memory>

// Resources of a static library are linked in only when named.
static void initResources()
{
    Q_INIT_RESOURCE(corvantique);
}

namespace CorvReports {

namespace {

bool vide(const QVariant &valeur)
{
    return !valeur.isValid() || valeur.isNull() || valeur.toString().isEmpty();
}

// The page footer of every page: the day's date as the illustration prints it.
void Section7_Format(report::Section &s)
{
    s.object(QStringLiteral("txtDateImpression")).setText(modUtil::FormatDateImpression(QStringLiteral("F")));
}

void evenements(report::Report &r)
{
    r.onFormat(QStringLiteral("Section7"), Section7_Format);
    // The cash values are shown only when there are some (the form offers no coverage that has
    // them any more); the notice on dependants only when it says something.
    r.onFormat(QStringLiteral("SectionValeurs"), [&r](report::Section &s) {
        const db::Recordset *valeurs = r.subreport(QStringLiteral("SubValeurRachat")).dataSource();
        s.setSuppress(!valeurs || valeurs->RecordCount() == 0);
    });
    r.onFormat(QStringLiteral("SectionMessage"),
               [](report::Section &s) { s.setSuppress(vide(s.object(QStringLiteral("fldMessage")).value())); });
}

}  // namespace

report::Report &CRW_CORV_DSR()
{
    static std::unique_ptr<report::Report> r;
    if (!r) {
        initResources();
        auto nouveau = std::make_unique<report::Report>(QStringLiteral(":/corvantique/reports/CRW_CORV_DSR.json"));
        evenements(*nouveau);
        r = std::move(nouveau);
    }
    return *r;
}

void Register()
{
    ReportRegistry::registerReport(QStringLiteral("Corv"), QString(), [] { return &CRW_CORV_DSR(); });
}

}  // namespace CorvReports
