#pragma once
// Page image files: one file per archived page in the docs folder beside the database, named by
// the page's archive number and picture number with ".jpg". The content is a Windows bitmap
// whatever the name says, and pictures are read by their content, not by their name.
#include <QImage>
#include <QString>

namespace kv::data {
class Database;
}

namespace kv::archive {

// The docs folder beside the database file.
QString docsFolderOf(const kv::data::Database& db);
// The page image file of a page, or empty when the numbers hold anything but digits.
QString pageImagePath(const kv::data::Database& db, const QString& archiveNo, const QString& pictureNo);

// Reads a picture file (JPEG, BMP or any format the image library knows) by its content; a null
// image when it cannot be read, with the reason in `error`.
QImage loadPicture(const QString& path, QString* error = nullptr);

struct PageImageWrite {
    enum Outcome { Written, NoPicture, NameRefused, FolderFailed, Exists, WriteFailed };
    Outcome outcome = WriteFailed;
    QString path;
    QString detail; // the system's reason, for the message
    bool ok() const { return outcome == Written; }
};

// The picture as a Windows bitmap file.
QByteArray bitmapBytes(const QImage& picture);

// Writes `picture` as a bitmap under the page's name in `docsFolder`, creating the folder when it
// is missing. An existing file is never replaced, and a failed write leaves no file behind.
PageImageWrite writePageImage(const QString& docsFolder, const QString& archiveNo, const QString& pictureNo,
                              const QImage& picture);

} // namespace kv::archive
