#pragma once
// "Tarayıcı Seç": the scanners the system offers, one of which the user chooses for later scans.
#include "archive/scanner.h"

#include <QDialog>

#include <optional>

class QListWidget;

namespace kv::archive {

class ScannerSourceDialog : public QDialog {
    Q_OBJECT
public:
    ScannerSourceDialog(const QList<ScanDevice>& devices, const QString& current, QWidget* parent = nullptr);

    // Shows the list modally; the chosen scanner's name, or nullopt when the user cancels.
    static std::optional<QString> choose(const QList<ScanDevice>& devices, const QString& current, QWidget* parent);

private:
    QString chosen() const;

    QListWidget* m_list = nullptr;
};

} // namespace kv::archive
