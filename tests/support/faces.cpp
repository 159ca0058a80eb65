// Every test program draws the families named by the windows, lists and buttons in the same faces
// as the program, which registers them at its start.
#include "faces.h"

#include <QCoreApplication>

namespace {

void registerFaces() { kv::kit::registerStandInFaces(); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerFaces)
