// What screen readers and automation see of both builds of the button (TvButton in the control
// library, vrbutton in the program's static library): role, name, description, state, actions and
// change notifications, all read through QAccessible as an assistive tool reads them.
#include "tvbutton.h"
#include "vrbutton.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleBridge>
#include <QAccessibleBridgePlugin>
#include <QSignalSpy>
#include <QtPlugin>
#include <QtTest>

#include <functional>

namespace {

// Change notifications as the bridge to a screen reader receives them.
struct Notice {
    // The object the event names; noticesFor matches it by pointer, so notices for the host window
    // or another button never count for a button.
    QObject* object;
    QAccessible::Event type;
    // Filled only for StateChanged events; for every other type it stays a default State with no
    // flags set.
    QAccessible::State changed;
};
// One list shared by the whole test run, because the bridge is a free-standing object with no link
// to the running test. init empties it before each row, and notifications also empties it between
// its steps.
QList<Notice>& notices()
{
    static QList<Notice> list;
    return list;
}
// Runs for every accessibility update the bridge receives. It copies the object, the type and the
// changed flags out of the event, because the event itself is not kept.
void recordNotice(const QAccessibleEvent* e)
{
    QAccessible::State changed;
    if (e->type() == QAccessible::StateChanged)
        changed = static_cast<const QAccessibleStateChangeEvent*>(e)->changedStates();
    notices().append({e->object(), e->type(), changed});
}
// Keeps arrival order. In notifications, state[1] is therefore the second StateChanged for that
// button since the last clear.
QList<Notice> noticesFor(QObject* o, QAccessible::Event type)
{
    QList<Notice> out;
    for (const Notice& n : notices())
        if (n.object == o && n.type == type)
            out << n;
    return out;
}

// Any name other than "TvButton" gives a vrbutton. The callers pass only the two names supplied by
// addClassRows.
QWidget* newButton(const QString& cls, QWidget* parent)
{
    if (cls == QLatin1String("TvButton"))
        return new TvButton(parent);
    return new vrbutton(parent);
}

// Both classes carry the same properties: the tests set them by name.
void set(QWidget* b, const char* property, const QVariant& v) { QVERIFY(b->setProperty(property, v)); }

// Reached through the concrete type rather than by property name. The widget must be one of the
// two classes newButton makes.
void setDisplayAsDefault(QWidget* b, bool v)
{
    if (auto* t = qobject_cast<TvButton*>(b))
        t->setDisplayAsDefault(v);
    else
        qobject_cast<vrbutton*>(b)->setDisplayAsDefault(v);
}

// Yields null unless the interface describes the button itself, not some other object. Callers
// QVERIFY the result or use it directly.
QAccessibleInterface* accessible(QWidget* b)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
    return iface && iface->object() == b ? iface : nullptr;
}

// Null when there is no interface for the button or the interface offers no action interface.
QAccessibleActionInterface* actions(QWidget* b)
{
    QAccessibleInterface* iface = accessible(b);
    return iface ? iface->actionInterface() : nullptr;
}

// Records the button's Value as seen by a Click handler.
class ClickRecorder : public QObject {
    Q_OBJECT
public:
    // The string-based connect is resolved when the program runs, so one recorder serves both
    // classes. Only clicks made after construction are recorded.
    explicit ClickRecorder(QWidget* button) : m_button(button) { connect(button, SIGNAL(Click()), SLOT(clicked())); }
    // One entry per Click, in emission order. Each entry is read inside the handler, so it shows
    // Value as the handler sees it, not as it is afterwards.
    QList<bool> valueAtClick;
private slots:
    void clicked() { valueAtClick << m_button->property("Value").toBool(); }
private:
    QWidget* m_button;
};

// A shown, active window holding buttons.
struct Host {
    // Owned by value. Every button and frame parented to it is deleted when the Host goes out of
    // scope at the end of a test row.
    QWidget window;
    Host() { window.resize(300, 200); }
    // Focus, key and mouse steps need an exposed, active window, so the tests QVERIFY this result.
    // It is false if either wait times out.
    bool showActive()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    // Each button gets the same 90x23 box at x = 10. Passing y stacks buttons, as
    // pressSelectsOption does with y = 10, 40 and 70.
    QWidget* add(const QString& cls, const QString& caption, int y = 10)
    {
        QWidget* b = newButton(cls, &window);
        b->setGeometry(10, y, 90, 23);
        set(b, "Caption", caption);
        return b;
    }
};

// One row per class: "<class> <name>" (the class alone when the name is empty).
void addClassRows(const char* name, const std::function<void(QTestData&)>& values)
{
    // Every row of every test runs once against each build.
    for (const char* cls : {"TvButton", "vrbutton"}) {
        // With an empty name, "TvButton " trims to "TvButton". With "command" the row is "vrbutton
        // command".
        const QString row = QStringLiteral("%1 %2").arg(QLatin1String(cls), QLatin1String(name)).trimmed();
        // The class name is always the first value, so every _data function must declare "cls" as
        // its first column. The callback then appends the remaining columns in declared order.
        values(QTest::newRow(qPrintable(row)) << QString::fromLatin1(cls));
    }
}

} // namespace

// A bridge built into the test, so that the notifications reach it as they reach the desktop's
// screen-reader bridge (the headless platform has none of its own).
class RecorderBridge : public QAccessibleBridge {
public:
    // The bridge only records notifications, so the root object is ignored.
    void setRootObject(QAccessibleInterface*) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent* e) override { recordNotice(e); }
};

// Q_IMPORT_PLUGIN links this bridge statically, so QAccessible can create it without loading a
// plugin from disk.
class RecorderBridgePlugin : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "accessbridge.json")
public:
    // The key is ignored; every request gets a fresh RecorderBridge.
    QAccessibleBridge* create(const QString&) override { return new RecorderBridge; }
};
Q_IMPORT_PLUGIN(RecorderBridgePlugin)

class TestButtonAccess : public QObject {
    Q_OBJECT

private slots:
    // QTest calls init before each data row, so notices from one row or class never leak into the
    // next.
    void init() { notices().clear(); }

    // Mode is set from the enumerator's name as a string. QMetaProperty turns that name into the
    // enum value when it writes the property.
    void roles_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("checkable");
        // The role is stored as int so that rows and QCOMPARE work without registering
        // QAccessible::Role as a test type.
        addClassRows("command", [](QTestData& d) { d << "ebmCommandButton" << int(QAccessible::Button) << false; });
        addClassRows("check", [](QTestData& d) { d << "ebmCheckBox" << int(QAccessible::CheckBox) << true; });
        addClassRows("option", [](QTestData& d) { d << "ebmOptionButton" << int(QAccessible::RadioButton) << true; });
    }
    void roles()
    {
        QFETCH(QString, cls);
        QFETCH(QString, mode);
        QFETCH(int, role);
        QFETCH(bool, checkable);
        // A plain, never-shown parent is enough here, because role, checkable and parent do not
        // depend on visibility.
        QWidget host;
        QWidget* b = newButton(cls, &host);
        set(b, "Mode", mode);
        QAccessibleInterface* iface = accessible(b);
        QVERIFY(iface);
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(bool(iface->state().checkable), checkable);
        // The interface's parent is the host widget itself, with nothing in between.
        QVERIFY(iface->parent() && iface->parent()->object() == &host);
        // Switching back to a command button is seen on the same interface.
        set(b, "Mode", "ebmCommandButton");
        // The same interface pointer is checked again, so the role must be computed from the
        // current Mode each time it is read.
        QCOMPARE(int(iface->role()), int(QAccessible::Button));
        QVERIFY(!iface->state().checkable);
    }

    void names_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("keyBinding");
        // The inner lambda captures the strings by reference. This is safe only because
        // addClassRows calls it right away, before rows returns.
        const auto rows = [](const char* row, QString caption, QString tooltip, QString name, QString description,
                             QString key) {
            addClassRows(row, [&](QTestData& d) { d << caption << tooltip << name << description << key; });
        };
        // The single & before K marks Alt+K and drops out of the name. In the rows below, "&&"
        // gives a literal "&" and marks no key, "&& &Ç" marks Ç after the literal, outer blanks
        // are trimmed, and a lone trailing "&" vanishes without a key.
        rows("access key", "&Kaydet", "", "Kaydet", "", "Alt+K");
        rows("doubled marker", "A && B", "", "A & B", "", "");
        rows("doubled then key", "Kaydet && &\u00c7\u0131k", "", "Kaydet & \u00c7\u0131k", "", "Alt+\u00c7");
        rows("blanks around", " Kaydet ", "", "Kaydet", "", "");
        rows("trailing marker", "Tamam&", "", "Tamam", "", "");
        rows("caption and tooltip", "&Ara", "Kay\u0131tlarda arar", "Ara", "Kay\u0131tlarda arar", "Alt+A");
        // With no caption, the name falls back to the tooltip. In the next row the name is trimmed
        // while the description keeps the tooltip's leading blank exactly.
        rows("picture only", "", "Yazd\u0131r", "Yazd\u0131r", "Yazd\u0131r", "");
        rows("blank caption", "   ", " Yazd\u0131r", "Yazd\u0131r", " Yazd\u0131r", "");
        // With no caption and no tooltip, all three texts are empty, and the press action lists no
        // key binding.
        rows("nothing", "", "", "", "", "");
    }
    void names()
    {
        QFETCH(QString, cls);
        QFETCH(QString, caption);
        QFETCH(QString, tooltip);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, keyBinding);
        QWidget host;
        QWidget* b = newButton(cls, &host);
        set(b, "Caption", caption);
        set(b, "ToolTip", tooltip);
        QAccessibleInterface* iface = accessible(b);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Description), description);
        QCOMPARE(iface->text(QAccessible::Accelerator), keyBinding);
        // The press action's key list holds the one Accelerator text, or is empty when there is
        // none.
        QCOMPARE(actions(b)->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 keyBinding.isEmpty() ? QStringList() : QStringList{keyBinding});
        // A name the host window gives the button explicitly goes before the caption.
        b->setAccessibleName(QStringLiteral("Kaydet d\u00fc\u011fmesi"));
        // The explicit name is read through the same interface, with the caption still set.
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Kaydet d\u00fc\u011fmesi"));
    }

    void states_data()
    {
        QTest::addColumn<QString>("cls");
        addClassRows("", [](QTestData&) {});
    }
    void states()
    {
        QFETCH(QString, cls);
        Host h;
        // The frame sits between the window and the buttons, so the button can be disabled through
        // its host. The second button exists only to take focus away.
        auto* frame = new QWidget(&h.window);
        frame->setGeometry(0, 0, 300, 200);
        QWidget* b = newButton(cls, frame);
        b->setGeometry(10, 10, 90, 23);
        QWidget* other = newButton(cls, frame);
        other->setGeometry(10, 50, 90, 23);
        QAccessibleInterface* iface = accessible(b);
        QVERIFY(iface);
        // The window is not shown yet, so the button reports invisible.
        QVERIFY(iface->state().invisible);
        QVERIFY(h.showActive());
        QAccessible::State s = iface->state();
        QVERIFY(!s.invisible && !s.disabled && s.focusable && !s.pressed && !s.checkable && !s.checked);
        QVERIFY(!s.defaultButton);
        // Focus.
        b->setFocus();
        QVERIFY(iface->state().focused);
        other->setFocus();
        QVERIFY(!iface->state().focused);
        // Held down with the mouse, and released.
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(iface->state().pressed);
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!iface->state().pressed);
        // Held down with Space.
        b->setFocus();
        QTest::keyPress(b, Qt::Key_Space);
        QVERIFY(iface->state().pressed);
        QTest::keyRelease(b, Qt::Key_Space);
        QVERIFY(!iface->state().pressed);
        // Disabled by itself or through its host.
        b->setEnabled(false);
        QVERIFY(iface->state().disabled);
        b->setEnabled(true);
        QVERIFY(!iface->state().disabled);
        // Disabling the frame disables the button as a child even though its own enabled flag
        // stays true.
        frame->setEnabled(false);
        QVERIFY(iface->state().disabled);
        // Re-enabled so the later check-mode steps run on an enabled button.
        frame->setEnabled(true);
        // Checked follows Value in the check mode.
        set(b, "Mode", "ebmCheckBox");
        s = iface->state();
        QVERIFY(s.checkable && !s.checked);
        set(b, "Value", true);
        QVERIFY(iface->state().checked);
        set(b, "Value", false);
        QVERIFY(!iface->state().checked);
        // Shown as the window's default button.
        setDisplayAsDefault(b, true);
        QVERIFY(iface->state().defaultButton);
        // Hidden after being shown, the button reports invisible again.
        b->hide();
        QVERIFY(iface->state().invisible);
    }

    void pressAction_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("value");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("hostEnabled");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("valueAfter");
        const auto rows = [](const char* row, const char* mode, bool value, bool enabled, bool hostEnabled, bool shown,
                             int clicks, bool valueAfter) {
            addClassRows(row, [&](QTestData& d) {
                d << QString::fromLatin1(mode) << value << enabled << hostEnabled << shown << clicks << valueAfter;
            });
        };
        // Expected results per mode: a command press leaves Value false; a check press flips it
        // (false→true, true→false); an option press sets it to true even when it is already true.
        rows("command", "ebmCommandButton", false, true, true, true, 1, false);
        rows("check on", "ebmCheckBox", false, true, true, true, 1, true);
        rows("check off", "ebmCheckBox", true, true, true, true, 1, false);
        rows("option", "ebmOptionButton", false, true, true, true, 1, true);
        rows("option already on", "ebmOptionButton", true, true, true, true, 1, true);
        // Disabled, host-disabled or hidden buttons emit no Click and keep Value false.
        rows("disabled", "ebmCheckBox", false, false, true, true, 0, false);
        rows("host disabled", "ebmCheckBox", false, true, false, true, 0, false);
        rows("hidden", "ebmCheckBox", false, true, true, false, 0, false);
    }
    void pressAction()
    {
        QFETCH(QString, cls);
        QFETCH(QString, mode);
        QFETCH(bool, value);
        QFETCH(bool, enabled);
        QFETCH(bool, hostEnabled);
        QFETCH(bool, shown);
        QFETCH(int, clicks);
        QFETCH(bool, valueAfter);
        Host h;
        auto* frame = new QWidget(&h.window);
        frame->setGeometry(0, 0, 300, 200);
        QWidget* b = newButton(cls, frame);
        b->setGeometry(10, 10, 90, 23);
        set(b, "Mode", mode);
        set(b, "Value", value);
        // All of these are applied before showActive. A button made invisible stays hidden when
        // its window is shown.
        b->setEnabled(enabled);
        frame->setEnabled(hostEnabled);
        b->setVisible(shown);
        QVERIFY(h.showActive());
        QAccessibleActionInterface* act = actions(b);
        QVERIFY(act);
        // The press action is listed even when the button is disabled or hidden; only its effect
        // is checked against clicks.
        QVERIFY(act->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // The host's Click handler already sees the new value, as after a user's click.
        ClickRecorder rec(b);
        // The spy counts emissions independently of the recorder. Together they show both how many
        // clicks happened and the value seen at each.
        QSignalSpy click(b, SIGNAL(Click()));
        act->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(click.count(), clicks);
        // With clicks = 0, QList<bool>(0, x) is empty, so no handler call may have happened.
        QCOMPARE(rec.valueAtClick, QList<bool>(clicks, valueAfter));
        QCOMPARE(b->property("Value").toBool(), valueAfter);
    }

    // Only the check mode is expected to list the toggle action.
    void toggleAction_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("offered");
        addClassRows("check", [](QTestData& d) { d << "ebmCheckBox" << true; });
        addClassRows("command", [](QTestData& d) { d << "ebmCommandButton" << false; });
        addClassRows("option", [](QTestData& d) { d << "ebmOptionButton" << false; });
    }
    void toggleAction()
    {
        QFETCH(QString, cls);
        QFETCH(QString, mode);
        QFETCH(bool, offered);
        Host h;
        QWidget* b = h.add(cls, "&Onay");
        set(b, "Mode", mode);
        QVERIFY(h.showActive());
        QAccessibleActionInterface* act = actions(b);
        QVERIFY(act);
        QCOMPARE(act->actionNames().contains(QAccessibleActionInterface::toggleAction()), offered);
        ClickRecorder rec(b);
        // In check mode two toggles give false→true→false, so the recorder sees [true, false]. In
        // the other modes the action is not listed, and asking for it produces no Click.
        act->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(rec.valueAtClick, offered ? QList<bool>{true} : QList<bool>{});
        act->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(rec.valueAtClick, offered ? QList<bool>({true, false}) : QList<bool>{});
        // Either way Value ends false: toggled twice, or never changed.
        QCOMPARE(b->property("Value").toBool(), false);
    }

    void pressSelectsOption_data()
    {
        QTest::addColumn<QString>("cls");
        addClassRows("", [](QTestData&) {});
    }
    void pressSelectsOption()
    {
        QFETCH(QString, cls);
        Host h;
        QList<QWidget*> group;
        for (int i = 0; i < 3; ++i) {
            // The captions run "Seçenek 0" to "Seçenek 2" at y = 10, 40, 70. All three share the
            // window as parent and are in option mode before any Value is set.
            group << h.add(cls, QStringLiteral("Se\u00e7enek %1").arg(i), 10 + 30 * i);
            set(group.last(), "Mode", "ebmOptionButton");
        }
        set(group[0], "Value", true);
        QVERIFY(h.showActive());
        // Pressing the third option must clear the first, so option buttons with the same parent
        // act as one exclusive group.
        actions(group[2])->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(group[0]->property("Value").toBool(), false);
        QCOMPARE(group[1]->property("Value").toBool(), false);
        QCOMPARE(group[2]->property("Value").toBool(), true);
        QVERIFY(!accessible(group[0])->state().checked);
        QVERIFY(accessible(group[2])->state().checked);
    }

    void notifications_data()
    {
        QTest::addColumn<QString>("cls");
        addClassRows("", [](QTestData&) {});
    }
    void notifications()
    {
        QFETCH(QString, cls);
        Host h;
        QWidget* b = h.add(cls, "&Kaydet");
        QVERIFY(h.showActive());
        QAccessibleInterface* iface = accessible(b);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Kaydet"));
        // Cleared after showing, so the notices from show and activation are not counted.
        notices().clear();
        // The caption renames the button.
        set(b, "Caption", "&Yeni");
        // These counts add up from the clear above. Changing the caption gives 1 rename. The
        // tooltip adds a description but no rename while a caption exists. Clearing the caption
        // renames the button to the tooltip (2). Changing the tooltip then gives both a
        // description change (2) and a rename (3).
        QCOMPARE(noticesFor(b, QAccessible::NameChanged).size(), 1);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Yeni"));
        // A tooltip describes it; it renames only a button without a caption.
        set(b, "ToolTip", "Yeni kay\u0131t");
        QCOMPARE(noticesFor(b, QAccessible::DescriptionChanged).size(), 1);
        QCOMPARE(noticesFor(b, QAccessible::NameChanged).size(), 1);
        set(b, "Caption", "");
        QCOMPARE(noticesFor(b, QAccessible::NameChanged).size(), 2);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Yeni kay\u0131t"));
        set(b, "ToolTip", "Bo\u015f kay\u0131t");
        QCOMPARE(noticesFor(b, QAccessible::DescriptionChanged).size(), 2);
        QCOMPARE(noticesFor(b, QAccessible::NameChanged).size(), 3);
        // Enabled (announced once).
        notices().clear();
        b->setEnabled(false);
        QList<Notice> state = noticesFor(b, QAccessible::StateChanged);
        QCOMPARE(state.size(), 1);
        QVERIFY(state[0].changed.disabled);
        // Checkable with the check mode, checked with Value; a value set again is no change.
        b->setEnabled(true);
        notices().clear();
        set(b, "Mode", "ebmCheckBox");
        state = noticesFor(b, QAccessible::StateChanged);
        QCOMPARE(state.size(), 1);
        QVERIFY(state[0].changed.checkable);
        set(b, "Value", true);
        set(b, "Value", true);
        state = noticesFor(b, QAccessible::StateChanged);
        QCOMPARE(state.size(), 2);
        QVERIFY(state[1].changed.checked && !state[1].changed.checkable);
        // A click through the press action is announced the same way.
        actions(b)->doAction(QAccessibleActionInterface::pressAction());
        state = noticesFor(b, QAccessible::StateChanged);
        QCOMPARE(state.size(), 3);
        QVERIFY(state[2].changed.checked);
        QVERIFY(!iface->state().checked);
    }
};

// Supplies main and runs every private slot once per data row, with init before each row.
QTEST_MAIN(TestButtonAccess)
#include "tst_buttonaccess.moc"
