#pragma once
// What a successful login leaves behind: the login window fills it, the main window keeps it, and
// the windows it opens take what they need of it. The field names are the main window's own.
#include <QString>

namespace kv::core {

struct LoginState {
    QString perstext;  // user name as chosen
    QString sifretext; // the account's stored password verifier (never the typed password)
    QString YetkiText; // rights code
    QString txtYear;   // period
    QString txtSube;   // department; empty: all departments
};

} // namespace kv::core
