/*
 * Paints the 16 x 16 pictures of this subsystem into transparent ARGB32 images, a fresh image on
 * each call.
 */
#include "registers/pictures.h"

#include <QPainter>

namespace kv::registers {

namespace {

// Transparent, so every pixel that is not painted lets the background show through.
QImage blank()
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

} // namespace

QImage listPicture()
{
    // A sheet with four ruled lines and bullets.
    QImage img = blank();
    QPainter p(&img);
    p.fillRect(1, 1, 14, 14, QColor(96, 96, 96));
    p.fillRect(2, 2, 12, 12, Qt::white);
    // Four bullets and ruled lines three pixels apart, at y 4, 7, 10 and 13.
    for (int row = 0; row < 4; ++row) {
        p.fillRect(3, 4 + row * 3, 2, 2, QColor(0, 96, 192));
        p.fillRect(6, 4 + row * 3, 7, 1, QColor(64, 64, 64));
    }
    return img;
}

QImage previewPicture()
{
    // A page with a magnifying glass over its lower right corner.
    QImage img = blank();
    QPainter p(&img);
    p.fillRect(1, 0, 10, 13, QColor(96, 96, 96));
    p.fillRect(2, 1, 8, 11, Qt::white);
    for (int row = 0; row < 3; ++row)
        p.fillRect(3, 3 + row * 2, 6, 1, QColor(160, 160, 160));
    // Antialiasing is turned on only after the rectangles are drawn, so the page stays sharp and
    // only the glass is smoothed.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(32, 32, 32), 1.5));
    p.setBrush(QColor(200, 230, 255));
    // The lens spans 6.5 to 12.5 on both axes, and the round-capped handle runs from its edge at
    // (12, 12) to the corner at (15, 15).
    p.drawEllipse(QRectF(6.5, 6.5, 6, 6));
    p.setPen(QPen(QColor(32, 32, 32), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 12), QPointF(15, 15));
    return img;
}

// This is kv::registers::documentIcon, which returns a QImage of a clipboard; it is not the QIcon
// helper of the report list.
QImage documentIcon()
{
    // A clipboard holding a page.
    QImage img = blank();
    QPainter p(&img);
    p.fillRect(2, 2, 12, 14, QColor(150, 100, 50));   // board
    p.fillRect(4, 4, 8, 11, Qt::white);               // page
    p.fillRect(5, 1, 6, 3, QColor(128, 128, 128));    // clip
    // Four page lines two pixels apart, at y 6, 8, 10 and 12.
    for (int row = 0; row < 4; ++row)
        p.fillRect(5, 6 + row * 2, 6, 1, QColor(64, 64, 160));
    return img;
}

} // namespace kv::registers
