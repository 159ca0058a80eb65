#pragma once
// Where windows of the program open.
class QWidget;

namespace kv::ui {

// Moves `window` so that it stands in the middle of the free area of its screen.
void centreOnScreen(QWidget* window);
// Centres `window` on its screen each time the program shows it.
void openCentred(QWidget* window);

} // namespace kv::ui
