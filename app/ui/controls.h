#pragma once
// The one place where windows create their buttons, header frames and progress bars, so that
// every window draws them the same way.
#include "frameprowlex.h"
#include "olecolor.h"
#include "quintosxpprogressbar.h"
#include "vrbutton.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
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

vrbutton* makeButton(QWidget* parent, const ButtonSpec& spec);
void onClick(vrbutton* button, std::function<void()> handler);

// A small picture for picture buttons: a calendar page with a plus sign (adds a period).
QImage calendarAddPicture();

// Colours a window's layout stores for one header frame (OLE colours). A colour left unset keeps the
// frame's own default; the header's lower gradient colour is red (192, 0, 0) unless set.
struct FrameColours {
    std::optional<kv::kit::OleColor> BackColor;
    std::optional<kv::kit::OleColor> BorderColor;
    std::optional<kv::kit::OleColor> ButtonColor;
    std::optional<kv::kit::OleColor> ButtonHighlightColor;
    std::optional<kv::kit::OleColor> HeaderGradientBottom;
};
// Red (192, 0, 0), the colour most stored frames use.
inline constexpr kv::kit::OleColor kFrameRed = kv::kit::rgbOle(192, 0, 0);

// A captioned header panel that holds child widgets (add them to the returned widget's layout).
FrameProwlex* makeFrame(QWidget* parent, const QString& objectName, const QString& caption, const FrameColours& colours = {});

// The animated waiting bar (" Lütfen Bekleyiniz...").
QuintosXPProgressBar* makeWaitingBar(QWidget* parent, const QString& objectName);

// A progress bar in the metallic style with its percentage as text ("40 %"), at 0; its Value
// (0 to 100) is set through setProgressValue. `colour`, when given, is the bar's stored Color (an
// OLE colour).
QuintosXPProgressBar* makeProgressBar(QWidget* parent, const QString& objectName, std::optional<quint32> colour = std::nullopt);
void setProgressValue(QuintosXPProgressBar* bar, int value);

// Ties a caption to the box it names: the label becomes the box's buddy, and the box is named by the
// label's text as it stands (colon included), as a screen reader names a box by the label beside
// it. Where the label stands in another container than the box, or the box is a list or a table
// (which Qt names by its own name only), that text is set as the box's accessible name.
void setLabelFor(QLabel* label, QWidget* box);
// A new label in `parent` with `text`, tied to `box` as setLabelFor ties it.
QLabel* labelFor(QWidget* parent, const QString& text, QWidget* box);

// Names a combo box for screen readers where no label stands beside it in its own container. On
// this platform a combo box is announced by the text it shows, whatever accessible name it has; so
// besides that name it gets a label that is never shown, which it is labelled by.
void setComboBoxName(QComboBox* box, const QString& name);

} // namespace kv::ui
