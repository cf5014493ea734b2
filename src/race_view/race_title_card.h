// Before a watched race: the title card, shown while the loader thread starts, and the
// introduction pages over the start area, which end with the loader's join.
//
// Standing in until they are built: the card is the race's name on its course picture and the
// pages the name over the empty start area, with the waits of the loader exactly: the card stays
// at least 3,000 ms and until the scenery is loaded; the pages until everything is loaded and
// either the right button was pressed or 6,000 ms have passed and channel 0 has fallen silent.
#pragma once

class Surface;

// The card, the graphics prepared, the loader started and the first wait.
void ShowRaceTitleCard();
// The pages, the second wait, the loader joined and channel 0 faded out.
void ShowRaceIntroPages(Surface& surface);
