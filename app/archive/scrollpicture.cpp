/*
 * Shows a picture in a widget that centres it, zooms it and lets it be dragged. The picture lives
 * on a child surface sized to the zoomed picture and placed at negative offsets, so zooming
 * resizes the surface and panning moves it; layOut recomputes the centring after each size change.
 * The surface paints only its exposed part, scaled from the picture or a cached halved copy, and
 * forwards mouse events to the owner, which pans and emits the mouse signals. Back colour, enabled
 * state and picture are saved and restored through a property bag.
 */
#include "archive/scrollpicture.h"

#include "core/services.h"
#include "propertybag.h"
#include "rounding.h"
#include "ui/boxes.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <vector>

namespace kv::archive {

namespace {

// Half the width and height, each pixel the mean of the four it covers (a lone last column or
// row is kept as it is). Works on 32-bit pixels.
QImage halved(const QImage& src)
{
    const int w = std::max(1, src.width() / 2);
    const int h = std::max(1, src.height() / 2);
    QImage out(w, h, src.format());
    if (out.isNull())
        return out;
    const int sw = src.width();
    const int sh = src.height();
    for (int y = 0; y < h; ++y) {
        const auto* r0 = reinterpret_cast<const quint32*>(src.constScanLine(std::min(2 * y, sh - 1)));
        const auto* r1 = reinterpret_cast<const quint32*>(src.constScanLine(std::min(2 * y + 1, sh - 1)));
        auto* o = reinterpret_cast<quint32*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, sw - 1);
            const int x1 = std::min(2 * x + 1, sw - 1);
            const quint32 a = r0[x0], b = r0[x1], c = r1[x0], d = r1[x1];
            // Two channels at a time: 0x00ff00ff and 0xff00ff00 lanes.
            const quint64 lo = (quint64(a & 0x00ff00ffu) + (b & 0x00ff00ffu) + (c & 0x00ff00ffu) + (d & 0x00ff00ffu) +
                                0x00020002u) >> 2;
            // Each 8-bit lane of four summed channels plus 2 stays at most 1022, below the next
            // lane 16 bits up, so no carry crosses; the +2 rounds to nearest, e.g. 10, 11, 12, 13
            // give (46 + 2) >> 2 = 12. This half takes the channels in bits 8-15 and 24-31.
            const quint64 hi = ((quint64(a >> 8) & 0x00ff00ffu) + ((b >> 8) & 0x00ff00ffu) + ((c >> 8) & 0x00ff00ffu) +
                                ((d >> 8) & 0x00ff00ffu) + 0x00020002u) >> 2;
            o[x] = quint32(lo & 0x00ff00ffu) | (quint32(hi & 0x00ff00ffu) << 8);
        }
    }
    return out;
}

// Maps one button to 1, 2 or 4 for the mouse signals; other buttons give 0.
int buttonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int buttonsCode(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int shiftCode(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

} // namespace

// The shown surface: draws the scaled picture over the back colour and hands its mouse to the
// viewer. The copy it shows is never stored at its scaled size: the part that is exposed is drawn
// from the picture (or, when shrinking, from a halved copy no smaller than the target), so a zoom
// step costs what one screen of pixels costs.
class PictureSurface : public QWidget {
public:
    explicit PictureSurface(ScrollPicture* owner) : QWidget(owner), m_owner(owner)
    {
        setObjectName(QStringLiteral("PicScroll"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Without tracking, moves arrive only while a button is held, which is when panning
        // happens.
        setMouseTracking(false);
    }

    void setPicture(const QImage& picture)
    {
        m_levels.clear();
        if (picture.isNull())
            return;
        // Every level is one of the two 32-bit formats halved relies on.
        const QImage::Format f = picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
        m_levels.push_back(picture.format() == f ? picture : picture.convertToFormat(f));
    }

    void setBack(const QColor& c)
    {
        m_back = c;
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        const QRect exposed = e->rect();
        // The widget paints opaquely, so each exposed part is filled first; areas past the picture
        // keep the back colour.
        p.fillRect(exposed, m_back);
        if (m_levels.empty() || width() <= 0 || height() <= 0)
            return;
        const QImage& full = m_levels.front();
        if (width() == full.width() && height() == full.height()) {
            p.drawImage(exposed.topLeft(), full, exposed);
            return;
        }
        const QImage& src = levelFor(width(), height());
        const double sx = double(src.width()) / width();
        const double sy = double(src.height()) / height();
        // The exposed rectangle in the level's pixels: e.g. a 500-wide surface over a 1000-wide
        // level gives sx 2, so x 100 width 50 reads x 200 width 100.
        const QRectF source(exposed.x() * sx, exposed.y() * sy, exposed.width() * sx, exposed.height() * sy);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(exposed), src, source);
    }

    void mousePressEvent(QMouseEvent* e) override { m_owner->surfacePressed(e); }
    void mouseMoveEvent(QMouseEvent* e) override { m_owner->surfaceMoved(e); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        m_owner->surfaceReleased(e);
        // A release outside the surface, after dragging off it, gives no Click.
        if (rect().contains(e->position().toPoint()))
            emit m_owner->Click();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // The double click also counts as a press, so MouseDown precedes DblClick.
        m_owner->surfacePressed(e);
        emit m_owner->DblClick();
    }

private:
    // The smallest halved copy still at least as large as the target (made when first needed).
    const QImage& levelFor(int w, int h)
    {
        size_t i = 0;
        for (;;) {
            const QImage& level = m_levels[i];
            // E.g. for a 300-wide target: a 1200-wide level halves to 600, still enough, so move
            // on; 600 halves to 300, move on; 300 halves to 150, too small, so the 300-wide level
            // is used.
            const bool halfStillLarger = level.width() / 2 >= w && level.height() / 2 >= h;
            // Levels under 2 pixels would halve to themselves, so the walk stops there.
            if (!halfStillLarger || level.width() < 2 || level.height() < 2)
                return m_levels[i];
            if (i + 1 == m_levels.size()) {
                QImage next = halved(level);
                if (next.isNull())
                    return m_levels[i];
                m_levels.push_back(std::move(next));
            }
            ++i;
        }
    }

    ScrollPicture* m_owner;
    QColor m_back;
    std::vector<QImage> m_levels; // the picture, then halved copies
};

ScrollPicture::ScrollPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ScrollPicture1"));
    setAccessibleName(QStringLiteral("Belge resmi"));
    m_surface = new PictureSurface(this);
    // A new placement: the back colour through its property.
    setBackColor(kDefaultBackColor);
    // With no picture, layOut makes the surface cover the widget so the back colour shows.
    layOut();
}

ScrollPicture::~ScrollPicture() = default;

void ScrollPicture::setBackColor(kv::kit::OleColor color)
{
    m_backColor = color;
    applyBackColor();
    emit propertyChanged(QStringLiteral("BackColor"));
}

void ScrollPicture::applyBackColor()
{
    QColor c = kv::kit::oleToColor(m_backColor);
    if (!c.isValid())
        c = palette().color(QPalette::Button);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, c);
    setPalette(pal);
    setAutoFillBackground(true);
    m_surface->setBack(c);
}

void ScrollPicture::setEnabledState(bool enabled)
{
    setEnabled(enabled);
    emit propertyChanged(QStringLiteral("Enabled"));
}

void ScrollPicture::setPicture(const QImage& picture)
{
    m_surface->hide();
    m_picture = picture;
    m_surface->setPicture(picture);
    if (!picture.isNull())
        m_surface->resize(picture.size());
    // The natural size is the base for the zoom table, actual pixels and BestFit; with no picture
    // it is the size the surface last had.
    m_naturalWidth = float(m_surface->width());
    m_naturalHeight = float(m_surface->height());
    layOut();
    emit propertyChanged(QStringLiteral("Picture"));
}

void ScrollPicture::Clear() { setPicture(QImage()); }

void ScrollPicture::layOut()
{
    if (hasPicture()) {
        // A negative overhang means the surface is smaller than the widget. E.g. a 400-wide
        // widget: a 600 surface gives overhang 200, offset 100, placed at x -100; a 300 surface
        // gives -100, offset -50, placed at x 50, centred. Every call resets any panning.
        m_overX = m_surface->width() - width();
        m_overY = m_surface->height() - height();
        m_offsetX = kv::kit::roundHalfEvenInt(m_overX / 2.0);
        m_offsetY = kv::kit::roundHalfEvenInt(m_overY / 2.0);
        m_surface->move(-m_offsetX, -m_offsetY);
    } else {
        m_overX = m_overY = 0;
        m_offsetX = m_offsetY = 0;
        m_surface->setGeometry(0, 0, width(), height());
    }
    m_handCursor = m_surface->width() > width() || m_surface->height() > height();
    updateCursor();
    m_surface->show();
}

void ScrollPicture::updateCursor()
{
    if (m_handCursor)
        m_surface->setCursor(m_grabbing ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    else
        m_surface->unsetCursor();
}

void ScrollPicture::resizePicture(int w, int h)
{
    if (w < 0 || h < 0 || w > kMaxSide || h > kMaxSide)
        return;
    const kv::ui::WaitCursor busy;
    m_surface->hide();
    m_surface->resize(w, h);
    if (m_surface->size() != QSize(w, h)) {
        // The surface could not take the size: back to the picture's own size, once.
        m_zoomIndex = kActualPixelsIndex;
        m_surface->resize(int(m_naturalWidth), int(m_naturalHeight));
    }
    m_surface->update();
    layOut();
}

void ScrollPicture::rescaleToTable()
{
    const int percent = kZoomTable[size_t(m_zoomIndex)];
    // E.g. a natural 800 × 600 picture at 150 percent becomes 1200 × 900.
    resizePicture(kv::kit::roundHalfEvenInt(double(percent) * double(m_naturalWidth) / 100.0),
                  kv::kit::roundHalfEvenInt(double(percent) * double(m_naturalHeight) / 100.0));
}

void ScrollPicture::z_ZoomIn()
{
    if (!hasPicture() || m_zoomIndex >= int(kZoomTable.size()) - 1)
        return;
    ++m_zoomIndex;
    rescaleToTable();
}

void ScrollPicture::z_ZoomOut()
{
    if (!hasPicture() || m_zoomIndex <= 0)
        return;
    --m_zoomIndex;
    rescaleToTable();
}

// Reapplies the current table step, so after a stretch or BestFit, which leave the index alone,
// the last table zoom returns.
void ScrollPicture::z_ZoomPrevious()
{
    if (!hasPicture())
        return;
    rescaleToTable();
}

void ScrollPicture::z_ZoomActualPixels()
{
    if (!hasPicture())
        return;
    m_zoomIndex = kActualPixelsIndex;
    resizePicture(kv::kit::roundHalfEvenInt(m_naturalWidth), kv::kit::roundHalfEvenInt(m_naturalHeight));
}

void ScrollPicture::z_Stretch()
{
    if (!hasPicture())
        return;
    resizePicture(width(), height());
}

void ScrollPicture::BestFit()
{
    if (!hasPicture())
        return;
    if (m_naturalWidth == float(width()) && m_naturalHeight == float(height())) {
        resizePicture(int(m_naturalWidth), int(m_naturalHeight));
        return;
    }
    const float heightRatio = float(height()) / m_naturalHeight;
    const float widthRatio = float(width()) / m_naturalWidth;
    // The smaller ratio decides, so the whole picture fits: a 400 × 300 widget and an 800 × 400
    // picture give widthRatio 0.5 and heightRatio 0.75, so the picture becomes 400 × 200.
    if (widthRatio < heightRatio) {
        const float h = widthRatio * m_naturalHeight;
        resizePicture(width(), int(std::floor(h)));
    } else {
        const float w = heightRatio * m_naturalWidth;
        resizePicture(int(std::floor(w)), height());
    }
}

void ScrollPicture::About(kv::core::Prompter& prompter) const
{
    prompter.info(QStringLiteral("ScrollPicture"),
                  QStringLiteral("Resim görüntüleyici: ortalama, yakınlaştırma, sığdırma ve sürükleyerek kaydırma.\n"
                                 "Resimler Qt görüntü kitaplığıyla okunur ve çizilir."));
}

void ScrollPicture::readProperties(const kv::kit::PropertyBag& bag)
{
    const auto back = kv::kit::toNumber(bag.read(QStringLiteral("BackColor"), qint64(kDefaultBackColor)));
    // A missing or non-numeric value leaves the default colour. Fields are set directly, so of
    // these properties only Picture signals a change, through setPicture.
    m_backColor = back ? kv::kit::OleColor(qint64(*back)) : kDefaultBackColor;
    setEnabled(kv::kit::readBool(bag, QStringLiteral("Enabled"), true).value_or(true));
    applyBackColor();
    setPicture(bag.read(QStringLiteral("Picture"), QImage()).value<QImage>());
}

void ScrollPicture::writeProperties(kv::kit::PropertyBag& bag) const
{
    bag.write(QStringLiteral("BackColor"), qint64(m_backColor), qint64(kDefaultBackColor));
    bag.write(QStringLiteral("Enabled"), isEnabled(), true);
    bag.write(QStringLiteral("Picture"), m_picture, QImage());
}

void ScrollPicture::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layOut();
}

void ScrollPicture::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    layOut();
}

void ScrollPicture::closeEvent(QCloseEvent* e)
{
    Clear();
    QWidget::closeEvent(e);
}

void ScrollPicture::surfacePressed(QMouseEvent* e)
{
    // Any button starts a drag, but only the left one shows the grabbing hand.
    m_dragging = true;
    if (e->button() == Qt::LeftButton) {
        m_grabbing = true;
        updateCursor();
    }
    // Screen coordinates are kept because the surface moves under the cursor while panning;
    // positions local to it would shift with each move.
    m_lastPoint = e->globalPosition().toPoint();
    const QPointF p = e->position();
    emit MouseDown(buttonCode(e->button()), shiftCode(e->modifiers()), float(p.x()), float(p.y()));
}

void ScrollPicture::surfaceMoved(QMouseEvent* e)
{
    // Panning needs the left button alone, a loaded picture and a press on the surface; otherwise
    // the move is ignored and no MouseMove is emitted.
    if (e->buttons() != Qt::LeftButton || !hasPicture() || !m_dragging)
        return;
    m_currentPoint = e->globalPosition().toPoint();
    if (m_surface->width() > width()) {
        const int dx = m_currentPoint.x() - m_lastPoint.x();
        // Dragging right lowers the offset, clamped to 0..overhang: e.g. offset 100 with overhang
        // 200 and a 30-pixel drag right gives 70, a 150-pixel one gives 0.
        if (dx > 0)
            m_offsetX = m_offsetX - dx > 0 ? m_offsetX - dx : 0;
        else
            m_offsetX = m_offsetX - dx < m_overX ? m_offsetX - dx : m_overX;
    }
    if (m_surface->height() > height()) {
        const int dy = m_currentPoint.y() - m_lastPoint.y();
        if (dy > 0)
            m_offsetY = m_offsetY - dy > 0 ? m_offsetY - dy : 0;
        else
            m_offsetY = m_offsetY - dy < m_overY ? m_offsetY - dy : m_overY;
    }
    m_lastPoint = m_currentPoint;
    m_surface->move(-m_offsetX, -m_offsetY);
    const QPointF p = e->position();
    emit MouseMove(buttonsCode(e->buttons()), shiftCode(e->modifiers()), float(p.x()), float(p.y()));
}

void ScrollPicture::surfaceReleased(QMouseEvent* e)
{
    m_dragging = false;
    m_grabbing = false;
    // Release ends any drag and returns the cursor to the open hand when panning is possible.
    updateCursor();
    const QPointF p = e->position();
    emit MouseUp(buttonCode(e->button()), shiftCode(e->modifiers()), float(p.x()), float(p.y()));
}

} // namespace kv::archive
