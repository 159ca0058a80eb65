/*
 * Converts between QDate, the dd.mm.yyyy display text, the ISO stored form and the yyyymmdd key,
 * and builds barcode and archive numbers from an entry date text. The slicing functions work on
 * fixed character positions, so they assume the two-digit day and month that dateText always
 * writes.
 */
#include "core/dates.h"

#include <QStringList>

namespace kv::core {

QString dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

QDate parseDateText(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 3)
        return {};
    bool okD = false, okM = false, okY = false;
    const int d = parts[0].toInt(&okD);
    const int m = parts[1].toInt(&okM);
    const int y = parts[2].toInt(&okY);
    // The year must be exactly four characters, so "1.2.24" fails; QDate itself then rejects an
    // impossible day or month, such as 31.02.2024, by giving an invalid date.
    if (!okD || !okM || !okY || parts[2].size() != 4)
        return {};
    return QDate(y, m, d);
}

// Example: "05.03.2024" gives "2024" + "03" + "05" = "20240305".
QString dateKey(const QString& t) { return t.mid(6, 4) + t.mid(3, 2) + t.mid(0, 2); }

// An invalid date gives an empty text, so its key is empty too.
QString dateKey(const QDate& d) { return dateKey(dateText(d)); }

QString isoDate(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }

QDate fromIsoDate(const QString& iso) { return QDate::fromString(iso.left(10), Qt::ISODate); }

QString displayDate(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    const QDate d = fromIsoDate(stored);
    if (d.isValid())
        return dateText(d);
    // Falls back to dd.mm.yyyy text; a value that neither form accepts is returned unchanged.
    const QDate t = parseDateText(stored);
    return t.isValid() ? dateText(t) : stored;
}

QString monthOf(const QString& t) { return t.mid(3, 2); }

QString barcodeText(const QString& entryDateText, qint64 sequenceNo)
{
    // Example: "05.03.2024" with sequence 17 gives "05032024" + "17" = "0503202417".
    const QString digits = entryDateText.mid(0, 2) + entryDateText.mid(3, 2) + entryDateText.mid(6, 4);
    return digits + QString::number(sequenceNo);
}

QString archiveNumber(const QString& entryDateText, qint64 sequenceNo)
{
    return dateKey(entryDateText) + QString::number(sequenceNo);
}

QString turkishWeekday(const QDate& d)
{
    static const char* const names[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
    if (!d.isValid())
        return {};
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, hence the shift by one.
    return QString::fromUtf8(names[d.dayOfWeek() - 1]);
}

} // namespace kv::core
