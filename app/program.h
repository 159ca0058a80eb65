#pragma once
// Start-up of the program: the services, the database file, the first window.
#include <QApplication>
#include <QString>
#include <memory>

namespace kv::data {
class Database;
}

namespace kv::app {

// Opens the database file at `path`. When it is missing, unreadable or not a database of this
// program, explains that in a message box and returns null; nothing is created or changed.
std::unique_ptr<kv::data::Database> openDatabaseOrExplain(const QString& path);

// Runs the program on an application object (services installed by the caller); returns the
// exit code.
int runProgram(QApplication& app);

} // namespace kv::app
