#pragma once
// What the record-action tests share, whether the actions stand in the main window or in a small
// host of the test's own: a message service that can run a step while its Yes/No question is open,
// the login password and its stored verifier, the service doubles with a new database and the
// application context, and the rows a list or a statement shows.
#include "core/loginstate.h"
#include "data/listsource.h"
#include "data/passwords.h"
#include "records/recordlist.h"
#include "support/documents.h"
#include "support/fixture.h"
#include "support/standin.h"
#include "support/testservices.h"

#include <QList>
#include <QString>

#include <functional>

namespace kv::test::records {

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

// The sequence numbers a list shows, all rows read.
inline QList<int> numbers(const kv::records::RecordList* l)
{
    l->list()->fetchAll();
    QList<int> out;
    for (int i = 0; i < l->list()->rowCount(); ++i)
        out << l->list()->valueAt(i, QStringLiteral("SiraNo")).toInt();
    return out;
}

// The sequence numbers of the rows a statement selects.
inline QList<int> rowsOf(kv::data::Database& db, const kv::data::Statement& st)
{
    QList<int> out;
    for (const QVariantMap& row : db.select(st))
        out << row.value("SiraNo").toInt();
    return out;
}

inline QString name(const char* n) { return QString::fromLatin1(n); }

// A password frame of a list and its controls: Frame3 / Frame2 (incoming edit / delete), Frame4 /
// Frame1 (outgoing), each with its password box, "TAMAM" and "KAPAT".
enum class Frame { Edit,
                   Delete };
struct FrameNames {
    QString frame;
    QString box;
    QString ok;
    QString close;
};
inline FrameNames namesOf(Direction d, Frame purpose)
{
    const bool in = d == Direction::Incoming;
    if (purpose == Frame::Edit)
        return in ? FrameNames{"Frame3", "Text1", "vrbutton2", "vrbutton1"} : FrameNames{"Frame4", "Text2", "vrbutton4", "vrbutton3"};
    return in ? FrameNames{"Frame2", "txtPassword2", "MyButton14", "MyButton13"}
              : FrameNames{"Frame1", "txtPassword", "MyButton11", "MyButton12"};
}

// The service doubles (the message service above), a new database and the application context
// with stand-ins for the other subsystems' windows.
struct RecordsBase {
    TestServices s;
    HookPrompter prompter;
    TestDatabase t;
    StandIns standIns;
    kv::ui::AppContext ctx{*t, services()};

    RecordsBase() { standIns.install(ctx); }

    Services services()
    {
        Services sv = s.services();
        sv.prompter = &prompter;
        return sv;
    }
    kv::data::Database& db() { return *t; }
    // Closes the windows the context shows and deletes what waits to be deleted.
    void closeAll()
    {
        ctx.windows().closeAll();
        flushDeletes();
    }

    // The login of user AHMET (period 2011 unless given); the verifier is an Argon2id hash of
    // kPassword unless `verifier` is given.
    static kv::core::LoginState loginOf(const QString& rights, const QString& department, const QString& period, QString verifier)
    {
        if (verifier.isNull())
            verifier = hashedPassword();
        return {QStringLiteral("AHMET"), verifier, rights, period, department};
    }

    qint64 add(Direction d, int yil, int sira, QVariantMap fields = {})
    {
        const qint64 id = insertDocument(*t, d, yil, sira, std::move(fields));
        if (id < 0)
            qFatal("document not added");
        return id;
    }
};

} // namespace kv::test::records
