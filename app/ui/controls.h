#pragma once
// The one place where windows create their buttons, header frames and progress bars, so that
// every window draws them the same way.
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

namespace kv::ui {

// Looks of the program's buttons.
enum class ButtonLook { VistaAero = 3, Office2003 = 5, Outlook2007 = 8 };

struct ButtonSpec {
    QString objectName;
    QString caption;
    ButtonLook look = ButtonLook::VistaAero;
    QString toolTip;       // shown as a balloon with the information icon
    bool dropDownArrow = false; // a down arrow beside the caption, with a separator
    bool enabled = true;
    QImage picture{};      // drawn on the button (PictureNormal); an alpha channel is respected
};

QWidget* makeButton(QWidget* parent, const ButtonSpec& spec);
void onClick(QWidget* button, std::function<void()> handler);
void setButtonEnabled(QWidget* button, bool enabled);
bool buttonEnabled(const QWidget* button);
QString buttonCaption(const QWidget* button);
QString buttonToolTip(const QWidget* button);
// The picture shown at the button's left edge beside its caption, or alone on a button without a
// caption; a null image removes it. buttonPicture: the picture shown.
void setButtonPicture(QWidget* button, const QImage& picture);
QImage buttonPicture(const QWidget* button);
// Simulates the user's click (for tests and keyboard shortcuts); does nothing when disabled.
void clickButton(QWidget* button);

// A small picture for picture buttons: a calendar page with a plus sign (adds a period).
QImage calendarAddPicture();

// A captioned header panel that holds child widgets (add them to the returned widget's layout).
QWidget* makeFrame(QWidget* parent, const QString& objectName, const QString& caption);

// The animated waiting bar (" Lütfen Bekleyiniz...").
QWidget* makeWaitingBar(QWidget* parent, const QString& objectName);

// Ties a caption to the box it names: the label becomes the box's buddy, and screen readers name
// the box after it (the label's text becomes the box's accessible name where the label stands in
// another container than the box, which screen readers would not look into).
void setLabelFor(QLabel* label, QWidget* box);

} // namespace kv::ui
