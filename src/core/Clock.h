#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// The program's only source of the current date and time (local time), so
// that ages, quote dates and expiries can be tested on a fixed day.
class Clock
{
public:
    static QDateTime now();
    static QDate today();
    static QTime time();

    // Freezes the clock at the given moment; an invalid value unfreezes it.
    static void setNow(const QDateTime &frozen);
    static void reset();
};
