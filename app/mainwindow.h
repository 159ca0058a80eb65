#pragma once
// The main window (Form1): the program's home. It holds the login state, applies the rights to
// its buttons, menu items and tabs, opens the other windows of the program and re-reads its lists
// each time it is activated: when it is shown, after a window it opened closes and when the user
// comes back to it from another open window of the program.
#include "core/direction.h"
#include "core/loginstate.h"
#include "core/rights.h"
#include "records/host.h"

#include <QMainWindow>
#include <QString>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTabWidget;
class vrbutton;

namespace kv::ui {
class AppContext;
class ChildWindows;
}
namespace kv::records {
class RecordActions;
}

namespace kv::app {

class DocumentListPanel;
using kv::core::Direction;

using kv::core::LoginState;

enum class RecordAction { Edit, Delete, PrintBarcode, ShowAttachments };

class MainWindow : public QMainWindow, private kv::records::Host {
    Q_OBJECT
public:
    explicit MainWindow(kv::ui::AppContext& ctx, QWidget* parent = nullptr);
    ~MainWindow() override;

    // --- Login state, written field by field in order: writing the user name or the period
    // rebuilds the title bar; writing the rights code applies the rights at once. The login is
    // then marked as succeeded.
    void writeLoginState(const LoginState& state);

    // The windows this one opened and waits for: it is activated again when one of them closes.
    kv::ui::ChildWindows& children() const { return *m_children; }
    // Closes this window without ending the program; the windows it opened beside it stay.
    void unloadQuietly();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildTitle();
    void buildWindow();
    void buildMenus();
    void applyRights();
    // Sets every control that the rights name to the state m_rights holds for it, then selects the
    // tab it holds.
    void showRights();
    void fillInstitutionLists();
    bool allowed(const QString& control) const;
    // What every opener checks first: a user is logged in and the rights leave `control` usable.
    bool passOpenerChecks(const QString& control);
    void endProgram();
    void buildRecordActions();
    // Empty container on each tab page for the document list, searches and panes.
    QWidget* listContainer(Direction d) const;
    vrbutton* toolbarButton(const QString& name) const;
    QAction* menuItem(const QString& name) const;

    // --- Activation: re-reads the lists (nothing before a login has succeeded). It runs when the
    // window is shown, after each window it opened (children()) has closed and when the user comes
    // back to it from another open window of the program.
    void activate();

    // --- Navigation. Each action checks the rights itself, so that a user without the right
    // cannot run it in any way.
    void openIncomingEntry(); // MyButton2 -> Form2
    void openOutgoingEntry(); // MyButton1 -> Form3
    void openEntryWindow(Direction d);
    void openIncomingRegister();  // mnuge -> Form8
    void openOutgoingRegister();  // mnug -> Form9
    void openBackup();            // ydk1 -> CopyFile
    void openRestore();           // ydk2 -> CopyFile in restore mode; unloads this window
    void openUsers();             // pers -> kullanici
    void openSettings();          // sn -> sira
    void openVersionCheck();      // ysk -> update; unloads this window
    void openStandaloneArchive(); // BtnDokuman -> arsiv1
    void closeWithBackup();       // MyButton4
    void closeWithoutBackup();    // kapat2
    void startRemoteHelp();       // mnuyardim
    void openErrorReport();       // phb
    // Pops up the reports / settings menu at the mouse position (MyButton3 / MyButton5).
    void popUpReportsMenu();
    void popUpSettingsMenu();
    // A record menu item: runs when a user is logged in and the rights leave the list and the item
    // usable, on the list's current row.
    void requestRecordAction(Direction d, RecordAction action);

    // kv::records::Host
    const LoginState& login() const override { return m_login; }
    QString institutionName() const override { return m_txtKurum_ismi; }
    QDate loadDay() const override { return m_loadDay; }
    QWidget* hostWindow() override { return this; }

    kv::ui::AppContext& m_ctx;
    kv::ui::ChildWindows* m_children = nullptr;
    LoginState m_login;
    QString m_txtKurum_ismi; // the institution's name, read from the settings on every activation
    QString m_Text3;         // today's date as dd.mm.yyyy, taken when the window loads
    QDate m_loadDay;
    bool m_loggedIn = false;
    bool m_unloading = false;
    kv::core::ControlRights m_rights;

    QLabel* m_artimage = nullptr;
    vrbutton* m_strip = nullptr;
    QTabWidget* m_tabs = nullptr;
    QLabel* m_Label6 = nullptr;
    QComboBox* m_textSize = nullptr;
    QWidget* m_containers[2] = {nullptr, nullptr};
    DocumentListPanel* m_panels[2] = {nullptr, nullptr};
    QMenu* m_recordMenus[2] = {nullptr, nullptr};
    QMenu* m_reportsMenu = nullptr;
    QMenu* m_settingsMenu = nullptr;
    QSize m_gridSize;
    kv::records::RecordActions* m_recordActions[2] = {nullptr, nullptr};
};

using Form1 = MainWindow;

} // namespace kv::app
