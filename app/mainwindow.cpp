#include "mainwindow.h"

#include "buildconfig.h"
#include "core/dates.h"
#include "core/services.h"
#include "data/database.h"
#include "data/lookups.h"
#include "documentlistpanel.h"
#include "registration/entrywindow.h"
#include "ui/controls.h"

#include <QAbstractButton>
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
#include <cmath>

namespace kv::app {

using kv::core::RightsStep;

namespace {

// Layout sizes are kept in twips (15 twips = 1 px).
int px(double twips) { return int(std::nearbyint(twips / 15.0)); }

int index(Direction d) { return d == Direction::Incoming ? 0 : 1; }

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

} // namespace

MainWindow::MainWindow(kv::data::Database& db, QWidget* parent) : QMainWindow(parent), m_db(db)
{
    setObjectName(QStringLiteral("Form1"));
    buildWindow();
    buildMenus();

    // Load: title from the still empty login state, field choosers, font sizes, today.
    buildTitle();
    // The field choosers (xpCombo1, xpCombo2) hold their items from the list panels; the
    // institution lists (xpCombo3, xpCombo4) start empty.
    m_institutionLists[index(Direction::Incoming)]->setCurrentIndex(-1);
    m_institutionLists[index(Direction::Outgoing)]->setCurrentIndex(-1);
    for (int size = 3; size <= 10; ++size)
        m_textSize->addItem(QString::number(size));
    m_textSize->setCurrentText(QStringLiteral("6"));
    m_Text3 = kv::core::dateText(kv::core::clock().today());
    m_Label6->setText(m_Text3);

    resize(1000, 700);
}

MainWindow::~MainWindow()
{
    // Watched windows that are children of this one go down with it: no activation then.
    for (auto it = m_watched.cbegin(); it != m_watched.cend(); ++it) {
        QObject::disconnect(it.key(), nullptr, this, nullptr);
        it.key()->removeEventFilter(this);
    }
    m_watched.clear();
}

QString MainWindow::titleFor(const QString& user, const QString& period)
{
    return QStringLiteral("Tavrin Kalvesta") + QStringLiteral("     [ KULLANICI: ") + user +
           QStringLiteral("  ]     [ DÖNEM: ") + period + QStringLiteral("  ]");
}

QString MainWindow::tabCaption(const QString& text)
{
    const QString pad(12, QLatin1Char(' '));
    return pad + text + pad;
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

    // The disabled strip across the top, under the toolbar buttons.
    m_strip = kv::ui::makeButton(central, {QStringLiteral("toolbarStrip"),
                                           QStringLiteral("Biz daha iyisini yapana kadar en iyisi bu...       "),
                                           kv::ui::ButtonLook::VistaAero, QString(), false, false});
    m_strip->setGeometry(0, 0, width(), px(kToolbarHeight));

    for (const ToolbarButton& t : kToolbar) {
        QWidget* b = kv::ui::makeButton(central, {QString::fromUtf8(t.name), QString::fromUtf8(t.caption),
                                                  kv::ui::ButtonLook::VistaAero, QString::fromUtf8(t.toolTip),
                                                  t.dropDown, true});
        b->setGeometry(px(t.left), 0, px(t.width), px(kToolbarHeight));
        b->setVisible(!t.hidden);
        b->raise();
    }
    kv::ui::onClick(control(QStringLiteral("MyButton2")), [this] { openIncomingEntry(); });
    kv::ui::onClick(control(QStringLiteral("MyButton1")), [this] { openOutgoingEntry(); });
    kv::ui::onClick(control(QStringLiteral("MyButton3")), [this] { popUpReportsMenu(); });
    kv::ui::onClick(control(QStringLiteral("MyButton5")), [this] { popUpSettingsMenu(); });
    kv::ui::onClick(control(QStringLiteral("MyButton4")), [this] { closeWithBackup(); });
    kv::ui::onClick(control(QStringLiteral("kapat2")), [this] { closeWithoutBackup(); });
    kv::ui::onClick(control(QStringLiteral("BtnDokuman")), [this] { openStandaloneArchive(); });

    // Today.
    m_Label6 = new QLabel(central);
    m_Label6->setObjectName(QStringLiteral("Label6"));
    m_Label6->setGeometry(px(13200), px(300), px(1800), px(375));
    m_Label6->raise();
    m_textSize = new QComboBox(central);
    m_textSize->setObjectName(QStringLiteral("TextSize"));
    m_textSize->setGeometry(px(15100), px(300), px(800), px(375));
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
        m_containers[i] = new QWidget(page);
        m_containers[i]->setObjectName(QString::fromLatin1(containerNames[i]));
        auto* inner = new QVBoxLayout(m_containers[i]);
        inner->setContentsMargins(0, 0, 0, 0);
        m_panels[i] = new DocumentListPanel(m_db, d, m_containers[i]);
        inner->addWidget(m_panels[i]);
        m_fieldChoosers[i] = m_panels[i]->fieldChooser();
        m_institutionLists[i] = m_panels[i]->institutionList();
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
            if (name.startsWith(QLatin1String("dz")))
                requestRecordAction(d, RecordAction::Edit);
            else if (name.startsWith(QLatin1String("sil")))
                requestRecordAction(d, RecordAction::Delete);
            else if (name.startsWith(QLatin1String("dby")))
                requestRecordAction(d, RecordAction::PrintBarcode);
        });
    }
}

// --- Login state -----------------------------------------------------------------------------

void MainWindow::writeLoginState(const LoginState& state)
{
    setPerstext(state.perstext);
    setSifretext(state.sifretext);
    setYetkiText(state.YetkiText);
    setTxtYear(state.txtYear);
    setTxtSube(state.txtSube);
    markLoggedIn();
}

void MainWindow::setPerstext(const QString& user)
{
    m_perstext = user;
    buildTitle();
}

void MainWindow::setSifretext(const QString& verifier) { m_sifretext = verifier; }

void MainWindow::setYetkiText(const QString& code)
{
    m_YetkiText = code;
    applyRights();
}

void MainWindow::setTxtYear(const QString& period)
{
    m_txtYear = period;
    buildTitle();
}

void MainWindow::setTxtSube(const QString& department) { m_txtSube = department; }

void MainWindow::markLoggedIn() { m_loggedIn = true; }

void MainWindow::buildTitle() { setWindowTitle(titleFor(m_perstext, m_txtYear)); }

// --- Rights ----------------------------------------------------------------------------------

void MainWindow::applyRights()
{
    // The steps act on the freshly loaded window; the state they leave is what the actions check.
    for (const RightsStep& step : kv::core::rightsSteps(m_YetkiText)) {
        m_rights.apply(step);
        applyStep(step);
    }
}

void MainWindow::applyStep(const RightsStep& step)
{
    for (const QString& name : step.controls) {
        const int tab = name == QLatin1String(kv::core::kTabIncoming)   ? 0
                        : name == QLatin1String(kv::core::kTabOutgoing) ? 1
                                                                          : -1;
        if (tab >= 0) {
            if (step.kind == RightsStep::Select)
                m_tabs->setCurrentIndex(tab);
            else if (step.kind == RightsStep::Enable || step.kind == RightsStep::Disable)
                m_tabs->setTabEnabled(tab, step.kind == RightsStep::Enable);
            continue;
        }
        if (QWidget* w = control(name)) {
            switch (step.kind) {
            case RightsStep::Enable: kv::ui::setButtonEnabled(w, true); break;
            case RightsStep::Disable: kv::ui::setButtonEnabled(w, false); break;
            case RightsStep::Show: w->setVisible(true); break;
            case RightsStep::Hide: w->setVisible(false); break;
            case RightsStep::Select: break;
            }
        } else if (QAction* a = menuItem(name)) {
            switch (step.kind) {
            case RightsStep::Enable: a->setEnabled(true); break;
            case RightsStep::Disable: a->setEnabled(false); break;
            case RightsStep::Show: a->setVisible(true); break;
            case RightsStep::Hide: a->setVisible(false); break;
            case RightsStep::Select: break;
            }
        }
    }
}

bool MainWindow::allowed(const QString& name) const { return m_rights.usable(name); }

bool MainWindow::passOpenerChecks(const QString& control)
{
    if (!m_loggedIn || !allowed(control))
        return false;
    emit openerRan(control);
    return true;
}

QWidget* MainWindow::control(const QString& name) const
{
    if (name.isEmpty() || !centralWidget())
        return nullptr;
    return centralWidget()->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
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
DocumentListPanel* MainWindow::listPanel(Direction d) const { return m_panels[index(d)]; }
QComboBox* MainWindow::fieldChooser(Direction d) const { return m_fieldChoosers[index(d)]; }
QComboBox* MainWindow::institutionList(Direction d) const { return m_institutionLists[index(d)]; }
QMenu* MainWindow::recordMenu(Direction d) const { return m_recordMenus[index(d)]; }

// --- Activation ------------------------------------------------------------------------------

void MainWindow::activate()
{
    if (!m_loggedIn || m_unloading)
        return;
    ++m_activations;
    for (DocumentListPanel* panel : m_panels) {
        panel->setLogin(m_txtYear, m_txtSube);
        panel->loadDefault();
    }
    emit reloadLists();
    m_txtKurum_ismi = kv::data::setting(m_db, QStringLiteral("kurumismi"));
    fillInstitutionLists();
    emit reloadAttachments();
}

void MainWindow::fillInstitutionLists()
{
    const QStringList institutions = kv::data::lookupEntries(m_db, kv::data::Lookup::Institutions);
    for (DocumentListPanel* panel : m_panels)
        panel->setInstitutions(institutions);
}

void MainWindow::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!e->spontaneous())
        activate();
}

void MainWindow::watchChild(QWidget* window, std::function<void()> afterClose)
{
    if (!window || m_watched.contains(window))
        return;
    m_watched.insert(window, std::move(afterClose));
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, [this](QObject* o) { childClosed(o); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e)
{
    // A watched window hidden by the program (closed), not minimised by the user.
    if (e->type() == QEvent::Hide && !e->spontaneous() && m_watched.contains(watched))
        childClosed(watched);
    return QMainWindow::eventFilter(watched, e);
}

void MainWindow::childClosed(QObject* child)
{
    auto it = m_watched.find(child);
    if (it == m_watched.end())
        return;
    std::function<void()> after = std::move(it.value());
    m_watched.erase(it);
    child->removeEventFilter(this);
    QObject::disconnect(child, &QObject::destroyed, this, nullptr);
    // Runs once the closing window has finished closing.
    QMetaObject::invokeMethod(
        this,
        [this, after = std::move(after)] {
            if (after)
                after();
            activate();
        },
        Qt::QueuedConnection);
}

void MainWindow::openModalChild(QWidget* window, std::function<void()> afterClose)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    watchChild(window, std::move(afterClose));
    window->show();
}

void MainWindow::openChild(QWidget* window, std::function<void()> afterClose)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    watchChild(window, std::move(afterClose));
    window->show();
}

void MainWindow::handOverTo(QWidget* window)
{
    // The window outlives this one: it must not go down with it as a child.
    if (window->parentWidget())
        window->setParent(nullptr, window->windowFlags() | Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    unloadQuietly();
}

void MainWindow::unloadQuietly()
{
    m_unloading = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    // The title bar's close button ends the program, without a backup.
    if (!m_unloading) {
        m_unloading = true;
        kv::core::lifecycle().quit();
    }
    QMainWindow::closeEvent(e);
}

void MainWindow::endProgram()
{
    m_unloading = true;
    close();
    kv::core::lifecycle().quit();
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
        m_gridSize = QSize(gridWidth, gridHeight);
        emit gridSizeChanged(m_gridSize);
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
    // The user and the period go into the window before it is shown; each save that registers
    // another document refreshes the list of its direction.
    auto* w = kv::registration::EntryWindow::preset(d, m_db, m_perstext, m_txtYear, this);
    DocumentListPanel* panel = m_panels[index(d)];
    disconnect(w, &kv::registration::EntryWindow::documentListChanged, panel, nullptr);
    connect(w, &kv::registration::EntryWindow::documentListChanged, panel, [panel] { panel->refresh(); });
    openModalChild(w);
}

void MainWindow::openIncomingRegister()
{
    if (!passOpenerChecks(QStringLiteral("mnuge")))
        return;
    // Hook: the incoming register window (Form8) gets txtYear()/txtSube(), shown with openChild(...).
}

void MainWindow::openOutgoingRegister()
{
    if (!passOpenerChecks(QStringLiteral("mnug")))
        return;
    // Hook: the outgoing register window (Form9), shown with openChild(...).
}

void MainWindow::openBackup()
{
    if (!passOpenerChecks(QStringLiteral("ydk1")))
        return;
    // Hook: the backup window (CopyFile, caption "Yedek Oluşturma İşlemleri"), shown with
    // openModalChild(...).
}

void MainWindow::openRestore()
{
    if (!passOpenerChecks(QStringLiteral("ydk2")))
        return;
    // Hook: the backup window in restore mode (CopyFile, caption "Yedekten Geri Yükleme
    // İşlemleri"), handed over with handOverTo(...), which unloads this window.
}

void MainWindow::openUsers()
{
    if (!passOpenerChecks(QStringLiteral("pers")))
        return;
    // Hook: the users window (kullanici), shown with openModalChild(...).
}

void MainWindow::openSettings()
{
    if (!passOpenerChecks(QStringLiteral("sn")))
        return;
    // Hook: the settings window (sira), shown with openModalChild(...).
}

void MainWindow::openVersionCheck()
{
    if (!passOpenerChecks(QStringLiteral("ysk")))
        return;
    // Hook: the version check (update), handed over with handOverTo(...), which unloads this
    // window.
}

StandaloneArchiveOpening MainWindow::standaloneArchiveOpening(const QString& period, const QDate& today)
{
    const QString todayText = kv::core::dateText(today);
    return {QStringLiteral("1"), QStringLiteral("BAĞIMSIZ"), period, kv::core::monthOf(todayText),
            kv::core::dateKey(todayText)};
}

void MainWindow::openStandaloneArchive()
{
    if (!passOpenerChecks(QStringLiteral("BtnDokuman")))
        return;
    const StandaloneArchiveOpening opening = standaloneArchiveOpening(m_txtYear, kv::core::clock().today());
    Q_UNUSED(opening);
    // Hook: the archive window (arsiv1) opened with `opening`, shown with openModalChild(...).
}

void MainWindow::runAutomaticBackup(std::function<void()> done)
{
    // Hook: the automatic backup window (CopyOto) is shown with openModalChild(window, done); it
    // ends the program itself. Until it is there, closing goes on without a backup.
    done();
}

void MainWindow::closeWithBackup()
{
    if (!allowed(QStringLiteral("MyButton4")))
        return;
    // Should the backup window come back, the program ends all the same.
    runAutomaticBackup([this] { endProgram(); });
}

void MainWindow::closeWithoutBackup()
{
    if (!allowed(QStringLiteral("kapat2")))
        return;
    endProgram();
}

QString MainWindow::programFolder() const
{
    return m_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_programFolder;
}

void MainWindow::startRemoteHelp()
{
    // Only the program beside ours, by absolute path; nothing happens when it is not there.
    const QFileInfo program(programFolder() + QLatin1Char('/') + QStringLiteral(KALVESTA_REMOTE_HELP_PROGRAM));
    if (!program.isAbsolute() || !program.isFile())
        return;
    kv::core::launcher().startProgram(program.absoluteFilePath());
}

QUrl MainWindow::errorReportUrl()
{
    QString text = qEnvironmentVariable("KALVESTA_ERROR_REPORT_URL");
    if (text.isEmpty())
        text = QStringLiteral(KALVESTA_ERROR_REPORT_URL);
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

void MainWindow::openErrorReport()
{
    const QUrl url = errorReportUrl();
    if (url.isValid())
        kv::core::launcher().openUrl(url); // a failure is not reported
}

void MainWindow::requestRecordAction(Direction d, RecordAction action)
{
    if (!m_loggedIn)
        return;
    // The list's tab and the item must both be usable.
    const bool incoming = d == Direction::Incoming;
    if (!allowed(QLatin1String(incoming ? kv::core::kTabIncoming : kv::core::kTabOutgoing)))
        return;
    static const char* names[2][3] = {{"dz1", "sil1", "dby"}, {"dz2", "sil2", "dbys"}};
    const int a = action == RecordAction::Edit ? 0 : action == RecordAction::Delete ? 1 : 2;
    if (!allowed(QLatin1String(names[index(d)][a])))
        return;
    emit recordActionRequested(d, action);
}

} // namespace kv::app
