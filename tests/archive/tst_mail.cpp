// Sending a page by mail through a local SMTP server on 127.0.0.1 that requires STARTTLS and a
// login, with a throw-away certificate made here and trusted as the only authority; and the page
// preview's mail panel sending through such a server while its window stays responsive. Two server
// names are answered by the test program itself (slowlookup.h): one never, one late.
#include "archive/mailer.h"
#include "archive/pageimages.h"
#include "archive/previewwindow.h"
#include "data/settings.h"
#include "slowlookup.h"
#include "support/child.h"
#include "support/controls.h"
#include "support/fixture.h"
#include "ui/childwindows.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

using namespace kv::archive;
using kv::test::child;

namespace {

// The account address used as login, as the envelope sender and as the message's From; it is also
// handed to the test server as its only accepted user whenever a certificate is passed.
const QString kUser = QStringLiteral("arsiv@kurum.gov.tr");
// The password holds a non-ASCII letter, a blank and a colon; the failure cases check that neither
// it nor a wrong one ever shows in a result's detail.
const QString kPassword = QString::fromUtf8("Gizli Şifre:1");

// The test server, started for one case and stopped when the object goes.
class SmtpServer {
public:
    // Silent and GreetsOnly pass only their flag, without certificate or credentials;
    // StallsAfterBody falls into the full Answering argument list and then adds its own flag.
    enum Mode { Answering, Silent, GreetsOnly, StallsAfterBody };
    // Starts the server script under the configured interpreter and reads its first output line;
    // only a line "READY <port>" sets the port, so a failed start leaves port() at 0, which every
    // case checks before going on.
    SmtpServer(const QString& cert, const QString& key, Mode mode = Answering)
    {
        QStringList args{QStringLiteral(SMTP_SERVER_SCRIPT)};
        if (mode == Silent)
            args << "--silent";
        else if (mode == GreetsOnly)
            args << "--greet";
        else
            args << "--cert" << cert << "--key" << key << "--user" << kUser << "--password" << kPassword;
        if (mode == StallsAfterBody)
            args << "--stall";
        m_process.start(QStringLiteral(TEST_PYTHON), args);
        // If the process never starts the port stays 0 and the object still stops it cleanly in
        // the destructor.
        if (!m_process.waitForStarted(10000))
            return;
        QElapsedTimer t;
        t.start();
        // Polls in 200 ms steps for up to 20 s; waitForReadyRead alone could return on partial
        // output without a whole line.
        while (t.elapsed() < 20000 && !m_process.canReadLine())
            m_process.waitForReadyRead(200);
        const QByteArray line = m_process.readLine().trimmed();
        // "READY " is six characters, so for "READY 40123" mid(6) gives "40123" and the port
        // 40123; a text that is no number gives 0.
        if (line.startsWith("READY "))
            m_port = line.mid(6).toInt();
    }
    ~SmtpServer()
    {
        // Closing the script's input comes first; the process gets 5 s to end on its own before it
        // is killed, and another 5 s to be reaped.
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
        // After the wait a whole line is still required; a timeout yields an empty object, which
        // the cases use to assert that nothing arrived.
        if (!m_process.canReadLine())
            return {};
        // A line that is not a JSON object also comes back as an empty object.
        return QJsonDocument::fromJson(m_process.readLine()).object();
    }
    // Used only as the failure message when the server gave no port.
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QProcess m_process;
    int m_port = 0;
};

// The host is always the loopback address the certificate was made for, and the port is the one
// the server announced; a different password can be passed to provoke a failed login.
MailAccount account(const SmtpServer& server, const QString& password = kPassword)
{
    return {QStringLiteral("127.0.0.1"), server.portText(), kUser, password};
}

// Every call builds the same message, so the cases compare what the server received against a
// fresh call; the body uses CRLF line ends and the subject holds Turkish letters of both cases.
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

// Whether the page preview is sending: " Gönder" is disabled from the click until the send's result.
bool sending(PreviewWindow* w) { return !kv::test::buttonEnabled(w, "TvButton8"); }

// The page preview with its mail panel filled in, sending with `mailer` to the server `host` at the
// port of `server`.
PreviewWindow* previewSendingTo(kv::test::AppFixture& f, const SmtpServer& server, std::shared_ptr<Mailer> mailer,
                                const QString& host = QStringLiteral("127.0.0.1"))
{
    // The server, port and account address go in through the settings store, as the window reads
    // them; the password comes from the callback on the context.
    kv::data::setSetting(f.db(), "mailsunucu", host);
    kv::data::setSetting(f.db(), "mailport", server.portText());
    kv::data::setSetting(f.db(), "mailadres", kUser);
    f.ctx.extensions().mailPassword = [] { return std::optional<QString>(kPassword); };
    // The mailer is shared with the window; closingLeavesAnUnstoppableSend relies on the window
    // and the send each letting go of their copy.
    ArchiveDevices devices{nullptr, std::move(mailer)};
    PreviewWindow* w = PreviewWindow::prepare(f.ctx, devices, "2011070325", "090514", nullptr);
    w->show();
    kv::test::click(w, "TvButton3");
    child<QCheckBox>(w, "ch1")->setChecked(false);
    // A recipient with a Turkish display name, so the panel's path through header encoding is
    // exercised on every window case.
    child<QLineEdit>(w, "Text2")->setText(QString::fromUtf8("Çağla Öztürk <cagla@ornek.com.tr>"));
    child<QLineEdit>(w, "Text3")->setText(QStringLiteral("Evrak"));
    child<QPlainTextEdit>(w, "Text1")->setPlainText(QStringLiteral("Ekte."));
    return w;
}

// Builds a real SmtpMailer from the options and hands it to the overload above.
PreviewWindow* previewSendingTo(kv::test::AppFixture& f, const SmtpServer& server, SmtpMailer::Options options,
                                const QString& host = QStringLiteral("127.0.0.1"))
{
    return previewSendingTo(f, server, std::make_shared<SmtpMailer>(options), host);
}

// A send that takes its time and heeds no stop request, as one held up in a call that cannot be
// broken off; it reports itself sent.
class UnstoppableMailer : public Mailer {
public:
    // Written on the send's thread and read on the test thread, hence atomic; it turns true only
    // after the 600 ms sleep.
    std::atomic<bool> finished = false;
    using Mailer::send;
    // The stop token is ignored on purpose of the case: the send always runs its full 600 ms and
    // always reports Sent.
    MailResult send(const MailAccount&, const MailMessage&, std::stop_token) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        finished = true;
        return {MailStatus::Sent, {}};
    }
};

// `length` characters of Turkish text, letters of both cases, blanks and punctuation; no blank at
// either end.
QString turkishText(qsizetype length)
{
    const QString pattern = QString::fromUtf8("Çağla Işık Öztürk, İĞÜŞÖÇ ığüşöç; arşiv—gönderimi ");
    QString text;
    // Repeats the pattern until it is at least `length` long, then cuts it to exactly `length`.
    while (text.size() < length)
        text += pattern;
    text.truncate(length);
    // The pattern starts with a letter, so only the end can be a blank; for length 6 the cut gives
    // "Çağla " and the blank becomes ğ, giving "Çağlağ".
    if (text.endsWith(QLatin1Char(' ')))
        text[text.size() - 1] = QChar(0x011F); // ğ
    return text;
}

// The header's lines as they came to the server: none longer than 76 characters, but the one
// line the mail library writes of its own (the multipart type with its boundary).
void checkHeaderLines(const QJsonObject& got)
{
    // The server reports every header line of the message as it arrived, in one array.
    const QJsonArray lines = got.value("header_lines").toArray();
    // More than five lines guards against an empty or missing array, which would otherwise pass
    // the loop trivially.
    QVERIFY(lines.size() > 5);
    for (const QJsonValue& v : lines) {
        const QString line = v.toString();
        if (line.startsWith("Content-Type: multipart/mixed; boundary="))
            continue;
        // The failure message gives the line's length and the line itself.
        QVERIFY2(line.size() <= kHeaderLineLimit, qPrintable(QString("%1: %2").arg(line.size()).arg(line)));
    }
}

// A header the mailer wrote, read back as a mail reader does: unfolded, encoded words decoded
// (the blanks between two of them dropped), a quoted string unquoted. Fails the test on an encoded
// word longer than 75 characters or one that splits a character. For a mailbox the display name
// comes back and the address goes into `address`.
QString readBack(const QByteArray& header, QString* address = nullptr)
{
    // Everything after the first ": " is the value; the header name is dropped.
    QByteArray value = header.mid(header.indexOf(": ") + 2);
    // Unfolding: each CRLF followed by a blank becomes one blank, so encoded words spread over
    // lines end up separated by single blanks for the split below.
    value.replace("\r\n ", " ");
    if (address) {
        const qsizetype open = value.lastIndexOf('<');
        *address = QString::fromLatin1(value.mid(open + 1, value.size() - open - 2));
        // The name is what stands before the blank ahead of '<', "Ali" in that example; a value
        // starting with '<' has no name.
        value = open > 0 ? value.left(open - 1) : QByteArray();
    }
    // A quoted string: the quotes are dropped and each backslash yields the character after it, so
    // "Veli, \"Ali\"" in quotes reads back as Veli, "Ali".
    if (value.startsWith('"') && value.endsWith('"')) {
        QByteArray unquoted;
        for (qsizetype i = 1; i + 1 < value.size(); ++i)
            unquoted += value.at(i) == '\\' ? value.at(++i) : value.at(i);
        return QString::fromLatin1(unquoted);
    }
    // A value that does not begin with an encoded word is taken as plain text, unchanged.
    if (!value.startsWith("=?"))
        return QString::fromLatin1(value);
    QString text;
    // Splitting on blanks drops the blanks between encoded words, as a mail reader does; every
    // word must then be a complete UTF-8 B encoded word.
    for (const QByteArray& word : value.split(' ')) {
        if (word.size() > 75 || !word.startsWith("=?UTF-8?B?") || !word.endsWith("?=")) {
            // qFail records the failure at this file's location but does not stop the caller, so
            // the empty result also makes the caller's comparison fail.
            QTest::qFail(qPrintable("not an encoded word of at most 75 characters: " + word), __FILE__, __LINE__);
            return {};
        }
        // The ten characters of "=?UTF-8?B?" and the two of "?=" are cut off before base64
        // decoding.
        const QByteArray bytes = QByteArray::fromBase64(word.mid(10, word.size() - 12));
        // A character cut across two words leaves invalid UTF-8, which decodes to replacement
        // characters and so does not encode back to the same bytes.
        if (QString::fromUtf8(bytes).toUtf8() != bytes) {
            QTest::qFail(qPrintable("a character split between two words: " + word), __FILE__, __LINE__);
            return {};
        }
        text += QString::fromUtf8(bytes);
    }
    return text;
}

} // namespace

// Each case starts its own server; the two certificates are made once for all of them in
// initTestCase.
class TestMail : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_cert;
    QString m_key;
    QString m_nameCert; // for the name kNameAnsweredLate only
    QString m_nameKey;

    // The own certificate as authority, 5000 ms to connect and 20000 ms for the whole exchange,
    // going by how serverNameLookup and boundedExchange fill the same positions; the bound for one
    // answer keeps its default.
    SmtpMailer::Options trusting() const { return {m_cert, 5000, 20000}; }

private slots:
    void initTestCase()
    {
        // Both certificates and the page file are written into this directory, which goes away
        // with the test object.
        QVERIFY(m_dir.isValid());
        m_cert = m_dir.filePath("cert.pem");
        m_key = m_dir.filePath("key.pem");
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", m_key, "-out", m_cert,
                                  "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        // Key generation can be slow, hence the 60 s wait; a non-zero exit fails the whole run.
        QVERIFY(openssl.waitForFinished(60000));
        QCOMPARE(openssl.exitCode(), 0);
        m_nameCert = m_dir.filePath("name-cert.pem");
        m_nameKey = m_dir.filePath("name-key.pem");
        // The second certificate names the server the test program answers late, for checking the
        // certificate against the name rather than the address it resolves to.
        const QString name = QString::fromLatin1(kv::test::kNameAnsweredLate);
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", m_nameKey, "-out",
                                  m_nameCert, "-days", "2", "-subj", "/CN=" + name, "-addext", "subjectAltName=DNS:" + name});
        QVERIFY(openssl.waitForFinished(60000));
        QCOMPARE(openssl.exitCode(), 0);
    }

    // An empty url means the server and port are refused; no port gives 25, port 465 gives smtps
    // and any other smtp, blanks are trimmed and an IPv6 address is bracketed.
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
        // A static function, checked without any server or connection.
        QCOMPARE(SmtpMailer::serverUrl(server, port), url);
    }

    // Header lines of free texts and mailboxes, read back here as a mail reader does: no line longer
    // than 76 characters, no encoded word longer than 75 or splitting a character, what is read back
    // is what was given, and a short plain text stands as it is.
    void encodedHeaders_data()
    {
        QTest::addColumn<QByteArray>("header"); // Subject, Organization, From or To
        QTest::addColumn<QString>("text");      // for From and To the display name
        QTest::addColumn<bool>("asItStands");
        const QString sentence = QString::fromUtf8("Çok uzun bir konu satırı: ");
        QTest::newRow("plain subject") << QByteArray("Subject") << QString("Plain subject") << true;
        QTest::newRow("plain organization") << QByteArray("Organization") << QString("Mail Organtion") << true;
        QTest::newRow("plain name") << QByteArray("To") << QString("Ali Veli") << true;
        // Six repeats of the Turkish sentence give a subject far longer than one header line.
        QTest::newRow("long Turkish subject") << QByteArray("Subject") << sentence.repeated(6) << false;
        QTest::newRow("long Turkish organization") << QByteArray("Organization") << sentence.repeated(6) << false;
        QTest::newRow("long Turkish name") << QByteArray("From") << turkishText(300) << false;
        // Two hundred x's are plain ASCII, yet too long for one line; the row requires them to
        // come out as encoded words all the same.
        QTest::newRow("plain text longer than a line") << QByteArray("Subject") << QString("x").repeated(200) << false;
        QTest::newRow("plain name longer than a line") << QByteArray("To") << QString("Ali Veli ").repeated(12).trimmed()
                                                       << false;
        // Comma and quotes need a quoted string, not an encoded word: the row requires no "=?" and
        // readBack must unescape it.
        QTest::newRow("quoted name") << QByteArray("From") << QString("Veli, \"Ali\"") << true;
        // Characters outside the basic plane take two UTF-16 units and four UTF-8 bytes, the
        // easiest ones to split across two encoded words.
        QTest::newRow("letters beyond the basic plane")
            << QByteArray("Subject") << QString::fromUtf8("Dosya 📁 ").repeated(20) << false;
        // A leading blank, a lone blank and text shaped like an encoded word must all be encoded,
        // otherwise a reader would drop the blank or decode the text.
        QTest::newRow("blank at the start") << QByteArray("Subject") << QString(" Konu") << false;
        QTest::newRow("only a blank") << QByteArray("Subject") << QString(" ") << false;
        QTest::newRow("looks like an encoded word") << QByteArray("Subject") << QString("=?UTF-8?B?SGF5xLFy?=") << false;
        // Every length across the first line and the next: the first word is shorter than the rest.
        for (int length = 1; length <= 130; ++length) {
            QTest::addRow("Turkish subject of %d", length) << QByteArray("Subject") << turkishText(length) << false;
            QTest::addRow("Turkish organization of %d", length) << QByteArray("Organization") << turkishText(length) << false;
            QTest::addRow("Turkish name of %d", length) << QByteArray("To") << turkishText(length) << false;
        }
    }
    void encodedHeaders()
    {
        QFETCH(QByteArray, header);
        QFETCH(QString, text);
        QFETCH(bool, asItStands);
        // From and To go through mailboxHeader with the same address; every other header through
        // textHeader.
        const bool mailbox = header == "From" || header == "To";
        const QString address = QStringLiteral("cagla.ozturk@ornek.com.tr");
        const QByteArray line = mailbox ? mailboxHeader(header, {text, address}) : textHeader(header, text);
        QVERIFY(line.startsWith(header + ": "));
        // Splitting on '\n' leaves the '\r' of each CRLF at the end of every line but the last.
        const QList<QByteArray> lines = line.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QByteArray& l = lines[i];
            // The '\r' is not counted against the limit; the last line carries none.
            QVERIFY2(l.size() - (i + 1 < lines.size() ? 1 : 0) <= kHeaderLineLimit, l.constData());
            // CRLF may end every line but the last, and the last must not end in one.
            QCOMPARE(i + 1 < lines.size(), l.endsWith('\r'));
            if (i > 0)
                QVERIFY(l.startsWith(' '));
        }
        QString readAddress;
        const QString back = readBack(line, mailbox ? &readAddress : nullptr);
        QCOMPARE(back, text);
        if (mailbox)
            QCOMPARE(readAddress, address);
        // Exactly the rows marked asItStands come out without any encoded word.
        QCOMPARE(!line.contains("=?"), asItStands);
    }

    void sendsThePage()
    {
        SmtpServer server(m_cert, m_key);
        QVERIFY2(server.port() > 0, qPrintable(server.errors()));
        // A page image: bitmap content under the ".jpg" name.
        const QString page = m_dir.filePath("2011070325090514.jpg");
        QImage picture(60, 40, QImage::Format_RGB32);
        // The colour values stay within 0–255: at most 59×4 = 236, 39×6 = 234 and 98×2 = 196.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 4, y * 6, (x + y) * 2));
        const QByteArray bytes = bitmapBytes(picture);
        QVERIFY(bytes.startsWith("BM"));
        QFile f(page);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();

        // The send without a stop token runs to its end on this thread; server.received() is only
        // read afterwards.
        SmtpMailer mailer(trusting());
        const MailResult r = mailer.send(account(server), message(page));
        QVERIFY2(r.ok(), qPrintable(r.detail));
        const QJsonObject got = server.received();
        QCOMPARE(got.value("mail_from").toString(), kUser);
        QCOMPARE(got.value("rcpt_tos").toArray(), QJsonArray{"alici@ornek.com.tr"});
        QCOMPARE(got.value("login").toString(), kUser);
        // The server reports whether the login came after STARTTLS.
        QVERIFY(got.value("tls").toBool());
        QCOMPARE(got.value("from").toString(), kUser);
        QCOMPARE(got.value("to").toString(), QString("alici@ornek.com.tr"));
        QCOMPARE(got.value("subject").toString(), message(page).subject);
        QCOMPARE(got.value("organization").toString(), QString("Mail Organtion"));
        QCOMPARE(got.value("reply_to").toString(), QString("-"));
        QVERIFY(!got.value("date").toString().isEmpty());
        // The message id must be a single bracketed local part without '@', brackets or blanks,
        // followed by the account's domain.
        QVERIFY2(QRegularExpression("^<[^<>@\\s]+@kurum\\.gov\\.tr>$").match(got.value("message_id").toString()).hasMatch(),
                 qPrintable(got.value("message_id").toString()));
        QCOMPARE(got.value("html").toString(), message(page).htmlBody);
        const QJsonArray attachments = got.value("attachments").toArray();
        QCOMPARE(attachments.size(), 1);
        const QJsonObject a = attachments.first().toObject();
        QCOMPARE(a.value("filename").toString(), QString("2011070325090514.jpg"));
        QCOMPARE(a.value("content_type").toString(), QString("image/bmp"));
        // The attachment's base64 data must decode to exactly the bitmap bytes written above.
        QCOMPARE(QByteArray::fromBase64(a.value("data").toString().toLatin1()), bytes);
    }

    void sendsWithoutAttachment()
    {
        SmtpServer server(m_cert, m_key);
        QVERIFY(server.port() > 0);
        SmtpMailer mailer(trusting());
        // The reports are read only after both sends; received() returns them in order, so the
        // first belongs to the first send.
        QVERIFY(mailer.send(account(server), message(std::nullopt)).ok());
        // Two sends in a row: each its own message.
        MailMessage second = message(std::nullopt);
        second.subject = "ikinci";
        QVERIFY(mailer.send(account(server), second).ok());
        const QJsonObject first = server.received();
        QCOMPARE(first.value("attachments").toArray().size(), 0);
        QCOMPARE(first.value("html").toString(), message(std::nullopt).htmlBody);
        const QJsonObject next = server.received();
        QCOMPARE(next.value("subject").toString(), QString("ikinci"));
        // Each message has its own identity.
        QVERIFY(!first.value("message_id").toString().isEmpty());
        // Two sends from one mailer must not reuse a message id.
        QVERIFY(first.value("message_id") != next.value("message_id"));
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
        // A message with no sender is a fault of the settings, not of an address the user typed.
        QTest::newRow("no account address") << "from" << int(MailStatus::BadSettings);
    }
    void failuresAreReportedWithoutHanging()
    {
        QFETCH(QString, what);
        QFETCH(int, status);
        // Only the "silent" row gets a server that never answers; every other row talks to a
        // normal one.
        SmtpServer server(m_cert, m_key, what == "silent" ? SmtpServer::Silent : SmtpServer::Answering);
        QVERIFY(server.port() > 0);
        MailAccount acc = account(server, what == "password" ? QStringLiteral("yanlış") : kPassword);
        if (what == "dead") {
            // This server only lends a port: it stops at the end of the block, so the send then
            // meets a port where nothing listens.
            SmtpServer gone(m_cert, m_key, SmtpServer::Silent);
            acc.port = gone.portText();
        } // the port is free again once its server stopped
        SmtpMailer::Options options = trusting();
        // Without the own certificate as authority the server's self-signed certificate is not
        // trusted, which must end in TlsFailed.
        if (what == "untrusted")
            options.caFile.clear();
        // A 2000 ms bound keeps the silent row well under the 10 s the case allows.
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
        // Every failure must come back within 10 s, the silent server included.
        QVERIFY(t.elapsed() < 10000);
        // The password never appears in what is reported.
        QVERIFY(!r.detail.contains(kPassword));
        QVERIFY(!r.detail.contains("yanlış"));
        // Except with the silent server, which reports nothing anyway, no message may have reached
        // the server.
        if (what != "silent")
            QVERIFY(server.received(300).isEmpty());
    }

    // What the settings and the panel hand in is checked before anything goes out, in a fixed
    // order: line breaks in what goes into the headers and the envelope, then the server, the
    // account's address, the recipient and the file to attach. No server listens here.
    void refusedBeforeAnyConnection_data()
    {
        QTest::addColumn<QVariantMap>("changes"); // fields of the account and the message; "attachment"
                                                  // "<folder>" is a folder
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("detail");
        // A line break in a header or envelope field gives LineBreakInHeader with an empty detail;
        // a line break in the password is instead BadSettings with its own text.
        const int lineBreak = int(MailStatus::LineBreakInHeader);
        const int settings = int(MailStatus::BadSettings);
        const QString noServer = QString::fromUtf8("Sunucu adı ya da bağlantı noktası kullanılamıyor.");
        QTest::newRow("organisation with a line break")
            << QVariantMap{{"organization", "Kurum\r\nBcc: x@y.z"}} << lineBreak << "";
        QTest::newRow("reply-to with a line break") << QVariantMap{{"replyTo", "-\nBcc: x@y.z"}} << lineBreak << "";
        QTest::newRow("account with a line break") << QVariantMap{{"user", "arsiv@kurum.gov.tr\nx"}} << lineBreak << "";
        QTest::newRow("server with a line break") << QVariantMap{{"server", "127.0.0.1\nx"}} << lineBreak << "";
        QTest::newRow("port with a line break") << QVariantMap{{"port", "25\n"}} << lineBreak << "";
        QTest::newRow("password with a line break")
            << QVariantMap{{"password", "gizli\nx"}} << settings << QString::fromUtf8("Şifre satır sonu içeriyor.");
        QTest::newRow("no server") << QVariantMap{{"server", ""}} << settings << noServer;
        QTest::newRow("port not a number") << QVariantMap{{"port", "yirmibeş"}} << settings << noServer;
        QTest::newRow("blank sender")
            << QVariantMap{{"from", "  "}} << settings << QString::fromUtf8("Hesabın e-posta adresi boş.");
        QTest::newRow("sender no address") << QVariantMap{{"from", " arsiv kurum "}} << settings
                                           << QString::fromUtf8("Hesabın e-posta adresi geçerli bir adres değil: arsiv kurum");
        QTest::newRow("recipient no address")
            << QVariantMap{{"to", " Ali Veli "}} << int(MailStatus::BadAddress) << "Ali Veli";
        QTest::newRow("no file named") << QVariantMap{{"attachment", ""}} << int(MailStatus::AttachmentUnreadable) << "";
        QTest::newRow("a folder to attach") << QVariantMap{{"attachment", "<folder>"}}
                                            << int(MailStatus::AttachmentUnreadable) << "<folder>";
        // The order rows pair two faults each and expect the earlier check to win; here the
        // subject's line break is reported, not the empty server.
        QTest::newRow("line break before the server")
            << QVariantMap{{"subject", "Konu\nx"}, {"server", ""}} << lineBreak << "";
        QTest::newRow("line break before the password")
            << QVariantMap{{"to", "a@b.c\nx"}, {"password", "a\nb"}} << lineBreak << "";
        QTest::newRow("password before the server")
            << QVariantMap{{"password", "a\nb"}, {"server", ""}} << settings << QString::fromUtf8("Şifre satır sonu içeriyor.");
        // Port "0" counts as an unusable server and is reported before the empty sender.
        QTest::newRow("server before the sender") << QVariantMap{{"port", "0"}, {"from", ""}} << settings << noServer;
        QTest::newRow("sender before the recipient") << QVariantMap{{"from", "x"}, {"to", "y"}} << settings
                                                     << QString::fromUtf8("Hesabın e-posta adresi geçerli bir adres değil: x");
        QTest::newRow("recipient before the file") << QVariantMap{{"to", "y"}, {"attachment", "<folder>"}}
                                                   << int(MailStatus::BadAddress) << "y";
    }
    void refusedBeforeAnyConnection()
    {
        QFETCH(QVariantMap, changes);
        QFETCH(int, status);
        QFETCH(QString, detail);
        // Port 1 with no server behind it: any row that reached the network would take longer or
        // end otherwise than its expected status.
        MailAccount acc{QStringLiteral("127.0.0.1"), QStringLiteral("1"), kUser, kPassword};
        MailMessage m = message(std::nullopt);
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            QString value = it.value().toString();
            // "<folder>" stands for the temporary directory, both as the attachment and in the
            // expected detail.
            if (value == "<folder>")
                value = m_dir.path();
            const QString& key = it.key();
            if (key == "server")
                acc.server = value;
            else if (key == "port")
                acc.port = value;
            else if (key == "user")
                acc.user = value;
            else if (key == "password")
                acc.password = value;
            else if (key == "from")
                m.from = value;
            else if (key == "to")
                m.to = value;
            else if (key == "subject")
                m.subject = value;
            else if (key == "organization")
                m.organization = value;
            else if (key == "replyTo")
                m.replyTo = value;
            else if (key == "attachment")
                m.attachmentPath = value;
            else
                QFAIL(qPrintable("unknown field " + key));
        }
        SmtpMailer mailer(trusting());
        QElapsedTimer t;
        t.start();
        const MailResult r = mailer.send(acc, m);
        QCOMPARE(int(r.status), status);
        QCOMPARE(r.detail, detail == "<folder>" ? m_dir.path() : detail);
        // Under 1 s, as no check may wait on the network.
        QVERIFY(t.elapsed() < 1000);
    }

    void headerFieldsRefuseLineBreaks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("recipient with a second command") << "to" << "a@b.c\r\nRCPT TO:<x@y.z>";
        QTest::newRow("subject with a header") << "subject" << "Konu\nBcc: x@y.z";
        QTest::newRow("subject with a carriage return") << "subject" << "Konu\rBcc: x@y.z";
        QTest::newRow("sender") << "from" << "a@b.c\nx";
        // Unicode LINE SEPARATOR counts as a line break too, not only CR and LF.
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
        // The refused message must not reach the server; 300 ms is enough to see a report that
        // would come.
        QVERIFY(server.received(300).isEmpty());
    }

    // --- Addresses ---------------------------------------------------------------------------

    // The recipient as users type it: the envelope gets the bare address, the header the name in a
    // form a strict reader takes without a defect; what is no address is refused before any
    // connection, with a Turkish message.
    void recipientForms_data()
    {
        QTest::addColumn<QString>("typed");
        // An empty address means the typed text must be refused with BadAddress before anything is
        // sent.
        QTest::addColumn<QString>("address"); // empty: refused
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "alici@ornek.com.tr" << "alici@ornek.com.tr" << "";
        QTest::newRow("in brackets") << "<alici@ornek.com.tr>" << "alici@ornek.com.tr" << "";
        QTest::newRow("with display name") << "Ali Veli <alici@ornek.com.tr>" << "alici@ornek.com.tr" << "Ali Veli";
        QTest::newRow("blanks around") << "  Ali Veli   <alici@ornek.com.tr> " << "alici@ornek.com.tr" << "Ali Veli";
        QTest::newRow("Turkish display name") << "Çağla Işık Öztürk <cagla@ornek.com.tr>" << "cagla@ornek.com.tr"
                                              << "Çağla Işık Öztürk";
        QTest::newRow("quoted name with a comma") << "\"Veli, Ali\" <alici@ornek.com.tr>" << "alici@ornek.com.tr"
                                                  << "Veli, Ali";
        QTest::newRow("quoted Turkish name") << "\"Öztürk, Çağla (Arşiv)\" <cagla@ornek.com.tr>"
                                             << "cagla@ornek.com.tr" << "Öztürk, Çağla (Arşiv)";
        // A domain with Turkish letters goes into the envelope in its IDNA ASCII form as given
        // here; Turkish letters before '@' are refused instead.
        QTest::newRow("Turkish letters in the domain") << "Ali <ali@şirket.com.tr>" << "ali@xn--irket-idb.com.tr"
                                                       << "Ali";
        QTest::newRow("name only") << "Ali Veli" << "" << "";
        QTest::newRow("no domain") << "alici@" << "" << "";
        QTest::newRow("nothing before @") << "@ornek.com.tr" << "" << "";
        QTest::newRow("blank inside") << "ali ci@ornek.com.tr" << "" << "";
        QTest::newRow("two addresses") << "a@ornek.com.tr, b@ornek.com.tr" << "" << "";
        QTest::newRow("bracket left open") << "Ali <alici@ornek.com.tr" << "" << "";
        QTest::newRow("two bracketed parts") << "Ali <x> <alici@ornek.com.tr>" << "" << "";
        QTest::newRow("Turkish letters before @") << "çağla@ornek.com.tr" << "" << "";
        QTest::newRow("double dot") << "ali..veli@ornek.com.tr" << "" << "";
    }
    void recipientForms()
    {
        QFETCH(QString, typed);
        QFETCH(QString, address);
        QFETCH(QString, name);
        SmtpServer server(m_cert, m_key);
        QVERIFY(server.port() > 0);
        MailMessage m = message(std::nullopt);
        m.to = typed;
        SmtpMailer mailer(trusting());
        const MailResult r = mailer.send(account(server), m);
        if (address.isEmpty()) {
            QCOMPARE(int(r.status), int(MailStatus::BadAddress));
            // mailFailureText turns the result into the text the user sees; it must quote the
            // typed recipient, trimmed.
            const QString text = mailFailureText(r, account(server));
            QVERIFY2(text.contains("Alıcının adresi geçerli bir e-posta adresi değil: \"" + typed.trimmed() + "\""),
                     qPrintable(text));
            QVERIFY(server.received(300).isEmpty());
            return;
        }
        QVERIFY2(r.ok(), qPrintable(r.detail));
        const QJsonObject got = server.received();
        QCOMPARE(got.value("rcpt_tos").toArray(), QJsonArray{address});
        const QJsonObject to = got.value("to_mailbox").toObject();
        QCOMPARE(to.value("address").toString(), address);
        QCOMPARE(to.value("name").toString(), name);
        // The server reads the To header with a strict parser, which lists no defects for any
        // accepted form.
        QCOMPARE(to.value("defects").toArray(), QJsonArray{});
    }

    // The account's address may carry a name: the envelope sender is the bare address.
    void senderWithItsName()
    {
        SmtpServer server(m_cert, m_key);
        QVERIFY(server.port() > 0);
        MailMessage m = message(std::nullopt);
        // The account address in "Name <address>" form; only the address may go into MAIL FROM.
        m.from = QString::fromUtf8("Kurum Arşivi <%1>").arg(kUser);
        SmtpMailer mailer(trusting());
        const MailResult r = mailer.send(account(server), m);
        QVERIFY2(r.ok(), qPrintable(r.detail));
        const QJsonObject got = server.received();
        QCOMPARE(got.value("mail_from").toString(), kUser);
        const QJsonObject from = got.value("from_mailbox").toObject();
        QCOMPARE(from.value("name").toString(), QString::fromUtf8("Kurum Arşivi"));
        QCOMPARE(from.value("address").toString(), kUser);
        QCOMPARE(from.value("defects").toArray(), QJsonArray{});
        // An account address that is none is a fault of the settings.
        m.from = QStringLiteral("arsiv kurum");
        // An account address that is none gives BadSettings, where the same text as a recipient
        // gives BadAddress.
        QCOMPARE(int(mailer.send(account(server), m).status), int(MailStatus::BadSettings));
    }

    // The longest subject and recipient the mail panel takes, in Turkish, sent from the window; then
    // as long a sender name and organisation, which the panel does not type, through the mailer:
    // no header line the mailer writes is longer than 76 characters, and Python's email package
    // reads back what was typed.
    void longestTextsReadBack()
    {
        SmtpServer server(m_cert, m_key);
        QVERIFY(server.port() > 0);
        kv::test::AppFixture f;
        PreviewWindow* w = previewSendingTo(f, server, trusting());
        auto* to = child<QLineEdit>(w, "Text2");
        auto* subject = child<QLineEdit>(w, "Text3");
        const QString address = QStringLiteral("cagla@ornek.com.tr");
        // " <" and ">" add three characters; with the 18-character address the name takes
        // maxLength − 21, so the whole text fills the field exactly.
        const QString name = turkishText(to->maxLength() - address.size() - 3);
        to->setText(name + " <" + address + ">");
        // One character over the limit: the line edit cuts it to maxLength, which the next
        // comparisons confirm.
        subject->setText(turkishText(subject->maxLength() + 1));
        QCOMPARE(to->text().size(), to->maxLength());
        QCOMPARE(subject->text().size(), subject->maxLength());
        kv::test::click(w, "TvButton8");
        // The send ends when " Gönder" comes back, success or failure.
        QVERIFY(QTest::qWaitFor([w] { return !sending(w); }, 30000));
        // A successful send shows no prompt; the title change is the only report.
        QVERIFY2(f.s.prompter.shown.isEmpty(), qPrintable(f.s.prompter.lastText()));
        QCOMPARE(w->windowTitle(), QString("Evrak Önizleme    [ E-POSTA GÖNDERİLDİ.. ]"));
        QJsonObject got = server.received();
        checkHeaderLines(got);
        // Failures inside checkHeaderLines return only from the helper, so the case stops here
        // itself.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(got.value("subject_strict").toString(), subject->text());
        QCOMPARE(got.value("subject").toString(), subject->text());
        QCOMPARE(got.value("to_mailbox").toObject().value("decoded_name").toString(), name);
        QCOMPARE(got.value("to_mailbox").toObject().value("address").toString(), address);
        QCOMPARE(got.value("to_mailbox").toObject().value("defects").toArray(), QJsonArray{});

        MailMessage m = message(std::nullopt);
        // kUser has 18 characters, so this sender also fills maxLength.
        const QString senderName = turkishText(to->maxLength() - kUser.size() - 3);
        m.from = senderName + " <" + kUser + ">";
        m.organization = turkishText(subject->maxLength());
        // Sent while events are served: the server's report of so long a message fills its pipe.
        SmtpMailer mailer(trusting());
        MailResult r;
        std::atomic<bool> done = false;
        // The jthread joins when it goes out of scope; the wait below serves events meanwhile,
        // which the server's long report needs.
        std::jthread sending([&] {
            r = mailer.send(account(server), m);
            done = true;
        });
        QVERIFY(QTest::qWaitFor([&] { return done.load(); }, 30000));
        QVERIFY2(r.ok(), qPrintable(r.detail));
        got = server.received();
        checkHeaderLines(got);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(got.value("organization_strict").toString(), m.organization);
        QCOMPARE(got.value("from_mailbox").toObject().value("decoded_name").toString(), senderName);
        QCOMPARE(got.value("from_mailbox").toObject().value("address").toString(), kUser);
        QCOMPARE(got.value("from_mailbox").toObject().value("defects").toArray(), QJsonArray{});
        QCOMPARE(got.value("mail_from").toString(), kUser);
    }

    // --- Bounds and stopping -----------------------------------------------------------------

    // The server's name is looked up within the connect limit: a lookup that never answers ends the
    // send at that limit as a server that cannot be reached; one that answers late, within it, still
    // sends, with the server's certificate checked against the name (not the address found).
    void serverNameLookup_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("connectMs");
        QTest::addColumn<bool>("certificateForTheName");
        QTest::addColumn<int>("status");
        const QString never = QString::fromLatin1(kv::test::kNameNeverAnswered);
        const QString late = QString::fromLatin1(kv::test::kNameAnsweredLate);
        QTest::newRow("never answered, 1 s to connect") << never << 1000 << true << int(MailStatus::ConnectFailed);
        QTest::newRow("never answered, 2 s to connect") << never << 2000 << true << int(MailStatus::ConnectFailed);
        QTest::newRow("answered late") << late << 5000 << true << int(MailStatus::Sent);
        QTest::newRow("answered late, certificate for the address only") << late << 5000 << false
                                                                         << int(MailStatus::TlsFailed);
    }
    void serverNameLookup()
    {
        QFETCH(QString, host);
        QFETCH(int, connectMs);
        QFETCH(bool, certificateForTheName);
        QFETCH(int, status);
        const QString cert = certificateForTheName ? m_nameCert : m_cert;
        SmtpServer server(cert, certificateForTheName ? m_nameKey : m_key);
        QVERIFY(server.port() > 0);
        MailAccount acc = account(server);
        acc.server = host;
        // All the time goes to connectMs here: both other bounds are 20000 ms.
        SmtpMailer mailer({cert, connectMs, 20000, 20000});
        QElapsedTimer t;
        t.start();
        const MailResult r = mailer.send(acc, message(std::nullopt));
        const qint64 elapsed = t.elapsed();
        QCOMPARE(int(r.status), status);
        if (r.status == MailStatus::ConnectFailed) {
            // The send must end at the connect limit: for 1000 ms between 950 and 1499 ms.
            QVERIFY2(elapsed >= connectMs - 50 && elapsed < connectMs + 500, qPrintable(QString::number(elapsed)));
            // The user's text names the server as entered.
            QVERIFY(mailFailureText(r, acc).contains(host));
        } else {
            // A late answer still costs its delay, so a quicker result would mean the slow lookup
            // was skipped.
            QVERIFY2(elapsed >= kv::test::kSlowAnswerMs, qPrintable(QString::number(elapsed)));
        }
        // Only a successful send may have delivered the message; otherwise no report comes within
        // 300 ms.
        QCOMPARE(server.received(r.ok() ? 10000 : 300).value("subject").toString(),
                 r.ok() ? message(std::nullopt).subject : QString());
    }

    // Servers that stop answering: the send ends by the bound that comes first, the time for the
    // whole exchange or the time for one answer, and never counts as sent.
    void boundedExchange_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("totalMs");
        QTest::addColumn<int>("answerMs");
        // Sixty seconds, so the row's other bound always comes first.
        const int far = 60000;
        QTest::newRow("silent, whole exchange") << int(SmtpServer::Silent) << 2000 << far;
        QTest::newRow("greets only, whole exchange") << int(SmtpServer::GreetsOnly) << 2000 << far;
        QTest::newRow("stalls after the body, whole exchange") << int(SmtpServer::StallsAfterBody) << 2000 << far;
        QTest::newRow("greets only, one answer") << int(SmtpServer::GreetsOnly) << far << 1000;
        QTest::newRow("stalls after the body, one answer") << int(SmtpServer::StallsAfterBody) << far << 1000;
        QTest::newRow("stalls after the body, one answer of 2 s") << int(SmtpServer::StallsAfterBody) << far << 2000;
    }
    void boundedExchange()
    {
        QFETCH(int, mode);
        QFETCH(int, totalMs);
        QFETCH(int, answerMs);
        SmtpServer server(m_cert, m_key, SmtpServer::Mode(mode));
        QVERIFY(server.port() > 0);
        SmtpMailer mailer({m_cert, 60000, totalMs, answerMs});
        QElapsedTimer t;
        t.start();
        const MailResult r = mailer.send(account(server), message(std::nullopt));
        const qint64 elapsed = t.elapsed();
        QCOMPARE(int(r.status), int(MailStatus::TimedOut));
        // The first bound decides: for 2000 and 60000 ms the send must end between 1900 and 3499
        // ms.
        const int bound = std::min(totalMs, answerMs);
        QVERIFY2(elapsed >= bound - 100 && elapsed < bound + 1500, qPrintable(QString::number(elapsed)));
        // The stalling server has taken the whole body and reported it, yet the send must still
        // count as TimedOut.
        if (mode == SmtpServer::StallsAfterBody)
            QCOMPARE(server.received().value("subject").toString(), message(std::nullopt).subject);
    }

    // A stop request ends a send promptly in every stage, the wait for the answer to the body
    // included.
    void stopEndsTheSend_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("host");
        QTest::newRow("silent") << int(SmtpServer::Silent) << "127.0.0.1";
        QTest::newRow("greets only") << int(SmtpServer::GreetsOnly) << "127.0.0.1";
        QTest::newRow("stalls after the body") << int(SmtpServer::StallsAfterBody) << "127.0.0.1";
        QTest::newRow("name never answered") << int(SmtpServer::Silent) << QString(kv::test::kNameNeverAnswered);
    }
    void stopEndsTheSend()
    {
        QFETCH(int, mode);
        QFETCH(QString, host);
        SmtpServer server(m_cert, m_key, SmtpServer::Mode(mode));
        QVERIFY(server.port() > 0);
        // All bounds at 60 s, so only the stop request can end the send within the case.
        SmtpMailer mailer({m_cert, 60000, 60000, 60000});
        MailAccount acc = account(server);
        acc.server = host;
        MailResult r;
        // jthread passes its own stop token, which request_stop below sets.
        std::jthread sending([&](std::stop_token stop) { r = mailer.send(acc, message(std::nullopt), stop); });
        // Waiting for the report proves the body was sent, so the stop hits the wait for its
        // answer.
        if (mode == SmtpServer::StallsAfterBody)
            QVERIFY(!server.received().isEmpty()); // the body is in: the client waits for the answer
        else
            QTest::qWait(500);
        QElapsedTimer t;
        t.start();
        sending.request_stop();
        sending.join();
        // From the stop request to the joined thread in under 1 s.
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(int(r.status), int(MailStatus::Cancelled));
    }

    // The preview window sends off its thread: while a server keeps it waiting the window goes on
    // serving events with " Gönder" disabled; the time-out is reported and " Gönder" comes back.
    void windowStaysResponsive()
    {
        SmtpServer server(m_cert, m_key, SmtpServer::GreetsOnly);
        QVERIFY(server.port() > 0);
        kv::test::AppFixture f;
        // The whole exchange is bounded to 2000 ms, so the greet-only server ends the send by
        // time-out well within the 3500 ms checked below.
        PreviewWindow* w = previewSendingTo(f, server, {m_cert, 60000, 2000, 60000});
        bool sendingAtTick = false;
        bool buttonAtTick = true;
        // The timer fires only while events are served, here during the wait below; it records
        // whether the window was sending and the button disabled at that moment.
        QTimer::singleShot(200, w, [&] {
            sendingAtTick = sending(w);
            buttonAtTick = kv::test::buttonEnabled(w, "TvButton8");
        });
        QElapsedTimer t;
        t.start();
        kv::test::click(w, "TvButton8");
        // The click returns quickly because the send does not run on the window's thread.
        QVERIFY2(t.elapsed() < 500, qPrintable(QString::number(t.elapsed())));
        QVERIFY(sending(w));
        QVERIFY(!kv::test::buttonEnabled(w, "TvButton8"));
        QVERIFY(QTest::qWaitFor([w] { return !sending(w); }, 5000));
        QVERIFY(sendingAtTick);
        QVERIFY(!buttonAtTick);
        QVERIFY(t.elapsed() < 3500);
        QVERIFY(kv::test::buttonEnabled(w, "TvButton8"));
        QCOMPARE(f.s.prompter.lastTitle(), QString("Hata"));
        QVERIFY2(f.s.prompter.lastText().contains("zamanında yanıt vermedi"), qPrintable(f.s.prompter.lastText()));
        // After a failure the title goes back to its plain form, unlike the "GÖNDERİLDİ" title
        // after a success.
        QCOMPARE(w->windowTitle(), QString("Evrak Önizleme"));
    }

    // Closing the window while it sends stops the send at once; nothing is reported afterwards.
    void closingStopsTheSend_data() { stopEndsTheSend_data(); }
    void closingStopsTheSend()
    {
        QFETCH(int, mode);
        QFETCH(QString, host);
        SmtpServer server(m_cert, m_key, SmtpServer::Mode(mode));
        QVERIFY(server.port() > 0);
        kv::test::AppFixture f;
        // QPointer turns null once the window is deleted, which the case checks after closing.
        QPointer<PreviewWindow> w = previewSendingTo(f, server, {m_cert, 60000, 60000, 60000}, host);
        kv::test::click(w, "TvButton8");
        if (mode == SmtpServer::StallsAfterBody)
            QVERIFY(!server.received().isEmpty());
        else
            QTest::qWait(500);
        QVERIFY(sending(w));
        QElapsedTimer t;
        t.start();
        kv::test::click(w, "tryac");
        // Runs the deferred deletions so the closed window is really gone before the check.
        kv::test::flushDeletes();
        QVERIFY(w.isNull());
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
        // A late report would show up as a prompt within this wait; none may come.
        QTest::qWait(100);
        QVERIFY(f.s.prompter.shown.isEmpty());
    }

    // Closing the window does not wait for a send that goes on regardless: the window goes at once;
    // the send ends later by itself, reports nothing to the window that is gone, and lets go of
    // the mailer it held.
    void closingLeavesAnUnstoppableSend()
    {
        SmtpServer server(m_cert, m_key);
        QVERIFY(server.port() > 0);
        kv::test::AppFixture f;
        // The test keeps one reference of its own, so use_count returns to 1 once the window and
        // its send have let go.
        auto mailer = std::make_shared<UnstoppableMailer>();
        QPointer<PreviewWindow> w = previewSendingTo(f, server, mailer);
        kv::test::click(w, "TvButton8");
        QVERIFY(sending(w));
        QElapsedTimer t;
        t.start();
        kv::test::click(w, "tryac");
        kv::test::flushDeletes();
        QVERIFY(w.isNull());
        // Under 300 ms, while the send still has most of its 600 ms sleep ahead.
        QVERIFY2(t.elapsed() < 300, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!mailer->finished);
        // The send finishes by itself and afterwards no one but the test holds the mailer.
        QVERIFY(QTest::qWaitFor([&] { return mailer->finished && mailer.use_count() == 1; }, 3000));
        QTest::qWait(100);
        QVERIFY(f.s.prompter.shown.isEmpty());
    }
};

// QTEST_MAIN provides main(); the .moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TestMail)
#include "tst_mail.moc"
