/*
 * Places, in the top row of one list, a group holding the today button with the hidden print
 * button over it, and keeps the shared TextSize chooser, which has a parent of its own, lined up
 * over that group. showToday loads the day's statement and swaps the today button for the print
 * button and chooser; printRegister builds a register request for the same day and list, opens its
 * preview beside the windows and swaps them back. The event filter on the group moves the chooser
 * whenever the group moves, resizes or shows while this list's print button is visible.
 */
#include "records/todaydocuments.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "data/documents.h"
#include "records/host.h"
#include "records/recordlist.h"
#include "ui/appcontext.h"
#include "ui/controls.h"
#include "ui/geometry.h"

#include <QComboBox>
#include <QEvent>

namespace kv::records {

namespace {
using kv::ui::px;
// These are left edges in the top row, and the other controls are placed relative to kTodayLeft:
// the print button at 10080 − 9360 = 720 twips into the group and the chooser at 9480 − 9360 =
// 120.
constexpr int kTodayLeft = 9360; // twips; the print button and the chooser stand over its place
constexpr int kPrintLeft = 10080;
constexpr int kTextSizeLeft = 9480;
} // namespace

TodayDocuments::TodayDocuments(kv::ui::AppContext& ctx, Host& host, RecordList& list, QComboBox* textSize, QObject* parent)
    : QObject(parent), m_ctx(ctx), m_host(host), m_list(list), m_textSize(textSize)
{
    const bool in = kv::core::isIncoming(list.direction());
    m_group = new QWidget(list.overlayArea());
    m_group->setObjectName(in ? QStringLiteral("bugunGelen") : QStringLiteral("bugunGiden"));
    // The group is the size of the today button; the print button, 720 + 1455 = 2175 twips, ends
    // exactly at its right edge.
    m_group->setFixedSize(kv::ui::pxSize(2175, 375));
    m_today = kv::ui::makeButton(m_group, {.objectName = in ? QStringLiteral("MyButton6") : QStringLiteral("MyButton7"),
                                           .caption = in ? QStringLiteral("Bugün Gelen Evraklar") : QStringLiteral("Bugün Giden Evraklar")});
    m_today->setGeometry(0, 0, px(2175), px(375));
    m_print = kv::ui::makeButton(m_group, {.objectName = in ? QStringLiteral("MyButton9") : QStringLiteral("MyButton8"),
                                           .caption = QStringLiteral(" Yazdır")});
    m_print->setGeometry(px(kPrintLeft - kTodayLeft), 0, px(1455), px(375));
    m_print->hide();
    kv::ui::onClick(m_today, [this] { showToday(); });
    kv::ui::onClick(m_print, [this] { printRegister(); });
    list.addToTopRow(m_group);
    m_group->installEventFilter(this);
}

void TodayDocuments::showToday()
{
    // The day used is the one the window took when it loaded, not the clock at the time of the
    // click.
    m_list.load(kv::data::todayListStatement(m_list.direction(), m_list.login(), m_host.loadDay()));
    m_today->hide();
    m_print->show();
    showTextSize();
}

void TodayDocuments::printRegister()
{
    kv::core::RegisterRequest request;
    request.direction = m_list.direction();
    request.statement = kv::data::dailyRegisterStatement(m_list.direction(), m_list.login(), m_host.loadDay());
    request.subtitle = kv::core::dateText(m_host.loadDay());
    request.institution = m_host.institutionName();
    // A text that is no number, or a number of zero or less, falls back to 6; for example "10"
    // gives 10, while "", "0" and "-3" give 6.
    const std::optional<int> size = kv::core::signedNumber(m_textSize->currentText());
    request.fontSize = size && *size > 0 ? *size : 6;
    request.modal = false;
    // The preview stays open beside the program's windows; the main window is activated again
    // when it closes.
    m_ctx.children(m_host.hostWindow()).openBeside(m_ctx.extensions().previewRegister(request, m_host.hostWindow()));
    // The buttons swap back as soon as the preview has been handed over, whatever the user then
    // does in it.
    m_today->show();
    m_print->hide();
    m_textSize->hide();
}

void TodayDocuments::showTextSize()
{
    // The chooser is placed before it is shown, so it never appears at its old position.
    placeTextSize();
    m_textSize->show();
    m_textSize->raise();
}

void TodayDocuments::placeTextSize()
{
    QWidget* parent = m_textSize->parentWidget();
    // When the group is not shown in its window, there is no position to follow and the chooser is
    // left where it is.
    if (!parent || !m_group->isVisibleTo(m_group->window()))
        return;
    // The chooser is not a child of the group, so the point 120 twips into the group is mapped
    // into the window and then into the chooser's own parent.
    const QPoint at = m_group->mapTo(m_group->window(), QPoint(px(kTextSizeLeft - kTodayLeft), 0));
    // The chooser is 615 twips wide and takes the group's height.
    m_textSize->setGeometry(QRect(parent->mapFrom(m_group->window(), at), QSize(px(615), m_group->height())));
}

bool TodayDocuments::eventFilter(QObject* watched, QEvent* event)
{
    // The chooser follows the button row when the window's layout moves it.
    if (watched == m_group && (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show) &&
        m_textSize->isVisible() && m_print->isVisible())
        placeTextSize();
    // The event is always passed on and never consumed.
    return QObject::eventFilter(watched, event);
}

} // namespace kv::records
