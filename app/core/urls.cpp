/*
 * Picks a web address from the environment, else from the build setting, and hands it on only as
 * an absolute http or https address with a host.
 */
#include "core/urls.h"

#include "buildconfig.h"

namespace kv::core {

QUrl webPageUrl(const QString& configured, const QString& builtIn)
{
    // An environment variable that is set but empty counts as unset.
    const QString text = configured.isEmpty() ? builtIn : configured;
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

QUrl errorReportUrl()
{
    return webPageUrl(qEnvironmentVariable("KALVESTA_ERROR_REPORT_URL"), QStringLiteral(KALVESTA_ERROR_REPORT_URL));
}

QUrl versionPageUrl()
{
    return webPageUrl(qEnvironmentVariable("KALVESTA_VERSION_PAGE_URL"), QStringLiteral(KALVESTA_VERSION_PAGE_URL));
}

} // namespace kv::core
