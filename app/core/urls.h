#pragma once
// Addresses of the maker's web pages. Each is fixed when the program is built and can be replaced
// through the environment; only absolute http and https addresses with a host are ever used.
#include <QString>
#include <QUrl>

namespace kv::core {

// `configured` when it is set, else `builtIn`; an invalid QUrl when the chosen text is not an
// absolute http or https address with a host.
QUrl webPageUrl(const QString& configured, const QString& builtIn);

// The error-report page: $KALVESTA_ERROR_REPORT_URL, else the build setting.
QUrl errorReportUrl();

// The version page: $KALVESTA_VERSION_PAGE_URL, else the build setting.
QUrl versionPageUrl();

} // namespace kv::core
