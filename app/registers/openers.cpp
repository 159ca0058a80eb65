/*
 * Opens the register window of a direction and fills the application context's label-print and
 * register-preview callbacks with this subsystem's functions.
 */
#include "registers/openers.h"

#include "registers/printing.h"
#include "registers/registerwindow.h"
#include "registers/reportpreview.h"
#include "ui/appcontext.h"
#include "ui/childwindows.h"

namespace kv::registers {

RegisterWindow* openRegisterWindow(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host, kv::core::Direction d,
                                   const kv::core::LoginState& login)
{
    // instance is read before preset, so it tells whether a window existed before this call;
    // preset then writes login.txtYear and login.txtSube into it.
    RegisterWindow* open = RegisterWindow::instance(ctx, d);
    RegisterWindow* w = RegisterWindow::preset(ctx, d, login.txtYear, login.txtSube, host.owner());
    // Only a window that already existed and is visible is raised; any other goes through
    // host.open.
    if (open && w->isVisible()) {
        // Already open: the new values are written and the same window comes up again.
        w->raise();
        w->activateWindow();
        w->activate();
        return w;
    }
    host.open(w);
    return w;
}

void installExtensions(kv::ui::AppContext& ctx)
{
    // The callbacks capture ctx by reference, so the context has to outlive them.
    ctx.extensions().printBarcodeLabel = [&ctx](const kv::core::LabelValues& label, QWidget* parent) -> QWidget* {
        return PrintBarcodeLabel(ctx, label, parent);
    };
    ctx.extensions().previewRegister = [&ctx](const kv::core::RegisterRequest& request, QWidget* parent) -> QWidget* {
        return PreviewRegister(ctx, request, parent);
    };
}

} // namespace kv::registers
