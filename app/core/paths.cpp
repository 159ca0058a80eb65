#include "core/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kv::core {

QString dataFolder(const QString& programFolder)
{
    const QString env = qEnvironmentVariable("KALVESTA_HOME");
    if (!env.isEmpty())
        return QDir::cleanPath(QDir(env).absolutePath());

    const QString program = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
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

} // namespace kv::core
