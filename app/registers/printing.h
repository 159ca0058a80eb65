#pragma once
// The two prints of the program: a register (PreviewRegister) and a document's barcode label
// (PrintBarcodeLabel), each shown in the print preview from which the user prints it.
#include "report/labellayout.h"
#include "report/run.h"
#include "ui/appcontext.h"

#include <memory>

class QWidget;

namespace kv::registers {

class ReportPreview;

// The run of a register: its statement's rows (read whole, dates shown dd.mm.yyyy) in the
// direction's register layout with the title, subtitle and font size of `request`. Null when the
// statement fails (its error has been reported).
std::shared_ptr<const kv::report::Run> registerRun(kv::data::Database& db, const kv::core::RegisterRequest& request);

// PreviewRegister: the register's preview, not yet shown: the caller shows it modally when the
// request says so, otherwise beside the program's windows (see Extensions::previewRegister). A
// preview of the same register layout that is still open is closed first: each layout exists
// once. Null when the statement failed (its error has been shown).
ReportPreview* PreviewRegister(kv::ui::AppContext& ctx, const kv::core::RegisterRequest& request, QWidget* parent);

// The run of one label.
std::shared_ptr<const kv::report::Run> labelRun(const kv::core::LabelValues& label);
// PrintBarcodeLabel: the label's preview, not yet shown; the caller shows it modally.
ReportPreview* PrintBarcodeLabel(kv::ui::AppContext& ctx, const kv::core::LabelValues& label, QWidget* parent);

} // namespace kv::registers
