#include "program.h"

#include "admin/openers.h"
#include "archive/openers.h"
#include "core/paths.h"
#include "core/services.h"
#include "data/database.h"
#include "login.h"
#include "mainwindow.h"
#include "registers/openers.h"
#include "splash.h"
#include "ui/appcontext.h"
#include "ui/childwindows.h"
#include "ui/qtservices.h"

#include <QDir>

namespace kv::app {

using kv::data::OpenFailure;

std::unique_ptr<kv::data::Database> openDatabaseOrExplain(const QString& path, kv::core::Prompter& prompter)
{
    OpenFailure failure = OpenFailure::None;
    QString detail;
    auto db = kv::data::Database::open(path, &failure, &detail);
    if (db)
        return db;
    QString text;
    switch (failure) {
    case OpenFailure::Missing:
        text = QStringLiteral("Veritabanı dosyası bulunamadı:\n%1\n\n"
                              "Yeni bir veritabanı oluşturmak için kalvesta-initdb aracını çalıştırın. "
                              "Program kapatılacak.")
                   .arg(path);
        break;
    case OpenFailure::WrongSchema:
        text = QStringLiteral("Bu dosya programın veritabanı değil ya da eksik:\n%1\n\nEksik olanlar: %2\n\n"
                              "Program kapatılacak.")
                   .arg(path, detail);
        break;
    default:
        text = QStringLiteral("Veritabanı dosyası açılamadı:\n%1\n\n%2\n\nProgram kapatılacak.").arg(path, detail);
        break;
    }
    prompter.critical(QStringLiteral("Hata"), text);
    return nullptr;
}

void installSubsystems(kv::ui::AppContext& ctx)
{
    kv::registers::installExtensions(ctx);
    kv::archive::installExtensions(ctx);
    kv::admin::installExtensions(ctx);
}

InstanceLock acquireInstanceLock(const QString& folder)
{
    InstanceLock result;
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(QString::fromLatin1(kLockFileName)));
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

SplashWindow* StartSequence::splash() const { return m_splash; }
MainWindow* StartSequence::mainWindow() const { return m_main; }
LoginWindow* StartSequence::loginWindow() const { return m_login; }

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
    m_login->setAttribute(Qt::WA_DeleteOnClose);
    m_login->setWindowModality(Qt::ApplicationModal);
    // Once the login window has closed, the main window is activated and loads its lists.
    m_main->children().watch(m_login);
    connect(m_login, &LoginWindow::abandoned, this, [this] {
        if (m_main)
            m_main->unloadQuietly();
        m_ctx.lifecycle().quit();
    });
    m_login->show();
    emit loginShown();
}

int runProgram(QApplication& app, const kv::core::Services& services, kv::ui::QtLifecycle* lifecycle)
{
    // A second instance ends at once, without a message.
    const InstanceLock instance = acquireInstanceLock(kv::core::dataFolder());
    if (instance.otherInstance)
        return 0;

    auto db = openDatabaseOrExplain(kv::core::databasePath(), *services.prompter);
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
