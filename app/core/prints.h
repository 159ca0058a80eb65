#pragma once
// What the program prints: a document's barcode label and a register of documents.
#include "core/direction.h"
#include "core/statement.h"

#include <QString>

namespace kv::core {

// What one barcode label shows, as the window that prints it holds the values.
struct LabelValues {
    Direction direction = Direction::Incoming;
    QString institution;  // the settings row's institution name
    QString counterparty; // where the document came from / went to
    QString sequenceNo;   // SiraNo
    QString entryDate;    // dd.mm.yyyy
    QString entryTime;
    QString summary;      // Ozu
    QString department;   // NereyeAitOldugu
    QString attachments;  // Eki
    QString kind;         // DosyaNo
    QString barcode;
    // The incoming label's document line as the printing window builds it (the entry windows write
    // number " - " date, the main window's lists date "-" number); empty on outgoing labels.
    QString documentLine;
};

// One printed register: its direction (which register layout prints it), the statement that
// selects its rows (every field of the direction's table), the institution name the title begins
// with, the subtitle, the font size of its data fields in points (1 to 72; anything else prints
// at 6), and whether the preview holds its caller until it closes.
struct RegisterRequest {
    Direction direction = Direction::Incoming;
    Statement statement;
    QString institution;
    QString subtitle;
    int fontSize = 6;
    bool modal = false;
};

} // namespace kv::core
