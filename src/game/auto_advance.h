// The automatic advance of weeks and its progress panel.
#pragma once

// Closes the auto-advance progress panel when it is shown. Stands in, recording its call, until
// the panel exists.
void CloseAutoAdvancePanel();
