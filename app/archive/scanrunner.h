#pragma once
// Scanning through SANE (libsane), as the program does it. The library and its drivers run in a
// helper program ("kalvesta-scan" beside the program), one run per call, so that no scanner stays
// claimed while the program does not scan and a driver that hangs or crashes takes only the helper
// with it: a helper that stays silent for the silence limit, or takes longer than one page may take,
// is ended and the scan reported as given up; one that sends more than the page it announced is
// ended and the scan reported as failed. The library reads its configuration from SANE_CONFIG_DIR
// when that is set.
#include "archive/scanner.h"
#include "archive/scanwire.h"

#include <QList>
#include <QString>

namespace kv::archive {

class SaneScanner : public Scanner {
public:
    using Limits = HelperLimits;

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

} // namespace kv::archive
