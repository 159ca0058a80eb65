#pragma once
// Scanning one page: the scanners the system offers, the source chosen for later scans, and the
// acquisition of one page as a picture. No widgets; the window maps the outcome to its message.
#include <QImage>
#include <QList>
#include <QString>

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

// Scanning through SANE (libsane). Every call initialises the library and closes it again, so
// that no scanner stays claimed while the program does not scan. The library reads its
// configuration from SANE_CONFIG_DIR when that is set.
class SaneScanner : public Scanner {
public:
    // The most picture data one page may have (bytes), against a scanner that never ends a page.
    static constexpr qint64 kMaxBytes = qint64(1) << 30;

    QList<ScanDevice> devices() override;
    ScanResult acquire(const QString& device = {}) override;
};

} // namespace kv::archive
