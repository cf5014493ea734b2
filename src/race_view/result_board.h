// The result board after a watched race. A central race of the weekly game gets the big board of
// its racecourse: lamps, the first five horse numbers with the margins between them, the winner's
// time, the times of the last 800 and 600 m, the record mark and the going, with the photo
// sequence when the second is within a head; then a box with the finishing list and the payouts.
// Any other race gets the finishing list over the venue's picture. Everything is drawn on the
// backdrop window, where the board stays after it is dismissed.
#pragma once

#include <cstdint>

class RaceDescriptor;
class RaceEngine;
class RunnerField;
struct RaceOutcome;

// Board images.
inline constexpr int32_t kBoardDigit = 1503;        // + d (0..9), 1513 and 1514 the race numbers 10, 11
inline constexpr int32_t kBoardUnlitCell = 1516;
inline constexpr int32_t kBoardCaptionFinal = 1515, kBoardCaptionPhoto = 1518;
inline constexpr int32_t kBoardRecordMark = 1519;
inline constexpr int32_t kBoardLampMiddle = 1520, kBoardLampUnlit = 1521, kBoardLampFirst = 1522;
inline constexpr int32_t kBoardMarginPhoto = 1543;
inline constexpr int32_t kBoardBigDigit = 1544;    // + d
inline constexpr int32_t kBoardFrameLower = 1554, kBoardFrameUpper = 1555, kBoardFramePhoto = 1556;
inline constexpr int32_t kBoardGoing = 1557;       // + going 0..3
inline constexpr uint32_t kBoardPicture = 25;      // of DAVARUV6.FRL
inline constexpr uint32_t kMarginPhotoCode = 20;   // the margin while the photo is examined
inline constexpr uint32_t kUnlitPlace = 18;

// The caption image of a margin code (0 a nose .. 19 a distance, 20 the photo).
int32_t MarginCaptionImage(uint32_t code);

class ResultBoard {
public:
    RunnerField* Field = nullptr;
    const RaceDescriptor* Descriptor = nullptr;
    RaceEngine* Engine = nullptr;
    const RaceOutcome* Outcome = nullptr;

    // The references; true when more than 4 ran and the race was watched.
    bool Init(const RaceDescriptor& descriptor, RunnerField& field);
    // The big board for a central race of the weekly game, the plain one for any other.
    void Show();
    void ShowFull();
    void ShowPlain();
    // The finishing list (and for a central race of the weekly game the payouts) in a 504-pixel
    // column from (x0, y0); the largest payout shown, in tens of yen (0 without payouts).
    uint32_t DrawList(int32_t x0, int32_t y0);

    // Big digits of a time in tenths of a second, from (x, y): minutes, then seconds and tenths.
    void DrawTime(int32_t x, int32_t y, uint32_t tenths, bool minutes);
    // A number cell: 0..9, the race numbers 10 and 11 (3 pixels further left), larger unlit.
    void DrawDigit(int32_t x, int32_t y, uint32_t value);
    // The horse number of the place in its row; place 18 both cells unlit.
    void DrawPlaceNumber(int32_t y, uint32_t place);
    void DrawMargin(int32_t x, int32_t y, uint32_t code);
    // 0 final, 1 photo, 2 dark.
    void DrawLamps(uint32_t state);
    // The week's going of the race's track for the surface.
    void DrawGoing(int32_t x, int32_t y, uint32_t surface);
    // 0 row by row, 1 all but the photo runners, 2 all unlit, 3 all at once.
    void RevealRows(uint32_t mode);

private:
    void Image(int32_t id, int32_t x, int32_t y);
};
