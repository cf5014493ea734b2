// The blocks and sections of the newspaper's feature, race-news, results and records pages,
// which the page frames place one below the other: each draws at y on the viewer's page
// canvas and returns the height it used.
#pragma once

#include <cstdint>

class NewspaperViewer;

// Page 2, below the week's feature: the schedule story (0 when there is none) and the win milestone.
int32_t DrawScheduleBlock(NewspaperViewer& viewer, int32_t y);
int32_t DrawWinMilestoneBlock(NewspaperViewer& viewer, int32_t y);
// Page 5's two blocks.
int32_t DrawPage5FirstBlock(NewspaperViewer& viewer, int32_t y);
int32_t DrawPage5SecondBlock(NewspaperViewer& viewer, int32_t y);
// Page 16's five record sections, in the page's order.
int32_t DrawHorseRecordsSection(NewspaperViewer& viewer, int32_t y);
int32_t DrawStallionRecordsSection(NewspaperViewer& viewer, int32_t y);
int32_t DrawYearRecordsSectionA(NewspaperViewer& viewer, int32_t y);
int32_t DrawYearRecordsSectionB(NewspaperViewer& viewer, int32_t y);
int32_t DrawPayoutRecordsSection(NewspaperViewer& viewer, int32_t y);
