/*
 * Builds one of the four password frames and checks what is typed into it. The direction and the
 * purpose pick the object names of the frame, its box and its two buttons from a two-by-two table,
 * while the caption depends on the direction only. The frame starts hidden; showFrame brings it up
 * with the focus in the box, "TAMAM" calls whatever confirmation the owner set through onConfirm,
 * and that confirmation is expected to call checkPassword with the verifier to test the box. A
 * wrong or empty password leaves the frame open with its text selected for retyping.
 */
#include "records/passwordframe.h"

#include "data/passwords.h"
#include "ui/appcontext.h"
#include "ui/controls.h"
#include "ui/geometry.h"

#include <QLabel>
#include <QLineEdit>

namespace kv::records {

namespace {

using kv::ui::px;

// The object names one frame gives its widgets, as Latin-1 text read through fromLatin1.
struct FrameNames {
    const char* frame;
    const char* box;
    const char* ok;
    const char* close;
};

// [direction][purpose]
const FrameNames kNames[2][2] = {
    {{"Frame3", "Text1", "vrbutton2", "vrbutton1"}, {"Frame2", "txtPassword2", "MyButton14", "MyButton13"}},
    {{"Frame4", "Text2", "vrbutton4", "vrbutton3"}, {"Frame1", "txtPassword", "MyButton11", "MyButton12"}},
};

} // namespace

PasswordFrame::PasswordFrame(kv::ui::AppContext& ctx, kv::core::Direction d, PasswordPurpose purpose, QWidget* parent)
    : QWidget(parent), m_ctx(ctx)
{
    // The row comes from directionIndex and the column from the purpose, 0 for Edit and 1 for
    // Delete; for example a Delete frame on row 1 takes Frame1, txtPassword, MyButton11 and
    // MyButton12.
    const FrameNames& names = kNames[kv::core::directionIndex(d)][purpose == PasswordPurpose::Edit ? 0 : 1];
    setObjectName(QString::fromLatin1(names.frame));
    setGeometry(px(7920), px(1080), px(5055), px(2655));
    // The minimum size is fixed to the size just set, so no layout can shrink the frame below its
    // twip geometry.
    setMinimumSize(size());

    const QString caption = kv::core::isIncoming(d) ? QStringLiteral("GELEN EVRAK DİKKAT !!") : QStringLiteral("GİDEN EVRAK DİKKAT !!");
    FrameProwlex* panel = kv::ui::makeFrame(this, objectName() + QStringLiteral("Panel"), caption,
                                            {.BorderColor = kv::ui::kFrameRed, .HeaderGradientBottom = kv::ui::kFrameRed});
    // The panel covers the whole frame, and the prompt, box and buttons are all children of the
    // panel.
    panel->setGeometry(rect());

    m_prompt = new QLabel(purpose == PasswordPurpose::Edit ? QStringLiteral("Kaydı düzenlemek için kullanıcı şifrenizi giriniz?")
                                                           : QStringLiteral("Kaydı silmek için kullanıcı şifrenizi giriniz?"),
                          panel);
    m_prompt->setObjectName(objectName() + QStringLiteral("Label"));
    m_prompt->setWordWrap(true);
    m_prompt->setGeometry(px(240), px(420), px(4575), px(480));

    m_box = new QLineEdit(panel);
    m_box->setObjectName(QString::fromLatin1(names.box));
    m_box->setEchoMode(QLineEdit::Password);
    // Every typed character shows as "*"; red text on light yellow.
    m_box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; color: rgb(255, 0, 0); "
                                        "background-color: rgb(255, 255, 192); }"));
    m_box->setGeometry(px(1080), px(1080), px(2895), px(495));
    kv::ui::setLabelFor(m_prompt, m_box);

    m_ok = kv::ui::makeButton(panel, {.objectName = QString::fromLatin1(names.ok), .caption = QStringLiteral("TAMAM")});
    m_ok->setGeometry(px(1080), px(1920), px(1335), px(495));
    m_close = kv::ui::makeButton(panel, {.objectName = QString::fromLatin1(names.close), .caption = QStringLiteral("KAPAT")});
    m_close->setGeometry(px(2640), px(1920), px(1335), px(495));
    // Until onConfirm has been called, m_confirm is empty and a click on "TAMAM" does nothing.
    kv::ui::onClick(m_ok, [this] {
        if (m_confirm)
            m_confirm();
    });
    kv::ui::onClick(m_close, [this] { closeFrame(); });

    // Tab order goes from the box to "TAMAM" and then to "KAPAT".
    setTabOrder(m_box, m_ok);
    setTabOrder(m_ok, m_close);
    hide();
}

void PasswordFrame::showFrame()
{
    show();
    // The frame is a sibling of the list in the overlay area, so it is raised to stand above the
    // grid.
    raise();
    m_box->setFocus();
}

void PasswordFrame::clearPassword() { m_box->clear(); }

bool PasswordFrame::checkPassword(const QString& verifier)
{
    // The login refuses an empty password before it looks at the account.
    if (!m_box->text().isEmpty() && kv::data::verifyPassword(m_box->text(), verifier))
        return true;
    m_ctx.prompter().show(kv::core::MsgIcon::None, QStringLiteral("Giriş"), QStringLiteral("Girdiğiniz Şifre Yanlış !"),
                          kv::core::MsgButtons::Ok);
    // With the focus back in the box and its text selected, the next keystroke replaces the wrong
    // password.
    m_box->setFocus();
    m_box->selectAll();
    return false;
}

} // namespace kv::records
