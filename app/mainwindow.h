#pragma once
// The main window (Form1): the program's home.
#include <QMainWindow>

namespace kv::data {
class Database;
}

namespace kv::app {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(kv::data::Database& db, QWidget* parent = nullptr);

    // "Tavrin Kalvesta     [ KULLANICI: <user>  ]     [ DÖNEM: <period>  ]"
    static QString titleFor(const QString& user, const QString& period);

    // Login state fields; writing the user name or the period rebuilds the title bar.
    void setPerstext(const QString& user);
    void setTxtYear(const QString& period);
    QString perstext() const { return m_perstext; }
    QString txtYear() const { return m_txtYear; }

private:
    void buildTitle();

    kv::data::Database& m_db;
    QString m_perstext;
    QString m_txtYear;
};

using Form1 = MainWindow;

} // namespace kv::app
