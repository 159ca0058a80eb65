#pragma once
// Boxes whose names are kept in Turkish capitals: each typed character is upper-cased the Turkish
// way as it is typed (i -> İ, ı -> I, ş -> Ş, ...), and when the box loses the focus its whole text
// goes through the Turkish upper-casing as well (for text that arrived without key presses, such
// as pasted text).
#include "ui/multilinebox.h"

#include <QLineEdit>

namespace kv::ui {

// One line.
class TurkishUpperEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// Several lines, with a vertical scroll bar.
class TurkishUpperTextEdit : public MultiLineBox {
    Q_OBJECT
public:
    using MultiLineBox::MultiLineBox;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

} // namespace kv::ui
