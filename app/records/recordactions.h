#pragma once
// The record menu's actions on the current row of one main-window list: its attachments pane, its
// barcode label, and editing and deleting the row behind the list's password frames.
#include "core/prints.h"

#include <QObject>

namespace kv::ui {
class AppContext;
}

namespace kv::records {

class AttachmentsPane;
class Host;
class PasswordFrame;
class RecordList;

class RecordActions : public QObject {
    Q_OBJECT
public:
    RecordActions(kv::ui::AppContext& ctx, Host& host, RecordList& list, QObject* parent = nullptr);

    // "Evrak Eklerini Göster" (ekler1 / ekler2).
    void showAttachments();
    // "Barkod Yazdır" (dby / dbys): the label of the current row, from the cells the list shows.
    void printBarcodeLabel();
    // "Kaydını Düzenle" (dz1 / dz2) and "Kaydını Sil" (sil1 / sil2): the password frames.
    void showEditFrame();
    void showDeleteFrame();

    AttachmentsPane* attachmentsPane() const { return m_pane; }

private:
    // "TAMAM" of the edit and the delete frame.
    void confirmEdit();
    void confirmDelete();
    // The label of the list's current row, as the list shows it.
    kv::core::LabelValues currentLabel() const;
    // Shows that the list has no row to act on; false then.
    bool haveCurrentRow();

    kv::ui::AppContext& m_ctx;
    Host& m_host;
    RecordList& m_list;
    AttachmentsPane* m_pane = nullptr;
    PasswordFrame* m_editFrame = nullptr;
    PasswordFrame* m_deleteFrame = nullptr;
};

} // namespace kv::records
