/*
 * Copies the database to a backup file and then ends the program, whatever the outcome. A
 * non-spontaneous show reads the "oto_yedek" folder and the clock to propose the file name, then
 * starts a 100 ms single-shot timer. Its tick, or the button if pressed first, runs backUpAndEnd.
 * m_started lets the backup run only once. m_ending stays false until quit has been asked for, so
 * the close box and Escape cannot dismiss the window.
 */
#include "admin/autobackupwindow.h"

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
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

namespace kv::admin {

using kv::core::MsgIcon;
using kv::ui::px;

AutoBackupWindow::AutoBackupWindow(kv::ui::AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx)
{
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("Otomatik Yedek Oluşturma Sistemi"));
    kv::ui::openCentred(this);
    setFixedSize(kv::ui::pxSize(8190, 2775));

    auto* outer = new QVBoxLayout(this);
    yedeklefrm = kv::ui::makeFrame(this, QStringLiteral("yedeklefrm"), QStringLiteral("Yedek Oluşturma"));
    outer->addWidget(yedeklefrm);
    Destinationpath = kv::ui::makeBox(yedeklefrm, QStringLiteral("Destinationpath"));
    ProgressBar = makeCopyBar(yedeklefrm);
    ProgressBar->setFixedSize(px(2775), px(495));
    Copy = kv::ui::makeButton(yedeklefrm, {.objectName = QStringLiteral("Copy"), .caption = QStringLiteral("Yedekle")});
    Copy->setFixedSize(px(1500), px(495));
    auto* grid = new QGridLayout;
    grid->addWidget(kv::ui::labelFor(yedeklefrm, QStringLiteral("Yedeklenecek Klasör :"), Destinationpath), 0, 0, 1, 3);
    grid->addWidget(Destinationpath, 1, 0, 1, 3);
    grid->addWidget(ProgressBar, 2, 0);
    grid->setColumnStretch(1, 1);
    grid->addWidget(Copy, 2, 2);
    static_cast<QBoxLayout*>(yedeklefrm->layout())->addLayout(grid);
    static_cast<QBoxLayout*>(yedeklefrm->layout())->addStretch();
    setTabOrder(Destinationpath, Copy);

    kv::ui::onClick(Copy, [this] { backUpAndEnd(); });

    // Load.
    Filepath = m_ctx.db().path();
    Timer1.setInterval(100);
    Timer1.setSingleShot(true);
    // The timer fires only after showEvent has returned to the event loop, so the window is shown
    // before the copy begins.
    connect(&Timer1, &QTimer::timeout, this, [this] { backUpAndEnd(); });
}

void AutoBackupWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Shows sent by the window system, such as a restore from minimised, neither propose a new
    // name nor start the timer again.
    if (e->spontaneous())
        return;
    activate();
    // A second show after the backup has run does not arm the timer again.
    if (!m_started)
        Timer1.start();
}

void AutoBackupWindow::activate()
{
    txtSurucu = kv::data::setting(m_ctx.db(), QStringLiteral("oto_yedek"));
    Destinationpath->setText(kv::core::backupFileName(txtSurucu, m_ctx.clock().now()));
}

void AutoBackupWindow::backUpAndEnd()
{
    // Stopping first drops a pending tick when "Yedekle" came first; the m_started check also
    // turns away any later call.
    Timer1.stop();
    if (m_started)
        return; // the backup runs once
    m_started = true;
    auto& prompter = m_ctx.prompter();
    const QString dest = Destinationpath->text();
    qint64 copied = 0;
    // If the user declines to replace an existing file, nothing is copied, and the bar drops to 0
    // below. A result of 0 or less from the copy counts as a failure and is reported.
    if (kv::core::confirmReplace(dest, prompter)) {
        copied = kv::data::backupDatabase(m_ctx.db(), dest, [this](int v) { setBarValue(ProgressBar, v); });
        if (copied <= 0) {
            kv::core::showCopyFailure(prompter);
            copied = 0;
        }
    }
    if (copied > 0) {
        setBarValue(ProgressBar, 100);
        prompter.show(MsgIcon::Information, QStringLiteral("BİLGİ"), dest + QStringLiteral("  KLASÖRÜNE DOSYA YEDEKLENDİ"));
    } else {
        setBarValue(ProgressBar, 0);
    }
    // The program ends, whatever became of the copy; the window goes with it.
    m_ending = true;
    m_ctx.lifecycle().quit();
    close();
}

void AutoBackupWindow::keyPressEvent(QKeyEvent* e)
{
    // No way out but the end of the program.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void AutoBackupWindow::closeEvent(QCloseEvent* e)
{
    // The window has no close box; it goes with the program.
    if (!m_ending) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

} // namespace kv::admin
