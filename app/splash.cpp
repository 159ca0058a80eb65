#include "splash.h"

#include "data/settings.h"
#include "ui/appcontext.h"
#include "ui/controls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace kv::app {

namespace {
constexpr int kShowMs = 3000; // Timer1's interval
} // namespace

SplashWindow::SplashWindow(kv::ui::AppContext* ctx, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(480, 300);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF4, 0xF6, 0xFA));
    setPalette(pal);

    // The picture, with the labels lying on it; they take their own clicks.
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setGeometry(20, 20, 440, 200);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setText(QStringLiteral("Kalvesta"));
    QFont big = m_picture->font();
    big.setPointSize(28);
    big.setBold(true);
    m_picture->setFont(big);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_picture->installEventFilter(this);

    m_Label8 = new QLabel(QStringLiteral("x.x.x"), m_picture);
    m_Label8->setObjectName(QStringLiteral("Label8"));
    m_Label8->setGeometry(300, 160, 130, 30);
    m_Label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The window's font, not the picture's title font: a font equal to the inherited default would
    // not count as set, so every property is marked as set.
    QFont versionFont = font();
    versionFont.setResolveMask(QFont::AllPropertiesResolved);
    m_Label8->setFont(versionFont);
    m_Label8->installEventFilter(this);

    m_bar = kv::ui::makeWaitingBar(this, QStringLiteral("QuintosXPProgressBar1"));
    m_bar->setGeometry(20, 240, 440, 24);
    m_bar->installEventFilter(this);

    // Opening: the timer, then the version from the database (a failure keeps "x.x.x").
    m_Timer1 = new QTimer(this);
    m_Timer1->setObjectName(QStringLiteral("Timer1"));
    m_Timer1->setSingleShot(true);
    m_Timer1->setInterval(kShowMs);
    connect(m_Timer1, &QTimer::timeout, this, &SplashWindow::timerFired);
    m_Timer1->start();
    if (ctx) {
        const QString version = kv::data::installedVersion(ctx->db());
        if (!version.isEmpty())
            m_Label8->setText(version);
    }
}

void SplashWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Esc reaches the window without a click first.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void SplashWindow::holdWhileWaiting()
{
    m_waiting = true;
    m_Timer1->stop();
}

void SplashWindow::closeSplash()
{
    if (m_closed || m_waiting)
        return;
    m_closed = true;
    m_Timer1->stop();
    hide();
    emit closing();
}

void SplashWindow::timerFired() { closeSplash(); }

void SplashWindow::mousePressEvent(QMouseEvent* e)
{
    // Reaches this window only from its own background.
    if (e->button() == Qt::LeftButton)
        closeSplash();
}

void SplashWindow::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape)
        closeSplash();
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* e)
{
    // The picture and its labels keep their clicks: they do not close the window.
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
        e->type() == QEvent::MouseButtonDblClick)
        return true;
    return QWidget::eventFilter(watched, e);
}

} // namespace kv::app
