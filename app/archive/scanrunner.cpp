#include "archive/scanrunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <algorithm>

namespace kv::archive {

namespace {

ScanResult failure(ScanStatus status, const QString& detail) { return {status, {}, detail}; }

struct HelperRun {
    QByteArray message; // the helper's complete answer; empty when none came
    bool started = false;
    bool silent = false;  // given up after the silence limit
    bool tooSlow = false; // given up after the time one page may take
    bool refused = false; // its output was no answer, or a larger one than the page allows
};

// Runs the helper until it has delivered a complete answer, has ended, has been silent for the
// silence limit, has taken longer than the page it announced may take, or has sent what is not an
// answer of the size allowed. Paint and timer events go on meanwhile; input waits, so nothing can
// start a second scan or close the window under this one. A helper that does not end by itself is
// ended.
HelperRun runHelper(const QString& helper, const QStringList& args, const HelperLimits& limits)
{
    HelperRun run;
    HelperOutput output(limits);
    QProcess process;
    process.setProgram(helper);
    process.setArguments(args);
    QEventLoop loop;
    QTimer silence;
    silence.setSingleShot(true);
    silence.setInterval(limits.silenceMs);
    QTimer deadline;
    deadline.setSingleShot(true);
    QElapsedTimer clock;
    int layouts = 0;
    bool done = false; // set by whatever ends the wait, so a finish before exec() is not missed
    const auto stop = [&] {
        done = true;
        loop.quit();
    };
    QObject::connect(&process, &QProcess::readyReadStandardError, &loop, [&] {
        if (done)
            return;
        process.readAllStandardError(); // the helper's sign of life while it reads the page
        silence.start();
    });
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        if (done)
            return;
        const HelperOutput::State state = output.add(process.readAllStandardOutput());
        silence.start();
        if (output.layouts() != layouts) {
            // The page's size is known: it may take the time that size allows, counted from the start.
            layouts = output.layouts();
            deadline.start(int(std::max<qint64>(0, output.pageMs() - clock.elapsed())));
        }
        if (state != HelperOutput::State::Collecting)
            stop();
    });
    QObject::connect(&process, &QProcess::finished, &loop, stop);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            stop();
    });
    QObject::connect(&silence, &QTimer::timeout, &loop, [&] {
        run.silent = true;
        stop();
    });
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        run.tooSlow = true;
        stop();
    });
    clock.start();
    process.start(QIODevice::ReadOnly);
    silence.start();
    deadline.start(output.pageMs());
    if (!done && process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    run.started = process.error() != QProcess::FailedToStart;
    if (output.state() == HelperOutput::State::Collecting && !run.silent && !run.tooSlow)
        output.add(process.readAllStandardOutput()); // what came with the helper's end
    // Nothing more is taken in: a helper that goes on writing fills no memory of the program.
    process.closeReadChannel(QProcess::StandardOutput);
    process.closeReadChannel(QProcess::StandardError);
    if (process.state() != QProcess::NotRunning) {
        // Delivered: a helper still busy (a driver ending its scan) gets a moment, then it is
        // ended; in every other case it is ended at once.
        if (output.state() != HelperOutput::State::Complete || !process.waitForFinished(2000))
            process.kill();
        process.waitForFinished(2000);
    }
    run.refused = output.state() == HelperOutput::State::Refused;
    run.message = output.message();
    return run;
}

} // namespace

QString SaneScanner::defaultHelper()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kalvesta-scan"));
}

SaneScanner::SaneScanner(QString helper) : m_helper(helper.isEmpty() ? defaultHelper() : std::move(helper)) {}

QList<ScanDevice> SaneScanner::devices()
{
    const HelperRun run = runHelper(m_helper, {QStringLiteral("devices")}, m_limits);
    return decodeDevices(run.message).value_or(QList<ScanDevice>{});
}

ScanResult SaneScanner::acquire(const QString& device)
{
    const QString name = device.isEmpty() ? source() : device;
    QStringList args{QStringLiteral("acquire")};
    if (!name.isEmpty())
        args << name;
    const HelperRun run = runHelper(m_helper, args, m_limits);
    if (std::optional<ScanResult> r = decodeResult(run.message))
        return *r;
    if (!run.started)
        return failure(ScanStatus::NoDevice, QStringLiteral("Tarama programı başlatılamadı: %1").arg(m_helper));
    if (run.silent)
        return failure(ScanStatus::NoResponse, QStringLiteral("Tarayıcı yanıt vermiyor; tarama durduruldu."));
    if (run.tooSlow)
        return failure(ScanStatus::NoResponse, QStringLiteral("Tarama bir sayfa için beklenenden uzun sürdü; durduruldu."));
    if (run.refused)
        return failure(ScanStatus::Failed, QStringLiteral("Tarama programından beklenmeyen ya da çok büyük yanıt geldi."));
    return failure(ScanStatus::Failed, QStringLiteral("Tarayıcı sürücüsü taramayı yarıda bıraktı."));
}

} // namespace kv::archive
