#pragma once
// Backups of the database file: the name a backup file gets, and the one copy routine that backs
// up and restores.
//
// A copy never leaves a half-written file behind: it writes a temporary file beside the target
// (mode 0600), syncs it to the disk and puts it in the target's place only once every byte is
// there, then syncs the folder, so that a copy reported done survives a power cut and a failed
// copy keeps an existing target as it was. The temporary's name is short (".kvtmp-<pid>-XXXXXX"),
// so that any name the folder allows can be a target, and the copy holds a lock on it while it
// writes: before every copy, the temporaries of copies that were killed (neither locked nor of a
// process that still runs) are removed from the folder. The progress it reports are the bar
// values of steps of 1024 bytes (100 − floor(remaining × 100 / size)); the bar is set only when
// its value changes. The bytes move on a thread of the copy's own, which the copy waits for, and
// the disk writes them as they come; meanwhile the calling thread moves the bar and serves the
// program's events, so that its window keeps drawing however slow the disk is.
#include <QDateTime>
#include <QString>

#include <functional>

namespace kv::core {

class Prompter;

// "Evrak_Yedek_DD-MM-YY (HH-MM-SS).ydk" behind `folder` as it stands (it is expected to end with
// the folder separator; an empty folder gives the bare name).
QString backupFileName(const QString& folder, const QDateTime& moment);

// Whether `path` leads to the very file at `other`: the same device and inode, however either is
// reached (symbolic links, "..", another hard link, a bind mount of its folder). False when
// nothing is at either.
bool isSameFile(const QString& path, const QString& other);

// Receives the bar's value, 0 to 100.
using CopyProgress = std::function<void(int)>;

// The bytes of a copy step of the routine.
inline constexpr qint64 kCopyStep = 1024;
// The bar value after `copied` of `size` bytes (size above 0).
int copyProgressValue(qint64 copied, qint64 size);

// A temporary file of the copy routine in a folder, locked for as long as it is open. Removed when
// the object goes, unless its caller has put it in place (moved()).
class CopyTemporary {
public:
    CopyTemporary() = default;
    ~CopyTemporary();
    CopyTemporary(const CopyTemporary&) = delete;
    CopyTemporary& operator=(const CopyTemporary&) = delete;

    // Removes the stale temporaries of `folder`, then makes a new one there (mode 0600).
    bool create(const QString& folder, QString* detail = nullptr);
    int fd() const { return m_fd; }
    QString path() const;
    // Closes the file; its lock goes with it.
    void close();
    // The file has been renamed away by the caller: nothing is left to remove.
    void moved() { m_path.clear(); }

private:
    QByteArray m_path;
    int m_fd = -1;
};

// Removes the temporaries of interrupted copies from `folder`: files of the temporary-name pattern
// that no copy holds locked and whose process (the pid in the name) has ended or is this one.
// Returns how many were removed.
int removeStaleCopies(const QString& folder);

// Copies `src` into `temp`, created in `folder`, and syncs it to the disk; the source must be a
// regular file of at least one byte (it is opened without waiting, see openRegularFile). Returns
// the number of bytes copied, or -1 on failure, with the reason in `detail`.
qint64 copyToTemporary(const QString& src, const QString& folder, CopyTemporary& temp, const CopyProgress& progress,
                       QString* detail = nullptr);

// Copies `src` to `dest` without questions or messages: the bytes go to a temporary file in the
// folder of `dest`, which replaces `dest` only when complete and on the disk. Returns the number of bytes copied,
// or -1 on failure (an empty source is a failure too, and so is a `dest` that is the source file
// itself, see isSameFile), with the reason in `detail`.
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
