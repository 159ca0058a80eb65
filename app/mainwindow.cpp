#include "mainwindow.h"

#include "admin/openers.h"
#include "archive/openers.h"
#include "buildconfig.h"
#include "core/dates.h"
#include "core/urls.h"
#include "data/lookups.h"
#include "data/settings.h"
#include "documentlistpanel.h"
#include "records/attachmentspane.h"
#include "records/duedatelist.h"
#include "records/recordactions.h"
#include "records/reportlist.h"
#include "records/todaydocuments.h"
#include "registers/openers.h"
#include "registration/openers.h"
#include "ui/appcontext.h"
#include "ui/childwindows.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "update/openers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kv::app {

using kv::core::RightsStep;
using kv::ui::px;

namespace {

int index(Direction d) { return kv::core::directionIndex(d); }

struct ToolbarButton {
    const char* name;
    const char* caption;
    const char* toolTip;
    int left;  // twips
    int width; // twips
    bool dropDown;
    bool hidden;
};

// The toolbar row, 975 twips high, at the top of the window.
constexpr ToolbarButton kToolbar[] = {
    {"MyButton2", "Gelen Evrak Kayıt", "Gelen Evrak Kayıt", 120, 2055, false, false},
    {"MyButton1", "Giden Evrak Kayıt", "Giden Evrak Kayıt", 2280, 2055, false, false},
    {"MyButton3", "Raporlar", "Raporlar", 4440, 1935, true, false},
    {"MyButton5", "Ayarlar", "Ayarlar", 6480, 1935, true, false},
    {"MyButton4", "Kapat", "Programı Kapat ve Yedekle", 8520, 1935, false, false},
    {"kapat2", "Kapat", "Programı Kapat", 8520, 1935, false, true},
    {"BtnDokuman", "Doküman Yönetimi", " Bağımsız Doküman Yönetimi", 10920, 2055, false, true},
};
constexpr int kToolbarHeight = 975; // twips
constexpr int kTabsLeft = 120;      // twips
constexpr int kTabsTop = 1050;      // twips
constexpr int kPageMargin = 3;      // pixels around the list on a tab page

// The items of the record menus (incoming, outgoing) and what each does with the current row.
struct RecordMenuItem {
    RecordAction action;
    const char* names[2];
};
constexpr RecordMenuItem kRecordMenuItems[] = {
    {RecordAction::Edit, {"dz1", "dz2"}},
    {RecordAction::Delete, {"sil1", "sil2"}},
    {RecordAction::PrintBarcode, {"dby", "dbys"}},
    {RecordAction::ShowAttachments, {"ekler1", "ekler2"}},
};

// "Tavrin Kalvesta     [ KULLANICI: <user>  ]     [ DÖNEM: <period>  ]"
QString titleFor(const QString& user, const QString& period)
{
    return QStringLiteral("Tavrin Kalvesta") + QStringLiteral("     [ KULLANICI: ") + user +
           QStringLiteral("  ]     [ DÖNEM: ") + period + QStringLiteral("  ]");
}

// A tab's caption: twelve blanks on both sides.
QString tabCaption(const QString& text)
{
    const QString pad(12, QLatin1Char(' '));
    return pad + text + pad;
}

} // namespace

MainWindow::MainWindow(kv::ui::AppContext& ctx, QWidget* parent) : QMainWindow(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Form1"));
    kv::ui::ChildWindows::markProgramWindow(this);
    m_children = new kv::ui::ChildWindows(this, [this] { activate(); });
    // Activated again when the user comes back to it from another open window of the program (a
    // register window, a preview left open).
    new kv::ui::ReturnWatch(this, [this] { activate(); });
    buildWindow();
    buildMenus();
    buildRecordActions();
    showRights();

    // Load: title from the still empty login state, font sizes, today. The field choosers
    // (xpCombo1, xpCombo2) hold their items from the list panels; the institution lists (xpCombo3,
    // xpCombo4) start empty.
    buildTitle();
    for (int size = 3; size <= 10; ++size)
        m_textSize->addItem(QString::number(size));
    m_textSize->setCurrentText(QStringLiteral("6"));
    m_loadDay = m_ctx.today();
    m_Text3 = kv::core::dateText(m_loadDay);
    m_Label6->setText(m_Text3);

    resize(1000, 700);
}

MainWindow::~MainWindow()
{
    // Watched windows that are children of this one go down with it: no activation then.
    m_children->forgetAll();
}

void MainWindow::buildWindow()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralArea"));
    setCentralWidget(central);

    // Background picture filling the window.
    m_artimage = new QLabel(central);
    m_artimage->setObjectName(QStringLiteral("artimage"));
    m_artimage->setAutoFillBackground(true);

    // The disabled strip across the top, under the toolbar buttons. It shows no caption: under the
    // buttons a caption would only show as stray letters in the gaps between them. Screen readers
    // still announce it as a button, by its caption.
    m_strip = kv::ui::makeButton(central, {.objectName = QStringLiteral("toolbarStrip"), .enabled = false});
    m_strip->setAccessibleName(QStringLiteral("Biz daha iyisini yapana kadar en iyisi bu..."));
    m_strip->setGeometry(0, 0, width(), px(kToolbarHeight));

    for (const ToolbarButton& t : kToolbar) {
        vrbutton* b = kv::ui::makeButton(central, {.objectName = QString::fromUtf8(t.name),
                                                   .caption = QString::fromUtf8(t.caption),
                                                   .toolTip = QString::fromUtf8(t.toolTip),
                                                   .dropDownArrow = t.dropDown});
        b->setGeometry(px(t.left), 0, px(t.width), px(kToolbarHeight));
        b->setVisible(!t.hidden);
        b->raise();
    }
    kv::ui::onClick(toolbarButton(QStringLiteral("MyButton2")), [this] { openIncomingEntry(); });
    kv::ui::onClick(toolbarButton(QStringLiteral("MyButton1")), [this] { openOutgoingEntry(); });
    kv::ui::onClick(toolbarButton(QStringLiteral("MyButton3")), [this] { popUpReportsMenu(); });
    kv::ui::onClick(toolbarButton(QStringLiteral("MyButton5")), [this] { popUpSettingsMenu(); });
    kv::ui::onClick(toolbarButton(QStringLiteral("MyButton4")), [this] { closeWithBackup(); });
    kv::ui::onClick(toolbarButton(QStringLiteral("kapat2")), [this] { closeWithoutBackup(); });
    kv::ui::onClick(toolbarButton(QStringLiteral("BtnDokuman")), [this] { openStandaloneArchive(); });
    // The archive is part of the program: "Doküman Yönetimi" shows.
    m_rights.apply({RightsStep::Show, {QStringLiteral("BtnDokuman")}});

    // Today.
    m_Label6 = new QLabel(central);
    m_Label6->setObjectName(QStringLiteral("Label6"));
    m_Label6->setGeometry(px(13200), px(300), px(1800), px(375));
    m_Label6->raise();
    m_textSize = new QComboBox(central);
    m_textSize->setObjectName(QStringLiteral("TextSize"));
    m_textSize->setGeometry(px(9480), px(1680), px(615), px(360));
    kv::ui::setComboBoxName(m_textSize, QStringLiteral("Yazı boyutu"));
    m_textSize->hide();

    // The tabs, each with an empty container for the document list and its panes.
    m_tabs = new QTabWidget(central);
    m_tabs->setObjectName(QStringLiteral("XTab1"));
    m_tabs->move(px(kTabsLeft), px(kTabsTop));
    const char* containerNames[2] = {"incomingList", "outgoingList"};
    const QString captions[2] = {QStringLiteral("Gelen Evraklar"), QStringLiteral("Giden Evraklar")};
    for (int i = 0; i < 2; ++i) {
        const Direction d = i == 0 ? Direction::Incoming : Direction::Outgoing;
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        // The grids are 150 twips narrower than the tabs: the page keeps a narrow margin.
        layout->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
        m_containers[i] = new QWidget(page);
        m_containers[i]->setObjectName(QString::fromLatin1(containerNames[i]));
        auto* inner = new QVBoxLayout(m_containers[i]);
        inner->setContentsMargins(0, 0, 0, 0);
        m_panels[i] = new DocumentListPanel(m_ctx, d, m_containers[i]);
        inner->addWidget(m_panels[i]);
        layout->addWidget(m_containers[i], 1);
        m_tabs->addTab(page, tabCaption(captions[i]));
    }
    m_tabs->raise();
    m_artimage->lower();
}

void MainWindow::buildMenus()
{
    auto item = [this](QMenu* menu, const char* name, const char* caption, std::function<void()> action) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [action = std::move(action)] { action(); });
        return a;
    };

    m_reportsMenu = new QMenu(this);
    m_reportsMenu->setObjectName(QStringLiteral("reportsMenu"));
    item(m_reportsMenu, "mnuge", "Gelen Evrak Raporları", [this] { openIncomingRegister(); });
    m_reportsMenu->addSeparator();
    item(m_reportsMenu, "mnug", "Giden Evrak Raporları", [this] { openOutgoingRegister(); });

    m_settingsMenu = new QMenu(this);
    m_settingsMenu->setObjectName(QStringLiteral("settingsMenu"));
    item(m_settingsMenu, "ydk1", "Yedek Oluştur", [this] { openBackup(); });
    item(m_settingsMenu, "ydk2", "Yedekten Yükle", [this] { openRestore(); });
    m_settingsMenu->addSeparator();
    item(m_settingsMenu, "pers", "Kullanıcı Ekle", [this] { openUsers(); });
    item(m_settingsMenu, "sn", "Ayarlar", [this] { openSettings(); });
    m_settingsMenu->addSeparator();
    item(m_settingsMenu, "ysk", "Yeni Sürüm Kontrolü", [this] { openVersionCheck(); });
    item(m_settingsMenu, "mnuyardim", "Uzaktan Yardım Al", [this] { startRemoteHelp(); });
    item(m_settingsMenu, "phb", "Program Hata Bildirme", [this] { openErrorReport(); });

    // Record menus: the lists' own menus; each item acts on the list's current row.
    for (int i = 0; i < 2; ++i) {
        const Direction d = i == 0 ? Direction::Incoming : Direction::Outgoing;
        m_recordMenus[i] = m_panels[i]->recordMenu();
        connect(m_panels[i], &DocumentListPanel::menuItemTriggered, this, [this, d](const QString& name) {
            for (const RecordMenuItem& item : kRecordMenuItems)
                if (name == QLatin1String(item.names[index(d)]))
                    requestRecordAction(d, item.action);
        });
    }
}

// --- Login state -----------------------------------------------------------------------------

void MainWindow::writeLoginState(const LoginState& state)
{
    // In the stored order: the user name (title), the verifier, the rights code (applied at once),
    // the period (title again), the department.
    m_login.perstext = state.perstext;
    buildTitle();
    m_login.sifretext = state.sifretext;
    m_login.YetkiText = state.YetkiText;
    applyRights();
    m_login.txtYear = state.txtYear;
    buildTitle();
    m_login.txtSube = state.txtSube;
    m_loggedIn = true;
}

void MainWindow::buildTitle() { setWindowTitle(titleFor(m_login.perstext, m_login.txtYear)); }

// --- Rights ----------------------------------------------------------------------------------

void MainWindow::applyRights()
{
    // The steps act on the freshly loaded window; the state they leave is what the actions check.
    m_rights.applyCode(m_login.YetkiText);
    showRights();
}

void MainWindow::showRights()
{
    // The tabs are enabled or disabled before one is selected: disabling the current tab moves the
    // selection on.
    for (const QString& name : kv::core::rightsControlNames()) {
        const bool enabled = m_rights.enabled(name);
        const bool visible = m_rights.visible(name);
        if (name == QLatin1String(kv::core::kTabIncoming) || name == QLatin1String(kv::core::kTabOutgoing)) {
            m_tabs->setTabEnabled(name == QLatin1String(kv::core::kTabIncoming) ? 0 : 1, enabled);
        } else if (vrbutton* b = toolbarButton(name)) {
            b->setEnabled(enabled);
            b->setVisible(visible);
        } else if (QAction* a = menuItem(name)) {
            a->setEnabled(enabled);
            a->setVisible(visible);
        }
    }
    m_tabs->setCurrentIndex(m_rights.selectedTab());
}

bool MainWindow::allowed(const QString& name) const { return m_rights.usable(name); }

bool MainWindow::passOpenerChecks(const QString& control)
{
    return m_loggedIn && allowed(control);
}

vrbutton* MainWindow::toolbarButton(const QString& name) const
{
    if (name.isEmpty() || !centralWidget())
        return nullptr;
    return centralWidget()->findChild<vrbutton*>(name, Qt::FindDirectChildrenOnly);
}

QAction* MainWindow::menuItem(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (QMenu* m : {m_reportsMenu, m_settingsMenu, m_recordMenus[0], m_recordMenus[1]}) {
        for (QAction* a : m->actions())
            if (a->objectName() == name)
                return a;
    }
    return nullptr;
}

// --- Regions ---------------------------------------------------------------------------------

QWidget* MainWindow::listContainer(Direction d) const { return m_containers[index(d)]; }

// --- Record actions --------------------------------------------------------------------------

void MainWindow::buildRecordActions()
{
    // The parts are the window's children; only the record actions are reached again afterwards (the
    // record menus and the activation).
    for (int i = 0; i < 2; ++i) {
        m_recordActions[i] = new kv::records::RecordActions(m_ctx, *this, *m_panels[i], this);
        new kv::records::TodayDocuments(m_ctx, *this, *m_panels[i], m_textSize, this);
    }
    new kv::records::DueDateList(m_ctx, *m_panels[index(Direction::Incoming)], this);
    new kv::records::ReportList(
        m_ctx.db(), listContainer(Direction::Incoming),
        [this] { return kv::data::LoginFilter{m_login.txtYear, m_login.txtSube}; }, this);
}

// --- Activation ------------------------------------------------------------------------------

void MainWindow::activate()
{
    if (!m_loggedIn || m_unloading)
        return;
    // Steps 1 and 2: the document lists load their default lists for the period and department.
    for (DocumentListPanel* panel : m_panels) {
        panel->setLogin(m_login.txtYear, m_login.txtSube);
        panel->loadDefault();
    }
    m_txtKurum_ismi = kv::data::setting(m_ctx.db(), QStringLiteral("kurumismi"));
    fillInstitutionLists();
    // Step 7: the attachments are looked up again with the numbers the panes last took.
    for (kv::records::RecordActions* actions : m_recordActions)
        actions->attachmentsPane()->lookup();
}

void MainWindow::fillInstitutionLists()
{
    const QStringList institutions = kv::data::lookupEntries(m_ctx.db(), kv::data::Lookup::Institutions);
    for (DocumentListPanel* panel : m_panels)
        panel->setInstitutions(institutions);
}

void MainWindow::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!e->spontaneous())
        activate();
}

void MainWindow::unloadQuietly()
{
    m_unloading = true;
    // What it opened beside it goes on without it: closing those activates nothing.
    m_children->forgetAll();
    close();
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    // The title bar's close button ends the program, without a backup.
    if (!m_unloading) {
        m_unloading = true;
        m_ctx.lifecycle().quit();
    }
    QMainWindow::closeEvent(e);
}

void MainWindow::endProgram()
{
    m_unloading = true;
    close();
    m_ctx.lifecycle().quit();
}

// --- Resize ----------------------------------------------------------------------------------

void MainWindow::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (!centralWidget())
        return;
    const QSize area = centralWidget()->size();
    const int W = area.width();
    const int H = area.height();
    // Each size that cannot be set (window too small) keeps its last value.
    if (W > 0 && H > 0)
        m_artimage->setGeometry(0, 0, W, H);
    if (W > 0)
        m_strip->resize(W, m_strip->height());
    const int tabsWidth = W - px(350);
    const int tabsHeight = H - m_tabs->y();
    if (tabsWidth > 0 && tabsHeight > 0)
        m_tabs->resize(tabsWidth, tabsHeight);
    const int gridWidth = W - px(500);
    const int gridHeight = H - px(2900);
    if (gridWidth > 0 && gridHeight > 0 && QSize(gridWidth, gridHeight) != m_gridSize) {
        // Both grids take the size the window's size gives them.
        m_gridSize = QSize(gridWidth, gridHeight);
        for (DocumentListPanel* panel : m_panels)
            panel->setGridSize(m_gridSize);
    }
}

// --- Navigation ------------------------------------------------------------------------------

void MainWindow::popUpReportsMenu() { m_reportsMenu->popup(QCursor::pos()); }

void MainWindow::popUpSettingsMenu() { m_settingsMenu->popup(QCursor::pos()); }

void MainWindow::openIncomingEntry()
{
    if (!passOpenerChecks(QStringLiteral("MyButton2")))
        return;
    openEntryWindow(Direction::Incoming);
}

void MainWindow::openOutgoingEntry()
{
    if (!passOpenerChecks(QStringLiteral("MyButton1")))
        return;
    openEntryWindow(Direction::Outgoing);
}

void MainWindow::openEntryWindow(Direction d)
{
    // Each save that registers another document refreshes the list of its direction.
    DocumentListPanel* panel = m_panels[index(d)];
    kv::registration::openEntryWindow(m_ctx, *m_children, d, m_login, [panel] { panel->refresh(); });
}

void MainWindow::openIncomingRegister()
{
    if (passOpenerChecks(QStringLiteral("mnuge")))
        kv::registers::openRegisterWindow(m_ctx, *m_children, Direction::Incoming, m_login);
}

void MainWindow::openOutgoingRegister()
{
    if (passOpenerChecks(QStringLiteral("mnug")))
        kv::registers::openRegisterWindow(m_ctx, *m_children, Direction::Outgoing, m_login);
}

void MainWindow::openBackup()
{
    if (passOpenerChecks(QStringLiteral("ydk1")))
        kv::admin::openBackup(m_ctx, *m_children);
}

void MainWindow::openRestore()
{
    // The restore window stays beside the program when this window unloads.
    if (passOpenerChecks(QStringLiteral("ydk2")) && kv::admin::openRestore(m_ctx, *m_children))
        unloadQuietly();
}

void MainWindow::openUsers()
{
    if (passOpenerChecks(QStringLiteral("pers")))
        kv::admin::openUsers(m_ctx, *m_children);
}

void MainWindow::openSettings()
{
    if (passOpenerChecks(QStringLiteral("sn")))
        kv::admin::openSettings(m_ctx, *m_children);
}

void MainWindow::openVersionCheck()
{
    // The version check stays beside the program when this window unloads.
    if (passOpenerChecks(QStringLiteral("ysk")) && kv::update::openVersionCheck(m_ctx, *m_children))
        unloadQuietly();
}

void MainWindow::openStandaloneArchive()
{
    if (passOpenerChecks(QStringLiteral("BtnDokuman")))
        kv::archive::openStandaloneArchive(m_ctx, *m_children, m_login.txtYear);
}

void MainWindow::closeWithBackup()
{
    if (!allowed(QStringLiteral("MyButton4")))
        return;
    // The backup window ends the program itself.
    kv::admin::runAutomaticBackup(m_ctx, *m_children);
}

void MainWindow::closeWithoutBackup()
{
    if (!allowed(QStringLiteral("kapat2")))
        return;
    endProgram();
}

void MainWindow::startRemoteHelp()
{
    // Only the program beside ours (in the program folder), by absolute path; nothing happens when
    // it is not there.
    const QFileInfo program(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                            QStringLiteral(KALVESTA_REMOTE_HELP_PROGRAM));
    if (!program.isAbsolute() || !program.isFile())
        return;
    m_ctx.launcher().startProgram(program.absoluteFilePath());
}

void MainWindow::openErrorReport()
{
    const QUrl url = kv::core::errorReportUrl();
    if (url.isValid())
        m_ctx.launcher().openUrl(url); // a failure is not reported
}

void MainWindow::requestRecordAction(Direction d, RecordAction action)
{
    if (!m_loggedIn)
        return;
    // The list's tab and the item must both be usable.
    if (!allowed(QLatin1String(kv::core::isIncoming(d) ? kv::core::kTabIncoming : kv::core::kTabOutgoing)))
        return;
    for (const RecordMenuItem& item : kRecordMenuItems)
        if (item.action == action && !allowed(QLatin1String(item.names[index(d)])))
            return;
    kv::records::RecordActions* actions = m_recordActions[index(d)];
    switch (action) {
    case RecordAction::Edit: actions->showEditFrame(); break;
    case RecordAction::Delete: actions->showDeleteFrame(); break;
    case RecordAction::PrintBarcode: actions->printBarcodeLabel(); break;
    case RecordAction::ShowAttachments: actions->showAttachments(); break;
    }
}

} // namespace kv::app
