#pragma once
// The settings window (sira, "Ayarlar"): the two sequence counters, the settings row (institution
// name, mail account, connection fields, backup folder). Every group of boxes is shown read-only
// with its " Düzenle" button, which opens the boxes and gives way to its " Kaydet" button; a save
// writes the group's table and reads it again. The three groups of the settings row share the row:
// a save of any of them writes every box of the row. Pending edits are written when the window
// closes as well. The two passwords go to the secret store, never into the row in the clear.
#include "admin/settingssecrets.h"

#include <QDialog>

class FrameProwlex;
class QCheckBox;
class QLineEdit;
class QTabWidget;
class vrbutton;

namespace kv::ui {
class AppContext;
}

namespace kv::admin {

class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit SettingsWindow(kv::ui::AppContext& ctx, QWidget* parent = nullptr);

    static constexpr const char* kName = "sira";

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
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

    // Controls.
    QTabWidget* XTab1 = nullptr;          // the four tabs
    QLineEdit* Text1 = nullptr;           // "GELEN EVRAK SON SIRA NO :"
    QLineEdit* Text2 = nullptr;           // "GİDEN EVRAK SON SIRA NO :"
    vrbutton* duzenle = nullptr;          // " Düzenle" of Text1
    vrbutton* kaydet = nullptr;           // " Kaydet" of Text1
    vrbutton* duzenle2 = nullptr;         // " Düzenle" of Text2
    vrbutton* kaydet2 = nullptr;          // " Kaydet" of Text2
    QLineEdit* Text3 = nullptr;           // the institution's name on the reports
    QLineEdit* xpText1 = nullptr;         // "E-Posta Sunucu:"
    QLineEdit* xpText2 = nullptr;         // "Kullanıcı Adı:"
    QLineEdit* xpText3 = nullptr;         // "Parola:" of the mail account
    QLineEdit* xpText4 = nullptr;         // "Port:" of the mail server
    QCheckBox* Check1 = nullptr;          // "SSL Protokolü Kullan"
    vrbutton* vrbutton1 = nullptr;        // " Düzenle" of the institution and mail tab
    vrbutton* vrbutton2 = nullptr;        // " Kaydet" of the institution and mail tab
    QLineEdit* sunucutext = nullptr;      // "Evrak Sunucu:"
    QLineEdit* porttext = nullptr;        // "Port:"
    QLineEdit* parolatext = nullptr;      // "Parola:"
    QLineEdit* veriyoltext = nullptr;     // "Veritabanı Yolu:"
    vrbutton* vrbutton3 = nullptr;        // " Düzenle" of the connection tab
    vrbutton* vrbutton4 = nullptr;        // " Kaydet" of the connection tab
    QLineEdit* Destinationpath = nullptr; // the backup folder
    vrbutton* MyButton7 = nullptr;        // " GÖZAT"
    vrbutton* vrbutton6 = nullptr;        // " Düzenle" of the backup tab
    vrbutton* TvButton6 = nullptr;        // " Kaydet" of the backup tab

    struct PairControls {
        vrbutton* editButton;
        vrbutton* saveButton;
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
