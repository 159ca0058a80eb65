#pragma once
// A multi-line text box: Tab leaves it, its text keeps line breaks as CR LF, and it shows a
// vertical scroll bar.
#include <QPlainTextEdit>

namespace kv::ui {

class MultiLineBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineBox(QWidget* parent = nullptr, int lines = 3);
    QString text() const;
    void setText(const QString& text);
};

} // namespace kv::ui
