#pragma once

// A disk that runs out of room under the databases, wherever the machine lets a test put them.
//
// The stand-in works everywhere: the file layer of every database the process opens after
// install() is passed through one that, while the disk is "full", refuses each write to a
// database or to its journal exactly as the system's file layer reports a write the disk has no
// room for; reads go on. A small filesystem of its own (SmallDisk) is the real thing, where the
// machine lets the test mount one.

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace TestSupport {

class FullDisk
{
public:
    // Once per process, before the connections it is to serve are opened.
    static void install();
    static void setFull(bool full);
};

// A filesystem of a few megabytes mounted for the test, which fill() leaves without a byte free
// and free() empties of that filling again.
class SmallDisk
{
public:
    // An empty text when it is mounted, else why it cannot be (no right to mount here).
    QString mount(int megabytes = 8);
    ~SmallDisk();

    QString path() const { return m_dir ? m_dir->path() : QString(); }
    bool fill();
    void free();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_mounted = false;
};

}  // namespace TestSupport
