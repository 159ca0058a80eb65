#pragma once
// The real services: Qt message boxes with Turkish buttons, file dialogs, starting programs and
// opening web pages, and the program's lifecycle.
#include "core/services.h"

#include <QApplication>

#include <functional>

namespace kv::ui {

class QtPrompter : public kv::core::Prompter {
public:
    kv::core::MsgAnswer show(kv::core::MsgIcon icon, const QString& title, const QString& text,
                             kv::core::MsgButtons buttons) override;
};

class QtLifecycle : public kv::core::Lifecycle {
public:
    void quit() override;
    void restartStartSequence() override;
    // What restarting the start sequence runs (set by the program at start).
    std::function<void()> onRestart;
};

class QtLauncher : public kv::core::Launcher {
public:
    bool startProgram(const QString& absolutePath, const QStringList& arguments) override;
    bool openUrl(const QUrl& url) override;
};

class QtFileChooser : public kv::core::FileChooser {
public:
    QString openFile(const QString& title, const QString& filter, const QString& folder) override;
    QString saveFile(const QString& title, const QString& filter, const QString& proposed,
                     const QString& defaultSuffix) override;
    QString chooseFolder(const QString& title, const QString& folder) override;
};

// Loads Qt's Turkish texts for standard buttons and dialogs.
void installTurkishTranslations(QApplication& app);
// Tahoma is drawn with DejaVu Sans Condensed (Tahoma's widths), Arial with Liberation Sans
// (kv::kit::registerStandInFaces).
void installFontSubstitutions();

} // namespace kv::ui
