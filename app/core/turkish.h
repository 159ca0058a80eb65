#pragma once
// Turkish letter case.
#include <QChar>
#include <QString>

namespace kv::core {

// The fold used wherever a comparison ignores case: İ -> i and I -> ı, then everything else
// lower-cased. "istanbul" and "İSTANBUL" fold alike, and so do "ılık" and "ILIK".
QString foldCase(const QString& s);
bool equalsIgnoringCase(const QString& a, const QString& b);

// Upper-cases by the language-neutral rule (i -> I, ı -> I), character by character.
QString neutralUpper(const QString& s);

// i -> İ, ş -> Ş, ö -> Ö, ü -> Ü, ı -> I, ğ -> Ğ, the whole text upper-cased after each step;
// never fails. Letters without an upper-case form of their own (ß) stay as they are. The add boxes
// of the lists apply it to each typed character and to their whole text when they are left.
QString turkishUpperCase(const QString& s);

} // namespace kv::core
