#pragma once

// A program folder made for a test of the whole program from the built one, whose path the test
// has as BREVIO_PROGRAM_DIR.

#include <QDir>
#include <QFile>
#include <QString>
#include <utility>

namespace started_program {

// The built folder's settings and databases copied into `program`, the client database as a new
// installation has it. False when a file could not be copied.
inline bool copyBuiltFolder(const QDir &program)
{
    const QDir built(QStringLiteral(BREVIO_PROGRAM_DIR));
    for (const auto &[from, to] : {std::pair{"Brevio.ini", "Brevio.ini"},
                                   {"TQ_Taux.mdb", "TQ_Taux.mdb"},
                                   {"TQ_Rap.mdb", "TQ_Rap.mdb"},
                                   {"V2_0_TQ_Assur.mdb", "TQ_Assur.mdb"}})
        if (!QFile::copy(built.filePath(QString::fromLatin1(from)), program.filePath(QString::fromLatin1(to))))
            return false;
    return true;
}

}  // namespace started_program
