#include "registers/printing.h"

#include "data/listsource.h"
#include "registers/reportpreview.h"
#include "report/registerlayouts.h"
#include "ui/childwindows.h"

#include <QApplication>

namespace kv::registers {

namespace {

// The rows of a statement, read whole, as the report reads them.
class StatementRows : public kv::report::RowSource {
public:
    explicit StatementRows(kv::data::Database& db) : m_source(db) {}
    bool read(const kv::data::Statement& st)
    {
        m_source.setDateFields({QStringLiteral("GirisTarih"), QStringLiteral("BelgeTarihi")});
        if (!m_source.load(st))
            return false;
        m_source.fetchAll();
        return !m_source.failed();
    }
    int rowCount() const override { return m_source.rowCount(); }
    int column(const QString& field) const override { return m_source.fieldIndex(field); }
    QString text(int row, int column) const override { return m_source.data(m_source.index(row, column)).toString(); }

private:
    kv::data::ListSource m_source;
};

// Shows a preview: modal previews return when closed; modeless ones stay and are returned.
QWidget* showPreview(kv::ui::AppContext& ctx, std::shared_ptr<const kv::report::Run> run, bool modal, QWidget* parent)
{
    const QString name = run->layout().name;
    if (QWidget* open = ctx.windows().find(name))
        open->close();
    auto* preview = new ReportPreview(ctx, std::move(run), parent);
    ctx.windows().add(name, preview);
    if (modal) {
        preview->setWindowModality(Qt::ApplicationModal);
        preview->exec();
        delete preview;
        return nullptr;
    }
    // The user goes on working beside a modeless preview: it does not go down with the window
    // that opened it.
    kv::ui::ChildWindows::handOver(preview);
    preview->raise();
    preview->activateWindow();
    return preview;
}

} // namespace

std::shared_ptr<const kv::report::Run> registerRun(kv::data::Database& db, const kv::ui::RegisterRequest& request)
{
    auto rows = std::make_shared<StatementRows>(db);
    if (!rows->read(request.statement))
        return nullptr;
    return std::make_shared<kv::report::Run>(
        kv::report::filledRegisterLayout(request.direction, request.institution, request.subtitle, request.fontSize),
        std::move(rows));
}

kv::ui::RegisterPreview PreviewRegister(kv::ui::AppContext& ctx, const kv::ui::RegisterRequest& request, QWidget* parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto run = registerRun(ctx.db(), request);
    QApplication::restoreOverrideCursor();
    if (!run)
        return {};
    return {true, showPreview(ctx, std::move(run), request.modal, parent)};
}

kv::report::LabelValues labelValues(const kv::ui::LabelRecord& r)
{
    kv::report::LabelValues v;
    v.direction = r.direction;
    v.institution = r.institution;
    v.counterparty = r.counterparty;
    v.sequenceNo = r.siraNo;
    v.entryDate = r.entryDate;
    v.entryTime = r.entryTime;
    v.summary = r.summary;
    v.department = r.department;
    v.attachments = r.attachments;
    v.kind = r.kind;
    v.barcode = r.barcode;
    v.documentLine = r.documentLine;
    return v;
}

std::shared_ptr<const kv::report::Run> labelRun(const kv::ui::LabelRecord& record)
{
    return std::make_shared<kv::report::Run>(kv::report::filledLabelLayout(labelValues(record)), nullptr);
}

void PrintBarcodeLabel(kv::ui::AppContext& ctx, const kv::ui::LabelRecord& record, QWidget* parent)
{
    showPreview(ctx, labelRun(record), true, parent);
}

} // namespace kv::registers
