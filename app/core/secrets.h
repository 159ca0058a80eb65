#pragma once
// Passwords the program must hand on (the mail account's, the shared connection's) are kept in the
// desktop's secret store, never in the database in the clear. When no store answers, a password
// that was set is kept in memory for the rest of the session only.
#include <QHash>
#include <QString>

#include <optional>

namespace kv::core {

class SecretStore {
public:
    virtual ~SecretStore() = default;

    enum class Status { Found, NotFound, Unavailable };
    struct Reading {
        Status status = Status::NotFound;
        QString secret;
    };

    // The secret saved under `key`: this session's when one was kept, else the store's; nullopt
    // when neither has one.
    std::optional<QString> read(const QString& key);
    // Saves `secret` under `key`. False when no store answered: the secret is then kept for this
    // session only.
    bool write(const QString& key, const QString& secret);

protected:
    // The store itself.
    virtual Reading readStored(const QString& key) = 0;
    virtual bool writeStored(const QString& key, const QString& secret) = 0;

private:
    QHash<QString, QString> m_session;
};

// A store that never answers: secrets live for the session only.
class SessionOnlySecretStore : public SecretStore {
protected:
    Reading readStored(const QString&) override { return {Status::Unavailable, {}}; }
    bool writeStored(const QString&, const QString&) override { return false; }
};

} // namespace kv::core
