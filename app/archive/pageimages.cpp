#include "archive/pageimages.h"

#include "core/archivepages.h"
#include "data/database.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <unistd.h>

namespace kv::archive {

QString docsFolderOf(const kv::data::Database& db)
{
    return QFileInfo(db.path()).absoluteDir().filePath(QStringLiteral("docs"));
}

QString pageImagePath(const kv::data::Database& db, const QString& archiveNo, const QString& pictureNo)
{
    return kv::core::pageImagePath(docsFolderOf(db), archiveNo, pictureNo);
}

QImage loadPicture(const QString& path, QString* error)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull() && error)
        *error = reader.errorString();
    return image;
}

QByteArray bitmapBytes(const QImage& picture)
{
    QImage image = picture;
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
    case QImage::Format_RGB32:
        break;
    default:
        image = image.convertToFormat(QImage::Format_RGB32);
        break;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "BMP");
    if (!writer.write(image))
        return {};
    return bytes;
}

PageImageWrite writePageImage(const QString& docsFolder, const QString& archiveNo, const QString& pictureNo,
                              const QImage& picture)
{
    PageImageWrite r;
    r.path = kv::core::pageImagePath(docsFolder, archiveNo, pictureNo);
    if (r.path.isEmpty() || archiveNo.isEmpty() || pictureNo.isEmpty()) {
        r.outcome = PageImageWrite::NameRefused;
        return r;
    }
    if (picture.isNull()) {
        r.outcome = PageImageWrite::NoPicture;
        return r;
    }
    // Encoded before anything is created, so that a picture that cannot be encoded leaves nothing.
    const QByteArray bytes = bitmapBytes(picture);
    if (bytes.isEmpty()) {
        r.outcome = PageImageWrite::WriteFailed;
        r.detail = QStringLiteral("Resim bit eşlem olarak kodlanamadı.");
        return r;
    }
    const QFileInfo folder(docsFolder);
    if (!folder.isDir()) {
        if (folder.exists() || !QDir().mkdir(docsFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ExeOwner)) {
            r.outcome = PageImageWrite::FolderFailed;
            r.detail = folder.exists() ? QStringLiteral("Aynı adda bir dosya var.") : QStringLiteral("Klasör oluşturulamadı.");
            return r;
        }
    }
    QFile file(r.path);
    // NewOnly: created here or not at all; an existing file (or link) under the name is left alone.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        r.outcome = QFileInfo(r.path).exists() || QFileInfo(r.path).isSymLink() ? PageImageWrite::Exists
                                                                               : PageImageWrite::WriteFailed;
        r.detail = file.errorString();
        return r;
    }
    const bool written = file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    if (!written) {
        r.detail = file.errorString();
        file.remove();
        r.outcome = PageImageWrite::WriteFailed;
        return r;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        r.detail = file.errorString();
        file.remove();
        r.outcome = PageImageWrite::WriteFailed;
        return r;
    }
    r.outcome = PageImageWrite::Written;
    return r;
}

} // namespace kv::archive
