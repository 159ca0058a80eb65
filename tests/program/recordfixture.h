#pragma once
// The fixture of the tests of how the main window hosts its record actions: the service doubles with
// a message service that can run a step while its Yes/No question is open, a new database, the
// application context and a main window logged in with a real password verifier.
#include "documentlistpanel.h"
#include "mainwindow.h"
#include "support/documents.h"
#include "support/fixture.h"
#include "support/recordlists.h"
#include "support/windowfixtures.h"

#include <QtTest>
#include <memory>

namespace kv::test::records {

using kv::app::DocumentListPanel;
using kv::app::LoginState;
using kv::app::MainWindow;

struct RecordsFixture {
    TestServices s;
    HookPrompter prompter;
    TestDatabase t;
    kv::ui::AppContext ctx{*t, services()};
    std::unique_ptr<MainWindow> main;

    RecordsFixture() = default;
    ~RecordsFixture()
    {
        main.reset();
        ctx.windows().closeAll();
        flushDeletes();
    }
    Services services()
    {
        Services sv = s.services();
        sv.prompter = &prompter;
        return sv;
    }
    kv::data::Database& db() { return *t; }

    // A main window logged in (period 2011 unless given) and activated; the verifier is an Argon2id
    // hash of kPassword unless `verifier` is given.
    MainWindow& login(const QString& rights = QStringLiteral("0"), const QString& department = {},
                      const QString& period = QStringLiteral("2011"), QString verifier = {})
    {
        if (verifier.isNull())
            verifier = hashedPassword();
        main = std::make_unique<MainWindow>(ctx);
        main->writeLoginState({QStringLiteral("AHMET"), verifier, rights, period, department});
        main->activate();
        return *main;
    }
    DocumentListPanel* panel(Direction d) const { return kv::test::listPanel(*main, d); }

    qint64 add(Direction d, int yil, int sira, QVariantMap fields = {})
    {
        const qint64 id = insertDocument(*t, d, yil, sira, std::move(fields));
        if (id < 0)
            qFatal("document not added");
        return id;
    }
};

} // namespace kv::test::records
