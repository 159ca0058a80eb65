#include "data/listsource.h"

#include "core/dates.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kv::data {

ListSource::ListSource(Database& db, QObject* parent) : QSqlQueryModel(parent), m_db(db) {}

bool ListSource::load(const Statement& st)
{
    m_statement = st;
    return refresh();
}

bool ListSource::refresh()
{
    if (m_statement.sql.isEmpty()) {
        clear();
        return true;
    }
    QSqlQuery q(m_db.connection());
    if (const DbError e = m_db.run(q, m_statement); !e.ok()) {
        clear();
        reportError(e);
        return false;
    }
    setQuery(std::move(q));
    emit loaded();
    return true;
}

void ListSource::reset()
{
    m_statement = {};
    clear();
}

void ListSource::setDateFields(const QStringList& fields)
{
    m_dateFields.clear();
    for (const QString& f : fields)
        m_dateFields.insert(f.toLower());
}

int ListSource::fieldIndex(const QString& field) const { return record().indexOf(field); }

QVariant ListSource::valueAt(int row, const QString& field) const
{
    const int col = fieldIndex(field);
    if (col < 0 || row < 0 || row >= rowCount())
        return {};
    return QSqlQueryModel::data(index(row, col), Qt::DisplayRole);
}

void ListSource::fetchAll()
{
    while (canFetchMore())
        fetchMore();
}

QVariant ListSource::data(const QModelIndex& idx, int role) const
{
    const QVariant v = QSqlQueryModel::data(idx, role);
    if (role == Qt::DisplayRole && !m_dateFields.isEmpty()) {
        const QString name = record().fieldName(idx.column()).toLower();
        if (m_dateFields.contains(name))
            return kv::core::displayDate(v.toString());
    }
    return v;
}

} // namespace kv::data
