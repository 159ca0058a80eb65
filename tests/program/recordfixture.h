#pragma once
// The fixture of the tests of how the main window hosts its record actions: the service doubles with
// a message service that can run a step while its Yes/No question is open, a new database, the
// application context and a main window logged in with a real password verifier.
#include "documentlistpanel.h"
#include "mainwindow.h"
#include "support/recordlists.h"
#include "support/windowfixtures.h"

#include <QtTest>

#include <memory>

namespace kv::test::records {

using kv::app::DocumentListPanel;
using kv::app::LoginState;
using kv::app::MainWindow;

struct RecordsFixture : RecordsBase {
    std::unique_ptr<MainWindow> main;

    ~RecordsFixture()
    {
        main.reset();
        closeAll();
    }

    // A main window logged in (period 2011 unless given) and shown, which activates it; the
    // verifier is an Argon2id hash of kPassword unless `verifier` is given.
    MainWindow& login(const QString& rights = QStringLiteral("0"), const QString& department = {},
                      const QString& period = QStringLiteral("2011"), QString verifier = {})
    {
        main = std::make_unique<MainWindow>(ctx);
        main->writeLoginState(loginOf(rights, department, period, std::move(verifier)));
        main->show();
        return *main;
    }
    DocumentListPanel* panel(Direction d) const { return kv::test::listPanel(*main, d); }
};

} // namespace kv::test::records
