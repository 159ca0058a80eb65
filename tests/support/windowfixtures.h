#pragma once
// Fixtures of the window tests: the state a login leaves in the main window, and an entry window
// with every required field filled in.
#include "documentlistpanel.h"
#include "mainwindow.h"
#include "registration/entrywindow.h"
#include "support/child.h"

#include <QLineEdit>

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

// Fills the fields a save requires, so that the save goes through.
inline void fillRequired(kv::registration::EntryWindow* w)
{
    child<kv::ui::MultiLineBox>(w, "Text4")->setText(QStringLiteral("VALİLİK"));
    child<kv::ui::MultiLineBox>(w, "Text5")->setText(QStringLiteral("ÖZET"));
    child<QLineEdit>(w, "Text7")->setText(QStringLiteral("B.01"));
    child<kv::ui::MultiLineBox>(w, "Text8")->setText(QStringLiteral("YAZI İŞLERİ"));
    child<QLineEdit>(w, "Text9")->setText(QStringLiteral("RESMİ"));
}

} // namespace kv::test
