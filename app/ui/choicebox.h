#pragma once
// A drop-down list that takes no typing yet can show a text of its own (a proposed value that is
// not listed, or nothing until a choice is made). It behaves as a list: a click on its text opens
// the list, and typed letters choose the next entry that begins with them (letters typed in quick
// succession search for the whole prefix; the same letter again moves on to the next entry with
// it). Letter case is ignored the Turkish way.
#include <QComboBox>
#include <QElapsedTimer>

namespace kv::ui {

class ChoiceBox : public QComboBox {
    Q_OBJECT
public:
    explicit ChoiceBox(QWidget* parent = nullptr);

    // The text shown, without choosing an entry.
    void showText(const QString& text);
    // Chooses the entry that the typed text leads to; false when none does.
    bool keyboardSearch(const QString& typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Keys typed while the box has the focus reach the box itself (its text field hands the focus
    // to it), so the letters are taken here as well as in the text field.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool takeLetter(const QKeyEvent* event);

    QString m_search;
    QElapsedTimer m_lastKey;
};

} // namespace kv::ui
