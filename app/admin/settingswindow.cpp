/*
 * Builds the four-tab settings dialog and runs its edit-in-place groups: the two sequence counters
 * and the three groups of the settings row. Each group's edit and save buttons share one grid
 * cell, and which one is visible is the only record of whether the group is being edited. A
 * non-spontaneous show reloads the counters and the row; saving a counter writes it and reads it
 * back, while saving any row group writes the whole box record through saveSettings against
 * m_settings. done() compares the boxes with what was last shown and saves what differs before
 * closing.
 */
#include "admin/settingswindow.h"

#include "admin/adminwidgets.h"
#include "core/numbers.h"
#include "data/settings.h"
#include "ui/appcontext.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/placement.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>

namespace kv::admin {

using kv::core::Direction;
using kv::core::MsgIcon;
using kv::ui::px;

namespace {

// A " Düzenle" / " Kaydet" pair at one place: the second hidden at start.
void placePair(QGridLayout* grid, int row, int column, vrbutton* editButton, vrbutton* saveButton)
{
    // Both buttons get the same size and the same cell, so they lie on top of each other and
    // setEditing swaps them by visibility.
    editButton->setFixedSize(px(1335), px(405));
    saveButton->setFixedSize(px(1335), px(405));
    grid->addWidget(editButton, row, column, Qt::AlignRight);
    grid->addWidget(saveButton, row, column, Qt::AlignRight);
    saveButton->hide();
}

// The picture is optional; only the " GÖZAT" button passes one.
vrbutton* pairButton(QWidget* parent, const char* name, const char* caption, const QImage& picture = {})
{
    kv::ui::ButtonSpec fields{.objectName = QLatin1String(name), .caption = QString::fromUtf8(caption)};
    fields.picture = picture;
    return kv::ui::makeButton(parent, fields);
}

} // namespace

SettingsWindow::SettingsWindow(kv::ui::AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx)
{
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("Ayarlar"));
    // Placement and the widget tree are set up here; the data is read only when the window is
    // shown.
    kv::ui::openCentred(this);
    build();
}

void SettingsWindow::build()
{
    auto* outer = new QVBoxLayout(this);
    XTab1 = new QTabWidget(this);
    XTab1->setObjectName(QStringLiteral("XTab1"));
    outer->addWidget(XTab1);

    // Each tab gets a page holding one titled frame, with a grid inside the frame for the tab's
    // controls; the lambda returns both so each block below fills its own grid.
    auto tabPanel = [this](const QString& tabCaption, const char* frameName, const QString& frameCaption) {
        auto* page = new QWidget(XTab1);
        auto* v = new QVBoxLayout(page);
        FrameProwlex* frame = kv::ui::makeFrame(page, QLatin1String(frameName), frameCaption);
        v->addWidget(frame);
        XTab1->addTab(page, tabCaption);
        auto* grid = new QGridLayout;
        // The cast relies on makeFrame giving the frame a box layout; the stretch after the grid
        // keeps the controls at the top of the frame.
        static_cast<QBoxLayout*>(frame->layout())->addLayout(grid);
        static_cast<QBoxLayout*>(frame->layout())->addStretch();
        return std::pair{frame, grid};
    };

    // Counters. Every box of the window is read-only until its group's " Düzenle".
    {
        auto [frame, grid] = tabPanel(QStringLiteral(" Oto.Sıra No Ayarları"), "FrameProwlex2",
                                      QStringLiteral("Otomatik Sıra No Ayarları  "));
        // Only the two counter boxes use this larger bold copy of the dialog's font.
        QFont big = font();
        big.setPointSizeF(20.25);
        big.setBold(true);
        Text1 = kv::ui::makeBox(frame, QStringLiteral("Text1"), {}, true);
        Text2 = kv::ui::makeBox(frame, QStringLiteral("Text2"), {}, true);
        Text1->setFont(big);
        Text2->setFont(big);
        duzenle = pairButton(frame, "duzenle", " Düzenle");
        kaydet = pairButton(frame, "kaydet", " Kaydet");
        duzenle2 = pairButton(frame, "duzenle2", " Düzenle");
        kaydet2 = pairButton(frame, "kaydet2", " Kaydet");
        grid->addWidget(kv::ui::labelFor(frame, QStringLiteral("GELEN EVRAK SON SIRA NO :"), Text1), 0, 0);
        grid->addWidget(Text1, 0, 1);
        placePair(grid, 0, 2, duzenle, kaydet);
        grid->addWidget(kv::ui::labelFor(frame, QStringLiteral("GİDEN EVRAK SON SIRA NO :"), Text2), 1, 0);
        grid->addWidget(Text2, 1, 1);
        placePair(grid, 1, 2, duzenle2, kaydet2);
    }
    // Institution and mail account.
    {
        auto [frame, grid] = tabPanel(QStringLiteral(" Kurum / Firma / E-Posta Bilgileri"), "FrameProwlex1",
                                      QStringLiteral("RAPOR ÇIKTILARININ ÜZERİNDEKİ KURUM / FİRMA ADI"));
        Text3 = kv::ui::makeBox(frame, QStringLiteral("Text3"), {}, true);
        Text3->setAccessibleName(QStringLiteral("Kurum / Firma Adı"));
        xpText1 = kv::ui::makeBox(frame, QStringLiteral("xpText1"), {}, true);
        xpText2 = kv::ui::makeBox(frame, QStringLiteral("xpText2"), {}, true);
        xpText3 = kv::ui::makeBox(frame, QStringLiteral("xpText3"), {}, true);
        // The mail password box shows stars instead of its text.
        maskWithStars(xpText3);
        xpText4 = kv::ui::makeBox(frame, QStringLiteral("xpText4"), {}, true);
        Check1 = new QCheckBox(QStringLiteral("SSL Protokolü Kullan"), frame);
        Check1->setObjectName(QStringLiteral("Check1"));
        // Check1 is not among any group's boxes and is not part of the record built from the
        // boxes, so it stays editable and is not saved.
        Check1->setChecked(true);
        vrbutton1 = pairButton(frame, "vrbutton1", " Düzenle");
        vrbutton2 = pairButton(frame, "vrbutton2", " Kaydet");
        grid->addWidget(Text3, 0, 0, 1, 4);
        grid->addWidget(kv::ui::labelFor(frame, QStringLiteral("E-Posta Sunucu:"), xpText1), 1, 0);
        grid->addWidget(xpText1, 1, 1);
        grid->addWidget(kv::ui::labelFor(frame, QStringLiteral("Port:"), xpText4), 1, 2);
        grid->addWidget(xpText4, 1, 3);
        grid->addWidget(kv::ui::labelFor(frame, QStringLiteral("Kullanıcı Adı:"), xpText2), 2, 0);
        grid->addWidget(xpText2, 2, 1);
        grid->addWidget(kv::ui::labelFor(frame, QStringLiteral("Parola:"), xpText3), 3, 0);
        grid->addWidget(xpText3, 3, 1);
        grid->addWidget(Check1, 4, 1);
        placePair(grid, 4, 3, vrbutton1, vrbutton2);
    }
    // Shared connection.
    {
        auto [frame, grid] = tabPanel(QStringLiteral(" Bağlantı Ayarları"), "FrameProwlex3",
                                      QStringLiteral("ÇOKLU KULLANICILAR İÇİN VERİTABANI BAĞLANTI AYARLARI"));
        sunucutext = kv::ui::makeBox(frame, QStringLiteral("sunucutext"), {}, true);
        porttext = kv::ui::makeBox(frame, QStringLiteral("porttext"), {}, true);
        parolatext = kv::ui::makeBox(frame, QStringLiteral("parolatext"), {}, true);
        maskWithStars(parolatext);
        veriyoltext = kv::ui::makeBox(frame, QStringLiteral("veriyoltext"), {}, true);
        vrbutton3 = pairButton(frame, "vrbutton3", " Düzenle");
        vrbutton4 = pairButton(frame, "vrbutton4", " Kaydet");
        grid->addWidget(kv::ui::labelFor(frame, QStringLiteral("Evrak Sunucu:"), sunucutext), 0, 0);
        grid->addWidget(sunucutext, 0, 1);
        grid->addWidget(kv::ui::labelFor(frame, QStringLiteral("Port:"), porttext), 1, 0);
        grid->addWidget(porttext, 1, 1);
        grid->addWidget(kv::ui::labelFor(frame, QStringLiteral("Parola:"), parolatext), 2, 0);
        grid->addWidget(parolatext, 2, 1);
        grid->addWidget(kv::ui::labelFor(frame, QStringLiteral("Veritabanı Yolu:"), veriyoltext), 3, 0);
        grid->addWidget(veriyoltext, 3, 1);
        placePair(grid, 4, 1, vrbutton3, vrbutton4);
    }
    // Backup folder.
    {
        auto [frame, grid] = tabPanel(QStringLiteral("Yedekleme"), "FrameProwlex4",
                                      QStringLiteral("PROGRAMIN YEDEKLENECEĞİ KLASÖR AYARLARI"));
        Destinationpath = kv::ui::makeBox(frame, QStringLiteral("Destinationpath"), {}, true);
        Destinationpath->setAccessibleName(QStringLiteral("Yedekleme Klasörü"));
        MyButton7 = pairButton(frame, "MyButton7", " GÖZAT", folderPicture());
        // Same size as the edit and save buttons so the backup tab's buttons line up.
        MyButton7->setFixedSize(px(1335), px(405));
        vrbutton6 = pairButton(frame, "vrbutton6", " Düzenle");
        TvButton6 = pairButton(frame, "TvButton6", " Kaydet");
        grid->addWidget(Destinationpath, 0, 0, 1, 3);
        grid->addWidget(MyButton7, 1, 1, Qt::AlignRight);
        placePair(grid, 1, 2, vrbutton6, TvButton6);
        grid->setColumnStretch(0, 1);
    }
    XTab1->setCurrentIndex(0);
    // Wide enough for every tab's caption.
    QSize size = sizeHint().expandedTo(kv::ui::pxSize(9000, 4500));
    // Without scroll buttons the tab bar needs its full width, so the dialog is widened to the tab
    // bar's size hint plus 40 pixels when that is larger than the default size.
    XTab1->setUsesScrollButtons(false);
    size.setWidth(std::max(size.width(), XTab1->tabBar()->sizeHint().width() + 40));
    setFixedSize(size);

    // Each group's two buttons are wired through controls(), so the buttons and boxes of a group
    // are listed in one place only.
    const Pair pairs[] = {Pair::Incoming, Pair::Outgoing, Pair::Mail, Pair::Connection, Pair::Backup};
    for (Pair p : pairs) {
        const PairControls c = controls(p);
        kv::ui::onClick(c.editButton, [this, p] { edit(p); });
        kv::ui::onClick(c.saveButton, [this, p] { save(p); });
    }
    kv::ui::onClick(MyButton7, [this] { browse(); });
}

SettingsWindow::PairControls SettingsWindow::controls(Pair pair) const
{
    switch (pair) {
    case Pair::Incoming: return {duzenle, kaydet, {Text1}};
    case Pair::Outgoing: return {duzenle2, kaydet2, {Text2}};
    // The institution name sits in the mail group, so its " Düzenle" opens Text3 together with the
    // mail fields.
    case Pair::Mail: return {vrbutton1, vrbutton2, {Text3, xpText1, xpText2, xpText3, xpText4}};
    case Pair::Connection: return {vrbutton3, vrbutton4, {sunucutext, porttext, parolatext, veriyoltext}};
    // Backup breaks out of the switch to the final return, so any value not matched above also
    // maps to the backup group.
    case Pair::Backup: break;
    }
    return {vrbutton6, TvButton6, {Destinationpath}};
}

void SettingsWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show, such as a window restored by the system, keeps what the boxes hold; only
    // a show from the program rereads the data and discards unsaved edits.
    if (e->spontaneous())
        return;
    activate();
}

void SettingsWindow::activate()
{
    readCounters();
    readSettingsRow();
}

void SettingsWindow::readCounters()
{
    QLineEdit* boxes[] = {Text1, Text2};
    const Direction directions[] = {Direction::Incoming, Direction::Outgoing};
    for (int i = 0; i < 2; ++i) {
        // The lookup's result is checked with ok(); a failed read shows an empty box.
        const auto last = kv::data::lastSequenceNumber(m_ctx.db(), directions[i]);
        // Remembered so done() can tell whether the box was edited since it was filled.
        m_shownCounter[i] = last.ok() ? QString::number(last.value) : QString();
        boxes[i]->setText(m_shownCounter[i]);
    }
}

void SettingsWindow::readSettingsRow()
{
    // Kept whole because saveSettings needs both the row as read and the passwords as shown to
    // decide what to write.
    m_settings = loadSettings(m_ctx.db(), m_ctx.secrets());
    const kv::data::SettingsRecord& r = m_settings.shown;
    Text3->setText(r.kurumismi);
    xpText1->setText(r.mailsunucu);
    xpText2->setText(r.mailadres);
    xpText3->setText(r.mailsifre);
    xpText4->setText(r.mailport);
    sunucutext->setText(r.sunucu);
    porttext->setText(r.port);
    parolatext->setText(r.parola);
    veriyoltext->setText(r.veritabani);
    Destinationpath->setText(r.oto_yedek);
}

// Builds a record from the boxes only; it is compared with m_settings.shown in done() and handed
// to saveSettings as the edited row.
kv::data::SettingsRecord SettingsWindow::boxesRecord() const
{
    kv::data::SettingsRecord r;
    r.kurumismi = Text3->text();
    r.mailsunucu = xpText1->text();
    r.mailadres = xpText2->text();
    r.mailsifre = xpText3->text();
    r.mailport = xpText4->text();
    r.sunucu = sunucutext->text();
    r.port = porttext->text();
    r.parola = parolatext->text();
    r.veritabani = veriyoltext->text();
    r.oto_yedek = Destinationpath->text();
    return r;
}

// Editing state is read from the save button's visibility; no separate flag exists.
bool SettingsWindow::editing(Pair pair) const { return !controls(pair).saveButton->isHidden(); }

void SettingsWindow::setEditing(Pair pair, bool on)
{
    const PairControls c = controls(pair);
    c.editButton->setVisible(!on);
    for (QLineEdit* box : c.boxes)
        box->setReadOnly(!on);
    c.saveButton->setVisible(on);
    // The first box of the list gets the focus; for the mail group that is the institution name.
    if (on && !c.boxes.isEmpty())
        c.boxes.first()->setFocus();
}

void SettingsWindow::edit(Pair pair) { setEditing(pair, true); }

void SettingsWindow::save(Pair pair)
{
    // Counters have their own table; every other group writes the whole settings row, so saving
    // one row group also writes edits left open in the other two.
    if (pair == Pair::Incoming || pair == Pair::Outgoing)
        saveCounter(pair);
    else
        saveSettingsRow();
    setEditing(pair, false);
    // After a backup save the browse button stays disabled for the rest of this window's life.
    if (pair == Pair::Backup)
        MyButton7->setEnabled(false); // until the window is opened again
}

void SettingsWindow::saveCounter(Pair pair)
{
    // Index 0 is incoming and 1 outgoing, matching m_shownCounter and readCounters.
    const int i = pair == Pair::Incoming ? 0 : 1;
    QLineEdit* box = i == 0 ? Text1 : Text2;
    // A text the whole-number field cannot take is not stored; the box shows the stored value again.
    if (const auto value = kv::core::counterNumber(box->text()))
        kv::data::setLastSequenceNumber(m_ctx.db(), i == 0 ? Direction::Incoming : Direction::Outgoing, *value);
    // Read back in every case, so the box and m_shownCounter always show the stored value; if
    // "12a" was typed and not accepted, the box returns to the last stored number.
    const auto last = kv::data::lastSequenceNumber(m_ctx.db(), i == 0 ? Direction::Incoming : Direction::Outgoing);
    m_shownCounter[i] = last.ok() ? QString::number(last.value) : QString();
    box->setText(m_shownCounter[i]);
}

void SettingsWindow::saveSettingsRow()
{
    // Compares the boxes against the row as last loaded, so an unchanged password box that already
    // came from the store is not written again.
    const SavedSettings saved = saveSettings(m_ctx.db(), m_ctx.secrets(), m_settings, boxesRecord());
    if (saved.sessionOnly)
        m_ctx.prompter().show(MsgIcon::Warning, QStringLiteral("Dikkat"),
                              QStringLiteral("Parolaları saklayacak bir anahtar deposu bulunamadı.\n"
                                             "Parola veri tabanına yazılmadı; yalnızca bu oturum boyunca kullanılacak."));
    // Reloading refreshes m_settings, so the next save or the check in done() compares against
    // what was just written, with passwords now shown from the store.
    readSettingsRow();
}

void SettingsWindow::browse()
{
    vrbutton6->setVisible(true);
    if (editing(Pair::Backup))
        TvButton6->raise();
    // An empty result is taken as no choice.
    QString folder = m_ctx.files().chooseFolder(QStringLiteral("Yedeklenecek Klasörü Seçin"));
    if (folder.isEmpty())
        return; // no choice: the folder stays as it was
    // Example on Windows: "C:/Yedek" becomes "C:\Yedek\"; a path already ending in a separator
    // gets none added.
    folder = QDir::toNativeSeparators(folder);
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    // setText fills the box even while it is read-only, so a folder chosen outside editing still
    // differs from the loaded row and is written when the window closes.
    Destinationpath->setText(folder);
}

void SettingsWindow::done(int r)
{
    // Edits not saved with " Kaydet" are written as the window closes, however it closes.
    if (!m_closing) {
        // Set before saving so that if done() runs again, for example while a save's warning is
        // open, the pending edits are not written twice.
        m_closing = true;
        if (Text1->text() != m_shownCounter[0])
            saveCounter(Pair::Incoming);
        if (Text2->text() != m_shownCounter[1])
            saveCounter(Pair::Outgoing);
        // Any difference in the row's boxes, including the password boxes, triggers one save of
        // the whole row.
        if (boxesRecord() != m_settings.shown)
            saveSettingsRow();
    }
    QDialog::done(r);
}

} // namespace kv::admin
