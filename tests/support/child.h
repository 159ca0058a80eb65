#pragma once
// Finds a window's control by the object name the window gives it, the way the window's tests
// reach buttons, boxes, lists and menu items. A missing or ambiguous name ends the test run with a
// message that names the control, its type and the window, instead of a null pointer further on.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace kv::test {

template <class T>
T* child(const QObject* window, const QString& name)
{
    if (!window)
        qFatal("child: no window to look for \"%s\" in", qPrintable(name));
    const QList<T*> found = window->findChildren<T*>(name);
    const char* type = T::staticMetaObject.className();
    if (found.isEmpty())
        qFatal("child: %s \"%s\" has no %s named \"%s\"", window->metaObject()->className(),
               qPrintable(window->objectName()), type, qPrintable(name));
    if (found.size() > 1)
        qFatal("child: %s \"%s\" has %d of %s named \"%s\"", window->metaObject()->className(),
               qPrintable(window->objectName()), int(found.size()), type, qPrintable(name));
    return found.first();
}

template <class T>
T* child(const QObject& window, const QString& name)
{
    return child<T>(&window, name);
}

} // namespace kv::test
