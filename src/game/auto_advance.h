// The automatic advance of weeks and its progress panel.
#pragma once

// Opens the auto-advance progress panel over the screen unless it is shown. Stands in,
// recording its call, until the panel exists; 0.
int OpenAutoAdvancePanel();
// Closes the auto-advance progress panel when it is shown.
void CloseAutoAdvancePanel();
// Keeps the panel, when shown, above the screen just built.
void RaiseAutoAdvancePanel();
// The panel's animations of the week's start and of the race days' results.
void PlayAutoAdvanceWeekStart();
void PlayAutoAdvanceResults();

// The dialog of the weeks to advance and the stop switches: 1 when the player confirmed (the
// count and the switches stored), 0 when cancelled or refused. Stands in, recording its call,
// until the dialog exists: 0.
int RunAutoAdvanceDialog();
