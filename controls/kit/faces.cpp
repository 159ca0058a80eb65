/*
 * Maps a few font family names, with letter case ignored, to the faces that draw in their place.
 * familiesFor puts the family first so that a font keeps its own name, and registerStandInFaces
 * passes the same lists to QFont's substitution table.
 */
#include "faces.h"

#include <QFont>

namespace kv::kit {

namespace {

struct StandIn {
    const char* family;
    const char* faces[2];
};

constexpr StandIn kStandIns[] = {
    {"Tahoma", {"DejaVu Sans Condensed", "DejaVu Sans"}},
    {"MS Sans Serif", {"DejaVu Sans", nullptr}},
    {"Arial", {"Liberation Sans", nullptr}},
};

} // namespace

QStringList standInFaces(const QString& family)
{
    for (const StandIn& s : kStandIns) {
        if (family.compare(QLatin1String(s.family), Qt::CaseInsensitive) != 0)
            continue;
        QStringList faces;
        for (const char* face : s.faces)
            if (face)
                faces << QString::fromLatin1(face);
        return faces;
    }
    return {};
}

QStringList familiesFor(const QString& family) { return QStringList{family} + standInFaces(family); }

void registerStandInFaces()
{
    for (const StandIn& s : kStandIns) {
        const QString family = QString::fromLatin1(s.family);
        QFont::insertSubstitutions(family, standInFaces(family)); // adds only the faces not yet there
    }
}

} // namespace kv::kit
