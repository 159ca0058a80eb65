#pragma once
// The faces that draw the families named by the program's stored layouts. Tahoma is drawn with
// DejaVu Sans Condensed, which measures what Tahoma measures at the same size and draws every
// Turkish letter (DejaVu Sans where the condensed face is missing); MS Sans Serif with DejaVu Sans;
// Arial with Liberation Sans, which has Arial's widths.
#include <QString>
#include <QStringList>

namespace kv::kit {

// The faces that stand in for `family` (letter case ignored), best first; empty for a family that is
// drawn as it is.
QStringList standInFaces(const QString& family);
// `family` followed by its stand-ins: a font given these families draws in the stand-in whether or
// not the substitutions below are registered, and still names `family` as its family.
QStringList familiesFor(const QString& family);
// Registers the stand-ins as font substitutions, so that every font that names one of these families
// (windows, lists, buttons, frames) draws in its stand-in. Calling it again changes nothing.
void registerStandInFaces();

} // namespace kv::kit
