/*
 * Gathers the facts about the running system and turns them into a verdict for the installation
 * programs. A caller takes a provider from current(), passes the first row of OperatingSystems()
 * to Classify and, when the verdict asks for the hot fix, passes HotFixIds() to HotFixListed. The
 * chosen provider is one pointer shared by the whole process, while the rules keep no state.
 */
#include "OperatingSystem.h"

#include <QSysInfo>

namespace {

OperatingSystemProvider *&overridden()
{
    static OperatingSystemProvider *provider = nullptr;
    return provider;
}

}  // namespace

OperatingSystemProvider &OperatingSystemProvider::current()
{
    static LocalOperatingSystem local;
    // The pointer is read at each call, so a reference obtained before setCurrent still leads to
    // the earlier provider.
    return overridden() ? *overridden() : local;
}

void OperatingSystemProvider::setCurrent(OperatingSystemProvider *provider)
{
    overridden() = provider;
}

QList<OperatingSystemProvider::OperatingSystemRow> LocalOperatingSystem::OperatingSystems()
{
    OperatingSystemRow row;
    row.Windows = QSysInfo::kernelType() == QLatin1String("winnt");
    row.Version = row.Windows ? QSysInfo::kernelVersion() : QSysInfo::productVersion();
    row.Caption = QSysInfo::prettyProductName();
    return {row};
}

QStringList LocalOperatingSystem::HotFixIds()
{
    return {};
}

QString LocalOperatingSystem::UsersFolder()
{
    return QSysInfo::kernelType() == QLatin1String("winnt") ? QStringLiteral("C:/Users") : QString();
}

namespace OperatingSystemCheck {

const QString HotFixId = QStringLiteral("KB980681");

Verdict Classify(const OperatingSystemProvider::OperatingSystemRow &row)
{
    Verdict v;
    // Outside Windows the version numbers mean nothing to the table below: the system says its
    // own name, and has neither VirtualStore nor this hot fix.
    if (!row.Windows) {
        v.kadrelText = row.Caption;
        v.ostrinText = row.Caption;
        return v;
    }
    const QString servicePack = row.ServicePackMajorVersion > 0
                                    ? QStringLiteral(" Service Pack ") + QString::number(row.ServicePackMajorVersion)
                                    : QString();
    struct Known {
        const char *prefix;
        const char *name;
        bool vistaOrLater;
    };
    static const Known known[] = {
        {"6.1", "Windows 7", true},   {"6.0", "Windows Vista", true}, {"5.2", "Windows 2003", false},
        {"5.1", "Windows XP", false}, {"5.0", "Windows 2000", false}, {"4.0", "Windows NT 4.0", false},
    };
    // Three characters hold major and minor only for a one-digit major: "6.1.7601" gives "6.1",
    // but "10.0.19045" gives "10.", which matches no entry and falls through to the texts after
    // the loop.
    const QString prefix = row.Version.left(3);
    for (const Known &k : known) {
        if (prefix == QLatin1String(k.prefix)) {
            v.kadrelText = QString::fromLatin1(k.name) + servicePack;
            v.ostrinText = v.kadrelText;
            v.vistaOrLater = k.vistaOrLater;
            // With "6.1" and service pack 0 this is true; pack 1 makes the suffix " Service Pack
            // 1" and it is false.
            v.needHotFix = prefix == QLatin1String("6.1") && servicePack.isEmpty();
            return v;
        }
    }
    v.kadrelText = QStringLiteral("Windows ME or other or newer than Win7");
    v.ostrinText = QStringLiteral("Windows ME or other");
    // An unlisted version counts as Vista or later, so Form_Load searches the VirtualStore too.
    v.vistaOrLater = true;
    return v;
}

bool HotFixListed(const QStringList &ids)
{
    const QString wanted = HotFixId.toUpper();
    // A null identifier contains nothing and is passed over; an empty list gives false.
    for (const QString &id : ids)
        if (id.toUpper().contains(wanted))
            return true;
    return false;
}

}  // namespace OperatingSystemCheck
