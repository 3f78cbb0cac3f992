#pragma once

#include "TestSupport.h"

#include <QDir>
#include <QStringList>

// The messages of the Kadrel.log in a folder, without their date and time; none without a log.
inline QStringList kadrelLogMessages(const QString &folder)
{
    QStringList messages;
    const QString log = TestSupport::readFile(QDir(folder).filePath(QStringLiteral("Kadrel.log")));
    for (const QString &line : log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        messages << line.mid(line.indexOf(QStringLiteral(": ")));
    return messages;
}
