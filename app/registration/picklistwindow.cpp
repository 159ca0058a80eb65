/*
 * One window class serves four lookup lists, with captions, messages and sizes chosen per list by
 * lookOf. The four grids share one QStandardItemModel and one selection model, so the current row
 * is the same whichever grid is visible; setCaller shows only the grid of the calling window.
 * runQuery fills the model from the database in one of three ways. On lists with a transfer panel,
 * every change of the current row refills List1 with transfer candidates. A choice goes to the
 * target window through PickReceiver; a transfer goes to both entry windows, found by name, with
 * the names gathered by "EKLE >".
 */
#include "registration/picklistwindow.h"

#include "core/turkish.h"
#include "data/registration.h"
#include "registration/windownames.h"
#include "ui/appcontext.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/listgrid.h"
#include "ui/placement.h"
#include "ui/turkishupperedit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace kv::registration {

using kv::data::Lookup;
using kv::ui::u8;

namespace {

// A non-zero widened is what gives a list its transfer panel and the "1 DEN FAZLA KURUM AKTAR >"
// button; it is the window width widen sets.
struct ListLook {
    const char* caption;
    const char* heading;
    const char* addCaption;
    const char* searchLabel;
    const char* emptyMessage;
    const char* addedMessage;
    int width;  // twips
    int height; // twips
    int widened; // twips, 0 without a transfer panel
};

// Document kinds and any other Lookup value take the default case; institutions and departments
// are the only cases with a non-zero widened.
ListLook lookOf(Lookup l)
{
    switch (l) {
    case Lookup::Summaries:
        return {"ÖZETLER", "ÖZETLER", "Özet Ekle", "ARA :", "Özeti Yazın", "Özet Kaydedildi. ", 6285, 6735, 0};
    case Lookup::Institutions:
        return {"KURUMLAR", "KURUMLAR", "Yeni Kayıt Ekle", "ARA : ", "Kurum Adını Yazın", "Kurum Kaydedildi. ", 6390, 6705, 10665};
    case Lookup::Departments:
        return {"Nereye Ait Olduğu", "KURUMLAR", "Yeni Kayıt Ekle", "ARA :", "Kurum Adını Yazın", "Kurum Kaydedildi. ", 7590, 6750, 11865};
    default:
        return {"EVRAK CİNSİ", "EVRAK CİNSİ", "Yeni Kayıt Ekle", "ARA: ", "Evrak Cinsini Yazın", "Evrak Cinsi Kaydedildi. ", 3630, 5205, 0};
    }
}

// A dynamic_cast of a null pointer yields null, so a target window that has been destroyed (the
// QPointer turned null) gives no receiver.
PickReceiver* receiverOf(QWidget* w) { return dynamic_cast<PickReceiver*>(w); }

QWidget* windowOf(PickReceiver* r) { return dynamic_cast<QWidget*>(r); }

} // namespace

PickListWindow::PickListWindow(kv::ui::AppContext& ctx, Lookup list, QWidget* parent)
    : RecordDialog(parent), m_ctx(ctx), m_list(list), m_db(ctx.db())
{
    // Closing deletes the window; choose and transfer both end with close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The object name is the list's window name, under which prepare looks the window up among the
    // loaded windows.
    setObjectName(pickListName(list));
    build();
    installKeyPreview();
    kv::ui::openCentred(this);
}

void PickListWindow::build()
{
    const ListLook look = lookOf(m_list);
    setWindowTitle(u8(look.caption));

    m_model = new QStandardItemModel(0, 1, this);
    m_model->setHorizontalHeaderLabels({u8(look.heading)});
    auto* selection = new QItemSelectionModel(m_model, this);

    m_main = new QWidget(this);
    // m_main has the list's own width; the transfer panel lies to its right, outside the fixed
    // size set at the end of build until widen enlarges the window.
    m_main->setGeometry(0, 0, kv::ui::px(look.width), kv::ui::px(look.height));
    auto* v = new QVBoxLayout(m_main);

    auto* searchRow = new QHBoxLayout;
    Label1 = new QLabel(u8(look.searchLabel), m_main);
    Label1->setObjectName(QStringLiteral("Label1"));
    xpText13 = new QLineEdit(m_main);
    xpText13->setObjectName(QStringLiteral("xpText13"));
    kv::ui::setLabelFor(Label1, xpText13);
    searchRow->addWidget(Label1);
    searchRow->addWidget(xpText13, 1);
    v->addLayout(searchRow);

    // All four grids get the same model and selection model, so currentRow and setCurrentRow can
    // work through DBGrid1 even while another grid is the visible one.
    QTableView** grids[] = {&DBGrid1, &DBGrid2, &DBGrid3, &DBGrid4};
    for (int i = 0; i < 4; ++i) {
        auto* g = new QTableView(m_main);
        g->setObjectName(QStringLiteral("DBGrid%1").arg(i + 1));
        g->setAccessibleName(u8(look.heading)); // named as its heading reads
        g->setModel(m_model);
        g->setSelectionModel(selection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->horizontalHeader()->setStretchLastSection(true);
        g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 4);
        kv::ui::hideRowHeader(g);
        g->setVisible(false);
        // The double-click chooses only when it comes from the grid of the current caller.
        connect(g, &QTableView::doubleClicked, this, [this, g] {
            if (g == shownGrid())
                choose();
        });
        v->addWidget(g, 1);
        *grids[i] = g;
    }
    // Connected once on the shared selection model, so a row change in any grid refills the
    // transfer candidates.
    connect(selection, &QItemSelectionModel::currentRowChanged, this, [this] { rebuildCandidates(); });

    auto* buttons = new QHBoxLayout;
    MyButton2 = kv::ui::makeButton(m_main, {.objectName = QStringLiteral("MyButton2"), .caption = QStringLiteral("KAYIT EKLE")});
    MyButton1 = kv::ui::makeButton(m_main, {.objectName = QStringLiteral("MyButton1"), .caption = QStringLiteral("SEÇİLİ KAYDI SİL")});
    buttons->addWidget(MyButton2);
    buttons->addWidget(MyButton1);
    const bool transfer = look.widened != 0;
    if (transfer) {
        vrbutton1 = kv::ui::makeButton(m_main, {.objectName = QStringLiteral("vrbutton1"),
                                                .caption = QStringLiteral("1 DEN FAZLA KURUM AKTAR >")});
        buttons->addWidget(vrbutton1);
        kv::ui::onClick(vrbutton1, [this] { widen(); });
    }
    v->addLayout(buttons);
    kv::ui::onClick(MyButton2, [this] { showAddPanel(); });
    kv::ui::onClick(MyButton1, [this] { deleteCurrent(); });

    // The add panel lies over the lower part of the grid and the button row while it is shown.
    xpFrame1 = kv::ui::makeFrame(m_main, QStringLiteral("xpFrame1"), u8(look.addCaption));
    // addText and setAddText use Text1 as a MultiLineBox when that cast succeeds and as a
    // QLineEdit otherwise.
    if (m_list == Lookup::Summaries)
        Text1 = new kv::ui::TurkishUpperTextEdit(xpFrame1, 6);
    else
        Text1 = new kv::ui::TurkishUpperEdit(xpFrame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(u8(look.addCaption)); // the panel's caption names the box
    ekles = kv::ui::makeButton(xpFrame1, {.objectName = QStringLiteral("ekles"), .caption = QStringLiteral("EKLE")});
    auto* panel = static_cast<QVBoxLayout*>(xpFrame1->layout());
    panel->addWidget(Text1);
    panel->addWidget(ekles, 0, Qt::AlignRight);
    panel->addStretch(1);
    xpFrame1->setVisible(false);
    kv::ui::onClick(ekles, [this] { addEntry(); });
    connect(xpText13, &QLineEdit::textChanged, this, [this](const QString& t) { searchChanged(t); });

    if (transfer) {
        m_transferPanel = new QWidget(this);
        // Placed at x = look.width, the right edge of m_main, with the same height; it stays
        // outside the window until widen widens it.
        m_transferPanel->setGeometry(kv::ui::px(look.width), 0, kv::ui::px(3975), kv::ui::px(look.height));
        auto* p = new QVBoxLayout(m_transferPanel);
        List1 = new QListWidget(m_transferPanel);
        List1->setObjectName(QStringLiteral("List1"));
        List1->setAccessibleName(QStringLiteral("Eklenecek Kurumlar")); // what "EKLE >" adds
        p->addWidget(List1, 1);
        auto* row = new QHBoxLayout;
        vrbutton2 = kv::ui::makeButton(m_transferPanel, {.objectName = QStringLiteral("vrbutton2"), .caption = QStringLiteral("EKLE >")});
        vrbutton3 = kv::ui::makeButton(m_transferPanel, {.objectName = QStringLiteral("vrbutton3"), .caption = QStringLiteral("AKTAR")});
        row->addWidget(vrbutton2);
        row->addWidget(vrbutton3);
        p->addLayout(row);
        collectedBox = new MultiLineBox(m_transferPanel, 6);
        collectedBox->setObjectName(m_list == Lookup::Institutions ? QStringLiteral("Text4") : QStringLiteral("Text8"));
        collectedBox->setReadOnly(true);
        collectedBox->setAccessibleName(QStringLiteral("Aktarılacak Kurumlar"));
        p->addWidget(collectedBox);
        kv::ui::onClick(vrbutton2, [this] { appendCandidates(); });
        kv::ui::onClick(vrbutton3, [this] { this->transfer(); });
    }
    // The fixed size covers m_main only; widen is the one place that enlarges the window.
    setFixedSize(kv::ui::px(look.width), kv::ui::px(look.height));
}

int PickListWindow::widenedWidth() const { return kv::ui::px(lookOf(m_list).widened); }

PickListWindow* PickListWindow::prepare(kv::ui::AppContext& ctx, Lookup list, PickCaller caller, PickReceiver* target,
                                        const QString& caption)
{
    // A loaded window under this name is reused; the constructor runs only when none is loaded,
    // with the target window as parent.
    PickListWindow* w = ctx.windows().load<PickListWindow>(
        pickListName(list), [&] { return new PickListWindow(ctx, list, windowOf(target)); });
    w->setCaller(caller, target);
    // An empty caption leaves the title as it stands, which on a reused window is the last caption
    // set.
    if (!caption.isEmpty())
        w->setWindowTitle(caption);
    return w;
}

PickListWindow* PickListWindow::openFor(kv::ui::AppContext& ctx, Lookup list, PickCaller caller, PickReceiver* target,
                                        const QString& caption, std::function<void()> afterClose)
{
    PickListWindow* w = prepare(ctx, list, caller, target, caption);
    // The list opens through the child windows of the target window, and afterClose runs once the
    // list has closed.
    ctx.children(windowOf(target)).openModal(w, std::move(afterClose));
    return w;
}

void PickListWindow::setCaller(PickCaller caller, PickReceiver* target)
{
    m_caller = caller;
    // Kept as a QPointer to the widget, so it becomes null if the target window is destroyed while
    // the list is open.
    m_target = windowOf(target);
    DBGrid1->setVisible(caller == PickCaller::OutgoingEntry);
    DBGrid2->setVisible(caller == PickCaller::IncomingEntry);
    DBGrid3->setVisible(caller == PickCaller::IncomingEdit);
    DBGrid4->setVisible(caller == PickCaller::OutgoingEdit);
}

QTableView* PickListWindow::shownGrid() const
{
    switch (m_caller) {
    case PickCaller::OutgoingEntry: return DBGrid1;
    case PickCaller::IncomingEntry: return DBGrid2;
    case PickCaller::IncomingEdit: return DBGrid3;
    case PickCaller::OutgoingEdit: return DBGrid4;
    }
    // Reached only for a value outside the enum; it falls back to the incoming entry grid.
    return DBGrid2;
}

int PickListWindow::currentRow() const
{
    const QModelIndex i = DBGrid1->selectionModel()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void PickListWindow::setCurrentRow(int row)
{
    QItemSelectionModel* sel = DBGrid1->selectionModel();
    // An out-of-range row, including row 0 of an empty model, clears the current index and
    // selection. Candidates are rebuilt either way; with no row current, List1 ends up empty.
    if (row < 0 || row >= m_model->rowCount()) {
        sel->clearCurrentIndex();
        sel->clearSelection();
        rebuildCandidates();
        return;
    }
    sel->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    rebuildCandidates();
}

QString PickListWindow::currentName() const
{
    const int r = currentRow();
    return r < 0 ? QString() : m_model->item(r, 0)->text();
}

// The query and prefix are kept so that rerun repeats the same query after an add or a delete.
// Ordered is used on a program-driven show, StoredOrder when the search box is emptied, and Prefix
// for names beginning with the typed text.
void PickListWindow::runQuery(Query q, const QString& prefix)
{
    m_query = q;
    m_prefix = prefix;
    QStringList rows;
    switch (q) {
    case Query::Ordered: rows = kv::data::lookupEntries(m_db, m_list); break;
    case Query::StoredOrder: rows = kv::data::lookupEntries(m_db, m_list, true); break;
    case Query::Prefix: rows = kv::data::lookupEntriesMatching(m_db, m_list, prefix, kv::data::MatchKind::BeginsWith); break;
    }
    // Removing every row drops the current index, so callers set the current row again after each
    // query.
    m_model->removeRows(0, m_model->rowCount());
    for (const QString& name : rows)
        m_model->appendRow(new QStandardItem(name));
}

void PickListWindow::rerun() { runQuery(m_query, m_prefix); }

void PickListWindow::searchChanged(const QString& text)
{
    if (text.isEmpty())
        runQuery(Query::StoredOrder);
    else
        runQuery(Query::Prefix, text);
    // Each keystroke in the search box makes the first matching row current.
    setCurrentRow(0);
}

void PickListWindow::showEvent(QShowEvent* e)
{
    RecordDialog::showEvent(e);
    // Activation, when the program shows the list: the whole list by name, the first row current.
    // Restored by the desktop after a minimise, it keeps its rows, current row and search text.
    if (!e->spontaneous()) {
        runQuery(Query::Ordered);
        setCurrentRow(0);
    }
    // The add panel's geometry depends on m_main's size, so it is placed again on every show and
    // every resize.
    placeAddPanel();
}

void PickListWindow::resizeEvent(QResizeEvent* e)
{
    RecordDialog::resizeEvent(e);
    placeAddPanel();
}

void PickListWindow::placeAddPanel()
{
    const int h = m_main->height();
    // The panel spans from 11/20 of m_main's height down to 6 px above its bottom, with 6 px side
    // margins. For a height of 449, top = 449*11/20 = 246, and the panel height is 449 - 246 - 6 =
    // 197.
    const int top = h * 11 / 20;
    xpFrame1->setGeometry(6, top, m_main->width() - 12, h - top - 6);
    // Raised so it lies over the grids and the button row while it is visible.
    xpFrame1->raise();
}

void PickListWindow::choose()
{
    if (currentRow() < 0)
        return; // nothing to choose: the list stays open
    const QString name = currentName();
    // If the target window is gone, the choice is dropped but the list still closes.
    if (PickReceiver* r = receiverOf(m_target))
        r->setPickedText(m_list, name);
    close();
}

void PickListWindow::enterPressed() { choose(); }

QString PickListWindow::addText() const
{
    if (auto* lines = qobject_cast<const MultiLineBox*>(Text1))
        return lines->text();
    return static_cast<const QLineEdit*>(Text1)->text();
}

void PickListWindow::setAddText(const QString& text)
{
    if (auto* lines = qobject_cast<MultiLineBox*>(Text1))
        lines->setText(text);
    else
        static_cast<QLineEdit*>(Text1)->setText(text);
}

void PickListWindow::showAddPanel()
{
    placeAddPanel();
    xpFrame1->setVisible(true);
    // The box starts empty on each opening of the panel.
    setAddText({});
    Text1->setFocus();
}

void PickListWindow::addEntry()
{
    // The box's leave-field upper-casing, also when the button is pressed without taking the focus.
    setAddText(kv::core::turkishUpperCase(addText()));
    const ListLook look = lookOf(m_list);
    auto& p = m_ctx.prompter();
    // The empty check runs after the upper-casing.
    if (addText().isEmpty()) {
        p.show(kv::core::MsgIcon::Warning, QStringLiteral("Dikkat!!"), u8(look.emptyMessage), kv::core::MsgButtons::Ok);
        Text1->setFocus();
        return;
    }
    const kv::data::DbError err = kv::data::addLookupEntry(m_db, m_list, addText());
    // Other database errors show no message; the list is still re-read and the panel hidden.
    if (err.ok())
        p.show(kv::core::MsgIcon::Information, QStringLiteral("Bilgi"), u8(look.addedMessage), kv::core::MsgButtons::Ok);
    else if (err.isDuplicate())
        p.show(kv::core::MsgIcon::Information, QStringLiteral("Dikkat"), QStringLiteral("Bu kayıt Mevcut"), kv::core::MsgButtons::Ok);
    rerun();
    // Row 0 of the re-run query becomes current, not necessarily the entry just added.
    setCurrentRow(0);
    xpFrame1->setVisible(false);
}

void PickListWindow::deleteCurrent()
{
    if (currentRow() < 0)
        return; // no row: nothing is deleted
    const QString name = currentName();
    const bool yes = m_ctx.prompter().askYesNo(
        kv::core::MsgIcon::Question, QStringLiteral("KAYIT SİL"),
        name + QStringLiteral("\n\nBU KAYDI SİLMEK İSTEDİĞİNİZDEN EMİN MİSİNİZ?"));
    if (!yes)
        return;
    kv::data::removeLookupEntry(m_db, m_list, name);
    rerun();
    // After a delete the last row becomes current; on an emptied list this is -1, which
    // setCurrentRow treats as no row.
    setCurrentRow(m_model->rowCount() - 1);
}

void PickListWindow::widen()
{
    // Only the width changes, to the list's widened value; the height stays as built.
    if (hasTransferPanel())
        setFixedSize(widenedWidth(), height());
}

void PickListWindow::rebuildCandidates()
{
    if (!List1)
        return;
    List1->clear();
    const QString name = currentName();
    if (name.isEmpty())
        return;
    // The candidates are read for the current name; an empty result leaves List1 empty with no
    // current item.
    const QStringList names = kv::data::transferCandidates(m_db, m_list, name, 100);
    if (names.isEmpty())
        return;
    List1->addItems(names);
    List1->setCurrentRow(0);
}

void PickListWindow::appendCandidates()
{
    if (!List1)
        return;
    // Every name in List1 is appended, not just the selected one, each followed by CRLF.
    // m_collected is not cleared in this class, so pressing again appends the same names again.
    for (int i = 0; i < List1->count(); ++i)
        m_collected += List1->item(i)->text() + QStringLiteral("\r\n");
    // The box shows the text with plain newlines, while m_collected keeps the CRLF separators that
    // transfer passes to the entry windows.
    collectedBox->setPlainText(QString(m_collected).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void PickListWindow::transfer()
{
    if (!List1)
        return;
    // Both entry windows receive the names, whichever window opened the list.
    for (const auto d : kv::core::kDirections)
        if (PickReceiver* w = receiverOf(m_ctx.windows().find(entryWindowName(d))))
            w->setPickedText(m_list, m_collected);
    close();
}

} // namespace kv::registration
