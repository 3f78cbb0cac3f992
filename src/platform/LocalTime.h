#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

// While TZ is unset, the C library checks /etc/localtime again on every local-time conversion.
// Naming that same zone once makes reading a list of thousands of dates several times faster.
inline void pinLocalTimeZone()
{
    if (qEnvironmentVariableIsEmpty("TZ")) {
        qputenv("TZ", ":/etc/localtime");
        tzset();
    }
}
