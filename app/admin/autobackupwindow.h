#pragma once
// The automatic backup on closing (CopyOto): shown by the main window's "Kapat", it proposes the
// backup file's name from the settings' backup folder, starts the copy by itself 100 ms after it
// is shown (or on "Yedekle", whichever comes first, once), reports the result and ends the
// program, whether or not the copy worked.
#include <QDialog>
#include <QTimer>

class FrameProwlex;
class QLineEdit;
class QuintosXPProgressBar;
class vrbutton;

namespace kv::ui {
class AppContext;
}

namespace kv::admin {

class AutoBackupWindow : public QDialog {
    Q_OBJECT
public:
    explicit AutoBackupWindow(kv::ui::AppContext& ctx, QWidget* parent = nullptr);

    static constexpr const char* kName = "CopyOto";

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Activation: reads the backup folder and proposes the backup file's name.
    void activate();
    // The timer's first tick or "Yedekle": the backup, then the end of the program (once).
    void backUpAndEnd();

    // Controls.
    FrameProwlex* yedeklefrm = nullptr;          // the panel, "Yedek Oluşturma"
    QLineEdit* Destinationpath = nullptr;        // "Yedeklenecek Klasör :": the file to write
    QuintosXPProgressBar* ProgressBar = nullptr; // the copy's progress
    vrbutton* Copy = nullptr;                    // "Yedekle"
    QTimer Timer1;                               // starts the backup, once

    QString Filepath;  // the database file
    QString txtSurucu; // the configured backup folder

    kv::ui::AppContext& m_ctx;
    bool m_started = false;
    bool m_ending = false;
};

using CopyOto = AutoBackupWindow;

} // namespace kv::admin
