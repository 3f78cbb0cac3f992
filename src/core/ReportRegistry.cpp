#include "ReportRegistry.h"

#include <QHash>
#include <QPair>

namespace {

QHash<QPair<QString, QString>, ReportRegistry::Provider> &providers()
{
    static QHash<QPair<QString, QString>, ReportRegistry::Provider> map;
    return map;
}

}  // namespace

void ReportRegistry::registerReport(const QString &code, const QString &language, Provider provider)
{
    providers().insert(qMakePair(code, language), std::move(provider));
}

report::Report *ReportRegistry::find(const QString &code, const QString &language)
{
    const auto &map = providers();
    auto it = map.constFind(qMakePair(code, language));
    if (it == map.cend())
        it = map.constFind(qMakePair(code, QString()));
    if (it == map.cend() || !*it)
        return nullptr;
    return (*it)();
}
