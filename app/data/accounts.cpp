/*
 * Reads and changes rows of the User table through Database, naming each account by its rowid.
 * Passwords are stored only as verifiers from hashPassword; a value still kept as typed is
 * replaced after a login that matched it. Removing an account checks the rights of every account
 * inside one transaction, so that the file always keeps an account with full rights.
 */
#include "data/accounts.h"

#include "core/rights.h"
#include "data/passwords.h"

namespace kv::data {

QStringList accountNames(Database& db)
{
    QStringList out;
    // rowid order is the order the rows were stored in.
    for (const auto& row : db.select({QStringLiteral("SELECT \"Username\" FROM \"User\" ORDER BY rowid"), {}}))
        out << row.value(QStringLiteral("Username")).toString();
    return out;
}

std::optional<UserAccount> findAccount(Database& db, const QString& name)
{
    // kv_fold on both sides ignores Turkish case; ORDER BY rowid with LIMIT 1 picks the oldest of
    // names that fold alike.
    const Rows rows = db.select({QStringLiteral("SELECT rowid AS r, \"Username\", \"Name\", \"Password\", \"UserType\" FROM \"User\" "
                                                "WHERE kv_fold(\"Username\") = kv_fold(?) ORDER BY rowid LIMIT 1"),
                                 {name}});
    if (rows.empty())
        return std::nullopt;
    const QVariantMap& r = rows.front();
    return UserAccount{r.value(QStringLiteral("Username")).toString(), r.value(QStringLiteral("Name")).toString(),
                       r.value(QStringLiteral("Password")).toString(), r.value(QStringLiteral("UserType")).toString(),
                       r.value(QStringLiteral("r")).toLongLong()};
}

QString replaceLegacyPassword(Database& db, const UserAccount& account, const QString& typed)
{
    // Nothing to replace when the value is already a hash or the typed password does not match it.
    if (isPasswordHash(account.verifier) || !verifyPassword(typed, account.verifier))
        return account.verifier;
    const QString verifier = hashPassword(typed);
    // An empty verifier means hashing failed; the stored value stays in use.
    if (verifier.isEmpty())
        return account.verifier;
    Transaction tx(db);
    if (!tx.begun().ok())
        return account.verifier;
    // The condition on the old value leaves the row untouched when another writer changed the
    // password since it was read.
    if (!db.exec({QStringLiteral("UPDATE \"User\" SET \"Password\" = ? WHERE rowid = ? AND \"Password\" = ?"),
                  {verifier, account.rowId, account.verifier}})
             .ok())
        return account.verifier;
    // changes() counts the rows of this UPDATE: 0 when the condition above matched nothing, and
    // then the old value is returned.
    const bool replaced = db.scalar({QStringLiteral("SELECT changes()"), {}}).toInt() == 1;
    if (!tx.commit().ok())
        return account.verifier;
    return replaced ? verifier : account.verifier;
}

DbError addAccount(Database& db, const QString& username, const QString& password, const QString& department,
                   const QString& rights)
{
    const QString verifier = hashPassword(password);
    // A failed hash adds no account rather than one with an empty verifier.
    if (verifier.isEmpty())
        return db.fail(QStringLiteral("Şifre saklanamadı (bellek yetersiz)."));
    return db.append(QStringLiteral("User"), {{QStringLiteral("Username"), username},
                                               {QStringLiteral("Name"), department},
                                               {QStringLiteral("Password"), verifier},
                                               {QStringLiteral("UserType"), rights}});
}

Statement accountListStatement()
{
    // Names equal under the collation keep their rowid order, so the list order is fixed.
    return {QStringLiteral("SELECT \"Username\", \"Name\", rowid AS rid FROM \"User\" ORDER BY \"Username\" COLLATE %1, rowid")
                .arg(QLatin1String(kNameCollation)),
            {}};
}

DbResult<QString> accountVerifier(Database& db, qint64 rid)
{
    const Rows rows = db.select({QStringLiteral("SELECT \"Password\" FROM \"User\" WHERE rowid = ?"), {rid}});
    DbResult<QString> out;
    out.error = rows.error;
    // A read that succeeded but found no row becomes Gone; an engine error is passed on as it is.
    if (rows.ok() && rows.empty())
        out.error.kind = DbError::Gone;
    else if (rows.ok())
        out.value = rows.front().value(QStringLiteral("Password")).toString();
    return out;
}

DbError setAccountPassword(Database& db, qint64 rid, const QString& password)
{
    const QString verifier = hashPassword(password);
    if (verifier.isEmpty())
        return db.fail(QStringLiteral("Şifre saklanamadı (bellek yetersiz)."));
    return db.exec({QStringLiteral("UPDATE \"User\" SET \"Password\" = ? WHERE rowid = ?"), {verifier, rid}});
}

AccountRemoval removeAccount(Database& db, qint64 rid)
{
    Transaction tx(db);
    if (!tx.begun().ok())
        return AccountRemoval::Failed;
    // All accounts are read inside the transaction, so the count and the deletion see the same
    // rows.
    const Rows rows = db.select({QStringLiteral("SELECT rowid AS rid, \"UserType\" FROM \"User\""), {}});
    if (!rows.ok())
        return AccountRemoval::Failed;
    int fullRights = 0;
    // Stays empty when no row has `rid`, which gives Gone.
    std::optional<bool> removedHasFullRights;
    for (const QVariantMap& row : rows) {
        const bool full = kv::core::rightsSetFor(row.value(QStringLiteral("UserType")).toString()) == kv::core::RightsSet::Full;
        fullRights += full ? 1 : 0;
        if (row.value(QStringLiteral("rid")).toLongLong() == rid)
            removedHasFullRights = full;
    }
    if (!removedHasFullRights)
        return AccountRemoval::Gone;
    // With two full-rights accounts, removing one leaves fullRights at 2 before the deletion and
    // is allowed; with one it is refused. Accounts without full rights are removed whatever the
    // count.
    if (*removedHasFullRights && fullRights <= 1)
        return AccountRemoval::LastFullRights;
    if (!db.exec({QStringLiteral("DELETE FROM \"User\" WHERE rowid = ?"), {rid}}).ok() || !tx.commit().ok())
        return AccountRemoval::Failed;
    return AccountRemoval::Removed;
}

} // namespace kv::data
