#pragma once
// The maker's version page: its fields, cut at fixed offsets after fixed markers; the comparison
// of the page's program version with the installed one; and the file name of the download address.
#include <QByteArray>
#include <QString>

namespace kv::core {

// The fields of the version page.
struct VersionPage {
    QString programCode;     // "PROGRAM ADI" + 12, 5 characters
    QString programVersion;  // "PROGRAM ADI" + 18, 5 characters (the one compared)
    QString databaseVersion; // "PROGRAM ADI" + 24, 5 characters (shown only)
    QString updateDate;      // "PROGRAM ADI" + 30, 11 characters
    QString downloadAddress; // "ADRES" + 6, 52 characters
    QString note;            // "NOT" + 4, 800 characters
};

// The 1-based position of the first exact (case-sensitive) occurrence of `marker` in `text`; 0
// when it is missing.
int markerPosition(const QString& text, const QString& marker);

// `length` characters of `text` from the 1-based position of `marker` plus `offset` (a missing
// marker counts as position 0); fewer at the end of the text, none beyond it.
QString pageField(const QString& text, const QString& marker, int offset, int length);

VersionPage parseVersionPage(const QString& text);

// The most bytes of a page the program reads as text (the version page is a few hundred bytes): a
// longer answer is not read on and counts as an unreadable page.
inline constexpr qsizetype kMaxPageBytes = 64 * 1024;

// The page's bytes as text: in the character set its Content-Type names; else UTF-8 when the
// bytes are valid UTF-8; else the Turkish Windows code page.
QString decodeVersionPage(const QByteArray& body, const QByteArray& contentType = {});

enum class VersionCheck { UpToDate, NewerVersion };

// Any difference between the texts counts as a newer version (an older page version too, and one
// that differs only in case or spacing).
VersionCheck compareVersions(const QString& installed, const QString& latest);

// The file name of an "http://" download address: the text after its last "/" when that holds a
// dot before its last character (the address's last character is never taken for the "/", nor the
// name's last character for the dot); empty otherwise.
struct DownloadFileName {
    QString name;        // empty when the address gives none, or gives an unsafe one
    bool unsafe = false; // the address gives a name that is refused as unsafe
};
// A name that is not a plain file name is refused as unsafe: path parts, a leading dot, control
// characters, and characters that are not shown or that change how the text around them is shown
// (format characters such as the direction marks and the zero-width ones, line and paragraph
// separators). So the file stays in its folder, is never hidden and shows its real name.
DownloadFileName downloadFileName(const QString& address);
// The name alone: empty as well when it is unsafe.
QString fileNameFromUrl(const QString& address);

} // namespace kv::core
