#include "data/attachments.h"

namespace kv::data {

Statement attachmentPagesStatement(const QString& archiveNo)
{
    // The field has text affinity (numbers are stored as their digits); the value is bound as text.
    return {QStringLiteral("SELECT * FROM arsiv WHERE ArsivNo = ? ORDER BY id ASC"),
            {archiveNo.isNull() ? QString(QLatin1String("")) : archiveNo}};
}

} // namespace kv::data
