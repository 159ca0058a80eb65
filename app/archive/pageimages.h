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
// image when it cannot be read, with the reason in `error`. Only a regular file is read: a pipe,
// a device or a folder under the name is refused at once instead of waiting for a writer. A
// picture with transparency comes back flattened on white, as it will be stored.
QImage loadPicture(const QString& path, QString* error = nullptr);

// The picture with its transparent parts laid on white; a picture without transparency as it is.
QImage flattenedOnWhite(const QImage& picture);

struct PageImageWrite {
    enum Outcome { Written, NoPicture, NameRefused, FolderFailed, Exists, WriteFailed };
    Outcome outcome = WriteFailed;
    QString path;
    QString detail; // the system's reason in words the user can act on, for the message
    bool ok() const { return outcome == Written; }
};

// The picture as a Windows bitmap file in the depth it has: line art stays 1 bit per pixel, grey
// pictures are 8 bits with a grey palette, other palettes keep theirs, colour is 24 bits.
// Transparent parts are flattened on white.
QByteArray bitmapBytes(const QImage& picture);

// Writes `picture` as a bitmap under the page's name in `docsFolder`, creating the folder when it
// is missing. An existing file is never replaced, and a failed write leaves no file behind.
PageImageWrite writePageImage(const QString& docsFolder, const QString& archiveNo, const QString& pictureNo,
                              const QImage& picture);

} // namespace kv::archive
