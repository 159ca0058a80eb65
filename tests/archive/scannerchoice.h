#pragma once
// Acts on the scanner list once it is shown: the scanners are looked up first, while the window's
// events go on, so a timer set before the click may well fire before the list exists.
#include "archive/scannerdialog.h"

#include <QApplication>
#include <QObject>
#include <QTimer>

#include <functional>

namespace kv::test {

inline void whenTheScannerChoiceShows(std::function<void(kv::archive::ScannerSourceDialog*)> act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* d = qobject_cast<kv::archive::ScannerSourceDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(d);
    });
    poll->start(10);
}

} // namespace kv::test
