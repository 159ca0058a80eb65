#pragma once
// A stand-in for a window that another subsystem builds (an extension's double): a plain window
// that the caller shows as it would show the real one.
#include <QPointer>
#include <QWidget>

namespace kv::test {

struct StandIn {
    QPointer<QWidget> last; // the stand-in built last

    QWidget* make(QWidget* parent)
    {
        auto* w = new QWidget(parent, Qt::Window);
        w->setObjectName(QStringLiteral("standIn"));
        last = w;
        return w;
    }
};

} // namespace kv::test
