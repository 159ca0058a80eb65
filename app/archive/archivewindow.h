#pragma once
// The archive window (arsiv1, "Belge Arşiv"): the pages of one archive number, each with its
// title, kind, category and storage place and one page image file; scanning or loading the page
// picture; deleting pages and entries of the definition lists.
//
// Openers write the hidden inputs in order (the trigger Text11, then xpText1, txtYear, txtMonth,
// xpText3 for documents, txtArsivNo) and show the window modally. A page is stored together with
// its image file (storePage).
#include "archive/devices.h"
#include "core/archiveopening.h"
#include "data/lookups.h"

#include <QDialog>

class FrameProwlex;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class vrbutton;

namespace kv::data {
class Database;
class ListSource;
}
namespace kv::ui {
class AppContext;
class MultiLineBox;
class TurkishUpperEdit;
}

namespace kv::archive {

class ScrollPicture;

class ArchiveWindow : public QDialog {
    Q_OBJECT
public:
    // Loads the window (or finds the loaded one) and writes the opener's values in their order;
    // the caller shows it.
    static ArchiveWindow* prepare(kv::ui::AppContext& ctx, const ArchiveDevices& devices,
                                  const kv::core::ArchiveOpening& opening, QWidget* parent);

    // The page list of the archive number, read again (also what the archive benchmark times).
    void bul();

protected:
    ArchiveWindow(kv::ui::AppContext& ctx, ArchiveDevices devices, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    static constexpr const char* kName = "arsiv1";

    // Hidden inputs: the opener's values, which the window never changes.
    void setText11(const QString& text); // the trigger: a change lists the pages
    QString m_Text11;
    QString xpText1 = QStringLiteral("0");    // Tur
    QString txtYear = QStringLiteral("0");    // period
    QString txtMonth = QStringLiteral("0");   // month
    QString xpText3 = QStringLiteral("0");    // sequence number
    QString txtArsivNo = QStringLiteral("0"); // archive number
    // The picture number of the next page, and the clock text it was cut from.
    QString txtResimNo;
    QString Text9;

    // Operations.
    void activate();  // binds the lists, refills the choice boxes, lists the pages, new picture number
    void birimgrup(); // the four choice boxes
    void Command2();  // a new picture number
    void ClearBox();
    void addPage();   // " Ekle"
    void scanPage();  // "Belge Tara"
    void loadPageFile(); // "Dosyadan Belge Yükle"
    void chooseScanner(); // "Tarayıcı Seç"
    void showDefinitions(); // "Tanımlamalar"
    void hideDefinitions(); // "KAPAT"
    // Double-click on a row: asks, then deletes it.
    void deletePageRow(int row);
    void deleteDefinitionRow(kv::data::Lookup list, int row);
    // "EKLE" of a definitions tab: adds the typed name to its list.
    void addDefinition(kv::data::Lookup list);
    // The layout rule for the window's outer size (twips).
    void applyResizeRule(int outerWidthTwips, int outerHeightTwips);

    // Controls.
    QComboBox* Text1 = nullptr; // Evrak Cinsi
    QComboBox* Text2 = nullptr; // Evrak Kategorisi
    QLineEdit* Text3 = nullptr; // Başlık / Konu
    QComboBox* Text4 = nullptr; // Saklandığı Dolap
    QComboBox* Text5 = nullptr; // Saklandığı Dosya
    QLineEdit* Text6 = nullptr; // Dolap Raf No
    QLineEdit* Text7 = nullptr; // Dosya Sıra No
    kv::ui::MultiLineBox* Text8 = nullptr; // Notlar
    vrbutton* tanimBTN = nullptr;          // "Tanımlamalar"
    vrbutton* ekleBTN = nullptr;           // " Ekle"
    vrbutton* MyButton1 = nullptr;         // " Kapat"
    FrameProwlex* eklenenFRM = nullptr;    // "Eklenen Belgeler"
    QTableView* DBGrid2 = nullptr;
    FrameProwlex* belgeFRM = nullptr; // "Belge"
    vrbutton* belgeStrip = nullptr;   // the frame's toolbar strip
    vrbutton* tryac = nullptr;        // "Belge Tara"
    vrbutton* evrac = nullptr;        // "Dosyadan Belge Yükle"
    vrbutton* ayracBTN = nullptr;     // separator
    vrbutton* tarayiciBTN = nullptr;  // "Tarayıcı Seç"
    ScrollPicture* ScrollPicture1 = nullptr;
    FrameProwlex* Frame1 = nullptr; // definitions panel
    QTabWidget* XTab1 = nullptr;
    QTableView* DBGrid1 = nullptr; // categories
    QTableView* DBGrid3 = nullptr; // cupboards
    QTableView* DBGrid4 = nullptr; // files
    kv::ui::TurkishUpperEdit* katText = nullptr;
    kv::ui::TurkishUpperEdit* dolapText = nullptr;
    kv::ui::TurkishUpperEdit* dosyaText = nullptr;
    vrbutton* katEkle = nullptr;    // "EKLE"
    vrbutton* dolapEkle = nullptr;  // "EKLE"
    vrbutton* dosyaEkle = nullptr;  // "EKLE"
    vrbutton* tanimKapat = nullptr; // "KAPAT"

    // A row of the page list: title and kind.
    QString pageTitle(int row) const;
    QString pageKind(int row) const;

    void build();
    void buildDefinitions();
    void write(const kv::core::ArchiveOpening& opening);
    QTableView* makeGrid(QWidget* parent, const QString& name, const QString& accessibleName);
    kv::data::ListSource* definitionSource(kv::data::Lookup list) const;
    QComboBox* makeChoice(const QString& name);
    void refreshDefinition(kv::data::Lookup list);
    // The choice box that offers `list`, and its refill from the stored list.
    QComboBox* choiceBox(kv::data::Lookup list) const;
    void refillChoice(kv::data::Lookup list);

    kv::ui::AppContext& m_ctx;
    kv::data::Database& m_db;
    ArchiveDevices m_devices;
    bool m_activated = false;
    kv::data::ListSource* m_pages = nullptr;      // Data2
    kv::data::ListSource* m_categories = nullptr; // Data5
    kv::data::ListSource* m_cupboards = nullptr;  // Data4
    kv::data::ListSource* m_files = nullptr;      // Data3
};

using arsiv1 = ArchiveWindow;

} // namespace kv::archive
