/*
 * Enters the pages of an archive number in the "Belge Arşiv" window. Each page has a title, kind,
 * category, cupboard, file, shelf, order number, notes and a picture from a scanner or a file, and
 * storePage saves the record together with its picture. prepare loads or reuses the window by its
 * name and writes the opening's values into it. Each show the program itself makes activates the
 * window: it reloads the three definition lists, refills the four choice boxes, lists the pages
 * and takes a picture number from the clock. A hidden definitions panel adds entries through its
 * buttons, and a double click deletes a row after a question, in that panel and in the page list
 * alike.
 */
#include "archive/archivewindow.h"

#include "archive/pageimages.h"
#include "archive/pagestore.h"
#include "archive/scannerdialog.h"
#include "archive/scrollpicture.h"
#include "core/archivepages.h"
#include "core/turkish.h"
#include "data/archive.h"
#include "data/listsource.h"
#include "ui/appcontext.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/keypreview.h"
#include "ui/multilinebox.h"
#include "ui/placement.h"
#include "ui/turkishupperedit.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace kv::archive {

using kv::core::MsgButtons;
using kv::core::MsgIcon;
using kv::data::Lookup;
using kv::ui::px;
using kv::ui::u8;

namespace {

// The inner size in twips. The picture frame takes this size less 5100 by 600, and the viewer less
// 5200 by 1500, both here and in applyResizeRule.
constexpr int kWidth = 15165;  // twips, inner
constexpr int kHeight = 8985;  // twips, inner
// Each label runs from kLabelLeft to 30 twips short of its box: 1680 - 120 - 30 gives a label 1530
// twips wide.
constexpr int kBoxLeft = 1680;
constexpr int kBoxWidth = 3015;
constexpr int kBoxHeight = 315;
constexpr int kLabelLeft = 120;
constexpr int kButtonRowTop = 5160;
constexpr int kButtonHeight = 495;
constexpr int kBelgeLeft = 4920;
constexpr int kBelgeTop = 120;
// The toolbar strip and its buttons sit at this top inside belgeFRM, and the viewer starts at
// kViewerTop, just under the strip (300 + 420 = 720).
constexpr int kStripTop = 300;    // inside the frame, under its header
constexpr int kStripHeight = 420;
constexpr int kViewerLeft = 50;   // inside the frame
constexpr int kViewerTop = 720;   // inside the frame (840 in the window)
constexpr int kListLeft = 60;     // the page list inside its frame
constexpr int kListTop = 360;
constexpr int kListWidth = 4455;

// Used by both row deletions, after the row's own text and a blank line.
const char* const kDeleteQuestion = "BU KAYDI SİLMEK İSTEDİĞİNİZDEN EMİN MİSİNİZ?";

} // namespace

// --- Window ---------------------------------------------------------------------------------

ArchiveWindow::ArchiveWindow(kv::ui::AppContext& ctx, ArchiveDevices devices, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.db()), m_devices(std::move(devices))
{
    // Closing destroys the window and with it the four ListSources, which are its children.
    setAttribute(Qt::WA_DeleteOnClose);
    // prepare finds the window through this same name.
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("Belge Arşiv"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint);
    // The four models share the database handle: the pages of the archive number and the three
    // definition lists shown in the definitions tabs.
    m_pages = new kv::data::ListSource(m_db, this);
    m_categories = new kv::data::ListSource(m_db, this);
    m_cupboards = new kv::data::ListSource(m_db, this);
    m_files = new kv::data::ListSource(m_db, this);
    build();
    kv::ui::openCentred(this);
    // Enter moves to the next control, in the notes box as well; the window closes through its
    // buttons and its title bar only.
    kv::ui::installKeyPreview(this, {.enter = [this](QObject*) { focusNextChild(); },
                                     .escape = kv::ui::KeyPreview::Escape::Ignored});
}

// The registry builds a window only through the lambda, which copies the devices into it. The
// opening is written whether the window is new or reused.
ArchiveWindow* ArchiveWindow::prepare(kv::ui::AppContext& ctx, const ArchiveDevices& devices,
                                      const kv::core::ArchiveOpening& opening, QWidget* parent)
{
    ArchiveWindow* w = ctx.windows().load<ArchiveWindow>(QString::fromLatin1(kName),
                                                         [&] { return new ArchiveWindow(ctx, devices, parent); });
    // On a reused window, a changed Text11 relists its pages here.
    w->write(opening);
    return w;
}

// Takes the opening's values. xpText3 keeps its earlier value when the opening has none.
void ArchiveWindow::write(const kv::core::ArchiveOpening& o)
{
    setText11(o.Text11);
    xpText1 = o.xpText1;
    txtYear = o.txtYear;
    txtMonth = o.txtMonth;
    if (o.xpText3)
        xpText3 = *o.xpText3;
    txtArsivNo = o.txtArsivNo;
}

// Relists only on a change, so writing the same text twice does nothing.
void ArchiveWindow::setText11(const QString& text)
{
    if (text == m_Text11)
        return;
    m_Text11 = text;
    bul();
}

QComboBox* ArchiveWindow::makeChoice(const QString& name)
{
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    // Entries can only be picked from the list filled by birimgrup or refillChoice.
    box->setEditable(false); // picked from its list
    return box;
}

// Builds a read-only grid that selects one whole row. Rows are the font's height plus 4 pixels,
// and the last column takes the spare width.
QTableView* ArchiveWindow::makeGrid(QWidget* parent, const QString& name, const QString& accessibleName)
{
    auto* g = new QTableView(parent);
    g->setObjectName(name);
    g->setAccessibleName(accessibleName);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 4);
    return g;
}

void ArchiveWindow::build()
{
    // Left column: labels with their boxes.
    Text1 = makeChoice(QStringLiteral("Text1"));
    Text2 = makeChoice(QStringLiteral("Text2"));
    Text3 = kv::ui::makeBox(this, QStringLiteral("Text3"));
    Text4 = makeChoice(QStringLiteral("Text4"));
    Text5 = makeChoice(QStringLiteral("Text5"));
    Text6 = kv::ui::makeBox(this, QStringLiteral("Text6"), QStringLiteral(" "));
    Text7 = kv::ui::makeBox(this, QStringLiteral("Text7"), QStringLiteral(" "));
    Text8 = new kv::ui::MultiLineBox(this);
    Text8->setObjectName(QStringLiteral("Text8"));
    Text8->setText(QStringLiteral(" "));

    // One label and its box share a top. Rows step 480 twips from 240; the two number boxes are
    // narrower (1935), and the notes box is 915 tall.
    struct Row {
        const char* label;
        QWidget* box;
        int top;
        int width;
        int height;
    };
    const Row rows[] = {
        {"Evrak Cinsi :", Text1, 240, kBoxWidth, kBoxHeight},
        {"Evrak Kategorisi :", Text2, 720, kBoxWidth, kBoxHeight},
        {"Başlık / Konu :", Text3, 1200, kBoxWidth, kBoxHeight},
        {"Saklandığı Dolap :", Text4, 1680, kBoxWidth, kBoxHeight},
        {"Saklandığı Dosya :", Text5, 2160, kBoxWidth, kBoxHeight},
        {"Dolap Raf No :", Text6, 2640, 1935, kBoxHeight},
        {"Dosya Sıra No :", Text7, 3120, 1935, kBoxHeight},
        {"Notlar :", Text8, 3600, kBoxWidth, 915},
    };
    for (const Row& r : rows) {
        QLabel* label = kv::ui::labelFor(this, u8(r.label), r.box);
        label->setGeometry(px(kLabelLeft), px(r.top), px(kBoxLeft - kLabelLeft - 30), px(kBoxHeight));
        // The height is fixed as well as placed, so the box keeps it.
        r.box->setFixedHeight(px(r.height));
        r.box->setGeometry(px(kBoxLeft), px(r.top), px(r.width), px(r.height));
    }

    // Button row.
    tanimBTN = kv::ui::makeButton(this, {.objectName = QStringLiteral("tanimBTN"), .caption = u8("Tanımlamalar")});
    // The three buttons share the row at 5160, with left edges at 120, 2040 and 3360.
    tanimBTN->setGeometry(px(120), px(kButtonRowTop), px(1815), px(kButtonHeight));
    // Ekle starts disabled; scanPage and loadPageFile enable it.
    ekleBTN = kv::ui::makeButton(this, {.objectName = QStringLiteral("ekleBTN"), .caption = QStringLiteral(" Ekle"),
                                        .enabled = false});
    ekleBTN->setGeometry(px(2040), px(kButtonRowTop), px(1215), px(kButtonHeight));
    MyButton1 = kv::ui::makeButton(this, {.objectName = QStringLiteral("MyButton1"), .caption = QStringLiteral(" Kapat")});
    MyButton1->setGeometry(px(3360), px(kButtonRowTop), px(1335), px(kButtonHeight));
    kv::ui::onClick(tanimBTN, [this] { showDefinitions(); });
    kv::ui::onClick(ekleBTN, [this] { addPage(); });
    kv::ui::onClick(MyButton1, [this] { close(); });

    // The pages of the archive number.
    eklenenFRM = kv::ui::makeFrame(this, QStringLiteral("eklenenFRM"), QStringLiteral("Eklenen Belgeler"));
    // applyResizeRule later sets this frame's height to H - 6350 and the grid's to H - 6750.
    eklenenFRM->setGeometry(px(120), px(5880), px(4575), px(2655));
    DBGrid2 = makeGrid(eklenenFRM, QStringLiteral("DBGrid2"), QStringLiteral("Eklenen Belgeler"));
    DBGrid2->setModel(m_pages);
    // The grid is 2655 - 400 = 2255 twips tall, inside the frame's header.
    DBGrid2->setGeometry(px(kListLeft), px(kListTop), px(kListWidth), px(2655 - 400));
    m_pages->setHeaderData(0, Qt::Horizontal, QStringLiteral("Başlık / Konu"));
    m_pages->setHeaderData(1, Qt::Horizontal, QStringLiteral("Cinsi"));
    // The row id stays out of sight; the model's reset shows every column again.
    connect(m_pages, &QAbstractItemModel::modelReset, DBGrid2, [this] { DBGrid2->setColumnHidden(2, true); });
    // Deletes the double-clicked page after a question.
    connect(DBGrid2, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { deletePageRow(i.row()); });

    // The page picture: toolbar and viewer.
    belgeFRM = kv::ui::makeFrame(this, QStringLiteral("belgeFRM"), QStringLiteral("Belge"));
    belgeFRM->setGeometry(px(kBelgeLeft), px(kBelgeTop), px(kWidth - 5100), px(kHeight - 600));
    // A disabled button without a caption spans the frame's width behind the toolbar; the four
    // toolbar buttons are raised above it further down.
    belgeStrip = kv::ui::makeButton(belgeFRM, {.objectName = QStringLiteral("belgeStrip"), .caption = QString(),
                                               .enabled = false});
    belgeStrip->setGeometry(0, px(kStripTop), px(kWidth - 5100), px(kStripHeight));
    belgeStrip->setAccessibleName(QStringLiteral("Belge araç çubuğu"));
    tryac = kv::ui::makeButton(belgeFRM, {.objectName = QStringLiteral("tryac"), .caption = QStringLiteral("Belge Tara"),
                                          .toolTip = QStringLiteral("Tarayıcıdan Belge Al")});
    tryac->setGeometry(px(30), px(kStripTop), px(1455), px(kStripHeight));
    evrac = kv::ui::makeButton(belgeFRM, {.objectName = QStringLiteral("evrac"),
                                          .caption = u8("Dosyadan Belge Yükle"),
                                          .toolTip = u8("Dosyadan Belge Yükle")});
    evrac->setGeometry(px(1500), px(kStripTop), px(2415), px(kStripHeight));
    ayracBTN = kv::ui::makeButton(belgeFRM, {.objectName = QStringLiteral("ayracBTN"), .caption = QString(),
                                             .enabled = false});
    // A narrow disabled button that only separates the file button from the scanner choice.
    ayracBTN->setGeometry(px(3930), px(kStripTop), px(120), px(kStripHeight));
    ayracBTN->setAccessibleName(QStringLiteral("Ayraç"));
    tarayiciBTN = kv::ui::makeButton(belgeFRM, {.objectName = QStringLiteral("tarayiciBTN"),
                                                .caption = u8("Tarayıcı Seç"), .toolTip = u8("Tarayıcı Seç")});
    tarayiciBTN->setGeometry(px(4065), px(kStripTop), px(1455), px(kStripHeight));
    for (vrbutton* b : {tryac, evrac, ayracBTN, tarayiciBTN})
        b->raise();
    kv::ui::onClick(tryac, [this] { scanPage(); });
    kv::ui::onClick(evrac, [this] { loadPageFile(); });
    kv::ui::onClick(tarayiciBTN, [this] { chooseScanner(); });
    // The viewer holds the picture that addPage stores; scanPage and loadPageFile replace it.
    ScrollPicture1 = new ScrollPicture(belgeFRM);
    ScrollPicture1->setGeometry(px(kViewerLeft), px(kViewerTop), px(kWidth - 5200), px(kHeight - 1500));

    // The definitions frame lies over the left column, so it is built after the left column's
    // controls.
    buildDefinitions();

    // Tab order: the entry fields by their rows, then the buttons, the list and the toolbar.
    const QList<QWidget*> order{Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, tanimBTN, ekleBTN,
                                MyButton1, DBGrid2, tryac, evrac, tarayiciBTN};
    // Links each widget to the next one: 15 widgets give 14 links.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    resize(px(kWidth), px(kHeight));
    // The window can't be made smaller than its starting size.
    setMinimumSize(px(kWidth), px(kHeight));
}

void ArchiveWindow::buildDefinitions()
{
    // The frame covers the left column from top 0 to 5775, just above the page list at 5880, and
    // stays hidden until showDefinitions.
    Frame1 = kv::ui::makeFrame(this, QStringLiteral("Frame1"), u8("Tanımlamalar"));
    Frame1->setGeometry(px(120), 0, px(4695), px(5775));
    XTab1 = new QTabWidget(Frame1);
    XTab1->setObjectName(QStringLiteral("XTab1"));
    Frame1->layout()->addWidget(XTab1);

    // One entry per definition list. The pointer fields receive the widgets that the loop creates,
    // so the window's members are set by the loop.
    struct Tab {
        const char* caption;
        Lookup list;
        QTableView** grid;
        const char* gridName;
        const char* heading;
        kv::ui::TurkishUpperEdit** box;
        const char* boxName;
        vrbutton** add;
        const char* addName;
        kv::data::ListSource* source;
    };
    const Tab tabs[] = {
        {"Evrak Kategorisi", Lookup::ArchiveCategories, &DBGrid1, "DBGrid1", "Evrak Kategorileri", &katText, "katText",
         &katEkle, "katEkle", m_categories},
        {"Dolap Kaydı", Lookup::ArchiveCupboards, &DBGrid3, "DBGrid3", "Dolaplar", &dolapText, "dolapText", &dolapEkle,
         "dolapEkle", m_cupboards},
        {"Dosya Kaydı", Lookup::ArchiveFiles, &DBGrid4, "DBGrid4", "Dosyalar", &dosyaText, "dosyaText", &dosyaEkle,
         "dosyaEkle", m_files},
    };
    // Each tab holds a grid over a row made of an upper-case edit and its EKLE button.
    for (const Tab& t : tabs) {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        QTableView* grid = makeGrid(page, QString::fromLatin1(t.gridName), u8(t.heading));
        grid->setModel(t.source);
        t.source->setHeaderData(0, Qt::Horizontal, u8(t.heading));
        v->addWidget(grid, 1);
        auto* row = new QHBoxLayout;
        auto* box = new kv::ui::TurkishUpperEdit(page);
        box->setObjectName(QString::fromLatin1(t.boxName));
        box->setAccessibleName(u8(t.heading));
        vrbutton* add = kv::ui::makeButton(page, {.objectName = QString::fromLatin1(t.addName), .caption = QStringLiteral("EKLE")});
        add->setFixedHeight(px(kButtonHeight));
        row->addWidget(box, 1);
        row->addWidget(add);
        v->addLayout(row);
        XTab1->addTab(page, u8(t.caption));
        *t.grid = grid;
        *t.box = box;
        *t.add = add;
        // The lambdas capture the list by value.
        const Lookup list = t.list;
        connect(grid, &QTableView::doubleClicked, this, [this, list](const QModelIndex& i) { deleteDefinitionRow(list, i.row()); });
        kv::ui::onClick(add, [this, list] { addDefinition(list); });
    }
    tanimKapat = kv::ui::makeButton(Frame1, {.objectName = QStringLiteral("tanimKapat"), .caption = QStringLiteral("KAPAT")});
    tanimKapat->setFixedHeight(px(kButtonHeight));
    Frame1->layout()->addWidget(tanimKapat);
    kv::ui::onClick(tanimKapat, [this] { hideDefinitions(); });
    Frame1->setVisible(false);
}

// --- Activation and lists ---------------------------------------------------------------------

void ArchiveWindow::showEvent(QShowEvent* e)
{
    // Shows that come from the window system, such as restoring a minimised window, don't reload
    // anything.
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    activate();
    Text1->setFocus();
}

void ArchiveWindow::activate()
{
    // Set first so that bul below lists the pages instead of resetting the list.
    m_activated = true;
    m_categories->load(kv::data::archiveDefinitionStatement(Lookup::ArchiveCategories));
    m_cupboards->load(kv::data::archiveDefinitionStatement(Lookup::ArchiveCupboards));
    m_files->load(kv::data::archiveDefinitionStatement(Lookup::ArchiveFiles));
    // The boxes are filled before bul, and a new picture number is taken last.
    birimgrup();
    bul();
    Command2();
}

void ArchiveWindow::bul()
{
    // Before the first activation the list is not bound yet: nothing is listed.
    if (!m_activated) {
        // Resetting the page model shows an empty list.
        m_pages->reset();
        return;
    }
    m_pages->load(kv::data::archivePageListStatement(txtArsivNo));
    // Fetches every row at once.
    m_pages->fetchAll();
}

void ArchiveWindow::birimgrup()
{
    for (const Lookup list : {Lookup::DocumentKinds, Lookup::ArchiveCategories, Lookup::ArchiveCupboards,
                              Lookup::ArchiveFiles}) {
        QComboBox* box = choiceBox(list);
        box->clear();
        box->addItems(kv::data::lookupEntries(m_db, list, true));
        // No entry is chosen after filling.
        box->setCurrentIndex(-1);
    }
}

QComboBox* ArchiveWindow::choiceBox(Lookup list) const
{
    switch (list) {
    case Lookup::DocumentKinds: return Text1;
    case Lookup::ArchiveCategories: return Text2;
    case Lookup::ArchiveCupboards: return Text4;
    case Lookup::ArchiveFiles: return Text5;
    // Only these four lists have a choice box; refillChoice checks for the null.
    default: return nullptr;
    }
}

void ArchiveWindow::refillChoice(Lookup list)
{
    QComboBox* box = choiceBox(list);
    if (!box)
        return;
    // The list as stored now; the entry already chosen stays chosen.
    const QString chosen = box->currentIndex() >= 0 ? box->currentText() : QString();
    box->clear();
    box->addItems(kv::data::lookupEntries(m_db, list, true));
    // A chosen "DOLAP 1" is found again in the new list; if it is gone, findText gives -1 and
    // nothing is chosen.
    box->setCurrentIndex(chosen.isEmpty() ? -1 : box->findText(chosen));
}

// Derives the clock text and the picture number from the current time. It is called at activation,
// after a duplicate, after an existing image and after a successful add, so the next page gets a
// fresh number.
void ArchiveWindow::Command2()
{
    const QTime now = m_ctx.clock().now().time();
    Text9 = kv::core::clockText(now);
    txtResimNo = kv::core::pictureNumber(now);
}

// Boxes 6 to 8 go back to the single space they were built with, and the title is emptied.
void ArchiveWindow::ClearBox()
{
    Text1->setCurrentIndex(-1);
    Text2->setCurrentIndex(-1);
    Text3->clear();
    Text4->setCurrentIndex(-1);
    Text5->setCurrentIndex(-1);
    Text6->setText(QStringLiteral(" "));
    Text7->setText(QStringLiteral(" "));
    Text8->setText(QStringLiteral(" "));
}

// Reads the column by its name from the page list's row.
QString ArchiveWindow::pageTitle(int row) const { return m_pages->valueAt(row, QStringLiteral("BaslikKonu")).toString(); }

QString ArchiveWindow::pageKind(int row) const { return m_pages->valueAt(row, QStringLiteral("Cinsi")).toString(); }

// Document kinds have no definitions tab, so they give null here.
kv::data::ListSource* ArchiveWindow::definitionSource(Lookup list) const
{
    switch (list) {
    case Lookup::ArchiveCategories: return m_categories;
    case Lookup::ArchiveCupboards: return m_cupboards;
    case Lookup::ArchiveFiles: return m_files;
    default: return nullptr;
    }
}

void ArchiveWindow::refreshDefinition(Lookup list)
{
    if (kv::data::ListSource* s = definitionSource(list))
        s->refresh();
}

// --- Adding a page ----------------------------------------------------------------------------

void ArchiveWindow::addPage()
{
    // A page needs a title and a picture. Empty choice boxes are stored as empty texts.
    auto& prompter = m_ctx.prompter();
    // Only an empty title is refused; a title of spaces passes.
    if (Text3->text().isEmpty()) {
        prompter.show(MsgIcon::Warning, QStringLiteral("Dikkat!!"), QStringLiteral("Başlık / Konu Yazın"));
        Text3->setFocus();
        return;
    }
    const QImage picture = ScrollPicture1->Picture();
    if (picture.isNull()) {
        prompter.show(MsgIcon::Warning, QStringLiteral("Dikkat!!"),
                      u8("Eklenecek belge resmi yok. Önce belgeyi tarayın ya da dosyadan yükleyin."));
        tryac->setFocus();
        return;
    }

    // The number fields come from the opening through write; ResimNo comes from Command2.
    kv::data::ArchivePage page;
    page.Tur = xpText1;
    page.ArsivNo = txtArsivNo;
    page.SiraNo = xpText3;
    page.Ay = txtMonth;
    page.Yil = txtYear;
    page.BaslikKonu = Text3->text();
    page.Cinsi = Text1->currentText();
    page.Kategori = Text2->currentText();
    page.LocDolap = Text4->currentText();
    page.LocDosya = Text5->currentText();
    page.LocRaf = Text6->text();
    page.DosyaSiraNo = Text7->text();
    page.Notlar = Text8->text();
    page.ResimNo = txtResimNo;

    // Stores the record and the picture together, and reports one outcome for both.
    const StoredPage stored = storePage(m_db, page, picture);
    const PageImageWrite& written = stored.image;
    // The page list is reloaded in every failure case, so it shows what is stored now.
    if (stored.outcome == StoredPage::Duplicate) {
        prompter.show(MsgIcon::Information, QStringLiteral("Dikkat"), QStringLiteral("Bu kayıt Mevcut"));
        bul();
        // The number is taken: a new one lets the same page be added again.
        Command2();
        return;
    }
    // No message is shown here, and the picture number is kept.
    if (stored.outcome == StoredPage::DatabaseFailed) {
        bul(); // the data layer has reported the engine's error
        return;
    }
    // written.outcome tells why the image failed. Only an existing image takes a new picture
    // number; the other cases keep it.
    if (stored.outcome == StoredPage::ImageFailed) {
        bul();
        switch (written.outcome) {
        case PageImageWrite::Exists:
            prompter.show(MsgIcon::Warning, QStringLiteral("Dikkat"),
                          u8("Bu arşiv ve resim numarasıyla yazılmış bir belge resmi zaten var:\n%1\n\n"
                             "Var olan resim korundu, sayfa eklenmedi. Yeni bir resim numarası alındı; "
                             "sayfayı yeniden ekleyebilirsiniz.")
                              .arg(written.path));
            Command2();
            break;
        case PageImageWrite::NameRefused:
            prompter.show(MsgIcon::Warning, QStringLiteral("Dikkat"),
                          u8("Arşiv numarası ya da resim numarası rakam dışında karakter içeriyor; belge resmi "
                             "yazılamadı, sayfa eklenmedi."));
            break;
        case PageImageWrite::FolderFailed:
            prompter.show(MsgIcon::Critical, QStringLiteral("Hata"),
                          u8("Belge resimlerinin klasörü oluşturulamadı:\n%1\n%2\n\nSayfa eklenmedi.")
                              .arg(docsFolderOf(m_db), written.detail));
            break;
        default:
            prompter.show(MsgIcon::Critical, QStringLiteral("Hata"),
                          u8("Belge resmi yazılamadı:\n%1\n%2\n\nSayfa eklenmedi.").arg(written.path, written.detail));
            break;
        }
        return;
    }

    // The entries are cleared, but the picture stays in the viewer and Ekle stays enabled.
    prompter.show(MsgIcon::Information, QStringLiteral("Bilgi"), QStringLiteral("Belge Eklendi. "));
    bul();
    Command2();
    ClearBox();
}

// --- Page picture -----------------------------------------------------------------------------

void ArchiveWindow::scanPage()
{
    // Ekle is enabled even if the scan fails; addPage checks for a picture itself.
    ekleBTN->setEnabled(true);
    ScanResult r;
    // Without a scanner, the status is NoDevice and the same failure message is shown.
    if (m_devices.scanner) {
        // The wait cursor lasts only for the scan.
        const kv::ui::WaitCursor busy;
        r = m_devices.scanner->acquire();
    } else {
        r.status = ScanStatus::NoDevice;
    }
    // On failure the picture already shown is kept.
    if (r.ok()) {
        ScrollPicture1->setPicture(r.image);
        return;
    }
    m_ctx.prompter().show(MsgIcon::Warning, QStringLiteral("TWAIN Acquire Failed."),
                          QStringLiteral("Scan unsuccessful\r\nPlease check that your Scanner is switched On, and "
                                         "that you have Selected the right Scanner."));
}

void ArchiveWindow::loadPageFile()
{
    ekleBTN->setEnabled(true);
    // Only JPEG and BMP files are offered.
    const QString path = m_ctx.files().openFile(QString(), QStringLiteral("JPEG (*.jpg);;BMP (*.bmp)"));
    if (path.isEmpty())
        return; // cancelled: the shown picture stays
    // An unreadable file leaves the shown picture in place, with no message.
    const QImage picture = loadPicture(path);
    if (!picture.isNull())
        ScrollPicture1->setPicture(picture);
}

void ArchiveWindow::chooseScanner()
{
    // Without a scanner the button does nothing.
    if (!m_devices.scanner)
        return;
    QList<ScanDevice> found;
    {
        // The wait cursor ends before the dialog opens.
        const kv::ui::WaitCursor busy;
        found = m_devices.scanner->devices();
    }
    // Cancelling the dialog keeps the current source.
    if (const auto chosen = ScannerSourceDialog::choose(found, m_devices.scanner->source(), this))
        m_devices.scanner->setSource(*chosen);
}

// --- Definitions and deleting rows ----------------------------------------------------------

void ArchiveWindow::showDefinitions()
{
    Frame1->setVisible(true);
    // Raised over the left column's controls, which it covers.
    Frame1->raise();
    XTab1->setFocus();
}

void ArchiveWindow::hideDefinitions() { Frame1->setVisible(false); }

void ArchiveWindow::deletePageRow(int row)
{
    // A row outside the list, such as -1, is ignored.
    if (row < 0 || row >= m_pages->rowCount())
        return;
    // The question shows the page's title and kind, separated by " / ".
    const QString text = pageTitle(row) + QStringLiteral(" / ") + pageKind(row) + QStringLiteral("\n\n") + u8(kDeleteQuestion);
    const qint64 id = m_pages->valueAt(row, QStringLiteral("id")).toLongLong();
    if (m_ctx.prompter().show(MsgIcon::Question, u8("KAYIT SİL"), text, MsgButtons::YesNo) == kv::core::MsgAnswer::No)
        return;
    // The page's image file stays in the docs folder.
    kv::data::removeArchivePage(m_db, id);
    // Relists the pages so the deleted page disappears.
    bul();
}

void ArchiveWindow::deleteDefinitionRow(Lookup list, int row)
{
    kv::data::ListSource* s = definitionSource(list);
    // A list without a tab, or a row outside its list, is ignored.
    if (!s || row < 0 || row >= s->rowCount())
        return;
    // The entry is read from, and deleted by, the value in its lookup table's field.
    const QString name = s->valueAt(row, QLatin1String(kv::data::lookupTable(list).field)).toString();
    if (m_ctx.prompter().show(MsgIcon::Question, u8("KAYIT SİL"), name + QStringLiteral("\n\n") + u8(kDeleteQuestion),
                              MsgButtons::YesNo) == kv::core::MsgAnswer::No)
        return;
    kv::data::removeLookupEntry(m_db, list, name);
    // The choice boxes keep the entry until the next activation.
    refreshDefinition(list);
}

void ArchiveWindow::addDefinition(Lookup list)
{
    // Any list other than categories or cupboards uses the files box and message.
    kv::ui::TurkishUpperEdit* box = list == Lookup::ArchiveCategories ? katText
                                    : list == Lookup::ArchiveCupboards ? dolapText
                                                                       : dosyaText;
    const char* missing = list == Lookup::ArchiveCategories ? "Kategori Adını Yazın"
                          : list == Lookup::ArchiveCupboards ? "Dolap Adını Yazın"
                                                             : "Dosya Adını Yazın";
    // Turkish upper case turns a lower-case i into İ. A name of only spaces is refused, but a name
    // with surrounding spaces is stored untrimmed.
    const QString name = kv::core::turkishUpperCase(box->text());
    if (name.trimmed().isEmpty()) {
        m_ctx.prompter().show(MsgIcon::Warning, QStringLiteral("Dikkat!!"), u8(missing));
        box->setFocus();
        return;
    }
    const kv::data::DbError e = kv::data::addLookupEntry(m_db, list, name);
    // A duplicate keeps its text in the box so it can be corrected.
    if (e.isDuplicate()) {
        m_ctx.prompter().show(MsgIcon::Information, QStringLiteral("Dikkat"), QStringLiteral("Bu kayıt Mevcut"));
        box->setFocus();
        return;
    }
    // Any other error keeps the text, with no message here.
    if (!e.ok())
        return;
    box->clear();
    refreshDefinition(list);
    // The new entry is offered at once in its choice box.
    refillChoice(list);
}

// --- Keys and size ----------------------------------------------------------------------------

void ArchiveWindow::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // Once the window is visible, its outer frame, title bar included, is measured in twips.
    const QSize outer = isVisible() ? frameGeometry().size() : size();
    applyResizeRule(outer.width() * kv::ui::kTwipsPerPixel, outer.height() * kv::ui::kTwipsPerPixel);
}

// Sizes the viewer, the picture frame, the page list's frame and its grid from the outer size in
// twips. For example, W 16000 and H 9000 give a viewer 10800 by 7500, a strip and frame 10900
// wide, a frame 8400 tall, a page frame 2650 tall and a grid 2250 tall.
void ArchiveWindow::applyResizeRule(int W, int H)
{
    // Each size on its own; one that would be negative is skipped and the control keeps its size.
    if (H - 1500 >= 0 && W - 5200 >= 0)
        ScrollPicture1->resize(px(W - 5200), px(H - 1500));
    else if (H - 1500 >= 0)
        ScrollPicture1->resize(ScrollPicture1->width(), px(H - 1500));
    else if (W - 5200 >= 0)
        ScrollPicture1->resize(px(W - 5200), ScrollPicture1->height());
    // Only the strip's width follows the window.
    if (W - 5100 >= 0)
        belgeStrip->resize(px(W - 5100), belgeStrip->height());
    if (H - 600 >= 0)
        belgeFRM->resize(belgeFRM->width(), px(H - 600));
    if (W - 5100 >= 0)
        belgeFRM->resize(px(W - 5100), belgeFRM->height());
    // The page frame and its grid change height only, since their width and top are fixed.
    if (H - 6350 >= 0)
        eklenenFRM->resize(eklenenFRM->width(), px(H - 6350));
    if (H - 6750 >= 0)
        DBGrid2->resize(DBGrid2->width(), px(H - 6750));
}

} // namespace kv::archive
