#pragma once
// Turkish letter case.
#include <QChar>
#include <QString>

namespace kv::core {

// The fold used wherever a comparison ignores case: İ -> i and I -> ı, then everything else
// lower-cased. "istanbul" and "İSTANBUL" fold alike, and so do "ılık" and "ILIK".
QString foldCase(const QString& s);
bool equalsIgnoringCase(const QString& a, const QString& b);

// Upper-cases one typed character by the language-neutral rule (i -> I): the first stage of the
// upper-casing of add boxes, applied while typing.
QString neutralUpper(const QString& s);

// i -> İ, ş -> Ş, ö -> Ö, ü -> Ü, ı -> I, ğ -> Ğ, the whole text upper-cased after each step;
// never fails. Letters without an upper-case form of their own (ß) stay as they are.
QString turkishUpperCase(const QString& s);

} // namespace kv::core
