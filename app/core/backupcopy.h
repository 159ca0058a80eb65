#pragma once
// Backups of the database file: the name a backup file gets, and the one copy routine that backs
// up and restores.
//
// A copy never leaves a half-written file behind: it writes a temporary file beside the target
// (mode 0600) and puts it in the target's place only once every byte is there, so a failed copy
// keeps an existing target as it was. The progress it reports are the bar values of steps of 1024
// bytes (100 − floor(remaining × 100 / size)); the bar is set only when its value changes, and the
// program's events are served while a long copy runs, so that its window keeps drawing.
#include <QDateTime>
#include <QString>
#include <functional>

namespace kv::core {

class Prompter;

// "Evrak_Yedek_DD-MM-YY (HH-MM-SS).ydk" behind `folder` as it stands (it is expected to end with
// the folder separator; an empty folder gives the bare name).
QString backupFileName(const QString& folder, const QDateTime& moment);

// Receives the bar's value, 0 to 100.
using CopyProgress = std::function<void(int)>;

// The bytes of a copy step of the routine.
inline constexpr qint64 kCopyStep = 1024;
// The bar value after `copied` of `size` bytes (size above 0).
int copyProgressValue(qint64 copied, qint64 size);

// Copies `src` to `dest` without questions or messages: the bytes go to a temporary file in the
// folder of `dest`, which replaces `dest` only when complete. Returns the number of bytes copied,
// or -1 on failure (an empty source is a failure too), with the reason in `detail`.
qint64 copyFileContents(const QString& src, const QString& dest, const CopyProgress& progress, QString* detail = nullptr);

// True when nothing is at `dest`, or the user agreed to replace it ("Bilgi", Yes/No).
bool confirmReplace(const QString& dest, Prompter& prompter);
// "Kopyalama Hatası!, Yeniden deneyin." ("Bilgi").
void showCopyFailure(Prompter& prompter);

// The copy routine of the backup windows (CopyFile): asks before replacing an existing `dest`,
// copies, and sets the bar back to 0 after a completed copy. Returns the bytes copied; 0 when the
// user declined (no message) or the copy failed (the failure message was shown, the bar keeps its
// last value).
qint64 copyFile(const QString& src, const QString& dest, Prompter& prompter, const CopyProgress& progress);

} // namespace kv::core
