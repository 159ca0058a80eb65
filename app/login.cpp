/*
 * Builds the login dialog, fills its user and period lists from the database each time the program
 * shows it, and on " GİRİŞ" runs four checks in order: a name was given, a password was given, the
 * account exists, and the password matches its verifier. Only when all four pass does it store a
 * legacy password as its verifier, fill the login state, hand that state to the main window and
 * accept. The flags m_succeeded and m_abandoned let a login or an abandonment happen once only.
 * The periods window opens modally and empties both lists after each change, and the ChildWindows
 * watch rebuilds them once it closes.
 */
#include "login.h"

#include "core/turkish.h"
#include "data/accounts.h"
#include "data/lookups.h"
#include "data/passwords.h"
#include "mainwindow.h"
#include "registration/periods.h"
#include "ui/appcontext.h"
#include "ui/childwindows.h"
#include "ui/choicebox.h"
#include "ui/controls.h"
#include "ui/keypreview.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kv::app {

using kv::core::MsgButtons;
using kv::core::MsgIcon;

namespace {

const QString kCaption = QStringLiteral("Kullanıcı Giriş");

// A drop-down list without typing that can still show a text of its own (the proposed period,
// or nothing until a user is chosen).
kv::ui::ChoiceBox* makeListBox(QWidget* parent, const QString& name)
{
    auto* box = new kv::ui::ChoiceBox(parent);
    box->setObjectName(name);
    return box;
}

} // namespace

LoginWindow::LoginWindow(kv::ui::AppContext& ctx, MainWindow* main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx), m_db(ctx.db()), m_main(main)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(kCaption);
    // Activated again (its lists rebuilt) once the periods window it opened has closed.
    new kv::ui::ChildWindows(this, [this] { rebuildLists(); });

    auto* outer = new QVBoxLayout(this);
    FrameProwlex* frame = kv::ui::makeFrame(this, QStringLiteral("xpFrame1"), QStringLiteral("Kullanıcı Adınızı ve Şifrenizi Yazın"));
    outer->addWidget(frame);
    auto* grid = new QGridLayout;
    static_cast<QBoxLayout*>(frame->layout())->addLayout(grid);

    m_txtUName = makeListBox(frame, QStringLiteral("txtUName"));
    m_txtPass = new QLineEdit(frame);
    m_txtPass->setObjectName(QStringLiteral("txtPass"));
    m_txtPass->setEchoMode(QLineEdit::Password);
    m_txtYear = makeListBox(frame, QStringLiteral("txtYear"));

    m_cmdOK = kv::ui::makeButton(frame, {.objectName = QStringLiteral("cmdOK"), .caption = QStringLiteral(" GİRİŞ")});
    m_cmdClose = kv::ui::makeButton(frame, {.objectName = QStringLiteral("cmdClose"), .caption = QStringLiteral(" KAPAT")});
    m_MyButton4 = kv::ui::makeButton(frame, {.objectName = QStringLiteral("MyButton4"), .toolTip = QStringLiteral("Dönem Ekle"),
                                             .picture = kv::ui::calendarAddPicture()});
    // Fixed at 26 by 24 pixels; the period box before it has stretch 1 and takes the rest of the
    // row's width.
    m_MyButton4->setFixedSize(26, 24);

    grid->addWidget(kv::ui::labelFor(frame, QStringLiteral("Kullanıcı Adı :"), m_txtUName), 0, 1, Qt::AlignRight);
    grid->addWidget(m_txtUName, 0, 2, 1, 2);
    grid->addWidget(kv::ui::labelFor(frame, QStringLiteral("Şifre :"), m_txtPass), 1, 1, Qt::AlignRight);
    grid->addWidget(m_txtPass, 1, 2, 1, 2);
    grid->addWidget(m_cmdClose, 2, 2);
    grid->addWidget(m_cmdOK, 2, 3);
    grid->addWidget(kv::ui::labelFor(frame, QStringLiteral("  Dönem :"), m_txtYear), 3, 0, 1, 2);
    auto* periodRow = new QHBoxLayout;
    periodRow->addWidget(m_txtYear, 1);
    periodRow->addWidget(m_MyButton4);
    grid->addLayout(periodRow, 4, 0, 1, 2);
    grid->setColumnMinimumWidth(2, 110);
    grid->setColumnMinimumWidth(3, 110);

    // The tab order runs name, password, OK, close, then the period and its button, even though
    // the grid places the period row below the buttons.
    setTabOrder(m_txtUName, m_txtPass);
    setTabOrder(m_txtPass, m_cmdOK);
    setTabOrder(m_cmdOK, m_cmdClose);
    setTabOrder(m_cmdClose, m_txtYear);
    setTabOrder(m_txtYear, m_MyButton4);

    // In the name and password boxes Enter moves from the name to the password and logs in from
    // the password, and "'" is never typed; Esc does not close the window: leaving it ends the program.
    kv::ui::installKeyPreview(this, {.enter = [this](QObject* box) {
                                         // Any watched box other than the password moves the focus
                                         // on, and that includes the name box's own line edit.
                                         if (box == m_txtPass)
                                             login();
                                         else
                                             m_txtPass->setFocus();
                                     },
                                     .escape = kv::ui::KeyPreview::Escape::Ignored,
                                     .plainKeysOnly = false,
                                     .refused = QStringLiteral("'"),
                                     .controls = {m_txtUName, m_txtUName->lineEdit(), m_txtPass}});

    kv::ui::onClick(m_cmdOK, [this] { login(); });
    kv::ui::onClick(m_cmdClose, [this] { reject(); });
    kv::ui::onClick(m_MyButton4, [this] { openPeriods(); });

    // Load: the current year is proposed, listed or not.
    m_txtYear->showText(QString::number(m_ctx.today().year()));
    m_txtUName->setFocus();
}

LoginWindow::~LoginWindow() = default;

void LoginWindow::rebuildLists()
{
    // The shown texts are read before clear() so they can be shown again afterwards. The signal
    // blockers keep the clearing and refilling from emitting change signals.
    const QString user = m_txtUName->currentText();
    const QString period = m_txtYear->currentText();
    {
        const QSignalBlocker block(m_txtUName);
        m_txtUName->clear();
        m_txtUName->addItems(kv::data::accountNames(m_db));
    }
    {
        const QSignalBlocker block(m_txtYear);
        m_txtYear->clear();
        m_txtYear->addItems(kv::data::lookupEntries(m_db, kv::data::Lookup::Periods, true));
    }
    // showText brings the remembered text back whether or not the new list holds it; for example,
    // the proposed current year still shows when the periods table lacks it.
    m_txtUName->showText(user);
    m_txtYear->showText(period);
}

void LoginWindow::clearLists()
{
    const QString user = m_txtUName->currentText();
    const QString period = m_txtYear->currentText();
    // Only the items are dropped. The texts read above are shown again, so the user's choices stay
    // visible while the lists are empty.
    m_txtYear->clear();
    m_txtUName->clear();
    m_txtUName->showText(user);
    m_txtYear->showText(period);
}

void LoginWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only a show the program asks for rebuilds the lists; a spontaneous show coming from the
    // window system does not.
    if (!e->spontaneous())
        rebuildLists();
}

void LoginWindow::login()
{
    // After a successful login any further call does nothing, for example a second Enter before
    // the dialog has closed.
    if (m_succeeded)
        return;
    auto& prompter = m_ctx.prompter();
    const QString name = m_txtUName->currentText();
    if (name.isEmpty()) {
        prompter.show(MsgIcon::Critical, QStringLiteral("Dikkat!"), QStringLiteral("Kullanıcı Adını Girin"));
        m_txtUName->setFocus();
        return;
    }
    if (m_txtPass->text().isEmpty()) {
        prompter.show(MsgIcon::Critical, QStringLiteral("Dikkat!"), QStringLiteral("Şifreyi Girin"));
        m_txtPass->setFocus();
        return;
    }
    const auto account = kv::data::findAccount(m_db, name);
    if (!account) {
        prompter.show(MsgIcon::Critical, QStringLiteral("Bulunamadı"), QStringLiteral("Kullanıcı Adı Yanlış"));
        m_txtUName->setFocus();
        return;
    }
    m_state = {.YetkiText = account->rights, .txtSube = account->department};
    if (!kv::data::verifyPassword(m_txtPass->text(), account->verifier)) {
        prompter.show(MsgIcon::Critical, kCaption, QStringLiteral("Şifre Yanlış"));
        // A wrong password blanks the name as well as the password, so the user has to choose the
        // name again.
        m_txtUName->showText(QString());
        m_txtPass->clear();
        m_txtUName->setFocus();
        return;
    }

    // A password an older file keeps as typed is stored as its verifier from now on.
    const QString verifier = kv::data::replaceLegacyPassword(m_db, *account, m_txtPass->text());
    prompter.show(MsgIcon::Information, kCaption,
                  QStringLiteral("Giriş Onaylandı ") + kv::core::neutralUpper(account->username));
    m_txtPass->clear(); // the typed password is not kept
    m_state.perstext = name;
    m_state.sifretext = verifier;
    m_state.txtYear = m_txtYear->currentText();
    // m_main is a QPointer. If the main window is already gone, no state is written, but the login
    // still succeeds and the dialog is accepted.
    if (m_main)
        m_main->writeLoginState(m_state);
    m_succeeded = true;
    accept();
}

void LoginWindow::reject()
{
    // Once a login has succeeded or the window has already been abandoned, later close requests
    // are ignored, so abandoned() is emitted at most once and never after a success.
    if (m_succeeded || m_abandoned)
        return;
    m_abandoned = true;
    QDialog::reject();
    // The signal is emitted after QDialog::reject(), so the dialog is already closed when the
    // handlers that end the program run.
    emit abandoned();
}

void LoginWindow::openPeriods()
{
    // The QPointer becomes null once the periods window is destroyed. While that window lives,
    // another click only raises it and does not open a second one.
    if (m_periods) {
        m_periods->raise();
        m_periods->activateWindow();
        return;
    }
    m_periods = new kv::registration::PeriodsWindow(m_ctx, this);
    // The periods window calls this after each change, and the lists stay empty until the watch
    // rebuilds them when the window closes.
    m_periods->setLoginRefresher([this] { clearLists(); });
    // Modally over this window, which is activated again once it has closed, however it closed.
    m_ctx.children(this).openModal(m_periods);
}

} // namespace kv::app
