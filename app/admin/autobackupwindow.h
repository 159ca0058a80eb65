#pragma once
// The automatic backup on closing (CopyOto): shown by the main window's "Kapat", it proposes the
// backup file's name from the settings' backup folder, starts the copy by itself 100 ms after it
// is shown (or on "Yedekle", whichever comes first, once), reports the result and ends the
// program, whether or not the copy worked.
#include <QDialog>
#include <QTimer>

class QLineEdit;
class QuintosXPProgressBar;

namespace kv::ui {
class AppContext;
}

namespace kv::admin {

class AutoBackupWindow : public QDialog {
    Q_OBJECT
public:
    explicit AutoBackupWindow(kv::ui::AppContext& ctx, QWidget* parent = nullptr);

    static constexpr const char* kName = "CopyOto";

    // Activation: reads the backup folder and proposes the backup file's name.
    void activate();
    // The timer's first tick or "Yedekle": the backup, then the end of the program (once).
    void backUpAndEnd();

    QString Filepath; // the database file
    QString txtSurucu; // the configured backup folder
    QTimer Timer1;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Controls.
    QWidget* yedeklefrm = nullptr;
    QLineEdit* Destinationpath = nullptr;
    QuintosXPProgressBar* ProgressBar = nullptr;
    QWidget* Copy = nullptr;

    kv::ui::AppContext& m_ctx;
    bool m_started = false;
    bool m_ending = false;
};

using CopyOto = AutoBackupWindow;

} // namespace kv::admin
