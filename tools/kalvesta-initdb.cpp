// Creates a new, empty Kalvesta database file with its tables and the rows a working file needs:
// settings, version, counters, the current period, the archive lists and the first administrator.
//
//   kalvesta-initdb [--if-missing] [FILE]
//
// FILE defaults to evraklar.dll in the data folder. The administrator's name and password are asked
// for on a terminal, or read as two lines from standard input. An existing file is never
// overwritten; with --if-missing that is not an error. The file is built under a temporary name and
// takes its name only when it is complete, so an interrupted run leaves no file behind. The folder
// (and the folders above it that it creates) and docs/ beside the file are made with mode 0700.
//
// For tests, KALVESTA_INITDB_STOP_AT=<step> ends the process with SIGKILL at that step of the
// building ("hashing", "written", "linked"), as if it had been killed there.
#include "buildconfig.h"
#include "core/paths.h"
#include "core/turkish.h"
#include "data/newdatabase.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

QString readLine(const char* prompt, bool secret)
{
    const bool tty = isatty(STDIN_FILENO);
    if (tty)
        std::fputs(prompt, stderr);
    termios saved{};
    if (tty && secret) {
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (tty && secret) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

int fail(const QString& message)
{
    std::fprintf(stderr, "kalvesta-initdb: %s\n", message.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(kv::core::kApplicationName));

    bool ifMissing = false;
    QString path;
    const QStringList args = app.arguments().mid(1);
    for (const QString& a : args) {
        if (a == QLatin1String("--if-missing"))
            ifMissing = true;
        else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            std::fprintf(stdout, "Kullanım: kalvesta-initdb [--if-missing] [DOSYA]\n");
            return 0;
        } else if (a.startsWith(QLatin1Char('-')))
            return fail(QStringLiteral("bilinmeyen seçenek: %1").arg(a));
        else
            path = a;
    }
    if (path.isEmpty())
        path = kv::core::databasePath(QString());

    if (QFileInfo::exists(path)) {
        if (ifMissing)
            return 0;
        return fail(QStringLiteral("%1 zaten var; mevcut bir veritabanının üzerine yazılmaz.").arg(path));
    }
    const QString folder = QFileInfo(path).absolutePath();
    QString folderError;
    if (!kv::core::makePrivateFolder(folder, &folderError))
        return fail(QStringLiteral("klasör oluşturulamadı: %1").arg(folderError));

    std::fprintf(stderr, "Yeni veritabanı: %s\n", path.toLocal8Bit().constData());
    const QString name = kv::core::turkishUpperCase(readLine("İlk yöneticinin kullanıcı adı: ", false).trimmed());
    const QString password = readLine("Şifresi: ", true);
    if (name.isEmpty() || password.isEmpty())
        return fail(QStringLiteral("kullanıcı adı ve şifre boş olamaz."));

    kv::data::NewDatabaseOptions options{path, name, password, QStringLiteral(KALVESTA_VERSION), QDate::currentDate(), {}};
    const QByteArray stopAt = qgetenv("KALVESTA_INITDB_STOP_AT");
    if (!stopAt.isEmpty())
        options.step = [stopAt](const char* step) {
            if (stopAt == step)
                ::raise(SIGKILL);
        };
    QString error;
    auto db = kv::data::createNewDatabase(options, &error);
    if (!db)
        return fail(error);
    if (!kv::core::makePrivateFolder(QDir(folder).filePath(QStringLiteral("docs")), &folderError))
        return fail(QStringLiteral("klasör oluşturulamadı: %1").arg(folderError));
    std::fprintf(stderr, "Veritabanı oluşturuldu. Yönetici: %s\n", name.toLocal8Bit().constData());
    return 0;
}
