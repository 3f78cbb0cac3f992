/*
 * Keeps one table of report providers keyed by code and language, and serves it in two ways: a
 * lookup on demand, and a background pass that prepares report texts from a zero-interval timer.
 * Both choose a provider by the same rule. The background pass copies its providers when it is
 * asked for, so reports have to be registered before that.
 */
#include "ReportRegistry.h"

#include "report/Report.h"

#include <QCoreApplication>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QTimer>
#include <deque>

namespace {

QHash<QPair<QString, QString>, ReportRegistry::Provider> &providers()
{
    // Built on the first call, so a registration made during static initialisation finds it ready.
    static QHash<QPair<QString, QString>, ReportRegistry::Provider> map;
    return map;
}

// The provider for that code under that language: the very language's, else every language's.
ReportRegistry::Provider providerFor(const QString &code, const QString &language)
{
    const auto &map = providers();
    auto it = map.constFind(qMakePair(code, language));
    if (it == map.cend())
        it = map.constFind(qMakePair(code, QString()));
    return it == map.cend() ? ReportRegistry::Provider() : *it;
}

}  // namespace

void ReportRegistry::registerReport(const QString &code, const QString &language, Provider provider)
{
    providers().insert(qMakePair(code, language), std::move(provider));
}

report::Report *ReportRegistry::find(const QString &code, const QString &language)
{
    const Provider provider = providerFor(code, language);
    return provider ? provider() : nullptr;
}

void ReportRegistry::prepareWhenIdle(const QString &language)
{
    static QSet<QString> asked;
    // Without an application the language is not marked as asked, and a later call can still start
    // the work.
    if (asked.contains(language) || !QCoreApplication::instance())
        return;
    asked.insert(language);
    // Each code's provider for that language, as find picks it; the reports are made when their turn comes.
    QSet<QString> codes;
    for (auto it = providers().cbegin(); it != providers().cend(); ++it)
        codes.insert(it.key().first);
    auto waiting = std::make_shared<std::deque<Provider>>();
    for (const QString &code : std::as_const(codes))
        if (Provider provider = providerFor(code, language))
            waiting->push_back(std::move(provider));

    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(0);
    auto current = std::make_shared<report::Report *>(nullptr);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, waiting, current] {
        try {
            // Each timeout either makes one report or prepares one of its texts, then gives the
            // event loop back.
            if (!*current) {
                if (waiting->empty()) {
                    timer->deleteLater();
                    return;
                }
                const Provider provider = waiting->front();
                // Taken off before it is called, so that a provider that throws is not tried again
                // at the next timeout.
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
