#pragma once
// The fixture of the window tests: the service doubles, a new database in a temporary folder and
// the application context the windows are made with, its extension points filled with stand-ins
// (a test installs the real ones, or its own, where it needs them). Every window the context
// registered is closed, and deferred deletions run, before the database goes.
#include "support/standin.h"
#include "support/testdb.h"
#include "support/testservices.h"
#include "ui/appcontext.h"

#include <QCoreApplication>
#include <QEvent>

namespace kv::test {

inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

struct AppFixture {
    TestServices s;
    TestDatabase t;
    StandIns standIns;
    kv::ui::AppContext ctx{*t, s.services()};

    AppFixture() { standIns.install(ctx); }
    explicit AppFixture(const QString& admin, const QString& password = QStringLiteral("Gizli1")) : t(admin, password)
    {
        standIns.install(ctx);
    }
    ~AppFixture()
    {
        ctx.windows().closeAll();
        flushDeletes();
    }
    kv::data::Database& db() { return *t; }
};

} // namespace kv::test
