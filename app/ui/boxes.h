#pragma once
// The plain boxes the windows build from: text boxes and date pickers with their object names, the
// texts of a window's tables of captions, and the wait cursor while a window works.
#include <QString>

class QDateEdit;
class QLineEdit;
class QWidget;

namespace kv::ui {

// A caption, heading or message of a window's table, written in the source as UTF-8.
inline QString u8(const char* text) { return QString::fromUtf8(text); }

// A text box named `name` holding `text`.
QLineEdit* makeBox(QWidget* parent, const QString& name, const QString& text = {}, bool readOnly = false);

// A date picker named `name`: day, month and four-digit year (dd.MM.yyyy), with a calendar that
// drops down.
QDateEdit* makeDatePicker(QWidget* parent, const QString& name);

// The wait cursor over every window of the program for as long as it lives: a window that works
// for a while (prints, reads a page, scans) shows it, whatever way the work ends.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace kv::ui
