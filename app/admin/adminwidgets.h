#pragma once
// Pieces the administration windows build alike: the copy progress bar, the folder picture of the
// "GÖZAT" buttons, password boxes masked with "*".
#include <QImage>
#include <QString>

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

} // namespace kv::admin
