/*
 * Shows the periods in a single-column grid and lets the user add one typed into an upper-casing
 * box, or delete the selected one after a yes/no question. Each add or delete reloads the list
 * through the ListSource and then calls the login refresher, if one was set; closing through KAPAT
 * calls it too. The list is re-read only when the program shows the window. When the desktop
 * restores it, the rows and current row stay as they were.
 */
#include "registration/periods.h"

#include "data/listsource.h"
#include "data/lookups.h"
#include "data/periods.h"
#include "ui/appcontext.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/listgrid.h"
#include "ui/placement.h"
#include "ui/turkishupperedit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace kv::registration {

using kv::core::MsgButtons;
using kv::core::MsgIcon;

PeriodsWindow::PeriodsWindow(kv::ui::AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx), m_db(ctx.db())
{
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("Dönemler"));
    setFixedSize(kv::ui::pxSize(3630, 4680));

    auto* layout = new QVBoxLayout(this);
    FrameProwlex* frame = kv::ui::makeFrame(this, QStringLiteral("xpFrame1"), QStringLiteral("Yeni Dönem Ekle"));
    auto* addRow = new QHBoxLayout;
    m_Text1 = new kv::ui::TurkishUpperEdit(frame);
    m_Text1->setObjectName(QStringLiteral("Text1"));
    m_Text1->setAccessibleName(QStringLiteral("Yeni Dönem Ekle")); // the panel's caption names the box
    m_ekles = kv::ui::makeButton(frame, {.objectName = QStringLiteral("ekles"), .caption = QStringLiteral("EKLE")});
    addRow->addWidget(m_Text1, 1);
    addRow->addWidget(m_ekles);
    static_cast<QBoxLayout*>(frame->layout())->addLayout(addRow);
    layout->addWidget(frame);

    m_list = new kv::data::ListSource(m_db, this);
    m_DBGrid1 = new QTableView(this);
    m_DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_DBGrid1->setAccessibleName(QStringLiteral("Dönemler"));
    m_DBGrid1->setModel(m_list);
    m_DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_DBGrid1->horizontalHeader()->setStretchLastSection(true);
    m_DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    kv::ui::hideRowHeader(m_DBGrid1);
    layout->addWidget(m_DBGrid1, 1);

    auto* buttons = new QHBoxLayout;
    m_MyButton1 = kv::ui::makeButton(this, {.objectName = QStringLiteral("MyButton1"), .caption = QStringLiteral("SEÇİLİ KAYDI SİL")});
    m_vrbutton1 = kv::ui::makeButton(this, {.objectName = QStringLiteral("vrbutton1"), .caption = QStringLiteral("KAPAT")});
    buttons->addWidget(m_MyButton1);
    buttons->addWidget(m_vrbutton1);
    layout->addLayout(buttons);

    kv::ui::onClick(m_ekles, [this] { addPeriod(); });
    kv::ui::onClick(m_MyButton1, [this] { deleteSelected(); });
    kv::ui::onClick(m_vrbutton1, [this] { closeAndRefresh(); });
    kv::ui::openCentred(this);
}

PeriodsWindow::~PeriodsWindow() = default;

void PeriodsWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, such as a restore after a minimise;
    // only program-driven shows re-read the list.
    if (e->spontaneous())
        return;
    requery();
}

void PeriodsWindow::requery()
{
    m_list->load(kv::data::periodsListStatement());
    m_list->setHeaderData(0, Qt::Horizontal, QStringLiteral("DÖNEMLER"));
    m_list->fetchAll();
    // An empty list leaves no current row, so deleteSelected then returns at once.
    setCurrentRow(m_list->rowCount() > 0 ? 0 : -1);
}

int PeriodsWindow::currentRow() const
{
    const QModelIndex i = m_DBGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void PeriodsWindow::setCurrentRow(int row)
{
    // A negative row clears the current index, so currentRow reports -1 afterwards.
    if (row < 0) {
        m_DBGrid1->setCurrentIndex(QModelIndex());
        return;
    }
    m_DBGrid1->setCurrentIndex(m_list->index(row, 0));
    m_DBGrid1->selectRow(row);
}

void PeriodsWindow::refreshLogin()
{
    // Without a refresher set through setLoginRefresher, changes here do not reach the login
    // window.
    if (m_refreshLogin)
        m_refreshLogin();
}

void PeriodsWindow::addPeriod()
{
    const QString period = m_Text1->text();
    if (period.isEmpty()) {
        m_ctx.prompter().show(MsgIcon::Warning, QStringLiteral("Dikkat!!"), QStringLiteral("Dönemi Yazın"));
        m_Text1->setFocus();
        return;
    }
    const kv::data::DbError error = kv::data::addLookupEntry(m_db, kv::data::Lookup::Periods, period);
    // Failures other than a duplicate show no message; the list is re-read and the login refreshed
    // in every case.
    if (error.ok())
        m_ctx.prompter().show(MsgIcon::Information, QStringLiteral("Bilgi"), QStringLiteral("Dönem Kaydedildi. "));
    else if (error.isDuplicate())
        m_ctx.prompter().show(MsgIcon::Information, QStringLiteral("Dikkat"), QStringLiteral("Bu kayıt Mevcut"));
    requery();
    refreshLogin();
}

void PeriodsWindow::deleteSelected()
{
    const int row = currentRow();
    if (row < 0)
        return; // nothing to delete
    // The name deleted and shown in the question is read from the row's yil column of the
    // ListSource.
    const QString period = m_list->valueAt(row, QStringLiteral("yil")).toString();
    if (!m_ctx.prompter().askYesNo(MsgIcon::Question, QStringLiteral("KAYIT SİL"),
                                   period + QStringLiteral("\n\nBU KAYDI SİLMEK İSTEDİĞİNİZDEN EMİN MİSİNİZ?")))
        return;
    kv::data::removeLookupEntry(m_db, kv::data::Lookup::Periods, period);
    // Unlike requery, a delete leaves the last row current; on an empty list rowCount() - 1 is -1,
    // which clears the current row.
    m_list->load(kv::data::periodsListStatement());
    m_list->setHeaderData(0, Qt::Horizontal, QStringLiteral("DÖNEMLER"));
    m_list->fetchAll();
    setCurrentRow(m_list->rowCount() - 1);
    refreshLogin();
}

void PeriodsWindow::closeAndRefresh()
{
    // The refresher runs before accept, so it also runs when nothing was changed.
    refreshLogin();
    accept();
}

} // namespace kv::registration
