// kalvesta-scan: the program's scanning helper. It hosts SANE and its drivers in a process of its
// own and answers on its standard output:
//   kalvesta-scan devices           the scanners found now
//   kalvesta-scan acquire [DEVICE]  one page from DEVICE (else SANE_DEFAULT_DEVICE, else the first)
// While it scans it tells the program, on its standard output, the layout of every pass before its
// data, and writes a dot on its error output for every block of data read, as a sign of life.
#include "archive/scanner.h"
#include "archive/scanwire.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

// SANE's drivers end their reader threads with an asynchronous cancellation, which can stop a
// reader inside the memory allocator with its lock held; the helper's next allocation then waits
// forever. In this process a cancellation is left undone: the readers end by themselves when their
// pipe closes (the driver closes it first), and a reader that never ends is ended with the helper by
// the program's silence limit.
extern "C" int pthread_cancel(pthread_t)
{
    return 0;
}

namespace {

bool writeAll(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // A program that stops reading must not end the helper in the middle of a driver's work.
    std::signal(SIGPIPE, SIG_IGN);
    if (argc >= 2 && std::strcmp(argv[1], "devices") == 0)
        return writeAll(kv::archive::encodeDevices(kv::archive::sanework::devices())) ? 0 : 1;
    if (argc >= 2 && std::strcmp(argv[1], "acquire") == 0) {
        const QString device = argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QString();
        bool written = false;
        kv::archive::sanework::Hooks hooks;
        hooks.announce = [](const kv::archive::PageLayout& l) { writeAll(kv::archive::encodePageLayout(l)); };
        hooks.progress = [] { (void)!::write(STDERR_FILENO, ".", 1); };
        kv::archive::sanework::acquire(
            device, [&](const kv::archive::ScanResult& r) { written = writeAll(kv::archive::encodeResult(r)); }, hooks);
        return written ? 0 : 1;
    }
    std::fprintf(stderr, "usage: kalvesta-scan devices | acquire [DEVICE]\n");
    return 2;
}
