#pragma once
// FileDownloader: fetches one file from an http or https address into a local file, piece by
// piece, and tells its host about the start, the progress, the completion and every error through
// signals. It works asynchronously on the user-interface thread: DownloadFile starts the transfer
// and returns at once; DownloadFinished(result) tells the end, after the other signals.
//
// The request asks for the whole file from its first byte ("Range: bytes=0-") without any content
// encoding, so that the announced size and the bytes written compare; an answer with a part of the
// file (206) is taken only when its "Content-Range" covers the whole of it; a redirection is not
// followed. The bytes are written into a new hidden file of the target's folder, which takes the
// target's name only when every announced byte has arrived: a download that fails or is cancelled
// leaves no file behind and whatever had the target's name untouched. The folder is held open from
// the start of the file stage: a folder moved or renamed meanwhile gets the complete file, or keeps
// nothing of a failed one, and its old place gets nothing. A target that is not a regular file (a
// link, a folder, a pipe, a device) is refused. Nothing downloaded is ever opened or run.
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QAuthenticator;
class QNetworkAccessManager;

namespace kv::update {

// Why a download failed.
enum class DownloadFailure {
    BadAddress,        // not an http or https address with a host
    NoConnection,      // the server could not be reached, or went away before it answered
    RequestFailed,     // the request failed otherwise (detail: the network layer's words)
    NothingToDownload, // the server answered without content, or announced no bytes
    Unauthorised,      // 401
    NotFound,          // 404 (detail: the address)
    UnexpectedStatus,  // any other status but 200 and 206, or a 206 with a part of the file only
                       // (detail: the status line, and the part it names)
    SizeOverflow,      // the announced size does not fit
    NoSpace,           // the file system has less free space than announced
    Incomplete,        // fewer or more bytes than announced
    FileNotWritten,    // the file could not be made or written (code and detail: the system's)
};

struct DownloadError {
    DownloadFailure failure = DownloadFailure::RequestFailed;
    QString detail;
    int code = 0;
};

// The message shown to the user for a failed download.
QString downloadErrorText(const DownloadError& error);

class FileDownloader : public QObject {
    Q_OBJECT
public:
    explicit FileDownloader(QObject* parent = nullptr);
    // A running download stops; its incomplete file is deleted; no signal is emitted.
    ~FileDownloader() override;

    // The body is read and written in pieces of at most this many bytes.
    static constexpr int kPieceSize = 1024;
    // A transfer that stays silent for this long ends as failed.
    static constexpr int kTimeoutMs = 30000;

    // Sets the cancel flag: a running download stops at once, an incomplete file is deleted and no
    // error is reported; DownloadFinished(false) follows.
    void Cancel();
    // Starts downloading `url` into `saveAs` (a full path). The user name and password go only to
    // an https server that asks for them. False, and nothing done, while a download is running.
    bool DownloadFile(const QString& url, const QString& saveAs, const QString& userName = {},
                      const QString& password = {});
    bool isDownloading() const { return m_busy; }

    // The free bytes of the file system that holds `folder` (-1 when unknown: no check). The
    // default asks the operating system.
    using FreeSpaceProbe = std::function<qint64(const QString& folder)>;
    void setFreeSpaceProbe(FreeSpaceProbe probe);

signals:
    // Once for each error; downloadErrorText gives its message for the user.
    void DownloadErrors(const kv::update::DownloadError& error);
    // At the start of every download: "Dosya Bilgisi".
    void DownloadEvents(const QString& status);
    // When every announced byte arrived and no cancel was requested.
    void DowloadComplete();
    // After every piece: the bytes received as a whole percentage of the announced size.
    void DownloadProgress(const QString& percent);
    // The end of every download started: true only after a complete download that was not
    // cancelled.
    void DownloadFinished(bool result);

private:
    class Emitting;
    void pump();
    bool takeHeaders();
    void readPieces();
    QString statusLine() const;
    bool prepareFile();
    bool targetIsWritable();
    bool writePiece(const QByteArray& piece);
    void fail(DownloadError error);
    void failFile(int error);
    void finish();
    void detachReply();
    bool closeFile();
    void removePartFile();
    void closeFolder();
    void authenticate(QNetworkReply* reply, QAuthenticator* authenticator);

    QNetworkAccessManager* m_net = nullptr;
    QPointer<QNetworkReply> m_reply;
    FreeSpaceProbe m_freeSpace;

    // The cancel flag: cleared at the start, set by Cancel and by every error.
    bool m_cancel = false;
    bool m_busy = false;
    int m_emitting = 0;       // signals being delivered: the transfer waits for them
    bool m_headersTaken = false;
    qint64 m_received = 0;
    qint64 m_announced = 0;
    int m_fd = -1;
    int m_dirFd = -1;      // the target's folder, held from the start of the file stage
    QByteArray m_partName; // the file being written in it, named after the target once complete
    QByteArray m_name;     // the target's name in it
    QString m_saveAs;
    QString m_userName;
    QString m_password;
    bool m_credentialsOffered = false;
    std::optional<DownloadError> m_error; // the error to report when the download ends
};

} // namespace kv::update
