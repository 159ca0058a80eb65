// What screen readers and automation see of the button: a push button, a check box or an option
// button (by Mode), named by its caption as drawn (or by its tooltip when it shows no caption), with
// its enabled, focus, pressed and checked state, and a press action that clicks it.
#include "buttonimpl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>

#include <mutex>

namespace {

// The caption as the user reads it: every '&' is dropped and the character after it kept (so "&&"
// reads as one '&'), a trailing '&' is dropped, the blanks around the text are left out.
QString spokenCaption(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (++i == caption.size())
                break;
        }
        out.append(caption.at(i));
    }
    return out.trimmed();
}

} // namespace

class Button::Accessible : public QAccessibleWidget {
public:
    explicit Accessible(Button* b) : QAccessibleWidget(b, QAccessible::Button) {}

    QAccessible::Role role() const override
    {
        switch (button()->m_Mode) {
        case ebmCheckBox: return QAccessible::CheckBox;
        case ebmOptionButton: return QAccessible::RadioButton;
        default: return QAccessible::Button;
        }
    }

    QString text(QAccessible::Text t) const override
    {
        const Button* b = button();
        switch (t) {
        case QAccessible::Name: {
            QString name = b->accessibleName();
            if (name.isEmpty())
                name = spokenCaption(b->m_Caption);
            if (name.isEmpty())
                name = b->m_ToolTip.trimmed();
            return name;
        }
        case QAccessible::Description:
            return b->accessibleDescription().isEmpty() ? b->m_ToolTip : b->accessibleDescription();
        case QAccessible::Accelerator:
            return accessKeySequence().toString(QKeySequence::NativeText);
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const Button* b = button();
        if (b->ButtonState == eStateDown)
            s.pressed = true;
        if (isCheckable()) {
            s.checkable = true;
            s.checked = b->m_Value;
        }
        if (b->DisplayAsDefault)
            s.defaultButton = true;
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names{pressAction()};
        if (button()->m_Mode == ebmCheckBox)
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        // A check box's click is its toggle: both switch Value and raise Click.
        if (action == pressAction() || (action == toggleAction() && button()->m_Mode == ebmCheckBox))
            button()->AccessibleClick();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction()) {
            const QKeySequence key = accessKeySequence();
            return key.isEmpty() ? QStringList() : QStringList{key.toString(QKeySequence::NativeText)};
        }
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    Button* button() const { return static_cast<Button*>(widget()); }
    bool isCheckable() const { return button()->m_Mode == ebmCheckBox || button()->m_Mode == ebmOptionButton; }
    QKeySequence accessKeySequence() const
    {
        const QChar key = button()->m_AccessKey;
        return key.isNull() ? QKeySequence() : QKeySequence(int(Qt::ALT) | int(key.toUpper().unicode()));
    }
};

void Button::InstallAccessibility()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QAccessible::installFactory([](const QString& name, QObject* object) -> QAccessibleInterface* {
            if (name != QLatin1String(KV_BUTTON_STR(KV_BUTTON_CLASS)))
                return nullptr;
            auto* b = qobject_cast<Button*>(object);
            return b ? new Accessible(b) : nullptr;
        });
    });
}

void Button::NotifyAccessible(AccessibleChange what)
{
    if (m_Loading)
        return;
    switch (what) {
    case AccessibleChange::Name: {
        QAccessibleEvent e(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
        break;
    }
    case AccessibleChange::Description: {
        QAccessibleEvent e(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&e);
        // A button that shows no caption is named by its tooltip.
        if (accessibleName().isEmpty() && spokenCaption(m_Caption).isEmpty()) {
            QAccessibleEvent n(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&n);
        }
        break;
    }
    case AccessibleChange::Checked:
    case AccessibleChange::Checkable: {
        QAccessible::State changed;
        changed.checked = true;
        changed.checkable = what == AccessibleChange::Checkable;
        QAccessibleStateChangeEvent e(this, changed);
        QAccessible::updateAccessibility(&e);
        break;
    }
    }
}
