/*
 * Builds the modal list from which the user picks a scanner: each row shows a device's label and
 * carries its name, the current source is preselected, and choose() runs the dialog and returns
 * the picked name.
 */
#include "archive/scannerdialog.h"

#include "ui/controls.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::archive {

ScannerSourceDialog::ScannerSourceDialog(const QList<ScanDevice>& devices, const QString& current, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("tarayiciSec"));
    setWindowTitle(QStringLiteral("Tarayıcı Seç"));
    auto* v = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("tarayicilar"));
    QLabel* label = kv::ui::labelFor(
        this, devices.isEmpty() ? QStringLiteral("Tarayıcı bulunamadı.") : QStringLiteral("Tarayıcılar :"), m_list);
    for (const ScanDevice& d : devices) {
        auto* item = new QListWidgetItem(d.label(), m_list);
        // The name, not the shown label, is what chosen() returns and what the scanner opens
        // later.
        item->setData(Qt::UserRole, d.name);
        if (d.name == current)
            m_list->setCurrentItem(item);
    }
    // When the current source is not among the devices, or none was chosen, the first scanner is
    // preselected, so accepting yields a name whenever the list has rows.
    if (!m_list->currentItem() && m_list->count() > 0)
        m_list->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("Seç"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    // With no scanners only cancelling is possible.
    ok->setEnabled(m_list->count() > 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    v->addWidget(label);
    v->addWidget(m_list, 1);
    v->addWidget(buttons);
    resize(420, 260);
}

QString ScannerSourceDialog::chosen() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

std::optional<QString> ScannerSourceDialog::choose(const QList<ScanDevice>& devices, const QString& current, QWidget* parent)
{
    ScannerSourceDialog dialog(devices, current, parent);
    dialog.setWindowModality(Qt::ApplicationModal);
    // Accepting with nothing selected counts as cancelling, so callers never receive an empty
    // name.
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty())
        return std::nullopt;
    return dialog.chosen();
}

} // namespace kv::archive
