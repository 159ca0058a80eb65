/*
 * Runs the user accounts dialog: a grid of accounts with add, change-password and delete buttons,
 * and two panels that are laid over the list in the same grid cell. Opening a panel disables the
 * list page; each panel's close or finish path enables it again and reloads the list where data
 * changed. The rights combo sets a rights code that addAccount stores and that decides whether a
 * department is sent. In the password panel, leaving the old password box triggers a check against
 * the stored verifier, and only a passing check enables the save button.
 */
#include "admin/userswindow.h"

#include "admin/adminwidgets.h"
#include "core/turkish.h"
#include "data/accounts.h"
#include "data/listsource.h"
#include "data/lookups.h"
#include "data/passwords.h"
#include "ui/appcontext.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/keypreview.h"
#include "ui/listgrid.h"
#include "ui/placement.h"
#include "ui/turkishupperedit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTableView>

namespace kv::admin {

using kv::core::MsgIcon;
using kv::ui::px;

namespace {

// Caption shown in the rights combo, code stored with the account, and whether the choice needs a
// department.
struct RightsChoice {
    const char* caption;
    const char* code;
    bool department;
};

// The rights combo's items, in the order they are added.
const RightsChoice kRights[] = {
    {"Gelen Evrak", "1", false},
    {"Giden Evrak", "2", false},
    {"Tam Yetki", "0", false},
    {"Birim Yetkisi", "3", true},
};

// Wraps makeButton with the name, caption and enabled state.
vrbutton* button(QWidget* parent, const char* name, const char* caption, bool enabled = true)
{
    return kv::ui::makeButton(parent, {.objectName = QLatin1String(name), .caption = QString::fromUtf8(caption),
                                       .enabled = enabled});
}

} // namespace

UsersWindow::UsersWindow(kv::ui::AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx)
{
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("Kullanıcı Ekle"));
    kv::ui::openCentred(this);
    build();
    // The key preview lets the dialog see key presses before its child widgets do.
    kv::ui::installKeyPreview(this);
    // Focus leaving the old password box is caught in eventFilter to check the password.
    xpText2->installEventFilter(this);
}

void UsersWindow::build()
{
    setFixedSize(kv::ui::pxSize(5670, 4500));
    // Used as a stack: the list page and both panels go into cell 0,0, and show/hide/raise decide
    // which one is on top.
    auto* stack = new QGridLayout(this);

    // The list and its buttons.
    m_listPage = new QWidget(this);
    {
        auto* v = new QVBoxLayout(m_listPage);
        v->setContentsMargins(0, 0, 0, 0);
        // The model is owned by the dialog and filled later in reloadList, not here.
        m_list = new kv::data::ListSource(m_ctx.db(), this);
        DBGrid2 = new QTableView(m_listPage);
        DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
        DBGrid2->setAccessibleName(QStringLiteral("KULLANICILAR"));
        DBGrid2->setModel(m_list);
        // Read-only grid with whole-row, single selection, so currentRow always names one account
        // or none.
        DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
        DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
        DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
        DBGrid2->horizontalHeader()->setStretchLastSection(true);
        DBGrid2->verticalHeader()->setDefaultSectionSize(20);
        kv::ui::hideRowHeader(DBGrid2);
        v->addWidget(DBGrid2, 1);
        auto* buttons = new QHBoxLayout;
        MyButton2 = button(m_listPage, "MyButton2", "KAYIT EKLE");
        vrbutton2 = button(m_listPage, "vrbutton2", "KAYIT DÜZENLE");
        MyButton1 = button(m_listPage, "MyButton1", "SEÇİLİ KAYDI SİL");
        buttons->addWidget(MyButton2);
        buttons->addWidget(vrbutton2);
        buttons->addWidget(MyButton1);
        v->addLayout(buttons);
    }
    stack->addWidget(m_listPage, 0, 0);

    // The add panel, over the list.
    xpFrame1 = kv::ui::makeFrame(this, QStringLiteral("xpFrame1"), QStringLiteral("Kullanıcı Ekle"));
    {
        // The name box upper-cases as typed; addAccount upper-cases the text again before saving.
        Text1 = new kv::ui::TurkishUpperEdit(xpFrame1);
        Text1->setObjectName(QStringLiteral("Text1"));
        Text2 = kv::ui::makeBox(xpFrame1, QStringLiteral("Text2"));
        Check1 = new QCheckBox(QStringLiteral("Şifreyi Gösterme"), xpFrame1);
        Check1->setObjectName(QStringLiteral("Check1"));
        xpCombo1 = new QComboBox(xpFrame1);
        xpCombo1->setObjectName(QStringLiteral("xpCombo1"));
        // Items follow kRights order, so chooseRights can match on caption text.
        for (const RightsChoice& r : kRights)
            xpCombo1->addItem(QString::fromUtf8(r.caption));
        // Only the shown text is set here; chooseRights runs on the combo's activated signal.
        xpCombo1->setCurrentText(QStringLiteral("Tam Yetki"));
        xpCombo2 = new QComboBox(xpFrame1);
        xpCombo2->setObjectName(QStringLiteral("xpCombo2"));
        ekles = button(xpFrame1, "ekles", " EKLE");
        vrbutton1 = button(xpFrame1, "vrbutton1", " KAPAT");
        auto* g = new QGridLayout;
        g->addWidget(kv::ui::labelFor(xpFrame1, QStringLiteral("KULLANICI ADI :"), Text1), 0, 0);
        g->addWidget(Text1, 0, 1);
        g->addWidget(kv::ui::labelFor(xpFrame1, QStringLiteral("ŞİFRESİ :"), Text2), 1, 0);
        g->addWidget(Text2, 1, 1);
        g->addWidget(Check1, 2, 1);
        g->addWidget(kv::ui::labelFor(xpFrame1, QStringLiteral("YETKİSİ :"), xpCombo1), 3, 0);
        g->addWidget(xpCombo1, 3, 1);
        Label5 = kv::ui::labelFor(xpFrame1, QStringLiteral("BİRİMİ :"), xpCombo2);
        Label5->setObjectName(QStringLiteral("Label5"));
        g->addWidget(Label5, 4, 0);
        g->addWidget(xpCombo2, 4, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(ekles);
        buttons->addWidget(vrbutton1);
        g->addLayout(buttons, 5, 0, 1, 2);
        static_cast<QBoxLayout*>(xpFrame1->layout())->addLayout(g);
        static_cast<QBoxLayout*>(xpFrame1->layout())->addStretch();
    }
    stack->addWidget(xpFrame1, 0, 0);
    // The add panel and its department row start hidden; the department shows only for the rights
    // choice flagged as needing one.
    xpFrame1->hide();
    xpCombo2->hide();
    Label5->hide();

    // The password panel, at the same place.
    xpFrame2 = kv::ui::makeFrame(this, QStringLiteral("xpFrame2"), QStringLiteral("Kullanıcı Düzenle"));
    {
        xpText1 = kv::ui::makeBox(xpFrame2, QStringLiteral("xpText1"), {}, true);
        xpCombo3 = new QComboBox(xpFrame2);
        xpCombo3->setObjectName(QStringLiteral("xpCombo3"));
        // Editable with a read-only line edit so the box can show any department text set in code
        // while the user cannot type one.
        xpCombo3->setEditable(true);
        xpCombo3->lineEdit()->setReadOnly(true);
        xpText2 = kv::ui::makeBox(xpFrame2, QStringLiteral("xpText2"));
        xpText3 = kv::ui::makeBox(xpFrame2, QStringLiteral("xpText3"));
        Check2 = new QCheckBox(QStringLiteral("Şifreyi Gösterme"), xpFrame2);
        Check2->setObjectName(QStringLiteral("Check2"));
        // Save starts disabled and is enabled only after checkOldPassword accepts the old
        // password.
        vrbutton4 = button(xpFrame2, "vrbutton4", "KAYDET", false);
        vrbutton3 = button(xpFrame2, "vrbutton3", " KAPAT");
        auto* g = new QGridLayout;
        g->addWidget(kv::ui::labelFor(xpFrame2, QStringLiteral("KULLANICI ADI :"), xpText1), 0, 0);
        g->addWidget(xpText1, 0, 1);
        g->addWidget(kv::ui::labelFor(xpFrame2, QStringLiteral("BİRİMİ :"), xpCombo3), 1, 0);
        g->addWidget(xpCombo3, 1, 1);
        g->addWidget(kv::ui::labelFor(xpFrame2, QStringLiteral("ESKİ ŞİFRESİ :"), xpText2), 2, 0);
        g->addWidget(xpText2, 2, 1);
        g->addWidget(kv::ui::labelFor(xpFrame2, QStringLiteral("YENİ ŞİFRESİ :"), xpText3), 3, 0);
        g->addWidget(xpText3, 3, 1);
        g->addWidget(Check2, 4, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(vrbutton4);
        buttons->addWidget(vrbutton3);
        g->addLayout(buttons, 5, 0, 1, 2);
        static_cast<QBoxLayout*>(xpFrame2->layout())->addLayout(g);
        static_cast<QBoxLayout*>(xpFrame2->layout())->addStretch();
    }
    stack->addWidget(xpFrame2, 0, 0);
    xpFrame2->hide();

    // Passwords are masked until the user unticks the box.
    Check1->setChecked(true);
    Check2->setChecked(true);
    maskWithStars(Text2);
    maskWithStars(xpText2);
    maskWithStars(xpText3);
    // The lambda's argument is the box's checked state: ticked means the stars stay.
    connect(Check1, &QCheckBox::toggled, this, [this](bool masked) { maskWithStars(Text2, masked); });
    connect(Check2, &QCheckBox::toggled, this, [this](bool masked) {
        maskWithStars(xpText2, masked);
        maskWithStars(xpText3, masked);
    });

    // One chain across all three pages; hidden or disabled widgets are skipped by Tab, so only the
    // visible page's controls are reached.
    setTabOrder(DBGrid2, MyButton2);
    setTabOrder(MyButton2, vrbutton2);
    setTabOrder(vrbutton2, MyButton1);
    setTabOrder(MyButton1, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Check1);
    setTabOrder(Check1, xpCombo1);
    setTabOrder(xpCombo1, xpCombo2);
    setTabOrder(xpCombo2, ekles);
    setTabOrder(ekles, vrbutton1);
    setTabOrder(vrbutton1, xpText1);
    setTabOrder(xpText1, xpCombo3);
    setTabOrder(xpCombo3, xpText2);
    setTabOrder(xpText2, xpText3);
    setTabOrder(xpText3, Check2);
    setTabOrder(Check2, vrbutton4);
    setTabOrder(vrbutton4, vrbutton3);

    kv::ui::onClick(MyButton2, [this] { openAddPanel(); });
    kv::ui::onClick(ekles, [this] { addAccount(); });
    kv::ui::onClick(vrbutton1, [this] { closeAddPanel(); });
    kv::ui::onClick(MyButton1, [this] { deleteSelected(); });
    kv::ui::onClick(vrbutton2, [this] { openPasswordPanel(); });
    kv::ui::onClick(vrbutton4, [this] { storePassword(); });
    kv::ui::onClick(vrbutton3, [this] { closePasswordPanel(); });
    // itemText is looked up by index so chooseRights gets the chosen caption.
    connect(xpCombo1, &QComboBox::activated, this, [this](int i) { chooseRights(xpCombo1->itemText(i)); });
    // The department box of the password panel shows the account's department only.
    connect(xpCombo3, &QComboBox::activated, this, [this](int) {
        const int row = currentRow();
        // Whatever item is picked, the text returns to the selected row's department, so the combo
        // never changes the account.
        xpCombo3->setEditText(row >= 0 ? m_list->valueAt(row, QStringLiteral("Name")).toString() : QString());
    });
}

void UsersWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // As in the settings window, a spontaneous show keeps the current state; a show from the
    // program reloads the list and departments.
    if (e->spontaneous())
        return;
    activate();
}

void UsersWindow::activate()
{
    reloadList();
    fillDepartments();
}

void UsersWindow::reloadList()
{
    m_list->load(kv::data::accountListStatement());
    // Fetches every row so rowCount counts the whole list and the selection and delete logic see
    // all accounts.
    m_list->fetchAll();
    m_list->setHeaderData(0, Qt::Horizontal, QStringLiteral("KULLANICILAR"));
    m_list->setHeaderData(1, Qt::Horizontal, QStringLiteral("BİRİMİ"));
    // The third column stays in the model for lookups but is hidden in the grid.
    DBGrid2->setColumnHidden(2, true);
    // The first row is selected when there is one, otherwise no row.
    setCurrentRow(m_list->rowCount() > 0 ? 0 : -1);
}

void UsersWindow::fillDepartments()
{
    const QStringList departments = kv::data::lookupEntries(m_ctx.db(), kv::data::Lookup::Departments, true);
    xpCombo2->addItems(departments);
    // No department is preselected in either combo after filling.
    xpCombo2->setCurrentIndex(-1);
    xpCombo3->addItems(departments);
    xpCombo3->setCurrentIndex(-1);
}

int UsersWindow::currentRow() const
{
    const QModelIndex i = DBGrid2->currentIndex();
    // -1 stands for no selection throughout this class.
    return i.isValid() ? i.row() : -1;
}

void UsersWindow::setCurrentRow(int row)
{
    // Any row outside the model, including -1, clears the current index instead of failing.
    if (row < 0 || row >= m_list->rowCount()) {
        DBGrid2->setCurrentIndex(QModelIndex());
        return;
    }
    DBGrid2->setCurrentIndex(m_list->index(row, 0));
    DBGrid2->selectRow(row);
}

qint64 UsersWindow::currentKey() const
{
    const int row = currentRow();
    // Returns -1 when no row is selected.
    return row >= 0 ? m_list->valueAt(row, QStringLiteral("rid")).toLongLong() : -1;
}

void UsersWindow::openAddPanel()
{
    // A panel lies over the list and its three buttons: none of them can be reached (Tab, Enter,
    // Space) while it is shown. A button disabled of its own (an empty list's delete) stays so.
    m_listPage->setEnabled(false);
    // Raised so the panel is drawn over the list sharing its cell.
    xpFrame1->show();
    xpFrame1->raise();
    Text1->clear();
    Text2->clear();
    // The department row is hidden again on each open, whatever rights were chosen before.
    xpCombo2->hide();
    Label5->hide();
    Text1->setFocus();
}

void UsersWindow::chooseRights(const QString& text)
{
    for (const RightsChoice& r : kRights) {
        // Example: "Birim Yetkisi" gives code "3" and shows the department combo and label; text
        // that matches no caption leaves the code and visibility as they were.
        if (text == QString::fromUtf8(r.caption)) {
            Text3 = QLatin1String(r.code);
            xpCombo2->setVisible(r.department);
            Label5->setVisible(r.department);
            return;
        }
    }
}

void UsersWindow::addAccount()
{
    auto& prompter = m_ctx.prompter();
    if (Text1->text().isEmpty()) {
        prompter.show(MsgIcon::Warning, QStringLiteral("Dikkat!!"), QStringLiteral("Kullanıcı Adını Yazın"));
        Text1->setFocus();
        return;
    }
    if (Text2->text().isEmpty()) {
        prompter.show(MsgIcon::Warning, QStringLiteral("Dikkat!!"), QStringLiteral("Kullanıcı Şifresini Yazın"));
        Text2->setFocus();
        return;
    }
    // The name as it is kept, even when the box still has the focus.
    Text1->setText(kv::core::turkishUpperCase(Text1->text()));
    // Only the department rights code "3" sends a department; the others send an empty one.
    const QString department = Text3 == QLatin1String("3") ? xpCombo2->currentText() : QString();
    const kv::data::DbError e = kv::data::addAccount(m_ctx.db(), Text1->text(), Text2->text(), department, Text3);
    // Success and a duplicate get a message; any other error gets none.
    if (e.ok())
        prompter.show(MsgIcon::Information, QStringLiteral("Bilgi"), QStringLiteral("Kullanıcı Kaydedildi. "));
    else if (e.isDuplicate())
        prompter.show(MsgIcon::Information, QStringLiteral("Dikkat"), QStringLiteral("Bu kayıt Mevcut"));
    // After any database outcome the list is reloaded and the panel closed; the two empty-field
    // checks above leave the panel open instead.
    reloadList();
    xpFrame1->hide();
    m_listPage->setEnabled(true);
}

void UsersWindow::closeAddPanel()
{
    xpFrame1->hide();
    Text1->clear();
    Text2->clear();
    // The list page is enabled again so its buttons can be reached.
    m_listPage->setEnabled(true);
}

void UsersWindow::deleteSelected()
{
    const int row = currentRow();
    // With no selected row nothing is asked or deleted.
    if (row < 0)
        return; // nothing selected
    const QString name = m_list->valueAt(row, QStringLiteral("Username")).toString();
    if (!m_ctx.prompter().askYesNo(MsgIcon::Question, QStringLiteral("KAYIT SİL"),
                                   name + QStringLiteral("\n\nBU KAYDI SİLMEK İSTEDİĞİNİZDEN EMİN MİSİNİZ?")))
        return;
    const auto removal = kv::data::removeAccount(m_ctx.db(), m_list->valueAt(row, QStringLiteral("rid")).toLongLong());
    // The database refuses to remove the last account with full rights; the list is left
    // unchanged.
    if (removal == kv::data::AccountRemoval::LastFullRights) {
        m_ctx.prompter().show(MsgIcon::Warning, QStringLiteral("Uyarı!"),
                              name + QStringLiteral(" tam yetkili tek kullanıcıdır; silinemez.\n\n"
                                                    "Programı yönetebilecek en az bir tam yetkili kullanıcı kalmalıdır."));
        return;
    }
    reloadList();
    // Delete stays disabled while the list is empty.
    MyButton1->setEnabled(m_list->rowCount() > 0);
    // Selects the last row; with three rows left that is row 2, with none it passes -1 and clears
    // the selection.
    setCurrentRow(m_list->rowCount() - 1);
}

void UsersWindow::openPasswordPanel()
{
    const int row = currentRow();
    // The key is captured when the panel opens, so the password is written to this account even
    // though the list reloads later.
    m_editedKey = currentKey();
    m_listPage->setEnabled(false);
    xpFrame2->show();
    xpFrame2->raise();
    // Disabled again on every open, so a check passed for an earlier account does not carry over.
    vrbutton4->setEnabled(false);
    xpText1->setText(row >= 0 ? m_list->valueAt(row, QStringLiteral("Username")).toString() : QString());
    xpCombo3->setEditText(row >= 0 ? m_list->valueAt(row, QStringLiteral("Name")).toString() : QString());
    xpText1->setFocus();
}

void UsersWindow::checkOldPassword()
{
    // Focus can leave the box while the panel is being hidden; no check is made then.
    if (!xpFrame2->isVisible())
        return;
    // Without an account key no verifier is read, and the check below fails.
    const auto stored = m_editedKey >= 0 ? kv::data::accountVerifier(m_ctx.db(), m_editedKey)
                                         : kv::data::DbResult<QString>{};
    // All three must hold: an account, a successful read, and a match against the stored verifier.
    if (m_editedKey >= 0 && stored.ok() && kv::data::verifyPassword(xpText2->text(), stored.value)) {
        vrbutton4->setEnabled(true);
        return;
    }
    m_ctx.prompter().show(MsgIcon::Critical, windowTitle(), QStringLiteral("Eski Şifre Yanlış"));
    // The wrong text is cleared and the focus returned so the user can type again.
    xpText2->clear();
    xpText2->setFocus();
}

void UsersWindow::storePassword()
{
    // The login refuses an empty password: an account given one could never log in again.
    if (xpText3->text().isEmpty()) {
        m_ctx.prompter().show(MsgIcon::Warning, QStringLiteral("Dikkat!!"), QStringLiteral("Yeni Şifreyi Yazın"));
        xpText3->setFocus();
        return;
    }
    // Without an account key nothing is written, but the panel still closes.
    if (m_editedKey >= 0)
        kv::data::setAccountPassword(m_ctx.db(), m_editedKey, xpText3->text());
    xpFrame2->hide();
    m_listPage->setEnabled(true);
    // Copied before reloading so the edited account can be found and selected again among the new
    // rows.
    const qint64 key = m_editedKey;
    reloadList();
    for (int r = 0; r < m_list->rowCount(); ++r)
        if (m_list->valueAt(r, QStringLiteral("rid")).toLongLong() == key)
            setCurrentRow(r);
    xpText3->clear();
    xpText2->clear();
    // Reset so a later focus-out or save does not act on this account.
    m_editedKey = -1;
}

void UsersWindow::closePasswordPanel()
{
    xpFrame2->hide();
    m_listPage->setEnabled(true);
    xpText3->clear();
    // Forgetting the key makes any later check or save without a new open act on no account.
    m_editedKey = -1;
}

bool UsersWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == xpText2 && event->type() == QEvent::FocusOut) {
        // The cast holds because FocusOut events are focus events.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving the box within the window; not a switch to another window, a message or a popup.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            checkOldPassword();
    }
    // The event is passed on, so the box still handles its own focus loss.
    return QDialog::eventFilter(watched, event);
}

} // namespace kv::admin
