#pragma once

#include "AppError.h"
#include "OperatingSystem.h"

// A system that answers what the case needs, put in place for the object's life.
class FakeOperatingSystem : public OperatingSystemProvider
{
public:
    FakeOperatingSystem() { OperatingSystemProvider::setCurrent(this); }
    ~FakeOperatingSystem() override { OperatingSystemProvider::setCurrent(nullptr); }

    // Windows of the given version and service pack.
    void setWindows(const QString &version, int servicePack)
    {
        OperatingSystemRow row;
        row.Version = version;
        row.ServicePackMajorVersion = servicePack;
        rows = {row};
    }

    QList<OperatingSystemRow> OperatingSystems() override
    {
        ++osQueries;
        if (failOs)
            throw AppError(-2147217406, QStringLiteral("Not found"));
        return rows;
    }
    QStringList HotFixIds() override
    {
        ++hotFixQueries;
        if (failHotFix)
            throw AppError(-2147217392, QStringLiteral("Invalid class"));
        return hotFixes;
    }
    QString UsersFolder() override { return users; }

    QList<OperatingSystemRow> rows;
    QStringList hotFixes;
    QString users;
    bool failOs = false;
    bool failHotFix = false;
    int osQueries = 0;
    int hotFixQueries = 0;
};
