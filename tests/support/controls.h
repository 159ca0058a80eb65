#pragma once
// The program's buttons and bars as the tests reach them: by the object name their window gives
// them. A name that is not one button of the window ends the test run with a message that says so,
// as child() does; so does clicking a button that the user could not click (disabled or hidden).
#include "quintosxpprogressbar.h"
#include "support/child.h"
#include "vrbutton.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace kv::test {

inline vrbutton* button(const QObject* window, const QString& name) { return child<vrbutton>(window, name); }

// Clicks the button as the user does.
inline void click(vrbutton* b)
{
    if (!b->isEnabled())
        qFatal("click: button \"%s\" is disabled", qPrintable(b->objectName()));
    if (!b->isVisibleTo(b->window()))
        qFatal("click: button \"%s\" is hidden", qPrintable(b->objectName()));
    emit b->Click();
}

inline void click(const QObject* window, const QString& name) { click(button(window, name)); }

inline bool buttonEnabled(const QObject* window, const QString& name) { return button(window, name)->isEnabled(); }
inline QString buttonToolTip(const QObject* window, const QString& name) { return button(window, name)->ToolTip(); }
// The button's background as an OLE colour (red in the low byte).
inline quint32 buttonBackColor(const QObject* window, const QString& name) { return button(window, name)->BackColor(); }
// The picture shown beside the button's caption.
inline QImage buttonPicture(const QObject* window, const QString& name) { return button(window, name)->PictureNormal(); }

inline int progressValue(const QObject* window, const QString& name)
{
    return child<QuintosXPProgressBar>(window, name)->value();
}

} // namespace kv::test
