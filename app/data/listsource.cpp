/*
 * A Qt table model that runs one statement straight on the SQLite handle of a named Qt connection
 * and keeps its result rows in memory. refresh prepares and binds the statement and reads a first
 * batch inside a model reset. After that, a zero-interval single-shot timer reads further batches
 * whenever the event loop is idle, and fetchMore reads them on demand; both go through appendRows
 * and then readRows. Each row packs its cells into one byte buffer with per-column offsets and
 * SQLite type codes, which cellValue unpacks. finish ends the open statement and marks the list at
 * its end.
 */
#include "data/listsource.h"

#include "core/dates.h"

#include <QDate>
#include <QSqlDriver>

#include <sqlite3.h>

namespace kv::data {

namespace {

// The dd.mm.yyyy text of a stored date. A valid ISO date is cut apart directly (this runs for every
// date cell drawn); anything else goes through the general conversion.
QString shownDate(const QString& stored)
{
    if (stored.size() == 10 && stored.at(4) == QLatin1Char('-') && stored.at(7) == QLatin1Char('-')) {
        bool digits = true;
        // The ASCII test rejects other Unicode digits that isDigit accepts.
        for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
            digits = digits && stored.at(i).isDigit() && stored.at(i).unicode() < 0x80;
        if (digits) {
            const int y = QStringView(stored).mid(0, 4).toInt();
            const int m = QStringView(stored).mid(5, 2).toInt();
            const int d = QStringView(stored).mid(8, 2).toInt();
            // An impossible day, such as month 13, falls through to the general conversion instead
            // of being rearranged.
            if (QDate::isValid(y, m, d)) {
                QString out = stored.mid(8, 2);
                out += QLatin1Char('.');
                out += QStringView(stored).mid(5, 2);
                out += QLatin1Char('.');
                out += QStringView(stored).mid(0, 4);
                return out;
            }
        }
    }
    return kv::core::displayDate(stored);
}

} // namespace

ListSource::ListSource(Database& db, QObject* parent)
    : QAbstractTableModel(parent), m_connectionName(db.connection().connectionName()), m_reporter(db.errorReporter())
{
    // Interval 0 with single shot means one batch per idle moment; appendRows re-arms the timer
    // while rows remain.
    m_idleRead.setSingleShot(true);
    m_idleRead.setInterval(0);
    connect(&m_idleRead, &QTimer::timeout, this, [this] { appendRows(kBatch); });
}

ListSource::~ListSource() { finish(); }

void ListSource::report(const DbError& error) const
{
    if (m_ignoreErrors)
        return;
    // The reporter is a callable held behind a pointer; when it is empty the error only goes to
    // the warning log.
    if (*m_reporter)
        (*m_reporter)(error);
    else
        qWarning("Veritabanı hatası: %s", qPrintable(error.message));
}

bool ListSource::connectionStillOpen() const
{
    // False with no statement, and false when the named connection is gone or now has a different
    // native handle from the one the statement was prepared on.
    return m_stmt && nativeHandle(QSqlDatabase::database(m_connectionName, false)) == sqlite3_db_handle(m_stmt);
}

void ListSource::finish()
{
    m_idleRead.stop();
    if (m_stmt) {
        // The handle is taken first, because once the statement is finalized it can no longer be
        // asked for its connection.
        sqlite3* h = sqlite3_db_handle(m_stmt);
        // The connection was closed under the statement: the close could not end it while the
        // statement was open, so the last statement left on it ends it now and releases the file.
        if (!connectionStillOpen() && sqlite3_next_stmt(h, nullptr) == m_stmt && !sqlite3_next_stmt(h, m_stmt))
            sqlite3_close_v2(h); // closes as soon as the statement below is finalized
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    // Setting this makes canFetchMore false, even when no statement was open.
    m_atEnd = true;
}

bool ListSource::load(const Statement& st)
{
    m_statement = st;
    return refresh();
}

bool ListSource::refresh()
{
    // The whole reload sits in one reset, and every early return ends the reset before anything is
    // reported.
    beginResetModel();
    finish();
    m_rows.clear();
    m_fields.clear();
    m_isDate.clear();
    // An empty statement gives an empty list and counts as success.
    if (m_statement.sql.isEmpty()) {
        endResetModel();
        return true;
    }

    sqlite3* h = nativeHandle(QSqlDatabase::database(m_connectionName, false));
    DbError error;
    error.kind = DbError::Engine;
    error.statement = m_statement.sql;
    const QByteArray sql = m_statement.sql.toUtf8();
    // Without a handle the prepare is skipped, and SQLITE_MISUSE stands in the error path for the
    // missing connection.
    int rc = h ? sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &m_stmt, nullptr) : SQLITE_MISUSE;
    // Placeholders are numbered from 1, and the loop stops at the first bind that fails.
    for (int i = 0; rc == SQLITE_OK && i < m_statement.binds.size(); ++i) {
        const QVariant& v = m_statement.binds.at(i);
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(m_stmt, i + 1, v.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(m_stmt, i + 1, v.toDouble());
            break;
        // Everything that is not an integer, bool or double is bound as the UTF-8 text of
        // toString(); SQLITE_TRANSIENT makes SQLite copy the bytes, since b dies at the end of
        // this block.
        default:
            if (v.isNull()) {
                rc = sqlite3_bind_null(m_stmt, i + 1);
            } else {
                const QByteArray b = v.toString().toUtf8();
                rc = sqlite3_bind_text(m_stmt, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            }
        }
    }
    // sqlite3_prepare_v2 succeeds with a null statement when the text holds only whitespace or
    // comments.
    if (rc == SQLITE_OK && !m_stmt) {
        rc = SQLITE_MISUSE; // no statement in the text
        error.message = QStringLiteral("Sorgu metni boş");
    } else if (rc != SQLITE_OK) {
        error.message = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("Veritabanı bağlantısı yok");
    }
    if (rc != SQLITE_OK) {
        // This finalizes a statement that was prepared but failed in binding.
        finish();
        endResetModel();
        report(error);
        return false;
    }
    const int columns = sqlite3_column_count(m_stmt);
    for (int c = 0; c < columns; ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(m_stmt, c));
        m_fields << name;
        // m_isDate runs in parallel with m_fields; names are matched without case because both
        // sides are lowered.
        m_isDate.push_back(m_dateFields.contains(name.toLower()));
    }
    m_atEnd = false;
    m_failed = false;
    // readRows may itself call finish, on the last row or on a step error, which sets m_atEnd.
    readRows(kFirstBatch, m_rows, &error);
    endResetModel();
    if (m_failed) {
        report(error); // after the reset, so that the list is whole while the message shows
        return false;
    }
    if (!m_atEnd)
        m_idleRead.start();
    emit loaded();
    return true;
}

int ListSource::readRows(int count, std::vector<Row>& out, DbError* error)
{
    if (!m_stmt || m_atEnd)
        return 0;
    const int columns = int(m_fields.size());
    int read = 0;
    while (read < count) {
        const int rc = sqlite3_step(m_stmt);
        // SQLITE_DONE ends normally. Any other code fills the error and sets m_failed. Both cases
        // finish the statement, so later reads return 0.
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE) {
                error->kind = DbError::Engine;
                error->statement = m_statement.sql;
                error->message = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_stmt)));
                m_failed = true;
            }
            finish();
            return read;
        }
        Row row;
        row.bytes.reserve(512);
        // offsets has columns+1 entries, and column c spans offsets[c] to offsets[c+1]. For
        // example, an integer followed by a 3-byte text gives offsets 0, 8, 11.
        row.offsets.resize(size_t(columns) + 1);
        row.types.resize(size_t(columns));
        for (int c = 0; c < columns; ++c) {
            const int type = sqlite3_column_type(m_stmt, c);
            // A NULL cell appends no bytes, so its span is empty and the type code alone marks it.
            row.types[size_t(c)] = static_cast<unsigned char>(type);
            row.offsets[size_t(c)] = quint32(row.bytes.size());
            switch (type) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(m_stmt, c);
                row.bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
                break;
            }
            case SQLITE_FLOAT: {
                const double v = sqlite3_column_double(m_stmt, c);
                row.bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
                break;
            }
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const void* p = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(m_stmt, c))
                                                    : sqlite3_column_blob(m_stmt, c);
                // The byte count is taken after the text or blob pointer, so it measures that form
                // of the value.
                const int n = sqlite3_column_bytes(m_stmt, c);
                if (p && n > 0)
                    row.bytes.append(static_cast<const char*>(p), n);
                break;
            }
            default:
                break;
            }
        }
        row.offsets[size_t(columns)] = quint32(row.bytes.size());
        out.push_back(std::move(row));
        ++read;
    }
    return read;
}

void ListSource::appendRows(int count)
{
    if (!m_stmt || m_atEnd)
        return;
    if (!connectionStillOpen()) {
        // The database was closed before the list was read to its end: keep what was read.
        finish();
        return;
    }
    // Read into a side list first, so that the view hears of exactly the rows that were added and
    // never sees rows it was not told of.
    std::vector<Row> added;
    DbError error;
    // m_failed is cleared before each read, so an earlier failure is not reported again.
    m_failed = false;
    const int read = readRows(count, added, &error);
    if (read > 0) {
        const int before = int(m_rows.size());
        // With 100 rows held and 50 read, the range is rows 100 to 149.
        beginInsertRows({}, before, before + read - 1);
        for (auto& r : added)
            m_rows.push_back(std::move(r));
        endInsertRows();
    }
    if (m_failed)
        report(error);
    else if (!m_atEnd)
        m_idleRead.start();
}

QVariant ListSource::cellValue(const Row& row, int column) const
{
    // Callers must pass a column within range; data and valueAt check this first.
    const char* p = row.bytes.constData() + row.offsets[size_t(column)];
    const int n = int(row.offsets[size_t(column) + 1] - row.offsets[size_t(column)]);
    switch (row.types[size_t(column)]) {
    case SQLITE_INTEGER: {
        sqlite3_int64 v;
        // memcpy is used because an offset into the byte buffer need not be aligned for int64 or
        // double.
        memcpy(&v, p, sizeof v);
        return QVariant(qlonglong(v));
    }
    case SQLITE_FLOAT: {
        double v;
        memcpy(&v, p, sizeof v);
        return QVariant(v);
    }
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(p, n));
    case SQLITE_BLOB:
        return QVariant(QByteArray(p, n));
    default:
        return QVariant();
    }
}

void ListSource::reset()
{
    beginResetModel();
    finish();
    // The statement is cleared too, so a later refresh yields an empty list rather than rerunning
    // the old query.
    m_statement = {};
    m_rows.clear();
    m_fields.clear();
    m_isDate.clear();
    endResetModel();
}

void ListSource::setDateFields(const QStringList& fields)
{
    m_dateFields.clear();
    for (const QString& f : fields)
        m_dateFields.insert(f.toLower());
    // This recomputes the flags of columns already loaded; a later load recomputes them from the
    // new column names.
    for (int c = 0; c < int(m_fields.size()); ++c)
        m_isDate[size_t(c)] = m_dateFields.contains(m_fields.at(c).toLower());
}

int ListSource::fieldIndex(const QString& field) const
{
    // The first field that matches without case wins; -1 when none does.
    for (int c = 0; c < int(m_fields.size()); ++c)
        if (m_fields.at(c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QString ListSource::fieldName(int column) const { return m_fields.value(column); }

QVariant ListSource::valueAt(int row, const QString& field) const
{
    const int col = fieldIndex(field);
    // Only rows already fetched are reachable here.
    if (col < 0 || row < 0 || row >= rowCount())
        return {};
    return cellValue(m_rows[size_t(row)], col);
}

void ListSource::fetchAll()
{
    // Reads the whole rest of the result synchronously, one insert notice per batch.
    while (canFetchMore())
        fetchMore();
}

int ListSource::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int ListSource::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_fields.size()); }

QVariant ListSource::data(const QModelIndex& idx, int role) const
{
    if (!idx.isValid() || idx.row() >= rowCount() || idx.column() >= columnCount())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant v = cellValue(m_rows[size_t(idx.row())], idx.column());
    // Only the display text is reformatted; EditRole returns the stored value unchanged.
    if (role == Qt::DisplayRole && m_isDate[size_t(idx.column())])
        return shownDate(v.toString());
    return v;
}

QVariant ListSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        // Header overrides are kept by section number, and reset and refresh leave them in place.
        const auto it = m_headers.find(section);
        if (it != m_headers.end())
            return it.value();
        return m_fields.value(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ListSource::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    m_headers.insert(section, value);
    emit headerDataChanged(orientation, section, section);
    return true;
}

// A valid parent means a child level, and this flat table has none.
bool ListSource::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && m_stmt && !m_atEnd; }

void ListSource::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        appendRows(kBatch);
}

} // namespace kv::data
