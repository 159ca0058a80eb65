#pragma once
// What the record actions need of the main window that hosts them: the login state, the settings
// row's institution name, the day the window took when it loaded, and the window through whose
// ChildWindows the parts show the windows they open (it is activated again when they close).
#include "core/loginstate.h"

#include <QDate>
#include <QString>

class QWidget;

namespace kv::records {

class Host {
public:
    virtual ~Host() = default;

    virtual const kv::core::LoginState& login() const = 0;
    virtual QString institutionName() const = 0; // txtKurum_ismi
    virtual QDate loadDay() const = 0;           // the day of Text3 (today when the window loaded)
    virtual QWidget* hostWindow() = 0;
};

} // namespace kv::records
