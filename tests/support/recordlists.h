#pragma once
// What the record-action tests share, whether the actions stand in the main window or in a small
// host of the test's own: a message service that can run a step while its Yes/No question is open,
// the login password and its stored verifier, and the sequence numbers a list shows.
#include "data/listsource.h"
#include "data/passwords.h"
#include "records/recordlist.h"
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

inline QString name(const char* n) { return QString::fromLatin1(n); }

} // namespace kv::test::records
