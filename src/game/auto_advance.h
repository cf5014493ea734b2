// The automatic advance of weeks and its progress panel.
#pragma once

// Closes the auto-advance progress panel when it is shown. Stands in, recording its call, until
// the panel exists.
void CloseAutoAdvancePanel();
// Keeps the panel, when shown, above the screen just built.
void RaiseAutoAdvancePanel();
// The panel's animations of the week's start and of the race days' results.
void PlayAutoAdvanceWeekStart();
void PlayAutoAdvanceResults();
