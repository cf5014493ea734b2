// The newspaper's results-abroad page: last week's graded race at a regional track, the graded
// races abroad (the first three) and the standings of the overseas points series.
#pragma once

#include <cstdint>

class NewspaperViewer;

// A menu entry 0..7 can be chosen: the results-abroad page only when last week had a regional
// graded race or races abroad; entries from 8 on never.
int IsNewspaperPageAvailable(NewspaperViewer& v, int32_t slot);

// Each draws its sections at top and returns their height (0 when there is nothing to tell).
int32_t DrawRegionalResult(NewspaperViewer& v, int32_t top);
int32_t DrawOverseasResults(NewspaperViewer& v, int32_t top);
int32_t DrawSeriesStandings(NewspaperViewer& v, int32_t top);
// The short result list of the race: its name and grade, then its first five finishers.
void DrawCompactResultLines(NewspaperViewer& v, int32_t x, int32_t y, uint16_t code);
