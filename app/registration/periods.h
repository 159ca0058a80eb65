#pragma once
// The periods window (Form12, "Dönemler"): adds and deletes the periods the login window offers.
// After every change it makes the login window empty its lists, which are rebuilt once when the
// login window becomes active again.
#include <QDialog>

#include <functional>

class QTableView;
class vrbutton;

namespace kv::data {
class Database;
class ListSource;
}

namespace kv::ui {
class AppContext;
class TurkishUpperEdit;
}

namespace kv::registration {

class PeriodsWindow : public QDialog {
    Q_OBJECT
public:
    explicit PeriodsWindow(kv::ui::AppContext& ctx, QWidget* parent = nullptr);
    ~PeriodsWindow() override;

    // What refreshing the login window does (empty its lists).
    void setLoginRefresher(std::function<void()> refresh) { m_refreshLogin = std::move(refresh); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    // "EKLE", "SEÇİLİ KAYDI SİL", "KAPAT".
    void addPeriod();
    void deleteSelected();
    void closeAndRefresh();
    // Activation: the list again, newest first, the first row current.
    void requery();
    void refreshLogin();
    // The current row of the list (-1: none).
    int currentRow() const;
    void setCurrentRow(int row);

    kv::ui::AppContext& m_ctx;
    kv::data::Database& m_db;
    kv::data::ListSource* m_list = nullptr;
    kv::ui::TurkishUpperEdit* m_Text1 = nullptr;
    QTableView* m_DBGrid1 = nullptr;
    vrbutton* m_ekles = nullptr;
    vrbutton* m_MyButton1 = nullptr;
    vrbutton* m_vrbutton1 = nullptr;
    std::function<void()> m_refreshLogin;
};

using Form12 = PeriodsWindow;

} // namespace kv::registration
