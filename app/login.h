#pragma once
// The login window (frmLogin, "Kullanıcı Giriş"): chooses a user and a period, checks the
// password and writes the login state into the main window. Closing it any other way than by a
// successful login ends the program.
#include "core/loginstate.h"
#include "registration/periods.h"
#include "ui/choicebox.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class vrbutton;

namespace kv::data {
class Database;
}
namespace kv::ui {
class AppContext;
}

namespace kv::app {

class MainWindow;

class LoginWindow : public QDialog {
    Q_OBJECT
public:
    LoginWindow(kv::ui::AppContext& ctx, MainWindow* main, QWidget* parent = nullptr);
    ~LoginWindow() override;

    // " KAPAT", the title bar's close button: the program ends (abandoned()).
    void reject() override;

signals:
    // Closed without a successful login: the program ends.
    void abandoned();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // " GİRİŞ": the four checks, then the login state.
    void login();
    // Activation (the window shown, the periods window closed): rebuilds the user and period
    // lists from the tables (each entry once); the text shown in each box stays.
    void rebuildLists();
    // What the periods window does after each change: both lists emptied until the next
    // activation.
    void clearLists();
    // "Dönem Ekle": the periods window, modally; the lists are rebuilt when it closes.
    void openPeriods();

    kv::ui::AppContext& m_ctx;
    kv::data::Database& m_db;
    QPointer<MainWindow> m_main;
    kv::ui::ChoiceBox* m_txtUName = nullptr;
    QLineEdit* m_txtPass = nullptr;
    kv::ui::ChoiceBox* m_txtYear = nullptr;
    vrbutton* m_cmdOK = nullptr;
    vrbutton* m_cmdClose = nullptr;
    vrbutton* m_MyButton4 = nullptr; // "Dönem Ekle"
    // Rights code and department of the account found by the last check; the rest once the
    // login has succeeded.
    kv::core::LoginState m_state;
    bool m_succeeded = false;
    bool m_abandoned = false;
    QPointer<kv::registration::PeriodsWindow> m_periods;
};

using frmLogin = LoginWindow;

} // namespace kv::app
