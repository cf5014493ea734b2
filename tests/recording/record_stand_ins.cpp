// Linked into every test program on its own (not through the support library, whose objects
// are taken only when referenced): the tests see the stand-ins' calls, which the game does not
// keep.
#include "database/stand_ins.h"

namespace {
const bool g_recordingOn = (SetStandInRecording(true), true);
}
