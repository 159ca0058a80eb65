#pragma once
// Pieces the administration windows build alike: the copy progress bar, the folder picture of the
// "GÖZAT" buttons, password boxes masked with "*", labels named as their boxes, the key preview
// (Enter moves on, Esc closes).
#include <QImage>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;
class QuintosXPProgressBar;

namespace kv::admin {

// The bar the copy moves: metallic, red, with its percentage.
QuintosXPProgressBar* makeCopyBar(QWidget* parent);
// Sets the bar's value (0 to 100) and draws it at once.
void setBarValue(QuintosXPProgressBar* bar, int value);

// A yellow folder, 16 x 16, for the folder and file choosers' buttons.
QImage folderPicture();

// Shows every character of `box` as "*".
void maskWithStars(QLineEdit* box, bool masked = true);

// A label for `box`: its buddy, and its text (without the colon and blanks) as the box's
// accessible name.
QLabel* labelFor(QWidget* parent, const QString& text, QWidget* box);

// The window sees every key before its controls: Enter moves the focus on as Tab does (and inserts
// nothing), Esc closes the window. Covers the controls the window holds when it is called.
void installKeyPreview(QWidget* window);

} // namespace kv::admin
