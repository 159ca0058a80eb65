#include "data/passwords.h"

#include <sodium.h>

namespace kv::data {

namespace {

bool ready()
{
    static const bool ok = sodium_init() >= 0;
    return ok;
}

} // namespace

bool isPasswordHash(const QString& stored)
{
    return stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX)) ||
           stored.startsWith(QLatin1String("$argon2i$"));
}

QString hashPassword(const QString& password)
{
    if (!ready())
        return {};
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), quint64(pw.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& typed, const QString& stored)
{
    if (!ready())
        return false;
    const QByteArray pw = typed.toUtf8();
    if (isPasswordHash(stored)) {
        const QByteArray h = stored.toLatin1();
        return crypto_pwhash_str_verify(h.constData(), pw.constData(), quint64(pw.size())) == 0;
    }
    // A password kept as typed: compare digests of both, so that the time taken does not depend
    // on where the texts first differ or on the stored length.
    const QByteArray st = stored.toUtf8();
    unsigned char a[crypto_generichash_BYTES], b[crypto_generichash_BYTES];
    crypto_generichash(a, sizeof a, reinterpret_cast<const unsigned char*>(pw.constData()), size_t(pw.size()), nullptr, 0);
    crypto_generichash(b, sizeof b, reinterpret_cast<const unsigned char*>(st.constData()), size_t(st.size()), nullptr, 0);
    return sodium_memcmp(a, b, sizeof a) == 0;
}

} // namespace kv::data
