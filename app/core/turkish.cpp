#include "core/turkish.h"

#include <algorithm>

namespace kv::core {

namespace {
const QChar kDottedCapitalI(0x0130); // İ
const QChar kDotlessSmallI(0x0131);  // ı

std::vector<CaseFold> buildTable()
{
    std::vector<CaseFold> t;
    // The Turkish capitals beyond ASCII (İ folds to i by itself) ...
    for (const char16_t c : {u'Ç', u'Ğ', u'Ö', u'Ş', u'Ü', u'Â', u'Î', u'Û'})
        t.push_back({c, QChar(c).toLower().unicode()});
    // ... and the other Latin-1 capitals (À..Þ without the multiplication sign), for names in the
    // western European languages.
    for (char16_t c = 0x00C0; c <= 0x00DE; ++c) {
        if (c == 0x00D7)
            continue;
        if (std::none_of(t.begin(), t.end(), [c](const CaseFold& f) { return f.upper == c; }))
            t.push_back({c, char16_t(c + 0x20)});
    }
    return t;
}

// Code points below this are folded through kFold; all others stay as they are.
constexpr char16_t kFoldLimit = 0x0180;

struct FoldMap {
    char16_t to[kFoldLimit];
    FoldMap()
    {
        for (char16_t c = 0; c < kFoldLimit; ++c)
            to[c] = c;
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            to[c] = char16_t(c + 0x20);
        to[u'I'] = kDotlessSmallI.unicode();
        to[kDottedCapitalI.unicode()] = u'i';
        for (const CaseFold& f : caseFoldTable())
            to[f.upper] = f.lower;
    }
};

const FoldMap& foldMap()
{
    static const FoldMap map;
    return map;
}

} // namespace

const std::vector<CaseFold>& caseFoldTable()
{
    static const std::vector<CaseFold> table = buildTable();
    return table;
}

QString foldCase(const QString& s)
{
    const FoldMap& m = foldMap();
    QString out(s.size(), Qt::Uninitialized);
    const QChar* in = s.constData();
    QChar* o = out.data();
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = in[i].unicode();
        o[i] = QChar(c < kFoldLimit ? m.to[c] : c);
    }
    return out;
}

std::size_t foldCaseUtf8(const char* in, std::size_t n, char* out)
{
    const FoldMap& m = foldMap();
    const auto* s = reinterpret_cast<const unsigned char*>(in);
    auto* o = reinterpret_cast<unsigned char*>(out);
    std::size_t w = 0;
    auto put = [&](char16_t c) {
        if (c < 0x80) {
            o[w++] = static_cast<unsigned char>(c);
        } else {
            o[w++] = static_cast<unsigned char>(0xC0 | (c >> 6));
            o[w++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
    };
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            put(m.to[b]);
            ++i;
        } else if (b >= 0xC3 && b <= 0xC5 && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            // The two-byte letters U+00C0..U+017F: every capital of the fold is one of them.
            put(m.to[char16_t(((b & 0x1F) << 6) | (s[i + 1] & 0x3F))]);
            i += 2;
        } else {
            o[w++] = b;
            ++i;
        }
    }
    return w;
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
