// The blocks and sections of the newspaper's feature, race-news, results and records pages,
// which the page frames place one below the other: each draws at y on the viewer's page
// canvas and returns the height it used.
#pragma once

#include <cstdint>

class NewspaperViewer;

// Page 5's two blocks.
int32_t DrawPage5FirstBlock(NewspaperViewer& viewer, int32_t y);
int32_t DrawPage5SecondBlock(NewspaperViewer& viewer, int32_t y);
