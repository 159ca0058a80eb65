#pragma once
// Opening a file that has to be a regular file, without ever waiting on what is not one.
//
// A plain open() of a FIFO waits until another program opens its other end, and reading a device
// or a socket may never end: the program's thread would hang with no way out. Every file the
// program reads or writes by a path that a user chose or typed is opened through here.
#include <QString>

namespace kv::core {

// Opens `path` with the open(2) `flags` (O_CLOEXEC and O_NOCTTY are added; with O_CREAT the mode is
// 0600) without blocking, and returns the descriptor, in blocking mode again, when it is a regular
// file. Anything else (a FIFO, a device, a socket, a folder) is closed at once without reading:
// -1, errno EINVAL (the open's own errno when it failed), and a Turkish reason in `detail`.
int openRegularFile(const QString& path, int flags, QString* detail = nullptr);

} // namespace kv::core
