#pragma once
// A stand-in for a window that another subsystem builds (an extension's double): a plain window
// that the caller shows as it would show the real one. StandIns fills every extension point of a
// context with such doubles, each keeping what it was asked for, so that a window under test
// reaches another subsystem the way it reaches it in the program, without that subsystem.
#include "core/archiveopening.h"
#include "core/direction.h"
#include "core/loginstate.h"
#include "core/prints.h"
#include "ui/appcontext.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace kv::test {

struct StandIn {
    QPointer<QWidget> last; // the stand-in built last

    QWidget* make(QWidget* parent)
    {
        auto* w = new QWidget(parent, Qt::Window);
        w->setObjectName(QStringLiteral("standIn"));
        last = w;
        return w;
    }
};

struct StandIns {
    // What each extension was asked for, in order.
    struct PagePreview {
        QString archiveNo;
        QString pictureNo;
    };
    struct Edit {
        kv::core::Direction direction;
        QString siraNo;
        kv::core::LoginState login;
        QWidget* parent;
    };
    StandIn label, preview, page, archive, edit;
    QList<kv::core::LabelValues> labels;
    QList<kv::core::RegisterRequest> registers;
    QList<PagePreview> pages;
    QList<kv::core::ArchiveOpening> archives;
    QList<Edit> edits;

    // Every extension of `ctx` builds its stand-in; the secret store holds no mail password.
    void install(kv::ui::AppContext& ctx)
    {
        auto& e = ctx.extensions();
        e.printBarcodeLabel = [this](const kv::core::LabelValues& v, QWidget* parent) {
            labels << v;
            return label.make(parent);
        };
        e.previewRegister = [this](const kv::core::RegisterRequest& r, QWidget* parent) {
            registers << r;
            return preview.make(parent);
        };
        e.showPagePreview = [this](const QString& archiveNo, const QString& pictureNo, QWidget* parent) {
            pages << PagePreview{archiveNo, pictureNo};
            return page.make(parent);
        };
        e.openArchive = [this](const kv::core::ArchiveOpening& o, QWidget* parent) {
            archives << o;
            return archive.make(parent);
        };
        e.openEditWindow = [this](kv::core::Direction d, const QString& siraNo, const kv::core::LoginState& login,
                                  QWidget* parent) {
            edits << Edit{d, siraNo, login, parent};
            return edit.make(parent);
        };
        e.mailPassword = [] { return std::optional<QString>(); };
    }
};

} // namespace kv::test
