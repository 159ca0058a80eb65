#pragma once
// Statements over the incoming and outgoing document tables.
#include "data/database.h"
#include "data/settings.h"

namespace kv::data {

enum class SortOrder { Ascending, Descending };

// The condition of the default list: the period (Yil) begins with `period` and, unless
// `department` is empty, the department field begins with `department` (Turkish case ignored).
// A document of several departments, one per line, is matched through its first line only. With
// an empty department every row matches, rows without a department included. Binds are appended.
QString periodAndDepartmentCondition(const QString& period, const QString& department, QVariantList& binds);

// The default list of a direction: its documents of the period and department, by SiraNo.
Statement defaultListStatement(Direction d, const QString& period, const QString& department,
                               SortOrder order = SortOrder::Ascending);

} // namespace kv::data
