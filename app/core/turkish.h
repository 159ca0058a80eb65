#pragma once
// Turkish letter case.
#include <QChar>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <vector>

namespace kv::core {

// One capital and the small letter it folds to.
struct CaseFold {
    char16_t upper;
    char16_t lower;
};

// The capitals beyond ASCII that the fold lowers: the Turkish ones (Ç Ğ Ö Ş Ü Â Î Û) and the other
// Latin-1 capitals (É, À, Ñ, ...), without İ, which folds to i. Together with İ -> i, I -> ı and
// A-Z -> a-z this table is the whole fold: foldCase, the database's kv_fold function and the
// expression of the unique keys on names (kv::data::nameKeyStatements) are all made from it, so
// that a search and a unique key treat the same names as equal. Other letters (Ł, Greek, Cyrillic,
// ...) are compared as they are.
const std::vector<CaseFold>& caseFoldTable();

// The fold used wherever a comparison ignores case: İ -> i and I -> ı, then every other capital of
// the table lower-cased. "istanbul" and "İSTANBUL" fold alike, and so do "ılık" and "ILIK", and
// "ÉCOLE" and "école".
QString foldCase(const QString& s);
bool equalsIgnoringCase(const QString& a, const QString& b);

// The same fold on UTF-8 bytes, as the database stores text: writes the folded bytes of `in` (`n`
// bytes) to `out`, which must hold 2 * n bytes, and returns their number. Bytes that are not the
// UTF-8 form of a capital of the fold (invalid sequences included) are copied unchanged; the result
// is byte for byte what the chain of replace() calls of the index expression gives.
std::size_t foldCaseUtf8(const char* in, std::size_t n, char* out);

// Turkish alphabetical order of names: A B C Ç D E F G Ğ H I İ J K L M N O Ö P (Q) R S Ş T U Ü V
// (W X) Y Z, letter case ignored as the fold ignores it (so ı comes before i, and I before İ).
// Blanks, digits and signs come before the letters, every other character after them; a letter
// with a mark of its own outside the alphabet (â, é) counts as its base letter and follows it only
// when the names are otherwise equal; names equal even so are ordered by their characters, so
// that only identical names compare equal. Negative, 0 or positive, as strcmp. The lists that are
// shown by name, and the database's name collation, use this one rule.
int compareNames(QStringView a, QStringView b);
// The same comparison on UTF-8 bytes, as the database hands them to a collation.
int compareNamesUtf8(const char* a, std::size_t na, const char* b, std::size_t nb);

// Upper-cases by the language-neutral rule (i -> I, ı -> I), character by character.
QString neutralUpper(const QString& s);

// i -> İ, ş -> Ş, ö -> Ö, ü -> Ü, ı -> I, ğ -> Ğ, the whole text upper-cased after each step;
// never fails. Letters without an upper-case form of their own (ß) stay as they are. The add boxes
// of the lists apply it to each typed character and to their whole text when they are left.
QString turkishUpperCase(const QString& s);

} // namespace kv::core
