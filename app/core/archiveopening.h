#pragma once
// What a window writes into the archive window when it opens it, in the order the archive window
// takes them: the trigger that lists the pages, the origin given to pages added now, the period,
// the month, the document's sequence number (document windows only) and the archive number under
// which pages are listed and stored.
#include "core/direction.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kv::core {

struct ArchiveOpening {
    QString Text11 = QStringLiteral("1"); // trigger: lists the pages of the archive number
    QString xpText1;                      // origin (Tur) of pages added now
    QString txtYear;                      // the login period
    QString txtMonth;                     // two-digit month
    std::optional<QString> xpText3;       // sequence number; not written for standalone pages
    QString txtArsivNo;                   // archive number
};

// Standalone pages: "BAĞIMSIZ", today's month, and today's date key as the archive number, so that
// every standalone page of a day shares one archive number.
ArchiveOpening standaloneArchiveOpening(const QString& period, const QDate& today);
// Pages of a document being registered: "GELEN" / "GİDEN", the entry date's month, the sequence
// number and the document's archive number.
ArchiveOpening documentArchiveOpening(Direction d, const QString& period, const QDate& entryDate, qint64 siraNo);

} // namespace kv::core
