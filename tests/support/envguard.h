#pragma once
// Sets an environment variable for the lifetime of the object and restores the value it had (or
// its absence) afterwards, also when a check of the test fails and returns early.
#include <QByteArray>
#include <QtGlobal>

namespace kv::test {

class EnvGuard {
public:
    // A null `value` removes the variable for the lifetime of the guard.
    EnvGuard(const char* name, const QByteArray& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        if (m_had)
            m_old = qgetenv(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvGuard()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace kv::test
