#include "update/filedownloader.h"

#include <QAuthenticator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <cerrno>
#include <climits>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::update {

namespace {

const QString kStarting = QStringLiteral("Dosya Bilgisi");

// No answer came because the server could not be reached or went away before it answered.
bool isConnectionFailure(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}

// The folder part of a path, up to and including its last "/"; empty when it has none.
QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

// The name part of a path, after its last "/".
QString nameOf(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

// A whole number written in decimal digits only (no sign, no blanks).
std::optional<qint64> decimal(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Whether a "Content-Range" value ("bytes 0-99/100") names the whole of a file of `size` bytes:
// from its first byte to its last, of a file of that very size.
bool isWholeFile(const QByteArray& contentRange, qint64 size)
{
    const QByteArray value = contentRange.trimmed();
    const qsizetype blank = value.indexOf(' ');
    if (blank < 0 || value.left(blank).toLower() != "bytes")
        return false;
    const QByteArray range = value.mid(blank + 1).trimmed();
    const qsizetype dash = range.indexOf('-');
    const qsizetype slash = range.indexOf('/');
    if (dash < 0 || slash < dash)
        return false;
    const auto first = decimal(QByteArrayView(range).first(dash));
    const auto last = decimal(QByteArrayView(range).sliced(dash + 1, slash - dash - 1));
    const auto total = decimal(QByteArrayView(range).sliced(slash + 1));
    return first && last && total && *first == 0 && *total == size && *last == size - 1;
}

qint64 systemFreeSpace(const QString& folder)
{
    // The nearest folder that exists: the one to be created lies on the same file system.
    QFileInfo fi(folder.isEmpty() ? QDir::currentPath() : folder);
    while (!fi.isDir()) {
        const QString up = fi.absolutePath();
        if (up == fi.absoluteFilePath())
            return -1;
        fi = QFileInfo(up);
    }
    const QStorageInfo storage(fi.absoluteFilePath());
    return storage.isValid() && storage.isReady() ? storage.bytesAvailable() : -1;
}

} // namespace

QString downloadErrorText(const DownloadError& error)
{
    switch (error.failure) {
    case DownloadFailure::BadAddress: return QStringLiteral("Error: URL is malformed occurred.");
    case DownloadFailure::NoConnection: return QStringLiteral("İnternet Bağlantısı yok");
    case DownloadFailure::RequestFailed: return QStringLiteral("Error: ") + error.detail + QStringLiteral(" occurred.");
    case DownloadFailure::NothingToDownload: return QStringLiteral("Hiçbir şey indirmedi! ");
    case DownloadFailure::Unauthorised: return QStringLiteral("Otorite başarısız oldu! ");
    case DownloadFailure::NotFound:
        return QStringLiteral("Serverda, \"") + error.detail + QStringLiteral("\" isimli bir dosya yok.");
    case DownloadFailure::UnexpectedStatus:
        return QStringLiteral("Servisçi, takip eden yanıt döndü: İnternet bağlantısını kontrol edin.\n\n") + error.detail;
    case DownloadFailure::SizeOverflow: return QStringLiteral("Error: Overflow occurred.");
    case DownloadFailure::NoSpace: return QStringLiteral("There is not enough free space on disk for this file.");
    case DownloadFailure::Incomplete: return QStringLiteral("Sunucuya bağlantı ayarlandı. ");
    case DownloadFailure::FileNotWritten:
        return QStringLiteral("Dosya Diske Yüklenmedi.\n\nError %1: %2").arg(error.code).arg(error.detail);
    }
    return {};
}

// Counts a signal being delivered; the transfer goes on only once the host has returned.
class FileDownloader::Emitting {
public:
    explicit Emitting(FileDownloader* d) : m_d(d) { ++d->m_emitting; }
    ~Emitting()
    {
        if (m_d)
            --m_d->m_emitting;
    }
    Emitting(const Emitting&) = delete;
    Emitting& operator=(const Emitting&) = delete;

private:
    QPointer<FileDownloader> m_d;
};

FileDownloader::FileDownloader(QObject* parent)
    : QObject(parent), m_net(new QNetworkAccessManager(this)), m_freeSpace(systemFreeSpace)
{
    setObjectName(QStringLiteral("FileDownloader"));
    connect(m_net, &QNetworkAccessManager::authenticationRequired, this, &FileDownloader::authenticate);
}

FileDownloader::~FileDownloader()
{
    if (!m_busy)
        return;
    m_cancel = true;
    m_busy = false;
    detachReply();
    closeFile();
    removePartFile();
    closeFolder();
}

void FileDownloader::setFreeSpaceProbe(FreeSpaceProbe probe) { m_freeSpace = std::move(probe); }

void FileDownloader::Cancel()
{
    m_cancel = true;
    // While a signal is being delivered the transfer picks the flag up once the host returns.
    if (m_busy && m_emitting == 0)
        finish();
}

bool FileDownloader::DownloadFile(const QString& url, const QString& saveAs, const QString& userName,
                                  const QString& password)
{
    if (m_busy)
        return false; // two downloads never run at once
    m_busy = true;
    m_cancel = false;
    m_headersTaken = false;
    m_received = 0;
    m_announced = 0;
    m_fd = -1;
    m_dirFd = -1;
    m_partName.clear();
    m_name.clear();
    m_saveAs = saveAs;
    m_userName = userName;
    m_password = password;
    m_credentialsOffered = false;
    m_error.reset();

    QPointer<FileDownloader> self(this);
    {
        Emitting e(this);
        emit DownloadEvents(kStarting);
    }
    if (!self || !m_busy)
        return true;
    if (m_cancel) {
        finish();
        return true;
    }

    QUrl address(url);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        fail({DownloadFailure::BadAddress});
        return true;
    }
    // A user name and password travel only over an encrypted connection.
    if (scheme == QLatin1String("http"))
        address.setUserInfo({});

    QNetworkRequest request(address);
    request.setRawHeader("Range", "bytes=0-");
    // Without a content encoding, so that the announced size is the size of the file.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setTransferTimeout(kTimeoutMs);
    // A redirection is an answer like any other status: the file comes from the address asked for.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    m_reply = m_net->get(request);
    // The body waits in the network layer in small amounts; the file is never held in memory.
    m_reply->setReadBufferSize(64 * kPieceSize);
    connect(m_reply, &QNetworkReply::readyRead, this, &FileDownloader::pump);
    connect(m_reply, &QNetworkReply::finished, this, &FileDownloader::pump);
    return true;
}

void FileDownloader::authenticate(QNetworkReply* reply, QAuthenticator* authenticator)
{
    if (reply != m_reply || m_credentialsOffered)
        return; // offered once: refused credentials end in the server's 401
    if (reply->url().scheme().toLower() != QLatin1String("https"))
        return;
    if (m_userName.isEmpty() && m_password.isEmpty())
        return;
    m_credentialsOffered = true;
    authenticator->setUser(m_userName);
    authenticator->setPassword(m_password);
}

void FileDownloader::pump()
{
    if (!m_busy || m_emitting > 0)
        return;
    if (m_cancel) {
        finish();
        return;
    }
    if (!m_reply)
        return;
    if (!m_headersTaken) {
        if (!m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() && !m_reply->isFinished())
            return; // still waiting for the answer
        if (!takeHeaders())
            return;
    }
    QPointer<FileDownloader> self(this);
    readPieces();
    if (!self || !m_busy)
        return;
    if (m_reply && m_reply->isFinished() && m_reply->bytesAvailable() == 0) {
        if (!closeFile()) {
            failFile(errno);
            return;
        }
        finish();
    }
}

bool FileDownloader::takeHeaders()
{
    m_headersTaken = true;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        if (isConnectionFailure(m_reply->error()))
            fail({DownloadFailure::NoConnection});
        else
            fail({DownloadFailure::RequestFailed, m_reply->errorString()});
        return false;
    }
    switch (status.toInt()) {
    case 200:
    case 206:
        break;
    case 204:
        fail({DownloadFailure::NothingToDownload});
        return false;
    case 401:
        fail({DownloadFailure::Unauthorised});
        return false;
    case 404:
        fail({DownloadFailure::NotFound, m_reply->request().url().toString(QUrl::RemovePassword)});
        return false;
    default:
        fail({DownloadFailure::UnexpectedStatus, statusLine()});
        return false;
    }

    // The announced size, to the nearest whole number; text that is not a number counts as 0.
    const QByteArray lengthText = m_reply->rawHeader("Content-Length").trimmed();
    bool isNumber = false;
    const double length = lengthText.isEmpty() ? 0.0 : QString::fromLatin1(lengthText).toDouble(&isNumber);
    const double rounded = isNumber ? std::nearbyint(length) : 0.0;
    if (!std::isfinite(rounded) || rounded > double(INT32_MAX) || rounded < double(INT32_MIN)) {
        fail({DownloadFailure::SizeOverflow});
        return false;
    }
    m_announced = qint64(rounded);
    if (m_announced == 0) {
        fail({DownloadFailure::NothingToDownload});
        return false;
    }
    // A part of the file is taken only when it is the whole of it: from the first byte to the
    // last, of a file of the size announced. Any other part (the first 1,000 of 100,000 bytes)
    // would arrive complete and be taken for the file.
    if (status.toInt() == 206) {
        const QByteArray range = m_reply->rawHeader("Content-Range");
        if (!isWholeFile(range, m_announced)) {
            QString detail = statusLine();
            if (m_reply->hasRawHeader("Content-Range"))
                detail += QStringLiteral("\nContent-Range: ") + QString::fromLatin1(range);
            fail({DownloadFailure::UnexpectedStatus, detail});
            return false;
        }
    }
    if (m_freeSpace) {
        const qint64 free = m_freeSpace(folderOf(m_saveAs));
        if (free >= 0 && free < m_announced) {
            fail({DownloadFailure::NoSpace});
            return false;
        }
    }
    return prepareFile();
}

QString FileDownloader::statusLine() const
{
    QString line = QString::number(m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    const QString reason = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    if (!reason.isEmpty())
        line += u' ' + reason;
    return line;
}

bool FileDownloader::prepareFile()
{
    // The folder is created when missing, one level only.
    const QString folder = folderOf(m_saveAs);
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0 && errno != EEXIST) {
            const int e = errno;
            failFile(e);
            return false;
        }
    }
    // From here on the folder is reached through this descriptor only: the file is made, named and
    // (when the download fails) removed in the folder it began in, even when that folder is
    // renamed or moved meanwhile, and nothing is ever made in whatever takes its old place.
    m_dirFd = ::open(folder.isEmpty() ? "." : QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_dirFd < 0) {
        const int e = errno;
        failFile(e);
        return false;
    }
    m_name = QFile::encodeName(nameOf(m_saveAs));
    if (!targetIsWritable())
        return false;
    // The bytes go into a new file of the folder; it takes the target's name only once every byte
    // has arrived, so a failed download leaves whatever has that name as it was, and a second
    // name (a hard link) of a file elsewhere is replaced, never written through.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray part = QStringLiteral(".kalvesta-%1.part")
                                    .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))
                                    .toLatin1();
        m_fd = ::openat(m_dirFd, part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (m_fd >= 0) {
            m_partName = part;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    const int e = errno;
    failFile(e);
    return false;
}

bool FileDownloader::targetIsWritable()
{
    // A target without a name is the folder itself.
    if (m_name.isEmpty()) {
        failFile(EISDIR);
        return false;
    }
    // What has the target's name must be a regular file that may be written: not a link, not a
    // folder, not a pipe or a device. It is opened without waiting (a pipe that nobody reads would
    // hold the program forever) and closed again unchanged.
    const int fd = ::openat(m_dirFd, m_name.constData(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT)
            return true; // nothing there yet
        failFile(e);
        return false;
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular) {
        // The same answer as for a pipe that nobody reads, whoever reads it.
        failFile(ENXIO);
        return false;
    }
    return true;
}

bool FileDownloader::writePiece(const QByteArray& piece)
{
    const char* p = piece.constData();
    qsizetype left = piece.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

void FileDownloader::readPieces()
{
    QPointer<FileDownloader> self(this);
    while (m_busy && m_reply && m_reply->bytesAvailable() > 0) {
        const QByteArray piece = m_reply->read(kPieceSize);
        if (piece.isEmpty())
            break;
        if (!writePiece(piece)) {
            const int e = errno;
            failFile(e);
            return;
        }
        if (m_cancel) {
            finish();
            return;
        }
        m_received += piece.size();
        const bool tooLong = m_received > m_announced;
        const double percent = double(m_received) / double(m_announced) * 100.0;
        {
            Emitting e(this);
            emit DownloadProgress(QString::number(qint64(std::nearbyint(percent))));
        }
        if (!self || !m_busy)
            return;
        if (m_cancel) {
            finish();
            return;
        }
        // More than announced: not the file that was announced; nothing more is written.
        if (tooLong) {
            fail({DownloadFailure::Incomplete});
            return;
        }
    }
}

void FileDownloader::fail(DownloadError error)
{
    m_cancel = true;
    if (!m_error)
        m_error = std::move(error);
    finish();
}

void FileDownloader::failFile(int error)
{
    closeFile();
    fail({DownloadFailure::FileNotWritten, qt_error_string(error), error});
}

void FileDownloader::finish()
{
    if (!m_busy)
        return;
    detachReply();
    closeFile();
    bool result = false;
    bool complete = false;
    if (m_received == m_announced && !m_error && !m_partName.isEmpty()) {
        // Every byte arrived: the file takes its name and stays, complete or cancelled at its very
        // end, in the folder it was written in.
        if (::renameat(m_dirFd, m_partName.constData(), m_dirFd, m_name.constData()) == 0) {
            m_partName.clear();
            if (!m_cancel)
                complete = result = true;
        } else {
            const int e = errno;
            m_cancel = true;
            m_error = DownloadError{DownloadFailure::FileNotWritten, qt_error_string(e), e};
        }
    } else if (m_partName.isEmpty()) {
        m_cancel = true; // no file was begun: whatever went wrong has been told
    } else if (!m_cancel && !m_error) {
        m_error = DownloadError{DownloadFailure::Incomplete};
    }
    removePartFile();
    closeFolder();
    m_busy = false;

    // Reported last, when the download has ended: a handler may start the next one.
    QPointer<FileDownloader> self(this);
    const std::optional<DownloadError> error = std::exchange(m_error, std::nullopt);
    if (error)
        emit DownloadErrors(*error);
    else if (complete)
        emit DowloadComplete();
    if (self)
        emit DownloadFinished(result);
}

void FileDownloader::detachReply()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    // A transfer still running stops now. An answer with an error status is left to end by itself
    // (or by its time-out): stopping it would report its error twice inside the network layer.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!reply->isFinished() && reply->error() == QNetworkReply::NoError && (status == 0 || status == 200 || status == 206))
        reply->abort();
    reply->deleteLater();
}

bool FileDownloader::closeFile()
{
    if (m_fd < 0)
        return true;
    const int rc = ::close(m_fd);
    m_fd = -1;
    return rc == 0 || errno == EINTR;
}

void FileDownloader::removePartFile()
{
    // Only the file this download began, in its folder wherever that is now; a failure to remove
    // it leaves a hidden file behind and changes nothing else.
    if (m_partName.isEmpty())
        return;
    ::unlinkat(m_dirFd, m_partName.constData(), 0);
    m_partName.clear();
}

void FileDownloader::closeFolder()
{
    if (m_dirFd < 0)
        return;
    ::close(m_dirFd);
    m_dirFd = -1;
}

} // namespace kv::update
