#pragma once
// The barcode label of one document (ActiveReport4, "DEFTER VE EVRAK BARKOD"): a custom page of
// 3440 × 1600 twips without margins, everything in its page header. Across the top the
// institution's name, white on black; then the counterparty, the sequence number with the entry
// date and time, the subject, the department, and the attachments, kind and (incoming labels
// only) the document's number and date; across the bottom the Code 93 barcode with its text
// beneath and a box saying "GELEN" or "GİDEN".
#include "core/prints.h"
#include "report/layout.h"

namespace kv::report {

// The stored label. Its items stand where the stored layout puts them relative to one another;
// the whole block is moved left so that it lies on the label, centred across its width.
Layout labelLayout();
// Horizontal distance the stored positions are moved by (twips, to the left).
inline constexpr int kLabelShift = 923;

// A copy of the stored label filled with `values`: every filled item gets its value anew, and
// the document line shows on incoming labels only.
Layout filledLabelLayout(const kv::core::LabelValues& values);

} // namespace kv::report
