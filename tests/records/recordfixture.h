#pragma once
// The fixture of the record-action tests: the record parts stand in a small host of the test's own
// instead of the main window. `FakeHost` is the window that hosts them (its login, institution name
// and load day as the test sets them; the windows the parts open are the context's stand-ins);
// `GridList` is a plain grid over the data layer's list of one direction, loaded with the login's
// default list, with a row of buttons above it. The fixture builds the record parts over them as the
// main window does (record actions and today's documents per list, the due-date list and the
// report-style list on the incoming one, a font-size chooser of its own).
#include "core/loginstate.h"
#include "data/documents.h"
#include "data/listsource.h"
#include "records/duedatelist.h"
#include "records/host.h"
#include "records/recordactions.h"
#include "records/recordlist.h"
#include "records/reportlist.h"
#include "records/todaydocuments.h"
#include "support/recordlists.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

#include <array>
#include <functional>
#include <memory>

namespace kv::test::records {

using kv::core::LoginState;

class FakeHost : public kv::records::Host {
public:
    LoginState state;
    QString institution;
    QDate day;
    QWidget window; // the host window: the lists stand in it

    const LoginState& login() const override { return state; }
    QString institutionName() const override { return institution; }
    QDate loadDay() const override { return day; }
    QWidget* hostWindow() override { return &window; }
};

class GridList : public QWidget, public kv::records::RecordList {
public:
    GridList(kv::data::Database& db, Direction d, kv::data::LoginFilter login, QWidget* parent)
        : QWidget(parent), m_direction(d), m_login(std::move(login)), m_list(new kv::data::ListSource(db, this))
    {
        m_list->setDateFields({QStringLiteral("GirisTarih"), QStringLiteral("BelgeTarihi")});
        auto* layout = new QVBoxLayout(this);
        m_topRow = new QHBoxLayout;
        m_topRow->addStretch();
        layout->addLayout(m_topRow);
        m_grid = new QTableView(this);
        m_grid->setModel(m_list);
        layout->addWidget(m_grid);
    }

    // The login's default list, as the main window loads it on activation.
    void loadDefault() { load(kv::data::defaultListStatement(m_direction, m_login)); }

    Direction direction() const override { return m_direction; }
    kv::data::LoginFilter login() const override { return m_login; }
    void load(const kv::data::Statement& st) override
    {
        m_list->load(st);
        setCurrentRow(0);
    }
    void refresh() override
    {
        m_list->refresh();
        setCurrentRow(0);
    }
    kv::data::ListSource* list() const override { return m_list; }
    QTableView* grid() const override { return m_grid; }
    int currentRow() const override
    {
        const QModelIndex i = m_grid->currentIndex();
        return i.isValid() ? i.row() : -1;
    }
    void setCurrentRow(int row) override
    {
        m_grid->setCurrentIndex(row >= 0 && row < m_list->rowCount() ? m_list->index(row, 0) : QModelIndex());
    }
    QVariant currentValue(const QString& field) const override
    {
        const int row = currentRow();
        return row < 0 ? QVariant() : m_list->valueAt(row, field);
    }
    QString currentCellText(const QString& field) const override
    {
        const int row = currentRow();
        const int column = m_list->fieldIndex(field);
        return row < 0 || column < 0 ? QString() : m_list->data(m_list->index(row, column)).toString();
    }
    QWidget* overlayArea() const override { return const_cast<GridList*>(this); }
    void addToTopRow(QWidget* control) override { m_topRow->insertWidget(m_topRow->count() - 1, control); }

private:
    Direction m_direction;
    kv::data::LoginFilter m_login;
    kv::data::ListSource* m_list;
    QTableView* m_grid = nullptr;
    QHBoxLayout* m_topRow = nullptr;
};

struct HostFixture : RecordsBase {
    FakeHost host;
    std::array<GridList*, 2> lists{};
    std::array<kv::records::RecordActions*, 2> actionsOf{};
    std::array<kv::records::TodayDocuments*, 2> todayOf{};
    kv::records::DueDateList* due = nullptr;
    kv::records::ReportList* report = nullptr;
    QComboBox* textSize = nullptr;

    ~HostFixture() { closeAll(); }

    // Logs in (period 2011 unless given; the verifier is an Argon2id hash of kPassword unless
    // `verifier` is given) and builds both lists in the host window, loaded with their default
    // lists, and the record parts over them. The load day is the clock's day now; the institution
    // name is the test's to set.
    void login(const QString& rights = QStringLiteral("0"), const QString& department = {},
               const QString& period = QStringLiteral("2011"), QString verifier = {})
    {
        host.state = loginOf(rights, department, period, std::move(verifier));
        host.day = s.clock.time.date();
        auto* layout = new QHBoxLayout(&host.window);
        for (Direction d : {Direction::Incoming, Direction::Outgoing}) {
            auto* l = new GridList(*t, d, {period, department}, &host.window);
            layout->addWidget(l);
            lists[size_t(kv::core::directionIndex(d))] = l;
        }
        textSize = new QComboBox(&host.window);
        textSize->addItems({QStringLiteral("6"), QStringLiteral("9")});
        textSize->hide();
        for (Direction d : {Direction::Incoming, Direction::Outgoing}) {
            const auto i = size_t(kv::core::directionIndex(d));
            actionsOf[i] = new kv::records::RecordActions(ctx, host, *lists[i], &host.window);
            todayOf[i] = new kv::records::TodayDocuments(ctx, host, *lists[i], textSize, &host.window);
        }
        due = new kv::records::DueDateList(ctx, list(Direction::Incoming), &host.window);
        report = new kv::records::ReportList(*t, &list(Direction::Incoming),
                                             [this] { return kv::data::LoginFilter{host.state.txtYear, host.state.txtSube}; },
                                             &host.window);
        reload();
    }
    GridList& list(Direction d) { return *lists[size_t(kv::core::directionIndex(d))]; }
    kv::records::RecordActions* actions(Direction d) { return actionsOf[size_t(kv::core::directionIndex(d))]; }
    kv::records::TodayDocuments* today(Direction d) { return todayOf[size_t(kv::core::directionIndex(d))]; }
    QWidget& window() { return host.window; }
    // Both lists back to their default lists, as an activation of the main window does.
    void reload()
    {
        for (GridList* l : lists)
            l->loadDefault();
    }

};

} // namespace kv::test::records
