// The picture of the racecourse of the race just run, behind its result list.
#pragma once

class Canvas;

// At (0, 0) of the canvas, picture 15 of DAVARUV6.FRL for a race in Japan (16 on the alternate
// scenery), 18 for an American race, 17 for track 50 and 14 for any other.
void DrawRaceVenuePicture(Canvas* canvas);
