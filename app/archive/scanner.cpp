#include "archive/scanner.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <sane/sane.h>

namespace kv::archive {

QString ScanDevice::label() const
{
    QString text = (vendor + QLatin1Char(' ') + model).trimmed();
    if (text.isEmpty())
        return name;
    return text + QStringLiteral(" (") + name + QLatin1Char(')');
}

namespace {

ScanStatus statusOf(SANE_Status s)
{
    switch (s) {
    case SANE_STATUS_GOOD: return ScanStatus::Ok;
    case SANE_STATUS_CANCELLED: return ScanStatus::Cancelled;
    case SANE_STATUS_DEVICE_BUSY: return ScanStatus::DeviceBusy;
    case SANE_STATUS_JAMMED: return ScanStatus::Jammed;
    case SANE_STATUS_NO_DOCS: return ScanStatus::NoDocuments;
    case SANE_STATUS_COVER_OPEN: return ScanStatus::CoverOpen;
    case SANE_STATUS_IO_ERROR: return ScanStatus::IoError;
    case SANE_STATUS_NO_MEM: return ScanStatus::NoMemory;
    default: return ScanStatus::Failed;
    }
}

ScanResult failure(SANE_Status s)
{
    ScanResult r;
    r.status = statusOf(s);
    if (r.status == ScanStatus::Ok)
        r.status = ScanStatus::Failed;
    r.detail = QString::fromLocal8Bit(sane_strstatus(s));
    return r;
}

ScanResult failure(ScanStatus status, const QString& detail)
{
    ScanResult r;
    r.status = status;
    r.detail = detail;
    return r;
}

// The library for the length of one call.
class SaneSession {
public:
    SaneSession()
    {
        SANE_Int version = 0;
        m_status = sane_init(&version, nullptr);
    }
    ~SaneSession()
    {
        if (m_status == SANE_STATUS_GOOD)
            sane_exit();
    }
    SaneSession(const SaneSession&) = delete;
    SaneSession& operator=(const SaneSession&) = delete;
    SANE_Status status() const { return m_status; }

private:
    SANE_Status m_status;
};

QList<ScanDevice> listDevices()
{
    QList<ScanDevice> out;
    const SANE_Device** list = nullptr;
    if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
        return out;
    for (int i = 0; list[i]; ++i) {
        const SANE_Device* d = list[i];
        out.append({QString::fromLocal8Bit(d->name), QString::fromLocal8Bit(d->vendor ? d->vendor : ""),
                    QString::fromLocal8Bit(d->model ? d->model : ""), QString::fromLocal8Bit(d->type ? d->type : "")});
    }
    return out;
}

struct Frame {
    SANE_Parameters params;
    QByteArray data;
};

// One sample of a line as 0..255: 8-bit samples as they are, 16-bit samples (host order) by their
// upper byte, 1-bit samples as 0 or 255.
int sample(const uchar* line, int index, int depth)
{
    switch (depth) {
    case 8: return line[index];
    case 16: {
        quint16 v;
        std::memcpy(&v, line + 2 * index, 2);
        return v >> 8;
    }
    case 1: return ((line[index >> 3] >> (7 - (index & 7))) & 1) ? 255 : 0;
    default: return 0;
    }
}

bool supportedDepth(int depth) { return depth == 1 || depth == 8 || depth == 16; }

int linesOf(const Frame& f)
{
    const int bpl = f.params.bytes_per_line;
    if (bpl <= 0)
        return 0;
    const int available = int(f.data.size() / bpl);
    return f.params.lines < 0 ? available : std::min(f.params.lines, available);
}

QImage compose(const std::vector<Frame>& frames)
{
    if (frames.empty())
        return {};
    const Frame& first = frames.front();
    const SANE_Parameters& p = first.params;
    const int width = p.pixels_per_line;
    if (width <= 0 || !supportedDepth(p.depth))
        return {};

    if (p.format == SANE_FRAME_GRAY && p.depth == 1) {
        // Line art stays one bit per pixel; a set bit is black, and the bits come first-pixel-high
        // as in the picture's own line layout.
        const int h = linesOf(first);
        const int lineBytes = (width + 7) / 8;
        if (h <= 0 || p.bytes_per_line < lineBytes)
            return {};
        QImage img(width, h, QImage::Format_Mono);
        if (img.isNull())
            return {};
        img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        for (int y = 0; y < h; ++y)
            std::memcpy(img.scanLine(y), first.data.constData() + qsizetype(y) * p.bytes_per_line, size_t(lineBytes));
        return img;
    }

    if (p.format == SANE_FRAME_GRAY) {
        const int h = linesOf(first);
        if (h <= 0)
            return {};
        QImage img(width, h, QImage::Format_Grayscale8);
        if (img.isNull())
            return {};
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const uchar*>(first.data.constData()) + qsizetype(y) * p.bytes_per_line;
            uchar* out = img.scanLine(y);
            for (int x = 0; x < width; ++x) {
                out[x] = uchar(sample(line, x, p.depth));
            }
        }
        return img;
    }

    if (p.format == SANE_FRAME_RGB) {
        const int h = linesOf(first);
        if (h <= 0)
            return {};
        QImage img(width, h, QImage::Format_RGB32);
        if (img.isNull())
            return {};
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const uchar*>(first.data.constData()) + qsizetype(y) * p.bytes_per_line;
            auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < width; ++x)
                out[x] = qRgb(sample(line, 3 * x, p.depth), sample(line, 3 * x + 1, p.depth),
                              sample(line, 3 * x + 2, p.depth));
        }
        return img;
    }

    // Three passes, one colour each.
    const Frame* channel[3] = {nullptr, nullptr, nullptr};
    for (const Frame& f : frames) {
        const int c = f.params.format == SANE_FRAME_RED ? 0 : f.params.format == SANE_FRAME_GREEN ? 1
                                                          : f.params.format == SANE_FRAME_BLUE ? 2 : -1;
        if (c < 0 || f.params.pixels_per_line != width || !supportedDepth(f.params.depth))
            return {};
        channel[c] = &f;
    }
    if (!channel[0] || !channel[1] || !channel[2])
        return {};
    const int h = std::min({linesOf(*channel[0]), linesOf(*channel[1]), linesOf(*channel[2])});
    if (h <= 0)
        return {};
    QImage img(width, h, QImage::Format_RGB32);
    if (img.isNull())
        return {};
    for (int y = 0; y < h; ++y) {
        const uchar* lines[3];
        for (int c = 0; c < 3; ++c)
            lines[c] = reinterpret_cast<const uchar*>(channel[c]->data.constData()) +
                       qsizetype(y) * channel[c]->params.bytes_per_line;
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = qRgb(sample(lines[0], x, channel[0]->params.depth), sample(lines[1], x, channel[1]->params.depth),
                          sample(lines[2], x, channel[2]->params.depth));
    }
    return img;
}

// Ends the scan and releases the scanner when the acquisition is left, however it is left.
class OpenDevice {
public:
    explicit OpenDevice(SANE_Handle h) : m_handle(h) {}
    ~OpenDevice()
    {
        sane_cancel(m_handle);
        sane_close(m_handle);
    }
    OpenDevice(const OpenDevice&) = delete;
    OpenDevice& operator=(const OpenDevice&) = delete;
    SANE_Handle handle() const { return m_handle; }

private:
    SANE_Handle m_handle;
};

} // namespace

namespace sanework {

QList<ScanDevice> devices()
{
    SaneSession session;
    if (session.status() != SANE_STATUS_GOOD)
        return {};
    return listDevices();
}

namespace {

// The layout the library announces for the pass about to be read.
PageLayout layoutOf(const SANE_Parameters& p)
{
    return {int(p.format), p.depth, p.pixels_per_line, p.lines, p.bytes_per_line};
}

// One acquisition on an open library. The opened device is handed to `open`, so that the caller
// ends the scan and releases the scanner only after it has delivered the result.
ScanResult scanOnce(const QString& device, std::unique_ptr<OpenDevice>& open, const Hooks& hooks)
{
    QString name = device;
    if (name.isEmpty())
        name = qEnvironmentVariable("SANE_DEFAULT_DEVICE");
    if (name.isEmpty()) {
        const QList<ScanDevice> found = listDevices();
        if (found.isEmpty())
            return failure(ScanStatus::NoDevice, QStringLiteral("Tarayıcı bulunamadı."));
        name = found.front().name;
    }

    SANE_Handle handle = nullptr;
    const QByteArray deviceName = name.toLocal8Bit();
    if (const SANE_Status s = sane_open(deviceName.constData(), &handle); s != SANE_STATUS_GOOD || !handle) {
        ScanResult r = failure(s == SANE_STATUS_GOOD ? SANE_STATUS_INVAL : s);
        if (s == SANE_STATUS_INVAL || s == SANE_STATUS_GOOD)
            r.status = ScanStatus::NoDevice;
        return r;
    }
    open = std::make_unique<OpenDevice>(handle);

    std::vector<Frame> frames;
    qint64 total = 0;
    const ReadBlock read = [handle](unsigned char* buffer, int max, int* length) {
        return int(sane_read(handle, buffer, SANE_Int(max), length));
    };
    for (;;) {
        if (const SANE_Status s = sane_start(handle); s != SANE_STATUS_GOOD)
            return failure(s);
        Frame frame{};
        if (const SANE_Status s = sane_get_parameters(handle, &frame.params); s != SANE_STATUS_GOOD)
            return failure(s);
        if (hooks.announce)
            hooks.announce(layoutOf(frame.params));
        if (std::optional<ScanResult> failed = readPass(read, frame.data, total, hooks.progress))
            return *failed;
        const bool last = frame.params.last_frame;
        frames.push_back(std::move(frame));
        if (last)
            break;
        if (frames.size() >= 3)
            return failure(ScanStatus::Failed, QStringLiteral("Tarayıcı beklenmeyen sayıda geçiş gönderdi."));
    }

    ScanResult r;
    r.image = compose(frames);
    if (r.image.isNull())
        return failure(ScanStatus::Failed, QStringLiteral("Taranan veri resme dönüştürülemedi."));
    // The program accepts no larger picture: one colour pixel takes more room than it was read in.
    if (r.image.sizeInBytes() > SaneScanner::kMaxBytes)
        return failure(ScanStatus::NoMemory, QStringLiteral("Taranan sayfa çok büyük."));
    r.status = ScanStatus::Ok;
    return r;
}

} // namespace

std::optional<ScanResult> readPass(const ReadBlock& read, QByteArray& data, qint64& total,
                                   const std::function<void()>& progress)
{
    std::vector<unsigned char> buffer(64 * 1024);
    for (;;) {
        int length = 0;
        const auto s = SANE_Status(read(buffer.data(), int(buffer.size()), &length));
        if (s == SANE_STATUS_EOF)
            return std::nullopt;
        if (s != SANE_STATUS_GOOD)
            return failure(s);
        if (length <= 0)
            continue; // nothing read: no sign of life
        length = std::min(length, int(buffer.size()));
        total += length;
        if (total > SaneScanner::kMaxBytes)
            return failure(ScanStatus::NoMemory, QStringLiteral("Taranan sayfa çok büyük."));
        data.append(reinterpret_cast<const char*>(buffer.data()), length);
        if (progress)
            progress();
    }
}

void acquire(const QString& device, const std::function<void(const ScanResult&)>& deliver, const Hooks& hooks)
{
    SaneSession session;
    if (session.status() != SANE_STATUS_GOOD) {
        deliver(failure(session.status()));
        return;
    }
    std::unique_ptr<OpenDevice> open;
    const ScanResult r = scanOnce(device, open, hooks);
    // The result goes out before the scanner is released: a driver that hangs while it ends the
    // scan keeps no page from the program.
    deliver(r);
}

} // namespace sanework

// --- Between the program and its scanning helper ------------------------------------------------

namespace {

constexpr quint32 kMagic = 0x4b565343;       // "KVSC": a result or the list of scanners
constexpr quint32 kLayoutMagic = 0x4b56534c; // "KVSL": the layout of a pass about to be read
constexpr qsizetype kHeaderBytes = 12;       // magic and payload length

QByteArray framed(const QByteArray& payload, quint32 magic = kMagic)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << magic << quint64(payload.size());
    out.append(payload);
    return out;
}

// The payload of a complete message in `bytes`; nullopt while it is incomplete or not one.
std::optional<QByteArray> unframed(const QByteArray& bytes, quint32 expected = kMagic)
{
    if (bytes.size() < kHeaderBytes)
        return std::nullopt;
    QDataStream s(bytes);
    quint32 magic = 0;
    quint64 size = 0;
    s >> magic >> size;
    if (magic != expected || size > quint64(bytes.size() - kHeaderBytes))
        return std::nullopt;
    return bytes.mid(kHeaderBytes, qsizetype(size));
}

} // namespace

QByteArray encodeDevices(const QList<ScanDevice>& devices)
{
    QByteArray payload;
    QDataStream s(&payload, QIODevice::WriteOnly);
    s << qint32(devices.size());
    for (const ScanDevice& d : devices)
        s << d.name << d.vendor << d.model << d.type;
    return framed(payload);
}

std::optional<QList<ScanDevice>> decodeDevices(const QByteArray& bytes)
{
    const std::optional<QByteArray> payload = unframed(bytes);
    if (!payload)
        return std::nullopt;
    QDataStream s(*payload);
    qint32 n = 0;
    s >> n;
    if (n < 0 || n > 10000)
        return std::nullopt;
    QList<ScanDevice> out;
    for (qint32 i = 0; i < n; ++i) {
        ScanDevice d;
        s >> d.name >> d.vendor >> d.model >> d.type;
        out.append(d);
    }
    if (s.status() != QDataStream::Ok)
        return std::nullopt;
    return out;
}

QByteArray encodeResult(const ScanResult& r)
{
    QByteArray payload;
    QDataStream s(&payload, QIODevice::WriteOnly);
    s << qint32(r.status) << r.detail << !r.image.isNull();
    if (!r.image.isNull()) {
        const QImage& img = r.image;
        s << qint32(img.format()) << qint32(img.width()) << qint32(img.height()) << img.colorTable()
          << qint32(img.dotsPerMeterX()) << qint32(img.dotsPerMeterY());
        const qsizetype line = img.bytesPerLine();
        for (int y = 0; y < img.height(); ++y)
            s.writeRawData(reinterpret_cast<const char*>(img.constScanLine(y)), int(line));
    }
    return framed(payload);
}

std::optional<ScanResult> decodeResult(const QByteArray& bytes)
{
    const std::optional<QByteArray> payload = unframed(bytes);
    if (!payload)
        return std::nullopt;
    QDataStream s(*payload);
    qint32 status = 0;
    bool hasImage = false;
    ScanResult r;
    s >> status >> r.detail >> hasImage;
    if (status < int(ScanStatus::Ok) || status > int(ScanStatus::NoResponse))
        return std::nullopt;
    r.status = ScanStatus(status);
    if (hasImage) {
        qint32 format = 0, w = 0, h = 0, dpmx = 0, dpmy = 0;
        QList<QRgb> table;
        s >> format >> w >> h >> table >> dpmx >> dpmy;
        if (s.status() != QDataStream::Ok || w <= 0 || h <= 0 || format <= QImage::Format_Invalid ||
            format >= QImage::NImageFormats)
            return std::nullopt;
        QImage img(w, h, QImage::Format(format));
        if (img.isNull())
            return std::nullopt;
        img.setColorTable(table);
        img.setDotsPerMeterX(dpmx);
        img.setDotsPerMeterY(dpmy);
        const qsizetype line = img.bytesPerLine();
        for (int y = 0; y < h; ++y)
            if (s.readRawData(reinterpret_cast<char*>(img.scanLine(y)), int(line)) != line)
                return std::nullopt;
        r.image = img;
    }
    if (s.status() != QDataStream::Ok)
        return std::nullopt;
    return r;
}

QByteArray encodePageLayout(const PageLayout& l)
{
    QByteArray payload;
    QDataStream s(&payload, QIODevice::WriteOnly);
    s << qint32(l.format) << qint32(l.depth) << qint32(l.pixelsPerLine) << qint32(l.lines) << qint32(l.bytesPerLine);
    return framed(payload, kLayoutMagic);
}

std::optional<PageLayout> decodePageLayout(const QByteArray& bytes)
{
    const std::optional<QByteArray> payload = unframed(bytes, kLayoutMagic);
    if (!payload)
        return std::nullopt;
    QDataStream s(*payload);
    qint32 format = 0, depth = 0, width = 0, lines = 0, bytesPerLine = 0;
    s >> format >> depth >> width >> lines >> bytesPerLine;
    if (s.status() != QDataStream::Ok)
        return std::nullopt;
    return PageLayout{format, depth, width, lines, bytesPerLine};
}

// --- The program's side ---------------------------------------------------------------------------

namespace {

// The most a message may take that carries no page picture (a result without a page, the list of
// scanners), and the room a result takes beside its picture.
constexpr qint64 kMessageBytes = qint64(1) << 20;
// The payload of a layout message.
constexpr quint64 kLayoutBytes = 64;

// The largest picture compose() makes of a pass of layout `l`, at most `maxBytes`: one bit per
// pixel for line art, a byte for grey and four for colour, each line padded to four bytes. The
// helper reads no more than `maxBytes` of data for a page, which bounds a page of unknown length.
qint64 pictureBound(const PageLayout& l, qint64 maxBytes)
{
    if (l.pixelsPerLine <= 0 || l.bytesPerLine <= 0 || !supportedDepth(l.depth) || maxBytes <= 0)
        return 0;
    const qint64 width = l.pixelsPerLine;
    qint64 lineBytes = 0;
    switch (l.format) {
    case SANE_FRAME_GRAY: lineBytes = l.depth == 1 ? (width + 31) / 32 * 4 : (width + 3) / 4 * 4; break;
    case SANE_FRAME_RGB:
    case SANE_FRAME_RED:
    case SANE_FRAME_GREEN:
    case SANE_FRAME_BLUE: lineBytes = 4 * width; break;
    default: return 0;
    }
    qint64 lines = maxBytes / l.bytesPerLine;
    if (l.lines >= 0)
        lines = std::min<qint64>(lines, l.lines);
    if (lines <= 0)
        return 0;
    return lineBytes > maxBytes / lines ? maxBytes : lineBytes * lines;
}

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

    explicit HelperOutput(const SaneScanner::Limits& limits) : m_limits(limits) {}

    State add(const QByteArray& bytes)
    {
        if (m_state != State::Collecting)
            return m_state;
        m_buffer += bytes;
        while (m_state == State::Collecting) {
            if (m_buffer.size() < 4)
                break;
            QDataStream s(m_buffer);
            quint32 magic = 0;
            s >> magic;
            if (magic != kMagic && magic != kLayoutMagic) {
                refuse();
                break;
            }
            if (m_buffer.size() < kHeaderBytes)
                break;
            quint64 size = 0;
            s >> size;
            const quint64 limit = magic == kLayoutMagic ? kLayoutBytes : quint64(kMessageBytes + m_picture);
            if (size > limit) {
                refuse();
                break;
            }
            const qsizetype whole = kHeaderBytes + qsizetype(size);
            if (m_buffer.size() < whole) {
                m_buffer.reserve(whole); // grown once, not to twice the answer
                break;
            }
            if (magic == kMagic) {
                m_buffer.truncate(whole);
                m_state = State::Complete;
                break;
            }
            const std::optional<PageLayout> layout = decodePageLayout(m_buffer.left(whole));
            if (!layout) {
                refuse();
                break;
            }
            take(*layout);
            m_buffer.remove(0, whole);
        }
        return m_state;
    }

    State state() const { return m_state; }
    // The complete answer.
    QByteArray message() const { return m_state == State::Complete ? m_buffer : QByteArray(); }
    int layouts() const { return m_layouts; }

    // How long the page may take, from what has been announced so far.
    int pageMs() const
    {
        const int ceiling = m_limits.pageCeilingMs;
        if (m_layouts == 0 || m_unknownLength || m_limits.bytesPerSecond <= 0)
            return ceiling;
        const double ms = m_limits.pageFloorMs + double(m_dataBytes) * 1000.0 / double(m_limits.bytesPerSecond);
        return ms < ceiling ? int(ms) : ceiling;
    }

private:
    void refuse()
    {
        m_state = State::Refused;
        m_buffer.clear();
    }

    void take(const PageLayout& l)
    {
        ++m_layouts;
        m_picture = std::max(m_picture, pictureBound(l, m_limits.maxPictureBytes));
        if (l.lines < 0) {
            m_unknownLength = true;
            return;
        }
        constexpr qint64 cap = qint64(1) << 61;
        const qint64 bytes = l.bytesPerLine > 0 ? qint64(l.lines) * l.bytesPerLine : 0;
        m_dataBytes = std::min(m_dataBytes + std::min(bytes, cap), cap);
    }

    SaneScanner::Limits m_limits;
    State m_state = State::Collecting;
    QByteArray m_buffer;
    qint64 m_picture = 0;   // the largest picture of the passes announced
    qint64 m_dataBytes = 0; // the data of the passes announced
    bool m_unknownLength = false;
    int m_layouts = 0;
};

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
HelperRun runHelper(const QString& helper, const QStringList& args, const SaneScanner::Limits& limits)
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
