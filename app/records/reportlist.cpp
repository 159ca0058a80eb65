/*
 * Builds the hidden ListView2 tree and its hidden "ListView yenile" button on the given area, and
 * on a click of that button refills the tree from the report-list statement. The login callback is
 * asked again at each load, so the current period and department are used every time. The kColumns
 * table drives the headings, the column widths and the field read for each cell, so the three
 * always stay in step.
 */
#include "records/reportlist.h"

#include "core/dates.h"
#include "data/database.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/stripes.h"

#include <QHeaderView>
#include <QPainter>
#include <QTreeWidget>

#include <iterator>

namespace kv::records {

namespace {

using kv::ui::px;

// ImageList2: the small document icon, 16 x 16.
QIcon documentIcon()
{
    // The image starts fully transparent, so only the painted pixels show in the icon.
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.fillRect(3, 1, 10, 14, QColor(96, 96, 96));   // outline
    p.fillRect(4, 2, 8, 12, QColor(255, 255, 255)); // page
    p.fillRect(10, 1, 3, 3, QColor(96, 96, 96));    // folded corner
    // Four one-pixel lines two pixels apart, at y 5, 7, 9 and 11.
    for (int line = 0; line < 4; ++line)
        p.fillRect(5, 5 + 2 * line, 6, 1, QColor(31, 78, 154));
    // The painter is ended before the image is turned into a pixmap.
    p.end();
    return QIcon(QPixmap::fromImage(img));
}

// The list's columns: heading, field and width in twips.
struct Column {
    const char* heading;
    const char* field;
    int twips;
};
// The order of this table is the column order; a new entry adds a heading, a width and a cell
// field together.
constexpr Column kColumns[] = {
    {"Sıra No", "SiraNo", 1440},
    {"Giriş Tarihi", "GirisTarih", 1200},
    {"Cinsi", "DosyaNo", 1440},
    {"Eki", "Eki", 940},
    {"Nereden Geldiği", "NeredenGeldigi", 5500},
    {"Özeti", "Ozu", 4500},
    {"Belge Tarihi", "BelgeTarihi", 1200},
    {"Kayıt No", "No", 1000},
    {"Nereye Ait Olduğu", "NereyeAitOldugu", 5500},
    {"Muamelesi", "Muamele", 3500},
};

// A cell: whole numbers in plain decimal, dates as dd.mm.yyyy, texts as stored; Null leaves it empty.
QString cellText(const QVariant& v, bool isDate)
{
    // A field the row lacks gives an invalid QVariant, which ends up as an empty cell just like a
    // Null value.
    if (!v.isValid() || v.isNull())
        return {};
    if (isDate)
        return kv::core::displayDate(v.toString());
    return v.toString();
}

} // namespace

ReportList::ReportList(kv::data::Database& db, QWidget* area, std::function<kv::data::LoginFilter()> login, QObject* parent)
    : QObject(parent), m_db(db), m_login(std::move(login))
{
    m_list = new QTreeWidget(area);
    m_list->setObjectName(QStringLiteral("ListView2"));
    m_list->setAccessibleName(QStringLiteral("Gelen Evraklar"));
    m_list->setGeometry(px(120), px(8040), px(16935), px(810));
    m_list->setRootIsDecorated(false);
    m_list->setIconSize(QSize(16, 16));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(9.75);
    m_list->setFont(font);
    QStringList headings;
    for (const Column& c : kColumns)
        headings << QString::fromUtf8(c.heading);
    m_list->setColumnCount(int(headings.size()));
    m_list->setHeaderLabels(headings);
    m_list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Each width is given in twips and converted by px; for example "Sıra No" gets px(1440).
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        m_list->header()->resizeSection(i, px(kColumns[i].twips));
    m_list->hide();

    m_button = kv::ui::makeButton(area, {.objectName = QStringLiteral("ListView1Text"), .caption = QStringLiteral("ListView yenile")});
    m_button->setGeometry(px(240), px(7920), px(1095), px(375));
    // A click on this button is the only path to LoadList1.
    kv::ui::onClick(m_button, [this] { LoadList1(); });
    m_button->hide();
}

void ReportList::LoadList1()
{
    // Clearing deletes the items of the previous load before the new rows are added.
    m_list->clear();
    // m_login is called here, at each load.
    const kv::data::Rows rows = m_db.select(kv::data::reportListStatement(m_login()));
    // One icon is built per load and shared by every item.
    const QIcon icon = documentIcon();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows.size()));
    for (const QVariantMap& row : rows) {
        auto* item = new QTreeWidgetItem;
        for (int c = 0; c < int(std::size(kColumns)); ++c) {
            const QString field = QString::fromLatin1(kColumns[c].field);
            // Only GirisTarih and BelgeTarihi go through the date formatting; every other field is
            // shown as its plain text.
            const bool isDate = field == QLatin1String("GirisTarih") || field == QLatin1String("BelgeTarihi");
            item->setText(c, cellText(row.value(field), isDate));
        }
        // The icon goes in the first column only.
        item->setIcon(0, icon);
        items << item;
    }
    // All items are added in a single call, after every one of them has been built.
    m_list->addTopLevelItems(items);
    // Striping runs after the filling, so the stripes follow the rows actually added.
    kv::ui::SetRowColors(m_list);
}

} // namespace kv::records
