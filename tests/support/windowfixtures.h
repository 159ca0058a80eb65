#pragma once
// Fixtures of the window tests: the state a login leaves in the main window, the main window's
// activation when a window it opened closes, an entry window with every required field filled in,
// and the registration windows that are open.
#include "documentlistpanel.h"
#include "mainwindow.h"
#include "registration/editwindow.h"
#include "registration/entrywindow.h"
#include "registration/picklistwindow.h"
#include "registration/windownames.h"
#include "support/child.h"
#include "ui/appcontext.h"
#include "ui/childwindows.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

namespace kv::test {

// A logged-in user with the rights `code`, period 2011; an empty department lists all departments.
inline kv::app::LoginState loginState(const QString& code, const QString& user = QStringLiteral("ADMIN"),
                                      const QString& department = {})
{
    return {user, QStringLiteral("verifier"), code, QStringLiteral("2011"), department};
}

// The main window's document list of a direction (gelenListe / gidenListe).
inline kv::app::DocumentListPanel* listPanel(const QObject& main, kv::core::Direction d)
{
    return child<kv::app::DocumentListPanel>(main, kv::core::isIncoming(d) ? QStringLiteral("gelenListe")
                                                                            : QStringLiteral("gidenListe"));
}

// The main window activated again, as when a window it opened closes: it re-reads its lists.
inline void comeBackTo(kv::app::MainWindow& main)
{
    QPointer<QWidget> opened = main.children().open(new QWidget(nullptr, Qt::Window));
    opened->close();
    QCoreApplication::processEvents();
}

// Fills the fields a save requires, so that the save goes through.
inline void fillRequired(kv::registration::EntryWindow* w)
{
    child<kv::ui::MultiLineBox>(w, "Text4")->setText(QStringLiteral("VALİLİK"));
    child<kv::ui::MultiLineBox>(w, "Text5")->setText(QStringLiteral("ÖZET"));
    child<QLineEdit>(w, "Text7")->setText(QStringLiteral("B.01"));
    child<kv::ui::MultiLineBox>(w, "Text8")->setText(QStringLiteral("YAZI İŞLERİ"));
    child<QLineEdit>(w, "Text9")->setText(QStringLiteral("RESMİ"));
}

// The open entry window of a direction (Form2, Form3), the open edit window of a direction (Form6,
// Form10) and the open pick list (Form4, Form5, Form7, Form11), or null.
inline kv::registration::EntryWindow* entryWindow(kv::ui::AppContext& ctx, kv::core::Direction d)
{
    return ctx.windows().find<kv::registration::EntryWindow>(kv::registration::entryWindowName(d));
}
inline kv::registration::EditWindow* editWindow(kv::ui::AppContext& ctx, kv::core::Direction d)
{
    return ctx.windows().find<kv::registration::EditWindow>(kv::registration::editWindowName(d));
}
inline kv::registration::PickListWindow* pickList(kv::ui::AppContext& ctx, kv::data::Lookup list)
{
    return ctx.windows().find<kv::registration::PickListWindow>(kv::registration::pickListName(list));
}

} // namespace kv::test
