#pragma once
// A text box whose names are kept in Turkish upper case: each typed character is upper-cased by
// the language-neutral rule as it is typed, and when the box loses the focus its whole text goes
// through the Turkish upper-casing (i -> İ, the rest upper-cased).
#include <QLineEdit>

namespace kv::ui {

class TurkishUpperEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

} // namespace kv::ui
