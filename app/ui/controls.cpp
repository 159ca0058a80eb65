#include "ui/controls.h"

#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::ui {

QWidget* makeButton(QWidget* parent, const ButtonSpec& spec)
{
    auto* b = new QPushButton(spec.caption, parent);
    b->setObjectName(spec.objectName);
    b->setToolTip(spec.toolTip);
    b->setEnabled(spec.enabled);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

void onClick(QWidget* button, std::function<void()> handler)
{
    if (auto* b = qobject_cast<QPushButton*>(button))
        QObject::connect(b, &QPushButton::clicked, b, [h = std::move(handler)] { h(); });
}

void setButtonEnabled(QWidget* button, bool enabled) { button->setEnabled(enabled); }

bool buttonEnabled(const QWidget* button) { return button->isEnabled(); }

QString buttonCaption(const QWidget* button)
{
    if (auto* b = qobject_cast<const QPushButton*>(button))
        return b->text();
    return {};
}

void clickButton(QWidget* button)
{
    if (auto* b = qobject_cast<QPushButton*>(button); b && b->isEnabled() && b->isVisible())
        b->click();
}

QWidget* makeFrame(QWidget* parent, const QString& objectName, const QString& caption)
{
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(objectName);
    new QVBoxLayout(g);
    return g;
}

QWidget* makeWaitingBar(QWidget* parent, const QString& objectName)
{
    auto* p = new QProgressBar(parent);
    p->setObjectName(objectName);
    p->setRange(0, 0);
    p->setFormat(QStringLiteral(" Lütfen Bekleyiniz..."));
    p->setTextVisible(true);
    return p;
}

} // namespace kv::ui
