#pragma once
// The two directions of the registry, incoming ("gelen") and outgoing ("giden"), and everything
// that differs between them outside the windows' own control names: the document and counter
// tables, the counterparty field, and the captions and message titles that name them.
#include <QString>

namespace kv::core {

enum class Direction { Incoming, Outgoing };

inline constexpr Direction kDirections[] = {Direction::Incoming, Direction::Outgoing};

struct DirectionTable {
    Direction direction;
    int index;                       // 0 incoming, 1 outgoing
    const char* documentTable;       // evrgelen / evrgiden
    const char* counterTable;        // evrgelensira / evrgidensira
    const char* counterpartyField;   // NeredenGeldigi / NereyeGittigi
    const char* counterpartyLabel;   // the field's caption in the document windows
    const char* counterpartyHeading; // the institutions pick list's caption for this direction
    const char* departmentLabel;     // the department field's caption in the entry windows
    const char* savedTitle;          // title of the "registered, another one?" question
    const char* archiveKind;         // origin of archive pages added for a document being registered

    QString documentTableName() const { return QLatin1String(documentTable); }
    QString counterTableName() const { return QLatin1String(counterTable); }
    QString counterpartyFieldName() const { return QLatin1String(counterpartyField); }
};

const DirectionTable& directionTable(Direction d);
inline bool isIncoming(Direction d) { return d == Direction::Incoming; }
inline int directionIndex(Direction d) { return directionTable(d).index; }

} // namespace kv::core
