/*
 * Builds the small pieces the administration windows share: the copy progress bar, a value setter
 * that draws the bar at once, a painted folder picture for the browse buttons, and "*" masking for
 * line edits. The masking works through a proxy style that is attached to a box once and is
 * parented to it.
 */
#include "admin/adminwidgets.h"

#include "quintosxpprogressbar.h"
#include "ui/controls.h"

#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>

namespace kv::admin {

namespace {

// Draws a line edit's password characters as "*".
class StarPasswordStyle : public QProxyStyle {
public:
    // Returns '*' as the password character and 0 as the mask delay, so a typed character is
    // hidden at once instead of showing briefly; every other hint goes to the base style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* ret) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

} // namespace

QuintosXPProgressBar* makeCopyBar(QWidget* parent)
{
    QuintosXPProgressBar* bar = kv::ui::makeProgressBar(parent, QStringLiteral("ProgressBar"), 192);
    bar->setAccessibleName(QStringLiteral("Kopyalama durumu"));
    return bar;
}

void setBarValue(QuintosXPProgressBar* bar, int value)
{
    if (!bar)
        return;
    bar->setValue(value);
    // repaint() paints at once, while update() would wait for the event loop; the copy calls this
    // from its progress callback while it runs.
    bar->repaint();
}

QImage folderPicture()
{
    // The transparent fill leaves unpainted pixels see-through. Later rectangles overdraw earlier
    // ones: the 12x7 fill inside the 14x9 outline leaves a one-pixel dark border.
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.fillRect(1, 3, 6, 2, QColor(176, 128, 16));  // tab
    p.fillRect(1, 5, 14, 9, QColor(176, 128, 16)); // outline
    p.fillRect(2, 6, 12, 7, QColor(248, 208, 80)); // folder
    p.fillRect(2, 6, 12, 1, QColor(252, 232, 150));
    p.end();
    return img;
}

void maskWithStars(QLineEdit* box, bool masked)
{
    if (!box)
        return;
    // Only a box without this style gets one, so repeated calls do not stack styles; the style is
    // parented to the box and is deleted with it.
    if (!dynamic_cast<StarPasswordStyle*>(box->style())) {
        auto* style = new StarPasswordStyle;
        style->setParent(box);
        box->setStyle(style);
    }
    box->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

} // namespace kv::admin
