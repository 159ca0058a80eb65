/*
 * Implements the register window shared by both directions, whose four tab pages select documents
 * by one day, a sequence number range, a date range or a month of a year. build creates every
 * control, and buildPage moves each tab's inputs, buttons and list onto its page; relayout places
 * them from the stored twip layout on every show, resize, tab change and page move. A list button
 * validates its inputs, builds a RegisterSelection and calls listStep, which fills the tab's list,
 * counts the rows, writes the count line, enables or disables the preview button and keeps the
 * preview statement and subtitle in m_listed. preview reads that kept pair back and opens the
 * register preview as a child window, modal or beside the window.
 */
#include "registers/registerwindow.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "data/listsource.h"
#include "data/settings.h"
#include "registers/pictures.h"
#include "registers/printing.h"
#include "registers/reportpreview.h"
#include "report/registerlayouts.h"
#include "ui/appcontext.h"
#include "ui/boxes.h"
#include "ui/childwindows.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/placement.h"
#include "ui/stripes.h"
#include "vrbutton.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTabWidget>
#include <QTreeView>

namespace kv::registers {

using kv::core::Direction;
using kv::core::MsgButtons;
using kv::core::MsgIcon;
using kv::data::RegisterSelection;
using kv::data::RegisterTab;
using kv::data::Statement;
using kv::ui::u8;

namespace {

// Twips of the stored layout.
constexpr int kClientWidth = 15855;
constexpr int kClientHeight = 9195;
constexpr int kInputsLeft = 120;
constexpr int kInputsTop = 720;
constexpr int kInputsHeight = 480;
constexpr int kTextSizeLeft = 11400;
constexpr int kTextSizeTop = 840;
constexpr int kTextSizeWidth = 615;
constexpr int kCountLeft = 12120;
constexpr int kCountWidth = 3495;
constexpr int kListLeft = 120;
constexpr int kListTop = 1320;
constexpr int kListWidth = 15375;
constexpr int kListHeight = 5370;
// Subtracted from the outer window size in resizeLists; for example, an outer height of 9900 twips
// leaves 7700 twips for each list.
constexpr int kListHeightLess = 2200;
constexpr int kListWidthLess = 700;

// Widths of the lists' eleven columns, twips.
constexpr int kColumnWidths[] = {1100, 1200, 1440, 940, 4500, 4500, 1200, 1000, 4500, 3500, 1000};

// Base colour that eventFilter gives a watched box while it has the focus; on focus out the
// application palette's Base colour comes back.
const QColor kFocusColour(0xFF, 0xFF, 0x80); // light yellow (OLE 80FFFF)

// The fifth heading depends on the direction. There are eleven headings, matching kColumnWidths
// one to one.
QStringList columnHeadings(Direction d)
{
    return {u8("Sıra No"), u8("Giriş Tarihi"), u8("Cinsi"), u8("Eki"),
            d == Direction::Incoming ? u8("Nereden Geldiği") : u8("Nereye Gittiği"),
            u8("Konusu / Özeti"), u8("Belge Tarihi"), u8("Sayı No"), u8("Nereye Ait Olduğu"), u8("İlgi"), u8("Arşiv No")};
}

// Index i is month i + 1: vrbutton4_Click turns cboMonth's index into s.month by adding one.
QStringList monthNames()
{
    return {u8("Ocak"), u8("Şubat"), u8("Mart"), u8("Nisan"), u8("Mayıs"), u8("Haziran"),
            u8("Temmuz"), u8("Ağustos"), u8("Eylül"), u8("Ekim"), u8("Kasım"), u8("Aralık")};
}

// Every row shows the document icon as its small icon. A field of several lines (institutions,
// departments) shows all of them in its one-line cell, joined by commas, and whole as the cell's
// tooltip.
class IconRows : public QIdentityProxyModel {
public:
    IconRows(QObject* parent) : QIdentityProxyModel(parent), m_icon(QPixmap::fromImage(documentIcon())) {}
    // Only column 0 gets the icon. Display and tooltip both read the source's display text. A
    // non-string or single-line value is displayed as is and has no tooltip. A multi-line value is
    // the tooltip unchanged; for display, CRLF and lone CR become LF, blank lines are dropped and
    // the lines are joined by ", ", so "A\r\n\r\nB" displays as "A, B".
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DecorationRole && index.column() == 0)
            return m_icon;
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            const QVariant v = QIdentityProxyModel::data(index, Qt::DisplayRole);
            if (v.typeId() != QMetaType::QString)
                return role == Qt::DisplayRole ? v : QVariant();
            QString text = v.toString();
            if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
                return role == Qt::DisplayRole ? v : QVariant();
            if (role == Qt::ToolTipRole)
                return text;
            text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QStringLiteral(", "));
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    QIcon m_icon;
};

// Preview buttons start disabled and carry a drop-down arrow; listStep enables one only when its
// tab's selection has found rows. Minimum widths are in twips.
vrbutton* makeRegisterButton(QWidget* parent, const QString& name, bool preview)
{
    vrbutton* b = kv::ui::makeButton(parent, {.objectName = name,
                                              .caption = preview ? u8("Önizleme Yap") : QStringLiteral("Listele"),
                                              .dropDownArrow = preview,
                                              .enabled = !preview,
                                              .picture = preview ? previewPicture() : listPicture()});
    b->setColorScheme(vrbutton::ecsSilver);
    b->setBackColor(0xE3E3E3);
    b->setMinimumWidth(kv::ui::px(preview ? 1800 : 1300));
    return b;
}

} // namespace

// The name is both the object name and the key in the window registry, so instance and preset find
// one window per direction.
QString RegisterWindow::windowName(Direction d)
{
    return d == Direction::Incoming ? QStringLiteral("Form8") : QStringLiteral("Form9");
}

RegisterWindow* RegisterWindow::instance(kv::ui::AppContext& ctx, Direction d)
{
    return ctx.windows().find<RegisterWindow>(windowName(d));
}

// load calls the factory only when no window of that name is loaded. The constructor therefore
// runs, and sets its dates, before txtYear and txtSube are written; nothing in construction may
// rely on them.
RegisterWindow* RegisterWindow::preset(kv::ui::AppContext& ctx, Direction d, const QString& period,
                                       const QString& department, QWidget* parent)
{
    RegisterWindow* w = ctx.windows().load<RegisterWindow>(windowName(d), [&]() -> RegisterWindow* {
        if (d == Direction::Incoming)
            return new IncomingRegisterWindow(ctx, parent);
        return new OutgoingRegisterWindow(ctx, parent);
    });
    w->txtYear = period;
    w->txtSube = department;
    return w;
}

// build must run before the date pickers are set, because it creates them. ChildWindows and
// ReturnWatch both call activate, on a child closing and on a return from another window.
RegisterWindow::RegisterWindow(kv::ui::AppContext& ctx, Direction d, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_direction(d)
{
    setObjectName(windowName(d));
    setWindowTitle(caption());
    kv::ui::openCentred(this);
    m_children = new kv::ui::ChildWindows(this, [this] { activate(); });
    // Activated again when the user comes back to it from another open window of the program (the
    // main window); a window it opened activates it when that window closes.
    new kv::ui::ReturnWatch(this, [this] { activate(); });
    build();

    // Load.
    const QDate today = m_ctx.today();
    ilk1->setDate(today);
    son1->setDate(today);
    ilk2->setDate(today);
    // The year is zero-padded to four digits, so a three-digit year gets a leading 0.
    txtYear2->setText(QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0')));
}

QString RegisterWindow::caption() const
{
    return m_direction == Direction::Incoming ? u8("GELEN EVRAK RAPORLARI") : u8("GİDEN EVRAK RAPORLARI");
}

// The tab order differs from the ListView numbering: Day uses ListView2, Sequence ListView3, Range
// ListView1 and Month ListView4. The default branch serves MonthTab, and listButton and
// previewButton follow the same pattern.
QTreeView* RegisterWindow::list(Tab tab) const
{
    switch (tab) {
    case DayTab: return ListView2;
    case SequenceTab: return ListView3;
    case RangeTab: return ListView1;
    default: return ListView4;
    }
}

vrbutton* RegisterWindow::listButton(Tab tab) const
{
    switch (tab) {
    case DayTab: return cmdCRep1;
    case SequenceTab: return vrbutton2;
    case RangeTab: return MyButton4;
    default: return vrbutton4;
    }
}

vrbutton* RegisterWindow::previewButton(Tab tab) const
{
    switch (tab) {
    case DayTab: return cmdPrint;
    case SequenceTab: return vrbutton1;
    case RangeTab: return MyButton1;
    default: return vrbutton3;
    }
}

void RegisterWindow::build()
{
    // The client size in pixels is also the minimum, so the window never shrinks below the stored
    // layout.
    const QSize client = kv::ui::pxSize(kClientWidth, kClientHeight);
    resize(client);
    setMinimumSize(client);

    XTab1 = new QTabWidget(this);
    XTab1->setObjectName(QStringLiteral("XTab1"));

    // The font-size combo and the count line belong to the window and stand in front of every page.
    TextSize = new QComboBox(this);
    TextSize->setObjectName(QStringLiteral("TextSize"));
    TextSize->setEditable(true);
    TextSize->setInsertPolicy(QComboBox::NoInsert);
    // The drop-down offers 3 to 10, but the editable field accepts any whole number from 1 to 72.
    // NoInsert keeps typed values out of the list. preview passes the current text to
    // registerFontSize.
    for (int size = 3; size <= 10; ++size)
        TextSize->addItem(QString::number(size));
    TextSize->setValidator(new QIntValidator(1, 72, TextSize));
    TextSize->setCurrentText(QStringLiteral("6"));
    // Its caption stands on every tab, not beside it.
    kv::ui::setComboBoxName(TextSize, QStringLiteral("YAZI BOYUTU :"));

    // The count line is read-only and red; the same red palette is reused for the two sequence
    // number boxes.
    ceksayi7 = kv::ui::makeBox(this, QStringLiteral("ceksayi7"));
    ceksayi7->setReadOnly(true);
    ceksayi7->setAlignment(Qt::AlignCenter);
    ceksayi7->setText(u8("Toplam 0 Kayıt Listelendi..."));
    ceksayi7->setAccessibleName(u8("Kayıt Sayısı"));
    QPalette red = ceksayi7->palette();
    red.setColor(QPalette::Text, Qt::red);
    ceksayi7->setPalette(red);

    ilk2 = kv::ui::makeDatePicker(this, QStringLiteral("ilk2"));
    Text9 = kv::ui::makeBox(this, QStringLiteral("Text9"));
    Text10 = kv::ui::makeBox(this, QStringLiteral("Text10"));
    for (QLineEdit* box : {Text9, Text10})
        box->setPalette(red);
    ilk1 = kv::ui::makeDatePicker(this, QStringLiteral("ilk1"));
    son1 = kv::ui::makeDatePicker(this, QStringLiteral("son1"));
    // None of the three pickers accepts a date before the start of 2009.
    for (QDateEdit* d : {ilk2, ilk1, son1})
        d->setDateRange(QDate(2009, 1, 1), QDate(9999, 12, 31));
    cboMonth = new QComboBox(this);
    cboMonth->setObjectName(QStringLiteral("cboMonth"));
    cboMonth->addItems(monthNames());
    cboMonth->setPlaceholderText(QStringLiteral("Aylar"));
    // With no index the placeholder shows, and vrbutton4_Click treats an index below 0 as no month
    // chosen.
    cboMonth->setCurrentIndex(-1);
    txtYear2 = kv::ui::makeBox(this, QStringLiteral("txtYear2"));
    // Only these four get the focus colour; the date pickers are not watched.
    for (QWidget* w : std::initializer_list<QWidget*>{Text9, Text10, txtYear2, cboMonth})
        w->installEventFilter(this);

    // The buttons are created on the window; buildPage later moves each pair into its page's row.
    cmdCRep1 = makeRegisterButton(this, QStringLiteral("cmdCRep1"), false);
    cmdPrint = makeRegisterButton(this, QStringLiteral("cmdPrint"), true);
    vrbutton2 = makeRegisterButton(this, QStringLiteral("vrbutton2"), false);
    vrbutton1 = makeRegisterButton(this, QStringLiteral("vrbutton1"), true);
    MyButton4 = makeRegisterButton(this, QStringLiteral("MyButton4"), false);
    MyButton1 = makeRegisterButton(this, QStringLiteral("MyButton1"), true);
    vrbutton4 = makeRegisterButton(this, QStringLiteral("vrbutton4"), false);
    vrbutton3 = makeRegisterButton(this, QStringLiteral("vrbutton3"), true);

    // The lists.
    const QStringList headings = columnHeadings(m_direction);
    QFont listFont(QStringLiteral("Tahoma"));
    listFont.setPointSizeF(9.75);
    const char* listNames[] = {"ListView2", "ListView3", "ListView1", "ListView4"};
    // Each tab has its own ListSource, so a list step on one tab leaves the other lists untouched.
    // The switch stores the view in its member before fill runs, because fill finds the view
    // through list(tab).
    for (int t = 0; t < 4; ++t) {
        auto* source = new kv::data::ListSource(m_ctx.db(), this);
        source->setDateFields({QStringLiteral("GirisTarih"), QStringLiteral("BelgeTarihi")});
        for (int c = 0; c < headings.size(); ++c)
            source->setHeaderData(c, Qt::Horizontal, headings.at(c));
        m_sources[size_t(t)] = source;
        auto* proxy = new IconRows(this);
        proxy->setSourceModel(source);
        auto* view = new QTreeView(this);
        view->setObjectName(QLatin1String(listNames[t]));
        view->setModel(proxy);
        view->setRootIsDecorated(false);
        view->setItemsExpandable(false);
        view->setUniformRowHeights(true);
        view->setAllColumnsShowFocus(true);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setIconSize(QSize(16, 16));
        view->setFont(listFont);
        view->header()->setStretchLastSection(false);
        view->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        view->resize(kv::ui::pxSize(kListWidth, kListHeight));
        switch (Tab(t)) {
        case DayTab: ListView2 = view; break;
        case SequenceTab: ListView3 = view; break;
        case RangeTab: ListView1 = view; break;
        case MonthTab: ListView4 = view; break;
        }
        // Until the first list step: the headings over no rows.
        fill(Tab(t), kv::data::registerEmptyListStatement(m_direction));
        for (int c = 0; c < int(std::size(kColumnWidths)); ++c)
            view->setColumnWidth(c, kv::ui::px(kColumnWidths[c]));
    }
    // The starting list size; resizeLists keeps a dimension from here when the window is too small
    // to give it a positive value.
    m_listSize = kv::ui::pxSize(kListWidth, kListHeight);

    buildPage(DayTab, {{u8("TARİH SEÇİN : "), ilk2}}, cmdCRep1, cmdPrint);
    buildPage(SequenceTab, {{u8("BAŞLANGIÇ NO:"), Text9}, {u8("BİTİŞ NO:"), Text10}}, vrbutton2, vrbutton1);
    buildPage(RangeTab, {{u8("BAŞLANGIÇ :"), ilk1}, {u8("BİTİŞ :"), son1}}, MyButton4, MyButton1);
    buildPage(MonthTab, {{u8("AY SEÇİN :"), cboMonth}, {u8("YILI GİRİN :"), txtYear2}}, vrbutton4, vrbutton3);
    XTab1->setCurrentIndex(DayTab);

    kv::ui::onClick(cmdCRep1, [this] { cmdCRep1_Click(); });
    kv::ui::onClick(vrbutton2, [this] { vrbutton2_Click(); });
    kv::ui::onClick(MyButton4, [this] { MyButton4_Click(); });
    kv::ui::onClick(vrbutton4, [this] { vrbutton4_Click(); });
    kv::ui::onClick(cmdPrint, [this] { cmdPrint_Click(); });
    kv::ui::onClick(vrbutton1, [this] { vrbutton1_Click(); });
    kv::ui::onClick(MyButton1, [this] { MyButton1_Click(); });
    kv::ui::onClick(vrbutton3, [this] { vrbutton3_Click(); });

    // Positions depend on the current page's offset in the window, so a tab change re-places
    // everything and rechains the focus order for the new page.
    connect(XTab1, &QTabWidget::currentChanged, this, [this] {
        relayout();
        chainTabOrder();
    });
    // These two belong to the window, not a page; raising them above XTab1 keeps them visible over
    // whichever page is current.
    TextSize->raise();
    ceksayi7->raise();
    chainTabOrder();
}

QWidget* RegisterWindow::buildPage(Tab tab, const QList<QPair<QString, QWidget*>>& inputs, vrbutton* listBtn,
                                   vrbutton* previewBtn)
{
    // Indexed by the Tab value, so the enum order must match this order; the page object names
    // count from 1 (DayTab gives page1).
    static const char* const captions[] = {" Tarih ", " Sıra Numarası ", " Tarih Aralığı ", " Ay "};
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page%1").arg(int(tab) + 1));
    auto* row = new QWidget(page);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // Each input moves into the page's row after its label. Date pickers and the month combo get
    // at least 1600 twips, text boxes 1200.
    for (const auto& [text, box] : inputs) {
        box->setParent(row);
        h->addWidget(kv::ui::labelFor(row, text, box));
        h->addWidget(box);
        if (qobject_cast<QDateEdit*>(box) || box == cboMonth)
            box->setMinimumWidth(kv::ui::px(1600));
        else
            box->setMinimumWidth(kv::ui::px(1200));
    }
    listBtn->setParent(row);
    previewBtn->setParent(row);
    h->addSpacing(kv::ui::px(240));
    h->addWidget(listBtn);
    h->addWidget(previewBtn);
    h->addStretch();
    // The row ends with a label naming TextSize, though the combo itself stays a child of the
    // window, placed over the row by relayout.
    h->addWidget(kv::ui::labelFor(row, QStringLiteral("YAZI BOYUTU :"), TextSize));
    QTreeView* view = list(tab);
    view->setParent(page);
    view->setAccessibleName(QString::fromUtf8(captions[tab]).trimmed() + QStringLiteral(" Listesi"));
    m_pages[size_t(tab)] = page;
    m_rows[size_t(tab)] = row;
    XTab1->addTab(page, QString::fromUtf8(captions[tab]));
    // Watching the page lets relayout follow its moves and resizes, for example once the tab strip
    // has settled.
    page->installEventFilter(this);
    return page;
}

void RegisterWindow::chainTabOrder()
{
    // Only the current page's controls are chained. If there is no current page, the index -1 is
    // clamped to DayTab.
    const Tab tab = Tab(std::max(0, XTab1->currentIndex()));
    QList<QWidget*> order;
    switch (tab) {
    case DayTab: order = {ilk2}; break;
    case SequenceTab: order = {Text9, Text10}; break;
    case RangeTab: order = {ilk1, son1}; break;
    case MonthTab: order = {cboMonth, txtYear2}; break;
    }
    // Inputs come first, then the list button, preview button, font size, count line and list.
    order << listButton(tab) << previewButton(tab) << TextSize << ceksayi7 << list(tab);
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void RegisterWindow::resizeLists(const QSize& outer)
{
    const int h = outer.height() - kv::ui::px(kListHeightLess);
    const int w = outer.width() - kv::ui::px(kListWidthLess);
    if (h > 0)
        m_listSize.setHeight(h);
    if (w > 0)
        m_listSize.setWidth(w);
    // All four lists get the same size, including those on hidden pages, so switching tabs shows
    // an already sized list.
    for (QTreeView* v : {ListView1, ListView2, ListView3, ListView4})
        v->resize(m_listSize);
}

void RegisterWindow::relayout()
{
    XTab1->setGeometry(rect());
    const int fieldHeight = TextSize->sizeHint().height();
    TextSize->setGeometry(kv::ui::px(kTextSizeLeft), kv::ui::px(kTextSizeTop), kv::ui::px(kTextSizeWidth), fieldHeight);
    ceksayi7->setGeometry(kv::ui::px(kCountLeft), kv::ui::px(kTextSizeTop), kv::ui::px(kCountWidth), fieldHeight);
    // The outer size includes the window frame, the measure the twip offsets are taken from.
    resizeLists(frameGeometry().size());
    // Positions are the window's; the pages sit below the tab strip.
    const QWidget* current = XTab1->currentWidget();
    // The twip positions are relative to the window, while rows and lists are children of pages,
    // so the current page's offset is subtracted; the same offset serves all four pages.
    const QPoint origin = current ? current->mapTo(this, QPoint(0, 0)) : QPoint();
    for (int t = 0; t < 4; ++t) {
        // The row stays at least 2 px inside the page. A list starts at least 8 px below its row,
        // so a tall tab strip pushes the list down instead of overlapping the inputs.
        const int rowTop = std::max(2, kv::ui::px(kInputsTop) - origin.y());
        m_rows[size_t(t)]->setGeometry(kv::ui::px(kInputsLeft) - origin.x(), rowTop,
                                       kv::ui::px(kTextSizeLeft - kInputsLeft) - 4, kv::ui::px(kInputsHeight));
        list(Tab(t))->move(kv::ui::px(kListLeft) - origin.x(), std::max(rowTop + kv::ui::px(kInputsHeight) + 8, kv::ui::px(kListTop) - origin.y()));
    }
}

void RegisterWindow::showEvent(QShowEvent* e)
{
    // Relayout before the base show, so the first paint already has final positions.
    relayout();
    QWidget::showEvent(e);
    // Shown by the program, not restored by the desktop after a minimise.
    if (!e->spontaneous())
        activate();
}

void RegisterWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    relayout();
}

bool RegisterWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        // The text boxes and combos of the pages turn light yellow while they have the focus.
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            QPalette p = w->palette();
            const QColor c = e->type() == QEvent::FocusIn ? kFocusColour : QApplication::palette(w).color(QPalette::Base);
            p.setColor(QPalette::Base, c);
            // For cboMonth the Button role is coloured as well, and restored from the application
            // palette on focus out.
            if (w == cboMonth)
                p.setColor(QPalette::Button, e->type() == QEvent::FocusIn ? kFocusColour : QApplication::palette(w).color(QPalette::Button));
            w->setPalette(p);
        }
    } else if ((e->type() == QEvent::Resize || e->type() == QEvent::Move) && watched == XTab1->currentWidget()) {
        relayout();
    }
    return QWidget::eventFilter(watched, e);
}

void RegisterWindow::activate()
{
    // The list query starts again from every document of the direction: nothing to do until the
    // next list step, which runs its own statement.
    Text4 = kv::data::setting(m_ctx.db(), QStringLiteral("kurumismi"));
    const QDate today = m_ctx.today();
    ilk1->setDate(today);
    son1->setDate(today);
    ilk2->setDate(today);
}

bool RegisterWindow::fill(Tab tab, const Statement& st)
{
    kv::data::ListSource* source = m_sources[size_t(tab)];
    const bool ok = source->load(st);
    // Striping is applied whether or not the load succeeded, so the list is recoloured for
    // whatever it now holds.
    kv::ui::SetRowColors(list(tab));
    return ok;
}

void RegisterWindow::Command2_Click(qint64 count)
{
    ceksayi7->setText(QStringLiteral("Toplam %1 Kayıt Listelendi...").arg(count));
}

void RegisterWindow::warn(const QString& title, const QString& text, QWidget* focus)
{
    // The warning is modal; the focus goes to the offending field afterwards, when one is given.
    m_ctx.prompter().show(MsgIcon::Warning, title, text, MsgButtons::Ok);
    if (focus)
        focus->setFocus();
}

void RegisterWindow::listStep(Tab tab, const RegisterSelection& s, bool fillFirst, const QString& notFound,
                              const std::function<QString()>& subtitle)
{
    const Statement statement = kv::data::registerListStatement(m_direction, s);
    Listed& kept = m_listed[size_t(tab)];
    vrbutton* button = previewButton(tab);

    // With fillFirst, the list is loaded before counting, and a failed load skips the count.
    // Without it (the day tab), the rows are counted first and the list is loaded only for a
    // positive count.
    bool failed = fillFirst && !fill(tab, statement);
    qint64 count = 0;
    if (!failed) {
        const auto counted = kv::data::countRows(m_ctx.db(), statement);
        failed = !counted.ok();
        count = counted.value;
    }
    if (!failed && count > 0 && !fillFirst)
        failed = !fill(tab, statement);
    // On any failure the tab shows the empty statement, the count line reads 0 and the kept
    // selection is cleared, so preview on this tab does nothing until a later step finds rows.
    if (failed) {
        // The error has been shown: the tab lists nothing and offers no preview.
        fill(tab, kv::data::registerEmptyListStatement(m_direction));
        button->setEnabled(false);
        Command2_Click(0);
        kept = {};
        return;
    }
    if (count > 0) {
        Command2_Click(count);
        button->setEnabled(true);
        // The preview uses its own preview statement for the same selection. subtitle() runs after
        // the count line is written, so for 12 rows it ends with "Toplam 12 Kayıt Listelendi...".
        kept = {kv::data::registerPreviewStatement(m_direction, s), subtitle()};
        return;
    }
    m_ctx.prompter().show(MsgIcon::Warning, caption(), notFound, MsgButtons::Ok);
    button->setEnabled(false);
    // With zero rows and no earlier fill, the statement is loaded now, after the not-found
    // message, so the list shows the headings with no rows.
    if (!fillFirst)
        fill(tab, statement);
    Command2_Click(0);
    kept = {};
}

void RegisterWindow::cmdCRep1_Click()
{
    // Text3 keeps the listed date for the subtitle, which is built only if this step finds rows.
    Text3 = kv::core::dateText(ilk2->date());
    RegisterSelection s;
    s.tab = RegisterTab::Day;
    s.day = ilk2->date();
    s.department = txtSube;
    listStep(DayTab, s, false, u8("Girilen Tarihte Kayıt Bulunamadı."),
             [this] { return Text3 + QStringLiteral(" Tarihli ") + ceksayi7->text(); });
}

void RegisterWindow::vrbutton2_Click()
{
    // The checks run in order (empty, whole number, start not above end), and the first to fail
    // warns and focuses its box. Only this tab restricts the selection to the login period, taken
    // from txtYear's leading number.
    if (Text9->text().isEmpty())
        return warn(u8("Uyarı!"), u8("Başlangıç Sıra Numarasını Yazın."), Text9);
    if (Text10->text().isEmpty())
        return warn(u8("Uyarı!"), u8("Bitiş Sıra Numarasını Yazın."), Text10);
    RegisterSelection s;
    const std::optional<qint64> startNo = kv::core::wholeNumber(Text9->text());
    if (!startNo)
        return warn(u8("Uyarı!"), u8("Başlangıç Sıra Numarası Bir Tam Sayı Olmalıdır."), Text9);
    const std::optional<qint64> endNo = kv::core::wholeNumber(Text10->text());
    if (!endNo)
        return warn(u8("Uyarı!"), u8("Bitiş Sıra Numarası Bir Tam Sayı Olmalıdır."), Text10);
    s.startNo = *startNo;
    s.endNo = *endNo;
    if (s.startNo > s.endNo)
        return warn(caption(), u8("Bitiş Sıra Numarası, Başlangıç Sıra Numarasından Büyük Olmalıdır. "), Text10);
    s.tab = RegisterTab::SequenceRange;
    s.period = kv::core::numberAtStart(txtYear);
    s.department = txtSube;
    listStep(SequenceTab, s, true, u8("Girilen Sıra Numaralarında Kayıt Bulunamadı."), [this] {
        return Text9->text() + QStringLiteral(" ile ") + Text10->text() + QStringLiteral(" arası ") + ceksayi7->text();
    });
}

void RegisterWindow::MyButton4_Click()
{
    // Equal dates are rejected, and the focus returns to the start date. The subtitle uses the
    // dates captured here as text.
    if (ilk1->date() == son1->date())
        return warn(caption(), u8("Başlangıç ve Bitiş Tarihleri Farklı Olmalıdır. "), ilk1);
    RegisterSelection s;
    s.tab = RegisterTab::DateRange;
    s.from = ilk1->date();
    s.to = son1->date();
    s.department = txtSube;
    const QString from = kv::core::dateText(s.from);
    const QString to = kv::core::dateText(s.to);
    listStep(RangeTab, s, true, u8("Girilen Tarihte Kayıt Bulunamadı."), [this, from, to] {
        return from + QStringLiteral(" ile ") + to + QStringLiteral(" arası ") + ceksayi7->text();
    });
}

void RegisterWindow::vrbutton4_Click()
{
    if (cboMonth->currentIndex() < 0)
        return warn(u8("Uyarı!"), u8("Ay Seçin."), cboMonth);
    if (txtYear2->text().isEmpty())
        return warn(u8("Uyarı!"), u8("Yılı Girin."), txtYear2);
    RegisterSelection s;
    s.tab = RegisterTab::Month;
    // For example, "Mart" at index 2 gives month 3; the year is the leading number of txtYear2,
    // and the subtitle uses the live texts.
    s.month = cboMonth->currentIndex() + 1;
    s.year = kv::core::numberAtStart(txtYear2->text());
    s.department = txtSube;
    listStep(MonthTab, s, true, u8("Girilen Tarihte Kayıt Bulunamadı."), [this] {
        return cboMonth->currentText() + QStringLiteral(" Ayının ") + txtYear2->text() + QStringLiteral(" Yılı ") +
               ceksayi7->text();
    });
}

void RegisterWindow::preview(Tab tab, bool modal)
{
    const Listed& kept = m_listed[size_t(tab)];
    // An empty kept statement means the tab has not listed anything successfully since its last
    // failure or empty result.
    if (kept.statement.sql.isEmpty())
        return;
    kv::core::RegisterRequest request;
    request.direction = m_direction;
    request.statement = kept.statement;
    request.institution = Text4;
    request.subtitle = kept.subtitle;
    request.fontSize = kv::report::registerFontSize(TextSize->currentText());
    request.modal = modal;
    // Nothing opens when the statement fails (the error has been shown): nothing to come back from.
    // The window is activated when the preview closes.
    ReportPreview* shown = PreviewRegister(m_ctx, request, this);
    if (modal)
        m_children->openModal(shown);
    else
        m_children->openBeside(shown);
}

void RegisterWindow::cmdPrint_Click() { preview(DayTab, false); }
void RegisterWindow::vrbutton1_Click() { preview(SequenceTab, false); }
// Only the date range tab opens its preview modally; the other three open it beside the window.
void RegisterWindow::MyButton1_Click() { preview(RangeTab, true); }
void RegisterWindow::vrbutton3_Click() { preview(MonthTab, false); }

} // namespace kv::registers
