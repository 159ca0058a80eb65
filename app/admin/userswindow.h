#pragma once
// The users window (kullanici, "Kullanıcı Ekle"): lists the accounts, adds one with its rights and,
// for a department user, its department, deletes the selected one after a question, and changes
// the selected one's password once its old password has been confirmed. Passwords are stored as
// verifiers, and an empty one is refused (the login refuses it); user names are kept in Turkish
// upper case and listed in Turkish alphabetical order. The only account with full rights is kept.
#include <QDialog>

class FrameProwlex;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class vrbutton;

namespace kv::data {
class ListSource;
}
namespace kv::ui {
class AppContext;
class TurkishUpperEdit;
}

namespace kv::admin {

class UsersWindow : public QDialog {
    Q_OBJECT
public:
    explicit UsersWindow(kv::ui::AppContext& ctx, QWidget* parent = nullptr);

    static constexpr const char* kName = "kullanici";

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Activation: the list, and the department lists (once per opening).
    void activate();
    // "KAYIT EKLE", a rights choice, " EKLE", " KAPAT" of the add panel.
    void openAddPanel();
    void chooseRights(const QString& text);
    void addAccount();
    void closeAddPanel();
    // "SEÇİLİ KAYDI SİL".
    void deleteSelected();
    // "KAYIT DÜZENLE", the old password's check, "KAYDET", " KAPAT" of the password panel.
    void openPasswordPanel();
    void checkOldPassword();
    void storePassword();
    void closePasswordPanel();

    // Controls.
    QTableView* DBGrid2 = nullptr;             // the accounts: "KULLANICILAR", "BİRİMİ"
    vrbutton* MyButton2 = nullptr;             // "KAYIT EKLE"
    vrbutton* vrbutton2 = nullptr;             // "KAYIT DÜZENLE"
    vrbutton* MyButton1 = nullptr;             // "SEÇİLİ KAYDI SİL"
    FrameProwlex* xpFrame1 = nullptr;          // the add panel, "Kullanıcı Ekle"
    kv::ui::TurkishUpperEdit* Text1 = nullptr; // "KULLANICI ADI :"
    QLineEdit* Text2 = nullptr;                // "ŞİFRESİ :"
    QCheckBox* Check1 = nullptr;               // "Şifreyi Gösterme"
    QComboBox* xpCombo1 = nullptr;             // "YETKİSİ :"
    QComboBox* xpCombo2 = nullptr;             // "BİRİMİ :"
    QLabel* Label5 = nullptr;                  // "BİRİMİ :"
    vrbutton* ekles = nullptr;                 // " EKLE"
    vrbutton* vrbutton1 = nullptr;             // " KAPAT" of the add panel
    FrameProwlex* xpFrame2 = nullptr;          // the password panel, "Kullanıcı Düzenle"
    QLineEdit* xpText1 = nullptr;              // "KULLANICI ADI :"
    QComboBox* xpCombo3 = nullptr;             // "BİRİMİ :"
    QLineEdit* xpText2 = nullptr;              // "ESKİ ŞİFRESİ :"
    QLineEdit* xpText3 = nullptr;              // "YENİ ŞİFRESİ :"
    QCheckBox* Check2 = nullptr;               // "Şifreyi Gösterme"
    vrbutton* vrbutton4 = nullptr;             // "KAYDET"
    vrbutton* vrbutton3 = nullptr;             // " KAPAT" of the password panel

    // The rights code to store ("0" to "3").
    QString Text3 = QStringLiteral("0");

    // The list's current row (-1: none).
    int currentRow() const;
    void setCurrentRow(int row);
    void build();
    void reloadList();
    void fillDepartments();
    // The row key of the list's current row; -1 when none.
    qint64 currentKey() const;

    kv::ui::AppContext& m_ctx;
    kv::data::ListSource* m_list = nullptr;
    QWidget* m_listPage = nullptr;
    qint64 m_editedKey = -1; // the account of the password panel
};

using kullanici = UsersWindow;

} // namespace kv::admin
