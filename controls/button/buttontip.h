#pragma once
// The button's own tooltip window: a standard (rectangular) or balloon tip with an optional icon
// and bold title, wrapped at a maximum width. It watches its owner widget: when the mouse rests over
// the owner the tip appears near the cursor; leaving, pressing or hiding the owner hides it.
#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace kv::button {

class TipWindow : public QWidget {
    Q_OBJECT
public:
    enum Icon { NoIcon = 0, Info = 1, Warning = 2, Error = 3 };

    // The tip belongs to `owner` and is destroyed with it.
    explicit TipWindow(QWidget* owner);

    void setup(const QString& text, const QString& title, int icon, bool balloon, const QColor& back,
               const QColor& fore, bool rightToLeft, int maxTextWidth);

    QString text() const { return m_text; }
    QString title() const { return m_title; }
    int icon() const { return m_icon; }
    bool isBalloon() const { return m_balloon; }
    QColor backColor() const { return m_back; }
    int maxTextWidth() const { return m_maxWidth; }
    // The rectangle the text wraps into (tip coordinates).
    QRect textRect() const { return m_textRect; }

    // Shows the tip for the cursor at `globalPos` (the delay and the watching are bypassed).
    void showAt(const QPoint& globalPos);
    // Starts the show delay now (the owner has just turned hot under a resting mouse).
    void arm() { m_wake.start(); }

    static constexpr int kShowDelayMs = 500;
    static constexpr int kAutoHideMs = 5000;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void layoutTip();
    QPointer<QWidget> m_owner;
    QString m_text, m_title;
    int m_icon = NoIcon;
    bool m_balloon = false, m_rtl = false;
    QColor m_back, m_fore;
    int m_maxWidth = 240;
    QRect m_textRect, m_titleRect, m_iconRect, m_bodyRect;
    QTimer m_wake, m_autoHide;
    static constexpr int kStem = 12;
};

// Top-left position of a popup of size `size` for the anchor point `anchor` and the classic
// popup-menu alignment flags (4 horizontal centre, 8 right-aligned, 0x10 vertical centre,
// 0x20 bottom-aligned).
QPoint popupTopLeft(const QPoint& anchor, const QSize& size, int flags);

} // namespace kv::button
