#pragma once
// Doubles of the services for tests: a message service that records every box and answers from a
// script, a fixed clock, and recorders for the lifecycle, the launcher and the file choosers.
#include "core/services.h"

#include <QFileInfo>
#include <QList>
#include <QQueue>

namespace kv::test {

using kv::core::Clock;
using kv::core::FileChooser;
using kv::core::Launcher;
using kv::core::Lifecycle;
using kv::core::MsgAnswer;
using kv::core::MsgButtons;
using kv::core::MsgIcon;
using kv::core::Prompter;
using kv::core::Services;

struct ShownMessage {
    MsgIcon icon;
    QString title;
    QString text;
    MsgButtons buttons;
};

class RecordingPrompter : public Prompter {
public:
    MsgAnswer show(MsgIcon icon, const QString& title, const QString& text, MsgButtons buttons) override
    {
        shown.append({icon, title.isEmpty() ? QString::fromLatin1(kv::core::kProgramTitle) : title, text, buttons});
        if (!answers.isEmpty())
            return answers.dequeue();
        switch (buttons) {
        case MsgButtons::Ok:
        case MsgButtons::OkCancel:
            return MsgAnswer::Ok;
        default:
            return MsgAnswer::No;
        }
    }
    // Answers for the next boxes, in order; when the script runs out, OK boxes answer Ok and
    // questions answer No.
    QQueue<MsgAnswer> answers;
    QList<ShownMessage> shown;

    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    QString lastTitle() const { return shown.isEmpty() ? QString() : shown.last().title; }
};

class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime t = QDateTime(QDate(2011, 3, 5), QTime(10, 20, 30))) : time(std::move(t)) {}
    QDateTime now() const override { return time; }
    QDateTime time;
};

class RecordingLifecycle : public Lifecycle {
public:
    void quit() override { ++quits; }
    void restartStartSequence() override { ++restarts; }
    int quits = 0;
    int restarts = 0;
};

class RecordingLauncher : public Launcher {
public:
    bool startProgram(const QString& path, const QStringList& args) override
    {
        programs.append(path);
        arguments.append(args);
        return startResult;
    }
    bool openUrl(const QUrl& url) override
    {
        urls.append(url);
        return true;
    }
    QStringList programs;
    QList<QStringList> arguments;
    QList<QUrl> urls;
    bool startResult = true;
};

class ScriptedFileChooser : public FileChooser {
public:
    QString openFile(const QString&, const QString&, const QString&) override { return next(); }
    // Answers like a save dialog with a default suffix: a name without a suffix gets it.
    QString saveFile(const QString&, const QString&, const QString&, const QString& defaultSuffix) override
    {
        defaultSuffixes.append(defaultSuffix);
        QString name = next();
        if (!name.isEmpty() && !defaultSuffix.isEmpty() && !QFileInfo(name).fileName().contains(QLatin1Char('.')))
            name += QLatin1Char('.') + defaultSuffix;
        return name;
    }
    QString chooseFolder(const QString&, const QString&) override { return next(); }
    QQueue<QString> replies;
    QStringList defaultSuffixes; // of every save dialog asked for, in order

private:
    QString next() { return replies.isEmpty() ? QString() : replies.dequeue(); }
};

// A full set of doubles, handed to the program's windows through services().
class TestServices {
public:
    TestServices() = default;
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    Services services() { return Services{&prompter, &clock, &lifecycle, &launcher, &files}; }

    RecordingPrompter prompter;
    FixedClock clock;
    RecordingLifecycle lifecycle;
    RecordingLauncher launcher;
    ScriptedFileChooser files;
};

} // namespace kv::test
