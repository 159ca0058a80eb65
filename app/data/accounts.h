#pragma once
// User accounts (table User).
#include "data/database.h"

#include <QStringList>

#include <optional>

namespace kv::data {

struct UserAccount {
    QString username;
    QString department; // User.Name; empty: all departments
    QString verifier;   // User.Password as stored
    QString rights;     // User.UserType
    qint64 rowId = 0;
};

// User names in stored order.
QStringList accountNames(Database& db);
// The first account (stored order) whose name equals `name`, Turkish case ignored.
std::optional<UserAccount> findAccount(Database& db, const QString& name);
// After a successful login with `typed`: an account whose password is still kept as typed (older
// files) gets the verifier of it in its place, provided the row still holds that value. Returns the
// value the account holds afterwards: the new verifier, or the stored value when there was nothing
// to replace or the write failed (its engine error is reported).
QString replaceLegacyPassword(Database& db, const UserAccount& account, const QString& typed);
// Adds an account, storing a verifier of `password`.
DbError addAccount(Database& db, const QString& username, const QString& password, const QString& department,
                   const QString& rights);

// The users window's list: "Username", "Name" and the row's key "rid", by user name in the Turkish
// alphabetical order (kv_name).
Statement accountListStatement();
// The stored verifier of the account with the row key `rid` (DbError::Gone when it is not there).
DbResult<QString> accountVerifier(Database& db, qint64 rid);
// Stores a verifier of `password` for the account `rid`.
DbError setAccountPassword(Database& db, qint64 rid, const QString& password);
// What removing an account came to.
enum class AccountRemoval {
    Removed,
    LastFullRights, // refused: it is the only account with full rights, and the file would keep none
    Gone,           // no such account (any more)
    Failed,         // an engine error, reported already; nothing removed
};
// Deletes the account `rid`, unless it is the only account with full rights: rights are read by
// kv::core::rightsSetFor, so an empty or unknown code counts as full rights too. The check and the
// deletion run in one transaction.
AccountRemoval removeAccount(Database& db, qint64 rid);

} // namespace kv::data
