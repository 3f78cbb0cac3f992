#include "ReportRegistry.h"

#include "report/Report.h"

#include <QCoreApplication>
#include <QHash>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <deque>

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

void ReportRegistry::prepareWhenIdle(const QString &language)
{
    static QSet<QString> asked;
    if (asked.contains(language) || !QCoreApplication::instance())
        return;
    asked.insert(language);
    // The codes, each with its provider for that language; the reports are made when their turn comes.
    QHash<QString, Provider> reports;
    for (auto it = providers().cbegin(); it != providers().cend(); ++it)
        if (it.key().second == language || (it.key().second.isEmpty() && !reports.contains(it.key().first)))
            reports.insert(it.key().first, it.value());
    auto waiting = std::make_shared<std::deque<Provider>>();
    for (const Provider &provider : std::as_const(reports))
        if (provider)
            waiting->push_back(provider);

    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(0);
    auto current = std::make_shared<report::Report *>(nullptr);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, waiting, current] {
        try {
            if (!*current) {
                if (waiting->empty()) {
                    timer->deleteLater();
                    return;
                }
                const Provider provider = waiting->front();
                waiting->pop_front();
                *current = provider();
                return;
            }
            if (!(*current)->prepareNextText())
                *current = nullptr;
        } catch (...) {
            // Its View/Print will make it again and report what went wrong.
            *current = nullptr;
        }
    });
    timer->start();
}
