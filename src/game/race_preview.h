// The featured-race preview shown at the start of every week.
#pragma once

// Shown or skipped, it ends the screen update the weekly turn opened before it.
void ShowWeeklyRacePreview();

// The stand-in preview's draws while it is shown (a message script may draw), for the tests of
// the weekly turn until the preview exists.
void SetRacePreviewStandInDraws(int draws);
