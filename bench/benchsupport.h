#pragma once
// What the benchmarks share: the median of timings, timing a piece of work, and services for a
// program context that runs without a user (messages go to stderr and answer No; nothing is
// started, opened or chosen).
#include "core/services.h"

#include <QElapsedTimer>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace kv::bench {

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

inline double timeMs(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

class QuietServices {
public:
    kv::core::Services services() { return {&m_prompter, &m_clock, &m_lifecycle, &m_launcher, &m_files}; }

private:
    class QuietPrompter : public kv::core::Prompter {
    public:
        kv::core::MsgAnswer show(kv::core::MsgIcon, const QString& title, const QString& text,
                                 kv::core::MsgButtons) override
        {
            std::fprintf(stderr, "message: %s: %s\n", qPrintable(title), qPrintable(text));
            return kv::core::MsgAnswer::No;
        }
    };
    class NoLifecycle : public kv::core::Lifecycle {
    public:
        void quit() override {}
        void restartStartSequence() override {}
    };
    class NoLauncher : public kv::core::Launcher {
    public:
        bool startProgram(const QString&, const QStringList&) override { return false; }
        bool openUrl(const QUrl&) override { return false; }
    };
    class NoFiles : public kv::core::FileChooser {
    public:
        QString openFile(const QString&, const QString&, const QString&) override { return {}; }
        QString saveFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
        QString chooseFolder(const QString&, const QString&) override { return {}; }
    };

    QuietPrompter m_prompter;
    kv::core::SystemClock m_clock;
    NoLifecycle m_lifecycle;
    NoLauncher m_launcher;
    NoFiles m_files;
};

} // namespace kv::bench
