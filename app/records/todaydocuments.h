#pragma once
// Today's documents of one main-window list and the day's printed register. The today button
// (MyButton6 incoming, MyButton7 outgoing) narrows the list to the documents entered on the day the
// main window took when it loaded, hides itself and shows the print button (MyButton9 / MyButton8)
// and the font-size chooser that both lists share (TextSize); the print button shows the day's
// register in its preview, after which the today button is back and the print button and the
// chooser are hidden.
#include <QObject>

class QComboBox;
class QWidget;
class vrbutton;

namespace kv::ui {
class AppContext;
}

namespace kv::records {

class Host;
class RecordList;

class TodayDocuments : public QObject {
    Q_OBJECT
public:
    TodayDocuments(kv::ui::AppContext& ctx, Host& host, RecordList& list, QComboBox* textSize, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The today button.
    void showToday();
    // The print button.
    void printRegister();
    // Shows the shared font-size chooser over the left part of this list's today button.
    void showTextSize();
    void placeTextSize();

    kv::ui::AppContext& m_ctx;
    Host& m_host;
    RecordList& m_list;
    QComboBox* m_textSize;
    QWidget* m_group = nullptr;
    vrbutton* m_today = nullptr;
    vrbutton* m_print = nullptr;
};

} // namespace kv::records
