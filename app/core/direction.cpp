/*
 * Holds the two fixed direction entries and returns the one for a direction: incoming maps to slot
 * 0 and outgoing to slot 1, matching each entry's own index field.
 */
#include "core/direction.h"

namespace kv::core {

namespace {

const DirectionTable kTables[2] = {
    {Direction::Incoming, 0, "evrgelen", "evrgelensira", "NeredenGeldigi", "Nereden Geldiği :", "NEREDEN GELDİĞİ",
     "Nereye Ait Olduğu / Havale Edilen Şube :", "GELEN EVRAK", "GELEN"},
    {Direction::Outgoing, 1, "evrgiden", "evrgidensira", "NereyeGittigi", "Nereye Gittiği :", "NEREYE GİTTİĞİ",
     "Nereye Ait Olduğu :", "GİDEN EVRAK", "GİDEN"},
};

} // namespace

const DirectionTable& directionTable(Direction d) { return kTables[d == Direction::Incoming ? 0 : 1]; }

} // namespace kv::core
