#include "core/turkish.h"

namespace kv::core {

namespace {
const QChar kDottedCapitalI(0x0130); // İ
const QChar kDotlessSmallI(0x0131);  // ı
} // namespace

QString foldCase(const QString& s)
{
    QString out = s;
    out.replace(kDottedCapitalI, QLatin1Char('i'));
    out.replace(QLatin1Char('I'), kDotlessSmallI);
    return out.toLower();
}

bool equalsIgnoringCase(const QString& a, const QString& b) { return foldCase(a) == foldCase(b); }

QString neutralUpper(const QString& s)
{
    // Character by character, so that no letter changes the length of the text (ß stays ß).
    QString out = s;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c == kDotlessSmallI) {
            out[i] = QLatin1Char('I');
            continue;
        }
        const QChar u = c.toUpper();
        out[i] = u;
    }
    return out;
}

QString turkishUpperCase(const QString& s)
{
    static const std::pair<QChar, QChar> steps[] = {
        {QLatin1Char('i'), kDottedCapitalI},   {QChar(0x015F), QChar(0x015E)}, // ş Ş
        {QChar(0x00F6), QChar(0x00D6)},        {QChar(0x00FC), QChar(0x00DC)}, // ö Ö, ü Ü
        {kDotlessSmallI, QLatin1Char('I')},    {QChar(0x011F), QChar(0x011E)}, // ı I, ğ Ğ
    };
    QString out = s;
    for (const auto& [from, to] : steps) {
        out.replace(from, to);
        out = neutralUpper(out);
    }
    return out;
}

} // namespace kv::core
