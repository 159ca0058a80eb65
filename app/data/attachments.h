#pragma once
// The archive pages of one document, as the main window's attachments panes list them.
#include "data/database.h"

namespace kv::data {

// The rows of `arsiv` whose archive number equals `archiveNo` (compared as text, whatever the
// page's origin), in the order they were added (id ascending). An empty number lists the pages
// stored with an empty archive number.
Statement attachmentPagesStatement(const QString& archiveNo);

} // namespace kv::data
