#pragma once
// Scanning one page: the scanners the system offers, the source chosen for later scans, and the
// acquisition of one page as a picture. No widgets; the window maps the outcome to its message.
#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace kv::archive {

struct ScanDevice {
    QString name;   // what the scanning library opens, e.g. "test:0"
    QString vendor;
    QString model;
    QString type;
    // "vendor model (name)", for the list the user chooses from.
    QString label() const;
};

enum class ScanStatus {
    Ok,
    NoDevice,    // no scanner found, or the chosen one cannot be opened
    Cancelled,   // cancelled at the scanner
    Jammed,      // paper jam
    NoDocuments, // the feeder is empty
    CoverOpen,
    DeviceBusy,
    IoError,
    NoMemory,
    Failed,      // any other refusal of the scanner or the library
    NoResponse,  // the scanner or its driver stopped answering; the scan was given up
};

struct ScanResult {
    ScanStatus status = ScanStatus::Failed;
    QImage image;   // the page, when status is Ok
    QString detail; // the library's text, when it gave one
    bool ok() const { return status == ScanStatus::Ok; }
};

class Scanner {
public:
    virtual ~Scanner() = default;
    // The scanners the library finds now.
    virtual QList<ScanDevice> devices() = 0;
    // Scans one page from `device`; an empty name means the chosen source, else the
    // SANE_DEFAULT_DEVICE of the environment, else the first scanner found.
    virtual ScanResult acquire(const QString& device = {}) = 0;

    // The source chosen for later scans (empty: none chosen).
    QString source() const { return m_source; }
    void setSource(const QString& name) { m_source = name; }

private:
    QString m_source;
};

// The size of one pass of a page as the scanner announces it before its picture data; the helper
// passes it on so that the program knows how much to wait for and how much to accept.
struct PageLayout {
    int format = 0; // the scanning library's frame format: grey, colour, or one colour of three
    int depth = 0;  // bits per sample
    int pixelsPerLine = 0;
    int lines = -1; // -1: not known before the end of the page
    int bytesPerLine = 0;
};

// Scanning through SANE (libsane). The library and its drivers run in a helper program
// ("kalvesta-scan" beside the program), one run per call, so that no scanner stays claimed while
// the program does not scan and a driver that hangs or crashes takes only the helper with it: a
// helper that stays silent for the silence limit, or takes longer than one page may take, is ended
// and the scan reported as given up; one that sends more than the page it announced is ended and
// the scan reported as failed. The library reads its configuration from SANE_CONFIG_DIR when that
// is set.
class SaneScanner : public Scanner {
public:
    // The most picture data one page may have (bytes), as read and as a picture, against a scanner
    // that never ends a page.
    static constexpr qint64 kMaxBytes = qint64(1) << 30;
    // How long the helper may go without a sign of life: it gives one for every block it reads.
    static constexpr int kSilenceMs = 90'000;

    struct Limits {
        int silenceMs = kSilenceMs;
        // One page may always take `pageFloorMs`, and a second more for every `bytesPerSecond`
        // bytes it was announced with, but never more than `pageCeilingMs` (also the limit while
        // no size is known).
        int pageFloorMs = 120'000;
        int pageCeilingMs = 300'000;
        qint64 bytesPerSecond = 256 * 1024;
        qint64 maxPictureBytes = kMaxBytes; // the largest page picture accepted
    };

    explicit SaneScanner(QString helper = {});
    static QString defaultHelper();

    QList<ScanDevice> devices() override;
    ScanResult acquire(const QString& device = {}) override;

    void setSilenceLimit(int ms) { m_limits.silenceMs = ms; }
    void setLimits(const Limits& limits) { m_limits = limits; }
    Limits limits() const { return m_limits; }

private:
    QString m_helper;
    Limits m_limits;
};

// The helper's side: the SANE work itself, in the calling process.
namespace sanework {
QList<ScanDevice> devices();

struct Hooks {
    std::function<void(const PageLayout&)> announce; // before the data of every pass
    std::function<void()> progress;                  // after every read that brought bytes
};
// Scans one page from `device` (empty: SANE_DEFAULT_DEVICE, else the first scanner found) and
// hands the result to `deliver` before the scanner is released.
void acquire(const QString& device, const std::function<void(const ScanResult&)>& deliver, const Hooks& hooks);

// One read of picture data in the library's form: fills at most `max` bytes of `buffer`, sets
// `length` and returns the library's status.
using ReadBlock = std::function<int(unsigned char* buffer, int max, int* length)>;
// Reads one pass through `read` until it ends, appending to `data`; `total` counts the bytes of the
// whole page. `progress` runs after every read that brought bytes, so a driver that keeps
// answering with nothing gives no sign of life. Returns the failure that ended the pass, if any.
std::optional<ScanResult> readPass(const ReadBlock& read, QByteArray& data, qint64& total,
                                   const std::function<void()>& progress);
} // namespace sanework

// The messages between the helper and the program: framed, so that an incomplete or foreign
// output is told apart from a result. While it scans, the helper sends a layout message for every
// pass before its result.
QByteArray encodeDevices(const QList<ScanDevice>& devices);
std::optional<QList<ScanDevice>> decodeDevices(const QByteArray& bytes);
QByteArray encodeResult(const ScanResult& result);
std::optional<ScanResult> decodeResult(const QByteArray& bytes);
QByteArray encodePageLayout(const PageLayout& layout);
std::optional<PageLayout> decodePageLayout(const QByteArray& bytes);

} // namespace kv::archive
