#include "archive/mailer.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kv::archive {

bool hasLineBreak(const QString& text)
{
    for (const QChar c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x2028) || c == QChar(0x2029) ||
            c == QChar(0x0085) || c == QChar(0))
            return true;
    return false;
}

namespace {

// Whether a free text goes into its header as it stands: printable ASCII that no reader takes for an
// encoded word and that keeps its blanks at both ends.
bool plainText(const QString& text)
{
    if (text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' ')) || text.contains(QLatin1String("=?")))
        return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// Appends `text` to `line`, whose last line is `column` characters long, as encoded words that fill each
// line up to the limit; a character's bytes are never split between two words. Returns the length of
// the last line.
qsizetype appendEncodedWords(QByteArray& line, qsizetype column, const QString& text)
{
    static constexpr QByteArrayView open = "=?UTF-8?B?";
    static constexpr QByteArrayView close = "?=";
    const auto wordLength = [](qsizetype bytes) { return open.size() + (bytes + 2) / 3 * 4 + close.size(); };
    QByteArray chunk;
    const auto putWord = [&] {
        line += open;
        line += chunk.toBase64();
        line += close;
        column += wordLength(chunk.size());
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, len).toUtf8();
        i += len;
        if (column + wordLength(chunk.size() + bytes.size()) > kHeaderLineLimit) {
            if (!chunk.isEmpty())
                putWord();
            // Folding: the blank that starts the next line separates the words.
            line += "\r\n ";
            column = 1;
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        putWord();
    return column;
}

} // namespace

QByteArray textHeader(QByteArrayView name, const QString& text)
{
    QByteArray line = name.toByteArray() + ": ";
    if (plainText(text) && line.size() + text.size() <= kHeaderLineLimit)
        return line + text.toLatin1();
    appendEncodedWords(line, line.size(), text);
    return line;
}

namespace {

// RFC 5322 atext: what a local part or a display name may hold without quotes.
bool isAtext(QChar c)
{
    if (c.unicode() > 0x7e || c.unicode() <= 0x20)
        return false;
    return c.isLetterOrNumber() || QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(c);
}

bool usableLocalPart(const QString& local)
{
    if (local.isEmpty() || local.size() > 64 || local.startsWith(QLatin1Char('.')) ||
        local.endsWith(QLatin1Char('.')) || local.contains(QLatin1String("..")))
        return false;
    for (const QChar c : local)
        if (!isAtext(c) && c != QLatin1Char('.'))
            return false;
    return true;
}

// The domain in its ASCII form, or empty when it is none: labels of letters, digits and hyphens.
QString usableDomain(const QString& domain)
{
    bool ascii = true;
    for (const QChar c : domain)
        ascii = ascii && c.unicode() < 0x80;
    const QString name = ascii ? domain : QString::fromLatin1(QUrl::toAce(domain));
    if (name.isEmpty() || name.size() > 253)
        return {};
    for (const QString& label : name.split(QLatin1Char('.'))) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-')) || label.endsWith(QLatin1Char('-')))
            return {};
        for (const QChar c : label)
            if (c.unicode() >= 0x80 || !(c.isLetterOrNumber() || c == QLatin1Char('-')))
                return {};
    }
    return name;
}

} // namespace

std::optional<MailAddress> parseMailAddress(const QString& text)
{
    const QString typed = text.trimmed();
    MailAddress out;
    QString address = typed;
    if (typed.endsWith(QLatin1Char('>'))) {
        const qsizetype open = typed.lastIndexOf(QLatin1Char('<'));
        if (open < 0)
            return std::nullopt;
        address = typed.mid(open + 1, typed.size() - open - 2);
        QString name = typed.left(open).trimmed();
        if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'))) {
            // A quoted name: backslash takes the next character as it is; no bare quote inside.
            QString unquoted;
            const QString inner = name.mid(1, name.size() - 2);
            for (qsizetype i = 0; i < inner.size(); ++i) {
                if (inner.at(i) == QLatin1Char('\\') && i + 1 < inner.size())
                    unquoted += inner.at(++i);
                else if (inner.at(i) == QLatin1Char('"') || inner.at(i) == QLatin1Char('\\'))
                    return std::nullopt;
                else
                    unquoted += inner.at(i);
            }
            name = unquoted;
        } else if (name.contains(QLatin1Char('"')) || name.contains(QLatin1Char('<')) || name.contains(QLatin1Char('>'))) {
            return std::nullopt;
        }
        out.displayName = name;
    }
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    if (at <= 0 || !usableLocalPart(address.left(at)))
        return std::nullopt;
    const QString domain = usableDomain(address.mid(at + 1));
    if (domain.isEmpty())
        return std::nullopt;
    out.address = address.left(at) + QLatin1Char('@') + domain;
    return out;
}

QByteArray mailboxHeader(QByteArrayView name, const MailAddress& a)
{
    QByteArray line = name.toByteArray() + ": ";
    const QByteArray address = a.address.toLatin1();
    if (a.displayName.isEmpty())
        return line + address;
    bool atoms = true;   // words of atext between single blanks: goes as it is
    bool ascii = true;   // printable ASCII: goes as a quoted string
    for (const QChar c : a.displayName) {
        atoms = atoms && (isAtext(c) || c == QLatin1Char(' '));
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() <= 0x7e;
    }
    QByteArray shown;
    if (atoms && !a.displayName.contains(QLatin1String("  ")) && a.displayName.trimmed() == a.displayName) {
        shown = a.displayName.toLatin1();
    } else if (ascii) {
        shown = a.displayName.toLatin1();
        shown.replace("\\", "\\\\").replace("\"", "\\\"");
        shown = '"' + shown + '"';
    }
    qsizetype column = line.size();
    if (!shown.isEmpty() && column + shown.size() <= kHeaderLineLimit) {
        line += shown;
        column += shown.size();
    } else {
        column = appendEncodedWords(line, column, a.displayName);
    }
    const QByteArray bracketed = '<' + address + '>';
    line += column + 1 + bracketed.size() <= kHeaderLineLimit ? QByteArray(" ") : QByteArray("\r\n ");
    return line + bracketed;
}

namespace {

struct CurlFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

MailResult result(MailStatus s, const QString& detail = {}) { return {s, detail}; }

// Whether a server name can stand in a URL as it is: a host name, an IPv4 address or an IPv6
// address in brackets.
bool usableHost(const QString& host)
{
    if (host.isEmpty())
        return false;
    for (const QChar c : host) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('-') ||
                        c == QLatin1Char(':') || c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('_');
        if (!ok)
            return false;
    }
    return true;
}

MailStatus statusOf(CURLcode code, long response)
{
    switch (code) {
    case CURLE_OK: return MailStatus::Sent;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT: return MailStatus::ConnectFailed;
    case CURLE_OPERATION_TIMEDOUT: return MailStatus::TimedOut;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS: return MailStatus::TlsFailed;
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR: return MailStatus::AuthFailed;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return MailStatus::BadSettings;
    case CURLE_READ_ERROR: return MailStatus::AttachmentUnreadable;
    default: return response >= 400 ? MailStatus::Refused : MailStatus::Failed;
    }
}

} // namespace

SmtpMailer::SmtpMailer() : SmtpMailer(Options{}) {}

SmtpMailer::SmtpMailer(Options options) : m_options(std::move(options)) { curl_global_init(CURL_GLOBAL_DEFAULT); }

SmtpMailer::~SmtpMailer() { curl_global_cleanup(); }

namespace {

// Where the server is: its name or address as typed, without the blanks around, and the port.
struct ServerPlace {
    QString host;
    int port = 25;
};

std::optional<ServerPlace> serverPlace(const QString& server, const QString& port)
{
    ServerPlace place{server.trimmed()};
    if (!usableHost(place.host))
        return std::nullopt;
    if (!port.trimmed().isEmpty()) {
        bool ok = false;
        place.port = port.trimmed().toInt(&ok);
        if (!ok || place.port <= 0 || place.port > 65535)
            return std::nullopt;
    }
    return place;
}

// Whether the server is given by its IPv4 or IPv6 address (the latter with or without brackets).
bool isNumericHost(const QString& host)
{
    QString bare = host;
    if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']')))
        bare = bare.mid(1, bare.size() - 2);
    const QByteArray text = bare.toLatin1();
    in_addr v4{};
    in6_addr v6{};
    return ::inet_pton(AF_INET, text.constData(), &v4) == 1 || ::inet_pton(AF_INET6, text.constData(), &v6) == 1;
}

// A lookup of the server's name, shared by the send that waits for it and the thread that does it.
struct Lookup {
    std::mutex mutex;
    std::condition_variable_any changed;
    bool finished = false;
    int error = 0;
    std::vector<std::string> addresses; // numeric, IPv6 in brackets, in the order the system gave them
};

struct LookupResult {
    enum End { Found,
               Failed,
               TimedOut,
               Cancelled };
    End end = Failed;
    std::vector<std::string> addresses;
    QString detail;
};

// Looks the name up with a deadline. The system's lookup cannot be broken off, and the library's
// own one waits for it to its end, whatever its time-out: so the lookup runs on a thread of its own
// that is left to finish by itself once the send stops waiting (deadline or stop request). That
// thread touches nothing but the state it shares with the send, which goes with the last of them.
LookupResult lookUp(const QString& host, std::chrono::steady_clock::time_point deadline, const std::stop_token& stop)
{
    auto state = std::make_shared<Lookup>();
    try {
        std::thread([state, name = host.toStdString()] {
            addrinfo hints{};
            hints.ai_family = AF_UNSPEC;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* found = nullptr;
            const int error = ::getaddrinfo(name.c_str(), nullptr, &hints, &found);
            std::vector<std::string> addresses;
            for (const addrinfo* a = error == 0 ? found : nullptr; a; a = a->ai_next) {
                char text[INET6_ADDRSTRLEN] = {};
                std::string shown;
                if (a->ai_family == AF_INET &&
                    ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr, text, sizeof text))
                    shown = text;
                else if (a->ai_family == AF_INET6 &&
                         ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr, text,
                                     sizeof text))
                    shown = '[' + std::string(text) + ']';
                if (!shown.empty() && std::find(addresses.begin(), addresses.end(), shown) == addresses.end())
                    addresses.push_back(shown);
            }
            if (found)
                ::freeaddrinfo(found);
            {
                const std::lock_guard lock(state->mutex);
                state->finished = true;
                state->error = error;
                state->addresses = std::move(addresses);
            }
            state->changed.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return {LookupResult::Failed, {}, QStringLiteral("Ad çözümlemesi başlatılamadı.")};
    }
    std::unique_lock lock(state->mutex);
    if (!state->changed.wait_until(lock, stop, deadline, [&] { return state->finished; }))
        return {stop.stop_requested() ? LookupResult::Cancelled : LookupResult::TimedOut, {}, {}};
    if (state->error != 0 || state->addresses.empty())
        return {LookupResult::Failed, {}, state->error != 0 ? QString::fromLocal8Bit(::gai_strerror(state->error)) : QString()};
    return {LookupResult::Found, std::move(state->addresses), {}};
}

} // namespace

QString SmtpMailer::serverUrl(const QString& server, const QString& port)
{
    const std::optional<ServerPlace> place = serverPlace(server, port);
    if (!place)
        return {};
    // A bare IPv6 address gets its brackets.
    const QString& host = place->host;
    const QString shownHost = host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('['))
                                  ? QLatin1Char('[') + host + QLatin1Char(']')
                                  : host;
    const QString scheme = place->port == 465 ? QStringLiteral("smtps") : QStringLiteral("smtp");
    return scheme + QStringLiteral("://") + shownHost + QLatin1Char(':') + QString::number(place->port);
}

namespace {

// The sockets of one transfer. Shutting them down ends every wait of the library on the server at
// once, the ones inside a stage that wait without returning included.
struct Sockets {
    std::mutex mutex;
    std::vector<curl_socket_t> open;
    bool stopped = false;

    void shutDown()
    {
        const std::lock_guard lock(mutex);
        stopped = true;
        for (const curl_socket_t fd : open)
            ::shutdown(fd, SHUT_RDWR);
    }
};

// What the transfer's progress function watches: a stop request, the end of the time allowed for
// the whole exchange, and the time the server takes to take the message and answer it.
struct Watch {
    std::stop_token stop;
    QDeadlineTimer deadline;
    int answerTimeoutMs = 0;
    curl_off_t uploaded = 0;
    QDeadlineTimer answerDeadline{QDeadlineTimer::Forever}; // from the message's last byte that went out
    bool cancelled = false;
    bool expired = false;
    Sockets sockets;
};

// Called by the library at least once a second in every stage of the exchange, the waits for an
// answer included; a non-zero return ends the transfer without sending anything more.
int watchTransfer(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
{
    auto* w = static_cast<Watch*>(data);
    // Once the message has begun, the server takes its next bytes or, when all are out, answers it
    // within the time for one answer. The library's own limit per answer is not enough after the
    // message: when it runs out there, the library still says farewell to the server and waits as
    // long once more.
    if (uploaded != w->uploaded) {
        w->uploaded = uploaded;
        w->answerDeadline.setRemainingTime(w->answerTimeoutMs);
    }
    w->cancelled = w->cancelled || w->stop.stop_requested();
    w->expired = w->expired || w->deadline.hasExpired() || w->answerDeadline.hasExpired();
    if (!w->cancelled && !w->expired)
        return 0;
    // Nothing more is waited for, the farewell's answer neither.
    w->sockets.shutDown();
    return 1;
}

curl_socket_t openSocket(void* data, curlsocktype, curl_sockaddr* address)
{
    auto* s = static_cast<Sockets*>(data);
    const std::lock_guard lock(s->mutex);
    if (s->stopped)
        return CURL_SOCKET_BAD;
    const curl_socket_t fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (fd != CURL_SOCKET_BAD)
        s->open.push_back(fd);
    return fd;
}

int closeSocket(void* data, curl_socket_t fd)
{
    auto* s = static_cast<Sockets*>(data);
    const std::lock_guard lock(s->mutex);
    std::erase(s->open, fd);
    return ::close(fd);
}

// Runs the transfer of `c` to its end. A stop request wakes the wait and shuts the connection.
CURLcode perform(CURL* c, Watch& watch)
{
    curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, openSocket);
    curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, &watch.sockets);
    curl_easy_setopt(c, CURLOPT_CLOSESOCKETFUNCTION, closeSocket);
    curl_easy_setopt(c, CURLOPT_CLOSESOCKETDATA, &watch.sockets);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, watchTransfer);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &watch);
    // CURL and CURLM are both void: the multi handle needs its own deleter.
    const auto multiCleanup = [](CURLM* handle) { curl_multi_cleanup(handle); };
    std::unique_ptr<CURLM, decltype(multiCleanup)> multi(curl_multi_init(), multiCleanup);
    if (!multi || curl_multi_add_handle(multi.get(), c) != CURLM_OK)
        return CURLE_FAILED_INIT;
    CURLM* m = multi.get();
    Sockets& sockets = watch.sockets;
    std::stop_callback wake(watch.stop, [m, &sockets] {
        sockets.shutDown();
        curl_multi_wakeup(m);
    });
    CURLcode code = CURLE_FAILED_INIT;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(m, &running) != CURLM_OK)
            break;
        if (running == 0) {
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(m, &left))
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == c)
                    code = msg->data.result;
            break;
        }
        // The handle is never taken out while it runs (that would end the message as if it were
        // complete): a stop or the deadline ends it through the progress function.
        const int wait = int(std::clamp<qint64>(watch.deadline.remainingTime(), 10, 500));
        if (curl_multi_poll(m, nullptr, 0, wait, nullptr) != CURLM_OK)
            break;
    }
    curl_multi_remove_handle(m, c);
    return code; // the multi handle goes before the watch's sockets, and closes what is still open
}

// --- Checks -------------------------------------------------------------------------------------

// What the checks hand on to the exchange: where the server is, and the two mailboxes.
struct Envelope {
    QString url;
    ServerPlace place;
    MailAddress sender;
    MailAddress recipient;
};

// The checks made before anything goes out, in this order: no line break in what goes into the
// headers and the envelope, nor in the password; a usable server and port; the account's address
// as sender; the recipient. The refusal, or nothing when the send may go on.
std::optional<MailResult> checkSend(const MailAccount& account, const MailMessage& message, Envelope& envelope)
{
    for (const QString* field : {&message.from, &message.to, &message.subject, &message.organization,
                                 &message.replyTo, &account.user, &account.server, &account.port})
        if (hasLineBreak(*field))
            return result(MailStatus::LineBreakInHeader);
    if (hasLineBreak(account.password))
        return result(MailStatus::BadSettings, QStringLiteral("Şifre satır sonu içeriyor."));
    envelope.url = SmtpMailer::serverUrl(account.server, account.port);
    const std::optional<ServerPlace> place = serverPlace(account.server, account.port);
    if (envelope.url.isEmpty() || !place)
        return result(MailStatus::BadSettings, QStringLiteral("Sunucu adı ya da bağlantı noktası kullanılamıyor."));
    envelope.place = *place;
    if (message.from.trimmed().isEmpty())
        return result(MailStatus::BadSettings, QStringLiteral("Hesabın e-posta adresi boş."));
    const std::optional<MailAddress> sender = parseMailAddress(message.from);
    if (!sender)
        return result(MailStatus::BadSettings,
                      QStringLiteral("Hesabın e-posta adresi geçerli bir adres değil: %1").arg(message.from.trimmed()));
    envelope.sender = *sender;
    const std::optional<MailAddress> recipient = parseMailAddress(message.to);
    if (!recipient)
        return result(MailStatus::BadAddress, message.to.trimmed());
    envelope.recipient = *recipient;
    return std::nullopt;
}

// --- Attachment ---------------------------------------------------------------------------------

struct Attachment {
    QByteArray bytes;
    QString name; // the file's own name, without its folder
};

// Reads the file to attach whole, before anything goes out: a file that cannot be read is refused.
std::optional<MailResult> readAttachment(const QString& path, Attachment& attachment)
{
    QFile file(path);
    if (path.isEmpty() || !QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return result(MailStatus::AttachmentUnreadable, path);
    attachment.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return result(MailStatus::AttachmentUnreadable, path);
    attachment.name = QFileInfo(file).fileName();
    return std::nullopt;
}

// --- Transport ----------------------------------------------------------------------------------

// Looks the server's name up by `deadline` (a server given by its address needs none). On success
// `resolveEntry` holds what the library connects to, so that it connects to the addresses found
// while it checks the certificate against the name; else the failure.
std::optional<MailResult> lookUpServer(const ServerPlace& place, std::chrono::steady_clock::time_point deadline,
                                       const std::stop_token& stop, std::string& resolveEntry)
{
    if (isNumericHost(place.host))
        return std::nullopt;
    const LookupResult found = lookUp(place.host, deadline, stop);
    switch (found.end) {
    case LookupResult::Found: break;
    case LookupResult::Cancelled: return result(MailStatus::Cancelled);
    case LookupResult::TimedOut:
        return result(MailStatus::ConnectFailed, QStringLiteral("Sunucunun adı zamanında çözülemedi: %1").arg(place.host));
    case LookupResult::Failed:
        return result(MailStatus::ConnectFailed,
                      QStringLiteral("Sunucunun adı çözülemedi: %1 %2").arg(place.host, found.detail).trimmed());
    }
    resolveEntry = place.host.toStdString() + ':' + std::to_string(place.port) + ':';
    for (std::size_t i = 0; i < found.addresses.size(); ++i)
        resolveEntry += (i ? "," : "") + found.addresses[i];
    return std::nullopt;
}

// The lists the library reads from while the transfer runs.
struct Connection {
    std::unique_ptr<curl_slist, CurlFree> resolve;
    std::unique_ptr<curl_slist, CurlFree> recipients;
};

// Sets where and how `c` connects: the server over TLS with its certificate verified, the login,
// the envelope's sender and recipient, and the limits that are left after `spentMs`.
Connection setConnection(CURL* c, const SmtpMailer::Options& options, const MailAccount& account,
                         const Envelope& envelope, const std::string& resolveEntry, qint64 spentMs)
{
    // The library keeps its own copies of the texts it is given.
    const QByteArray url = envelope.url.toUtf8();
    const QByteArray caFile = QFile::encodeName(options.caFile);
    const QByteArray user = account.user.toUtf8();
    QByteArray password = account.password.toUtf8();
    const QByteArray from = "<" + envelope.sender.address.toLatin1() + ">";
    const QByteArray to = "<" + envelope.recipient.address.toLatin1() + ">";

    Connection connection;
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    if (!resolveEntry.empty()) {
        connection.resolve.reset(curl_slist_append(nullptr, resolveEntry.c_str()));
        curl_easy_setopt(c, CURLOPT_RESOLVE, connection.resolve.get());
    }
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    password.fill('\0');
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    connection.recipients.reset(curl_slist_append(nullptr, to.constData()));
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, connection.recipients.get());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(std::max<qint64>(1, options.connectTimeoutMs - spentMs)));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(std::max<qint64>(1, options.timeoutMs - spentMs)));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long((std::max(1, options.answerTimeoutMs) + 999) / 1000));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // One connection per send, closed when the send ends: nothing is left to a later farewell.
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    return connection;
}

// --- Message ------------------------------------------------------------------------------------

// The message as the library sends it: its header lines and its parts.
struct Composed {
    std::unique_ptr<curl_slist, CurlFree> headers;
    std::unique_ptr<curl_mime, CurlFree> parts;
};

// Composes the message `c` sends: the header lines (date, identity, sender, recipient, subject,
// organisation, reply address), the text as HTML and the attachment, if any.
Composed compose(CURL* c, const Envelope& envelope, const MailMessage& message,
                 const std::optional<Attachment>& attachment)
{
    const QString& sender = envelope.sender.address;
    const QByteArray domain = sender.mid(sender.lastIndexOf(QLatin1Char('@')) + 1).toLatin1();
    const QByteArray headerLines[] = {
        "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1(),
        "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@" + domain + ">",
        mailboxHeader("From", envelope.sender),
        mailboxHeader("To", envelope.recipient),
        textHeader("Subject", message.subject),
        textHeader("Organization", message.organization),
        "Reply-To: " + message.replyTo.toUtf8(),
    };
    Composed composed;
    curl_slist* headerList = nullptr;
    for (const QByteArray& h : headerLines)
        headerList = curl_slist_append(headerList, h.constData());
    composed.headers.reset(headerList);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, composed.headers.get());

    // The library keeps its own copies of the parts' data, names and types.
    composed.parts.reset(curl_mime_init(c));
    const QByteArray body = message.htmlBody.toUtf8();
    curl_mimepart* text = curl_mime_addpart(composed.parts.get());
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, "text/html; charset=utf-8");
    curl_mime_encoder(text, "quoted-printable");
    if (attachment) {
        const QByteArray name = attachment->name.toUtf8();
        const QByteArray type = QMimeDatabase().mimeTypeForData(attachment->bytes).name().toLatin1();
        curl_mimepart* file = curl_mime_addpart(composed.parts.get());
        curl_mime_data(file, attachment->bytes.constData(), size_t(attachment->bytes.size()));
        curl_mime_filename(file, name.constData());
        curl_mime_type(file, type.isEmpty() ? "application/octet-stream" : type.constData());
        curl_mime_encoder(file, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, composed.parts.get());
    return composed;
}

// --- The exchange -------------------------------------------------------------------------------

// The exchange with the server, within the limits of `options`, and its outcome.
MailResult transfer(const SmtpMailer::Options& options, const MailAccount& account, const Envelope& envelope,
                    const MailMessage& message, const std::optional<Attachment>& attachment, std::stop_token stop)
{
    // The limits run from here: looking up the server's name counts against the connect limit.
    const auto begun = std::chrono::steady_clock::now();
    Watch watch{stop, QDeadlineTimer(std::max(0, options.timeoutMs)), std::max(0, options.answerTimeoutMs)};
    std::string resolveEntry;
    const auto connectBy = begun + std::chrono::milliseconds(std::max(0, options.connectTimeoutMs));
    if (std::optional<MailResult> failed = lookUpServer(envelope.place, connectBy, stop, resolveEntry))
        return *failed;
    const qint64 spentMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun).count();

    std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    if (!curl)
        return result(MailStatus::Failed, QStringLiteral("E-posta kitaplığı başlatılamadı."));
    CURL* c = curl.get();
    char errors[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errors);
    const Connection connection = setConnection(c, options, account, envelope, resolveEntry, spentMs);
    const Composed composed = compose(c, envelope, message, attachment);

    const CURLcode code = perform(c, watch);
    long response = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response);
    if (code == CURLE_OK)
        return result(MailStatus::Sent);
    if (watch.cancelled || stop.stop_requested())
        return result(MailStatus::Cancelled);
    if (watch.expired)
        return result(MailStatus::TimedOut);
    QString detail = QString::fromUtf8(errors).trimmed();
    if (detail.isEmpty())
        detail = QString::fromUtf8(curl_easy_strerror(code));
    if (response > 0)
        detail += QStringLiteral(" (%1)").arg(response);
    return result(statusOf(code, response), detail);
}

} // namespace

MailResult SmtpMailer::send(const MailAccount& account, const MailMessage& message, std::stop_token stop)
{
    Envelope envelope;
    if (std::optional<MailResult> refused = checkSend(account, message, envelope))
        return *refused;
    std::optional<Attachment> attachment;
    if (message.attachmentPath) {
        attachment.emplace();
        if (std::optional<MailResult> unreadable = readAttachment(*message.attachmentPath, *attachment))
            return *unreadable;
    }
    return transfer(m_options, account, envelope, message, attachment, std::move(stop));
}

} // namespace kv::archive
