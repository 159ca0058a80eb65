/*
 * Builds the values a window writes into the archive window. Each builder turns its date into text
 * once, then derives both the month and the archive number from that text. The period is kept as
 * given.
 */
#include "core/archiveopening.h"

#include "core/dates.h"

namespace kv::core {

ArchiveOpening standaloneArchiveOpening(const QString& period, const QDate& today)
{
    const QString todayText = dateText(today);
    ArchiveOpening o;
    o.xpText1 = QStringLiteral("BAĞIMSIZ");
    o.txtYear = period;
    o.txtMonth = monthOf(todayText);
    o.txtArsivNo = dateKey(todayText);
    return o;
}

ArchiveOpening documentArchiveOpening(Direction d, const QString& period, const QDate& entryDate, qint64 siraNo)
{
    const QString entry = dateText(entryDate);
    ArchiveOpening o;
    o.xpText1 = QString::fromUtf8(directionTable(d).archiveKind);
    o.txtYear = period;
    o.txtMonth = monthOf(entry);
    // Only document openings set the sequence number; standalone openings leave it unset.
    o.xpText3 = QString::number(siraNo);
    o.txtArsivNo = archiveNumber(entry, siraNo);
    return o;
}

} // namespace kv::core
