// The version check window: the installed versions, the version page read from a local server,
// the comparison and its messages, the download button's cycle and the ways out of the window.
#include "core/versionpage.h"
#include "httpservers.h"
#include "support/accessibility.h"
#include "support/child.h"
#include "support/controls.h"
#include "support/envguard.h"
#include "support/fixture.h"
#include "update/filedownloader.h"
#include "update/openers.h"
#include "update/versionwindow.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using kv::core::MsgIcon;
using kv::test::AppFixture;
using kv::test::child;
using kv::test::EnvGuard;
using kv::test::ScriptedHttpServer;
using kv::update::VersionWindow;

namespace {

constexpr int kWaitMs = 20000;
const QString kPagePath = QStringLiteral("/programlar/tvkapar1.html?");

QByteArray bytes(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 13 + 1) & 0xFF);
    return b;
}

// A version page: the fields at their offsets, the address padded to its 52 characters.
QByteArray versionPage(const QString& version, const QString& address, const QString& dbVersion = QStringLiteral("1.4.0"))
{
    return (QStringLiteral("<html><body><pre>PROGRAM ADI:KVSTA:") + version + u':' + dbVersion +
            QStringLiteral(":12.05.2011 \nADRES:") + address.leftJustified(52, u' ') +
            QStringLiteral("\nNOT:Yeni ekranlar ve düzeltmeler.</pre></body></html>"))
        .toUtf8();
}

bool shown(const QWidget* w) { return w->isVisible(); }

// The download button's captions, which tell its state.
const QString kPrepare = QStringLiteral("Güncellemeleri Hazırla"); // a newer version was found
const QString kInstall = QStringLiteral("Güncel Sürümü Yükle");    // armed
const QString kCancel = QStringLiteral("İptal Et");                // a download is running
const QString kRetry = QStringLiteral("Tekrar Dene");              // a download failed

QString caption(const QWidget* w, const char* button) { return kv::test::button(w, QLatin1String(button))->Caption(); }

// The user's download folder as a Turkish desktop names it ("İndirilenler"), in a home folder of
// its own.
class DownloadFolder {
public:
    DownloadFolder()
    {
        QDir home(m_home.path());
        home.mkpath(QStringLiteral(".config"));
        home.mkdir(QStringLiteral("İndirilenler"));
        QFile dirs(home.filePath(QStringLiteral(".config/user-dirs.dirs")));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_DESKTOP_DIR=\"$HOME/Masaüstü\"\nXDG_DOWNLOAD_DIR=\"$HOME/İndirilenler\"\n");
    }
    QString home() const { return m_home.path(); }
    QString path() const { return m_home.filePath(QStringLiteral("İndirilenler")); }
    QString filePath(const QString& name) const { return path() + u'/' + name; }

private:
    QTemporaryDir m_home;
};

// Everything in a folder, hidden files included.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

class TestVersionWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_served;
    std::unique_ptr<kv::test::PythonHttpServer> m_server;

    void writeServed(const QString& path, const QByteArray& content)
    {
        const QString file = m_served.filePath(path);
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    void servePage(const QByteArray& page) { writeServed(QStringLiteral("programlar/tvkapar1.html"), page); }
    QString served(const QString& path) const { return m_server->url(path); }

    // A window over the fixture's database, made while `downloads` is the user's download folder,
    // shown.
    std::unique_ptr<VersionWindow> openWindow(AppFixture& f, const DownloadFolder& downloads)
    {
        EnvGuard home("HOME", QFile::encodeName(downloads.home()));
        EnvGuard config("XDG_CONFIG_HOME", QFile::encodeName(downloads.home() + QStringLiteral("/.config")));
        auto w = std::make_unique<VersionWindow>(f.ctx);
        w->show();
        return w;
    }
    // "Sürüm Kontrolü Yap", and the wait until the page has been shown (the caption carries the
    // date of the check) or the window has given up.
    static void readPage(VersionWindow& w)
    {
        const QString title = w.windowTitle();
        kv::test::click(&w, QStringLiteral("MyButton1"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible() || w.windowTitle() != title, kWaitMs);
    }
    static void setInstalledVersion(AppFixture& f, const QString& version)
    {
        QVERIFY(f.db().exec({QStringLiteral("UPDATE surum SET surum = ?"), {version}}).ok());
    }

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<kv::test::PythonHttpServer>(m_served.path());
        QVERIFY2(m_server->running(), "python3 -m http.server did not start");
    }
    void cleanupTestCase() { m_server.reset(); }

    void loading()
    {
        AppFixture f;
        QVERIFY(f.db().exec({QStringLiteral("UPDATE surum SET surum = '1.2.3', vt_surum = '4.5.6'"), {}}).ok());
        DownloadFolder downloads;
        auto w = openWindow(f, downloads);
        QCOMPARE(w->objectName(), QStringLiteral("update"));
        QCOMPARE(w->windowTitle(), QStringLiteral(" Yeni Sürüm Kontrolü"));
        QCOMPARE(w->size(), QSize(554, 357));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(child<QLabel>(w.get(), QStringLiteral("ks"))->text(), QStringLiteral("1.2.3"));
        QCOMPARE(child<QLabel>(w.get(), QStringLiteral("kvts"))->text(), QStringLiteral("4.5.6"));
        QCOMPARE(child<QTimer>(w.get(), "Timer1")->interval(), 100);
        QVERIFY(child<QTimer>(w.get(), "Timer1")->isActive());
        // Ready: only "Sürüm Kontrolü Yap" and "Kapat".
        QVERIFY(shown(child<QWidget>(w.get(), "MyButton1")) && kv::test::buttonEnabled(w.get(), "MyButton1"));
        QCOMPARE(caption(w.get(), "MyButton1"), QStringLiteral("Sürüm Kontrolü Yap"));
        QVERIFY(shown(child<QWidget>(w.get(), "RuvexXPButton1")));
        QCOMPARE(caption(w.get(), "RuvexXPButton1"), QStringLiteral("Kapat"));
        for (QWidget* hidden : {child<QWidget>(w.get(), "Command"), static_cast<QWidget*>(child<QLabel>(w.get(), "bekleyin")), child<QWidget>(w.get(), "QuintosXPProgressBar1"), child<QWidget>(w.get(), "ProgressBar")})
            QVERIFY2(!shown(hidden), qPrintable(hidden->objectName()));
        QCOMPARE(caption(w.get(), "Command"), kPrepare);
        // The note box is named by its caption; its text is its value.
        QCOMPARE(kv::test::accessibleName(child<QPlainTextEdit>(w.get(), "xpText1")), QStringLiteral("Güncelleme Notu :"));
        QVERIFY(child<QPlainTextEdit>(w.get(), "xpText1")->isReadOnly());
        QVERIFY(f.s.prompter.shown.isEmpty());
    }

    void valuesAreAnnouncedWithTheirCaptions_data()
    {
        QTest::addColumn<QString>("value");   // the value label's object name
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");    // what it shows once the page has been read
        QTest::newRow("program code") << "Label8" << "Program Kodu :" << "KVSTA";
        QTest::newRow("update date") << "Label11" << "Güncelleme Tarihi :" << "12.05.2011 ";
        QTest::newRow("installed program version") << "ks" << "Kullanılan PRG Sürümü :" << "2.1.0";
        QTest::newRow("latest program version") << "Label3" << "Programın Son Sürümü :" << "2.2.0";
        QTest::newRow("installed database version") << "kvts" << "Kullanılan VT Sürümü :" << "1.3.0";
        QTest::newRow("latest database version") << "Label4" << "Veri Tabanı Son Sürümü :" << "1.4.0";
    }
    void valuesAreAnnouncedWithTheirCaptions()
    {
        // A screen reader reads the value where the value is, and learns its caption as the label
        // that belongs to it; the caption never stands in the value's place.
        QFETCH(QString, value);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        AppFixture f;
        QVERIFY(f.db().exec({QStringLiteral("UPDATE surum SET surum = '2.1.0', vt_surum = '1.3.0'"), {}}).ok());
        servePage(versionPage(QStringLiteral("2.2.0"), QStringLiteral("http://127.0.0.1/d/pkg.zip")));
        DownloadFolder downloads;
        auto w = openWindow(f, downloads);
        EnvGuard url("KALVESTA_VERSION_PAGE_URL", served(kPagePath).toUtf8());
        readPage(*w);

        QLabel* label = child<QLabel>(w.get(), value);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), text);
        const auto labels = iface->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QAccessibleInterface* captionIface = labels.first().first;
        QCOMPARE(captionIface->text(QAccessible::Name), caption);
        // And the other way round: the caption labels the value.
        const auto labelled = captionIface->relations(QAccessible::Labelled);
        QCOMPARE(labelled.size(), 1);
        QCOMPARE(labelled.first().first->object(), label);
    }

    void comparison_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("latestDatabase");
        QTest::addColumn<bool>("newer");
        QTest::newRow("same version") << "2.1.0" << "2.1.0" << "1.4.0" << false;
        QTest::newRow("only the database version differs") << "2.1.0" << "2.1.0" << "9.9.9" << false;
        QTest::newRow("later version") << "2.1.0" << "2.2.0" << "1.4.0" << true;
        QTest::newRow("older version") << "2.1.0" << "2.0.9" << "1.4.0" << true;
        QTest::newRow("case only") << "2.1.a" << "2.1.A" << "1.4.0" << true;
        QTest::newRow("spacing only") << "2.1.0" << "2.1 0" << "1.4.0" << true;
    }
    void comparison()
    {
        QFETCH(QString, installed);
        QFETCH(QString, latest);
        QFETCH(QString, latestDatabase);
        QFETCH(bool, newer);
        AppFixture f;
        setInstalledVersion(f, installed);
        servePage(versionPage(latest, QStringLiteral("http://127.0.0.1/d/pkg.zip"), latestDatabase));
        DownloadFolder downloads;
        auto w = openWindow(f, downloads);
        EnvGuard url("KALVESTA_VERSION_PAGE_URL", served(kPagePath).toUtf8());
        readPage(*w);

        // The page's fields, and the caption with today's date.
        QCOMPARE(w->windowTitle(), QStringLiteral("05.03.2011  Tarihli Program Sürüm Kontrolü"));
        QCOMPARE(child<QLabel>(w.get(), QStringLiteral("Label8"))->text(), QStringLiteral("KVSTA"));
        QCOMPARE(child<QLabel>(w.get(), QStringLiteral("Label3"))->text(), latest);
        QCOMPARE(child<QLabel>(w.get(), QStringLiteral("Label4"))->text(), latestDatabase);
        QCOMPARE(child<QLabel>(w.get(), QStringLiteral("Label11"))->text(), QStringLiteral("12.05.2011 "));
        QCOMPARE(child<QPlainTextEdit>(w.get(), "xpText1")->toPlainText(), QStringLiteral("Yeni ekranlar ve düzeltmeler.</pre></body></html>"));

        QCOMPARE(f.s.prompter.shown.size(), 1);
        QCOMPARE(f.s.prompter.shown.first().icon, MsgIcon::Information);
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Bilgi"));
        if (newer) {
            QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Programın Son Sürümü Bulundu."));
            QVERIFY(!shown(child<QWidget>(w.get(), "MyButton1")));
            QVERIFY(shown(child<QWidget>(w.get(), "Command")));
            QCOMPARE(caption(w.get(), "Command"), kPrepare);
            QCOMPARE(kv::test::buttonBackColor(w.get(), "Command"), quint32(0xFFFF));
            QVERIFY(shown(child<QLabel>(w.get(), "bekleyin")));
            QCOMPARE(child<QLabel>(w.get(), "bekleyin")->text(), QStringLiteral("Güncel Sürümü İndirebilirsiniz?"));
            QVERIFY(shown(child<QWidget>(w.get(), "QuintosXPProgressBar1")));
            QVERIFY(shown(child<QWidget>(w.get(), "ProgressBar")));
        } else {
            QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Güncel Sürümü Kullanıyorsunuz."));
            QVERIFY(shown(child<QWidget>(w.get(), "MyButton1")));
            QVERIFY(!kv::test::buttonEnabled(w.get(), "MyButton1"));
            for (QWidget* hidden : {child<QWidget>(w.get(), "Command"), static_cast<QWidget*>(child<QLabel>(w.get(), "bekleyin")), child<QWidget>(w.get(), "QuintosXPProgressBar1"), child<QWidget>(w.get(), "ProgressBar")})
                QVERIFY2(!shown(hidden), qPrintable(hidden->objectName()));
        }
        QVERIFY(w->isVisible());
        QCOMPARE(f.s.lifecycle.quits + f.s.lifecycle.restarts, 0);
    }

    void pageEndingBeforeTheVersion()
    {
        // The version comes out empty: no comparison, no message; the notice and the waiting bar
        // stay on.
        AppFixture f;
        servePage("PROGRAM ADI:KVSTA");
        DownloadFolder downloads;
        auto w = openWindow(f, downloads);
        EnvGuard url("KALVESTA_VERSION_PAGE_URL", served(kPagePath).toUtf8());
        readPage(*w);
        QCOMPARE(child<QLabel>(w.get(), QStringLiteral("Label8"))->text(), QStringLiteral("KVSTA"));
        QVERIFY(f.s.prompter.shown.isEmpty());
        QVERIFY(shown(child<QLabel>(w.get(), "bekleyin")));
        QCOMPARE(child<QLabel>(w.get(), "bekleyin")->text(), QStringLiteral("Sürüm Kontrolü Yapılıyor..."));
        QVERIFY(shown(child<QWidget>(w.get(), "QuintosXPProgressBar1")));
        QVERIFY(!shown(child<QWidget>(w.get(), "Command")));
        QVERIFY(kv::test::buttonEnabled(w.get(), "MyButton1"));
    }

    void pageError_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("nothing listening") << QStringLiteral("http://127.0.0.1:%1%2").arg(kv::test::closedPort()).arg(kPagePath);
        QTest::newRow("page missing") << "%SERVED%/programlar/yok.html?";
        QTest::newRow("not a web address") << "ftp://127.0.0.1/programlar/tvkapar1.html";
    }
    void pageError()
    {
        QFETCH(QString, address);
        address.replace(QStringLiteral("%SERVED%"), served(QString()));
        AppFixture f;
        servePage(versionPage(QStringLiteral("2.2.0"), QStringLiteral("http://127.0.0.1/d/pkg.zip")));
        DownloadFolder downloads;
        auto w = openWindow(f, downloads);
        EnvGuard url("KALVESTA_VERSION_PAGE_URL", address.toUtf8());
        readPage(*w);
        QCOMPARE(f.s.prompter.shown.size(), 1);
        QCOMPARE(f.s.prompter.shown.first().icon, MsgIcon::Critical);
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Kalvesta"));
        QCOMPARE(f.s.prompter.lastText(), QStringLiteral("İnternet Bağlantınız Aktif Değil."));
        // The window closes, and with the last window the program ends.
        QVERIFY(!w->isVisible());
        QCOMPARE(f.s.lifecycle.quits, 1);
        QCOMPARE(f.s.lifecycle.restarts, 0);
    }

    void pageSize_data()
    {
        // The answer of a scripted server; whether the page is shown or refused as unreadable.
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("endless");
        QTest::addColumn<bool>("shown");

        const qsizetype bound = kv::core::kMaxPageBytes;
        QByteArray page = versionPage(QStringLiteral("2.2.0"), QStringLiteral("http://127.0.0.1/d/pkg.zip"));
        const QByteArray atTheBound = page + QByteArray(bound - page.size(), ' ');
        QTest::newRow("page at the bound") << ScriptedHttpServer::head("200 OK", atTheBound.size()) << atTheBound << false << true;
        QTest::newRow("one byte beyond") << ScriptedHttpServer::head("200 OK", bound + 1) << atTheBound + ' ' << false << false;
        QTest::newRow("beyond, size not announced") << ScriptedHttpServer::head("200 OK") << atTheBound + atTheBound << false << false;
        // A page that never ends: it is given up once the bound is passed, not held in memory
        // until the program runs out of it.
        QTest::newRow("never ending") << ScriptedHttpServer::head("200 OK") << page << true << false;
    }
    void pageSize()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, body);
        QFETCH(bool, endless);
        QFETCH(bool, shown);
        AppFixture f;
        ScriptedHttpServer server;
        server.reply = {.head = head, .body = body, .piece = endless ? 4096 : 0, .intervalMs = 1, .endless = endless};
        DownloadFolder downloads;
        auto w = openWindow(f, downloads);
        EnvGuard url("KALVESTA_VERSION_PAGE_URL", server.url(kPagePath).toUtf8());
        readPage(*w);
        QCOMPARE(f.s.prompter.shown.size(), 1);
        if (shown) {
            QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Programın Son Sürümü Bulundu."));
            QCOMPARE(child<QLabel>(w.get(), QStringLiteral("Label3"))->text(), QStringLiteral("2.2.0"));
            QVERIFY(w->isVisible());
        } else {
            QCOMPARE(f.s.prompter.shown.first().icon, MsgIcon::Critical);
            QCOMPARE(f.s.prompter.lastText(), QStringLiteral("İnternet Bağlantınız Aktif Değil."));
            QVERIFY(!w->isVisible());
            QCOMPARE(f.s.lifecycle.quits, 1);
            // The connection is given up as well.
            QTRY_COMPARE_WITH_TIMEOUT(server.openConnections(), 0, kWaitMs);
        }
    }

    void redirectedPage()
    {
        // The page is read only from its own address: an answer sending it elsewhere is not the
        // page, even when the other address would give one.
        AppFixture f;
        servePage(versionPage(QStringLiteral("2.2.0"), QStringLiteral("http://127.0.0.1/d/pkg.zip")));
        ScriptedHttpServer server;
        server.reply = {.head = ScriptedHttpServer::head("302 Found", 0, "Location: " + served(kPagePath).toLatin1() + "\r\n")};
        DownloadFolder downloads;
        auto w = openWindow(f, downloads);
        EnvGuard url("KALVESTA_VERSION_PAGE_URL", server.url(kPagePath).toUtf8());
        readPage(*w);
        QCOMPARE(f.s.prompter.shown.size(), 1);
        QCOMPARE(f.s.prompter.lastText(), QStringLiteral("İnternet Bağlantınız Aktif Değil."));
        QCOMPARE(child<QLabel>(w.get(), QStringLiteral("Label3"))->text(), QString());
        QCOMPARE(server.requests.size(), 1);
    }

    void downloadCycle()
    {
        AppFixture f;
        const QByteArray package = bytes(6000);
        writeServed(QStringLiteral("d/pkg.zip"), package);
        servePage(versionPage(QStringLiteral("2.2.0"), served(QStringLiteral("/d/pkg.zip"))));
        DownloadFolder downloads;
        auto w = openWindow(f, downloads);
        EnvGuard url("KALVESTA_VERSION_PAGE_URL", served(kPagePath).toUtf8());
        readPage(*w);
        QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Programın Son Sürümü Bulundu."));

        // The first click only arms the button.
        kv::test::click(w.get(), "Command");
        QCOMPARE(caption(w.get(), "Command"), kInstall);
        QVERIFY(!child<kv::update::FileDownloader>(w.get(), "FileDownloader")->isDownloading());
        QCOMPARE(kv::test::buttonBackColor(w.get(), "Command"), quint32(0xFFFF));

        // The second one downloads, from the page's address without the blanks that pad it, into the
        // user's download folder.
        QSignalSpy progress(child<kv::update::FileDownloader>(w.get(), "FileDownloader"), &kv::update::FileDownloader::DownloadProgress);
        kv::test::click(w.get(), "Command");
        QCOMPARE(caption(w.get(), "Command"), kCancel);
        QCOMPARE(kv::test::buttonBackColor(w.get(), "Command"), quint32(255));
        QTRY_COMPARE_WITH_TIMEOUT(f.s.prompter.shown.size(), 2, kWaitMs);
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Tavrin"));
        QCOMPARE(f.s.prompter.shown.last().icon, MsgIcon::Information);
        QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Program Güncellemeleri Tamamlandı. Güncellemeler ' %1 ' Klasörüne yüklendi:")
                                              .arg(QDir::toNativeSeparators(downloads.path())));
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(0).toString(), QStringLiteral("100"));
        QFile file(downloads.filePath(QStringLiteral("pkg.zip")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), package);
        QVERIFY(!(file.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)));
        QCOMPARE(caption(w.get(), "Command"), kInstall);
        QCOMPARE(kv::test::progressValue(w.get(), "ProgressBar"), 0);
        // The colour stays red from the first download on.
        QCOMPARE(kv::test::buttonBackColor(w.get(), "Command"), quint32(255));
        // Nothing downloaded is ever opened or run.
        QVERIFY(f.s.launcher.programs.isEmpty());
        QVERIFY(f.s.launcher.urls.isEmpty());
    }

    void failedDownloadOffersARetry()
    {
        AppFixture f;
        const QString address = served(QStringLiteral("/d/yok.zip"));
        servePage(versionPage(QStringLiteral("2.2.0"), address));
        DownloadFolder downloads;
        auto w = openWindow(f, downloads);
        EnvGuard url("KALVESTA_VERSION_PAGE_URL", served(kPagePath).toUtf8());
        readPage(*w);
        kv::test::click(w.get(), "Command");
        kv::test::click(w.get(), "Command");
        QTRY_COMPARE_WITH_TIMEOUT(f.s.prompter.shown.size(), 2, kWaitMs);
        QCOMPARE(f.s.prompter.shown.last().icon, MsgIcon::Critical);
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Hata"));
        QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Serverda, \"%1\" isimli bir dosya yok.").arg(address));
        QCOMPARE(caption(w.get(), "Command"), kRetry);
        QCOMPARE(kv::test::progressValue(w.get(), "ProgressBar"), 0);

        // One click arms again, the next one tries again.
        kv::test::click(w.get(), "Command");
        QCOMPARE(caption(w.get(), "Command"), kInstall);
        QCOMPARE(f.s.prompter.shown.size(), 2);
        kv::test::click(w.get(), "Command");
        QTRY_COMPARE_WITH_TIMEOUT(f.s.prompter.shown.size(), 3, kWaitMs);
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Hata"));
        QCOMPARE(caption(w.get(), "Command"), kRetry);
        QVERIFY(QDir(downloads.path()).isEmpty());
    }

    void refusedFileName_data()
    {
        // The last part of the download address; the message of the failed download.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        const QString unsafe = QStringLiteral("İndirme adresindeki dosya adı güvenli değil. Dosya indirilmedi.");
        QTest::newRow("hidden file") << ".bashrc" << unsafe;
        QTest::newRow("direction mark") << QStringLiteral("pkg\u202Epiz.exe") << unsafe;
        QTest::newRow("zero-width space") << QStringLiteral("pkg\u200B.zip") << unsafe;
        QTest::newRow("left-to-right mark") << QStringLiteral("pkg\u200E.zip") << unsafe;
        QTest::newRow("arabic letter mark") << QStringLiteral("pkg\u061C.zip") << unsafe;
        QTest::newRow("byte order mark") << QStringLiteral("\uFEFFpkg.zip") << unsafe;
        QTest::newRow("line separator") << QStringLiteral("pkg\u2028.zip") << unsafe;
        QTest::newRow("paragraph separator") << QStringLiteral("pkg\u2029.zip") << unsafe;
        // No file name at all: the bare folder is the target, and writing it fails.
        QTest::newRow("no name") << "pkg"
                                 << "Dosya Diske Yüklenmedi.\n\nError 21: Is a directory";
    }
    void refusedFileName()
    {
        // A name from the page that is not a plain, visible file name never becomes a file, and
        // the server is not asked for it; the failure is shown like any other failed download.
        QFETCH(QString, name);
        QFETCH(QString, error);
        AppFixture f;
        ScriptedHttpServer packages;
        packages.reply = {.head = ScriptedHttpServer::head("200 OK", 3), .body = "abc"};
        servePage(versionPage(QStringLiteral("2.2.0"), packages.url(QStringLiteral("/d/")) + name));
        DownloadFolder downloads;
        auto w = openWindow(f, downloads);
        EnvGuard url("KALVESTA_VERSION_PAGE_URL", served(kPagePath).toUtf8());
        readPage(*w);
        QCOMPARE(f.s.prompter.lastText(), QStringLiteral("Programın Son Sürümü Bulundu."));
        kv::test::click(w.get(), "Command");
        kv::test::click(w.get(), "Command");
        QTRY_COMPARE_WITH_TIMEOUT(f.s.prompter.shown.size(), 2, kWaitMs);
        QCOMPARE(f.s.prompter.shown.last().icon, MsgIcon::Critical);
        QCOMPARE(f.s.prompter.lastTitle(), QStringLiteral("Hata"));
        QCOMPARE(f.s.prompter.lastText(), error);
        QCOMPARE(caption(w.get(), "Command"), kRetry);
        QCOMPARE(kv::test::progressValue(w.get(), "ProgressBar"), 0);
        QVERIFY(!child<kv::update::FileDownloader>(w.get(), "FileDownloader")->isDownloading());
        QCOMPARE(packages.requests.size(), error.startsWith(QStringLiteral("Dosya")) ? 1 : 0);
        QVERIFY(entries(downloads.path()).isEmpty());
        QVERIFY(w->isVisible());
        QCOMPARE(f.s.lifecycle.quits, 0);

        // "Tekrar Dene" arms again, and the same name is refused again.
        kv::test::click(w.get(), "Command");
        QCOMPARE(caption(w.get(), "Command"), kInstall);
        kv::test::click(w.get(), "Command");
        QTRY_COMPARE_WITH_TIMEOUT(f.s.prompter.shown.size(), 3, kWaitMs);
        QCOMPARE(f.s.prompter.lastText(), error);
        QVERIFY(entries(downloads.path()).isEmpty());
    }

    void tricklingPageIsGivenUp()
    {
        // A page that keeps coming a byte at a time is given up when the time allowed from the
        // request on has passed, though it never falls silent for that long.
        AppFixture f;
        ScriptedHttpServer server;
        const QByteArray page = versionPage(QStringLiteral("2.2.0"), QStringLiteral("http://127.0.0.1/d/pkg.zip"));
        server.reply = {.head = ScriptedHttpServer::head("200 OK", page.size()), .body = page, .piece = 1, .intervalMs = 100};
        DownloadFolder downloads;
        auto w = openWindow(f, downloads);
        w->setPageTimeLimit(1000);
        EnvGuard url("KALVESTA_VERSION_PAGE_URL", server.url(kPagePath).toUtf8());
        QElapsedTimer clock;
        clock.start();
        kv::test::click(w.get(), "MyButton1");
        QTRY_COMPARE_WITH_TIMEOUT(f.s.prompter.shown.size(), 1, 8000);
        const qint64 took = clock.elapsed();
        QVERIFY2(took >= 950, qPrintable(QString::number(took))); // a coarse timer may end 5 % early
        QCOMPARE(f.s.prompter.shown.first().icon, MsgIcon::Critical);
        QCOMPARE(f.s.prompter.lastText(), QStringLiteral("İnternet Bağlantınız Aktif Değil."));
        QVERIFY(!shown(child<QWidget>(w.get(), "QuintosXPProgressBar1")));
        QVERIFY(!w->isVisible());
        QCOMPARE(f.s.lifecycle.quits, 1);
        QVERIFY(server.bodyBytesSent < page.size());
        QTRY_COMPARE_WITH_TIMEOUT(server.openConnections(), 0, kWaitMs);
    }

    void closeWhileThePageTrickles()
    {
        // "Kapat" answers at once while the page is still coming, and the time allowed for the
        // page, running out later, changes nothing any more.
        AppFixture f;
        ScriptedHttpServer server;
        const QByteArray page = versionPage(QStringLiteral("2.2.0"), QStringLiteral("http://127.0.0.1/d/pkg.zip"));
        server.reply = {.head = ScriptedHttpServer::head("200 OK", page.size()), .body = page, .piece = 1, .intervalMs = 100};
        DownloadFolder downloads;
        auto w = openWindow(f, downloads);
        w->setPageTimeLimit(800);
        EnvGuard url("KALVESTA_VERSION_PAGE_URL", server.url(kPagePath).toUtf8());
        kv::test::click(w.get(), "MyButton1");
        QTRY_VERIFY_WITH_TIMEOUT(server.bodyBytesSent >= 2, kWaitMs);
        // While the page is read, "Sürüm Kontrolü Yap" cannot ask for it again.
        QVERIFY(!kv::test::buttonEnabled(w.get(), "MyButton1"));
        QCOMPARE(server.requests.size(), 1);
        kv::test::click(w.get(), "RuvexXPButton1");
        QVERIFY(!w->isVisible());
        QCOMPARE(f.s.lifecycle.restarts, 1);
        QTRY_COMPARE_WITH_TIMEOUT(server.openConnections(), 0, kWaitMs);
        QTest::qWait(1200);
        QVERIFY(f.s.prompter.shown.isEmpty());
        QCOMPARE(f.s.lifecycle.quits, 0);
        QCOMPARE(f.s.lifecycle.restarts, 1);
    }

    void cancelAndClose()
    {
        // "İptal Et" stops the download at once; "Kapat" during a download stops it as well,
        // leaves no part of the file, and starts the start sequence again.
        AppFixture f;
        ScriptedHttpServer slow;
        slow.reply = {.head = ScriptedHttpServer::head("200 OK", 20000), .body = bytes(20000), .sendBytes = 3000, .closeAfter = false};
        servePage(versionPage(QStringLiteral("2.2.0"), slow.url(QStringLiteral("/d/pkg.zip"))));
        DownloadFolder downloads;
        auto w = openWindow(f, downloads);
        EnvGuard url("KALVESTA_VERSION_PAGE_URL", served(kPagePath).toUtf8());
        readPage(*w);
        const QString target = downloads.filePath(QStringLiteral("pkg.zip"));

        kv::test::click(w.get(), "Command");
        kv::test::click(w.get(), "Command");
        QTRY_VERIFY_WITH_TIMEOUT(kv::test::progressValue(w.get(), "ProgressBar") == 15, kWaitMs);
        // Being written, under another name until complete.
        QCOMPARE(entries(downloads.path()).size(), 1);
        QVERIFY(!QFile::exists(target));
        kv::test::click(w.get(), "Command");
        QCOMPARE(caption(w.get(), "Command"), kInstall);
        QCOMPARE(kv::test::progressValue(w.get(), "ProgressBar"), 0);
        QVERIFY(!child<kv::update::FileDownloader>(w.get(), "FileDownloader")->isDownloading());
        QVERIFY(entries(downloads.path()).isEmpty());

        kv::test::click(w.get(), "Command");
        QTRY_VERIFY_WITH_TIMEOUT(kv::test::progressValue(w.get(), "ProgressBar") == 15, kWaitMs);

        kv::test::click(w.get(), "RuvexXPButton1");
        QVERIFY(!w->isVisible());
        QVERIFY(!child<kv::update::FileDownloader>(w.get(), "FileDownloader")->isDownloading());
        QVERIFY(entries(downloads.path()).isEmpty());
        QCOMPARE(f.s.lifecycle.restarts, 1);
        QCOMPARE(f.s.lifecycle.quits, 0);
        QCOMPARE(f.s.prompter.shown.size(), 1); // the version found; no error
        QTRY_COMPARE_WITH_TIMEOUT(slow.openConnections(), 0, kWaitMs);
    }

    void titleBarCloseEndsTheProgram()
    {
        AppFixture f;
        DownloadFolder downloads;
        auto w = openWindow(f, downloads);
        w->close();
        QCOMPARE(f.s.lifecycle.quits, 1);
        QCOMPARE(f.s.lifecycle.restarts, 0);
    }

    void openedFromTheMenu()
    {
        AppFixture f;
        QVERIFY(kv::update::openVersionCheck(f.ctx, f.ctx.children(nullptr)));
        auto* w = f.ctx.windows().find<VersionWindow>(QStringLiteral("update"));
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
        // Opening again finds the loaded window.
        QVERIFY(kv::update::openVersionCheck(f.ctx, f.ctx.children(nullptr)));
        QCOMPARE(f.ctx.windows().count(), 1);
        kv::test::click(w, "RuvexXPButton1");
        QCOMPARE(f.s.lifecycle.restarts, 1);
        kv::test::flushDeletes();
        QVERIFY(!f.ctx.windows().find(QStringLiteral("update")));
    }
};

QTEST_MAIN(TestVersionWindow)
#include "tst_versionwindow.moc"
