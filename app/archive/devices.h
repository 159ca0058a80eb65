#pragma once
// The outside world of the archive windows: the scanner and the mail sender. The program uses
// SANE and SMTP; tests hand in doubles. Shared by the windows of one program run, so that the
// scanner chosen with "Tarayıcı Seç" serves every later scan.
#include "archive/mailer.h"
#include "archive/scanner.h"

#include <memory>

namespace kv::archive {

struct ArchiveDevices {
    std::shared_ptr<Scanner> scanner;
    std::shared_ptr<Mailer> mailer;
};

// SANE scanning and SMTP mail with the system's trusted certificates.
ArchiveDevices defaultDevices();

} // namespace kv::archive
