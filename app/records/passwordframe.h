#pragma once
// A password frame of a main-window list: the user types the login password again before a record
// is edited (Frame3 incoming, Frame4 outgoing) or deleted (Frame2 incoming, Frame1 outgoing). The
// frame shows nothing of the record; "TAMAM" runs the confirmation its owner sets, "KAPAT" hides it
// and the box keeps what was typed.
#include "core/direction.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class vrbutton;

namespace kv::ui {
class AppContext;
}

namespace kv::records {

enum class PasswordPurpose { Edit, Delete };

class PasswordFrame : public QWidget {
    Q_OBJECT
public:
    PasswordFrame(kv::ui::AppContext& ctx, kv::core::Direction d, PasswordPurpose purpose, QWidget* parent);

    // Shows the frame over the list and puts the focus into the password box.
    void showFrame();
    // "KAPAT".
    void closeFrame() { hide(); }

    // True when the typed text is the password the verifier accepts (every character counts, letter
    // case included). Otherwise shows "Girdiğiniz Şifre Yanlış !" ("Giriş"), selects the whole text
    // of the box with the focus in it, leaves the frame open and returns false.
    bool checkPassword(const QString& verifier);

    // What "TAMAM" does.
    void onConfirm(std::function<void()> confirm) { m_confirm = std::move(confirm); }
    // Empties the password box.
    void clearPassword();

private:
    kv::ui::AppContext& m_ctx;
    QLabel* m_prompt = nullptr;
    QLineEdit* m_box = nullptr;
    vrbutton* m_ok = nullptr;
    vrbutton* m_close = nullptr;
    std::function<void()> m_confirm;
};

} // namespace kv::records
