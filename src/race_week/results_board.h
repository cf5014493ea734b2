// The day's results board: between the races that are not shown in the newspaper, a board of
// the day's results at the two or three meetings of the week (the winner of every race; for the
// later races its jockey and time, for the main race also the second and the third). The race
// day shows it after each race, adds the race's line and closes it before a covered race's
// newspaper opens. Newspaper mode 1 and automatic advance show none.
#pragma once

#include <cstdint>

#include "framework/window.h"

inline constexpr uint16_t kResultsBoardId = 245;

class ResultsBoard : public Window {
public:
    // Bit 0: the next drawing lists every race run so far (set when the board is newly shown).
    uint32_t BoardFlags = 0;
    // The meetings whose headers stand on the board. A board shown after Saturday's races abroad
    // was drawn before the day knew of a third meeting; its header is added with its first line.
    uint32_t HeadedMeetings = 0;

    void Draw() override;
    bool IsOnScreen() const { return (style & kStyleShown) != 0; }
    // The line of meeting m's race r (none for m above 2 or r above 10).
    void DrawResultLine(uint32_t meeting, uint32_t race);
    // The headers of the day's meetings not yet on the board.
    void DrawMeetingHeaders();
};

extern ResultsBoard g_ResultsBoard;

void ShowResultsBoard();
void RedrawResultsBoard();
void CloseResultsBoard();

// The y of race r's line: 48, 80, ..., 240, 272, 328, 388, 480 for r = 0..10.
int32_t ResultsBoardRowY(uint32_t race);
// The picture of a meeting's header by its track 0..9 (5679..5688), 0 for another track.
int32_t ResultsBoardTrackPicture(uint32_t track);
