#pragma once
// Named, stored property values of a control.
//
// A control writes every property with its default; a value equal to its default is not stored.
// Reading a missing key gives the default back. Keys are matched without regard to letter case
// (stored layouts may hold them in lower case). The bag keeps the order in which keys were first
// written, and serialises to JSON for stored window layouts.
#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace kv::kit {

class PropertyBag {
public:
    // The stored value for `key`, or `def` when nothing is stored under it.
    QVariant read(const QString& key, const QVariant& def = {}) const;
    // Stores `value` under `key`, or removes the key when the value equals `def`.
    void write(const QString& key, const QVariant& value, const QVariant& def = {});

    bool contains(const QString& key) const;
    void remove(const QString& key);
    void clear() { m_items.clear(); }
    bool isEmpty() const { return m_items.empty(); }
    int size() const { return int(m_items.size()); }
    // Stored keys in the order they were first written, as written.
    QStringList keys() const;

    // JSON form: {"Key": value, ...}. Booleans, numbers and texts are plain JSON values; fonts are
    // {"font": "<QFont::toString()>"}, pictures {"png": "<base64 PNG>"}, byte arrays {"bytes": "<base64>"}.
    QJsonObject toJson() const;
    static PropertyBag fromJson(const QJsonObject& json);
    QByteArray toJsonText() const;
    static PropertyBag fromJsonText(const QByteArray& text, bool* ok = nullptr);

    // Two values count as equal when they are of the same kind and value; numbers compare by value
    // whatever their C++ type (a stored 3 equals a default 3u or 3.0).
    static bool sameValue(const QVariant& a, const QVariant& b);

private:
    struct Item {
        QString key;
        QVariant value;
    };
    int indexOf(const QString& key) const;
    std::vector<Item> m_items;
};

// Readers of stored values for properties that keep their value when the stored one is of another
// kind.
// The number a value stands for: an integer, floating-point or boolean value (true is 1), or a
// text holding a number (blanks around it allowed); nothing for any other value.
std::optional<double> toNumber(const QVariant& v);
// The boolean stored under `key` (`def` when nothing is): a boolean, a text "true" or "false" (any
// letter case, blanks around it allowed), or a number by toNumber (any non-zero number is true);
// nothing for any other value.
std::optional<bool> readBool(const PropertyBag& bag, const QString& key, const QVariant& def);

} // namespace kv::kit
