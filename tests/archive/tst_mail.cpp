// Sending a page by mail through a local SMTP server on 127.0.0.1 that requires STARTTLS and a
// login, with a throw-away certificate made here and trusted as the only authority.
#include "archive/mailer.h"
#include "archive/pageimages.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kv::archive;

namespace {

const QString kUser = QStringLiteral("arsiv@kurum.gov.tr");
const QString kPassword = QString::fromUtf8("Gizli Şifre:1");

// The test server, started for one case and stopped when the object goes.
class SmtpServer {
public:
    SmtpServer(const QString& cert, const QString& key, bool silent = false)
    {
        QStringList args{QStringLiteral(SMTP_SERVER_SCRIPT)};
        if (silent)
            args << "--silent";
        else
            args << "--cert" << cert << "--key" << key << "--user" << kUser << "--password" << kPassword;
        m_process.start(QStringLiteral(TEST_PYTHON), args);
        if (!m_process.waitForStarted(10000))
            return;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000 && !m_process.canReadLine())
            m_process.waitForReadyRead(200);
        const QByteArray line = m_process.readLine().trimmed();
        if (line.startsWith("READY "))
            m_port = line.mid(6).toInt();
    }
    ~SmtpServer()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    int port() const { return m_port; }
    QString portText() const { return QString::number(m_port); }
    // The next message the server received, or an empty object after `ms`.
    QJsonObject received(int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms && !m_process.canReadLine())
            m_process.waitForReadyRead(100);
        if (!m_process.canReadLine())
            return {};
        return QJsonDocument::fromJson(m_process.readLine()).object();
    }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QProcess m_process;
    int m_port = 0;
};

MailAccount account(const SmtpServer& server, const QString& password = kPassword)
{
    return {QStringLiteral("127.0.0.1"), server.portText(), kUser, password};
}

MailMessage message(const std::optional<QString>& attachment)
{
    MailMessage m;
    m.from = kUser;
    m.to = QStringLiteral("alici@ornek.com.tr");
    m.subject = QString::fromUtf8("Evrak gönderimi: İĞÜŞÖÇ ığüşöç, ekli sayfa");
    m.htmlBody = QString::fromUtf8("<p>Sayın ilgili,</p>\r\n<p>Ekteki sayfayı <b>bilgilerinize</b> sunarım.</p>");
    m.organization = QStringLiteral("Mail Organtion");
    m.replyTo = QStringLiteral("-");
    m.attachmentPath = attachment;
    return m;
}

} // namespace

class TestMail : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_cert;
    QString m_key;

    SmtpMailer::Options trusting() const { return {m_cert, 5000, 20000}; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_cert = m_dir.filePath("cert.pem");
        m_key = m_dir.filePath("key.pem");
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", m_key, "-out", m_cert,
                                  "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        QVERIFY(openssl.waitForFinished(60000));
        QCOMPARE(openssl.exitCode(), 0);
    }

    void serverAddresses_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("url");
        QTest::newRow("direct TLS on 465") << "smtp.kurum.gov.tr" << "465" << "smtps://smtp.kurum.gov.tr:465";
        QTest::newRow("STARTTLS on 587") << "smtp.kurum.gov.tr" << "587" << "smtp://smtp.kurum.gov.tr:587";
        QTest::newRow("no port is 25") << "mail" << "" << "smtp://mail:25";
        QTest::newRow("blanks around") << " mail " << " 25 " << "smtp://mail:25";
        QTest::newRow("IPv6") << "::1" << "25" << "smtp://[::1]:25";
        QTest::newRow("port not a number") << "mail" << "yirmibeş" << "";
        QTest::newRow("port too large") << "mail" << "70000" << "";
        QTest::newRow("path in the name") << "mail/x" << "25" << "";
        QTest::newRow("user in the name") << "a@mail" << "25" << "";
        QTest::newRow("empty server") << "" << "25" << "";
    }
    void serverAddresses()
    {
        QFETCH(QString, server);
        QFETCH(QString, port);
        QFETCH(QString, url);
        QCOMPARE(SmtpMailer::serverUrl(server, port), url);
    }

    void encodedHeaders()
    {
        QCOMPARE(encodedHeaderValue("Plain subject"), QByteArray("Plain subject"));
        // A long Turkish text: encoded words of at most 75 characters, none splitting a letter.
        const QString text = QString::fromUtf8("Çok uzun bir konu satırı: ").repeated(6);
        const QByteArray encoded = encodedHeaderValue(text);
        QString back;
        for (const QByteArray& word : encoded.split('\n')) {
            const QByteArray w = word.trimmed();
            QVERIFY(w.size() <= 75);
            QVERIFY(w.startsWith("=?UTF-8?B?") && w.endsWith("?="));
            const QByteArray bytes = QByteArray::fromBase64(w.mid(10, w.size() - 12));
            QCOMPARE(QString::fromUtf8(bytes).toUtf8(), bytes); // whole characters only
            back += QString::fromUtf8(bytes);
        }
        QCOMPARE(back, text);
    }

    void sendsThePage()
    {
        SmtpServer server(m_cert, m_key);
        QVERIFY2(server.port() > 0, qPrintable(server.errors()));
        // A page image: bitmap content under the ".jpg" name.
        const QString page = m_dir.filePath("2011070325090514.jpg");
        QImage picture(60, 40, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 4, y * 6, (x + y) * 2));
        const QByteArray bytes = bitmapBytes(picture);
        QVERIFY(bytes.startsWith("BM"));
        QFile f(page);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();

        SmtpMailer mailer(trusting());
        const MailResult r = mailer.send(account(server), message(page));
        QVERIFY2(r.ok(), qPrintable(r.detail));
        const QJsonObject got = server.received();
        QCOMPARE(got.value("mail_from").toString(), kUser);
        QCOMPARE(got.value("rcpt_tos").toArray(), QJsonArray{"alici@ornek.com.tr"});
        QCOMPARE(got.value("login").toString(), kUser);
        QVERIFY(got.value("tls").toBool());
        QCOMPARE(got.value("from").toString(), kUser);
        QCOMPARE(got.value("to").toString(), QString("alici@ornek.com.tr"));
        QCOMPARE(got.value("subject").toString(), message(page).subject);
        QCOMPARE(got.value("organization").toString(), QString("Mail Organtion"));
        QCOMPARE(got.value("reply_to").toString(), QString("-"));
        QVERIFY(!got.value("date").toString().isEmpty());
        QCOMPARE(got.value("html").toString(), message(page).htmlBody);
        const QJsonArray attachments = got.value("attachments").toArray();
        QCOMPARE(attachments.size(), 1);
        const QJsonObject a = attachments.first().toObject();
        QCOMPARE(a.value("filename").toString(), QString("2011070325090514.jpg"));
        QCOMPARE(a.value("content_type").toString(), QString("image/bmp"));
        QCOMPARE(QByteArray::fromBase64(a.value("data").toString().toLatin1()), bytes);
    }

    void sendsWithoutAttachment()
    {
        SmtpServer server(m_cert, m_key);
        QVERIFY(server.port() > 0);
        SmtpMailer mailer(trusting());
        QVERIFY(mailer.send(account(server), message(std::nullopt)).ok());
        // Two sends in a row: each its own message.
        MailMessage second = message(std::nullopt);
        second.subject = "ikinci";
        QVERIFY(mailer.send(account(server), second).ok());
        const QJsonObject first = server.received();
        QCOMPARE(first.value("attachments").toArray().size(), 0);
        QCOMPARE(first.value("html").toString(), message(std::nullopt).htmlBody);
        QCOMPARE(server.received().value("subject").toString(), QString("ikinci"));
    }

    void failuresAreReportedWithoutHanging_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("status");
        QTest::newRow("wrong password") << "password" << int(MailStatus::AuthFailed);
        QTest::newRow("dead port") << "dead" << int(MailStatus::ConnectFailed);
        QTest::newRow("untrusted certificate") << "untrusted" << int(MailStatus::TlsFailed);
        QTest::newRow("silent server") << "silent" << int(MailStatus::TimedOut);
        QTest::newRow("unreadable attachment") << "attachment" << int(MailStatus::AttachmentUnreadable);
        QTest::newRow("no account address") << "from" << int(MailStatus::BadSettings);
    }
    void failuresAreReportedWithoutHanging()
    {
        QFETCH(QString, what);
        QFETCH(int, status);
        SmtpServer server(m_cert, m_key, what == "silent");
        QVERIFY(server.port() > 0);
        MailAccount acc = account(server, what == "password" ? QStringLiteral("yanlış") : kPassword);
        if (what == "dead") {
            SmtpServer gone(m_cert, m_key, true);
            acc.port = gone.portText();
        } // the port is free again once its server stopped
        SmtpMailer::Options options = trusting();
        if (what == "untrusted")
            options.caFile.clear();
        options.timeoutMs = 2000;
        MailMessage m = message(std::nullopt);
        if (what == "attachment")
            m.attachmentPath = m_dir.filePath("yok.jpg");
        if (what == "from")
            m.from.clear();
        SmtpMailer mailer(options);
        QElapsedTimer t;
        t.start();
        const MailResult r = mailer.send(acc, m);
        QCOMPARE(int(r.status), status);
        QVERIFY(t.elapsed() < 10000);
        // The password never appears in what is reported.
        QVERIFY(!r.detail.contains(kPassword));
        QVERIFY(!r.detail.contains("yanlış"));
        if (what != "silent")
            QVERIFY(server.received(300).isEmpty());
    }

    void headerFieldsRefuseLineBreaks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("recipient with a second command") << "to" << "a@b.c\r\nRCPT TO:<x@y.z>";
        QTest::newRow("subject with a header") << "subject" << "Konu\nBcc: x@y.z";
        QTest::newRow("subject with a carriage return") << "subject" << "Konu\rBcc: x@y.z";
        QTest::newRow("sender") << "from" << "a@b.c\nx";
        QTest::newRow("line separator") << "subject" << QString("Konu") + QChar(0x2028) + "x";
    }
    void headerFieldsRefuseLineBreaks()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        SmtpServer server(m_cert, m_key);
        QVERIFY(server.port() > 0);
        MailMessage m = message(std::nullopt);
        if (field == "to")
            m.to = value;
        else if (field == "subject")
            m.subject = value;
        else
            m.from = value;
        SmtpMailer mailer(trusting());
        QCOMPARE(int(mailer.send(account(server), m).status), int(MailStatus::LineBreakInHeader));
        QVERIFY(server.received(300).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMail)
#include "tst_mail.moc"
