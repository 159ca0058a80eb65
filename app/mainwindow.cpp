#include "mainwindow.h"

#include "data/database.h"

namespace kv::app {

MainWindow::MainWindow(kv::data::Database& db, QWidget* parent) : QMainWindow(parent), m_db(db)
{
    setObjectName(QStringLiteral("Form1"));
    resize(1000, 700);
    buildTitle();
}

QString MainWindow::titleFor(const QString& user, const QString& period)
{
    return QStringLiteral("Tavrin Kalvesta") + QStringLiteral("     [ KULLANICI: ") + user +
           QStringLiteral("  ]     [ DÖNEM: ") + period + QStringLiteral("  ]");
}

void MainWindow::setPerstext(const QString& user)
{
    m_perstext = user;
    buildTitle();
}

void MainWindow::setTxtYear(const QString& period)
{
    m_txtYear = period;
    buildTitle();
}

void MainWindow::buildTitle() { setWindowTitle(titleFor(m_perstext, m_txtYear)); }

} // namespace kv::app
