#pragma once
// Common ground of the registration windows: the window sees Enter and Esc before its controls
// do (Enter moves to the next field, Esc closes, unless a window handles Enter otherwise), and the
// multi-line text box whose text keeps CR LF line breaks.
#include "ui/multilinebox.h"

#include <QDialog>
#include <QImage>

namespace kv::registration {

class RecordDialog : public QDialog {
    Q_OBJECT
public:
    explicit RecordDialog(QWidget* parent = nullptr);

protected:
    // Puts the key preview on the window and every control it holds now; call after building.
    void installKeyPreview();
    // Enter anywhere in the window; by default the focus moves to the next control in tab order.
    virtual void enterPressed();
};

using kv::ui::MultiLineBox;

} // namespace kv::registration
