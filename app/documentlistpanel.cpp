/*
 * Shows one tab's list of incoming or outgoing documents: a top row of sort, refresh, search and
 * record-menu controls above a grid. The direction picks every object name, column set and search
 * control through the lookup tables in the anonymous namespace. Rows come from a ListSource
 * (m_list) through ListColumns (m_columns) into the QTableView. Every load goes through load or
 * refresh and then afterLoad, which makes the first row current. Searches start from text changes
 * in the boxes or picks in the institution list, and each builds its statement with the login
 * stored by setLogin. The record menu only emits menuItemTriggered with the action's name, leaving
 * the work to whoever listens.
 */
#include "documentlistpanel.h"

#include "ui/appcontext.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/listgrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTableView>
#include <QVBoxLayout>

#include <array>
#include <vector>

using kv::core::Direction;
using kv::data::SortOrder;

namespace kv::app {

namespace {

using kv::ui::px;

// The panel's own control names, per direction.
struct PanelNames {
    // These are object names given through setObjectName. The sort button names are swapped
    // between the two directions: the descending button is zaBTN1 for incoming and azBTN2 for
    // outgoing.
    const char* panel;
    const char* list;
    const char* descending;
    const char* ascending;
    const char* refresh;
    const char* menuButton;
    const char* searchLabel;
    const char* grid;
    const char* menu;
    const char* fieldChooser;
};

// The search row's control of each item of the field chooser, in the items' order: the box
// (arat...) or the institution list (xpCombo...) the item shows, and the text a box holds before
// its first emptying.
struct SearchControl {
    // The object name under which a box is kept in m_boxes, or the institution list's name.
    const char* name;
    // UTF-8 text the box starts with; it is null for the institution list, which holds no text.
    const char* storedText;
};
using SearchControls = std::array<SearchControl, 7>;

// Entry i belongs to searchItems(d)[i]. buildSearchRow asserts that the counts match, and
// chooseSearchItem relies on the same positions.
const SearchControls& searchControlsOf(Direction d)
{
    static const SearchControls incoming{{{"arat4", "ÖZETİ"},
                                          {"arat5", "sira"},
                                          {"arat6", "tarih"},
                                          {"arat7", "BELGE TARİHİ"},
                                          {"xpCombo3", nullptr},
                                          {"arat8", "NEREDEN GELDİĞİ"},
                                          {"arat11", "BARKOD"}}};
    static const SearchControls outgoing{{{"arat1", "ÖZETİ"},
                                          {"arat2", "sıra"},
                                          {"arat3", "tarih"},
                                          {"arat9", "BELGE TARİHİ"},
                                          {"xpCombo4", nullptr},
                                          {"arat10", "NEREYE GİTTİĞİ"},
                                          {"arat12", "BARKOD"}}};
    return kv::core::isIncoming(d) ? incoming : outgoing;
}

const PanelNames& namesOf(Direction d)
{
    static const PanelNames incoming{"gelenListe", "Data1", "zaBTN1", "azBTN1", "gln_evrk_ref", "MyButton15",
                                     "Label14",    "DBGrid2", "gelenayr",  "xpCombo2"};
    static const PanelNames outgoing{"gidenListe", "Data2", "azBTN2", "zaBTN2", "gdn_evrk_ref", "MyButton10",
                                     "Label15",    "DBGrid3", "gidenayr",  "xpCombo1"};
    return kv::core::isIncoming(d) ? incoming : outgoing;
}

// Latin-1 is enough because every name in these tables is ASCII.
QString name(const char* n) { return QString::fromLatin1(n); }
// Width of the record selector column at the left of the rows, in pixels.
constexpr int kRecordSelectorWidth = 14;
// Light yellow (OLE &H80FFFF) behind the search controls that have the focus.
const char* const kFocusStyle = ":focus { background-color: rgb(255, 255, 128); }";

// The pictures of the sort and refresh buttons, 16 x 16 on a transparent ground.
QImage blankPicture()
{
    // Transparent premultiplied ARGB, so only the painted pixels show over the button.
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Bars growing (first to last) or shrinking (last to first) down the picture, beside an arrow
// pointing down.
QImage sortPicture(bool ascending)
{
    QImage img = blankPicture();
    QPainter p(&img);
    const QColor bars(0x1f, 0x4e, 0x9a);
    for (int i = 0; i < 4; ++i) {
        // Ascending bars are 3, 5, 7 and 9 pixels wide from the top, and descending bars 9, 7, 5
        // and 3. Each bar is 2 pixels high, one every 4 pixels from y = 1.
        const int width = ascending ? 3 + 2 * i : 9 - 2 * i;
        p.fillRect(7, 1 + 4 * i, width, 2, bars);
    }
    const QColor arrow(0x2e, 0x7d, 0x32);
    p.fillRect(2, 1, 2, 10, arrow);
    for (int row = 0; row < 4; ++row) // the arrow head, narrowing downwards
        p.fillRect(row, 11 + row, 6 - 2 * row, 1, arrow);
    return img;
}

// A circling arrow.
QImage refreshPicture()
{
    QImage img = blankPicture();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(0x2e, 0x7d, 0x32);
    p.setPen(QPen(green, 2, Qt::SolidLine, Qt::FlatCap));
    // Qt measures angles in sixteenths of a degree. The arc starts at the top (90°) and sweeps
    // 270° counter-clockwise, leaving the top-right quarter open for the head.
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 90 * 16, 270 * 16);
    QPainterPath head; // at the open end of the circle, pointing on round
    head.moveTo(8, 0);
    head.lineTo(12, 3);
    head.lineTo(8, 6);
    head.closeSubpath();
    p.fillPath(head, green);
    return img;
}

// Headings, fields and widths (twips) of the grid's columns, in their order.
struct Column {
    const char* heading;
    const char* field;
    // Widths are in twips; buildGrid turns them into pixels with px.
    int twips;
};

// Model columns and header widths both follow this order by position: 14 columns for incoming and
// 12 for outgoing.
const std::vector<Column>& columnsOf(Direction d)
{
    static const std::vector<Column> incoming = {
        {"Sıra No", "SiraNo", 870},          {"Giriş Tarihi", "GirisTarih", 1230},
        {"Giriş Saati", "x", 960},           {"Cinsi", "DosyaNo", 1125},
        {"Eki", "Eki", 780},                 {"Nereden Geldiği", "NeredenGeldigi", 3660},
        {"Konusu / Özeti", "Ozu", 3480},     {"Belge Tarihi", "BelgeTarihi", 1410},
        {"Sayı No", "No", 1230},             {"Nereye Ait Olduğu", "NereyeAitOldugu", 2400},
        {"İlgi", "Muamele", 4515},           {"Evrak Vadesi", "Vade", 1230},
        {"Vade Günü", "VadeGunu", 1140},     {"Arşiv No", "xxx", 1440},
    };
    static const std::vector<Column> outgoing = {
        {"Sıra No", "SiraNo", 870},          {"Giriş Tarihi", "GirisTarih", 1230},
        {"Giriş Saati", "x", 960},           {"Cinsi", "DosyaNo", 1140},
        {"Eki", "Eki", 780},                 {"Nereye Gittiği", "NereyeGittigi", 3660},
        {"Konusu / Özeti", "Ozu", 3480},     {"Belge Tarihi", "BelgeTarihi", 1410},
        {"Sayı No", "No", 1230},             {"Nereye Ait Olduğu", "NereyeAitOldugu", 2400},
        {"İlgi", "Muamele", 3120},           {"Arşiv No", "xxx", 1320},
    };
    return kv::core::isIncoming(d) ? incoming : outgoing;
}

} // namespace

DocumentListPanel::DocumentListPanel(kv::ui::AppContext& ctx, Direction direction, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_direction(direction)
{
    const PanelNames& names = namesOf(direction);
    setObjectName(name(names.panel));
    // The list source is parented to the panel, which owns it.
    m_list = new kv::data::ListSource(ctx.db(), this);
    m_list->setObjectName(name(names.list));
    m_list->setDateFields({QStringLiteral("GirisTarih"), QStringLiteral("BelgeTarihi")});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(this);
    // The layout is kept so that addToTopRow can insert controls later.
    auto* topLayout = m_topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);

    // Sort buttons side by side, the descending one on the left; then the refresh button.
    const QString ascTip = QStringLiteral("İlk Kayıttan > Son Kayıt'a Sıralama Yap");
    const QString descTip = QStringLiteral("Son Kayıttan > İlk Kayıt'a Sıralama Yap");
    vrbutton* descending =
        kv::ui::makeButton(top, {.objectName = name(names.descending), .toolTip = descTip, .picture = sortPicture(false)});
    vrbutton* ascending =
        kv::ui::makeButton(top, {.objectName = name(names.ascending), .toolTip = ascTip, .picture = sortPicture(true)});
    const QString refreshTip = QStringLiteral("Kayıtları Yenile");
    vrbutton* refreshButton =
        kv::ui::makeButton(top, {.objectName = name(names.refresh), .toolTip = refreshTip, .picture = refreshPicture()});
    // The sort buttons reload the default statement in their order; refresh reruns whatever was
    // loaded last.
    kv::ui::onClick(descending, [this] { loadDefault(SortOrder::Descending); });
    kv::ui::onClick(ascending, [this] { loadDefault(SortOrder::Ascending); });
    kv::ui::onClick(refreshButton, [this] { refresh(); });
    topLayout->addWidget(descending);
    topLayout->addWidget(ascending);
    topLayout->addWidget(refreshButton);
    // Appends the label, chooser and search controls to top's layout, between the refresh and menu
    // buttons. It needs top's layout to exist already.
    buildSearchRow(top);
    // The button that pops the record menu up ("Seçilen Evrakın", 1695 x 375 twips).
    vrbutton* menuButton = kv::ui::makeButton(top, {.objectName = name(names.menuButton),
                                                    .caption = QStringLiteral("Seçilen Evrakın"),
                                                    .dropDownArrow = true});
    // pxSize converts the size from twips to pixels.
    menuButton->setFixedSize(kv::ui::pxSize(1695, 375));
    // The menu opens at the mouse cursor, not under the button.
    kv::ui::onClick(menuButton, [this] { popupRecordMenu(QCursor::pos()); });
    topLayout->addWidget(menuButton);
    // The stretch must stay the last item, because addToTopRow inserts just before it.
    topLayout->addStretch(1);
    layout->addWidget(top);

    buildGrid();
    layout->addWidget(m_grid, 1);
    buildMenu();
}

void DocumentListPanel::buildSearchRow(QWidget* row)
{
    // The cast relies on the constructor having given the row a QHBoxLayout.
    auto* rowLayout = static_cast<QHBoxLayout*>(row->layout());
    m_label = new QLabel(QStringLiteral("Arama :"), row);
    m_label->setObjectName(name(namesOf(m_direction).searchLabel));
    rowLayout->addWidget(m_label);

    m_chooser = new QComboBox(row);
    m_chooser->setObjectName(name(namesOf(m_direction).fieldChooser));
    m_chooser->setEditable(false);
    m_chooser->setStyleSheet(QLatin1String(kFocusStyle));
    for (const auto& item : kv::data::searchItems(m_direction))
        m_chooser->addItem(item.caption);
    // The same initial caption decides which box starts visible, further down.
    m_chooser->setCurrentIndex(kv::data::findSearchItem(m_direction, kv::data::initialSearchCaption()));
    // activated fires only on user picks, not on setCurrentIndex, so setting the index from code
    // never runs chooseSearchItem.
    connect(m_chooser, &QComboBox::activated, this, [this](int) { chooseSearchItem(m_chooser->currentText()); });
    kv::ui::setLabelFor(m_label, m_chooser);
    rowLayout->addWidget(m_chooser);

    // The boxes and the institution list share one place; one of them is shown at a time. Each is
    // named after the chooser's item that shows it.
    const auto& items = kv::data::searchItems(m_direction);
    const SearchControls& controls = searchControlsOf(m_direction);
    Q_ASSERT(items.size() == controls.size());
    const int shown = kv::data::findSearchItem(m_direction, kv::data::initialSearchCaption());
    for (int i = 0; i < int(items.size()); ++i) {
        const auto& item = items[size_t(i)];
        const SearchControl& control = controls[size_t(i)];
        // The institution item gets a combo box instead of a line edit, and continue keeps it out
        // of m_boxes.
        if (item.institutionList) {
            m_institutions = new QComboBox(row);
            m_institutions->setObjectName(name(control.name));
            kv::ui::setComboBoxName(m_institutions, item.caption);
            m_institutions->setEditable(false);
            m_institutions->setStyleSheet(QLatin1String(kFocusStyle));
            m_institutions->setMinimumWidth(260);
            // Index -1 shows no item.
            m_institutions->setCurrentIndex(-1); // empty until the window fills it
            m_institutions->setVisible(false);
            connect(m_institutions, &QComboBox::activated, this,
                    [this](int) { pickInstitution(m_institutions->currentText()); });
            rowLayout->addWidget(m_institutions);
            continue;
        }
        auto* box = new QLineEdit(QString::fromUtf8(control.storedText), row);
        box->setObjectName(name(control.name));
        box->setAccessibleName(item.caption);
        box->setStyleSheet(QLatin1String(kFocusStyle));
        box->setMinimumWidth(260);
        box->setVisible(i == shown);
        // i is captured so each box searches with its own item. textChanged also fires on setText,
        // which chooseSearchItem relies on when emptying boxes.
        connect(box, &QLineEdit::textChanged, this, [this, i](const QString& text) { runSearch(i, text); });
        // Keyed by object name, which chooseSearchItem compares with the names in
        // searchControlsOf.
        m_boxes.insert(box->objectName(), box);
        rowLayout->addWidget(box);
    }
}

void DocumentListPanel::buildGrid()
{
    std::vector<kv::ui::ListColumns::Column> shown;
    for (const Column& c : columnsOf(m_direction))
        shown.push_back({QString::fromLatin1(c.field), QString::fromUtf8(c.heading)});
    m_columns = new kv::ui::ListColumns(m_list, std::move(shown), this);

    m_grid = new QTableView(this);
    m_grid->setObjectName(name(namesOf(m_direction).grid));
    // Named as its tab reads.
    m_grid->setAccessibleName(kv::core::isIncoming(m_direction) ? QStringLiteral("Gelen Evraklar") : QStringLiteral("Giden Evraklar"));
    // The RecordSelector replaces the default vertical header; the grid takes ownership of it.
    m_grid->setVerticalHeader(new kv::ui::RecordSelector(m_grid));
    m_grid->setModel(m_columns);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(211, 211, 211); }"));
    QFont cells(QStringLiteral("Tahoma"));
    cells.setPointSizeF(9.75);
    m_grid->setFont(cells);
    QFont heading(QStringLiteral("Tahoma"));
    heading.setPointSizeF(8.25);
    heading.setBold(true);
    QHeaderView* header = m_grid->horizontalHeader();
    header->setFont(heading);
    // The headings are painted in their viewport's font, which the grid's style sheet leaves at the
    // application's font: it is given the headings' font too.
    header->viewport()->setFont(heading);
    // A heading font 13 pixels high gives 13 * 3 / 2 + 4 = 19 + 4 = 23 pixels, using integer
    // division.
    header->setFixedHeight(QFontMetrics(heading).height() * 3 / 2 + 4);
    const auto& cols = columnsOf(m_direction);
    for (int c = 0; c < int(cols.size()); ++c)
        header->resizeSection(c, px(cols[size_t(c)].twips));
    QHeaderView* selector = m_grid->verticalHeader();
    selector->setSectionResizeMode(QHeaderView::Interactive); // rows may be resized
    // Each row is one line of the cell font plus 4 pixels.
    selector->setDefaultSectionSize(QFontMetrics(cells).height() + 4);
    selector->setFixedWidth(kRecordSelectorWidth);
    // The right button pops the record menu up anywhere on the grid: rows, headings, record
    // selectors and the corner between them.
    m_grid->viewport()->installEventFilter(this);
    header->viewport()->installEventFilter(this);
    selector->viewport()->installEventFilter(this);
    // The corner button is the table view's direct QAbstractButton child; eventFilter recognises
    // it the same way.
    if (auto* corner = m_grid->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        corner->installEventFilter(this);
    // A double click shows the clicked cell's text in a message box.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &DocumentListPanel::showCellText);
}

void DocumentListPanel::setGridSize(const QSize& size)
{
    // The grid takes exactly this size whatever room the panel has.
    m_grid->setFixedSize(size);
    // Where the panel has more room than the grid takes, the grid keeps to the top left.
    layout()->setAlignment(m_grid, Qt::AlignLeft | Qt::AlignTop);
}

void DocumentListPanel::buildMenu()
{
    const bool in = kv::core::isIncoming(m_direction);
    m_menu = new QMenu(this);
    m_menu->setObjectName(name(namesOf(m_direction).menu));
    struct Item {
        const char* name;
        const char* caption; // null: separator
    };
    const std::vector<Item> incoming = {{"ekler1", "Evrak Eklerini Göster"}, {"ttt", nullptr},
                                        {"dby", "Barkod Yazdır"},            {"sas", nullptr},
                                        {"dz1", "Kaydını Düzene"},           {"sil1", "Kaydını Sil"}};
    const std::vector<Item> outgoing = {{"ekler2", "Evrak Eklerini Göster"}, {"rtt", nullptr},
                                        {"dbys", "Barkod Yazdır"},           {"sx", nullptr},
                                        {"dz2", "Kaydını Düzenle"},          {"sil2", "Kaydını Sil"}};
    // Separators get object names too, but only captioned actions emit.
    for (const Item& item : in ? incoming : outgoing) {
        const QString name = QString::fromLatin1(item.name);
        QAction* a = item.caption ? m_menu->addAction(QString::fromUtf8(item.caption)) : m_menu->addSeparator();
        a->setObjectName(name);
        if (item.caption)
            connect(a, &QAction::triggered, this, [this, name] { emit menuItemTriggered(name); });
    }
}

void DocumentListPanel::setLogin(const QString& period, const QString& department)
{
    // Both loadDefault and runSearch build their statements with this login.
    m_login = {period, department};
}

void DocumentListPanel::loadDefault(SortOrder order)
{
    load(kv::data::defaultListStatement(m_direction, m_login, order));
}

void DocumentListPanel::load(const kv::data::Statement& st)
{
    m_list->load(st);
    // Every load goes through afterLoad, so the current row is reset after each one.
    afterLoad();
}

void DocumentListPanel::refresh()
{
    m_list->refresh();
    afterLoad();
}

void DocumentListPanel::afterLoad()
{
    // The first row becomes current, at the first column.
    if (m_columns->rowCount() > 0)
        setCurrentRow(0);
}

void DocumentListPanel::setCurrentRow(int row)
{
    // An out-of-range row, including -1, clears the current index instead of failing.
    if (row < 0 || row >= m_list->rowCount()) {
        m_grid->setCurrentIndex({});
        return;
    }
    const QModelIndex index = m_columns->index(row, 0);
    m_grid->setCurrentIndex(index);
    m_grid->scrollTo(index);
}

QString DocumentListPanel::currentCellText(const QString& field) const
{
    const int row = currentRow();
    // The field is looked up among the ListSource's own columns, not the grid's, so a field the
    // grid does not show can still be read. An unknown field gives empty text.
    const int column = m_list->fieldIndex(field);
    if (row < 0 || column < 0)
        return {};
    return m_list->data(m_list->index(row, column), Qt::DisplayRole).toString();
}

void DocumentListPanel::addToTopRow(QWidget* control)
{
    // Before the stretch that closes the row.
    m_topLayout->insertWidget(m_topLayout->count() - 1, control);
}

void DocumentListPanel::setInstitutions(const QStringList& names)
{
    // The current text survives the refill; if it is not in the new list, findText returns -1 and
    // the list shows nothing.
    const QString text = m_institutions->currentText();
    // Blocking keeps the clear and refill from emitting any signals.
    const QSignalBlocker block(m_institutions);
    m_institutions->clear();
    m_institutions->addItems(names);
    m_institutions->setCurrentIndex(text.isEmpty() ? -1 : m_institutions->findText(text, Qt::MatchExactly));
}

int DocumentListPanel::currentRow() const
{
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

QVariant DocumentListPanel::currentValue(const QString& field) const
{
    const int row = currentRow();
    // No current row gives a null QVariant.
    return row < 0 ? QVariant() : m_list->valueAt(row, field);
}

void DocumentListPanel::chooseSearchItem(const QString& text)
{
    const int index = kv::data::findSearchItem(m_direction, text);
    // An unknown caption is ignored and changes nothing.
    if (index < 0)
        return;
    const auto& item = kv::data::searchItems(m_direction)[size_t(index)];
    const QString shown = name(searchControlsOf(m_direction)[size_t(index)].name);
    {
        // The block keeps the chooser's signals quiet while its index is set from code.
        const QSignalBlocker block(m_chooser);
        m_chooser->setCurrentIndex(index);
    }
    for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it)
        it.value()->setVisible(it.key() == shown);
    // The institution list is shown only for its own item.
    m_institutions->setVisible(item.institutionList);
    // Emptying a box that held text runs its search with the empty text: the default list. The
    // boxes are emptied in the order of their items.
    for (const SearchControl& control : searchControlsOf(m_direction))
        if (QLineEdit* box = m_boxes.value(name(control.name)))
            box->setText(QString());
}

void DocumentListPanel::pickInstitution(const QString& name)
{
    {
        const QSignalBlocker block(m_institutions);
        // A name not in the list leaves it at -1, empty.
        m_institutions->setCurrentIndex(m_institutions->findText(name, Qt::MatchExactly));
    }
    // Finds the position of the first item marked institutionList.
    const int index = [this] {
        const auto& items = kv::data::searchItems(m_direction);
        for (int i = 0; i < int(items.size()); ++i)
            if (items[size_t(i)].institutionList)
                return i;
        return -1;
    }();
    runSearch(index, name);
}

void DocumentListPanel::runSearch(int itemIndex, const QString& text)
{
    // itemIndex indexes searchItems directly, so it must be within its range.
    const auto& item = kv::data::searchItems(m_direction)[size_t(itemIndex)];
    load(kv::data::searchStatement(m_direction, item, text, m_login));
}

void DocumentListPanel::showCellText(const QModelIndex& index)
{
    // An invalid index shows the message with empty text.
    const QString text = index.isValid() ? m_columns->data(index).toString() : QString();
    m_ctx.prompter().show(kv::core::MsgIcon::None, QStringLiteral("Kayıt Bilgisi"), text, kv::core::MsgButtons::Ok);
}

void DocumentListPanel::popupRecordMenu(const QPoint& globalPos) { m_menu->popup(globalPos); }

bool DocumentListPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The watched object counts as part of the grid when it is one of the three viewports or the
    // corner button, a QAbstractButton whose parent is the grid.
    const bool onGrid = watched == m_grid->viewport() || watched == m_grid->horizontalHeader()->viewport() ||
                        watched == m_grid->verticalHeader()->viewport() ||
                        (watched->parent() == m_grid && qobject_cast<QAbstractButton*>(watched));
    if (onGrid) {
        // The right button pops the record menu up and leaves the current row where it is.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::RightButton) {
                popupRecordMenu(me->globalPosition().toPoint());
                // Swallowing the press keeps the view from moving the current row or selection.
                return true;
            }
        }
        // The matching release and the ContextMenu event are also swallowed, so nothing else
        // reacts to the right click.
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            return true;
        if (event->type() == QEvent::ContextMenu)
            return true;
    }
    // All other events, including every event on objects that are not part of the grid, go on to
    // the normal handling.
    return QWidget::eventFilter(watched, event);
}

} // namespace kv::app
