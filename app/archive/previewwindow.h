#pragma once
// The page preview (arsiv2, "Evrak Önizleme"): one archived page in the picture viewer, its record
// on request, and a panel that sends the page by e-mail through the account of the settings row.
// The window writes nothing to the database.
#include "archive/devices.h"

#include <QDialog>

#include <memory>
#include <thread>

class FrameProwlex;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class vrbutton;

namespace kv::ui {
class AppContext;
}

namespace kv::archive {

class ScrollPicture;

// The Turkish message for a send that failed.
QString mailFailureText(const MailResult& result, const MailAccount& account);

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    ~PreviewWindow() override;

    // Loads the window (or finds the loaded one) and writes the archive number and then the
    // picture number; the caller shows it.
    static PreviewWindow* prepare(kv::ui::AppContext& ctx, const ArchiveDevices& devices, const QString& archiveNo,
                                  const QString& pictureNo, QWidget* parent);

protected:
    PreviewWindow(kv::ui::AppContext& ctx, ArchiveDevices devices, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    static constexpr const char* kName = "arsiv2";

    // Inputs.
    QString txtArsivNo;
    QString txtResimNo;
    // The file to attach (the file dialog's name).
    QString cd1;

    // Operations.
    void activate();
    void Command2();        // loads the page image
    void bul();             // " Evrak Ayrıntıları": the page's record in the details panel
    void closeDetails();    // " Kapat" of the details panel
    void openMailPanel();   // "E-posta ile gönder"
    void browse();          // "Gözat"
    void closeMailPanel();  // " Kapat" of the mail panel
    void send();            // " Gönder": starts the send; its result comes later
    bool sending() const;   // a send has started and its result has not come yet
    // The page image file of the shown page.
    QString pagePath() const;
    // The resize rule on a client area of this size (pixels).
    void applyResizeRule(int clientWidth, int clientHeight);

    // Tool row.
    vrbutton* TvButton2 = nullptr; // strip
    vrbutton* TvButton9 = nullptr; // " Yazdır"
    vrbutton* TvButton3 = nullptr; // "E-posta ile gönder"
    vrbutton* TvButton5 = nullptr; // " Evrak Ayrıntıları"
    vrbutton* tryac = nullptr;     // " Kapat"
    vrbutton* TvButton1 = nullptr; // separator
    vrbutton* TvButton4 = nullptr; // separator
    vrbutton* TvButton6 = nullptr; // separator
    ScrollPicture* ScrollPicture1 = nullptr;
    // Details panel.
    FrameProwlex* AyrintiFRM = nullptr; // "EVRAK AYRINTILARI"
    QLineEdit* xpText9 = nullptr; // Tur
    QLineEdit* xpText1 = nullptr; // Cinsi
    QLineEdit* xpText2 = nullptr; // Kategori
    QLineEdit* xpText3 = nullptr; // BaslikKonu
    QLineEdit* xpText4 = nullptr; // LocDolap
    QLineEdit* xpText5 = nullptr; // LocDosya
    QLineEdit* xpText6 = nullptr; // LocRaf
    QLineEdit* xpText7 = nullptr; // DosyaSiraNo
    QPlainTextEdit* xpText8 = nullptr; // Notlar
    vrbutton* MyButton1 = nullptr;     // " Kapat"
    // Mail panel.
    FrameProwlex* mailFRM = nullptr; // "E-POSTA İLE GÖNDER"
    QLineEdit* Text2 = nullptr; // recipient
    QLineEdit* Text3 = nullptr; // subject
    QPlainTextEdit* Text1 = nullptr; // message
    QLineEdit* Text4 = nullptr; // path of the file to attach
    vrbutton* TvButton7 = nullptr; // " Kapat"
    vrbutton* TvButton8 = nullptr; // " Gönder"
    QLineEdit* xpText13 = nullptr; // server
    QLineEdit* xpText10 = nullptr; // port
    QLineEdit* xpText12 = nullptr; // account
    QLineEdit* xpText11 = nullptr; // password, masked
    QCheckBox* ch1 = nullptr;
    QPushButton* Command1 = nullptr; // "Gözat"

    void build();
    void buildDetails();
    void buildMailPanel();
    void sendFinished(const MailResult& result, MailAccount account);

    // Where a send's result goes: this window while it is open, nowhere once it has closed.
    struct ResultSink;

    kv::ui::AppContext& m_ctx;
    ArchiveDevices m_devices;
    QString m_password; // the mail account's, for the login only
    std::shared_ptr<ResultSink> m_resultSink;
    std::jthread m_sending; // stopped and left to end by itself when the window closes
};

using arsiv2 = PreviewWindow;

} // namespace kv::archive
