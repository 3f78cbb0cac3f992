#pragma once

// What the tests of every rate module start and end each case with.

#include "Clock.h"
#include "MessageBox.h"
#include "TestSupport.h"
#include "modMain.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace rate_module_test {

// Boxes recorded, French-Canadian settings, a fixed day and a fresh error log in the given folder.
inline void startCase(const QTemporaryDir &logDir, const QDate &today = QDate(2024, 6, 15))
{
    MessageBox::enableTesting(true);
    QLocale::setDefault(QLocale("fr_CA"));
    Clock::setNow(QDateTime(today, QTime(9, 30, 0)));
    g_s_Log_Err = logDir.filePath("TQ_Err.Log");
    QFile::remove(g_s_Log_Err);
}

inline void endCase()
{
    MessageBox::enableTesting(false);
    Clock::reset();
    QFile::remove(g_s_Log_Err);
}

// The error log as written so far.
inline QString readLog()
{
    return TestSupport::readFile(g_s_Log_Err);
}

}  // namespace rate_module_test
