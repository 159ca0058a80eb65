#pragma once
// What the record actions need of the main window that hosts them: the login state, the settings
// row's institution name, the day the window took when it loaded, the edit windows, and a way to
// show another window of the program after which the main window is activated again.
#include "core/direction.h"

#include <QDate>
#include <QString>
#include <functional>

class QWidget;

namespace kv::records {

class Host {
public:
    virtual ~Host() = default;

    virtual QString loginVerifier() const = 0;   // sifretext: the account's password verifier
    virtual QString institutionName() const = 0; // txtKurum_ismi
    virtual QDate loadDay() const = 0;           // the day of Text3 (today when the window loaded)
    virtual QWidget* hostWindow() = 0;

    // Runs `show`, which shows a window of the program (a preview); the host is activated again once
    // that window has closed (at once, when `show` returned after it had closed).
    virtual void runWindow(const std::function<void()>& show) = 0;
    // Opens the edit window of the direction for the document with the sequence number `siraNo`, in
    // the login's period, for the login's user; `afterClose` runs once it has closed.
    virtual void openEditWindow(kv::core::Direction d, const QString& siraNo, std::function<void()> afterClose) = 0;
};

} // namespace kv::records
