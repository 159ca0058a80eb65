#pragma once
// Fixtures of the window tests: the state a login leaves in the main window, and an entry window
// with every required field filled in.
#include "mainwindow.h"
#include "registration/entrywindow.h"

#include <QLineEdit>

namespace kv::test {

// A logged-in user with the rights `code`, period 2011; an empty department lists all departments.
inline kv::app::LoginState loginState(const QString& code, const QString& user = QStringLiteral("ADMIN"),
                                      const QString& department = {})
{
    return {user, QStringLiteral("verifier"), code, QStringLiteral("2011"), department};
}

// Fills the fields a save requires, so that the save goes through.
inline void fillRequired(kv::registration::EntryWindow* w)
{
    w->Text4->setText(QStringLiteral("VALİLİK"));
    w->Text5->setText(QStringLiteral("ÖZET"));
    w->Text7->setText(QStringLiteral("B.01"));
    w->Text8->setText(QStringLiteral("YAZI İŞLERİ"));
    w->Text9->setText(QStringLiteral("RESMİ"));
}

} // namespace kv::test
