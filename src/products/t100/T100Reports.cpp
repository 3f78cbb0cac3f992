#include "T100Reports.h"

#include "ReportRegistry.h"
#include "modUtil.h"
#include "report/Report.h"

#include <QString>
#include <QVariant>
#include <memory>

// Resources of a static library are linked in only when named.
static void initResources()
{
    Q_INIT_RESOURCE(t100);
}

namespace T100Reports {

namespace {

void evenements(report::Report &r)
{
    // The owner's lines print only for an owner: his name is the empty text without one.
    r.onFormat(QStringLiteral("Section10"), [](report::Section &s) {
        const QVariant valeur = s.object(QStringLiteral("fldTeste")).value();
        const bool vide = valeur.isValid() && !valeur.isNull() && valeur.toString().isEmpty();
        s.object(QStringLiteral("fldDependant")).setSuppress(vide);
        s.object(QStringLiteral("txtDependant")).setSuppress(vide);
    });
    r.onFormat(QStringLiteral("Section7"), [](report::Section &s) {
        s.object(QStringLiteral("txtDateImpression")).setText(modUtil::FormatDateImpression(QStringLiteral("F")));
    });
}

}  // namespace

report::Report &CRW_T100_DSR()
{
    static std::unique_ptr<report::Report> r;
    if (!r) {
        initResources();
        auto nouveau = std::make_unique<report::Report>(QStringLiteral(":/t100/reports/CRW_T100_DSR.json"));
        evenements(*nouveau);
        r = std::move(nouveau);
    }
    return *r;
}

void Register()
{
    ReportRegistry::registerReport(QStringLiteral("T100"), QString(), [] { return &CRW_T100_DSR(); });
}

}  // namespace T100Reports
