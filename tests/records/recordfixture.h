#pragma once
// The fixture of the record-action tests: the service doubles with a message service that can run
// a step while its Yes/No question is open, a new database, the application context and a main
// window logged in with a real password verifier.
#include "data/passwords.h"
#include "documentlistpanel.h"
#include "mainwindow.h"
#include "support/documents.h"
#include "support/fixture.h"
#include "support/windowfixtures.h"

#include <QtTest>
#include <functional>
#include <memory>

namespace kv::test::records {

using kv::app::DocumentListPanel;
using kv::app::LoginState;
using kv::app::MainWindow;
using kv::core::Direction;
using kv::core::MsgAnswer;
using kv::core::MsgButtons;
using kv::core::MsgIcon;

// Runs `onQuestion` (once) while a Yes/No question is shown, before it is answered.
class HookPrompter : public RecordingPrompter {
public:
    MsgAnswer show(MsgIcon icon, const QString& title, const QString& text, MsgButtons buttons) override
    {
        if (buttons == MsgButtons::YesNo && onQuestion) {
            auto step = std::move(onQuestion);
            onQuestion = {};
            step();
        }
        return RecordingPrompter::show(icon, title, text, buttons);
    }
    std::function<void()> onQuestion;
};

inline const QString kPassword = QStringLiteral("Gizli1");

// An Argon2id verifier of kPassword (hashing takes a while: once per test program).
inline const QString& hashedPassword()
{
    static const QString verifier = kv::data::hashPassword(kPassword);
    return verifier;
}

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

// The sequence numbers a list shows, all rows read.
inline QList<int> numbers(DocumentListPanel* p)
{
    p->list()->fetchAll();
    QList<int> out;
    for (int i = 0; i < p->list()->rowCount(); ++i)
        out << p->list()->valueAt(i, QStringLiteral("SiraNo")).toInt();
    return out;
}

inline QString name(const char* n) { return QString::fromLatin1(n); }

} // namespace kv::test::records
