#include "program.h"

#include "core/paths.h"
#include "core/services.h"
#include "data/database.h"
#include "mainwindow.h"

namespace kv::app {

using kv::data::OpenFailure;

std::unique_ptr<kv::data::Database> openDatabaseOrExplain(const QString& path)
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
    kv::core::prompter().critical(QStringLiteral("Hata"), text);
    return nullptr;
}

int runProgram(QApplication& app)
{
    auto db = openDatabaseOrExplain(kv::core::databasePath());
    if (!db)
        return 1;
    kv::data::setErrorReporter([](const kv::data::DbError& e) {
        kv::core::prompter().critical(QStringLiteral("Hata"), kv::data::errorText(e));
    });
    MainWindow w(*db);
    w.show();
    const int rc = app.exec();
    kv::data::setErrorReporter({});
    return rc;
}

} // namespace kv::app
