#include "core/versionpage.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>

namespace kv::core {

int markerPosition(const QString& text, const QString& marker)
{
    return int(text.indexOf(marker, 0, Qt::CaseSensitive)) + 1;
}

QString pageField(const QString& text, const QString& marker, int offset, int length)
{
    const qsizetype start = qsizetype(markerPosition(text, marker)) + offset; // 1-based
    if (start < 1 || start > text.size() || length <= 0)
        return {};
    return text.mid(start - 1, length);
}

VersionPage parseVersionPage(const QString& text)
{
    const QString program = QStringLiteral("PROGRAM ADI");
    VersionPage page;
    page.programCode = pageField(text, program, 12, 5);
    page.programVersion = pageField(text, program, 18, 5);
    page.databaseVersion = pageField(text, program, 24, 5);
    page.updateDate = pageField(text, program, 30, 11);
    page.downloadAddress = pageField(text, QStringLiteral("ADRES"), 6, 52);
    page.note = pageField(text, QStringLiteral("NOT"), 4, 800);
    return page;
}

namespace {

QByteArray charsetOf(const QByteArray& contentType)
{
    for (const QByteArray& part : contentType.split(';')) {
        const QByteArray p = part.trimmed();
        if (p.toLower().startsWith("charset=")) {
            QByteArray name = p.mid(8).trimmed();
            if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
                name = name.mid(1, name.size() - 2);
            return name;
        }
    }
    return {};
}

} // namespace

QString decodeVersionPage(const QByteArray& body, const QByteArray& contentType)
{
    if (const QByteArray charset = charsetOf(contentType); !charset.isEmpty()) {
        QStringDecoder named(charset.constData());
        if (named.isValid())
            return named.decode(body);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    QStringDecoder turkish("windows-1254");
    if (turkish.isValid())
        return turkish.decode(body);
    return QString::fromLatin1(body);
}

VersionCheck compareVersions(const QString& installed, const QString& latest)
{
    return latest == installed ? VersionCheck::UpToDate : VersionCheck::NewerVersion;
}

namespace {

// Whether a character is shown as what it is: a format character (the direction marks, the
// zero-width ones, the byte order mark, ...) is not shown, or changes the order or the joining of
// the letters around it ("pkg\u202Epiz.exe" shows as "pkgexe.zip", "pkg\u200B.zip" as "pkg.zip");
// a line or paragraph separator breaks the name shown; a control character is not shown.
bool isShownAsItIs(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Format:
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(u'/') || name.contains(u'\\'))
        return false;
    const QList<uint> characters = name.toUcs4();
    return std::all_of(characters.begin(), characters.end(), [](uint c) { return isShownAsItIs(char32_t(c)); });
}

} // namespace

DownloadFileName downloadFileName(const QString& address)
{
    const qsizetype n = address.size() - 1;
    if (n <= 0)
        return {};
    const QString scheme = QStringLiteral("http://");
    if (!address.startsWith(scheme, Qt::CaseSensitive) || address == scheme)
        return {};
    // Positions n down to 1 (1-based): every character but the last.
    const qsizetype slash = address.lastIndexOf(u'/', n - 1);
    if (slash < 0)
        return {};
    const QString name = address.mid(slash + 1);
    // The name's positions from its length minus 1 down to 1.
    if (name.size() < 2 || name.lastIndexOf(u'.', name.size() - 2) < 0)
        return {};
    // An address ending in "/" names a folder ("http://h/a.b/"): no file name.
    if (name.endsWith(u'/'))
        return {};
    if (!isPlainFileName(name))
        return {QString(), true};
    return {name, false};
}

QString fileNameFromUrl(const QString& address) { return downloadFileName(address).name; }

} // namespace kv::core
