#pragma once
// The settings row with its two passwords kept in the secret store: the row's fields `mailsifre`
// and `parola` stay empty, the store holds the passwords under the fields' names. A file that still
// holds a password in one of those fields keeps working: the password is shown from there and moves
// into the store the first time the settings are saved.
#include "core/secrets.h"
#include "data/settings.h"

namespace kv::admin {

inline constexpr const char* kMailPasswordKey = "mailsifre";
inline constexpr const char* kConnectionPasswordKey = "parola";

struct LoadedSettings {
    kv::data::SettingsRecord stored; // the row as read
    kv::data::SettingsRecord shown;  // as the window shows it: the passwords from the store
    kv::data::DbError error;
};
LoadedSettings loadSettings(kv::data::Database& db, kv::core::SecretStore& secrets);

struct SavedSettings {
    kv::data::DbError error;
    // A password was to be saved but no secret store answered: it is kept for this session only.
    bool sessionOnly = false;
    kv::data::SettingsRecord stored; // the row as written
};
// Writes `edited` (the window's boxes) as the row. A password that changed, or that the row still
// holds, goes to the store; the row keeps it only when no store answered and it was the row's
// value already.
SavedSettings saveSettings(kv::data::Database& db, kv::core::SecretStore& secrets, const LoadedSettings& loaded,
                           const kv::data::SettingsRecord& edited);

// The mail account's password for sending: the store's, or nullopt (the row's field is read then).
std::optional<QString> mailPassword(kv::core::SecretStore& secrets);

} // namespace kv::admin
