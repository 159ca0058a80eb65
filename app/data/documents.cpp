#include "data/documents.h"

#include "data/schema.h"

namespace kv::data {

QString periodAndDepartmentCondition(const QString& period, const QString& department, QVariantList& binds)
{
    QString cond = QStringLiteral("CAST(Yil AS TEXT) LIKE ? ESCAPE '\\'");
    binds << escapeLike(period) + QLatin1Char('%');
    if (!department.isEmpty()) {
        cond += QStringLiteral(" AND %1(NereyeAitOldugu) LIKE ? ESCAPE '\\'").arg(QLatin1String(kFoldFunction));
        binds << prefixPattern(department);
    }
    return cond;
}

Statement defaultListStatement(Direction d, const QString& period, const QString& department, SortOrder order)
{
    Statement st;
    const QString cond = periodAndDepartmentCondition(period, department, st.binds);
    st.sql = QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY SiraNo %3")
                 .arg(QLatin1String(documentTable(d)), cond, order == SortOrder::Ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    return st;
}

} // namespace kv::data
