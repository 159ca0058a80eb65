/*
 * Shows one archived page and lets the user view its record or mail it. prepare sets the archive
 * and picture numbers. Each show the program starts then runs activate, which loads the page image
 * and the mail account. The toolbar opens either the details panel or the mail panel, and each
 * disables the other's button because both lie at the same spot. send checks the fields and runs
 * the mailer on a jthread; the result returns through a shared ResultSink and a queued call to
 * sendFinished, which joins the thread and reports.
 */
#include "archive/previewwindow.h"

#include "archive/pageimages.h"
#include "archive/scrollpicture.h"
#include "data/archive.h"
#include "data/settings.h"
#include "olecolor.h"
#include "ui/appcontext.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/geometry.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <mutex>

namespace kv::archive {

using kv::core::MsgIcon;
using kv::ui::px;
using kv::ui::u8;

namespace {

constexpr const char* kCaption = "Evrak Önizleme";
constexpr const char* kSentCaption = "Evrak Önizleme    [ E-POSTA GÖNDERİLDİ.. ]";
constexpr kv::kit::OleColor kViewerBackColor = 0xF8E1C2u;

// Client size and toolbar layout are in twips, converted with px wherever widgets are placed.
constexpr int kClientWidth = 14625;  // twips
constexpr int kClientHeight = 9240;  // twips
constexpr int kToolHeight = 540;
constexpr int kViewerTop = 550;

// A read-only box without a caption, named for screen readers.
QLineEdit* readOnlyBox(QWidget* parent, const QString& name, const QString& accessibleName)
{
    QLineEdit* box = kv::ui::makeBox(parent, name, {}, true);
    box->setAccessibleName(accessibleName);
    return box;
}

} // namespace

QString mailFailureText(const MailResult& r, const MailAccount& account)
{
    // Every failure starts with the same head. detail is appended after a blank line for the
    // statuses where the server's text helps, and left out for the others.
    const QString head = u8("E-posta gönderilemedi.\n\n");
    const QString detail = r.detail.isEmpty() ? QString() : QStringLiteral("\n\n") + r.detail;
    switch (r.status) {
    case MailStatus::Sent: return {};
    case MailStatus::BadSettings:
        return head + u8("E-posta ayarları eksik ya da hatalı (sunucu, bağlantı noktası ya da hesap adresi). "
                         "Ayarlar penceresinden düzeltin.") + detail;
    case MailStatus::LineBreakInHeader:
        return head + u8("Kime, Konu ya da e-posta ayarlarından biri satır sonu içeriyor.");
    case MailStatus::BadAddress:
        // Here detail goes inside the quotes instead of being appended after the text.
        return head + u8("Alıcının adresi geçerli bir e-posta adresi değil: \"%1\"\n\nAdresi ad@alan.com.tr ya da "
                         "Ad Soyad <ad@alan.com.tr> biçiminde yazın.").arg(r.detail);
    case MailStatus::AttachmentUnreadable:
        return head + u8("Eklenecek dosya okunamadı:\n") + r.detail;
    case MailStatus::ConnectFailed:
        // Shows server and port; an empty port is shown as 25, the port an empty setting stands
        // for.
        return head + u8("E-posta sunucusuna bağlanılamadı (%1 : %2). Sunucu adını, bağlantı noktasını ve ağ "
                         "bağlantısını denetleyin.")
                          .arg(account.server, account.port.isEmpty() ? QStringLiteral("25") : account.port);
    case MailStatus::TlsFailed:
        return head + u8("E-posta sunucusuyla güvenli bağlantı kurulamadı: sunucu şifreli bağlantı sunmuyor ya da "
                         "sertifikası doğrulanamadı.") + detail;
    case MailStatus::AuthFailed:
        return head + u8("E-posta sunucusu hesabın kullanıcı adını ya da şifresini kabul etmedi.");
    case MailStatus::Refused:
        return head + u8("E-posta sunucusu iletiyi kabul etmedi.") + detail;
    case MailStatus::TimedOut:
        return head + u8("E-posta sunucusu zamanında yanıt vermedi.");
    case MailStatus::Cancelled:
        return head + u8("Gönderme durduruldu.");
    case MailStatus::Failed:
        break;
    }
    // Failed and any status without its own text end here: the head without its trailing blank
    // lines, then detail. For example, detail "x" gives the head sentence, a blank line and x.
    return head.trimmed() + detail;
}

PreviewWindow::PreviewWindow(kv::ui::AppContext& ctx, ArchiveDevices devices, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_devices(std::move(devices))
{
    // The window deletes itself when closed, which is why the destructor detaches a running send
    // and routes its result through the sink.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(u8(kCaption));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // No close button in the title bar: the window closes through its own " Kapat".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
    build();
    // Loading: the message, recipient and subject boxes start empty.
    Text1->clear();
    Text2->clear();
    Text3->clear();
}

// Shared by the window and its send's thread; the thread hands the result over under the lock, so
// once the window has let go of it nothing reaches the window any more.
struct PreviewWindow::ResultSink {
    // Guards window; the send's thread holds it while it checks window and posts the result.
    std::mutex mutex;
    PreviewWindow* window = nullptr;
};

PreviewWindow::~PreviewWindow()
{
    // A send still running is stopped and not waited for: it holds what it uses (the mailer, its
    // copies of the account and the message, the sink), ends by itself and its result goes nowhere.
    if (m_resultSink) {
        // Taken under the lock: a thread that already holds it finishes its post first, and one
        // that takes it later sees null.
        const std::lock_guard lock(m_resultSink->mutex);
        m_resultSink->window = nullptr;
    }
    if (m_sending.joinable()) {
        m_sending.request_stop();
        // Detached, not joined, so closing never waits on a slow server; the thread also checks
        // the stop request before posting, so its result is dropped.
        m_sending.detach();
    }
    // The password copy is overwritten before the string's memory is released.
    m_password.fill(QLatin1Char('\0'));
}

PreviewWindow* PreviewWindow::prepare(kv::ui::AppContext& ctx, const ArchiveDevices& devices, const QString& archiveNo,
                                      const QString& pictureNo, QWidget* parent)
{
    // A factory lambda builds the window. The numbers are set on what load returns before it is
    // shown, so activate reads the right page.
    PreviewWindow* w = ctx.windows().load<PreviewWindow>(QString::fromLatin1(kName),
                                                         [&] { return new PreviewWindow(ctx, devices, parent); });
    w->txtArsivNo = archiveNo;
    w->txtResimNo = pictureNo;
    return w;
}

void PreviewWindow::build()
{
    TvButton2 = kv::ui::makeButton(this, {.objectName = QStringLiteral("TvButton2"), .caption = QString(), .enabled = false});
    TvButton2->setGeometry(0, 0, px(kClientWidth), px(kToolHeight));
    TvButton2->setAccessibleName(QStringLiteral("Araç çubuğu"));
    struct Tool {
        vrbutton** button;
        const char* name;
        const char* caption;
        int left;
        int width;
        bool enabled;
    };
    // left and width are in twips. Each disabled, empty button is a separator: TvButton1 starts at
    // 1560 while " Yazdır" ends at 1575, so they overlap by 15 twips.
    const Tool tools[] = {
        {&TvButton9, "TvButton9", " Yazdır", 0, 1575, true},
        {&TvButton1, "TvButton1", "", 1560, 345, false},
        {&TvButton3, "TvButton3", "E-posta ile gönder", 1800, 1935, true},
        {&TvButton4, "TvButton4", "", 3720, 345, false},
        {&TvButton5, "TvButton5", " Evrak Ayrıntıları", 3960, 1935, true},
        {&TvButton6, "TvButton6", "", 5880, 345, false},
        {&tryac, "tryac", " Kapat", 6120, 1455, true},
    };
    for (const Tool& t : tools) {
        vrbutton* b = kv::ui::makeButton(
            this, {.objectName = QString::fromLatin1(t.name), .caption = u8(t.caption), .enabled = t.enabled});
        b->setGeometry(px(t.left), 0, px(t.width), px(kToolHeight));
        if (!t.enabled)
            b->setAccessibleName(QStringLiteral("Ayraç"));
        b->raise();
        *t.button = b;
    }
    // The separators lie under the buttons beside them.
    for (vrbutton* b : {TvButton9, TvButton3, TvButton5, tryac})
        b->raise();
    kv::ui::onClick(TvButton3, [this] { openMailPanel(); });
    kv::ui::onClick(TvButton5, [this] { bul(); });
    kv::ui::onClick(tryac, [this] { close(); });
    // " Yazdır" has no action.

    ScrollPicture1 = new ScrollPicture(this);
    ScrollPicture1->setBackColor(kViewerBackColor);
    // The viewer leaves 150 twips of width and 1000 twips of height of the client area, the same
    // margins applyResizeRule keeps.
    ScrollPicture1->setGeometry(0, px(kViewerTop), px(kClientWidth - 150), px(kClientHeight - 1000));

    buildDetails();
    buildMailPanel();

    setTabOrder(TvButton9, TvButton3);
    setTabOrder(TvButton3, TvButton5);
    setTabOrder(TvButton5, tryac);
    resize(px(kClientWidth), px(kClientHeight));
}

void PreviewWindow::buildDetails()
{
    AyrintiFRM = kv::ui::makeFrame(this, QStringLiteral("AyrintiFRM"), QStringLiteral("EVRAK AYRINTILARI"));
    // Sits at the same spot as the mail panel; bul and openMailPanel each disable the other's
    // button, so only one panel opens at a time.
    AyrintiFRM->setGeometry(px(240), px(720), px(6375), px(6495));
    auto* form = new QFormLayout;
    struct Field {
        const char* label;
        QLineEdit** box;
        const char* name;
    };
    const Field fields[] = {
        {"Evrak Türü :", &xpText9, "xpText9"},         {"Evrak Cinsi :", &xpText1, "xpText1"},
        {"Evrak Kategorisi :", &xpText2, "xpText2"},   {"Başlık / Konu :", &xpText3, "xpText3"},
        {"Saklandığı Dolap :", &xpText4, "xpText4"},   {"Saklandığı Dosya :", &xpText5, "xpText5"},
        {"Dolap Raf No :", &xpText6, "xpText6"},       {"Dosya Sıra No :", &xpText7, "xpText7"},
    };
    for (const Field& f : fields) {
        *f.box = kv::ui::makeBox(AyrintiFRM, QString::fromLatin1(f.name), {}, true);
        form->addRow(kv::ui::labelFor(AyrintiFRM, u8(f.label), *f.box), *f.box);
    }
    xpText8 = new QPlainTextEdit(AyrintiFRM);
    xpText8->setObjectName(QStringLiteral("xpText8"));
    xpText8->setReadOnly(true);
    xpText8->setTabChangesFocus(true);
    form->addRow(kv::ui::labelFor(AyrintiFRM, QStringLiteral("Notlar :"), xpText8), xpText8);
    static_cast<QVBoxLayout*>(AyrintiFRM->layout())->addLayout(form, 1);
    MyButton1 = kv::ui::makeButton(AyrintiFRM, {.objectName = QStringLiteral("MyButton1"), .caption = QStringLiteral(" Kapat")});
    MyButton1->setFixedSize(px(1335), px(495));
    AyrintiFRM->layout()->addWidget(MyButton1);
    AyrintiFRM->layout()->setAlignment(MyButton1, Qt::AlignRight);
    kv::ui::onClick(MyButton1, [this] { closeDetails(); });
    AyrintiFRM->setVisible(false);
}

void PreviewWindow::buildMailPanel()
{
    mailFRM = kv::ui::makeFrame(this, QStringLiteral("mailFRM"), u8("E-POSTA İLE GÖNDER"));
    mailFRM->setGeometry(px(240), px(720), px(6615), px(7935));
    const auto place = [](QWidget* w, int x, int y, int width, int height) { w->setGeometry(px(x), px(y), px(width), px(height)); };
    const auto label = [this, &place](const char* text, QWidget* box, int x, int y, int width) {
        place(kv::ui::labelFor(mailFRM, u8(text), box), x, y, width, 315);
    };

    Text2 = kv::ui::makeBox(mailFRM, QStringLiteral("Text2"));
    place(Text2, 960, 600, 5415, 315);
    label("Kime :", Text2, 240, 600, 700);
    Text3 = kv::ui::makeBox(mailFRM, QStringLiteral("Text3"));
    place(Text3, 960, 1080, 5415, 315);
    label("Konu :", Text3, 240, 1080, 700);
    Text1 = new QPlainTextEdit(mailFRM);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setTabChangesFocus(true);
    // Both scroll bars are always shown and there is no wrapping: lines stay as typed, and send
    // turns each line end into CR LF.
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    place(Text1, 240, 2040, 6135, 1275);
    label("Mesaj Metni :", Text1, 240, 1725, 2000);
    Text4 = readOnlyBox(mailFRM, QStringLiteral("Text4"), QStringLiteral("Gönderilecek dosya"));
    place(Text4, 240, 3480, 6135, 315);
    TvButton7 = kv::ui::makeButton(mailFRM, {.objectName = QStringLiteral("TvButton7"), .caption = QStringLiteral(" Kapat")});
    place(TvButton7, 3480, 4080, 1335, 495);
    TvButton8 = kv::ui::makeButton(mailFRM, {.objectName = QStringLiteral("TvButton8"), .caption = u8(" Gönder")});
    place(TvButton8, 5040, 4080, 1335, 495);
    xpText13 = readOnlyBox(mailFRM, QStringLiteral("xpText13"), QStringLiteral("E-posta sunucusu"));
    place(xpText13, 240, 5040, 2655, 315);
    xpText10 = readOnlyBox(mailFRM, QStringLiteral("xpText10"), u8("Bağlantı noktası"));
    place(xpText10, 3000, 5040, 3375, 315);
    xpText12 = readOnlyBox(mailFRM, QStringLiteral("xpText12"), QStringLiteral("E-posta hesabı"));
    place(xpText12, 240, 5520, 2655, 315);
    xpText11 = readOnlyBox(mailFRM, QStringLiteral("xpText11"), u8("Şifre"));
    // Shown masked; the box is read-only and holds m_password as activate loaded it.
    xpText11->setEchoMode(QLineEdit::Password);
    xpText11->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    place(xpText11, 3000, 5520, 3375, 315);
    ch1 = new QCheckBox(u8("Dosya göndermek istiyorum"), mailFRM);
    ch1->setObjectName(QStringLiteral("ch1"));
    // Checked by default, so the page file is attached unless the user unticks the box.
    ch1->setChecked(true);
    place(ch1, 240, 5880, 3500, 315);
    Command1 = new QPushButton(u8("Gözat"), mailFRM);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Neither default nor auto-default, so pressing Enter in the panel does not trigger Gözat.
    Command1->setAutoDefault(false);
    Command1->setDefault(false);
    place(Command1, 2520, 6240, 855, 375);

    kv::ui::onClick(TvButton7, [this] { closeMailPanel(); });
    kv::ui::onClick(TvButton8, [this] { send(); });
    connect(Command1, &QPushButton::clicked, this, [this] { browse(); });

    const QList<QWidget*> order{Text2, Text3, Text1, Text4, TvButton7, TvButton8, xpText13, xpText10, xpText12,
                                xpText11, ch1, Command1};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    mailFRM->setVisible(false);
}

// --- Activation -------------------------------------------------------------------------------

void PreviewWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only shows the program starts reload the page and the account. A show the window system
    // causes, such as restoring from minimised, keeps the current state, typed mail text included.
    if (!e->spontaneous())
        activate();
}

void PreviewWindow::activate()
{
    // The page comes first, then the account; Command2 keeps the old picture when the new one
    // cannot be read.
    Command2();
    // The mail account of the settings row; the password from the secret store when it has one.
    auto& db = m_ctx.db();
    xpText13->setText(kv::data::setting(db, QStringLiteral("mailsunucu")));
    xpText10->setText(kv::data::setting(db, QStringLiteral("mailport")));
    xpText12->setText(kv::data::setting(db, QStringLiteral("mailadres")));
    const std::optional<QString> secret = m_ctx.extensions().mailPassword();
    // The secret store's answer wins, even an empty one; the settings row's mailsifre is used only
    // when the store has no answer.
    m_password = secret ? *secret : kv::data::setting(db, QStringLiteral("mailsifre"));
    xpText11->setText(m_password);
}

QString PreviewWindow::pagePath() const { return pageImagePath(m_ctx.db(), txtArsivNo, txtResimNo); }

void PreviewWindow::Command2()
{
    // A missing or unreadable file is not reported: the viewer keeps what it shows.
    const QString path = pagePath();
    // A page whose numbers hold anything but digits has no path, so nothing is loaded.
    if (path.isEmpty())
        return;
    const QImage picture = loadPicture(path);
    if (!picture.isNull())
        ScrollPicture1->setPicture(picture);
}

// --- Details ----------------------------------------------------------------------------------

void PreviewWindow::bul()
{
    // The record of the page shown: its archive number and picture number together.
    const auto found = kv::data::archivePage(m_ctx.db(), txtArsivNo, txtResimNo);
    // When no page is found, an empty record is shown, so every field is cleared.
    const kv::data::ArchivePage page = found.value.value_or(kv::data::ArchivePage{});
    xpText9->setText(page.Tur);
    xpText1->setText(page.Cinsi);
    xpText2->setText(page.Kategori);
    xpText3->setText(page.BaslikKonu);
    xpText4->setText(page.LocDolap);
    xpText5->setText(page.LocDosya);
    xpText6->setText(page.LocRaf);
    xpText7->setText(page.DosyaSiraNo);
    QString notes = page.Notlar;
    // CR LF in the stored notes becomes LF, so the box shows no stray carriage returns.
    notes.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    xpText8->setPlainText(notes);
    AyrintiFRM->setVisible(true);
    AyrintiFRM->raise();
    // Mail and print stay off while the details are open, so the mail panel cannot open over them.
    TvButton3->setEnabled(false);
    TvButton9->setEnabled(false);
    MyButton1->setFocus();
}

void PreviewWindow::closeDetails()
{
    AyrintiFRM->setVisible(false);
    TvButton3->setEnabled(true);
    TvButton9->setEnabled(true);
}

// --- Mail -------------------------------------------------------------------------------------

void PreviewWindow::openMailPanel()
{
    mailFRM->setVisible(true);
    mailFRM->raise();
    TvButton5->setEnabled(false);
    TvButton9->setEnabled(false);
    Text2->setFocus();
    // The attachment resets to the shown page's file each time the panel opens, dropping an
    // earlier Gözat choice.
    cd1 = pagePath();
    Text4->setText(cd1);
}

void PreviewWindow::browse()
{
    const QString chosen = m_ctx.files().openFile(QString(), QString(), cd1);
    if (chosen.isEmpty())
        return; // cancelled: the file stays as it was
    cd1 = chosen;
    Text4->setText(cd1);
}

void PreviewWindow::closeMailPanel()
{
    mailFRM->setVisible(false);
    TvButton5->setEnabled(true);
    TvButton9->setEnabled(true);
    // Closing the panel discards everything typed. send does not, so a failed send keeps the text
    // for another try.
    Text1->clear();
    Text2->clear();
    Text3->clear();
    Text4->clear();
}

void PreviewWindow::send()
{
    // One send at a time: until the previous thread has been joined, a click does nothing.
    if (sending())
        return;
    // The panel closes and the buttons come back before the checks, so a warning leaves the panel
    // hidden with its text kept.
    mailFRM->setVisible(false);
    TvButton5->setEnabled(true);
    TvButton9->setEnabled(true);
    auto& prompter = m_ctx.prompter();
    if (Text2->text().isEmpty() || Text1->toPlainText().isEmpty() || Text3->text().isEmpty()) {
        prompter.show(MsgIcon::None, u8("Uyarı"),
                      u8("Mesaj gönderilecek kişinin mail adresi, konu ve mesaj metni boş bırakılamaz!"));
        return;
    }
    // Line breaks in Kime or Konu are refused here, before any connection is made.
    if (hasLineBreak(Text2->text()) || hasLineBreak(Text3->text())) {
        prompter.show(MsgIcon::None, u8("Uyarı"), u8("Kime ve konu satır sonu içeremez."));
        return;
    }
    // The account comes from the read-only boxes as activate filled them; the password comes from
    // m_password, not from the masked box.
    MailAccount account{xpText13->text(), xpText10->text(), xpText12->text(), m_password};
    MailMessage message;
    // The sender is the account's own address, which the server accepts for its login.
    message.from = account.user;
    message.to = Text2->text();
    message.subject = Text3->text();
    QString body = Text1->toPlainText();
    // LF line ends become CR LF; the text otherwise goes out unchanged as the HTML body.
    body.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    message.htmlBody = body;
    message.organization = QStringLiteral("Mail Organtion");
    message.replyTo = QStringLiteral("-");
    // The attachment is the path held in cd1, and only when the box is ticked; otherwise the
    // message has none.
    if (ch1->isChecked())
        message.attachmentPath = cd1;

    if (!m_devices.mailer) {
        // Without a mailer the failure is reported at once on this thread, and no thread is
        // started.
        sendFinished({MailStatus::Failed, u8("E-posta gönderme bu kurulumda yok.")}, account);
        return;
    }
    // The send runs on a thread of its own: the windows stay responsive, " Gönder" waits for the
    // result, and closing the window stops the send without waiting for it.
    TvButton8->setEnabled(false);
    setCursor(Qt::BusyCursor);
    m_resultSink = std::make_shared<ResultSink>();
    m_resultSink->window = this;
    // The thread gets its own copies of the account, message, mailer and sink, so it needs nothing
    // from the window while it runs.
    m_sending = std::jthread([sink = m_resultSink, mailer = m_devices.mailer, account, message](std::stop_token stop) {
        const MailResult r = mailer->send(account, message, stop);
        const std::lock_guard lock(sink->mutex);
        // Posted to the window: a window deleted before the call is delivered takes the call with it.
        if (PreviewWindow* w = sink->window; w && !stop.stop_requested())
            QMetaObject::invokeMethod(
                w, [w, r, account] { w->sendFinished(r, account); }, Qt::QueuedConnection);
    });
}

void PreviewWindow::sendFinished(const MailResult& r, MailAccount account)
{
    // The thread has already posted its result, so this join waits at most for it to finish;
    // afterwards sending() is false again.
    if (m_sending.joinable())
        m_sending.join();
    unsetCursor();
    TvButton8->setEnabled(true);
    // The password in this copy is overwritten before the failure text is built; that text uses
    // only server and port.
    account.password.fill(QLatin1Char('\0'));
    if (r.ok()) {
        setWindowTitle(u8(kSentCaption));
        return;
    }
    m_ctx.prompter().show(MsgIcon::Critical, QStringLiteral("Hata"), mailFailureText(r, account));
}

// True from the thread's start until sendFinished joins it, not only while the mailer is running.
bool PreviewWindow::sending() const { return m_sending.joinable(); }

// --- Keys and size ----------------------------------------------------------------------------

void PreviewWindow::keyPressEvent(QKeyEvent* e)
{
    // The window closes through its own " Kapat" only.
    if (e->key() == Qt::Key_Escape) {
        // Escape is swallowed so QDialog does not reject and close the window.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void PreviewWindow::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    applyResizeRule(width(), height());
}

void PreviewWindow::applyResizeRule(int clientWidth, int clientHeight)
{
    // Pixels are turned into twips so the same margins as build apply: the viewer is 150 twips
    // narrower and 1000 twips lower than the client area.
    const int w = clientWidth * kv::ui::kTwipsPerPixel;
    const int h = clientHeight * kv::ui::kTwipsPerPixel;
    // A size that cannot be applied is skipped: the viewer keeps its last width or height.
    const int viewerWidth = w - 150 >= 0 ? px(w - 150) : ScrollPicture1->width();
    // For example, a client 900 twips high gives 900 - 1000 < 0, so the viewer keeps its current
    // height.
    const int viewerHeight = h - 1000 >= 0 ? px(h - 1000) : ScrollPicture1->height();
    ScrollPicture1->resize(viewerWidth, viewerHeight);
    TvButton2->resize(clientWidth, TvButton2->height());
}

} // namespace kv::archive
