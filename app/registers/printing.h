#pragma once
// The two prints of the program: a register (PreviewRegister) and a document's barcode label
// (PrintBarcodeLabel), each shown in the print preview from which the user prints it.
#include "report/labellayout.h"
#include "report/run.h"
#include "ui/appcontext.h"

#include <memory>

class QWidget;

namespace kv::registers {

// The run of a register: its statement's rows (read whole, dates shown dd.mm.yyyy) in the
// direction's register layout with the title, subtitle and font size of `request`. Null when the
// statement fails (its error has been reported).
std::shared_ptr<const kv::report::Run> registerRun(kv::data::Database& db, const kv::ui::RegisterRequest& request);

// PreviewRegister: the register in the preview, modal or not as the request says (see
// Extensions::previewRegister). A preview of the same register layout that is still open is
// closed first: each layout exists once. A modeless preview is not `parent`'s child: it stays open
// when `parent` closes.
kv::ui::RegisterPreview PreviewRegister(kv::ui::AppContext& ctx, const kv::ui::RegisterRequest& request, QWidget* parent);

// The label's values from a label record.
kv::report::LabelValues labelValues(const kv::ui::LabelRecord& record);
// The run of one label.
std::shared_ptr<const kv::report::Run> labelRun(const kv::ui::LabelRecord& record);
// PrintBarcodeLabel: the label in the preview, modally; returns when the preview has closed.
void PrintBarcodeLabel(kv::ui::AppContext& ctx, const kv::ui::LabelRecord& record, QWidget* parent);

} // namespace kv::registers
