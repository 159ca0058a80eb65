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
};

// User names in stored order.
QStringList accountNames(Database& db);
// The first account (stored order) whose name equals `name`, Turkish case ignored.
std::optional<UserAccount> findAccount(Database& db, const QString& name);
// Adds an account, storing a verifier of `password`.
DbError addAccount(Database& db, const QString& username, const QString& password, const QString& department,
                   const QString& rights);

} // namespace kv::data
