/*
 * Draws and runs a small tooltip window tied to an owner widget. setup stores the text, title,
 * icon and colours, then layoutTip sizes the widget and, for balloons, masks it to a rounded body
 * with a stem. The tip filters its owner's events: a mouse move over the owner restarts a
 * single-shot wake timer. When that timer fires while the cursor is still over the visible owner,
 * the tip shows near the cursor and an auto-hide timer starts. Leaving, clicking, hiding or typing
 * in the owner stops both timers and hides the tip.
 */
#include "buttontip.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace kv::button {

// The window flag and the mouse-transparency attribute let clicks pass through to whatever lies
// under the tip; showing and hiding are driven only by the event filter on the owner and by the
// two timers.
TipWindow::TipWindow(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput), m_owner(owner)
{
    // The tip never takes the mouse from the button it describes.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_wake.setSingleShot(true);
    m_wake.setInterval(kShowDelayMs);
    m_autoHide.setSingleShot(true);
    m_autoHide.setInterval(kAutoHideMs);
    connect(&m_wake, &QTimer::timeout, this, [this] {
        // The cursor is checked again when the delay ends. If the mouse left the owner, or the
        // owner was hidden, during the delay, nothing is shown.
        if (m_owner && m_owner->isVisible() && m_owner->rect().contains(m_owner->mapFromGlobal(QCursor::pos())))
            showAt(QCursor::pos());
    });
    connect(&m_autoHide, &QTimer::timeout, this, &QWidget::hide);
    if (owner)
        owner->installEventFilter(this);
}

void TipWindow::setup(const QString& text, const QString& title, int icon, bool balloon, const QColor& back,
                      const QColor& fore, bool rightToLeft, int maxTextWidth)
{
    m_text = text;
    m_title = title;
    // Icon values outside 0..3 become NoIcon, so paintEvent's three-way choice only ever sees
    // Info, Warning or Error.
    m_icon = (icon >= NoIcon && icon <= Error) ? icon : NoIcon;
    m_balloon = balloon;
    m_back = back;
    m_fore = fore;
    m_rtl = rightToLeft;
    m_maxWidth = maxTextWidth;
    setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    layoutTip();
}

void TipWindow::layoutTip()
{
    const QFontMetrics fm(font());
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics bfm(bold);
    const int margin = m_balloon ? 8 : 3;
    const int top = m_balloon ? kStem : 0;
    const int iconSize = m_icon != NoIcon ? 16 : 0;
    // The text is wrapped in a box m_maxWidth wide and 10000 tall. Empty text is measured as one
    // space, so the tip keeps one line's height.
    QRect tr = fm.boundingRect(QRect(0, 0, m_maxWidth, 10000), Qt::TextWordWrap, m_text.isEmpty() ? QStringLiteral(" ") : m_text);
    int y = top + margin;
    int width = tr.width();
    m_iconRect = {};
    m_titleRect = {};
    // Example for a balloon (margin 8) with an icon and a 100-pixel title: the icon sits at x 8,
    // the title starts at 8+16+4=28 and ends at right 127, so the content is at least 127+1-8=120
    // wide. The text starts lineH+4 lower.
    if (!m_title.isEmpty() || m_icon != NoIcon) {
        const int titleW = m_title.isEmpty() ? 0 : bfm.horizontalAdvance(m_title);
        const int lineH = std::max(iconSize, bfm.height());
        if (iconSize)
            m_iconRect = QRect(margin, y, iconSize, iconSize);
        m_titleRect = QRect(margin + (iconSize ? iconSize + 4 : 0), y, titleW, lineH);
        width = std::max(width, m_titleRect.right() + 1 - margin);
        y += lineH + 4;
    }
    m_textRect = QRect(margin, y, tr.width(), tr.height());
    // The body height is counted from the body's top and excludes the stem strip; the widget is
    // kStem taller than the body for a balloon.
    const QSize body(width + 2 * margin, y + tr.height() + margin - top);
    m_bodyRect = QRect(0, top, body.width(), body.height());
    resize(body.width(), top + body.height());
    if (m_balloon) {
        QPainterPath path;
        path.addRoundedRect(QRectF(m_bodyRect).adjusted(0, 0, -0.5, -0.5), 6, 6);
        QPolygonF stem;
        // The stem is a triangle from x 14 to x 28 rising to the widget's top edge. The mask
        // covers only the body and stem, so the corners and the strip beside the stem are not part
        // of the window.
        stem << QPointF(14, top + 1) << QPointF(14, 0) << QPointF(28, top + 1);
        path.addPolygon(stem);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    } else {
        clearMask();
    }
    update();
}

void TipWindow::showAt(const QPoint& globalPos)
{
    if (m_text.isEmpty())
        return;  // a tip without text is never shown
    // Standard tips sit below the cursor; the balloon's stem points at the cursor's foot.
    const QPoint pos = m_balloon ? globalPos + QPoint(-14, 16) : globalPos + QPoint(0, 20);
    move(pos);
    show();
    raise();
    // Each show restarts the five-second auto-hide countdown.
    m_autoHide.start();
}

void TipWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, m_balloon);
    const QColor border = m_fore;
    if (m_balloon) {
        QPainterPath path;
        // The outline is inset by half a pixel so that the antialiased one-pixel border falls
        // inside the mask set in layoutTip.
        path.addRoundedRect(QRectF(m_bodyRect).adjusted(0.5, 0.5, -1, -1), 6, 6);
        QPolygonF stem;
        stem << QPointF(14, kStem + 1) << QPointF(14, 0.5) << QPointF(28, kStem + 1);
        QPainterPath s;
        s.addPolygon(stem);
        path = path.united(s);
        p.fillPath(path, m_back);
        p.setPen(border);
        p.drawPath(path);
    } else {
        p.fillRect(rect(), m_back);
        p.setPen(border);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (m_icon != NoIcon) {
        const QStyle::StandardPixmap sp = m_icon == Info      ? QStyle::SP_MessageBoxInformation
                                          : m_icon == Warning ? QStyle::SP_MessageBoxWarning
                                                              : QStyle::SP_MessageBoxCritical;
        style()->standardIcon(sp, nullptr, this).paint(&p, m_iconRect);
    }
    p.setPen(m_fore);
    if (!m_title.isEmpty()) {
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        p.drawText(m_titleRect, Qt::AlignLeft | Qt::AlignVCenter, m_title);
        p.setFont(font());
    }
    p.drawText(m_textRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_text);
}

bool TipWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_owner) {
        switch (e->type()) {
        case QEvent::MouseMove:
            // Only a hidden tip is rearmed. While it shows, moves over the owner neither restart
            // the delay nor move the tip, so it stays where it first appeared.
            if (!isVisible())
                m_wake.start();
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Hide:
        case QEvent::KeyPress:
            m_wake.stop();
            m_autoHide.stop();
            hide();
            break;
        default:
            break;
        }
    }
    // No event is consumed here; the base filter's answer is returned, so the owner still receives
    // every event.
    return QWidget::eventFilter(watched, e);
}

// Right alignment (0x8) takes precedence over horizontal centring (0x4), and bottom (0x20) over
// vertical centring (0x10). Example: flags 0x8|0x20, size 100x50, anchor (200,300) gives
// (100,250). With none of these bits set, the anchor itself is the top-left.
QPoint popupTopLeft(const QPoint& anchor, const QSize& size, int flags)
{
    int x = anchor.x(), y = anchor.y();
    if (flags & 0x8)
        x -= size.width();
    else if (flags & 0x4)
        x -= size.width() / 2;
    if (flags & 0x20)
        y -= size.height();
    else if (flags & 0x10)
        y -= size.height() / 2;
    return {x, y};
}

} // namespace kv::button
