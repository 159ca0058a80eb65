/*
 * Acquires one page from a scanner through the SANE library and turns its raw passes into a
 * QImage. Each public call opens its own SaneSession, so sane_init and sane_exit bracket every
 * listing or acquisition. acquire hands control to scanOnce, which picks a device, runs one to
 * three passes through sane_start, sane_get_parameters and readPass, and then builds the picture
 * with compose. The OpenDevice guard lives in acquire until it returns, so the scan is cancelled
 * and the device closed only after the result has been delivered. Hooks let the caller see each
 * pass's layout as it is announced and get a tick after each block read.
 */
#include "archive/scanner.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sane/sane.h>
#include <vector>

namespace kv::archive {

// The layout message numbers the kinds of pass as the library does.
static_assert(int(PageLayout::Grey) == SANE_FRAME_GRAY && int(PageLayout::Rgb) == SANE_FRAME_RGB &&
              int(PageLayout::Red) == SANE_FRAME_RED && int(PageLayout::Green) == SANE_FRAME_GREEN &&
              int(PageLayout::Blue) == SANE_FRAME_BLUE);

// Vendor and model are joined and trimmed; if both are empty the bare device name is the label,
// otherwise the name follows in brackets, e.g. vendor "A", model "B", name "d" gives "A B (d)".
QString ScanDevice::label() const
{
    QString text = (vendor + QLatin1Char(' ') + model).trimmed();
    if (text.isEmpty())
        return name;
    return text + QStringLiteral(" (") + name + QLatin1Char(')');
}

namespace {

// Codes not listed here, such as an invalid argument or access denied, all become Failed.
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

// A GOOD status would map to Ok, so it is forced to Failed; a result built here never reports
// success, and its detail is the library's own text for the code.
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
    // sane_exit runs only when sane_init succeeded, so a failed init is not paired with an exit.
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

// Needs an initialised session. The library owns the returned list, so every string is copied
// here, and a missing vendor, model or type reads as empty text.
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

// One pass: the parameters the library announced for it and the bytes read for it.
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
        // memcpy reads the two bytes without assuming the line pointer is aligned for a 16-bit
        // load.
        std::memcpy(&v, line + 2 * index, 2);
        return v >> 8;
    }
    // Bits run from the high bit down: index 10 reads byte 1 (10 >> 3), bit 5 (7 - 2).
    case 1: return ((line[index >> 3] >> (7 - (index & 7))) & 1) ? 255 : 0;
    default: return 0;
    }
}

// Counts only whole lines that arrived. A negative line count means the height was unknown in
// advance, so all the data is used; e.g. 100 bytes per line, 950 bytes read and 12 lines announced
// gives min(12, 9) = 9.
int linesOf(const Frame& f)
{
    const int bpl = f.params.bytes_per_line;
    if (bpl <= 0)
        return 0;
    const int available = int(f.data.size() / bpl);
    return f.params.lines < 0 ? available : std::min(f.params.lines, available);
}

// The first pass's format picks the branch; a zero width, an unsupported depth or any unusable
// pass gives a null image, which scanOnce reports as a conversion failure.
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
        // Width 10 needs (10 + 7) / 8 = 2 bytes per row, and the library's line must hold at least
        // that many.
        const int lineBytes = (width + 7) / 8;
        if (h <= 0 || p.bytes_per_line < lineBytes)
            return {};
        QImage img(width, h, QImage::Format_Mono);
        if (img.isNull())
            return {};
        // Index 0 is white and index 1 black, so a set bit copied straight from the scanner shows
        // as black.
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
    // Every pass must be a single colour with the first pass's width; a repeated colour replaces
    // the earlier pass of that colour, and all three colours must be present.
    for (const Frame& f : frames) {
        const int c = f.params.format == SANE_FRAME_RED ? 0 : f.params.format == SANE_FRAME_GREEN ? 1
                                                          : f.params.format == SANE_FRAME_BLUE ? 2 : -1;
        if (c < 0 || f.params.pixels_per_line != width || !supportedDepth(f.params.depth))
            return {};
        channel[c] = &f;
    }
    if (!channel[0] || !channel[1] || !channel[2])
        return {};
    // Passes of different lengths are cut to the shortest, so each row has all three colours.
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
    // Takes over a handle that sane_open returned successfully; cancel comes before close so that
    // a scan still running is stopped first.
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

// A fresh session each time, so the list reflects the scanners present at this call.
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
    // The device is chosen in order: the one asked for, then the SANE_DEFAULT_DEVICE environment
    // variable, then the first scanner the library lists.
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
    // A GOOD status with a null handle is treated as an invalid argument; that case and a plain
    // invalid name are both reported as NoDevice.
    if (const SANE_Status s = sane_open(deviceName.constData(), &handle); s != SANE_STATUS_GOOD || !handle) {
        ScanResult r = failure(s == SANE_STATUS_GOOD ? SANE_STATUS_INVAL : s);
        if (s == SANE_STATUS_INVAL || s == SANE_STATUS_GOOD)
            r.status = ScanStatus::NoDevice;
        return r;
    }
    // The guard exists from here on, so every early return below still leaves the device to be
    // cancelled and closed by the caller.
    open = std::make_unique<OpenDevice>(handle);

    std::vector<Frame> frames;
    qint64 total = 0;
    // Adapts sane_read to the ReadBlock form, returning its status as an int.
    const ReadBlock read = [handle](unsigned char* buffer, int max, int* length) {
        return int(sane_read(handle, buffer, SANE_Int(max), length));
    };
    // total is shared across passes, so the size cap covers the whole page and not each pass. At
    // most three passes are read, and the third must be marked last.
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
    if (r.image.sizeInBytes() > kMaxPageBytes)
        return failure(ScanStatus::NoMemory, QStringLiteral("Taranan sayfa çok büyük."));
    r.status = ScanStatus::Ok;
    return r;
}

} // namespace

// Reads blocks until the end of the pass. A GOOD read of zero bytes simply asks again, and the cap
// is checked before any bytes are appended, so data never grows past kMaxPageBytes. progress runs
// after each block that brought data.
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
        // A reported length larger than the buffer is cut to the buffer's size.
        length = std::min(length, int(buffer.size()));
        total += length;
        if (total > kMaxPageBytes)
            return failure(ScanStatus::NoMemory, QStringLiteral("Taranan sayfa çok büyük."));
        data.append(reinterpret_cast<const char*>(buffer.data()), length);
        if (progress)
            progress();
    }
}

// deliver is called exactly once, with a failure when the library cannot be initialised and
// otherwise with scanOnce's result.
void acquire(const QString& device, const std::function<void(const ScanResult&)>& deliver, const Hooks& hooks)
{
    SaneSession session;
    if (session.status() != SANE_STATUS_GOOD) {
        deliver(failure(session.status()));
        return;
    }
    std::unique_ptr<OpenDevice> open;
    // open is declared before the call so that it outlives scanOnce and releases the device only
    // when acquire returns.
    const ScanResult r = scanOnce(device, open, hooks);
    // The result goes out before the scanner is released: a driver that hangs while it ends the
    // scan keeps no page from the program.
    deliver(r);
}

} // namespace sanework

} // namespace kv::archive
