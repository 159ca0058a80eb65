#pragma once
// The desktop's secret store (the freedesktop secret service or KWallet) through QtKeychain. Each
// call waits for the store's answer, at most a few seconds; a store that does not answer counts as
// none, and the secret is kept for the session only. Writing an empty secret removes the entry.
#include "core/secrets.h"

namespace kv::admin {

class KeychainSecretStore : public kv::core::SecretStore {
public:
    // Secrets are filed under `service` and the key.
    explicit KeychainSecretStore(QString service = QStringLiteral("Kalvesta"), int timeoutMs = 5000);

protected:
    Reading readStored(const QString& key) override;
    bool writeStored(const QString& key, const QString& secret) override;

private:
    QString m_service;
    int m_timeoutMs;
};

} // namespace kv::admin
