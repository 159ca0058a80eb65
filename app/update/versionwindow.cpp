#include "update/versionwindow.h"

#include "core/urls.h"
#include "core/versionpage.h"
#include "data/settings.h"
#include "quintosxpprogressbar.h"
#include "ui/appcontext.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/placement.h"
#include "update/filedownloader.h"
#include "vrbutton.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>

namespace kv::update {

using kv::core::MsgIcon;

namespace {

// Captions of the download button, which tell its state.
const QString kPrepare = QStringLiteral("Güncellemeleri Hazırla"); // a newer version was found
const QString kInstall = QStringLiteral("Güncel Sürümü Yükle");    // armed
const QString kCancel = QStringLiteral("İptal Et");                // a download is running
const QString kRetry = QStringLiteral("Tekrar Dene");              // a download failed

constexpr int kRefreshMs = 100;
// The time the version page may take, from the request to its last byte.
constexpr int kPageTimeLimitMs = 30000;

constexpr quint32 kYellow = 0xFFFF; // OLE colours: red in the low byte
constexpr quint32 kRed = 255;

QString userDownloadFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

// A value shown beside its caption. A screen reader announces the value itself (a label without an
// accessible name of its own is named by its text) and learns the caption as the label of it.
QLabel* makeValueLabel(QWidget* parent, const QString& objectName)
{
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setMinimumWidth(kv::ui::px(1500));
    return l;
}

// The caption of a value, right-aligned beside it: the label the value is announced with. Both
// stand in the window itself, so the value keeps its own text as its name.
QLabel* captionFor(QWidget* parent, const QString& text, QLabel* value)
{
    QLabel* l = kv::ui::labelFor(parent, text, value);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

VersionWindow::VersionWindow(kv::ui::AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx), m_pageTimeLimitMs(kPageTimeLimitMs), m_downloadFolder(userDownloadFolder())
{
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral(" Yeni Sürüm Kontrolü"));
    kv::ui::openCentred(this);
    setFixedSize(kv::ui::pxSize(8310, 5355));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF8, 0xF8, 0xF8));
    setPalette(pal);

    // Caption and value pairs: the installed versions on the left, the page's on the right.
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(6);
    auto pair = [&](int row, int column, const QString& caption, QLabel*& value, const char* name) {
        value = makeValueLabel(this, QString::fromLatin1(name));
        fields->addWidget(captionFor(this, caption, value), row, column * 2);
        fields->addWidget(value, row, column * 2 + 1);
    };
    pair(0, 0, QStringLiteral("Program Kodu :"), m_Label8, "Label8");
    pair(0, 1, QStringLiteral("Güncelleme Tarihi :"), m_Label11, "Label11");
    pair(1, 0, QStringLiteral("Kullanılan PRG Sürümü :"), m_ks, "ks");
    pair(1, 1, QStringLiteral("Programın Son Sürümü :"), m_Label3, "Label3");
    pair(2, 0, QStringLiteral("Kullanılan VT Sürümü :"), m_kvts, "kvts");
    pair(2, 1, QStringLiteral("Veri Tabanı Son Sürümü :"), m_Label4, "Label4");
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    m_xpText1 = new QPlainTextEdit(this);
    m_xpText1->setObjectName(QStringLiteral("xpText1"));
    m_xpText1->setReadOnly(true);
    m_xpText1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_xpText1->setTabChangesFocus(true);
    QLabel* noteCaption = kv::ui::labelFor(this, QStringLiteral("Güncelleme Notu :"), m_xpText1);

    // The notice, and in one place to its right the waiting bar and the download bar.
    m_bekleyin = new QLabel(QStringLiteral("Sürüm Kontrolü Yapılıyor..."), this);
    m_bekleyin->setObjectName(QStringLiteral("bekleyin"));
    QPalette red = m_bekleyin->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_bekleyin->setPalette(red);
    QFont bold = m_bekleyin->font();
    bold.setBold(true);
    m_bekleyin->setFont(bold);
    m_QuintosXPProgressBar1 = kv::ui::makeWaitingBar(this, QStringLiteral("QuintosXPProgressBar1"));
    m_ProgressBar = kv::ui::makeProgressBar(this, QStringLiteral("ProgressBar"));
    m_QuintosXPProgressBar1->setAccessibleName(QStringLiteral("Lütfen Bekleyiniz"));
    m_ProgressBar->setAccessibleName(QStringLiteral("İndirme durumu"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_bekleyin, m_QuintosXPProgressBar1, m_ProgressBar}) {
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
    }
    m_QuintosXPProgressBar1->setFixedHeight(kv::ui::px(330));
    m_ProgressBar->setFixedHeight(kv::ui::px(330));
    auto* bars = new QGridLayout;
    bars->addWidget(m_QuintosXPProgressBar1, 0, 0);
    bars->addWidget(m_ProgressBar, 0, 0); // over the waiting bar while both show
    auto* status = new QHBoxLayout;
    status->addWidget(m_bekleyin);
    status->addLayout(bars, 1);

    // The buttons; the download button in the place of "Sürüm Kontrolü Yap".
    m_MyButton1 = kv::ui::makeButton(this, {.objectName = QStringLiteral("MyButton1"), .caption = QStringLiteral("Sürüm Kontrolü Yap")});
    m_Command = kv::ui::makeButton(this, {.objectName = QStringLiteral("Command"), .caption = kPrepare});
    m_RuvexXPButton1 = kv::ui::makeButton(this, {.objectName = QStringLiteral("RuvexXPButton1"), .caption = QStringLiteral("Kapat")});
    for (vrbutton* b : {m_MyButton1, m_Command, m_RuvexXPButton1})
        b->setMinimumSize(kv::ui::pxSize(2400, 450));
    auto* place = new QGridLayout;
    place->addWidget(m_MyButton1, 0, 0);
    place->addWidget(m_Command, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addLayout(place);
    buttons->addWidget(m_RuvexXPButton1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(fields);
    layout->addWidget(noteCaption);
    layout->addWidget(m_xpText1, 1);
    layout->addLayout(status);
    layout->addLayout(buttons);

    m_bekleyin->hide();
    m_QuintosXPProgressBar1->hide();
    m_ProgressBar->hide();
    m_Command->hide();
    setTabOrder(m_xpText1, m_MyButton1);
    setTabOrder(m_MyButton1, m_Command);
    setTabOrder(m_Command, m_RuvexXPButton1);

    m_FileDownloader = new FileDownloader(this);
    connect(m_FileDownloader, &FileDownloader::DownloadProgress, this, &VersionWindow::downloadProgress);
    connect(m_FileDownloader, &FileDownloader::DowloadComplete, this, &VersionWindow::downloadComplete);
    connect(m_FileDownloader, &FileDownloader::DownloadErrors, this, &VersionWindow::downloadError);
    m_Inet1 = new QNetworkAccessManager(this);
    m_pageTimer = new QTimer(this);
    m_pageTimer->setSingleShot(true);
    connect(m_pageTimer, &QTimer::timeout, this, &VersionWindow::pageTimedOut);

    kv::ui::onClick(m_MyButton1, [this] { checkVersion(); });
    kv::ui::onClick(m_Command, [this] { commandClicked(); });
    kv::ui::onClick(m_RuvexXPButton1, [this] { closeToStart(); });

    // Loading: the installed versions, shown at once and kept shown by the timer.
    m_mevcutsurum = kv::data::installedVersion(ctx.db());
    m_vts = kv::data::installedDatabaseVersion(ctx.db());
    m_Timer1 = new QTimer(this);
    m_Timer1->setObjectName(QStringLiteral("Timer1"));
    m_Timer1->setInterval(kRefreshMs);
    connect(m_Timer1, &QTimer::timeout, this, &VersionWindow::refreshInstalled);
    m_Timer1->start();
    refreshInstalled();
}

VersionWindow::~VersionWindow() = default;

void VersionWindow::refreshInstalled()
{
    if (m_ks->text() != m_mevcutsurum)
        m_ks->setText(m_mevcutsurum);
    if (m_kvts->text() != m_vts)
        m_kvts->setText(m_vts);
}

// --- Reading the page ------------------------------------------------------------------------

void VersionWindow::checkVersion()
{
    if (m_pageReply)
        return; // the page is being read
    m_bekleyin->show();
    m_QuintosXPProgressBar1->show();
    const QUrl url = kv::core::versionPageUrl();
    if (!url.isValid()) {
        pageFailed();
        return;
    }
    m_MyButton1->setEnabled(false);
    QNetworkRequest request(url);
    // The page is read from its own address only: a redirection is an unreadable page.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    m_pageBody.clear();
    m_pageReply = m_Inet1->get(request);
    QNetworkReply* reply = m_pageReply;
    reply->setReadBufferSize(kv::core::kMaxPageBytes);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { takePageBytes(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { pageArrived(reply); });
    // The page is a few hundred bytes: one that is still coming when its time is up (however
    // steadily it trickles) counts as unreadable.
    m_pageTimer->start(m_pageTimeLimitMs);
}

bool VersionWindow::takePageBytes(QNetworkReply* reply)
{
    if (reply != m_pageReply)
        return false;
    // The bytes are taken as they come, up to the bound and one beyond it: a page that goes on
    // (or never ends) is not read further, and is not the version page.
    m_pageBody += reply->read(kv::core::kMaxPageBytes + 1 - m_pageBody.size());
    if (m_pageBody.size() <= kv::core::kMaxPageBytes)
        return true;
    dropPageReply();
    pageFailed();
    return false;
}

void VersionWindow::dropPageReply()
{
    m_pageTimer->stop();
    m_pageBody.clear();
    if (!m_pageReply)
        return;
    QNetworkReply* reply = m_pageReply;
    m_pageReply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void VersionWindow::pageTimedOut()
{
    if (!m_pageReply)
        return;
    dropPageReply();
    pageFailed();
}

void VersionWindow::pageArrived(QNetworkReply* reply)
{
    if (reply != m_pageReply) {
        reply->deleteLater(); // given up on
        return;
    }
    if (!takePageBytes(reply))
        return;
    m_pageTimer->stop();
    reply->deleteLater();
    m_pageReply = nullptr;
    const QByteArray body = std::exchange(m_pageBody, QByteArray());
    // An error page is not the version page: its text would read as a version.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        pageFailed();
        return;
    }
    const QString text = kv::core::decodeVersionPage(body, reply->rawHeader("Content-Type"));
    m_MyButton1->setEnabled(true);

    setWindowTitle(m_ctx.today().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("  Tarihli Program Sürüm Kontrolü"));
    const kv::core::VersionPage page = kv::core::parseVersionPage(text);
    m_Label8->setText(page.programCode);
    m_Label3->setText(page.programVersion);
    m_Label4->setText(page.databaseVersion);
    m_Label11->setText(page.updateDate);
    QPointer<VersionWindow> self(this);
    setText1(page.programVersion);
    if (!self)
        return;
    m_Text = page.downloadAddress;
    m_xpText1->setPlainText(page.note);
}

void VersionWindow::pageFailed()
{
    m_ctx.prompter().critical(QString(), QStringLiteral("İnternet Bağlantınız Aktif Değil."));
    m_QuintosXPProgressBar1->hide();
    // The only window goes, and with it the program.
    close();
}

void VersionWindow::setText1(const QString& text)
{
    if (text == m_Text1)
        return;
    m_Text1 = text;
    compareVersions();
}

void VersionWindow::compareVersions()
{
    refreshInstalled();
    if (kv::core::compareVersions(m_ks->text(), m_Label3->text()) == kv::core::VersionCheck::NewerVersion) {
        m_ctx.prompter().show(MsgIcon::Information, QStringLiteral("Bilgi"), QStringLiteral("Programın Son Sürümü Bulundu."));
        m_Command->show();
        m_bekleyin->setText(QStringLiteral("Güncel Sürümü İndirebilirsiniz?"));
        m_bekleyin->show();
        m_QuintosXPProgressBar1->show();
        m_ProgressBar->show();
        m_Command->setBackColor(kYellow);
        m_MyButton1->hide();
    } else {
        m_QuintosXPProgressBar1->hide();
        m_ctx.prompter().show(MsgIcon::Information, QStringLiteral("Bilgi"), QStringLiteral("Güncel Sürümü Kullanıyorsunuz."));
        m_MyButton1->setEnabled(false);
        m_Command->hide();
        m_bekleyin->hide();
        m_ProgressBar->hide();
    }
}

// --- Downloading -----------------------------------------------------------------------------

void VersionWindow::commandClicked()
{
    if (m_Command->Caption() == kInstall) {
        // Blanks around the address belong to the page's layout, not to the address.
        const QString address = m_Text.trimmed();
        if (address.isEmpty())
            return;
        if (m_FileDownloader->isDownloading())
            return; // never two at once
        m_Command->setCaption(kCancel);
        m_Command->setBackColor(kRed);
        kv::ui::setProgressValue(m_ProgressBar, 0);
        // An unsafe name is not asked for at all. Without a name the bare folder is the target:
        // writing the file fails and is reported like any other download error.
        const kv::core::DownloadFileName name = kv::core::downloadFileName(address);
        if (name.unsafe) {
            downloadFailed(QStringLiteral("İndirme adresindeki dosya adı güvenli değil. Dosya indirilmedi."));
            return;
        }
        const QString target = QDir(m_downloadFolder).absolutePath() + u'/' + name.name;
        m_FileDownloader->DownloadFile(address, target);
        return;
    }
    m_FileDownloader->Cancel();
    kv::ui::setProgressValue(m_ProgressBar, 0);
    m_Command->setCaption(kInstall);
}

void VersionWindow::downloadProgress(const QString& percent)
{
    bool ok = false;
    const int value = percent.toInt(&ok);
    if (ok)
        kv::ui::setProgressValue(m_ProgressBar, value);
}

void VersionWindow::downloadComplete()
{
    m_ctx.prompter().show(MsgIcon::Information, QStringLiteral("Tavrin"),
                          QStringLiteral("Program Güncellemeleri Tamamlandı. Güncellemeler ' %1 ' Klasörüne yüklendi:")
                              .arg(QDir::toNativeSeparators(QDir(m_downloadFolder).absolutePath())));
    m_Command->setCaption(kInstall);
    kv::ui::setProgressValue(m_ProgressBar, 0);
}

void VersionWindow::downloadError(const kv::update::DownloadError& error)
{
    downloadFailed(downloadErrorText(error));
    m_FileDownloader->Cancel();
}

void VersionWindow::downloadFailed(const QString& message)
{
    m_ctx.prompter().show(MsgIcon::Critical, QStringLiteral("Hata"), message);
    m_Command->setCaption(kRetry);
    kv::ui::setProgressValue(m_ProgressBar, 0);
}

// --- Closing ---------------------------------------------------------------------------------

void VersionWindow::closeToStart()
{
    m_goingToStart = true;
    m_FileDownloader->Cancel();
    m_ctx.lifecycle().restartStartSequence();
    close();
}

void VersionWindow::closeEvent(QCloseEvent* e)
{
    // A running download stops and leaves no partial file.
    m_FileDownloader->Cancel();
    dropPageReply();
    // Closed otherwise than by "Kapat" (the page error, the title bar): no window is left, and the
    // program ends.
    if (!m_goingToStart) {
        m_goingToStart = true;
        m_ctx.lifecycle().quit();
    }
    QWidget::closeEvent(e);
}

} // namespace kv::update
