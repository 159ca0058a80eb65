#include "ui/controls.h"

#include "faces.h"
#include "frameprowlex.h"
#include "olecolor.h"
#include "propertybag.h"
#include "quintosxpprogressbar.h"
#include "vrbutton.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace kv::ui {

namespace {

// What a window's stored layout holds for a button of each look: the style, the colour scheme that
// style starts with and that scheme's back colour (a loaded button keeps its stored colours).
struct StoredLook {
    vrbutton::enumButtonStlyes style;
    vrbutton::enumXPThemeColors scheme;
    quint32 backColor;
};

StoredLook storedLook(ButtonLook look)
{
    switch (look) {
    case ButtonLook::Office2003: return {vrbutton::eOffice2003, vrbutton::ecsBlue, 0xFCE1CA};
    case ButtonLook::Outlook2007: return {vrbutton::eOutlook2007, vrbutton::ecsBlue, 0xFFD1AD};
    case ButtonLook::VistaAero: break;
    }
    return {vrbutton::eVistaAero, vrbutton::ecsSilver, 0xE3E3E3};
}

} // namespace

vrbutton* makeButton(QWidget* parent, const ButtonSpec& spec)
{
    auto* b = new vrbutton(parent);
    b->setObjectName(spec.objectName);
    // The button is loaded from stored values, as every button of a window's layout is: what the
    // bag leaves out takes the stored defaults (pictures lighten on hover and darken when pressed).
    const StoredLook look = storedLook(spec.look);
    QFont font = b->font(); // the window's font, in Tahoma (drawn in its stand-in face)
    font.setFamilies(kv::kit::familiesFor(QStringLiteral("Tahoma")));
    kv::kit::PropertyBag bag;
    bag.write(QStringLiteral("ButtonStyle"), int(look.style));
    bag.write(QStringLiteral("Enabled"), spec.enabled);
    bag.write(QStringLiteral("Font"), font);
    bag.write(QStringLiteral("BackColor"), qint32(look.backColor));
    bag.write(QStringLiteral("Caption"), spec.caption);
    if (!spec.picture.isNull()) {
        bag.write(QStringLiteral("PictureNormal"), spec.picture);
        if (!spec.caption.trimmed().isEmpty())
            bag.write(QStringLiteral("PictureAlign"), int(vrbutton::epLeftEdge));
    }
    if (!spec.toolTip.isEmpty()) {
        bag.write(QStringLiteral("ToolTip"), spec.toolTip);
        bag.write(QStringLiteral("TooltipIcon"), int(vrbutton::TTIconInfo));
        bag.write(QStringLiteral("TooltipType"), int(vrbutton::TooltipBalloon));
    }
    if (spec.dropDownArrow) {
        bag.write(QStringLiteral("DropDownSymbol"), int(vrbutton::ebsArrowDown));
        bag.write(QStringLiteral("DropDownSeparator"), true);
    }
    bag.write(QStringLiteral("ColorScheme"), int(look.scheme));
    b->loadProperties(bag);
    return b;
}

void onClick(vrbutton* button, std::function<void()> handler)
{
    QObject::connect(button, &vrbutton::Click, button, [h = std::move(handler)] { h(); });
}

QImage calendarAddPicture()
{
    // 16 x 16, transparent around the glyph; whole-pixel rectangles only.
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.fillRect(1, 2, 12, 11, QColor(96, 96, 96));      // page outline
    p.fillRect(2, 5, 10, 7, QColor(255, 255, 255));    // page
    p.fillRect(2, 3, 10, 2, QColor(192, 0, 0));        // red header
    p.fillRect(3, 1, 2, 3, QColor(64, 64, 64));        // rings
    p.fillRect(9, 1, 2, 3, QColor(64, 64, 64));
    for (int row = 0; row < 2; ++row)                  // days
        for (int col = 0; col < 3; ++col)
            p.fillRect(3 + col * 3, 6 + row * 3, 2, 2, QColor(160, 160, 160));
    p.fillRect(9, 8, 7, 7, QColor(255, 255, 255));     // plus, on a white patch
    p.fillRect(12, 9, 1, 5, QColor(0, 128, 0));
    p.fillRect(10, 11, 5, 1, QColor(0, 128, 0));
    p.end();
    return img;
}

FrameProwlex* makeFrame(QWidget* parent, const QString& objectName, const QString& caption, const FrameColours& colours)
{
    auto* f = new FrameProwlex(parent);
    f->setObjectName(objectName);
    kv::kit::PropertyBag bag;
    QFont font(QStringLiteral("Tahoma"), 9);
    font.setBold(true);
    bag.write(QStringLiteral("Caption"), caption);
    bag.write(QStringLiteral("Enabled"), true);
    bag.write(QStringLiteral("EnableGradient"), true);
    bag.write(QStringLiteral("Button"), false);
    bag.write(QStringLiteral("ButtonPin"), false);
    bag.write(QStringLiteral("HeaderGradientBottom"), colours.HeaderGradientBottom.value_or(kFrameRed));
    const std::pair<const char*, const std::optional<kv::kit::OleColor>*> stored[] = {
        {"BackColor", &colours.BackColor},
        {"BorderColor", &colours.BorderColor},
        {"ButtonColor", &colours.ButtonColor},
        {"ButtonHighlightColor", &colours.ButtonHighlightColor},
    };
    for (const auto& [name, colour] : stored)
        if (colour->has_value())
            bag.write(QString::fromLatin1(name), **colour);
    bag.write(QStringLiteral("GradientBottom"), kv::kit::rgbOle(255, 255, 255));
    bag.write(QStringLiteral("Font"), font);
    bag.write(QStringLiteral("FontSize"), 9);
    bag.write(QStringLiteral("FontBold"), true);
    f->LoadFrame(bag);
    // Children go below the header.
    auto* layout = new QVBoxLayout(f);
    layout->setContentsMargins(4, FrameProwlex::HeaderHeight / FrameProwlex::TwipsPerPixel + 6, 4, 4);
    return f;
}

QuintosXPProgressBar* makeWaitingBar(QWidget* parent, const QString& objectName)
{
    auto* p = new QuintosXPProgressBar(parent);
    p->setObjectName(objectName);
    kv::kit::PropertyBag bag;
    bag.write(QStringLiteral("AutoScroll"), true);
    bag.write(QStringLiteral("Scrolling"), int(QuintosXPProgressBar::ccScrollingSearch));
    bag.write(QStringLiteral("ShowText"), true);
    p->ReadProperties(bag);
    return p;
}

QuintosXPProgressBar* makeProgressBar(QWidget* parent, const QString& objectName, std::optional<quint32> colour)
{
    auto* p = new QuintosXPProgressBar(parent);
    p->setObjectName(objectName);
    kv::kit::PropertyBag bag;
    bag.write(QStringLiteral("Scrolling"), int(QuintosXPProgressBar::ccScrollingMetallic));
    if (colour)
        bag.write(QStringLiteral("Color"), qint64(*colour));
    bag.write(QStringLiteral("ShowText"), true);
    p->ReadProperties(bag);
    return p;
}

void setProgressValue(QuintosXPProgressBar* bar, int value)
{
    // The same value again changes nothing on the bar: it is not drawn again.
    if (bar->value() != value)
        bar->setValue(value);
}

void setLabelFor(QLabel* label, QWidget* box)
{
    label->setBuddy(box);
    // Qt names a box after the buddy label beside it, but a list or a table by its own name only.
    if (label->parentWidget() != box->parentWidget() || qobject_cast<QAbstractItemView*>(box))
        box->setAccessibleName(label->text());
}

QLabel* labelFor(QWidget* parent, const QString& text, QWidget* box)
{
    auto* label = new QLabel(text, parent);
    setLabelFor(label, box);
    return label;
}

void setComboBoxName(QComboBox* box, const QString& name)
{
    box->setAccessibleName(name);
    // Screen readers find a combo box's label among the labels beside it (its siblings).
    auto* label = new QLabel(name, box->parentWidget());
    label->setObjectName(box->objectName() + QStringLiteral("Name"));
    label->setBuddy(box);
    label->hide();
}

} // namespace kv::ui
