/*
 * Adds a drop-down "Vadesi Gelenler" button to the list's top row. Its menu either lists due
 * records at once ("vge") or opens a small frame where the user types a day count and presses
 * LİSTELE. listDue turns today and the typed text into a lower and an upper bound, then loads the
 * list with the due-date statement for the logged-in user. Closing the frame hides it and puts the
 * default day count back.
 */
#include "records/duedatelist.h"

#include "core/duelist.h"
#include "records/recordlist.h"
#include "ui/appcontext.h"
#include "ui/controls.h"
#include "ui/geometry.h"

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace kv::records {

namespace {
using kv::ui::px;
// Restored on every close of the frame, so "vge" uses this count unless the frame is open with
// another number.
const QString kDefaultDays = QStringLiteral("5");
} // namespace

DueDateList::DueDateList(kv::ui::AppContext& ctx, RecordList& list, QObject* parent)
    : QObject(parent), m_ctx(ctx), m_list(list)
{
    QWidget* area = list.overlayArea();

    m_button = kv::ui::makeButton(area, {.objectName = QStringLiteral("vadeBTN"),
                                         .caption = QStringLiteral(" Vadesi Gelenler"),
                                         .toolTip = QStringLiteral("Vadesi Gelen Evrakları Göster"),
                                         .dropDownArrow = true});
    m_button->setFixedSize(kv::ui::pxSize(1815, 375));
    kv::ui::onClick(m_button, [this] { popUpMenu(); });
    list.addToTopRow(m_button);

    m_menu = new QMenu(m_button);
    m_menu->setObjectName(QStringLiteral("mnuvade"));
    m_menu->setTitle(QStringLiteral("Vade"));
    QAction* vge = m_menu->addAction(QStringLiteral("Vadesi Gelen Evraklar"));
    vge->setObjectName(QStringLiteral("vge"));
    m_menu->addSeparator()->setObjectName(QStringLiteral("fg"));
    QAction* xgun = m_menu->addAction(QStringLiteral("X Gün Sonra Vadesi Gelecek Evraklar"));
    xgun->setObjectName(QStringLiteral("xgun"));
    // Both paths reach listDue; vge does not open the frame and uses whatever text the box holds.
    connect(vge, &QAction::triggered, this, [this] { listDue(); });
    connect(xgun, &QAction::triggered, this, [this] { showDaysFrame(); });

    // Covers part of the list area and stays hidden until showDaysFrame.
    m_frame = new QWidget(area);
    m_frame->setObjectName(QStringLiteral("VadeFRM"));
    m_frame->setGeometry(px(8280), px(1080), px(4935), px(2295));
    m_frame->setMinimumSize(m_frame->size());
    FrameProwlex* panel = kv::ui::makeFrame(m_frame, QStringLiteral("VadePanel"), QStringLiteral("X Gün Sonra Vadesi Gelecek Evraklar"),
                                            {.BorderColor = kv::ui::kFrameRed,
                                             .ButtonColor = kv::ui::kFrameRed,
                                             .HeaderGradientBottom = kv::ui::kFrameRed});
    panel->setGeometry(m_frame->rect());

    // The day count is not checked here; dueListBounds receives the raw text.
    m_txtXTarih = new QLineEdit(kDefaultDays, panel);
    m_txtXTarih->setObjectName(QStringLiteral("txtXTarih"));
    m_txtXTarih->setAlignment(Qt::AlignCenter);
    m_txtXTarih->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(255, 255, 192); }"));
    m_txtXTarih->setGeometry(px(360), px(720), px(615), px(375));
    QLabel* label = kv::ui::labelFor(panel, QStringLiteral("Gün Sonra Vadesi Gelecek Evrakları"), m_txtXTarih);
    label->setObjectName(QStringLiteral("Label3"));
    label->setGeometry(px(1080), px(720), px(3615), px(375));

    m_listButton = kv::ui::makeButton(panel, {.objectName = QStringLiteral("TvButton4"), .caption = QStringLiteral("LİSTELE")});
    m_listButton->setGeometry(px(840), px(1440), px(1335), px(495));
    m_close = kv::ui::makeButton(panel, {.objectName = QStringLiteral("TvButton3"), .caption = QStringLiteral("KAPAT")});
    m_close->setGeometry(px(2760), px(1440), px(1335), px(495));
    kv::ui::onClick(m_listButton, [this] { listDue(); });
    kv::ui::onClick(m_close, [this] { closeDaysFrame(); });
    QWidget::setTabOrder(m_txtXTarih, m_listButton);
    QWidget::setTabOrder(m_listButton, m_close);
    m_frame->hide();
}

void DueDateList::popUpMenu() { m_menu->popup(QCursor::pos()); }

void DueDateList::computeBounds()
{
    // The bounds are kept in m_txtTarih (lower) and m_Text7 (upper) and passed to the statement in
    // that order.
    const kv::core::DueListBounds bounds = kv::core::dueListBounds(m_ctx.today(), m_txtXTarih->text());
    m_txtTarih = bounds.lower;
    m_Text7 = bounds.upper;
}

void DueDateList::listDue()
{
    computeBounds();
    // The statement is built with the list's login, so the rows follow the logged-in user.
    m_list.load(kv::data::dueListStatement(m_list.login(), m_txtTarih, m_Text7));
}

void DueDateList::showDaysFrame()
{
    m_frame->show();
    // Raised so that it lies above the list and its other overlays.
    m_frame->raise();
    m_txtXTarih->setFocus();
}

void DueDateList::closeDaysFrame()
{
    m_frame->hide();
    // Put back only after hiding, so the next "vge" from the menu uses the default again.
    m_txtXTarih->setText(kDefaultDays);
}

} // namespace kv::records
