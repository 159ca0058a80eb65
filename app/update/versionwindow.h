#pragma once
// The version check window (update, " Yeni Sürüm Kontrolü"): reads the maker's version page when
// the user asks, shows its fields next to the installed versions, tells whether a newer version
// exists and downloads it into the user's download folder. It is the program's only window while
// it is open: "Kapat" starts the start sequence again; the page error and the title bar's close
// box end the program.
#include <QNetworkReply>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QNetworkAccessManager;
class QPlainTextEdit;
class QTimer;
class QuintosXPProgressBar;
class vrbutton;

namespace kv::ui {
class AppContext;
}

namespace kv::update {

class FileDownloader;
struct DownloadError;

class VersionWindow : public QWidget {
    Q_OBJECT
public:
    explicit VersionWindow(kv::ui::AppContext& ctx, QWidget* parent = nullptr);
    ~VersionWindow() override;

    static constexpr const char* kName = "update";

    // The time the version page may take, from the request to its last byte (30 s unless set
    // otherwise), for a read begun later.
    void setPageTimeLimit(int ms) { m_pageTimeLimitMs = ms; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // "Sürüm Kontrolü Yap": reads the version page (asynchronously) and shows it.
    void checkVersion();
    // The hidden box Text1 (the page's program version): a change compares the versions.
    void setText1(const QString& text);
    // The download button's click: starts, cancels or arms the download, by its caption.
    void commandClicked();
    // "Kapat": cancels a running download, starts the start sequence again and closes.
    void closeToStart();
    // Timer1's tick: the installed versions into ks and kvts.
    void refreshInstalled();

    bool takePageBytes(QNetworkReply* reply);
    void pageArrived(QNetworkReply* reply);
    void pageFailed();
    void dropPageReply();
    void pageTimedOut();
    void compareVersions();
    void downloadProgress(const QString& percent);
    void downloadComplete();
    void downloadError(const kv::update::DownloadError& error);
    void downloadFailed(const QString& message);

    kv::ui::AppContext& m_ctx;
    QLabel* m_Label8 = nullptr;  // program code
    QLabel* m_Label11 = nullptr; // update date
    QLabel* m_ks = nullptr;      // installed program version
    QLabel* m_Label3 = nullptr;  // latest program version
    QLabel* m_kvts = nullptr;    // installed database version
    QLabel* m_Label4 = nullptr;  // latest database version
    QPlainTextEdit* m_xpText1 = nullptr;                     // "Güncelleme Notu :"
    QLabel* m_bekleyin = nullptr;                            // the red notice
    QuintosXPProgressBar* m_QuintosXPProgressBar1 = nullptr; // the waiting bar
    QuintosXPProgressBar* m_ProgressBar = nullptr;           // the download's progress
    vrbutton* m_MyButton1 = nullptr;                         // "Sürüm Kontrolü Yap"
    vrbutton* m_Command = nullptr;                           // the download button; its caption tells its state
    vrbutton* m_RuvexXPButton1 = nullptr;                    // "Kapat"
    QTimer* m_Timer1 = nullptr;
    FileDownloader* m_FileDownloader = nullptr;
    QNetworkAccessManager* m_Inet1 = nullptr;
    QPointer<QNetworkReply> m_pageReply;
    QTimer* m_pageTimer = nullptr; // the time left for the page
    int m_pageTimeLimitMs;
    QByteArray m_pageBody; // the page's bytes read so far

    // The hidden boxes.
    QString m_Text1;       // the page's program version
    QString m_Text;        // the page's download address
    QString m_mevcutsurum; // surum.surum
    QString m_vts;         // surum.vt_surum

    // Where downloads go: the user's download folder.
    QString m_downloadFolder;
    bool m_goingToStart = false;
};

using update = VersionWindow;

} // namespace kv::update
