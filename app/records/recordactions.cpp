#include "records/recordactions.h"

#include "data/documents.h"
#include "data/listsource.h"
#include "records/attachmentspane.h"
#include "records/host.h"
#include "records/passwordframe.h"
#include "records/recordlist.h"
#include "ui/appcontext.h"

#include <QPointer>

namespace kv::records {

using kv::core::Direction;

RecordActions::RecordActions(kv::ui::AppContext& ctx, Host& host, RecordList& list, QObject* parent)
    : QObject(parent), m_ctx(ctx), m_host(host), m_list(list)
{
    QWidget* area = list.overlayArea();
    m_pane = new AttachmentsPane(ctx, host, list);
    m_editFrame = new PasswordFrame(ctx, list.direction(), PasswordPurpose::Edit, area);
    m_deleteFrame = new PasswordFrame(ctx, list.direction(), PasswordPurpose::Delete, area);
    m_editFrame->onConfirm([this] { confirmEdit(); });
    m_deleteFrame->onConfirm([this] { confirmDelete(); });
}

void RecordActions::showAttachments() { m_pane->openPane(); }

void RecordActions::showEditFrame() { m_editFrame->showFrame(); }

void RecordActions::showDeleteFrame() { m_deleteFrame->showFrame(); }

bool RecordActions::haveCurrentRow()
{
    if (m_list.currentRow() >= 0)
        return true;
    m_ctx.prompter().show(kv::core::MsgIcon::Warning, QStringLiteral("Uyarı!"), QStringLiteral("Listede seçili bir kayıt yok."),
                          kv::core::MsgButtons::Ok);
    return false;
}

kv::core::LabelValues RecordActions::currentLabel() const
{
    const Direction d = m_list.direction();
    auto cell = [this](const char* field) { return m_list.currentCellText(QLatin1String(field)); };
    kv::core::LabelValues r;
    r.direction = d;
    r.institution = m_host.institutionName();
    r.counterparty = m_list.currentCellText(kv::core::directionTable(d).counterpartyFieldName());
    r.sequenceNo = cell("SiraNo");
    r.entryDate = cell("GirisTarih");
    r.entryTime = cell("x");
    r.summary = cell("Ozu");
    r.department = cell("NereyeAitOldugu");
    r.attachments = cell("Eki");
    r.kind = cell("DosyaNo");
    r.barcode = m_list.currentValue(QStringLiteral("barkod")).toString();
    // The main window's labels write the document's date first.
    if (kv::core::isIncoming(d))
        r.documentLine = cell("BelgeTarihi") + QLatin1Char('-') + cell("No");
    return r;
}

void RecordActions::printBarcodeLabel()
{
    if (!haveCurrentRow())
        return;
    // The main window is activated again when the preview closes.
    QWidget* preview = m_ctx.extensions().printBarcodeLabel(currentLabel(), m_host.hostWindow());
    m_ctx.children(m_host.hostWindow()).openModal(preview);
}

void RecordActions::confirmEdit()
{
    if (!m_editFrame->checkPassword(m_host.login().sifretext))
        return;
    m_deleteFrame->closeFrame();
    m_editFrame->clearPassword();
    if (!haveCurrentRow()) {
        m_editFrame->closeFrame();
        return;
    }
    const QString siraNo = m_list.currentCellText(QStringLiteral("SiraNo"));
    QWidget* edit = m_ctx.extensions().openEditWindow(m_list.direction(), siraNo, m_host.login(), m_host.hostWindow());
    // The frame stays until the edit window has closed; then the main window is activated again.
    QPointer<PasswordFrame> frame = m_editFrame;
    m_ctx.children(m_host.hostWindow()).openModal(edit, [frame] {
        if (frame)
            frame->closeFrame();
    });
}

void RecordActions::confirmDelete()
{
    if (!m_deleteFrame->checkPassword(m_host.login().sifretext))
        return;
    m_deleteFrame->closeFrame();
    m_deleteFrame->clearPassword();
    if (!haveCurrentRow())
        return;
    // The row chosen now is the row deleted, whatever the list shows by the time the user answers.
    const QVariant id = m_list.currentValue(QStringLiteral("id"));
    const QString siraNo = m_list.currentCellText(QStringLiteral("SiraNo"));
    const bool yes = m_ctx.prompter().show(kv::core::MsgIcon::Question, QStringLiteral("KAYIT SİL"),
                                           siraNo + QStringLiteral("\n\nSIRA NUMARALI KAYDI SİLMEK İSTEDİĞİNİZDEN EMİN MİSİNİZ?"),
                                           kv::core::MsgButtons::YesNo) != kv::core::MsgAnswer::No;
    if (!yes)
        return;
    bool haveId = false;
    const qint64 rowId = id.toLongLong(&haveId);
    if (!haveId)
        return;
    // An engine error has been reported by the data layer; a row already gone is what was asked.
    kv::data::deleteDocument(m_ctx.db(), m_list.direction(), rowId);
    // The list runs its statement again and its true last row becomes current.
    m_list.refresh();
    m_list.list()->fetchAll();
    m_list.setCurrentRow(m_list.list()->rowCount() - 1);
}

} // namespace kv::records
