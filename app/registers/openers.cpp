#include "registers/openers.h"

#include "registers/printing.h"
#include "registers/registerwindow.h"
#include "ui/appcontext.h"
#include "ui/childwindows.h"

namespace kv::registers {

void openRegisterWindow(kv::ui::AppContext& ctx, kv::ui::ChildWindows& host, kv::core::Direction d,
                        const kv::core::LoginState& login)
{
    RegisterWindow* open = RegisterWindow::instance(ctx, d);
    RegisterWindow* w = RegisterWindow::preset(ctx, d, login.txtYear, login.txtSube, host.owner());
    if (open && w->isVisible()) {
        // Already open: the new values are written and the same window comes up again.
        w->raise();
        w->activateWindow();
        w->activate();
        return;
    }
    host.open(w);
}

void installExtensions(kv::ui::AppContext& ctx)
{
    ctx.extensions().printBarcodeLabel = [&ctx](const kv::ui::LabelRecord& record, QWidget* parent) {
        PrintBarcodeLabel(ctx, record, parent);
    };
    ctx.extensions().previewRegister = [&ctx](const kv::ui::RegisterRequest& request, QWidget* parent) {
        return PreviewRegister(ctx, request, parent);
    };
}

} // namespace kv::registers
