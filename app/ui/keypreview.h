#pragma once
// The window sees certain keys before its controls do: Enter moves on (or does what the window
// says), Esc closes the window or never does, and some characters never reach the boxes.
#include <QList>
#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace kv::ui {

struct KeyPreview {
    // What Enter does, given the control the key was meant for; by default the focus moves to the
    // next control that Tab would reach.
    std::function<void(QObject* control)> enter;
    // Whether Esc closes the window from any control, or never closes it (the window drops the Esc
    // that reaches it; a control that uses Esc itself keeps it).
    enum class Escape { Closes, Ignored } escape = Escape::Closes;
    // Enter and Esc held with Ctrl or Alt are left to the controls unless this is false.
    bool plainKeysOnly = true;
    // Characters typed into the covered controls that they never receive.
    QString refused;
    // The controls whose keys are seen; empty: the window and every control it holds at the call.
    QList<QObject*> controls;
};

// Puts the key preview on `window`.
void installKeyPreview(QWidget* window, KeyPreview preview = {});

// Moves the focus from the focused control of `window` to the next one that takes the focus by
// Tab, visible and enabled, within the window and not a part of the focused control itself (an
// editable combo's line edit hands the focus straight back to it).
void moveFocusOn(QWidget* window);

} // namespace kv::ui
