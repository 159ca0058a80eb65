/*
 * Encodes and decodes the helper's messages and reads its output stream. Every message is a
 * 12-byte header (magic number and 64-bit payload length) followed by a QDataStream payload; one
 * magic marks results and device lists, the other pass layouts. HelperOutput.add takes raw output
 * chunks, consumes layout messages as they complete to widen the allowed answer size and the page
 * time, and stops at the first result-type message. A wrong magic or an oversized declared length
 * makes it Refused for good.
 */
#include "archive/scanwire.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace kv::archive {

namespace {

constexpr quint32 kMagic = 0x4b565343;       // "KVSC": a result or the list of scanners
constexpr quint32 kLayoutMagic = 0x4b56534c; // "KVSL": the layout of a pass about to be read
constexpr qsizetype kHeaderBytes = 12;       // magic and payload length

QByteArray framed(const QByteArray& payload, quint32 magic = kMagic)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    // The length is written as 64 bits, so the header is 4 + 8 = 12 bytes, the kHeaderBytes that
    // readers skip.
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
    // The first check keeps the subtraction from going negative; bytes after the declared payload
    // are ignored.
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
    // The cap keeps a corrupt count from driving a long loop; a count larger than the data makes
    // the reads run past the end, caught by the status check below.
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
    // Statuses outside the enum's first and last value are refused, so the decoded ScanStatus is
    // always one the program knows.
    if (status < int(ScanStatus::Ok) || status > int(ScanStatus::NoResponse))
        return std::nullopt;
    r.status = ScanStatus(status);
    if (hasImage) {
        qint32 format = 0, w = 0, h = 0, dpmx = 0, dpmy = 0;
        QList<QRgb> table;
        s >> format >> w >> h >> table >> dpmx >> dpmy;
        // Format and size are checked before the image is built; a null image, such as one too
        // large to allocate, rejects the message.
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
    // The values are not checked here; pictureBound and take treat missing or negative sizes as no
    // picture and no known data.
    if (s.status() != QDataStream::Ok)
        return std::nullopt;
    return PageLayout{format, depth, width, lines, bytesPerLine};
}

// --- Reading the helper's output ----------------------------------------------------------------

namespace {

// The most a message may take that carries no page picture (a result without a page, the list of
// scanners), and the room a result takes beside its picture.
constexpr qint64 kMessageBytes = qint64(1) << 20;
// The payload of a layout message.
constexpr quint64 kLayoutBytes = 64;

// The largest picture the helper makes of a pass of layout `l`, at most `maxBytes`: one bit per
// pixel for line art, a byte for grey and four for colour, each line padded to four bytes. The
// helper reads no more than `maxBytes` of data for a page, which bounds a page of unknown length.
qint64 pictureBound(const PageLayout& l, qint64 maxBytes)
{
    if (l.pixelsPerLine <= 0 || l.bytesPerLine <= 0 || !supportedDepth(l.depth) || maxBytes <= 0)
        return 0;
    const qint64 width = l.pixelsPerLine;
    qint64 lineBytes = 0;
    switch (l.format) {
    // E.g. 1000 pixels: line art takes (1000+31)/32*4 = 128 bytes a line, grey (1000+3)/4*4 =
    // 1000, colour 4000.
    case PageLayout::Grey: lineBytes = l.depth == 1 ? (width + 31) / 32 * 4 : (width + 3) / 4 * 4; break;
    case PageLayout::Rgb:
    case PageLayout::Red:
    case PageLayout::Green:
    case PageLayout::Blue: lineBytes = 4 * width; break;
    default: return 0;
    }
    // The scanner's own line size bounds how many lines fit into maxBytes of read data; an
    // announced line count lowers that further.
    qint64 lines = maxBytes / l.bytesPerLine;
    if (l.lines >= 0)
        lines = std::min<qint64>(lines, l.lines);
    if (lines <= 0)
        return 0;
    // Comparing by division keeps the product from overflowing; e.g. grey 1000 pixels, 2000 lines
    // and 1000 bytes a line give 2,000,000.
    return lineBytes > maxBytes / lines ? maxBytes : lineBytes * lines;
}

} // namespace

HelperOutput::State HelperOutput::add(const QByteArray& bytes)
{
    if (m_state != State::Collecting)
        return m_state;
    m_buffer += bytes;
    while (m_state == State::Collecting) {
        // The magic is checked as soon as its 4 bytes are in, so foreign output is refused before
        // any length is trusted.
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
        // A result may be 1 MiB plus the largest picture announced; with no layout seen, as for
        // the device list, 1 MiB alone. The check also keeps the length within qsizetype below.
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
            // Output after the result is dropped, and later add calls return at once.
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
        // The loop goes on, since one chunk may hold several messages.
        m_buffer.remove(0, whole);
    }
    return m_state;
}

int HelperOutput::pageMs() const
{
    const int ceiling = m_limits.pageCeilingMs;
    // Until a layout arrives, or once any pass has no line count, the ceiling applies.
    if (m_layouts == 0 || m_unknownLength || m_limits.bytesPerSecond <= 0)
        return ceiling;
    // E.g. 6,000,000 announced bytes at 262,144 bytes a second add 22,888 ms to a 120,000 ms
    // floor, giving 142,888 ms.
    const double ms = m_limits.pageFloorMs + double(m_dataBytes) * 1000.0 / double(m_limits.bytesPerSecond);
    return ms < ceiling ? int(ms) : ceiling;
}

void HelperOutput::refuse()
{
    m_state = State::Refused;
    m_buffer.clear();
}

void HelperOutput::take(const PageLayout& l)
{
    ++m_layouts;
    m_picture = std::max(m_picture, pictureBound(l, m_limits.maxPictureBytes));
    if (l.lines < 0) {
        m_unknownLength = true;
        return;
    }
    // Passes add up; the sum saturates at 2^61 so it never overflows however many layouts arrive.
    constexpr qint64 cap = qint64(1) << 61;
    const qint64 bytes = l.bytesPerLine > 0 ? qint64(l.lines) * l.bytesPerLine : 0;
    m_dataBytes = std::min(m_dataBytes + std::min(bytes, cap), cap);
}

} // namespace kv::archive
