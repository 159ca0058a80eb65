// The file downloader against local servers on 127.0.0.1: python3's http.server for a plain file,
// a scripted server for statuses, sizes, broken and slow transfers.
#include "httpservers.h"
#include "update/filedownloader.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using kv::test::ScriptedHttpServer;
using kv::update::FileDownloader;

namespace {

// What a download told its host, in order: "errors:<text>", "events:<text>", "complete",
// "progress:<percent>", then "finished:<result>".
struct Recorder {
    explicit Recorder(FileDownloader& d)
    {
        QObject::connect(&d, &FileDownloader::DownloadErrors,
                         [this](const kv::update::DownloadError& e) { log << "errors:" + kv::update::downloadErrorText(e); });
        QObject::connect(&d, &FileDownloader::DownloadEvents, [this](const QString& m) { log << "events:" + m; });
        QObject::connect(&d, &FileDownloader::DowloadComplete, [this] { log << "complete"; });
        QObject::connect(&d, &FileDownloader::DownloadProgress, [this](const QString& p) { log << "progress:" + p; });
        QObject::connect(&d, &FileDownloader::DownloadFinished, [this](bool r) {
            log << QStringLiteral("finished:%1").arg(r);
            ++finishes;
            result = r;
        });
    }
    QStringList errors() const { return filtered("errors:"); }
    QStringList progress() const { return filtered("progress:"); }
    QStringList filtered(const QString& prefix) const
    {
        QStringList out;
        for (const QString& e : log)
            if (e.startsWith(prefix))
                out << e.mid(prefix.size());
        return out;
    }
    bool finished() const { return finishes > 0; }

    QStringList log;
    int finishes = 0;
    bool result = false;
};

QByteArray bytes(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 7 + 3) & 0xFF);
    return b;
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Everything in a folder, hidden files included.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// The chunked form of `body`, in one chunk.
QByteArray chunked(const QByteArray& body)
{
    return QByteArray::number(body.size(), 16) + "\r\n" + body + "\r\n0\r\n\r\n";
}

// Opens the reading end of a pipe after a while, unless told to stop first: a program that waits
// for a reader to write into the pipe is let go and the test goes on to fail instead of hanging.
class PipeReaderLater {
public:
    explicit PipeReaderLater(const QString& pipe)
        : m_thread([this, path = QFile::encodeName(pipe)] {
              for (int i = 0; i < 100 && !m_stop; ++i)
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              if (!m_stop)
                  m_fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
          })
    {
    }
    ~PipeReaderLater()
    {
        m_stop = true;
        m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PipeReaderLater(const PipeReaderLater&) = delete;
    PipeReaderLater& operator=(const PipeReaderLater&) = delete;

private:
    std::atomic<bool> m_stop{false};
    int m_fd = -1;
    std::thread m_thread;
};

constexpr int kWaitMs = 20000;

} // namespace

class TestFileDownloader : public QObject {
    Q_OBJECT

private slots:
    void completeFromARealServer()
    {
        // A file of five pieces and a bit, into a folder that is created (one level), over a
        // longer file of the same name.
        QTemporaryDir served;
        QTemporaryDir target;
        const QByteArray content = bytes(5000);
        QVERIFY(QDir(served.path()).mkpath(QStringLiteral("d")));
        writeFile(served.filePath(QStringLiteral("d/pkg.zip")), content);
        kv::test::PythonHttpServer server(served.path());
        QVERIFY2(server.running(), "python3 -m http.server did not start");

        const QString folder = target.filePath(QStringLiteral("indirilen"));
        FileDownloader d;
        Recorder r(d);
        QVERIFY(d.DownloadFile(server.url(QStringLiteral("/d/pkg.zip")), folder + QStringLiteral("/pkg.zip")));
        QTRY_VERIFY_WITH_TIMEOUT(r.finished(), kWaitMs);
        QCOMPARE(r.log.first(), QStringLiteral("events:Dosya Bilgisi"));
        QCOMPARE(r.log.mid(r.log.size() - 3), (QStringList{"progress:100", "complete", "finished:1"}));
        QVERIFY(r.errors().isEmpty());
        // Pieces of at most 1024 bytes: at least five of them, the percentage never falling.
        const QStringList progress = r.progress();
        QVERIFY2(progress.size() >= 5, qPrintable(progress.join(u',')));
        for (int i = 1; i < progress.size(); ++i)
            QVERIFY(progress.at(i).toInt() >= progress.at(i - 1).toInt());
        QCOMPARE(readFile(folder + QStringLiteral("/pkg.zip")), content);

        // Again, over the file now there, after it was made longer: replaced, not overwritten.
        writeFile(folder + QStringLiteral("/pkg.zip"), bytes(9000));
        Recorder again(d);
        QVERIFY(d.DownloadFile(server.url(QStringLiteral("/d/pkg.zip")), folder + QStringLiteral("/pkg.zip")));
        QTRY_VERIFY_WITH_TIMEOUT(again.finished(), kWaitMs);
        QVERIFY(again.result);
        QCOMPARE(readFile(folder + QStringLiteral("/pkg.zip")), content);
    }

    void answers_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("sendBytes");
        QTest::addColumn<QString>("error");        // empty: none
        QTest::addColumn<bool>("result");
        QTest::addColumn<QByteArray>("fileAfter"); // the target holds "eski" before; null: no file after

        const QByteArray old("eski");
        const QByteArray ten("0123456789");
        QTest::newRow("200 with the exact size") << ScriptedHttpServer::head("200 OK", 10) << ten << -1 << QString() << true << ten;
        QTest::newRow("206 to the range from 0") << ScriptedHttpServer::head("206 Partial Content", 10, "Content-Range: bytes 0-9/10\r\n")
                                                 << ten << -1 << QString() << true << ten;
        QTest::newRow("206 with all of a larger file") << ScriptedHttpServer::head("206 Partial Content", 3000, "Content-Range: bytes 0-2999/3000\r\n")
                                                       << bytes(3000) << -1 << QString() << true << bytes(3000);
        // A part of the file is not the file, however completely that part arrives.
        const QString partAnswer = QStringLiteral("Servisçi, takip eden yanıt döndü: İnternet bağlantısını kontrol edin.\n\n206 Partial Content");
        QTest::newRow("206 with the first part only") << ScriptedHttpServer::head("206 Partial Content", 1000, "Content-Range: bytes 0-999/100000\r\n")
                                                      << bytes(1000) << -1 << partAnswer + "\nContent-Range: bytes 0-999/100000" << false << old;
        QTest::newRow("206 with a wrong total") << ScriptedHttpServer::head("206 Partial Content", 10, "Content-Range: bytes 0-9/9\r\n")
                                                << ten << -1 << partAnswer + "\nContent-Range: bytes 0-9/9" << false << old;
        QTest::newRow("206 not from the start") << ScriptedHttpServer::head("206 Partial Content", 10, "Content-Range: bytes 5-14/15\r\n")
                                                << ten << -1 << partAnswer + "\nContent-Range: bytes 5-14/15" << false << old;
        QTest::newRow("206 of an unknown total") << ScriptedHttpServer::head("206 Partial Content", 10, "Content-Range: bytes 0-9/*\r\n")
                                                 << ten << -1 << partAnswer + "\nContent-Range: bytes 0-9/*" << false << old;
        QTest::newRow("206 without its range") << ScriptedHttpServer::head("206 Partial Content", 10) << ten << -1 << partAnswer << false << old;
        QTest::newRow("204") << ScriptedHttpServer::head("204 No Content") << QByteArray() << -1 << "Hiçbir şey indirmedi! " << false << old;
        QTest::newRow("401") << ScriptedHttpServer::head("401 Unauthorized", 0) << QByteArray() << -1 << "Otorite başarısız oldu! " << false << old;
        QTest::newRow("404") << ScriptedHttpServer::head("404 Not Found", 3) << QByteArray("yok") << -1
                             << "Serverda, \"%URL%\" isimli bir dosya yok." << false << old;
        QTest::newRow("500") << ScriptedHttpServer::head("500 Internal Server Error", 0) << QByteArray() << -1
                             << "Servisçi, takip eden yanıt döndü: İnternet bağlantısını kontrol edin.\n\n500 Internal Server Error" << false << old;
        QTest::newRow("size missing") << ScriptedHttpServer::head("200 OK") << ten << -1 << "Hiçbir şey indirmedi! " << false << old;
        QTest::newRow("size 0") << ScriptedHttpServer::head("200 OK", 0) << QByteArray() << -1 << "Hiçbir şey indirmedi! " << false << old;
        QTest::newRow("size beyond 32 bits") << ScriptedHttpServer::head("200 OK", 3000000000LL) << ten << -1 << "Error: Overflow occurred."
                                             << false << old;
        QTest::newRow("closed half-way") << ScriptedHttpServer::head("200 OK", 3000) << bytes(3000) << 1500
                                         << "Sunucuya bağlantı ayarlandı. " << false << old;
        // The body goes on beyond the size announced: never cut to that size and taken as complete.
        QTest::newRow("longer than announced") << ScriptedHttpServer::head("200 OK", 10, "Transfer-Encoding: chunked\r\n")
                                               << chunked(bytes(5000)) << -1 << "Sunucuya bağlantı ayarlandı. " << false << old;
        QTest::newRow("closed before answering") << QByteArray() << QByteArray() << -1 << "İnternet Bağlantısı yok" << false << old;
    }
    void answers()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, body);
        QFETCH(int, sendBytes);
        QFETCH(QString, error);
        QFETCH(bool, result);
        QFETCH(QByteArray, fileAfter);

        ScriptedHttpServer server;
        server.reply = {.head = head, .body = body, .sendBytes = sendBytes};
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("pkg.zip"));
        writeFile(target, "eski");
        const QString url = server.url(QStringLiteral("/d/pkg.zip"));

        FileDownloader d;
        Recorder r(d);
        QVERIFY(d.DownloadFile(url, target));
        QTRY_VERIFY_WITH_TIMEOUT(r.finished(), kWaitMs);
        QCOMPARE(r.finishes, 1);
        QCOMPARE(r.result, result);
        error.replace(QStringLiteral("%URL%"), url);
        QCOMPARE(r.errors(), error.isEmpty() ? QStringList() : QStringList{error});
        QCOMPARE(r.log.count(QStringLiteral("complete")), result ? 1 : 0);
        QCOMPARE(r.log.last(), QStringLiteral("finished:%1").arg(result));
        QCOMPARE(QFile::exists(target), !fileAfter.isNull());
        if (!fileAfter.isNull())
            QCOMPARE(readFile(target), fileAfter);
        // Nothing else is left in the folder.
        QCOMPARE(entries(dir.path()), fileAfter.isNull() ? QStringList() : QStringList{"pkg.zip"});
    }

    void aFolderMovedAwayKeepsItsFile_data()
    {
        // How the download ends after its folder was renamed, and whether a file is left there.
        QTest::addColumn<QString>("ending");
        QTest::newRow("cancelled") << "cancelled";
        QTest::newRow("cut short") << "cut short";
        QTest::newRow("complete") << "complete";
    }
    void aFolderMovedAwayKeepsItsFile()
    {
        // The folder the download began in is the one it ends in, whatever its name by then: a
        // failed download leaves nothing in it, a complete one leaves the file there under its own
        // name, and nothing is made where the folder used to be.
        QFETCH(QString, ending);
        const QByteArray content = bytes(6000);
        ScriptedHttpServer server;
        server.reply = {.head = ScriptedHttpServer::head("200 OK", content.size()), .body = content, .piece = 1000, .intervalMs = 150};
        if (ending == QLatin1String("cancelled")) {
            server.reply.sendBytes = 2000;
            server.reply.closeAfter = false;
        } else if (ending == QLatin1String("cut short")) {
            server.reply.sendBytes = 3000;
        }
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("indirilen")));
        const QString folder = dir.filePath(QStringLiteral("indirilen"));
        const QString moved = dir.filePath(QStringLiteral("tasindi"));
        FileDownloader d;
        Recorder r(d);
        d.DownloadFile(server.url(QStringLiteral("/pkg.zip")), folder + QStringLiteral("/pkg.zip"));
        QTRY_VERIFY_WITH_TIMEOUT(!r.progress().isEmpty(), kWaitMs);
        QCOMPARE(entries(folder).size(), 1); // being written
        QVERIFY(QDir(dir.path()).rename(QStringLiteral("indirilen"), QStringLiteral("tasindi")));
        QVERIFY(!r.finished());

        if (ending == QLatin1String("cancelled"))
            d.Cancel();
        QTRY_VERIFY_WITH_TIMEOUT(r.finished(), kWaitMs);
        if (ending == QLatin1String("complete")) {
            QVERIFY(r.result);
            QVERIFY(r.errors().isEmpty());
            QCOMPARE(entries(moved), QStringList{"pkg.zip"});
            QCOMPARE(readFile(moved + QStringLiteral("/pkg.zip")), content);
        } else {
            QVERIFY(!r.result);
            QCOMPARE(r.errors(), ending == QLatin1String("cut short") ? QStringList{"Sunucuya bağlantı ayarlandı. "} : QStringList());
            QCOMPARE(entries(moved), QStringList());
        }
        QCOMPARE(entries(dir.path()), QStringList{"tasindi"});
    }

    void redirectionsAreNotFollowed_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::newRow("301") << QByteArray("301 Moved Permanently");
        QTest::newRow("302") << QByteArray("302 Found");
        QTest::newRow("307") << QByteArray("307 Temporary Redirect");
    }
    void redirectionsAreNotFollowed()
    {
        QFETCH(QByteArray, status);
        ScriptedHttpServer server;
        ScriptedHttpServer elsewhere;
        elsewhere.reply = {.head = ScriptedHttpServer::head("200 OK", 10), .body = "0123456789"};
        server.reply = {.head = ScriptedHttpServer::head(status, 0, "Location: " + elsewhere.url(QStringLiteral("/pkg.zip")).toLatin1() + "\r\n")};
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("pkg.zip"));
        writeFile(target, "eski");
        FileDownloader d;
        Recorder r(d);
        d.DownloadFile(server.url(QStringLiteral("/pkg.zip")), target);
        QTRY_VERIFY_WITH_TIMEOUT(r.finished(), kWaitMs);
        QCOMPARE(r.errors(), QStringList{QStringLiteral("Servisçi, takip eden yanıt döndü: İnternet bağlantısını kontrol edin.\n\n") +
                                         QString::fromLatin1(status)});
        QVERIFY(!r.result);
        QCOMPARE(server.requests.size(), 1);
        QVERIFY(elsewhere.requests.isEmpty());
        QCOMPARE(readFile(target), QByteArray("eski"));
    }

    void aSecondNameOfAFileElsewhereIsReplaced_data()
    {
        QTest::addColumn<int>("sendBytes");
        QTest::newRow("complete download") << -1;
        QTest::newRow("failed download") << 1500;
    }
    void aSecondNameOfAFileElsewhereIsReplaced()
    {
        // The download folder holds a hard link to a file outside it: the download never writes
        // into that file, whether it ends well or not.
        QFETCH(int, sendBytes);
        ScriptedHttpServer server;
        server.reply = {.head = ScriptedHttpServer::head("200 OK", 3000), .body = bytes(3000), .sendBytes = sendBytes};
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath(QStringLiteral("kayitlar.txt"));
        writeFile(outside, "kendi");
        const QString target = dir.filePath(QStringLiteral("pkg.zip"));
        QCOMPARE(::link(QFile::encodeName(outside).constData(), QFile::encodeName(target).constData()), 0);
        FileDownloader d;
        Recorder r(d);
        d.DownloadFile(server.url(QStringLiteral("/pkg.zip")), target);
        QTRY_VERIFY_WITH_TIMEOUT(r.finished(), kWaitMs);
        QCOMPARE(r.result, sendBytes < 0);
        QCOMPARE(readFile(outside), QByteArray("kendi"));
        QCOMPARE(readFile(target), sendBytes < 0 ? bytes(3000) : QByteArray("kendi"));
        QCOMPARE(entries(dir.path()), QStringList{"pkg.zip"});
    }

    void pipeInPlaceOfTheFile_data()
    {
        QTest::addColumn<bool>("read");
        QTest::newRow("nobody reads it") << false;
        QTest::newRow("being read") << true;
    }
    void pipeInPlaceOfTheFile()
    {
        // Refused at once, like any file that cannot be written: the program never waits for a
        // reader, and nothing goes into the pipe.
        QFETCH(bool, read);
        ScriptedHttpServer server;
        server.reply = {.head = ScriptedHttpServer::head("200 OK", 10), .body = "0123456789"};
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("pkg.zip"));
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        const int reader = read ? ::open(QFile::encodeName(target).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
        QVERIFY(!read || reader >= 0);
        {
            PipeReaderLater unblock(target);
            FileDownloader d;
            Recorder r(d);
            d.DownloadFile(server.url(QStringLiteral("/pkg.zip")), target);
            QTRY_VERIFY_WITH_TIMEOUT(r.finished(), kWaitMs);
            QCOMPARE(r.errors(), QStringList{"Dosya Diske Yüklenmedi.\n\nError 6: No such device or address"});
            QVERIFY(!r.result);
        }
        if (reader >= 0) {
            char c = 0;
            QCOMPARE(::read(reader, &c, 1), ssize_t(0)); // no writer left, nothing written
            ::close(reader);
        }
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(target).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
        QCOMPARE(entries(dir.path()), QStringList{"pkg.zip"});
    }

    void asksForTheWholeFileUnencoded()
    {
        ScriptedHttpServer server;
        server.reply = {.head = ScriptedHttpServer::head("200 OK", 3), .body = "abc"};
        QTemporaryDir dir;
        FileDownloader d;
        Recorder r(d);
        d.DownloadFile(server.url(QStringLiteral("/pkg.zip")), dir.filePath(QStringLiteral("pkg.zip")));
        QTRY_VERIFY_WITH_TIMEOUT(r.finished(), kWaitMs);
        QCOMPARE(server.requests.size(), 1);
        const QByteArray request = server.requests.first().toLower();
        QVERIFY2(request.startsWith("get /pkg.zip http/1.1\r\n"), request.constData());
        QVERIFY(request.contains("\r\nrange: bytes=0-"));
        QVERIFY(request.contains("\r\naccept-encoding: identity"));
    }

    void oneByteAtATime()
    {
        // Eight pieces of one byte each: none of them ends the transfer; the percentages round
        // halves to the even neighbour.
        ScriptedHttpServer server;
        server.reply = {.head = ScriptedHttpServer::head("200 OK", 8), .body = "abcdefgh", .piece = 1, .intervalMs = 60};
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("pkg.zip"));
        FileDownloader d;
        Recorder r(d);
        d.DownloadFile(server.url(QStringLiteral("/pkg.zip")), target);
        QTRY_VERIFY_WITH_TIMEOUT(r.finished(), kWaitMs);
        QVERIFY(r.result);
        QCOMPARE(r.progress(), (QStringList{"12", "25", "38", "50", "62", "75", "88", "100"}));
        QCOMPARE(readFile(target), QByteArray("abcdefgh"));
    }

    void noSecondDownloadAtOnce()
    {
        ScriptedHttpServer server;
        server.reply = {.answer = false};
        QTemporaryDir dir;
        FileDownloader d;
        Recorder r(d);
        QVERIFY(d.DownloadFile(server.url(QStringLiteral("/a.zip")), dir.filePath(QStringLiteral("a.zip"))));
        QVERIFY(!d.DownloadFile(server.url(QStringLiteral("/b.zip")), dir.filePath(QStringLiteral("b.zip"))));
        QCOMPARE(r.log, QStringList{"events:Dosya Bilgisi"});
        d.Cancel();
        QCOMPARE(r.log, (QStringList{"events:Dosya Bilgisi", "finished:0"}));
    }

    void cancelBeforeTheAnswer()
    {
        ScriptedHttpServer server;
        server.reply = {.answer = false};
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("pkg.zip"));
        writeFile(target, "eski");
        FileDownloader d;
        Recorder r(d);
        d.DownloadFile(server.url(QStringLiteral("/pkg.zip")), target);
        QTRY_COMPARE_WITH_TIMEOUT(server.requests.size(), 1, kWaitMs);
        QCOMPARE(server.openConnections(), 1);
        d.Cancel();
        QCOMPARE(r.log, (QStringList{"events:Dosya Bilgisi", "finished:0"}));
        QTRY_COMPARE_WITH_TIMEOUT(server.openConnections(), 0, kWaitMs);
        QVERIFY(!d.isDownloading());
        QTest::qWait(100); // nothing more arrives
        QCOMPARE(r.finishes, 1);
        QCOMPARE(readFile(target), QByteArray("eski"));
    }

    void cancelDuringTheTransfer()
    {
        ScriptedHttpServer server;
        server.reply = {.head = ScriptedHttpServer::head("200 OK", 10000), .body = bytes(10000), .sendBytes = 2000, .closeAfter = false};
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("pkg.zip"));
        FileDownloader d;
        Recorder r(d);
        d.DownloadFile(server.url(QStringLiteral("/pkg.zip")), target);
        QTRY_COMPARE_WITH_TIMEOUT(r.progress().value(1), QStringLiteral("20"), kWaitMs);
        // The file takes its name only when complete.
        QVERIFY(!QFile::exists(target));
        QCOMPARE(entries(dir.path()).size(), 1);
        d.Cancel();
        QVERIFY(r.finished());
        QVERIFY(!r.result);
        QVERIFY(r.errors().isEmpty());
        QCOMPARE(r.log.count(QStringLiteral("complete")), 0);
        QVERIFY(entries(dir.path()).isEmpty());
        // The connection goes as well.
        QTRY_COMPARE_WITH_TIMEOUT(server.openConnections(), 0, kWaitMs);
    }

    void goingAwayStopsTheTransfer()
    {
        ScriptedHttpServer server;
        server.reply = {.head = ScriptedHttpServer::head("200 OK", 10000), .body = bytes(10000), .sendBytes = 2000, .closeAfter = false};
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("pkg.zip"));
        auto* d = new FileDownloader;
        Recorder r(*d);
        d->DownloadFile(server.url(QStringLiteral("/pkg.zip")), target);
        QTRY_VERIFY_WITH_TIMEOUT(!r.progress().isEmpty(), kWaitMs);
        delete d;
        QVERIFY(!r.finished());
        QVERIFY(entries(dir.path()).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(server.openConnections(), 0, kWaitMs);
    }

    void fileStage_data()
    {
        QTest::addColumn<QString>("relativeTarget");
        QTest::addColumn<QString>("error");
        QTest::newRow("two folders missing") << "a/b/pkg.zip" << "Dosya Diske Yüklenmedi.\n\nError 2: No such file or directory";
        QTest::newRow("the folder itself") << "" << "Dosya Diske Yüklenmedi.\n\nError 21: Is a directory";
    }
    void fileStage()
    {
        QFETCH(QString, relativeTarget);
        QFETCH(QString, error);
        ScriptedHttpServer server;
        server.reply = {.head = ScriptedHttpServer::head("200 OK", 10), .body = "0123456789"};
        QTemporaryDir dir;
        FileDownloader d;
        Recorder r(d);
        d.DownloadFile(server.url(QStringLiteral("/pkg.zip")), dir.path() + u'/' + relativeTarget);
        QTRY_VERIFY_WITH_TIMEOUT(r.finished(), kWaitMs);
        QCOMPARE(r.errors(), QStringList{error});
        QVERIFY(!r.result);
        QVERIFY(entries(dir.path()).isEmpty());
    }

    void aLinkInPlaceOfTheFileIsNotFollowed()
    {
        ScriptedHttpServer server;
        server.reply = {.head = ScriptedHttpServer::head("200 OK", 10), .body = "0123456789"};
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath(QStringLiteral(".profile"));
        writeFile(outside, "kendi");
        const QString target = dir.filePath(QStringLiteral("pkg.zip"));
        QVERIFY(QFile::link(outside, target));
        FileDownloader d;
        Recorder r(d);
        d.DownloadFile(server.url(QStringLiteral("/pkg.zip")), target);
        QTRY_VERIFY_WITH_TIMEOUT(r.finished(), kWaitMs);
        QVERIFY(!r.result);
        QCOMPARE(r.errors().size(), 1);
        QVERIFY(r.errors().first().startsWith(QStringLiteral("Dosya Diske Yüklenmedi.\n\nError 40: ")));
        QCOMPARE(readFile(outside), QByteArray("kendi"));
        QVERIFY(QFileInfo(target).isSymLink());
    }

    void notEnoughFreeSpace()
    {
        ScriptedHttpServer server;
        server.reply = {.head = ScriptedHttpServer::head("200 OK", 10), .body = "0123456789"};
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("pkg.zip"));
        writeFile(target, "eski");
        QString askedFor;
        FileDownloader d;
        d.setFreeSpaceProbe([&askedFor](const QString& folder) {
            askedFor = folder;
            return qint64(9);
        });
        Recorder r(d);
        d.DownloadFile(server.url(QStringLiteral("/pkg.zip")), target);
        QTRY_VERIFY_WITH_TIMEOUT(r.finished(), kWaitMs);
        QCOMPARE(r.errors(), QStringList{"There is not enough free space on disk for this file."});
        QCOMPARE(askedFor, dir.path() + u'/');
        // The file that was there was never opened by this download: it stays.
        QCOMPARE(readFile(target), QByteArray("eski"));
    }

    void onlyHttpAndHttps_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << "file:///etc/hostname";
        QTest::newRow("ftp") << "ftp://127.0.0.1/pkg.zip";
        QTest::newRow("no host") << "http:///pkg.zip";
        QTest::newRow("empty") << "";
    }
    void onlyHttpAndHttps()
    {
        QFETCH(QString, url);
        QTemporaryDir dir;
        FileDownloader d;
        Recorder r(d);
        d.DownloadFile(url, dir.filePath(QStringLiteral("pkg.zip")));
        QCOMPARE(r.log, (QStringList{"events:Dosya Bilgisi", "errors:Error: URL is malformed occurred.", "finished:0"}));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("pkg.zip"))));
    }

    void noConnection()
    {
        QTemporaryDir dir;
        FileDownloader d;
        Recorder r(d);
        d.DownloadFile(QStringLiteral("http://127.0.0.1:%1/pkg.zip").arg(kv::test::closedPort()), dir.filePath(QStringLiteral("pkg.zip")));
        QTRY_VERIFY_WITH_TIMEOUT(r.finished(), kWaitMs);
        QCOMPARE(r.errors(), QStringList{"İnternet Bağlantısı yok"});
    }

    void noCredentialsOverPlainHttp()
    {
        // The server asks for them; over http they are never sent, in the address or otherwise.
        ScriptedHttpServer server;
        server.reply = {.head = ScriptedHttpServer::head("401 Unauthorized", 0, "WWW-Authenticate: Basic realm=\"indir\"\r\n")};
        QTemporaryDir dir;
        FileDownloader d;
        Recorder r(d);
        d.DownloadFile(QStringLiteral("http://ali:gizli@127.0.0.1:%1/pkg.zip").arg(server.port()), dir.filePath(QStringLiteral("pkg.zip")),
                       QStringLiteral("ali"), QStringLiteral("gizli"));
        QTRY_VERIFY_WITH_TIMEOUT(r.finished(), kWaitMs);
        QCOMPARE(r.errors().size(), 1);
        QCOMPARE(r.errors().first(), QStringLiteral("Otorite başarısız oldu! "));
        QVERIFY(!server.requests.isEmpty());
        for (const QByteArray& request : std::as_const(server.requests))
            QVERIFY2(!request.toLower().contains("authorization"), request.constData());
    }
};

QTEST_GUILESS_MAIN(TestFileDownloader)
#include "tst_filedownloader.moc"
