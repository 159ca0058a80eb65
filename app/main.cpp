/*
 * Creates the Qt application and installs font substitutions and Turkish translations. It then
 * builds the platform services on the stack and passes them to runProgram, whose result becomes
 * the exit code. The lifecycle service is passed twice: once in the set of services and once on
 * its own.
 */
#include "admin/keychainstore.h"
#include "core/paths.h"
#include "core/services.h"
#include "program.h"
#include "ui/qtservices.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kv::core::kApplicationName));
    kv::ui::installFontSubstitutions();
    kv::ui::installTurkishTranslations(app);

    kv::ui::QtPrompter prompter;
    kv::core::SystemClock clock;
    kv::ui::QtLifecycle lifecycle;
    kv::ui::QtLauncher launcher;
    kv::ui::QtFileChooser files;
    kv::admin::KeychainSecretStore secrets;
    return kv::app::runProgram(app, {&prompter, &clock, &lifecycle, &launcher, &files, &secrets}, &lifecycle);
}
