/*
 * Routes Enter through the key preview to virtual enterPressed, whose default moves focus to the
 * next control.
 */
#include "registration/recorddialog.h"

#include "ui/keypreview.h"

namespace kv::registration {

RecordDialog::RecordDialog(QWidget* parent) : QDialog(parent) {}

void RecordDialog::installKeyPreview()
{
    kv::ui::installKeyPreview(this, {.enter = [this](QObject*) { enterPressed(); }});
}

void RecordDialog::enterPressed() { focusNextChild(); }

} // namespace kv::registration
