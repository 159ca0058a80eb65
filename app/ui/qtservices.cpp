#include "ui/qtservices.h"

#include "faces.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTranslator>

namespace kv::ui {

using kv::core::MsgAnswer;
using kv::core::MsgButtons;
using kv::core::MsgIcon;

MsgAnswer QtPrompter::show(MsgIcon icon, const QString& title, const QString& text, MsgButtons buttons)
{
    // The box is parented to the active window so that it is modal over it; when there is none,
    // the parent is null.
    QMessageBox box(QApplication::activeWindow());
    // An empty title falls back to the program title.
    box.setWindowTitle(title.isEmpty() ? QString::fromLatin1(kv::core::kProgramTitle) : title);
    box.setText(text);
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    switch (buttons) {
    case MsgButtons::Ok:
        ok = box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
        break;
    case MsgButtons::OkCancel:
        ok = box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("İptal"), QMessageBox::RejectRole);
        break;
    case MsgButtons::YesNo:
        yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
        break;
    case MsgButtons::YesNoCancel:
        yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
        cancel = box.addButton(QStringLiteral("İptal"), QMessageBox::RejectRole);
        break;
    }
    // Each button set has exactly one of Ok and Yes, and that button is the default.
    box.setDefaultButton(ok ? ok : yes);
    // Esc maps to Cancel when the set has it, else to No; the Ok-only set gets no escape button
    // here.
    if (cancel)
        box.setEscapeButton(cancel);
    else if (no)
        box.setEscapeButton(no);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Each test also checks that the button exists, because a null clickedButton() would otherwise
    // match a button the set does not have.
    if (clicked == yes && yes)
        return MsgAnswer::Yes;
    if (clicked == no && no)
        return MsgAnswer::No;
    if (clicked == cancel && cancel)
        return MsgAnswer::Cancel;
    if (clicked == ok && ok)
        return MsgAnswer::Ok;
    // Closed without a button: the escape answer.
    return cancel ? MsgAnswer::Cancel : (no ? MsgAnswer::No : MsgAnswer::Ok);
}

// This tells the running event loop to return 0.
void QtLifecycle::quit() { QCoreApplication::exit(0); }

void QtLifecycle::restartStartSequence()
{
    // With no callback set, restarting does nothing.
    if (onRestart)
        onRestart();
}

bool QtLauncher::startProgram(const QString& absolutePath, const QStringList& arguments)
{
    // Only a program given by absolute path that exists: no search path, no shell.
    const QFileInfo info(absolutePath);
    // Relative paths, folders, missing files and files without execute permission are refused
    // before anything is started.
    if (!info.isAbsolute() || !info.isFile() || !info.isExecutable())
        return false;
    // The program is started detached, with its own folder as the working directory; the result
    // only tells whether it could be started.
    return QProcess::startDetached(info.absoluteFilePath(), arguments, info.absolutePath());
}

bool QtLauncher::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

QString QtFileChooser::openFile(const QString& title, const QString& filter, const QString& folder)
{
    // An empty string means the user cancelled.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
}

QString QtFileChooser::saveFile(const QString& title, const QString& filter, const QString& proposed,
                               const QString& defaultSuffix)
{
    // Without a suffix the static dialog, which may be the desktop's, is enough.
    if (defaultSuffix.isEmpty())
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, proposed, filter);
    QFileDialog dialog(QApplication::activeWindow(), title, proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // Qt's own dialog adds the suffix before it asks whether to replace an existing file; a
    // desktop's dialog asks about the name as typed and would let "<name>.<suffix>" be replaced
    // unasked.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // A cancelled dialog gives an empty string, as the static calls do.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

QString QtFileChooser::chooseFolder(const QString& title, const QString& folder)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, folder);
}

void installTurkishTranslations(QApplication& app)
{
    // The translator is owned by the application; it is deleted again when the file cannot be
    // loaded, so no empty translator is installed.
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_tr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

void installFontSubstitutions()
{
    kv::kit::registerStandInFaces();
}

} // namespace kv::ui
