#pragma once
// The backup and restore window (CopyFile). In backup mode, modal over the main window, it copies
// the database file into a backup file whose name it proposes from the settings' backup folder. In
// restore mode the main window has gone, and every way out (a restore, "HAYIR", "İptal", closing)
// starts the start sequence again.
#include <QDialog>

class QLineEdit;
class QuintosXPProgressBar;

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

    // The configured backup folder (the settings row's oto_yedek), read at activation.
    QString txtSurucu;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Controls.
    QLineEdit* Destinationpath = nullptr;
    QLineEdit* Filepath = nullptr;
    QWidget* yedeklefrm = nullptr;
    QWidget* yuklefrm = nullptr;
    QWidget* geriyuklefrm = nullptr;
    QWidget* FrameProwlex1 = nullptr;
    QWidget* MyButton7 = nullptr;
    QWidget* Copy = nullptr;
    QWidget* RuvexXPButton3 = nullptr;
    QWidget* MyButton3 = nullptr;
    QWidget* Command3 = nullptr;
    QWidget* RuvexXPButton4 = nullptr;
    QWidget* RuvexXPButton1 = nullptr;
    QWidget* RuvexXPButton2 = nullptr;
    QuintosXPProgressBar* ProgressBar = nullptr;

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
