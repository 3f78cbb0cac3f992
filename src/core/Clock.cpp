/*
 * Gives the current moment, or the frozen one while it is valid; date and time both go through
 * now().
 */
#include "Clock.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex frozenMutex;
QDateTime frozenAt;
}  // namespace

QDateTime Clock::now()
{
    {
        QMutexLocker lock(&frozenMutex);
        if (frozenAt.isValid())
            return frozenAt;
    }
    return QDateTime::currentDateTime();
}

QDate Clock::today()
{
    return now().date();
}

QTime Clock::time()
{
    return now().time();
}

void Clock::setNow(const QDateTime &frozen)
{
    QMutexLocker lock(&frozenMutex);
    frozenAt = frozen;
}

void Clock::reset()
{
    // A default QDateTime is invalid, which now() takes as not frozen.
    setNow(QDateTime());
}
