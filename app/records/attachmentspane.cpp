/*
 * Builds the attachments pane as a hidden child of the list's overlay area, inside a red frame
 * that holds close and show buttons, a drawn picture and a page grid over a ListSource. openPane
 * takes the archive number from the list's current row, calls lookup to load that number's pages
 * and select the first one, sets the show button and disables the list's grid until closePane
 * enables it again. showPage asks the context's extensions for a preview of the chosen archive and
 * picture number, then opens it modally under the host window. The object names and the caption
 * come from one of two fixed sets, chosen by the list's direction.
 */
#include "records/attachmentspane.h"

#include "data/attachments.h"
#include "data/listsource.h"
#include "records/host.h"
#include "records/recordlist.h"
#include "ui/appcontext.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/listgrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableView>

namespace kv::records {

namespace {

using kv::ui::px;
using kv::ui::pxSize;

// Object names and the caption of one direction's pane; namesOf holds one static set for incoming
// and one for outgoing.
struct PaneNames {
    const char* pane;
    const char* panel;
    const char* caption;
    const char* pages;
    const char* grid;
    const char* show;
    const char* close;
};

const PaneNames& namesOf(kv::core::Direction d)
{
    static const PaneNames incoming{"GLNeklerFRM", "GLNeklerPanel", "GELEN EVRAK EKLERİ", "Data5",
                                    "DBGrid1",     "BTNEvrakGoster", "TvButton2"};
    static const PaneNames outgoing{"GDNeklerFRM", "GDNeklerPanel", "GİDEN EVRAK EKLERİ", "Data6",
                                    "DBGrid4",     "BTNEvrakGoster2", "TvButton1"};
    return kv::core::isIncoming(d) ? incoming : outgoing;
}

// Pages of a document held together by a clip: the pane's decorative picture.
QPixmap pagesPicture(QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    const QRectF page(w * 0.22, h * 0.12, w * 0.56, h * 0.76);
    // Three pages drawn back to front, each shifted by 4% of the width and 3% of the height, and
    // the front one (i == 0) white. For a 100×100 picture the page rectangle is at (22,12), 56×76,
    // and the back page is moved to (30,18).
    for (int i = 2; i >= 0; --i) {
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.setBrush(i == 0 ? QColor(255, 255, 255) : QColor(235, 235, 235));
        p.drawRect(page.translated(i * w * 0.04, i * h * 0.03));
    }
    p.setPen(QPen(QColor(170, 170, 170), 1));
    for (int line = 0; line < 8; ++line) {
        const qreal y = page.top() + page.height() * (0.25 + 0.08 * line);
        p.drawLine(QPointF(page.left() + page.width() * 0.12, y), QPointF(page.right() - page.width() * 0.12, y));
    }
    // The clip is at least 2 pixels thick and scales with the width beyond that; it starts above
    // the page's top edge.
    p.setPen(QPen(QColor(192, 0, 0), qMax(2.0, w * 0.025)));
    p.setBrush(Qt::NoBrush);
    const QRectF clip(page.left() + page.width() * 0.1, page.top() - h * 0.06, page.width() * 0.14, h * 0.22);
    p.drawRoundedRect(clip, clip.width() / 2, clip.width() / 2);
    return pm;
}

} // namespace

AttachmentsPane::AttachmentsPane(kv::ui::AppContext& ctx, Host& host, RecordList& list)
    : QWidget(list.overlayArea()), m_ctx(ctx), m_host(host), m_list(list)
{
    const PaneNames& names = namesOf(list.direction());
    setObjectName(QString::fromLatin1(names.pane));
    setGeometry(px(480), px(1800), px(8775), px(4455));
    // The minimum equals the starting size, so the pane cannot be shrunk below its layout.
    setMinimumSize(pxSize(8775, 4455));

    FrameProwlex* panel = kv::ui::makeFrame(this, QString::fromLatin1(names.panel), QString::fromUtf8(names.caption),
                                            {.BackColor = kv::ui::kFrameRed,
                                             .BorderColor = kv::ui::kFrameRed,
                                             .ButtonColor = kv::ui::kFrameRed,
                                             .HeaderGradientBottom = kv::ui::kFrameRed});
    panel->setGeometry(rect());

    m_close = kv::ui::makeButton(panel, {.objectName = QString::fromLatin1(names.close), .caption = QStringLiteral("Kapat")});
    m_close->setGeometry(px(120), px(480), px(975), px(375));
    m_show = kv::ui::makeButton(panel, {.objectName = QString::fromLatin1(names.show), .caption = QStringLiteral("Evrakı Göster")});
    m_show->setGeometry(px(1200), px(480), px(1815), px(375));
    kv::ui::onClick(m_close, [this] { closePane(); });
    kv::ui::onClick(m_show, [this] { showPage(); });

    m_picture = new QLabel(panel);
    m_picture->setObjectName(QStringLiteral("ekResim"));
    m_picture->setGeometry(px(120), px(1080), px(2895), px(3195));
    // The picture is drawn at the label's size, so the label's geometry has to be set first.
    m_picture->setPixmap(pagesPicture(m_picture->size()));

    m_pages = new kv::data::ListSource(ctx.db(), this);
    m_pages->setObjectName(QString::fromLatin1(names.pages));
    m_pages->setIgnoreErrors(true); // a look-up that fails (a locked file) leaves the grid empty, silently
    m_grid = new QTableView(panel);
    m_grid->setObjectName(QString::fromLatin1(names.grid));
    m_grid->setAccessibleName(QString::fromUtf8(names.caption));
    m_grid->setGeometry(px(3240), px(360), px(5460), px(4005));
    m_grid->setModel(m_pages);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    kv::ui::hideRowHeader(m_grid);
    // A double-click on the grid's empty area gives an invalid index and opens nothing.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            showPage();
    });
    // Only the kind and the title of a page are shown.
    connect(m_pages, &QAbstractItemModel::modelReset, this, [this] {
        // Runs on every reset of the model, so each load gets the same layout. All columns are
        // hidden, then Cinsi and BaslikKonu are renamed, shown and moved to visual positions 0 and
        // 1. A field missing from the result is skipped.
        static const std::pair<const char*, const char*> shown[] = {{"Cinsi", "Cinsi"}, {"BaslikKonu", "Başlık / Konu"}};
        QHeaderView* header = m_grid->horizontalHeader();
        for (int c = 0; c < m_pages->columnCount(); ++c)
            header->setSectionHidden(c, true);
        for (int visual = 0; visual < 2; ++visual) {
            const int logical = m_pages->fieldIndex(QLatin1String(shown[visual].first));
            if (logical < 0)
                continue;
            m_pages->setHeaderData(logical, Qt::Horizontal, QString::fromUtf8(shown[visual].second));
            header->setSectionHidden(logical, false);
            header->moveSection(header->visualIndex(logical), visual);
        }
        header->setStretchLastSection(true);
    });

    setTabOrder(m_close, m_show);
    setTabOrder(m_show, m_grid);
    // Stays hidden until openPane.
    hide();
}

QString AttachmentsPane::txtResimNo() const
{
    const QModelIndex current = m_grid->currentIndex();
    // Empty when the grid has no current row, for example when the archive number has no pages.
    return current.isValid() ? m_pages->valueAt(current.row(), QStringLiteral("ResimNo")).toString() : QString();
}

void AttachmentsPane::openPane()
{
    // Read only here. Later lookups, on activation of the main window, reuse this number even if
    // the list's current row has changed since.
    m_txtArsivNo = m_list.currentValue(QStringLiteral("ArsivNo")).toString();
    lookup();
    applyEnablingRule();
    // Keeps the list's current row fixed while the pane shows its pages; closePane enables it
    // again.
    m_list.grid()->setEnabled(false);
    show();
    raise();
    m_grid->setFocus();
}

void AttachmentsPane::lookup()
{
    m_pages->load(kv::data::attachmentPagesStatement(m_txtArsivNo));
    if (m_pages->rowCount() > 0)
        m_grid->setCurrentIndex(m_pages->index(0, m_grid->horizontalHeader()->logicalIndex(0)));
}

void AttachmentsPane::applyEnablingRule() { m_show->setEnabled(m_txtArsivNo != QLatin1String("0")); }

void AttachmentsPane::showPage()
{
    // The preview is parented to the host window, and txtResimNo may be empty when no page is
    // chosen.
    QWidget* preview = m_ctx.extensions().showPagePreview(m_txtArsivNo, txtResimNo(), m_host.hostWindow());
    // The main window is activated again when the preview closes.
    m_ctx.children(m_host.hostWindow()).openModal(preview);
}

void AttachmentsPane::closePane()
{
    m_list.grid()->setEnabled(true);
    hide();
}

} // namespace kv::records
