#pragma once
// The settings window (sira, "Ayarlar"): the two sequence counters, the settings row (institution
// name, mail account, connection fields, backup folder). Every group of boxes is shown read-only
// with its " Düzenle" button, which opens the boxes and gives way to its " Kaydet" button; a save
// writes the group's table and reads it again. The three groups of the settings row share the row:
// a save of any of them writes every box of the row. Pending edits are written when the window
// closes as well. The two passwords go to the secret store, never into the row in the clear.
#include "admin/settingssecrets.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QTabWidget;

namespace kv::ui {
class AppContext;
}

namespace kv::admin {

class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit SettingsWindow(kv::ui::AppContext& ctx, QWidget* parent = nullptr);

    static constexpr const char* kName = "sira";

    // The edit-in-place groups.
    enum class Pair { Incoming, Outgoing, Mail, Connection, Backup };
    // " Düzenle": opens the group's boxes, shows its " Kaydet".
    void edit(Pair pair);
    // " Kaydet": writes the group's table, reads it again, closes the boxes.
    void save(Pair pair);
    // " GÖZAT": chooses the backup folder.
    void browse();
    // Activation: reads the counters and the settings row into the boxes.
    void activate();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    // Controls.
    QTabWidget* XTab1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QWidget* duzenle = nullptr;
    QWidget* kaydet = nullptr;
    QWidget* duzenle2 = nullptr;
    QWidget* kaydet2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* xpText1 = nullptr;
    QLineEdit* xpText2 = nullptr;
    QLineEdit* xpText3 = nullptr;
    QLineEdit* xpText4 = nullptr;
    QCheckBox* Check1 = nullptr;
    QWidget* vrbutton1 = nullptr;
    QWidget* vrbutton2 = nullptr;
    QLineEdit* sunucutext = nullptr;
    QLineEdit* porttext = nullptr;
    QLineEdit* parolatext = nullptr;
    QLineEdit* veriyoltext = nullptr;
    QWidget* vrbutton3 = nullptr;
    QWidget* vrbutton4 = nullptr;
    QLineEdit* Destinationpath = nullptr;
    QWidget* MyButton7 = nullptr;
    QWidget* vrbutton6 = nullptr;
    QWidget* TvButton6 = nullptr;

    struct PairControls {
        QWidget* editButton;
        QWidget* saveButton;
        QList<QLineEdit*> boxes;
    };
    PairControls controls(Pair pair) const;
    void build();
    void readCounters();
    void readSettingsRow();
    kv::data::SettingsRecord boxesRecord() const;
    void saveCounter(Pair pair);
    void saveSettingsRow();
    void setEditing(Pair pair, bool on);
    bool editing(Pair pair) const;

    kv::ui::AppContext& m_ctx;
    LoadedSettings m_settings;
    QString m_shownCounter[2];
    bool m_closing = false;
};

using sira = SettingsWindow;

} // namespace kv::admin
