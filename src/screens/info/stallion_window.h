// The stallion window: one stallion on sliding panels with its pedigree or its sire-rank graph,
// and, when a mare is being mated, the view of the stallion beside that mare with the pedigree
// of the foal they would have. The browse moves either view over a list of stallions.
#pragma once

#include <cstdint>

#include "screens/info/info_window.h"
#include "screens/info/stallion_panels.h"

// Feature flags of the window.
enum StallionWindowFlag : int32_t {
    kStallionClose = 0x001,
    kStallionPrevious = 0x002,
    kStallionNext = 0x004,
    kStallionManagerComment = 0x008,
    kStallionSell = 0x010,
    kStallionChoose = 0x020,
    kStallionViewSwitch = 0x040,
    kStallionPageSwitch = 0x080,
    kStallionChooseMode = 0x100,
};
// Results besides the browse's own: 5 sold, 8 chosen for the mare, 9 the other view.
inline constexpr int32_t kStallionSold = 5;
inline constexpr int32_t kStallionChosen = 8;
inline constexpr int32_t kStallionOtherView = 9;

// Over the first `count` ids from the position; with a broodmare below 2310 the pair view comes
// first and the manager gives his opinion of each pair shown. The result that ended the browse.
int32_t BrowseStallionWindows(int32_t count, int32_t& position, const uint16_t* ids, int32_t flags, int32_t viewOnly,
                              int32_t overlay, uint16_t broodmare = 2310, int32_t markLimit = 0,
                              int32_t* markCount = nullptr, BrowseCanMark canMark = nullptr,
                              BrowseUnmarkNotice unmark = nullptr);
// One stallion, mark limit 0.
int32_t ShowStallionWindow(uint32_t stallion, int32_t flags, int32_t viewOnly, int32_t overlay,
                           uint16_t broodmare = 2310);
