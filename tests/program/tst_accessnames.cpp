// Every window of the program as a screen reader meets it: walked through QAccessible as the
// desktop's accessibility bridge walks it, no control (button, check box, option, box, list,
// table, tab, slider, bar ...) may be announced without a name.
#include "admin/autobackupwindow.h"
#include "admin/backupwindow.h"
#include "admin/openers.h"
#include "archive/scannerdialog.h"
#include "core/prints.h"
#include "data/documents.h"
#include "data/settings.h"
#include "login.h"
#include "mainwindow.h"
#include "program.h"
#include "registration/editwindow.h"
#include "registration/entrywindow.h"
#include "registration/periods.h"
#include "registration/picklistwindow.h"
#include "splash.h"
#include "support/accessibility.h"
#include "support/child.h"
#include "support/controls.h"
#include "support/documents.h"
#include "support/fixture.h"
#include "support/windowfixtures.h"
#include "update/versionwindow.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using kv::core::Direction;
using kv::test::child;

namespace {

// The roles of the controls a user works with (the labels, panes and groups around them are not).
bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::SpinBox:
    case QAccessible::ProgressBar:
    case QAccessible::HotkeyField:
    case QAccessible::Link:
    case QAccessible::MenuItem:
        return true;
    default:
        return false;
    }
}

// Lists, tables and trees hold data, not controls: their rows, cells and headers are not walked.
// Nor are the parts of a combo box (its drop-down list, its text box): the combo box is the
// control announced, and the one that takes the focus.
bool walkedInto(QAccessible::Role role)
{
    return role != QAccessible::List && role != QAccessible::Table && role != QAccessible::Tree &&
           role != QAccessible::ComboBox;
}

// Where a control stands: the object names (or classes) from the window down to it.
QString placeOf(QAccessibleInterface* iface, QObject* window)
{
    QStringList path;
    for (QObject* o = iface->object(); o && o != window; o = o->parent())
        path.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName());
    if (!iface->object())
        path << QStringLiteral("(item)");
    return path.join(QLatin1Char('/'));
}

QString roleName(QAccessible::Role role)
{
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// The controls of `window` a screen reader would announce without a name, as "place (role)".
QStringList namelessControls(QWidget* window)
{
    QStringList out;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* parent) {
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface* c = parent->child(i);
            if (!c)
                continue;
            if (isControl(c->role()) && kv::test::announcedName(c).trimmed().isEmpty())
                out << QStringLiteral("%1 (%2)").arg(placeOf(c, window), roleName(c->role()));
            if (walkedInto(c->role()))
                walk(c);
        }
    };
    if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window))
        walk(root);
    return out;
}

// The boxes (and lists) a label of `window` names whose name for screen readers is not the label's
// text as it stands, as "box: name / label's text".
QStringList namedOtherwiseThanLabelled(QWidget* window)
{
    QStringList out;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // A label standing for a value (a caption's buddy that shows a version, say) is no box.
        QWidget* box = label->buddy();
        if (!box || qobject_cast<QLabel*>(box))
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        // A combo box is announced by its label only; any other box by its name, which Qt derives
        // from the label beside it.
        const QString name = qobject_cast<QComboBox*>(box) ? kv::test::announcedName(iface) : iface->text(QAccessible::Name);
        if (name != label->text())
            out << QStringLiteral("%1: \"%2\" / \"%3\"").arg(placeOf(iface, window), name, label->text());
    }
    return out;
}

// The program with a database, its subsystems, a logged-in administrator's main window and the
// documents and page the windows show.
struct Program {
    kv::test::AppFixture f;
    QTemporaryDir backups;
    std::unique_ptr<kv::app::MainWindow> main;
    std::vector<std::unique_ptr<QWidget>> own; // windows made here rather than by an opener

    Program()
    {
        kv::app::installSubsystems(f.ctx);
        QVERIFY(kv::data::setSetting(f.db(), QStringLiteral("oto_yedek"), backups.path() + QLatin1Char('/')).ok());
        for (Direction d : {Direction::Incoming, Direction::Outgoing})
            QVERIFY(kv::test::insertDocument(f.db(), d, 2011, 1, {{"GirisTarih", "2011-03-05"}, {"ArsivNo", "201103051"}}) >= 0);
        QVERIFY(f.db().append("arsiv", {{"ArsivNo", "201103051"}, {"ResimNo", "101010"}, {"Tur", "GELEN"}}).ok());
        main = std::make_unique<kv::app::MainWindow>(f.ctx);
        main->writeLoginState(kv::test::loginState(QStringLiteral("0")));
        main->show();
    }
    ~Program()
    {
        own.clear();
        f.ctx.windows().closeAll();
        main.reset();
        kv::test::flushDeletes();
    }
    template <class W>
    W* loaded(const QString& name)
    {
        return f.ctx.windows().find<W>(name);
    }
    QWidget* keep(QWidget* w)
    {
        own.emplace_back(w);
        w->show();
        return w;
    }
    // A button of the main window's toolbar or a menu item, as the user reaches it.
    void click(const char* button)
    {
        kv::test::click(main->centralWidget()->findChild<vrbutton*>(QLatin1String(button), Qt::FindDirectChildrenOnly));
    }
    void choose(const char* item) { child<QAction>(main.get(), QLatin1String(item))->trigger(); }
    QWidget* entry(Direction d)
    {
        click(d == Direction::Incoming ? "MyButton2" : "MyButton1");
        return kv::test::entryWindow(f.ctx, d);
    }
    QWidget* pickList(kv::data::Lookup list, const char* button)
    {
        kv::test::click(entry(Direction::Incoming), QLatin1String(button));
        return kv::test::pickList(f.ctx, list);
    }

    // The window a row of the table names, open as the program opens it.
    QWidget* open(const QString& which)
    {
        using namespace kv;
        if (which == "splash")
            return keep(new app::SplashWindow(&f.ctx));
        if (which == "login")
            return keep(new app::LoginWindow(f.ctx, main.get()));
        if (which == "main")
            return main.get();
        if (which == "entry in")
            return entry(Direction::Incoming);
        if (which == "entry out")
            return entry(Direction::Outgoing);
        if (which == "edit in" || which == "edit out") {
            const Direction d = which == "edit in" ? Direction::Incoming : Direction::Outgoing;
            QWidget* w = f.ctx.extensions().openEditWindow(d, QStringLiteral("1"), kv::test::loginState("0"), main.get());
            main->children().openModal(w);
            return w;
        }
        if (which == "summaries")
            return pickList(data::Lookup::Summaries, "MyButton2");
        if (which == "institutions")
            return pickList(data::Lookup::Institutions, "MyButton6");
        if (which == "departments")
            return pickList(data::Lookup::Departments, "MyButton4");
        if (which == "kinds")
            return pickList(data::Lookup::DocumentKinds, "vrbutton1");
        if (which == "periods")
            return keep(new registration::PeriodsWindow(f.ctx));
        if (which == "register in") {
            choose("mnuge");
            return loaded<QWidget>(QStringLiteral("Form8"));
        }
        if (which == "register out") {
            choose("mnug");
            return loaded<QWidget>(QStringLiteral("Form9"));
        }
        if (which == "register preview") {
            core::RegisterRequest request;
            request.statement = data::defaultListStatement(Direction::Incoming, QStringLiteral("2011"), QString());
            QWidget* w = f.ctx.extensions().previewRegister(request, main.get());
            main->children().openModal(w);
            return w;
        }
        if (which == "label preview") {
            QWidget* w = f.ctx.extensions().printBarcodeLabel(core::LabelValues{}, main.get());
            main->children().openModal(w);
            return w;
        }
        if (which == "archive") {
            click("BtnDokuman");
            return loaded<QWidget>(QStringLiteral("arsiv1"));
        }
        if (which == "page preview") {
            QWidget* w = f.ctx.extensions().showPagePreview(QStringLiteral("201103051"), QStringLiteral("101010"), main.get());
            main->children().openModal(w);
            return w;
        }
        if (which == "scanners")
            return keep(new archive::ScannerSourceDialog({{QStringLiteral("test:0"), QStringLiteral("Noname"),
                                                           QStringLiteral("frontend-tester"), QStringLiteral("virtual device")}},
                                                         {}));
        if (which == "backup") {
            choose("ydk1");
            return loaded<QWidget>(QStringLiteral("CopyFile"));
        }
        if (which == "restore") {
            choose("ydk2");
            return loaded<QWidget>(QStringLiteral("CopyFile"));
        }
        if (which == "automatic backup")
            return admin::runAutomaticBackup(f.ctx, main->children());
        if (which == "settings") {
            choose("sn");
            return loaded<QWidget>(QStringLiteral("sira"));
        }
        if (which == "users") {
            choose("pers");
            return loaded<QWidget>(QStringLiteral("kullanici"));
        }
        if (which == "version check")
            return keep(new update::VersionWindow(f.ctx));
        return nullptr;
    }
};

} // namespace

class TestAccessNames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QAccessible::setActive(true); }

    // The table names each window of the program; the main window's row takes in its lists,
    // searches, panes and frames, hidden or not, since each is announced once it shows.
    void everyControlHasAName_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* w : {"splash", "login", "periods", "main", "entry in", "entry out", "edit in", "edit out", "summaries",
                              "institutions", "departments", "kinds", "register in", "register out", "register preview",
                              "label preview", "archive", "page preview", "scanners", "backup", "restore",
                              "automatic backup", "settings", "users", "version check"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void everyControlHasAName()
    {
        QFETCH(QString, window);
        Program p;
        QPointer<QWidget> w = p.open(window);
        QVERIFY2(w, "the window did not open");
        const QStringList nameless = namelessControls(w);
        QVERIFY2(nameless.isEmpty(), qPrintable(QStringLiteral("%1 (%2): %3")
                                                    .arg(w->objectName(), window, nameless.join(QStringLiteral(", ")))));
    }

    // One rule for every window: a box is named by its label's text as it stands, colon and blanks
    // included, whether the label stands beside it or elsewhere.
    void everyLabelledBoxIsNamedAsItsLabelReads_data() { everyControlHasAName_data(); }
    void everyLabelledBoxIsNamedAsItsLabelReads()
    {
        QFETCH(QString, window);
        Program p;
        QPointer<QWidget> w = p.open(window);
        QVERIFY2(w, "the window did not open");
        const QStringList other = namedOtherwiseThanLabelled(w);
        QVERIFY2(other.isEmpty(), qPrintable(QStringLiteral("%1 (%2): %3")
                                                 .arg(w->objectName(), window, other.join(QStringLiteral(", ")))));
    }
};

QTEST_MAIN(TestAccessNames)
#include "tst_accessnames.moc"
