// Standing in, recording its call, until the race display and its loader thread exist: no
// thread is ever started.
#include "race_view/loader_thread.h"

#include "database/stand_ins.h"

void StopLoaderThread() { RecordStandInCall("StopLoaderThread"); }
