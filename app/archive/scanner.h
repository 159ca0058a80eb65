#pragma once
// Scanning one page: the scanners the system offers, the source chosen for later scans, and the
// acquisition of one page as a picture. No widgets; the window maps the outcome to its message.
//
// The program scans through its helper (scanrunner.h), which hosts the scanning library and speaks
// to the program in framed messages (scanwire.h); the library's side, which the helper runs, is
// `sanework` below.
#include <QImage>
#include <QList>
#include <QString>
#include <QtGlobal>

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

// The most picture data one page may have (bytes), as read and as a picture, against a scanner
// that never ends a page.
inline constexpr qint64 kMaxPageBytes = qint64(1) << 30;

// The size of one pass of a page as the scanner announces it before its picture data; the helper
// passes it on so that the program knows how much to wait for and how much to accept.
struct PageLayout {
    // The kinds of pass, numbered as the scanning library numbers them: a grey page, a colour page,
    // or one colour of a page scanned in three passes.
    enum Format { Grey = 0,
                  Rgb = 1,
                  Red = 2,
                  Green = 3,
                  Blue = 4 };
    int format = Grey;
    int depth = 0;  // bits per sample
    int pixelsPerLine = 0;
    int lines = -1; // -1: not known before the end of the page
    int bytesPerLine = 0;
};

// The sample depths a page is read in: line art (1 bit), 8 and 16 bits.
constexpr bool supportedDepth(int depth) { return depth == 1 || depth == 8 || depth == 16; }

// The helper's side: the SANE work itself, in the calling process. The library reads its
// configuration from SANE_CONFIG_DIR when that is set.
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

} // namespace kv::archive
