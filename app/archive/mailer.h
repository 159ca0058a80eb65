#pragma once
// Sending one message through the SMTP server of the mail account: TLS is required and the
// server's certificate verified (direct TLS on port 465, STARTTLS on any other port), the account
// logs in with its user name and password. No widgets; the window maps the outcome to its message.
// The password is used for the login only: it is never written to a log or into a message.
// A send may run on a thread of its own: each send has its own transfer, and a stop request ends it
// within about a second, also while the server's name is being looked up.
#include <QString>

#include <optional>
#include <stop_token>

namespace kv::archive {

struct MailAccount {
    QString server;
    QString port;     // as the settings row holds it; empty means 25
    QString user;     // the account's address, also the login name
    QString password;
};

struct MailMessage {
    QString from;     // the envelope and header sender: an address, with or without a display name
    QString to;       // one recipient, in the same forms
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
    BadAddress,           // the sender or the recipient is no usable mail address
    AttachmentUnreadable,
    ConnectFailed,        // the server cannot be reached
    TlsFailed,            // no secure connection, or the certificate is not trusted
    AuthFailed,           // the server refused the user name or password
    Refused,              // the server refused the sender, the recipient or the message
    TimedOut,
    Cancelled,            // stopped before its end (the window was closed)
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
    // Sends the message; a stop request on `stop` ends the send with MailStatus::Cancelled.
    virtual MailResult send(const MailAccount& account, const MailMessage& message, std::stop_token stop) = 0;
    MailResult send(const MailAccount& account, const MailMessage& message) { return send(account, message, {}); }
};

// Checks the fields that go into the message's header and the envelope: no line breaks.
bool hasLineBreak(const QString& text);
// No line of the headers the mailer composes is longer than this (RFC 2047, RFC 5322), but for an
// address or a message identity longer than that, which cannot be broken.
constexpr qsizetype kHeaderLineLimit = 76;
// The header line "name: text" of a free text (Subject, Organization): the text as it stands when it
// is printable ASCII that a reader gives back unchanged and the line fits; otherwise the text's UTF-8
// in encoded words (RFC 2047), never splitting a character, folded onto continuation lines so that no
// line is longer than kHeaderLineLimit. Lines are separated by CR LF; no line break at the end.
QByteArray textHeader(QByteArrayView name, const QString& text);

// One mail address as typed: "a@b.c", "<a@b.c>", "Ad Soyad <a@b.c>" or "\"Soyad, Ad\" <a@b.c>".
struct MailAddress {
    QString displayName; // without its quotes; empty when none was given
    QString address;     // local-part@domain; a domain with Turkish letters in its ASCII (IDNA) form
};
// nullopt when the text is not one such address (no "@", blanks or a second address in it, a
// bracket left open, letters outside ASCII in the part before "@").
std::optional<MailAddress> parseMailAddress(const QString& text);
// The header line "name: mailbox" of From and To: the display name as it stands or quoted where it
// needs it, in encoded words when it holds non-ASCII letters or does not fit on the line, then the
// address in angle brackets, on a continuation line when it does not fit behind the name.
QByteArray mailboxHeader(QByteArrayView name, const MailAddress& address);

class SmtpMailer : public Mailer {
public:
    struct Options {
        QString caFile;              // trusted certificates; empty: the system's
        int connectTimeoutMs = 15000; // the server's name looked up and the connection made
        int timeoutMs = 120000;      // the whole exchange, the farewell to the server included
        // Each answer of the server, the one to the message included; while the message goes out,
        // the time the server may take none of its bytes.
        int answerTimeoutMs = 30000;
    };
    SmtpMailer();
    explicit SmtpMailer(Options options);
    ~SmtpMailer() override;
    SmtpMailer(const SmtpMailer&) = delete;
    SmtpMailer& operator=(const SmtpMailer&) = delete;

    using Mailer::send;
    MailResult send(const MailAccount& account, const MailMessage& message, std::stop_token stop) override;

    // The address the connection goes to: smtps:// for port 465, smtp:// otherwise; empty when the
    // server or the port is not usable.
    static QString serverUrl(const QString& server, const QString& port);

private:
    Options m_options;
};

} // namespace kv::archive
