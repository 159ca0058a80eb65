/*
 * Reads check this session's memory before the store; a write the store refuses is kept in memory
 * instead, so read still returns it.
 */
#include "core/secrets.h"

namespace kv::core {

std::optional<QString> SecretStore::read(const QString& key)
{
    if (auto it = m_session.constFind(key); it != m_session.cend())
        return it.value();
    Reading r = readStored(key);
    if (r.status == Status::Found)
        return r.secret;
    return std::nullopt;
}

bool SecretStore::write(const QString& key, const QString& secret)
{
    if (writeStored(key, secret)) {
        // A stored secret drops any session copy, which read would otherwise prefer.
        m_session.remove(key);
        return true;
    }
    m_session.insert(key, secret);
    return false;
}

} // namespace kv::core
