#pragma once
// Local HTTP servers on 127.0.0.1 for the update tests: python3's http.server serving a folder,
// and a scripted server that answers every request with a given head and body, all at once or a
// few bytes at a time, and can stall, close half-way, never answer or never end. It records the
// requests.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace kv::test {

// python3 -m http.server on a free port of 127.0.0.1, serving `folder`.
class PythonHttpServer {
public:
    explicit PythonHttpServer(const QString& folder)
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            return;
        m_process.setProgram(python);
        m_process.setArguments({QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                                QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"),
                                folder, QStringLiteral("0")});
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return;
        // "Serving HTTP on 127.0.0.1 port 40123 (http://127.0.0.1:40123/) ..."
        static const QRegularExpression portLine(QStringLiteral("port (\\d+)"));
        QByteArray out;
        QElapsedTimer t;
        t.start();
        while (m_port == 0 && t.elapsed() < 10000 && m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(200);
            out += m_process.readAll();
            if (const auto m = portLine.match(QString::fromLatin1(out)); m.hasMatch())
                m_port = m.captured(1).toUShort();
        }
    }
    ~PythonHttpServer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000)) {
                m_process.kill();
                m_process.waitForFinished(5000);
            }
        }
    }
    PythonHttpServer(const PythonHttpServer&) = delete;
    PythonHttpServer& operator=(const PythonHttpServer&) = delete;

    bool running() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path); }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

// One scripted answer.
struct ScriptedReply {
    QByteArray head;          // status line and headers, without the blank line
    QByteArray body;
    int piece = 0;            // bytes per write; 0: everything at once
    int intervalMs = 0;       // pause between pieces
    int sendBytes = -1;       // the body bytes sent (-1: all); then it stalls or closes
    bool closeAfter = true;   // close once sent; false: keep the connection open (stall)
    bool answer = true;       // false: read the request and never answer
    bool endless = false;     // with piece: the body is sent again and again, without end
};

class ScriptedHttpServer : public QObject {
public:
    ScriptedHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection())
                accept(s);
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path); }

    ScriptedReply reply;
    QList<QByteArray> requests;   // each request's head as received
    qint64 bodyBytesSent = 0;
    // Connections the client has not closed yet.
    int openConnections() const
    {
        int n = 0;
        for (const QTcpSocket* s : findChildren<QTcpSocket*>())
            if (s->state() == QAbstractSocket::ConnectedState)
                ++n;
        return n;
    }

    // The head of a complete answer: status line, Content-Length when given, extra headers.
    static QByteArray head(const QByteArray& status, qint64 length = -1, const QByteArray& extra = {})
    {
        QByteArray h = "HTTP/1.1 " + status + "\r\n";
        if (length >= 0)
            h += "Content-Length: " + QByteArray::number(length) + "\r\n";
        h += extra;
        h += "Connection: close";
        return h;
    }

private:
    void accept(QTcpSocket* s)
    {
        s->setParent(this);
        auto* buffer = new QByteArray;
        QObject::connect(s, &QObject::destroyed, [buffer] { delete buffer; });
        QObject::connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] {
            if (buffer->contains("\r\n\r\n")) { // answered: whatever follows is not read
                s->readAll();
                return;
            }
            *buffer += s->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            requests.append(buffer->left(end));
            answer(s);
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }

    void answer(QTcpSocket* s)
    {
        const ScriptedReply r = reply;
        if (!r.answer)
            return;
        if (r.head.isEmpty()) { // close without a word
            s->disconnectFromHost();
            return;
        }
        s->write(r.head + "\r\n\r\n");
        s->flush();
        const QByteArray body = r.sendBytes < 0 ? r.body : r.body.left(r.sendBytes);
        if (r.piece <= 0) {
            s->write(body);
            bodyBytesSent += body.size();
            s->flush();
            end(s, r);
            return;
        }
        auto* timer = new QTimer(s);
        auto offset = std::make_shared<qsizetype>(0);
        QPointer<QTcpSocket> socket(s);
        QObject::connect(timer, &QTimer::timeout, s, [this, socket, timer, offset, body, r] {
            if (!socket)
                return;
            if (*offset >= body.size() && r.endless)
                *offset = 0;
            if (*offset >= body.size()) {
                timer->stop();
                end(socket, r);
                return;
            }
            const QByteArray piece = body.mid(*offset, r.piece);
            *offset += piece.size();
            socket->write(piece);
            socket->flush();
            bodyBytesSent += piece.size();
        });
        timer->start(r.intervalMs);
    }

    static void end(QTcpSocket* s, const ScriptedReply& r)
    {
        if (r.closeAfter)
            s->disconnectFromHost();
    }

    QTcpServer m_server;
};

// A port of 127.0.0.1 on which nothing listens.
inline quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace kv::test
