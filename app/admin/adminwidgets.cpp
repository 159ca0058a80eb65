#include "admin/adminwidgets.h"

#include "ui/controls.h"

#include "olecolor.h"
#include "propertybag.h"
#include "quintosxpprogressbar.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>

namespace kv::admin {

namespace {

// Draws a line edit's password characters as "*".
class StarPasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* ret) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

class KeyPreview : public QObject {
public:
    explicit KeyPreview(QWidget* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* k = static_cast<QKeyEvent*>(event);
        const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            QWidget* current = m_window->focusWidget();
            if (QWidget* next = current ? current->nextInFocusChain() : nullptr) {
                // The next control that takes the focus by Tab; not a part of the focused control
                // itself (an editable combo's line edit hands the focus straight back to it).
                QWidget* w = next;
                while (w && w != current &&
                       (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(m_window) || !w->isEnabled() ||
                        !m_window->isAncestorOf(w) || current->isAncestorOf(w)))
                    w = w->nextInFocusChain();
                if (w)
                    w->setFocus(Qt::TabFocusReason);
            }
            return true;
        }
        if (plain && k->key() == Qt::Key_Escape) {
            m_window->close();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_window;
};

} // namespace

void installKeyPreview(QWidget* window)
{
    auto* preview = new KeyPreview(window);
    window->installEventFilter(preview);
    for (QWidget* w : window->findChildren<QWidget*>())
        w->installEventFilter(preview);
}

QuintosXPProgressBar* makeCopyBar(QWidget* parent)
{
    auto* bar = static_cast<QuintosXPProgressBar*>(kv::ui::makeProgressBar(parent, QStringLiteral("ProgressBar"), 192));
    bar->setAccessibleName(QStringLiteral("Kopyalama durumu"));
    return bar;
}

void setBarValue(QuintosXPProgressBar* bar, int value)
{
    if (!bar)
        return;
    bar->setValue(value);
    bar->repaint();
}

QImage folderPicture()
{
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
    if (!dynamic_cast<StarPasswordStyle*>(box->style())) {
        auto* style = new StarPasswordStyle;
        style->setParent(box);
        box->setStyle(style);
    }
    box->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

QLabel* labelFor(QWidget* parent, const QString& text, QWidget* box)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(box);
    QString name = text.trimmed();
    while (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    box->setAccessibleName(name.trimmed());
    return label;
}

} // namespace kv::admin
