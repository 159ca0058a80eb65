/*
 * Builds the shared context. The constructor points the database's error reporter at
 * reportDatabaseError. The destructor calls closeAll on the window registry, then installs an
 * empty reporter, so the database never calls back into a destroyed context.
 */
#include "ui/appcontext.h"

namespace kv::ui {

AppContext::AppContext(kv::data::Database& db, const kv::core::Services& services) : m_db(db), m_services(services)
{
    m_db.setErrorReporter([this](const kv::data::DbError& e) { reportDatabaseError(e); });
}

AppContext::~AppContext()
{
    m_windows.closeAll();
    m_db.setErrorReporter({});
}

ChildWindows& AppContext::children(QWidget* owner)
{
    if (!owner)
        return m_ownerless;
    if (auto* own = owner->findChild<ChildWindows*>(QString(), Qt::FindDirectChildrenOnly))
        return *own;
    // Parented to `owner`, so the next call finds it as a direct child, and it goes when the owner
    // goes.
    return *new ChildWindows(owner, {});
}

void AppContext::reportDatabaseError(const kv::data::DbError& error) const
{
    prompter().critical(QStringLiteral("Hata"), kv::data::errorText(error));
}

} // namespace kv::ui
