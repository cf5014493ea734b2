// The race-graphics loader thread, the one thread beside the user interface's.
#pragma once

// Stops the loader thread when it runs, before what it might use is released.
void StopLoaderThread();
