#include "core/versionpage.h"

#include <QList>
#include <QStringDecoder>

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

// The embedding, override and isolate marks: a name holding one shows its letters in another order
// than they are ("pkg\u202Epiz.exe" shows as "pkgexe.zip").
bool isDirectionMark(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'.'))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control || isDirectionMark(c))
            return false;
    return true;
}

} // namespace

QString fileNameFromUrl(const QString& address)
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
    return isPlainFileName(name) ? name : QString();
}

} // namespace kv::core
