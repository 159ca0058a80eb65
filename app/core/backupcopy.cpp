#include "core/backupcopy.h"

#include "core/regularfile.h"
#include "core/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kv::core {

namespace {

// Bytes moved per call, and written to the disk at a time.
constexpr qint64 kBlock = 4 * 1024 * 1024;
// How far the copy may run ahead of the disk.
constexpr qint64 kInFlight = 8 * kBlock;
// The program's events are served at least this often while a copy runs.
constexpr qint64 kAnswerMs = 40;

QString errnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// The temporaries' names: ".kvtmp-<pid>-" and six characters of mkostemp.
constexpr char kTempPrefix[] = ".kvtmp-";

const QRegularExpression& tempNamePattern()
{
    static const QRegularExpression re(QStringLiteral("^\\.kvtmp-([0-9]{1,10})-[A-Za-z0-9]{6}$"));
    return re;
}

// Whether the process `pid` still runs (one of another user counts as running).
bool processRuns(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Syncs a folder's entries to the disk; file systems that cannot sync a folder count as done.
bool syncFolder(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    ::close(fd);
    return ok;
}

// Moves up to `count` bytes from `in` to `out`; in-kernel where the system can, else through a
// buffer. Returns the bytes moved (0 at the source's end) or -1.
qint64 moveBytes(int in, int out, qint64 count, bool& kernelCopy, std::vector<char>& buffer)
{
    if (kernelCopy) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(count), 0);
        if (n >= 0)
            return n;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP && errno != EBADF)
            return -1;
        kernelCopy = false; // not between these files: copy through the buffer
    }
    if (buffer.empty())
        buffer.resize(size_t(kBlock));
    ssize_t got;
    do
        got = ::read(in, buffer.data(), size_t(std::min<qint64>(count, qint64(buffer.size()))));
    while (got < 0 && errno == EINTR);
    if (got <= 0)
        return got;
    for (ssize_t done = 0; done < got;) {
        const ssize_t put = ::write(out, buffer.data() + done, size_t(got - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return -1;
        done += put;
    }
    return got;
}

} // namespace

QString backupFileName(const QString& folder, const QDateTime& moment)
{
    return folder + QStringLiteral("Evrak_Yedek_") + moment.date().toString(QStringLiteral("dd-MM-yy")) + QStringLiteral(" (") +
           moment.time().toString(QStringLiteral("HH-mm-ss")) + QStringLiteral(").ydk");
}

bool isSameFile(const QString& path, const QString& other)
{
    struct stat a {};
    struct stat b {};
    if (path.isEmpty() || other.isEmpty() || ::stat(QFile::encodeName(path).constData(), &a) != 0 ||
        ::stat(QFile::encodeName(other).constData(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int copyProgressValue(qint64 copied, qint64 size)
{
    const qint64 remaining = size - copied;
    // remaining * 100 stays far inside 64 bits for any file size a disk holds.
    return int(100 - (remaining * 100) / size);
}

CopyTemporary::~CopyTemporary()
{
    close();
    if (!m_path.isEmpty())
        ::unlink(m_path.constData());
}

QString CopyTemporary::path() const { return QFile::decodeName(m_path); }

void CopyTemporary::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool CopyTemporary::create(const QString& folder, QString* detail)
{
    removeStaleCopies(folder);
    QByteArray name = QFile::encodeName(QDir(folder).filePath(QStringLiteral("%1%2-XXXXXX").arg(QLatin1String(kTempPrefix)).arg(::getpid())));
    const int fd = ::mkostemp(name.data(), O_CLOEXEC); // created with mode 0600
    if (fd < 0) {
        if (detail)
            *detail = QStringLiteral("Hedef dosya oluşturulamadı: %1").arg(errnoText());
        return false;
    }
    m_fd = fd;
    m_path = name;
    // Held until the copy ends; a lock that cannot be taken leaves the pid in the name to guard it.
    ::flock(fd, LOCK_EX | LOCK_NB);
    return true;
}

int removeStaleCopies(const QString& folder)
{
    const QByteArray dirName = QFile::encodeName(folder);
    DIR* dir = ::opendir(dirName.constData());
    if (!dir)
        return 0;
    const int dirFd = ::dirfd(dir);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, kTempPrefix, sizeof kTempPrefix - 1) != 0)
            continue;
        const auto match = tempNamePattern().match(QString::fromLatin1(entry->d_name));
        if (!match.hasMatch())
            continue;
        const qint64 pid = match.captured(1).toLongLong();
        if (pid != ::getpid() && processRuns(pid))
            continue; // a copy of a running program, perhaps between making its file and locking it
        // Only a regular file of this user that nobody holds locked.
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::unlinkat(dirFd, entry->d_name, 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

qint64 copyToTemporary(const QString& src, const QString& folder, CopyTemporary& temp, const CopyProgress& progress,
                       QString* detail)
{
    auto fail = [&](const QString& why) -> qint64 {
        if (detail)
            *detail = why;
        return -1;
    };

    // Opened without waiting: a FIFO or a device is refused before anything is read or made.
    QString why;
    Fd in(openRegularFile(src, O_RDONLY, &why));
    if (in.get() < 0)
        return fail(QStringLiteral("Kaynak dosya açılamadı: %1").arg(why));
    struct stat st {};
    if (::fstat(in.get(), &st) != 0)
        return fail(QStringLiteral("Kaynak dosya okunamadı: %1").arg(errnoText()));
    const qint64 size = st.st_size;
    if (size <= 0)
        return fail(QStringLiteral("Kaynak dosya boş."));
    if (!temp.create(folder, detail))
        return -1;

    // The bytes move on a thread of their own, so that a slow disk never holds the program: its
    // own thread serves the events and moves the bar while it waits.
    struct {
        std::mutex mutex;
        std::condition_variable changed;
        qint64 copied = 0;
        bool finished = false;
        QString failure;
    } shared;
    std::thread mover([&shared, &in, &temp, size] {
        bool kernelCopy = true;
        std::vector<char> buffer;
        qint64 copied = 0;
        qint64 written = 0; // the bytes before this are on the disk
        QString failure;
        while (copied < size) {
            const qint64 n = moveBytes(in.get(), temp.fd(), std::min(kBlock, size - copied), kernelCopy, buffer);
            if (n < 0) {
                failure = QStringLiteral("Kopyalama sırasında hata: %1").arg(errnoText());
                break;
            }
            if (n == 0) {
                failure = QStringLiteral("Kaynak dosya kopyalanırken kısaldı.");
                break;
            }
            // The disk writes each block as soon as it is copied, and the copy keeps at most
            // kInFlight bytes ahead of the disk: the bar does not run ahead of what is written,
            // and little is left for the closing sync. Only that sync counts.
            ::sync_file_range(temp.fd(), copied, n, SYNC_FILE_RANGE_WRITE);
            copied += n;
            if (copied - written > kInFlight) {
                const qint64 upTo = copied - kInFlight;
                ::sync_file_range(temp.fd(), written, upTo - written,
                                  SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
                written = upTo;
            }
            std::lock_guard lock(shared.mutex);
            shared.copied = copied;
            shared.changed.notify_one();
        }
        // Every byte on the disk before the copy counts as made.
        if (failure.isEmpty() && ::fsync(temp.fd()) != 0)
            failure = QStringLiteral("Hedef dosya diske yazılamadı: %1").arg(errnoText());
        std::lock_guard lock(shared.mutex);
        shared.failure = failure;
        shared.finished = true;
        shared.changed.notify_one();
    });

    QElapsedTimer sinceEvents;
    sinceEvents.start();
    qint64 copied = 0;
    bool finished = false;
    QString failure;
    qint64 stepEnd = std::min(kCopyStep, size); // where the next 1024-byte step ends
    int shown = -1;
    while (!finished) {
        {
            std::unique_lock lock(shared.mutex);
            shared.changed.wait_for(lock, std::chrono::milliseconds(10),
                                    [&] { return shared.finished || shared.copied != copied; });
            copied = shared.copied;
            finished = shared.finished;
            failure = shared.failure;
        }
        // The bar values of every step completed so far, each value once.
        while (stepEnd <= copied) {
            const int value = copyProgressValue(stepEnd, size);
            if (value != shown) {
                shown = value;
                if (progress)
                    progress(value);
            }
            if (stepEnd == size)
                break;
            stepEnd = std::min(stepEnd + kCopyStep, size);
        }
        if (!finished && sinceEvents.elapsed() >= kAnswerMs && QCoreApplication::instance()) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
    }
    mover.join();
    if (!failure.isEmpty())
        return fail(failure);
    return copied;
}

qint64 copyFileContents(const QString& src, const QString& dest, const CopyProgress& progress, QString* detail)
{
    auto fail = [&](const QString& why) -> qint64 {
        if (detail)
            *detail = why;
        return -1;
    };
    const QFileInfo target(dest);
    if (target.exists() && !target.isFile())
        return fail(QStringLiteral("Hedef bir dosya değil."));
    // Put in place, the copy would take the source's name from under it.
    if (isSameFile(dest, src))
        return fail(QStringLiteral("Hedef dosya kaynak dosyanın kendisi."));
    // The temporary file sits in the target's folder, so that putting it in place is one rename.
    const QString folder = target.absolutePath();
    CopyTemporary temp;
    const qint64 copied = copyToTemporary(src, folder, temp, progress, detail);
    if (copied < 0)
        return -1;
    const QByteArray destName = QFile::encodeName(target.absoluteFilePath());
    if (::rename(QFile::encodeName(temp.path()).constData(), destName.constData()) != 0)
        return fail(QStringLiteral("Hedef dosya yerine konamadı: %1").arg(errnoText()));
    temp.moved();
    temp.close();
    if (!syncFolder(folder))
        return fail(QStringLiteral("Yedek klasörü diske yazılamadı: %1").arg(errnoText()));
    return copied;
}

bool confirmReplace(const QString& dest, Prompter& prompter)
{
    if (!QFileInfo::exists(dest))
        return true;
    return prompter.askYesNo(MsgIcon::Question, QStringLiteral("Bilgi"),
                             dest + QStringLiteral("\n\nDosyası zaten var. Varolan dosya ile değiştirilsin mi? "));
}

void showCopyFailure(Prompter& prompter)
{
    prompter.show(MsgIcon::Information, QStringLiteral("Bilgi"), QStringLiteral("Kopyalama Hatası!, Yeniden deneyin."));
}

qint64 copyFile(const QString& src, const QString& dest, Prompter& prompter, const CopyProgress& progress)
{
    if (!confirmReplace(dest, prompter))
        return 0;
    const qint64 copied = copyFileContents(src, dest, progress);
    if (copied <= 0) {
        showCopyFailure(prompter);
        return 0;
    }
    if (progress)
        progress(0);
    return copied;
}

} // namespace kv::core
