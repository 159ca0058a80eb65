#include "ui/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kv::ui {

namespace {

// Moves `window` so that it stands in the middle of the free area of its screen.
void centreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

// Centres its window whenever the window is shown by the program (not when the desktop shows it
// again, e.g. after it was minimised).
class Centring : public QObject {
public:
    static constexpr const char* kName = "kvCentring";
    explicit Centring(QWidget* window) : QObject(window)
    {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous())
            centreOnScreen(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void openCentred(QWidget* window)
{
    if (!window->findChild<QObject*>(QLatin1String(Centring::kName), Qt::FindDirectChildrenOnly))
        new Centring(window);
}

} // namespace kv::ui
