#pragma once

#include <QString>
#include <functional>

namespace db {
class Connection;
}

// The frame of an illustration's preparation. `commencer` runs first; then a transaction of the
// staging connection begins and `rangees` prepares the rows, naming in `etape` the step under way
// (none at first). The transaction is always rolled back, its own errors ignored: no row ever
// reaches the report database. A failure stops the preparation and is reported with its step
// (a box with no icon, the log's message " Msg ..." followed by the step). False when it failed.
bool Preparer_Rapport(const QString &module, const QString &procedure, db::Connection &cnRap,
                      const std::function<void()> &commencer, const std::function<void(QString &etape)> &rangees);
