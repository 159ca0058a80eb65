/*
 * Builds picture numbers from clock times and page image paths from them. A name is refused unless
 * both numbers hold digits only.
 */
#include "core/archivepages.h"

#include <QDir>

namespace kv::core {

QString clockText(const QTime& t) { return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString(); }

QString pictureNumber(const QTime& t)
{
    const QString text = clockText(t);
    // An invalid time gives empty text, which fails this length check, so no picture number is
    // made.
    if (text.size() != 8)
        return {};
    return text.mid(6, 2) + text.mid(3, 2) + text.mid(0, 2);
}

bool digitsOnly(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString pageImageFileName(const QString& archiveNo, const QString& pictureNo)
{
    if (!digitsOnly(archiveNo) || !digitsOnly(pictureNo))
        return {};
    return archiveNo + pictureNo + QStringLiteral(".jpg");
}

QString pageImagePath(const QString& docsFolder, const QString& archiveNo, const QString& pictureNo)
{
    const QString name = pageImageFileName(archiveNo, pictureNo);
    // An empty folder also refuses the path, instead of leaving a bare name that would resolve
    // against the working folder.
    if (name.isEmpty() || docsFolder.isEmpty())
        return {};
    return QDir(docsFolder).filePath(name);
}

} // namespace kv::core
