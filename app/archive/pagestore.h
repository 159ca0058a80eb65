#pragma once
// Storing an archived page: its row in arsiv and its image file in the docs folder, together or
// not at all. The row is kept only when the file was written, and the file only when the row could
// be stored; an existing image file is never replaced.
#include "archive/pageimages.h"

namespace kv::data {
class Database;
struct ArchivePage;
}

namespace kv::archive {

struct StoredPage {
    enum Outcome {
        Stored,
        Duplicate,      // a page with these archive and picture numbers is stored: nothing written
        DatabaseFailed, // the database refused (its error has been reported): neither row nor file
        ImageFailed,    // the image file could not be written (see `image`): no row
    };
    Outcome outcome = DatabaseFailed;
    PageImageWrite image; // the image file's write; its path and, when it failed, why
    bool ok() const { return outcome == Stored; }
};

// Stores `page` with `picture` as its image file in the docs folder beside the database.
StoredPage storePage(kv::data::Database& db, const kv::data::ArchivePage& page, const QImage& picture);

} // namespace kv::archive
