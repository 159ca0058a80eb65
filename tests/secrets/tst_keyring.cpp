// The secret store through QtKeychain against a real desktop store: gnome-keyring in a private
// D-Bus session, started by with-keyring.sh. The mail password is stored, read back by a new store
// object (so from the desktop's store, not from this session's memory), replaced and removed.
#include "admin/keychainstore.h"
#include "admin/settingssecrets.h"

#include <QtTest>

using kv::admin::KeychainSecretStore;

class TestKeyring : public QObject {
    Q_OBJECT

    static std::optional<QString> fromTheStore()
    {
        KeychainSecretStore fresh(QStringLiteral("Kalvesta-test"), 5000);
        return kv::admin::mailPassword(fresh);
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariable("KALVESTA_TEST_KEYRING") != QLatin1String("1"))
            QSKIP("needs the private secret store that tests/secrets/with-keyring.sh starts");
    }

    void storeReadReplaceRemove()
    {
        const QString key = QString::fromLatin1(kv::admin::kMailPasswordKey);
        KeychainSecretStore store(QStringLiteral("Kalvesta-test"), 5000);
        QCOMPARE(fromTheStore(), std::nullopt);

        const QString first = QString::fromUtf8("İlk Şifre:1 ğüşöç");
        QVERIFY(store.write(key, first));
        QCOMPARE(fromTheStore(), std::optional<QString>(first));

        QVERIFY(store.write(key, QStringLiteral("ikinci")));
        QCOMPARE(fromTheStore(), std::optional<QString>(QStringLiteral("ikinci")));
        QCOMPARE(store.read(key), std::optional<QString>(QStringLiteral("ikinci")));

        // An emptied password leaves nothing behind in the store.
        QVERIFY(store.write(key, QString()));
        QCOMPARE(fromTheStore(), std::nullopt);
        QCOMPARE(store.read(key), std::nullopt);
        // Removing what is not there is no failure.
        QVERIFY(store.write(key, QString()));

        // Another service's entry under the same key is another secret.
        KeychainSecretStore other(QStringLiteral("Kalvesta-test-2"), 5000);
        QVERIFY(other.write(key, QStringLiteral("öteki")));
        QCOMPARE(fromTheStore(), std::nullopt);
        QVERIFY(other.write(key, QString()));
    }
};

QTEST_GUILESS_MAIN(TestKeyring)
#include "tst_keyring.moc"
