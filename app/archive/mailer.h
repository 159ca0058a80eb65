#pragma once
// Sending one message through the SMTP server of the mail account: TLS is required and the
// server's certificate verified (direct TLS on port 465, STARTTLS on any other port), the account
// logs in with its user name and password. No widgets; the window maps the outcome to its message.
// The password is used for the login only: it is never written to a log or into a message.
#include <QString>
#include <optional>

namespace kv::archive {

struct MailAccount {
    QString server;
    QString port;     // as the settings row holds it; empty means 25
    QString user;     // the account's address, also the login name
    QString password;
};

struct MailMessage {
    QString from;     // the envelope and header sender
    QString to;       // one recipient
    QString subject;
    QString htmlBody; // sent as it stands, as HTML
    QString organization;
    QString replyTo;
    std::optional<QString> attachmentPath;
};

enum class MailStatus {
    Sent,
    BadSettings,          // server, port or account address missing or not usable
    LineBreakInHeader,    // a header field holds a line break
    AttachmentUnreadable,
    ConnectFailed,        // the server cannot be reached
    TlsFailed,            // no secure connection, or the certificate is not trusted
    AuthFailed,           // the server refused the user name or password
    Refused,              // the server refused the sender, the recipient or the message
    TimedOut,
    Failed,
};

struct MailResult {
    MailStatus status = MailStatus::Failed;
    QString detail; // the server's or the library's text, without secrets
    bool ok() const { return status == MailStatus::Sent; }
};

class Mailer {
public:
    virtual ~Mailer() = default;
    virtual MailResult send(const MailAccount& account, const MailMessage& message) = 0;
};

// Checks the fields that go into the message's header and the envelope: no line breaks.
bool hasLineBreak(const QString& text);
// A header value in the form mail headers carry non-ASCII text (RFC 2047 encoded words, UTF-8).
QByteArray encodedHeaderValue(const QString& text);

class SmtpMailer : public Mailer {
public:
    struct Options {
        QString caFile;              // trusted certificates; empty: the system's
        int connectTimeoutMs = 15000;
        int timeoutMs = 120000;      // the whole exchange
    };
    SmtpMailer();
    explicit SmtpMailer(Options options);
    ~SmtpMailer() override;
    SmtpMailer(const SmtpMailer&) = delete;
    SmtpMailer& operator=(const SmtpMailer&) = delete;

    MailResult send(const MailAccount& account, const MailMessage& message) override;

    // The address the connection goes to: smtps:// for port 465, smtp:// otherwise; empty when the
    // server or the port is not usable.
    static QString serverUrl(const QString& server, const QString& port);

private:
    Options m_options;
};

} // namespace kv::archive
