#pragma once
// The messages between the scanning helper and the program: framed, so that an incomplete or
// foreign output is told apart from a result. While it scans, the helper sends a layout message for
// every pass before its result. The program reads the helper's output through HelperOutput, which
// holds no more of it than the largest answer the announced page allows.
#include "archive/scanner.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <optional>

namespace kv::archive {

QByteArray encodeDevices(const QList<ScanDevice>& devices);
std::optional<QList<ScanDevice>> decodeDevices(const QByteArray& bytes);
QByteArray encodeResult(const ScanResult& result);
std::optional<ScanResult> decodeResult(const QByteArray& bytes);
QByteArray encodePageLayout(const PageLayout& layout);
std::optional<PageLayout> decodePageLayout(const QByteArray& bytes);

// The bounds of one run of the helper.
struct HelperLimits {
    // How long the helper may go without a sign of life: it gives one for every block it reads.
    int silenceMs = 90'000;
    // One page may always take `pageFloorMs`, and a second more for every `bytesPerSecond` bytes it
    // was announced with, but never more than `pageCeilingMs` (also the limit while no size is
    // known).
    int pageFloorMs = 120'000;
    int pageCeilingMs = 300'000;
    qint64 bytesPerSecond = 256 * 1024;
    qint64 maxPictureBytes = kMaxPageBytes; // the largest page picture accepted
};

// The helper's standard output as it arrives. Layout messages are taken in and dropped; the answer
// is collected up to the size its header declares, which must stay within what the announced page
// allows, so that no more is ever held than the largest answer the helper may send.
class HelperOutput {
public:
    enum class State {
        Collecting, // the answer is still to come
        Complete,   // the answer is here
        Refused,    // what came is no answer, or a longer one than allowed
    };

    explicit HelperOutput(const HelperLimits& limits) : m_limits(limits) {}

    // Takes in the next bytes of the output; the state after them.
    State add(const QByteArray& bytes);

    State state() const { return m_state; }
    // The complete answer.
    QByteArray message() const { return m_state == State::Complete ? m_buffer : QByteArray(); }
    // The layout messages taken in so far.
    int layouts() const { return m_layouts; }
    // How long the page may take, from what has been announced so far.
    int pageMs() const;

private:
    void refuse();
    void take(const PageLayout& layout);

    HelperLimits m_limits;
    State m_state = State::Collecting;
    QByteArray m_buffer;
    qint64 m_picture = 0;   // the largest picture of the passes announced
    qint64 m_dataBytes = 0; // the data of the passes announced
    bool m_unknownLength = false;
    int m_layouts = 0;
};

} // namespace kv::archive
