#include "program.h"

#include "admin/openers.h"
#include "archive/openers.h"
#include "core/paths.h"
#include "core/services.h"
#include "data/database.h"
#include "login.h"
#include "mainwindow.h"
#include "registers/openers.h"
#include "registration/openers.h"
#include "splash.h"
#include "ui/appcontext.h"
#include "ui/childwindows.h"
#include "ui/qtservices.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace kv::app {

using kv::data::OpenFailure;

namespace {

QString explanation(OpenFailure failure, const QString& path, const QString& detail, int waitedMs)
{
    // A file that is not a database, a foreign database and a file of an older layout get the same
    // plain message; the engine's own words, or what is missing, follow it.
    const QString wrongFile = QStringLiteral("Bu dosya programın veritabanı değil ya da eksik:\n%1").arg(path);
    const QString end = QStringLiteral("\n\nProgram kapatılacak.");
    switch (failure) {
    case OpenFailure::Missing:
        return QStringLiteral("Veritabanı dosyası bulunamadı:\n%1\n\n"
                              "Yeni bir veritabanı oluşturmak için kalvesta-initdb aracını çalıştırın.")
                   .arg(path) +
               end;
    case OpenFailure::Unreadable:
        return QStringLiteral("Veritabanı dosyası okunamıyor:\n%1\n\n%2").arg(path, detail) + end;
    case OpenFailure::NotADatabase:
    case OpenFailure::WrongSchema:
        return wrongFile + QStringLiteral("\n\n%1").arg(kv::data::refusalDetail(failure, detail)) + end;
    case OpenFailure::Locked:
        return QStringLiteral("Veritabanı dosyası başka bir program tarafından kilitli tutuluyor:\n%1\n\n"
                              "%2 saniye beklendi, dosya serbest kalmadı.")
                   .arg(path)
                   .arg((waitedMs + 999) / 1000) +
               end;
    case OpenFailure::ReadOnlyFile:
        return QStringLiteral("Veritabanı dosyasına yazılamıyor (salt okunur):\n%1\n\n"
                              "Kayıt yapılabilmesi için dosyanın yazma iznini açın.")
                   .arg(path) +
               end;
    case OpenFailure::ReadOnlyFolder:
        return QStringLiteral("Veritabanı dosyasının klasörüne yazılamıyor:\n%1\n\n"
                              "Program kayıt yaparken bu klasörde geçici bir günlük dosyası oluşturur; "
                              "klasörün yazma iznini açın.")
                   .arg(detail) +
               end;
    case OpenFailure::None:
        break;
    }
    return QStringLiteral("Veritabanı dosyası açılamadı:\n%1\n\n%2").arg(path, detail) + end;
}

} // namespace

std::unique_ptr<kv::data::Database> openDatabaseOrExplain(const QString& path, kv::core::Prompter& prompter,
                                                          int lockWaitLimitMs)
{
    OpenFailure failure = OpenFailure::None;
    QString detail;
    // A short lock (another program writing) passes unnoticed.
    int waited = std::min(kFirstLockWaitMs, std::max(0, lockWaitLimitMs));
    auto db = kv::data::Database::open(path, &failure, &detail, waited);
    if (!db && failure == OpenFailure::Locked && lockWaitLimitMs > kFirstLockWaitMs) {
        // A longer one (a backup copying the file) is waited for with the splash's waiting bar up;
        // the window stays until the file is free or the wait ends.
        SplashWindow splash(nullptr);
        splash.holdWhileWaiting();
        splash.show();
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer retry;
        retry.setInterval(kLockRetryMs);
        QObject::connect(&retry, &QTimer::timeout, &loop, [&] {
            db = kv::data::Database::open(path, &failure, &detail, kLockRetryWaitMs);
            if (db || failure != OpenFailure::Locked || clock.elapsed() + kFirstLockWaitMs >= lockWaitLimitMs)
                loop.quit();
        });
        retry.start();
        loop.exec();
        waited = int(clock.elapsed()) + kFirstLockWaitMs;
    }
    if (db)
        return db;
    const QString text = explanation(failure, path, detail, waited);
    // Also on the error output, for a start from a script or a service where nobody sees the box.
    std::fprintf(stderr, "kalvesta: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    prompter.critical(QStringLiteral("Hata"), text);
    return nullptr;
}

void installSubsystems(kv::ui::AppContext& ctx)
{
    kv::registration::installExtensions(ctx);
    kv::registers::installExtensions(ctx);
    kv::archive::installExtensions(ctx);
    kv::admin::installExtensions(ctx);
}

QString instanceLockPath(const QString& databaseFile)
{
    // Beside the file's real path: two data folders that reach the same file (a symbolic link, or
    // the program folder and $KALVESTA_HOME) share one lock.
    const QFileInfo info(databaseFile);
    QString folder = QFileInfo(info.canonicalFilePath()).absolutePath();
    if (info.canonicalFilePath().isEmpty())
        folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        folder = info.absolutePath();
    return QDir(folder).filePath(QString::fromLatin1(kLockFileName));
}

InstanceLock acquireInstanceLock(const QString& databaseFile)
{
    InstanceLock result;
    auto lock = std::make_unique<QLockFile>(instanceLockPath(databaseFile));
    // Stale only when the holding process is gone, never merely because it has run for long.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        result.lock = std::move(lock);
        return result;
    }
    // A folder that cannot hold the lock is not another instance: the database check that
    // follows explains what is wrong.
    result.otherInstance = lock->error() == QLockFile::LockFailedError;
    return result;
}

StartSequence::StartSequence(kv::ui::AppContext& ctx, QObject* parent) : QObject(parent), m_ctx(ctx) {}

StartSequence::~StartSequence()
{
    delete m_login;
    delete m_main;
    delete m_splash;
}

void StartSequence::start()
{
    if (m_splash)
        return; // already waiting
    m_splash = new SplashWindow(&m_ctx);
    m_splash->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_splash, &SplashWindow::closing, this, &StartSequence::splashClosed);
    m_splash->show();
}

void StartSequence::restart()
{
    // The splash comes up first, so that the program never runs without a window; whatever is
    // left of the previous round then goes (it is destroyed once control returns to the event
    // loop). The caller closes its own window.
    QPointer<MainWindow> old = m_main;
    if (m_login)
        m_login->disconnect(this);
    m_login = nullptr;
    m_main = nullptr;
    start();
    if (old)
        old->unloadQuietly();
}

void StartSequence::splashClosed()
{
    if (m_splash) {
        m_splash->deleteLater();
        m_splash = nullptr;
    }
    // A freshly loaded main window: empty login state, no records.
    m_main = new MainWindow(m_ctx);
    m_main->setAttribute(Qt::WA_DeleteOnClose);
    m_main->show();

    m_login = new LoginWindow(m_ctx, m_main, m_main);
    connect(m_login, &LoginWindow::abandoned, this, [this] {
        if (m_main)
            m_main->unloadQuietly();
        m_ctx.lifecycle().quit();
    });
    // Modally over the main window, which is activated once it has closed and loads its lists.
    m_main->children().openModal(m_login);
}

int runProgram(QApplication& app, const kv::core::Services& services, kv::ui::QtLifecycle* lifecycle)
{
    // A second instance ends at once, without a message.
    const QString databaseFile = kv::core::databasePath();
    const InstanceLock instance = acquireInstanceLock(databaseFile);
    if (instance.otherInstance)
        return 0;

    auto db = openDatabaseOrExplain(databaseFile, *services.prompter);
    if (!db)
        return 1;
    int rc = 0;
    {
        kv::ui::AppContext ctx(*db, services);
        installSubsystems(ctx);
        StartSequence sequence(ctx);
        if (lifecycle)
            lifecycle->onRestart = [&sequence] { sequence.restart(); };
        sequence.start();
        rc = app.exec();
        if (lifecycle)
            lifecycle->onRestart = {};
    }
    return rc;
}

} // namespace kv::app
