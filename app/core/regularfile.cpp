/*
 * Opens without blocking, so that opening a FIFO returns at once. It then checks with fstat that
 * the descriptor is a regular file and clears O_NONBLOCK again. Each failure after the open closes
 * the descriptor through refuse, which sets errno last so that close cannot overwrite it.
 */
#include "core/regularfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::core {

int openRegularFile(const QString& path, int flags, QString* detail)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        if (detail)
            *detail = QStringLiteral("Dosya açılamadı: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return -1;
    }
    auto refuse = [&](int why, const QString& text) {
        ::close(fd);
        if (detail)
            *detail = text;
        errno = why;
        return -1;
    };
    auto failed = [&](const char* what) {
        // errno is saved first because refuse calls close, which may change it.
        const int why = errno;
        return refuse(why, QStringLiteral("%1: %2").arg(QString::fromUtf8(what), QString::fromLocal8Bit(std::strerror(why))));
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return failed("Dosya okunamadı");
    if (!S_ISREG(st.st_mode))
        return refuse(EINVAL, QStringLiteral("Bu bir dosya değil (klasör, aygıt ya da kanal)."));
    // A regular file never blocks; reads and writes go on as usual.
    const int fl = ::fcntl(fd, F_GETFL);
    // F_GETFL is read first so that only O_NONBLOCK is cleared and the other status flags are
    // kept.
    if (fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0)
        return failed("Dosya açılamadı");
    return fd;
}

} // namespace kv::core
