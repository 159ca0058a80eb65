/*
 * Builds the report runs of a register and of a barcode label and wraps each in a print preview
 * registered under its layout's name. StatementRows adapts a ListSource to the report's RowSource,
 * so a register run pairs the statement's rows with the direction's filled register layout; a
 * label run has a layout and no rows. PreviewRegister holds a wait cursor only while the rows are
 * read, then newPreview closes any window already registered under the layout's name before adding
 * the new preview.
 */
#include "registers/printing.h"

#include "data/listsource.h"
#include "registers/reportpreview.h"
#include "report/registerlayouts.h"
#include "ui/boxes.h"

namespace kv::registers {

namespace {

// The rows of a statement, read whole, as the report reads them.
class StatementRows : public kv::report::RowSource {
public:
    explicit StatementRows(kv::data::Database& db) : m_source(db) {}
    // Date fields are set before load so that the two date columns are treated as dates. fetchAll
    // reads every row before the report asks for rowCount, and a failure during that fetch also
    // makes read return false.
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

// A new preview of the run; an open preview of the same layout is closed first.
ReportPreview* newPreview(kv::ui::AppContext& ctx, std::shared_ptr<const kv::report::Run> run, QWidget* parent)
{
    const QString name = run->layout().name;
    // Closing the open preview first keeps one window per layout name in the registry; add then
    // registers the new preview under that same name.
    if (QWidget* open = ctx.windows().find(name))
        open->close();
    auto* preview = new ReportPreview(ctx, std::move(run), parent);
    ctx.windows().add(name, preview);
    return preview;
}

} // namespace

std::shared_ptr<const kv::report::Run> registerRun(kv::data::Database& db, const kv::core::RegisterRequest& request)
{
    auto rows = std::make_shared<StatementRows>(db);
    if (!rows->read(request.statement))
        return nullptr;
    return std::make_shared<kv::report::Run>(
        kv::report::filledRegisterLayout(request.direction, request.institution, request.subtitle, request.fontSize),
        std::move(rows));
}

ReportPreview* PreviewRegister(kv::ui::AppContext& ctx, const kv::core::RegisterRequest& request, QWidget* parent)
{
    std::shared_ptr<const kv::report::Run> run;
    {
        // The wait cursor is scoped to the database read only, so it is restored before the
        // preview is created.
        const kv::ui::WaitCursor busy;
        run = registerRun(ctx.db(), request);
    }
    if (!run)
        return nullptr;
    return newPreview(ctx, std::move(run), parent);
}

std::shared_ptr<const kv::report::Run> labelRun(const kv::core::LabelValues& label)
{
    // A label has no rows: its values are filled into the layout itself, so the row source is
    // null.
    return std::make_shared<kv::report::Run>(kv::report::filledLabelLayout(label), nullptr);
}

ReportPreview* PrintBarcodeLabel(kv::ui::AppContext& ctx, const kv::core::LabelValues& label, QWidget* parent)
{
    return newPreview(ctx, labelRun(label), parent);
}

} // namespace kv::registers
