#include "admin/keychainstore.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace kv::admin {

namespace {

// Starts `job` and waits for its end; false when the store did not answer in time (the job then
// goes on and deletes itself when it ends).
bool runJob(QKeychain::Job* job, int timeoutMs)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false); // never a plain-text file instead of the store
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        QObject::disconnect(job, nullptr, &loop, nullptr);
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
    }
    return finished;
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service, int timeoutMs)
    : m_service(std::move(service)), m_timeoutMs(timeoutMs)
{
}

kv::core::SecretStore::Reading KeychainSecretStore::readStored(const QString& key)
{
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    if (!runJob(job, m_timeoutMs))
        return {Status::Unavailable, {}};
    Reading r;
    switch (job->error()) {
    case QKeychain::NoError:
        r = {Status::Found, job->textData()};
        break;
    case QKeychain::EntryNotFound:
        r = {Status::NotFound, {}};
        break;
    default:
        r = {Status::Unavailable, {}};
        break;
    }
    delete job;
    return r;
}

bool KeychainSecretStore::writeStored(const QString& key, const QString& secret)
{
    if (secret.isEmpty()) {
        // No password: the entry goes, nothing is left behind in the store.
        auto* job = new QKeychain::DeletePasswordJob(m_service);
        job->setKey(key);
        if (!runJob(job, m_timeoutMs))
            return false;
        const bool ok = job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
        delete job;
        return ok;
    }
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(secret);
    if (!runJob(job, m_timeoutMs))
        return false;
    const bool ok = job->error() == QKeychain::NoError;
    delete job;
    return ok;
}

} // namespace kv::admin
