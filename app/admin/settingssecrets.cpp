/*
 * Moves the settings row's two password fields between the row and the secret store. Loading keeps
 * two copies of the row: stored, as read, and shown, where each password the store returns
 * replaces the row's field. Saving compares the edited record with both copies to decide, for each
 * password, whether to write the store and what the row keeps, so saveSettings needs the
 * LoadedSettings from an earlier loadSettings.
 */
#include "admin/settingssecrets.h"

namespace kv::admin {

using kv::data::SettingsRecord;

namespace {

// Pairs a store key with a pointer to the matching SettingsRecord field, so one loop handles both
// passwords.
struct SecretField {
    const char* key;
    QString SettingsRecord::*member;
};

const SecretField kSecretFields[] = {
    {kMailPasswordKey, &SettingsRecord::mailsifre},
    {kConnectionPasswordKey, &SettingsRecord::parola},
};

} // namespace

LoadedSettings loadSettings(kv::data::Database& db, kv::core::SecretStore& secrets)
{
    LoadedSettings out;
    auto read = kv::data::readSettings(db);
    out.error = read.error;
    out.stored = read.value;
    out.shown = read.value;
    for (const SecretField& f : kSecretFields)
        if (const auto secret = secrets.read(QLatin1String(f.key)))
            out.shown.*f.member = *secret;
    return out;
}

SavedSettings saveSettings(kv::data::Database& db, kv::core::SecretStore& secrets, const LoadedSettings& loaded,
                           const SettingsRecord& edited)
{
    SavedSettings out;
    SettingsRecord row = edited;
    for (const SecretField& f : kSecretFields) {
        const QString& typed = edited.*f.member;
        const QString& inRow = loaded.stored.*f.member;
        // Example: the row holds "old", the store nothing, the box is unchanged; changed is false
        // but the row is not empty, so "old" still goes to the store.
        const bool changed = typed != loaded.shown.*f.member;
        if (!changed && inRow.isEmpty()) {
            row.*f.member = QString(); // nothing to move
            continue;
        }
        if (secrets.write(QLatin1String(f.key), typed)) {
            row.*f.member = QString();
        } else {
            out.sessionOnly = true;
            // The row keeps what it held while that is still the password; a new one is never
            // written in the clear.
            row.*f.member = typed == inRow ? inRow : QString();
        }
    }
    out.error = kv::data::writeSettings(db, row);
    out.stored = row;
    return out;
}

std::optional<QString> mailPassword(kv::core::SecretStore& secrets)
{
    return secrets.read(QLatin1String(kMailPasswordKey));
}

} // namespace kv::admin
