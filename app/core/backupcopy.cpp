#include "core/backupcopy.h"

#include "core/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kv::core {

namespace {

// Bytes moved per call; the bar and the event loop are served between calls.
constexpr qint64 kBlock = 8 * 1024 * 1024;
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
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Removes the temporary file unless the copy put it in place.
struct TempGuard {
    QByteArray path;
    bool keep = false;
    ~TempGuard()
    {
        if (!keep && !path.isEmpty())
            ::unlink(path.constData());
    }
};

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

int copyProgressValue(qint64 copied, qint64 size)
{
    const qint64 remaining = size - copied;
    // remaining * 100 stays far inside 64 bits for any file size a disk holds.
    return int(100 - (remaining * 100) / size);
}

qint64 copyFileContents(const QString& src, const QString& dest, const CopyProgress& progress, QString* detail)
{
    auto fail = [&](const QString& why) -> qint64 {
        if (detail)
            *detail = why;
        return -1;
    };

    const QByteArray srcName = QFile::encodeName(src);
    Fd in(::open(srcName.constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        return fail(QStringLiteral("Kaynak dosya açılamadı: %1").arg(errnoText()));
    struct stat st {};
    if (::fstat(in.get(), &st) != 0)
        return fail(QStringLiteral("Kaynak dosya okunamadı: %1").arg(errnoText()));
    if (!S_ISREG(st.st_mode))
        return fail(QStringLiteral("Kaynak bir dosya değil."));
    const qint64 size = st.st_size;
    if (size <= 0)
        return fail(QStringLiteral("Kaynak dosya boş."));

    const QFileInfo target(dest);
    if (target.exists() && !target.isFile())
        return fail(QStringLiteral("Hedef bir dosya değil."));
    // The temporary file sits in the target's folder, so that putting it in place is one rename.
    const QString folder = target.absolutePath();
    TempGuard temp;
    temp.path = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    Fd out(::mkostemp(temp.path.data(), O_CLOEXEC)); // created with mode 0600
    if (out.get() < 0) {
        temp.path.clear();
        return fail(QStringLiteral("Hedef dosya oluşturulamadı: %1").arg(errnoText()));
    }

    bool kernelCopy = true;
    std::vector<char> buffer;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    qint64 copied = 0;
    qint64 stepEnd = std::min(kCopyStep, size); // where the next 1024-byte step ends
    int shown = -1;
    while (copied < size) {
        const qint64 n = moveBytes(in.get(), out.get(), std::min(kBlock, size - copied), kernelCopy, buffer);
        if (n < 0)
            return fail(QStringLiteral("Kopyalama sırasında hata: %1").arg(errnoText()));
        if (n == 0)
            return fail(QStringLiteral("Kaynak dosya kopyalanırken kısaldı."));
        copied += n;
        // The bar values of every step completed by this block, each value once.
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
        if (sinceEvents.elapsed() >= kAnswerMs && QCoreApplication::instance()) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
    }
    if (::close(out.release()) != 0)
        return fail(QStringLiteral("Hedef dosya yazılamadı: %1").arg(errnoText()));
    const QByteArray destName = QFile::encodeName(target.absoluteFilePath());
    if (::rename(temp.path.constData(), destName.constData()) != 0)
        return fail(QStringLiteral("Hedef dosya yerine konamadı: %1").arg(errnoText()));
    temp.keep = true;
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
