#pragma once
// Password verifiers of user accounts.
//
// New passwords are stored as Argon2id verifiers (libsodium's crypto_pwhash_str). A stored value
// that is not such a verifier is a password kept as typed by older files; it is compared with the
// typed password as it stands, in constant time.
#include <QString>

namespace kv::data {

// The verifier to store for a password; empty if hashing failed (out of memory).
QString hashPassword(const QString& password);
// True when `typed` is the password that `stored` verifies.
bool verifyPassword(const QString& typed, const QString& stored);
// True when `stored` is a verifier rather than a password kept as typed.
bool isPasswordHash(const QString& stored);

} // namespace kv::data
