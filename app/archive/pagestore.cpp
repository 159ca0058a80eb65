/*
 * Stores one archive page by handing the data layer two callbacks. writeImage writes the image
 * file and keeps its outcome in out.image. removeImage deletes the file at the path that write
 * recorded. The data layer's answer is then mapped onto StoredPage's outcome.
 */
#include "archive/pagestore.h"

#include "data/archive.h"

#include <QFile>

namespace kv::archive {

StoredPage storePage(kv::data::Database& db, const kv::data::ArchivePage& page, const QImage& picture)
{
    StoredPage out;
    const auto writeImage = [&] {
        out.image = writePageImage(docsFolderOf(db), page.ArsivNo, page.ResimNo, picture);
        return out.image.ok();
    };
    const auto removeImage = [&] { QFile::remove(out.image.path); };
    switch (kv::data::appendArchivePageWith(db, page, writeImage, removeImage)) {
    case kv::data::PageAppend::Appended: out.outcome = StoredPage::Stored; break;
    case kv::data::PageAppend::Duplicate: out.outcome = StoredPage::Duplicate; break;
    case kv::data::PageAppend::DatabaseFailed: out.outcome = StoredPage::DatabaseFailed; break;
    case kv::data::PageAppend::KeepFailed: out.outcome = StoredPage::ImageFailed; break;
    }
    return out;
}

} // namespace kv::archive
