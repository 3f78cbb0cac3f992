#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the installation programs ask the system: which operating system runs and which hot fixes
// it has. The checks go through this interface so that the version rules can be exercised with
// any system's answers.
class OperatingSystemProvider
{
public:
    // One row of the operating-system query, with the properties the checks read.
    struct OperatingSystemRow {
        QString Version;                  // "6.1.7600" on Windows 7; only the first three characters count
        int ServicePackMajorVersion = 0;  // 0 without a service pack
        QString Caption;                  // the system's own name, for a system that is not Windows
        bool Windows = true;
    };

    virtual ~OperatingSystemProvider() = default;

    // The operating-system rows; only the first one is used. Throws AppError when the system
    // cannot be asked.
    virtual QList<OperatingSystemRow> OperatingSystems() = 0;
    // The identifier of every installed hot fix, in the order the system lists them; a fix
    // without identifier is a null text. Throws AppError when the system cannot be asked.
    virtual QStringList HotFixIds() = 0;
    // The folder holding the users' profiles, where their VirtualStore lies ('/' separated, no
    // trailing '/'); empty on a system that has no VirtualStore.
    virtual QString UsersFolder() = 0;

    // The provider the programs use: this system, unless a test set another.
    static OperatingSystemProvider &current();
    // Not owned; nullptr returns to this system.
    static void setCurrent(OperatingSystemProvider *provider);
};

// This system, as Qt reports it. A system other than Windows lists no hot fix and no VirtualStore.
class LocalOperatingSystem : public OperatingSystemProvider
{
public:
    QList<OperatingSystemRow> OperatingSystems() override;
    QStringList HotFixIds() override;
    QString UsersFolder() override;
};

// The rules both programs apply to the operating-system row.
namespace OperatingSystemCheck {

struct Verdict {
    QString kadrelText;         // logged by Kadrel
    QString ostrinText;         // shown by Ostrin
    bool vistaOrLater = false;  // Kadrel searches the user's VirtualStore
    bool needHotFix = false;    // Windows 7 without a service pack
};

Verdict Classify(const OperatingSystemProvider::OperatingSystemRow &row);

// The hot fix the mail utility needs.
extern const QString HotFixId;  // "KB980681"

// True when one of the identifiers holds the hot fix's, whatever the case of its letters.
bool HotFixListed(const QStringList &ids);

}  // namespace OperatingSystemCheck
