#pragma once

// A file or folder that nobody may write, root included: the file system's immutable flag (what
// `chattr +i` sets). No file can then be changed, made or removed in a folder so marked.

#include <QString>
#include <QStringList>

namespace TestSupport {

class WriteProtect
{
public:
    WriteProtect() = default;
    // The marks still set are taken off, whatever became of the case.
    ~WriteProtect();
    WriteProtect(const WriteProtect &) = delete;
    WriteProtect &operator=(const WriteProtect &) = delete;

    // An empty text once the path is marked, else why the file system refuses (a test skips then).
    QString protect(const QString &path);
    // Takes every mark off again.
    void release();

private:
    QStringList m_paths;
};

// A folder seen through a read-only mount of itself, as on a read-only share or medium: every
// write in it fails with the system's "read-only file system", root's included. What was open
// before keeps its own access.
class ReadOnlyMount
{
public:
    ReadOnlyMount() = default;
    ~ReadOnlyMount();
    ReadOnlyMount(const ReadOnlyMount &) = delete;
    ReadOnlyMount &operator=(const ReadOnlyMount &) = delete;

    // An empty text once the folder is mounted so, else why it cannot be (a test skips then).
    QString mount(const QString &folder);
    // The folder writable again.
    void release();

private:
    QString m_folder;
};

}  // namespace TestSupport
