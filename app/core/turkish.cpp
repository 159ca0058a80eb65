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

// The name order: the letters of the alphabet, in their order, after the fold.
constexpr char16_t kAlphabet[] = u"abcçdefgğhıijklmnoöpqrsştuüvwxyz";
constexpr char32_t kFirstLetter = u'a'; // weight of the alphabet's first letter; blanks, digits, signs lie below
constexpr char32_t kAfterLetters = 0x110000; // added to the characters that follow the letters

int alphabetIndex(char32_t c)
{
    for (int i = 0; kAlphabet[i]; ++i)
        if (kAlphabet[i] == c)
            return i;
    return -1;
}

// The two weights of a character of the name order: its letter (or place), and its mark.
struct NameWeights {
    char32_t primary[kFoldLimit];
    char32_t secondary[kFoldLimit];
    NameWeights()
    {
        const FoldMap& m = foldMap();
        for (char16_t c = 0; c < kFoldLimit; ++c) {
            const char16_t f = m.to[c];
            secondary[c] = 0;
            if (const int i = alphabetIndex(f); i >= 0) {
                primary[c] = kFirstLetter + char32_t(i);
                continue;
            }
            // â, é, ñ, ...: the base letter, then the mark.
            const QString d = QChar(f).decomposition();
            const char16_t base = d.isEmpty() ? 0 : d.at(0).unicode();
            const int i = base ? alphabetIndex(base < kFoldLimit ? m.to[base] : base) : -1;
            if (i >= 0) {
                primary[c] = kFirstLetter + char32_t(i);
                secondary[c] = f;
            } else {
                primary[c] = f < kFirstLetter ? char32_t(f) : char32_t(f) + kAfterLetters;
            }
        }
    }
};

const NameWeights& nameWeights()
{
    static const NameWeights w;
    return w;
}

// Code points of UTF-16 text (pairs of surrogates joined).
struct Utf16Points {
    QStringView s;
    qsizetype i = 0;
    bool next(char32_t& c)
    {
        if (i >= s.size())
            return false;
        const char16_t u = s[i++].unicode();
        if (QChar::isHighSurrogate(u) && i < s.size() && QChar::isLowSurrogate(s[i].unicode()))
            c = QChar::surrogateToUcs4(u, s[i++].unicode());
        else
            c = u;
        return true;
    }
};

// Code points of UTF-8 text; a byte that begins no valid sequence is read as U+DC80..U+DCFF (as
// lone surrogates: no valid text holds them), so that it never equals a letter.
struct Utf8Points {
    const unsigned char* p;
    std::size_t n;
    std::size_t i = 0;
    bool next(char32_t& c)
    {
        if (i >= n)
            return false;
        const unsigned char b = p[i];
        if (b < 0x80) {
            c = b;
            ++i;
            return true;
        }
        const int len = (b >> 5) == 0x06 ? 2 : (b >> 4) == 0x0E ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len > 1 && i + std::size_t(len) <= n) {
            char32_t v = b & (0x7F >> len);
            int k = 1;
            for (; k < len && (p[i + std::size_t(k)] & 0xC0) == 0x80; ++k)
                v = (v << 6) | (p[i + std::size_t(k)] & 0x3F);
            if (k == len) {
                c = v;
                i += std::size_t(len);
                return true;
            }
        }
        c = 0xDC00 + b;
        ++i;
        return true;
    }
};

char32_t nameWeight(char32_t c, int level)
{
    if (level == 2)
        return c;
    if (c >= kFoldLimit)
        return level == 0 ? c + kAfterLetters : 0;
    const NameWeights& w = nameWeights();
    return level == 0 ? w.primary[c] : w.secondary[c];
}

// Letters first, then marks, then the characters themselves.
template <class Points>
int compareByLevels(const Points& a, const Points& b)
{
    for (int level = 0; level < 3; ++level) {
        Points x = a;
        Points y = b;
        for (;;) {
            char32_t cx = 0;
            char32_t cy = 0;
            const bool hx = x.next(cx);
            const bool hy = y.next(cy);
            if (!hx || !hy) {
                if (hx != hy)
                    return hx ? 1 : -1;
                break;
            }
            const char32_t wx = nameWeight(cx, level);
            const char32_t wy = nameWeight(cy, level);
            if (wx != wy)
                return wx < wy ? -1 : 1;
        }
    }
    return 0;
}

} // namespace

int compareNames(QStringView a, QStringView b) { return compareByLevels(Utf16Points{a}, Utf16Points{b}); }

int compareNamesUtf8(const char* a, std::size_t na, const char* b, std::size_t nb)
{
    return compareByLevels(Utf8Points{reinterpret_cast<const unsigned char*>(a), na},
                           Utf8Points{reinterpret_cast<const unsigned char*>(b), nb});
}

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
