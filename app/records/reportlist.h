#pragma once
// The main window's report-style list of the incoming documents of the login period (ListView2)
// with the button that fills it (ListView1Text, "ListView yenile"). Both are stored hidden on the
// incoming tab, and nothing else in the program fills or reads the list.
#include "data/documents.h"

#include <QObject>

#include <functional>

class QTreeWidget;
class QWidget;
class vrbutton;

namespace kv::data {
class Database;
}

namespace kv::records {

class ReportList : public QObject {
    Q_OBJECT
public:
    // `area` is the incoming tab's area; `login` gives the login's period and department.
    ReportList(kv::data::Database& db, QWidget* area, std::function<kv::data::LoginFilter()> login, QObject* parent = nullptr);

private:
    // ListView1Text: empties the list, adds one row per incoming document of the period (as a
    // whole) and the department, by SiraNo, and stripes it. Shows no message; a failed read leaves
    // the rows read.
    void LoadList1();

    kv::data::Database& m_db;
    std::function<kv::data::LoginFilter()> m_login;
    QTreeWidget* m_list = nullptr; // ListView2
    vrbutton* m_button = nullptr;  // ListView1Text, "ListView yenile"
};

} // namespace kv::records
