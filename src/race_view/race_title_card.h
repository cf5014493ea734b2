// Before a watched race: the title card (a big race's film on its picture, or the course picture
// with the race's name or title picture, its course lines and the course's fanfare), shown while
// the loader thread starts; then the two introduction pages over the start area (the race with
// its course and records, from 3 s the runner list), which end with the loader's join.
#pragma once

#include <cstdint>

class Surface;

// The card, the graphics prepared, the loader started and the first wait.
void ShowRaceTitleCard();
// The race's name (or its title picture) and the two course lines of the card.
void DrawRaceTitleText(Surface& surface);
// The course's fanfare once on channel 0 at full volume; none for tracks 67 and above.
void PlayRaceFanfare();
// The fanfare of a track (-1 none): t is a race-hall race or a top race; graded and special are
// the race's.
int ChooseRaceFanfare(uint32_t track, uint32_t raceIndex, bool t, bool graded, bool special);
// The course picture of DAVARUV6 behind the card of a race that is not a big race.
uint32_t CoursePicture(uint32_t track, uint32_t courseFlags);

// The biggest title font the text fits across 800 pixels: fonts 12, 11, 7, 8 and 9 (40, 32, 24,
// 18 and 12 pixels per byte), index 0..4; none fits: the default font (18), 8 pixels, index 5.
struct TitleFit {
    int32_t x = 0;
    int32_t font = 0;
    int32_t width = 0;
    uint32_t index = 0;
};
TitleFit FitTitleFont(const char* text);
// The card's name with its fit: the race's, or its short name (fitted again) when the race's
// fits none of the first three fonts.
const char* TitleCardName(TitleFit& fit);
// The card's lines: the track (with the race number of a central game race), then the grade of a
// graded game race, the surface, the distance and the going.
void TitleCardLines(char (&line1)[96], char (&line2)[96]);

// The introduction pages' texts: the title (font, centring width, text), the record lines (none
// without bracket bets) and the runner lines with the list's place of runner i.
struct IntroTitle {
    const char* text = nullptr;
    int32_t font = 0, perByte = 0, y = 0;
};
IntroTitle IntroPageTitle();
struct RunnerListPlace {
    int32_t x = 0, y = 0;
};
// W is the longest runner line in bytes, n the runners.
RunnerListPlace RunnerListPosition(uint32_t i, uint32_t n, int32_t w);
// The pages, the second wait, the loader joined and channel 0 faded out.
void ShowRaceIntroPages(Surface& surface);
