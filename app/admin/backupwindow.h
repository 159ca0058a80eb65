#pragma once
// The backup and restore window (CopyFile). In backup mode, modal over the main window, it copies
// the database file into a backup file whose name it proposes from the settings' backup folder. In
// restore mode the main window has gone, and every way out (a restore, "HAYIR", "İptal", closing)
// starts the start sequence again.
#include <QDialog>

class FrameProwlex;
class QFrame;
class QLineEdit;
class QuintosXPProgressBar;
class vrbutton;

namespace kv::ui {
class AppContext;
}

namespace kv::admin {

class BackupWindow : public QDialog {
    Q_OBJECT
public:
    explicit BackupWindow(kv::ui::AppContext& ctx, QWidget* parent = nullptr);

    static constexpr const char* kName = "CopyFile";

    // Switches the window to restore mode (what writing its hidden mode box did): both paths
    // emptied, the backup panel and the bar hidden, the restore panel shown.
    void setRestoreMode();
    // Shows or hides the restore question over the restore panel.
    void showRestoreQuestion(bool shown);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Activation: reads the backup folder and proposes the backup file's name.
    void activate();

    // The handlers of the buttons.
    void chooseFolder();   // MyButton7
    void backUp();         // Copy "Yedekle"
    void answerYes();      // RuvexXPButton1 "EVET"
    void answerNo();       // RuvexXPButton2 "HAYIR"
    void chooseBackup();   // MyButton3
    void restore();        // Command3 "Geri Yükle"
    void leaveRestore();   // RuvexXPButton4 "İptal"

    // Controls.
    QLineEdit* Destinationpath = nullptr;        // "Yedeklenecek Klasör :": the file to write
    QLineEdit* Filepath = nullptr;               // "Yüklenecek Veri Tabanı :": the file to read
    FrameProwlex* yedeklefrm = nullptr;          // the backup panel, "Yedek Oluşturma"
    FrameProwlex* yuklefrm = nullptr;            // the restore panel, "Yedekten Geri Yükleme"
    QFrame* geriyuklefrm = nullptr;              // the restore question
    FrameProwlex* FrameProwlex1 = nullptr;       // the notices, "UYARI !!!"
    vrbutton* MyButton7 = nullptr;               // "GÖZAT": the backup folder
    vrbutton* Copy = nullptr;                    // "Yedekle"
    vrbutton* RuvexXPButton3 = nullptr;          // "İptal" of the backup panel
    vrbutton* MyButton3 = nullptr;               // "GÖZAT": the backup file
    vrbutton* Command3 = nullptr;                // "Geri Yükle"
    vrbutton* RuvexXPButton4 = nullptr;          // "İptal" of the restore panel
    vrbutton* RuvexXPButton1 = nullptr;          // "EVET"
    vrbutton* RuvexXPButton2 = nullptr;          // "HAYIR"
    QuintosXPProgressBar* ProgressBar = nullptr; // the copy's progress

    // The configured backup folder (the settings row's oto_yedek), read at activation.
    QString txtSurucu;

    void build();
    // Starts the start sequence again and closes the window (once).
    void restartAndClose();
    void setBar(int value);

    kv::ui::AppContext& m_ctx;
    bool m_restoreMode = false;
    bool m_copying = false;
    bool m_restarted = false;
    // Where a backup goes when no destination is given: the user's home folder.
    QString m_fallbackFolder;
};

using CopyFile = BackupWindow;

} // namespace kv::admin
