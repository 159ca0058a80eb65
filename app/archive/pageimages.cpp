/*
 * Reads and writes the archive's page image files. loadPicture opens only a regular file and
 * decodes it by its content, and flattenedOnWhite takes out transparency. bitmapBytes turns any
 * picture into BMP bytes at its own depth. writePageImage encodes first, then creates the folder
 * and a brand-new file, writes it fully and removes it again on any failure, with reasonOf turning
 * each errno into a message.
 */
#include "archive/pageimages.h"

#include "core/archivepages.h"
#include "data/database.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::archive {

namespace {

// The system's reason for a failed read or write, in words the user can act on.
QString reasonOf(int error)
{
    // Any errno without a case here falls through to the system's own strerror text, read in the
    // local encoding.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Diskte yer kalmadı. Diskte yer açıp yeniden deneyin.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Bu klasöre yazma izniniz yok. Klasörün izinlerini denetleyin.");
    case EROFS:
        return QStringLiteral("Disk yalnızca okunabilir durumda; üzerine yazılamıyor.");
    case EIO:
        return QStringLiteral("Disk okunurken ya da yazılırken bir donanım hatası oldu.");
    case ENOENT:
        return QStringLiteral("Klasör bulunamadı.");
    case ENAMETOOLONG:
        return QStringLiteral("Dosyanın yolu çok uzun.");
    default:
        return QStringLiteral("Sistem hatası: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

// A grey picture with the palette of 256 greys, so that the bitmap keeps 8 bits per pixel.
QImage greyPalette(const QImage& grey)
{
    QImage out(grey.size(), QImage::Format_Indexed8);
    if (out.isNull())
        return {};
    QList<QRgb> table(256);
    for (int i = 0; i < 256; ++i)
        table[i] = qRgb(i, i, i);
    out.setColorTable(table);
    out.setDotsPerMeterX(grey.dotsPerMeterX());
    out.setDotsPerMeterY(grey.dotsPerMeterY());
    // Both formats hold one byte per pixel, so each grey value becomes the index of the same grey
    // in the palette; any row padding is not copied.
    for (int y = 0; y < grey.height(); ++y)
        std::memcpy(out.scanLine(y), grey.constScanLine(y), size_t(grey.width()));
    return out;
}

// One colour of a palette laid on white.
QRgb overWhite(QRgb c)
{
    const int a = qAlpha(c);
    // Mixes the colour with white by its alpha, rounded. Alpha 255 keeps v (100 stays 100), alpha
    // 0 gives 255, and alpha 128 on 0 gives (32385 + 127) / 255 = 127.
    const auto mix = [a](int v) { return (v * a + 255 * (255 - a) + 127) / 255; };
    return qRgb(mix(qRed(c)), mix(qGreen(c)), mix(qBlue(c)));
}

} // namespace

QString docsFolderOf(const kv::data::Database& db)
{
    return QFileInfo(db.path()).absoluteDir().filePath(QStringLiteral("docs"));
}

QString pageImagePath(const kv::data::Database& db, const QString& archiveNo, const QString& pictureNo)
{
    return kv::core::pageImagePath(docsFolderOf(db), archiveNo, pictureNo);
}

QImage flattenedOnWhite(const QImage& picture)
{
    if (picture.isNull() || !picture.hasAlphaChannel())
        return picture;
    // A palette picture keeps its depth: only its colours are laid on white.
    if (picture.format() == QImage::Format_Indexed8 || picture.format() == QImage::Format_Mono ||
        picture.format() == QImage::Format_MonoLSB) {
        // The copy shares its data until setColorTable, so the caller's picture is left unchanged;
        // pixel indices are not touched.
        QImage out = picture;
        QList<QRgb> table = out.colorTable();
        for (QRgb& c : table)
            c = overWhite(c);
        out.setColorTable(table);
        return out;
    }
    // Any other format with alpha is painted over white into a 32-bit picture without alpha,
    // keeping its dots per metre.
    QImage out(picture.size(), QImage::Format_RGB32);
    if (out.isNull())
        return {};
    out.setDotsPerMeterX(picture.dotsPerMeterX());
    out.setDotsPerMeterY(picture.dotsPerMeterY());
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, picture);
    painter.end();
    return out;
}

QImage loadPicture(const QString& path, QString* error)
{
    // Every failure returns through here: a null image, with the reason set only when the caller
    // gave somewhere to put it.
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QImage();
    };
    // Opened without waiting: a pipe under the name would otherwise hold the program until
    // something writes into it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(reasonOf(errno));
    struct stat st {};
    // fstat on the open descriptor checks the very file that was opened, not what the name may
    // point to a moment later.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(QStringLiteral("Bu ad bir dosyanın değil; okunmadı."));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile file;
    // With AutoCloseHandle the QFile closes fd itself; only a failed open leaves fd to be closed
    // here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    QImageReader reader(&file);
    // The content decides the format, since page files named .jpg hold bitmaps; auto transform
    // applies the orientation the file records.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return fail(reader.errorString());
    return flattenedOnWhite(image);
}

QByteArray bitmapBytes(const QImage& picture)
{
    QImage image = flattenedOnWhite(picture);
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
    case QImage::Format_RGB32:
        break;
    case QImage::Format_Grayscale8:
        image = greyPalette(image);
        break;
    case QImage::Format_Grayscale16:
        image = greyPalette(image.convertToFormat(QImage::Format_Grayscale8));
        break;
    default:
        // Colour: 24 bits per pixel in the file.
        image = image.convertToFormat(QImage::Format_RGB32);
        break;
    }
    // A failed conversion or palette copy gives a null image and so no bytes, which writePageImage
    // reports as WriteFailed.
    if (image.isNull())
        return {};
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
    // The path is empty when the numbers are refused; empty numbers are refused here too, before
    // anything touches the disk.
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
    // A missing folder is created. A file or a link under the folder's name is refused, including
    // a broken link, which both isDir and exists miss.
    if (!folder.isDir()) {
        if (folder.exists() || folder.isSymLink()) {
            r.outcome = PageImageWrite::FolderFailed;
            r.detail = QStringLiteral("Aynı adda bir dosya var.");
            return r;
        }
        // Only the last level is created, with owner-only rights; a missing parent folder fails
        // with ENOENT.
        if (::mkdir(QFile::encodeName(docsFolder).constData(), 0700) != 0) {
            r.outcome = PageImageWrite::FolderFailed;
            r.detail = reasonOf(errno);
            return r;
        }
    }
    // Created here or not at all: an existing file, link, pipe or device under the name is left
    // alone and never opened, so nothing can keep the write waiting.
    const QByteArray name = QFile::encodeName(r.path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int e = errno;
        // EEXIST is reported apart from other failures: a page file is already there and is left
        // untouched.
        r.outcome = e == EEXIST ? PageImageWrite::Exists : PageImageWrite::WriteFailed;
        r.detail = e == EEXIST ? QStringLiteral("Bu adda bir dosya zaten var.") : reasonOf(e);
        return r;
    }
    int failure = 0;
    qsizetype done = 0;
    // write may take fewer bytes than asked, so it loops from offset done. An interrupted call is
    // retried, and a write of 0 bytes counts as a full disk.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failure = n < 0 ? errno : ENOSPC;
            break;
        }
        done += n;
    }
    // fsync runs before success is reported, so an I/O error or a full disk that shows only when
    // data reaches the disk still fails the write.
    if (!failure && ::fsync(fd) != 0)
        failure = errno;
    // A close failure counts only when nothing failed before, and EINTR from close is not counted.
    if (::close(fd) != 0 && !failure && errno != EINTR)
        failure = errno;
    // The partly written file is unlinked, so a failed write leaves nothing under the page's name.
    if (failure) {
        ::unlink(name.constData());
        r.outcome = PageImageWrite::WriteFailed;
        r.detail = reasonOf(failure);
        return r;
    }
    r.outcome = PageImageWrite::Written;
    return r;
}

} // namespace kv::archive
