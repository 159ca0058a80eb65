/*
 * Keeps a control's property values as an ordered vector of key/value items, found by a linear
 * search that ignores letter case. write compares a value with its default through sameValue and
 * drops the entry when they match, so only changed values are kept. Conversion to and from JSON
 * maps each QVariant kind to a plain JSON value or a one-key tagged object. Reading back restores
 * numbers as int, qint64 or double by their value, not their original C++ type. toNumber and
 * readBool read loosely typed stored values for callers that accept several kinds.
 */
#include "propertybag.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>

namespace kv::kit {

namespace {

// Integer and floating-point values, characters left out.
bool isPlainNumber(const QVariant& v)
{
    // Character types are left out, so toNumber does not treat a stored char as a number.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Numbers as stored and compared: plain numbers and characters.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return true;
    default:
        return isPlainNumber(v);
    }
}

QJsonValue toJsonValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::QString:
        return v.toString();
    case QMetaType::QFont:
        // A font becomes a tagged object so that fromJsonValue can recognise it and rebuild a
        // QFont.
        return QJsonObject{{"font", v.value<QFont>().toString()}};
    case QMetaType::QImage: {
        QByteArray png;
        QBuffer buf(&png);
        // The PNG bytes go into the in-memory buffer; if saving fails the tag holds an empty text.
        buf.open(QIODevice::WriteOnly);
        v.value<QImage>().save(&buf, "PNG");
        return QJsonObject{{"png", QString::fromLatin1(png.toBase64())}};
    }
    case QMetaType::QByteArray:
        return QJsonObject{{"bytes", QString::fromLatin1(v.toByteArray().toBase64())}};
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    default:
        // The remaining integer and character kinds are written as a JSON number through their
        // 64-bit value.
        if (isNumber(v))
            return double(v.toLongLong());
        // An invalid QVariant becomes JSON null; any other kind falls back to its text form.
        if (!v.isValid())
            return QJsonValue::Null;
        return v.toString();
    }
}

QVariant fromJsonValue(const QJsonValue& j)
{
    if (j.isBool())
        return j.toBool();
    if (j.isString())
        return j.toString();
    if (j.isDouble()) {
        const double d = j.toDouble();
        // A whole number within the 64-bit range becomes an integer; any other number (1e300, a
        // fraction) stays a double: converting it would be out of range.
        if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) {
            const qint64 whole = qint64(d);
            if (double(whole) == d) {
                if (whole >= INT32_MIN && whole <= INT32_MAX)
                    return int(whole);
                return whole;
            }
        }
        return d;
    }
    // The tags are tried in order: font, then png, then bytes. An object with none of them, an
    // array or null gives an invalid QVariant.
    if (j.isObject()) {
        const QJsonObject o = j.toObject();
        if (o.contains("font")) {
            QFont f;
            f.fromString(o.value("font").toString());
            return f;
        }
        if (o.contains("png")) {
            QImage img;
            img.loadFromData(QByteArray::fromBase64(o.value("png").toString().toLatin1()), "PNG");
            return img;
        }
        if (o.contains("bytes"))
            return QByteArray::fromBase64(o.value("bytes").toString().toLatin1());
    }
    return {};
}

} // namespace

bool PropertyBag::sameValue(const QVariant& a, const QVariant& b)
{
    // Numbers compare by value across types: if either side is floating-point both are compared as
    // double (3 equals 3.0), otherwise as 64-bit integers (3 equals 3u).
    if (isNumber(a) && isNumber(b)) {
        if (a.typeId() == QMetaType::Double || a.typeId() == QMetaType::Float ||
            b.typeId() == QMetaType::Double || b.typeId() == QMetaType::Float)
            return a.toDouble() == b.toDouble();
        return a.toLongLong() == b.toLongLong();
    }
    // Apart from numbers, a kind mismatch is never equal; bool true and int 1 differ, since bool
    // is not counted as a number.
    if (a.typeId() != b.typeId())
        return false;
    if (a.typeId() == QMetaType::QImage)
        return a.value<QImage>() == b.value<QImage>();
    if (a.typeId() == QMetaType::QFont)
        return a.value<QFont>() == b.value<QFont>();
    return a == b;
}

int PropertyBag::indexOf(const QString& key) const
{
    // The first item whose key matches ignoring letter case wins, so "autoscroll" finds an item
    // stored as "AutoScroll".
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QVariant PropertyBag::read(const QString& key, const QVariant& def) const
{
    const int i = indexOf(key);
    return i < 0 ? def : m_items[size_t(i)].value;
}

void PropertyBag::write(const QString& key, const QVariant& value, const QVariant& def)
{
    const int i = indexOf(key);
    // Without a valid default every value is stored; a value equal to its default removes any
    // stored entry instead.
    if (def.isValid() && sameValue(value, def)) {
        if (i >= 0)
            m_items.erase(m_items.begin() + i);
        return;
    }
    // An existing key keeps its first-written spelling and position; only its value is replaced.
    if (i >= 0)
        m_items[size_t(i)].value = value;
    else
        m_items.push_back({key, value});
}

bool PropertyBag::contains(const QString& key) const { return indexOf(key) >= 0; }

void PropertyBag::remove(const QString& key)
{
    const int i = indexOf(key);
    if (i >= 0)
        m_items.erase(m_items.begin() + i);
}

QStringList PropertyBag::keys() const
{
    QStringList out;
    for (const auto& it : m_items)
        out << it.key;
    return out;
}

QJsonObject PropertyBag::toJson() const
{
    QJsonObject o;
    for (const auto& it : m_items)
        o.insert(it.key, toJsonValue(it.value));
    return o;
}

PropertyBag PropertyBag::fromJson(const QJsonObject& json)
{
    PropertyBag bag;
    // Items are added directly, so no default filtering or duplicate check applies on loading.
    for (auto it = json.begin(); it != json.end(); ++it)
        bag.m_items.push_back({it.key(), fromJsonValue(it.value())});
    return bag;
}

QByteArray PropertyBag::toJsonText() const { return QJsonDocument(toJson()).toJson(QJsonDocument::Indented); }

PropertyBag PropertyBag::fromJsonText(const QByteArray& text, bool* ok)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    // ok is false both for a parse error and for valid JSON that is not an object, such as an
    // array; in the second case the bag comes back empty.
    if (ok)
        *ok = err.error == QJsonParseError::NoError && doc.isObject();
    return doc.isObject() ? fromJson(doc.object()) : PropertyBag{};
}

std::optional<double> toNumber(const QVariant& v)
{
    // An invalid value has no number; a stored char kind is not counted either.
    if (!v.isValid())
        return std::nullopt;
    // Infinities and NaN (a stored text "nan" parses) are no usable number.
    if (isPlainNumber(v) || v.typeId() == QMetaType::Bool) {
        const double d = v.toDouble();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        // Blanks around the text are trimmed, so " 12.5 " reads as 12.5.
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok && std::isfinite(d))
            return d;
    }
    return std::nullopt;
}

std::optional<bool> readBool(const PropertyBag& bag, const QString& key, const QVariant& def)
{
    const QVariant v = bag.read(key, def);
    // A text "0" is not "true" or "false", so it falls through to toNumber and reads as false;
    // "yes" gives nothing.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    const auto n = toNumber(v);
    if (!n)
        return std::nullopt;
    return *n != 0;
}

} // namespace kv::kit
