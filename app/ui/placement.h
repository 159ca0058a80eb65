#pragma once
// Where windows of the program open.
class QWidget;

namespace kv::ui {

// Centres `window` (its frame) in the free area of its screen each time the program shows it; not
// when the desktop shows it again, e.g. after it was minimised.
void openCentred(QWidget* window);

} // namespace kv::ui
