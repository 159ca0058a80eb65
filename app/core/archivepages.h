#pragma once
// Names of archived pages: the picture number cut from the clock, and the page image file named
// by the archive number and the picture number.
#include <QString>
#include <QTime>

namespace kv::core {

// The clock's time as "HH:MM:SS" (24 hours, two digits each).
QString clockText(const QTime& t);
// The picture number of a page made at `t`: seconds, minutes and hours, two digits each
// (14:05:09 gives "090514"). It carries no date.
QString pictureNumber(const QTime& t);

// True when every character of `text` is one of the digits 0 to 9 (an empty text counts).
bool digitsOnly(const QString& text);

// The page image file's name inside the docs folder: archive number, picture number and ".jpg".
// Empty when either number holds anything but digits, so that a name never leaves the folder.
QString pageImageFileName(const QString& archiveNo, const QString& pictureNo);
// The same inside `docsFolder`; empty when the name is refused.
QString pageImagePath(const QString& docsFolder, const QString& archiveNo, const QString& pictureNo);

} // namespace kv::core
