/*
 * Runs backup and restore in one dialog. Two panels share the same geometry: the backup panel,
 * with its destination, browse, "Yedekle" and "İptal" controls, and the restore panel, with its
 * source, browse, "Geri Yükle" and "İptal" controls. A question frame and the progress bar are
 * placed over them at fixed positions. setRestoreMode swaps the panels and showRestoreQuestion
 * lays the question over the restore panel. Copies run through the data layer with a progress
 * callback. m_copying turns away the handlers, Escape and closing while a copy runs. In restore
 * mode every way out calls restartStartSequence once, which m_restarted tracks.
 */
#include "admin/backupwindow.h"

#include "admin/adminwidgets.h"
#include "core/backupcopy.h"
#include "data/backup.h"
#include "data/settings.h"
#include "quintosxpprogressbar.h"
#include "ui/appcontext.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/placement.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

namespace kv::admin {

using kv::core::MsgIcon;
using kv::ui::px;

namespace {

QLabel* wrappedLabel(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// A backup to be written onto, or restored from, the database file itself.
void refuseTheDatabaseItself(kv::core::Prompter& prompter)
{
    // Used before any copy when the chosen backup path names the database, and again when the
    // restore reports IsDatabase.
    prompter.show(MsgIcon::Critical, QStringLiteral("DİKKAT!"),
                  QStringLiteral("Yedek dosyası veri tabanı dosyasının kendisi olamaz.\n"
                                 "Başka bir klasör ya da dosya adı seçiniz."));
}

} // namespace

BackupWindow::BackupWindow(kv::ui::AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx)
{
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("Yedek Oluşturma / Geri Yükleme"));
    kv::ui::openCentred(this);
    build();
    // Load.
    m_fallbackFolder = QDir::homePath();
    // The restore box starts with the database path; setRestoreMode clears it again.
    Filepath->setText(m_ctx.db().path());
}

void BackupWindow::build()
{
    // The dialog has no top-level layout: its children are placed with setGeometry, which lets the
    // panels, the question and the bar overlap.
    setFixedSize(kv::ui::pxSize(8910, 4965));

    // The backup panel.
    yedeklefrm = kv::ui::makeFrame(this, QStringLiteral("yedeklefrm"), QStringLiteral("Yedek Oluşturma"));
    // The restore panel gets this same rectangle, so only one of the two may be visible at a time;
    // yuklefrm is hidden below.
    yedeklefrm->setGeometry(px(240), px(240), px(8415), px(2295));
    Destinationpath = kv::ui::makeBox(yedeklefrm, QStringLiteral("Destinationpath"));
    MyButton7 = kv::ui::makeButton(yedeklefrm, {.objectName = QStringLiteral("MyButton7"), .caption = QString(),
                                                .toolTip = QStringLiteral("GÖZAT"), .picture = folderPicture()});
    // The button shows only the folder picture, so the accessible name gives it a text.
    MyButton7->setAccessibleName(QStringLiteral("GÖZAT"));
    Copy = kv::ui::makeButton(yedeklefrm, {.objectName = QStringLiteral("Copy"), .caption = QStringLiteral("Yedekle")});
    RuvexXPButton3 = kv::ui::makeButton(yedeklefrm, {.objectName = QStringLiteral("RuvexXPButton3"), .caption = QStringLiteral("İptal")});
    {
        auto* grid = new QGridLayout;
        grid->addWidget(kv::ui::labelFor(yedeklefrm, QStringLiteral("Yedeklenecek Klasör :"), Destinationpath), 0, 0, 1, 2);
        grid->addWidget(Destinationpath, 1, 0);
        grid->addWidget(MyButton7, 1, 1);
        MyButton7->setFixedSize(px(480), px(360));
        auto* buttons = new QHBoxLayout;
        Copy->setFixedSize(px(1500), px(450));
        RuvexXPButton3->setFixedSize(px(1500), px(450));
        buttons->addWidget(Copy);
        buttons->addWidget(RuvexXPButton3);
        buttons->addStretch();
        grid->addLayout(buttons, 2, 0, 1, 2);
        static_cast<QBoxLayout*>(yedeklefrm->layout())->addLayout(grid);
        static_cast<QBoxLayout*>(yedeklefrm->layout())->addStretch();
    }

    // The restore panel, at the same place, hidden at start.
    yuklefrm = kv::ui::makeFrame(this, QStringLiteral("yuklefrm"), QStringLiteral("Yedekten Geri Yükleme"));
    yuklefrm->setGeometry(px(240), px(240), px(8415), px(2295));
    Filepath = kv::ui::makeBox(yuklefrm, QStringLiteral("Filepath"));
    MyButton3 = kv::ui::makeButton(yuklefrm, {.objectName = QStringLiteral("MyButton3"), .caption = QString(),
                                              .toolTip = QStringLiteral("GÖZAT"), .picture = folderPicture()});
    MyButton3->setAccessibleName(QStringLiteral("GÖZAT"));
    Command3 = kv::ui::makeButton(yuklefrm, {.objectName = QStringLiteral("Command3"), .caption = QStringLiteral("Geri Yükle"),
                                             .enabled = false});
    RuvexXPButton4 = kv::ui::makeButton(yuklefrm, {.objectName = QStringLiteral("RuvexXPButton4"), .caption = QStringLiteral("İptal")});
    {
        auto* grid = new QGridLayout;
        grid->addWidget(kv::ui::labelFor(yuklefrm, QStringLiteral("Yüklenecek Veri Tabanı :"), Filepath), 0, 0, 1, 2);
        grid->addWidget(Filepath, 1, 0);
        grid->addWidget(MyButton3, 1, 1);
        MyButton3->setFixedSize(px(480), px(360));
        auto* buttons = new QHBoxLayout;
        Command3->setFixedSize(px(1500), px(450));
        RuvexXPButton4->setFixedSize(px(1500), px(450));
        buttons->addWidget(Command3);
        buttons->addWidget(RuvexXPButton4);
        buttons->addStretch();
        grid->addLayout(buttons, 2, 0, 1, 2);
        static_cast<QBoxLayout*>(yuklefrm->layout())->addLayout(grid);
        static_cast<QBoxLayout*>(yuklefrm->layout())->addStretch();
    }
    yuklefrm->hide();

    // The restore question over the restore panel, hidden at start.
    geriyuklefrm = new QFrame(this);
    QFrame* question = geriyuklefrm;
    question->setObjectName(QStringLiteral("geriyuklefrm"));
    question->setFrameShape(QFrame::Box);
    // Fills the frame's background so the restore panel beneath does not show through the
    // question.
    question->setAutoFillBackground(true);
    question->setGeometry(px(2280), px(600), px(6255), px(1815));
    {
        auto* v = new QVBoxLayout(question);
        auto* ask = wrappedLabel(question, QStringLiteral("Yedek dosyasını geri yüklemek istiyor musunuz?"));
        QFont bold = ask->font();
        bold.setBold(true);
        ask->setFont(bold);
        v->addWidget(ask);
        v->addWidget(wrappedLabel(question, QStringLiteral("Bu işlem programdaki mevcut verilerinizi silecek ve yedek almış "
                                                           "olduğunuz dosyadaki tüm verileri geri yükleyecektir.")));
        auto* buttons = new QHBoxLayout;
        RuvexXPButton1 = kv::ui::makeButton(question, {.objectName = QStringLiteral("RuvexXPButton1"), .caption = QStringLiteral("EVET")});
        RuvexXPButton2 = kv::ui::makeButton(question, {.objectName = QStringLiteral("RuvexXPButton2"), .caption = QStringLiteral("HAYIR")});
        RuvexXPButton1->setFixedSize(px(1200), px(400));
        RuvexXPButton2->setFixedSize(px(1200), px(400));
        buttons->addStretch();
        buttons->addWidget(RuvexXPButton1);
        buttons->addWidget(RuvexXPButton2);
        v->addLayout(buttons);
    }
    question->hide();

    // The notices.
    FrameProwlex1 = kv::ui::makeFrame(this, QStringLiteral("FrameProwlex1"), QStringLiteral("UYARI !!!"));
    FrameProwlex1->setGeometry(px(240), px(2640), px(8415), px(2055));
    {
        auto* v = static_cast<QBoxLayout*>(FrameProwlex1->layout());
        v->addWidget(wrappedLabel(FrameProwlex1,
                                  QStringLiteral("İşletim sistemi, donanım hatası, veri silinmesi yada elektrik kesintilerinden "
                                                 "kaynaklanan veri ve bilgi kayıplarından firmamız sorumlu değildir.")));
        v->addWidget(wrappedLabel(FrameProwlex1,
                                  QStringLiteral("Programınızı daha verimli kullanabilmek ve elektrik kesintilerinden "
                                                 "kaynaklanan veri kayıplarını önlemek için bilgisayarınızda mutlaka güç "
                                                 "kaynağı kullanmanız önerilir.")));
        v->addStretch();
    }

    // The bar, over the lower right of the top panel.
    ProgressBar = makeCopyBar(this);
    // Placed in dialog coordinates over the lower right of the backup panel. The bar is raised
    // above the panels, then the question is raised after it, so the question stays on top of
    // everything.
    ProgressBar->setGeometry(px(5760), px(1680), px(2775), px(495));
    ProgressBar->raise();
    question->raise();

    // The chain runs through both panels and the question; Qt skips hidden or disabled widgets, so
    // Tab reaches only the visible mode's controls.
    setTabOrder(Destinationpath, MyButton7);
    setTabOrder(MyButton7, Copy);
    setTabOrder(Copy, RuvexXPButton3);
    setTabOrder(RuvexXPButton3, Filepath);
    setTabOrder(Filepath, MyButton3);
    setTabOrder(MyButton3, Command3);
    setTabOrder(Command3, RuvexXPButton4);
    setTabOrder(RuvexXPButton4, RuvexXPButton1);
    setTabOrder(RuvexXPButton1, RuvexXPButton2);

    kv::ui::onClick(MyButton7, [this] { chooseFolder(); });
    kv::ui::onClick(Copy, [this] { backUp(); });
    kv::ui::onClick(RuvexXPButton3, [this] { close(); });
    kv::ui::onClick(RuvexXPButton1, [this] { answerYes(); });
    kv::ui::onClick(RuvexXPButton2, [this] { answerNo(); });
    kv::ui::onClick(MyButton3, [this] { chooseBackup(); });
    kv::ui::onClick(Command3, [this] { restore(); });
    kv::ui::onClick(RuvexXPButton4, [this] { leaveRestore(); });
}

void BackupWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    activate();
    // Focus goes to "EVET" while the question is up, then to the restore browse button in restore
    // mode, and otherwise to "Yedekle".
    if (geriyuklefrm->isVisible())
        RuvexXPButton1->setFocus();
    else if (m_restoreMode)
        MyButton3->setFocus();
    else
        Copy->setFocus();
}

void BackupWindow::activate()
{
    txtSurucu = kv::data::setting(m_ctx.db(), QStringLiteral("oto_yedek"));
    // Each non-spontaneous show proposes a new name, replacing a destination chosen earlier.
    Destinationpath->setText(kv::core::backupFileName(txtSurucu, m_ctx.clock().now()));
}

void BackupWindow::setRestoreMode()
{
    m_restoreMode = true;
    // chooseBackup fills the destination again, with the database path.
    Destinationpath->clear();
    Filepath->clear();
    yedeklefrm->hide();
    yuklefrm->show();
    // The bar stays hidden while the question is up; answerYes shows it.
    ProgressBar->hide();
}

void BackupWindow::showRestoreQuestion(bool shown)
{
    // The question lies over the file box and its "GÖZAT": out of reach while it asks. It covers
    // most of "İptal" too, which leaves the restore as "HAYIR" does: that one stays usable, but Tab
    // no longer lands on it while it is hidden.
    Filepath->setEnabled(!shown);
    MyButton3->setEnabled(!shown);
    // StrongFocus is the policy given back when the question goes; it applies whatever the
    // button's policy was before.
    RuvexXPButton4->setFocusPolicy(shown ? Qt::NoFocus : Qt::StrongFocus);
    geriyuklefrm->setVisible(shown);
    if (shown)
        geriyuklefrm->raise();
}

void BackupWindow::setBar(int value) { setBarValue(ProgressBar, value); }

void BackupWindow::chooseFolder()
{
    // No folder choice is taken while a copy runs.
    if (m_copying)
        return;
    QString folder = m_ctx.files().chooseFolder(QStringLiteral("Yedeklenecek Klasörü Seçin"));
    if (folder.isEmpty())
        return; // no choice: the destination stays as it was
    // For example, "C:/Yedek" becomes "C:\Yedek\" on Windows, so backupFileName always gets a
    // folder ending in the separator.
    folder = QDir::toNativeSeparators(folder);
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    Destinationpath->setText(kv::core::backupFileName(folder, m_ctx.clock().now()));
}

void BackupWindow::backUp()
{
    if (m_copying)
        return;
    auto& prompter = m_ctx.prompter();
    // An empty destination copies nothing: the box gets "data.ydk" in the home folder as a
    // proposal and the user is told to choose, so the next click copies there.
    if (Destinationpath->text().isEmpty()) {
        Destinationpath->setText(QDir(m_fallbackFolder).filePath(QStringLiteral("data.ydk")));
        prompter.show(MsgIcon::Critical, QStringLiteral("DİKKAT!"), QStringLiteral("Yedeklenecek Klasörü Seçiniz."));
        return;
    }
    const QString dest = Destinationpath->text();
    if (kv::data::isDatabaseFile(m_ctx.db(), dest)) {
        refuseTheDatabaseItself(prompter);
        return;
    }
    qint64 copied = 0;
    if (kv::core::confirmReplace(dest, prompter)) {
        // m_copying is set only around the data layer's copy, so the guards in the other handlers
        // and in closeEvent apply during it.
        m_copying = true;
        copied = kv::data::backupDatabase(m_ctx.db(), dest, [this](int v) { setBar(v); });
        m_copying = false;
        // Zero bytes copied counts as a failure, as does a negative result.
        if (copied <= 0) {
            kv::core::showCopyFailure(prompter);
            copied = 0;
        }
    }
    if (copied > 0) {
        setBar(100);
        prompter.show(MsgIcon::Information, QStringLiteral("BİLGİ"), dest + QStringLiteral("  KLASÖRÜNE DOSYA YEDEKLENDİ"));
    } else {
        setBar(0);
    }
}

void BackupWindow::answerYes()
{
    ProgressBar->show();
    showRestoreQuestion(false);
    // The question covered this browse button and kept it disabled; now it is enabled again and
    // takes the focus.
    MyButton3->setFocus();
}

// While a restore copies, checks or swaps the file, no way out is taken: the start sequence would
// open the database before the restore has ended. The restore itself leaves when it is done.
void BackupWindow::answerNo()
{
    // While a restore runs, "HAYIR" is ignored; the restore calls restartAndClose itself when it
    // ends.
    if (!m_copying)
        restartAndClose();
}

void BackupWindow::leaveRestore()
{
    if (!m_copying)
        restartAndClose();
}

void BackupWindow::chooseBackup()
{
    if (m_copying)
        return;
    const QString file = m_ctx.files().openFile(QStringLiteral("Veri Tabanı Dosyası"),
                                                QStringLiteral("Evrak Kayıt Yedek Dosyası (*.ydk *.YDK)"));
    if (file.isEmpty())
        return;
    // The destination box now holds the restore target, the live database, although the backup
    // panel is hidden.
    Filepath->setText(file);
    Destinationpath->setText(m_ctx.db().path());
    Command3->setEnabled(true);
}

void BackupWindow::restore()
{
    if (m_copying)
        return;
    // Disabled first, so a second click during this restore cannot start another one.
    Command3->setEnabled(false);
    auto& prompter = m_ctx.prompter();
    const QString database = m_ctx.db().path();
    bool restored = false;
    // Restoring the database onto itself is refused before anything is asked or copied.
    if (kv::data::isDatabaseFile(m_ctx.db(), Filepath->text())) {
        refuseTheDatabaseItself(prompter);
    } else if (kv::core::confirmReplace(database, prompter)) {
        m_copying = true;
        QString detail;
        const auto outcome = kv::data::restoreDatabase(m_ctx.db(), Filepath->text(), [this](int v) { setBar(v); }, &detail);
        m_copying = false;
        // Only Restored counts as success; each other outcome gives its own message, except
        // Failed, and the bar drops to 0.
        switch (outcome) {
        case kv::data::RestoreOutcome::Restored:
            restored = true;
            break;
        case kv::data::RestoreOutcome::CopyFailed:
            kv::core::showCopyFailure(prompter);
            break;
        case kv::data::RestoreOutcome::Refused:
            prompter.show(MsgIcon::Critical, QStringLiteral("DİKKAT!"),
                          QStringLiteral("Seçilen dosya bu programın veri tabanı değil ya da bozuk.\n"
                                         "Veri tabanı değiştirilmedi.\n\n%1")
                              .arg(detail));
            break;
        case kv::data::RestoreOutcome::IsDatabase:
            refuseTheDatabaseItself(prompter);
            break;
        case kv::data::RestoreOutcome::Failed:
            break; // the data layer has said why
        }
    }
    if (restored) {
        setBar(100);
        prompter.show(MsgIcon::Information, QStringLiteral("BİLGİ"), database + QStringLiteral("  YEDEK DOSYADAN YÜKLEME YAPILDI"));
    } else {
        setBar(0);
    }
    // The restore always leaves the window and restarts the start sequence, whether it worked or
    // not.
    restartAndClose();
}

void BackupWindow::restartAndClose()
{
    // Only restore mode restarts the start sequence; a backup-mode exit just closes the window.
    if (m_restoreMode && !m_restarted) {
        m_restarted = true;
        m_ctx.lifecycle().restartStartSequence();
    }
    close();
}

void BackupWindow::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        // Escape is always consumed; it leaves the window as "İptal" does, but only when no copy
        // is running.
        if (!m_copying)
            restartAndClose();
        return;
    }
    QDialog::keyPressEvent(e);
}

void BackupWindow::closeEvent(QCloseEvent* e)
{
    if (m_copying) {
        e->ignore();
        return;
    }
    // Every way out of restore mode leads back through the start sequence, the window manager's
    // close included (the program's own closing at its end does not).
    if (e->spontaneous() && m_restoreMode && !m_restarted) {
        m_restarted = true;
        m_ctx.lifecycle().restartStartSequence();
    }
    QDialog::closeEvent(e);
}

} // namespace kv::admin
