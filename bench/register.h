#pragma once
// A realistic register for benchmarks: documents of many periods in both directions, several
// departments (some documents of two, one per line), Turkish subjects and institution names.
#include <QString>
#include <QStringList>

namespace kv::bench {

struct RegisterShape {
    int firstPeriod = 2007;
    int periods = 20;
    int documentsPerPeriodAndDirection = 25000; // 20 x 2 x 25,000 = 1,000,000
};

// The institution names the generator uses (also the institution lists' content).
QStringList institutionNames();
QStringList departmentNames();

// Creates a new database file at `path` (the schema of the program, indexes included) and fills it.
// Returns false with `error` set on failure; never touches an existing file.
bool generateRegister(const QString& path, const RegisterShape& shape, QString* error);

} // namespace kv::bench
