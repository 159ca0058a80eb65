#pragma once
// The picture viewer: one picture inside a fixed area, centred; a picture larger than the area is
// panned by dragging it with the left mouse button (hand cursors), and it is rescaled through a
// fixed zoom table, to the area's size, or to the best fit that keeps its aspect ratio.
//
// The shown surface (`PicScroll`) is a child widget that takes the size of the scaled picture and
// is moved to pan; every scaled copy is drawn from the untouched picture (`Picture` always returns
// it at its natural size). All sizes and offsets are in pixels.
#include "olecolor.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <array>

namespace kv::core {
class Prompter;
}
namespace kv::kit {
class PropertyBag;
}

namespace kv::archive {

class PictureSurface;

class ScrollPicture : public QWidget {
    Q_OBJECT
public:
    static constexpr std::array<int, 15> kZoomTable{5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 125, 150, 175, 200};
    static constexpr int kActualPixelsIndex = 10;
    static constexpr kv::kit::OleColor kDefaultBackColor = 0x8000000Fu; // button face
    // A scaled copy wider or taller than this is not made.
    static constexpr int kMaxSide = 32767;

    explicit ScrollPicture(QWidget* parent = nullptr);
    ~ScrollPicture() override;

    // Properties.
    kv::kit::OleColor BackColor() const { return m_backColor; }
    void setBackColor(kv::kit::OleColor color);
    bool Enabled() const { return isEnabled(); }
    void setEnabledState(bool enabled);
    const QImage& Picture() const { return m_picture; }
    void setPicture(const QImage& picture);
    int ZoomPercent() const { return kZoomTable[size_t(m_zoomIndex)]; }

    // Methods.
    void Clear();
    void BestFit();
    void z_Stretch();
    void z_ZoomIn();
    void z_ZoomOut();
    void z_ZoomPrevious();
    void z_ZoomActualPixels();
    void About(kv::core::Prompter& prompter) const;

    // Stored properties: "BackColor", "Enabled", "Picture".
    void readProperties(const kv::kit::PropertyBag& bag);
    void writeProperties(kv::kit::PropertyBag& bag) const;

signals:
    void Click();
    void DblClick();
    // Button: 1 left, 2 right, 4 middle; Shift: 1 Shift, 2 Ctrl, 4 Alt; X, Y on the shown surface.
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    // A stored property changed ("BackColor", "Enabled", "Picture").
    void propertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    friend class PictureSurface;
    bool hasPicture() const { return !m_picture.isNull(); }
    void layOut();
    void resizePicture(int w, int h);
    void rescaleToTable();
    void applyBackColor();
    void surfacePressed(QMouseEvent* e);
    void surfaceMoved(QMouseEvent* e);
    void surfaceReleased(QMouseEvent* e);
    void updateCursor();

    PictureSurface* m_surface = nullptr;
    QImage m_picture; // as assigned
    kv::kit::OleColor m_backColor = kDefaultBackColor;
    int m_zoomIndex = kActualPixelsIndex;
    float m_naturalWidth = 0;
    float m_naturalHeight = 0;
    int m_overX = 0;
    int m_overY = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;
    bool m_dragging = false;
    bool m_handCursor = false;
    bool m_grabbing = false; // the hand is closed
    QPoint m_currentPoint;
    QPoint m_lastPoint;
};

} // namespace kv::archive
