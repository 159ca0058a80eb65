// Times a backup of a 1 GiB database against `cp` of the same file, in the same run: the database
// is made in a temporary folder (removed at the end), each copy goes to a new file there. A backup
// is done only once it is on the disk, so it is measured against `cp` followed by `sync` of the
// copy (the same work); plain `cp`, which leaves the bytes in the page cache, is shown beside it.
// Besides the time, it records the longest wait between two moves of the progress bar and between
// two ticks of a 10 ms timer of the program (how long the window would go without answering).
//
//   kalvesta-bench-backup [--size-mib N] [--runs N] [--folder PATH]
#include "benchsupport.h"
#include "core/backupcopy.h"
#include "data/backup.h"
#include "data/newdatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

using kv::bench::median;
using kv::bench::timeMs;

namespace {

struct Run {
    double seconds = 0;
    double longestBarGapMs = 0;
    double longestTickGapMs = 0;
};

Run timeCp(const QString& src, const QString& dest, bool synced)
{
    QFile::remove(dest);
    ::sync();
    QElapsedTimer t;
    t.start();
    int rc = QProcess::execute(QStringLiteral("cp"), {src, dest});
    if (rc == 0 && synced)
        rc = QProcess::execute(QStringLiteral("sync"), {dest}); // fsync of that file
    Run r;
    r.seconds = t.nsecsElapsed() / 1e9;
    if (rc != 0)
        std::fprintf(stderr, "cp failed (%d)\n", rc);
    return r;
}

Run timeBackup(kv::data::Database& db, const QString& dest)
{
    QFile::remove(dest);
    ::sync();
    Run r;
    QElapsedTimer t;
    QElapsedTimer sinceBar;
    QElapsedTimer sinceTick;
    // The program's own 10 ms timer: its ticks show when the event loop was served.
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        r.longestTickGapMs = std::max(r.longestTickGapMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    ticker.start();
    t.start();
    sinceBar.start();
    sinceTick.start();
    const qint64 copied = kv::data::backupDatabase(db, dest, [&](int) {
        r.longestBarGapMs = std::max(r.longestBarGapMs, sinceBar.nsecsElapsed() / 1e6);
        sinceBar.restart();
    });
    r.seconds = t.nsecsElapsed() / 1e9;
    r.longestTickGapMs = std::max(r.longestTickGapMs, sinceTick.nsecsElapsed() / 1e6);
    ticker.stop();
    if (copied <= 0)
        std::fprintf(stderr, "backup failed\n");
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qint64 sizeMiB = 1024;
    int runs = 3;
    QString folder = QDir::tempPath();
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--size-mib"))
            sizeMiB = args[++i].toLongLong();
        else if (args[i] == QLatin1String("--runs"))
            runs = args[++i].toInt();
        else if (args[i] == QLatin1String("--folder"))
            folder = args[++i];
    }

    QTemporaryDir dir(QDir(folder).filePath(QStringLiteral("kalvesta-bench-backup-XXXXXX")));
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder in %s\n", qPrintable(folder));
        return 1;
    }
    const QString path = dir.filePath(QStringLiteral("evraklar.dll"));
    QString error;
    auto db = kv::data::createNewDatabase({path, QStringLiteral("ADMIN"), QStringLiteral("bench"), QStringLiteral("1.0.0"),
                                           QDate::currentDate()},
                                          &error);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // Archive rows with 1 MiB notes each, until the file has the size asked for.
    QElapsedTimer made;
    made.start();
    db->exec({QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                             "INSERT INTO arsiv (ArsivNo, ResimNo, Notlar) SELECT 'B', x, randomblob(1048000) FROM c"),
              {sizeMiB}});
    const qint64 size = QFileInfo(path).size();
    std::printf("database: %.1f MiB, made in %.1f s\n", size / 1048576.0, made.elapsed() / 1000.0);

    // Both read the file from the page cache: read it once first.
    timeCp(path, dir.filePath(QStringLiteral("warm.ydk")), false);
    QFile::remove(dir.filePath(QStringLiteral("warm.ydk")));

    std::vector<double> cpTimes, syncedTimes, backupTimes;
    double barGap = 0, tickGap = 0;
    for (int i = 0; i < runs; ++i) {
        const Run c = timeCp(path, dir.filePath(QStringLiteral("cp.ydk")), false);
        QFile::remove(dir.filePath(QStringLiteral("cp.ydk")));
        const Run cs = timeCp(path, dir.filePath(QStringLiteral("cp.ydk")), true);
        const Run b = timeBackup(*db, dir.filePath(QStringLiteral("yedek.ydk")));
        cpTimes.push_back(c.seconds);
        syncedTimes.push_back(cs.seconds);
        backupTimes.push_back(b.seconds);
        barGap = std::max(barGap, b.longestBarGapMs);
        tickGap = std::max(tickGap, b.longestTickGapMs);
        std::printf("run %d: cp %.3f s, cp + sync %.3f s, backup %.3f s\n", i + 1, c.seconds, cs.seconds, b.seconds);
        QFile::remove(dir.filePath(QStringLiteral("cp.ydk")));
        QFile::remove(dir.filePath(QStringLiteral("yedek.ydk")));
    }
    const double cpS = median(cpTimes);
    const double syncedS = median(syncedTimes);
    const double backupS = median(backupTimes);
    const double mib = size / 1048576.0;
    const double ratio = syncedS / backupS;
    std::printf("median: cp %.3f s (%.0f MiB/s), cp + sync %.3f s (%.0f MiB/s), backup %.3f s (%.0f MiB/s)\n", cpS,
                mib / cpS, syncedS, mib / syncedS, backupS, mib / backupS);
    std::printf("backup/(cp + sync) throughput %.2f (target 0.80); backup/cp (not on the disk) %.2f\n", ratio,
                cpS / backupS);
    std::printf("longest wait between bar moves %.1f ms, between timer ticks %.1f ms (target 100)\n", barGap, tickGap);
    db.reset();
    return ratio >= 0.8 && barGap <= 100 && tickGap <= 100 ? 0 : 2;
}
