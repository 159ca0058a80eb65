/*
 * Resolves the data folder in the order the header gives and derives the database and docs paths
 * from it; each call reads the environment and the file system afresh. makePrivateFolder first
 * collects the missing folders, then creates them one level at a time, from the topmost missing
 * ancestor down.
 */
#include "core/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace kv::core {

QString dataFolder(const QString& programFolder)
{
    const QString env = qEnvironmentVariable("KALVESTA_HOME");
    if (!env.isEmpty())
        return QDir::cleanPath(QDir(env).absolutePath());

    const QString program = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    // A portable install is recognised only when the database file already exists in the program
    // folder.
    if (!program.isEmpty() && QFileInfo::exists(QDir(program).filePath(QString::fromLatin1(kDatabaseFileName))))
        return QDir::cleanPath(program);

    QString app = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::cleanPath(app + QLatin1Char('/') + QString::fromLatin1(kApplicationName));
}

QString databasePath(const QString& programFolder)
{
    return QDir(dataFolder(programFolder)).filePath(QString::fromLatin1(kDatabaseFileName));
}

QString docsFolder(const QString& programFolder)
{
    return QDir(dataFolder(programFolder)).filePath(QStringLiteral("docs"));
}

bool makePrivateFolder(const QString& path, QString* error)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    // Walks up until an existing ancestor is found, prepending each missing path so that creation
    // runs top-down; a path equal to its own parent is the root and ends the walk.
    for (QString p = clean; !QFileInfo::exists(p); p = QFileInfo(p).path()) {
        missing.prepend(p);
        if (p == QFileInfo(p).path())
            break;
    }
    for (const QString& p : missing) {
        const QByteArray native = QFile::encodeName(p);
        if (::mkdir(native.constData(), 0700) == 0) {
            ::chmod(native.constData(), 0700); // the umask may have taken bits away
        } else if (errno != EEXIST) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(p, QString::fromLocal8Bit(strerror(errno)));
            return false;
        }
    }
    if (!QFileInfo(clean).isDir()) {
        if (error)
            *error = QStringLiteral("%1: klasör değil").arg(clean);
        return false;
    }
    return true;
}

} // namespace kv::core
