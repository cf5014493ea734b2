// The horse selection window: one candidate race horse that has not entered a stable yet, full
// screen, on the race-horse window's panels with placeholders for the connections it does not
// have; the back icon chooses. Its browse loop walks the candidates and chooses one or marks
// several. The panels also head the candidates' list.
#pragma once

#include <cstdint>

#include "screens/info/info_window.h"

// Window flags.
enum SelectionWindowFlag : int32_t {
    kSelectionPrevious = 0x1,
    kSelectionNext = 0x2,
    kSelectionAdvice = 0x4,
    kSelectionClose = 0x8,
    kSelectionMenuSlot = 0x80,
    kSelectionChooseShifted = 0x400,
    kSelectionChooseMode = 0x10000,
    kSelectionIcon14 = 0x80000,
};

// The provisional name of a candidate: the dam's name and two full-width digits of 4 minus its
// age (0 from age 4 on).
const char* SelectionProvisionalName(uint32_t horse, char* out, uint32_t size);

// The picture panel (with its previous, next and planner buttons), the name panel and the
// career panel of a candidate, for the list: made for the horse with its mark, shown another.
void CreateSelectionHeaderPanels(Panel* out[3], uint16_t horse, int32_t marked);
void ShowSelectionInHeaderPanels(Panel* const panels[3], uint16_t horse, int32_t marked);

// What the player's farm manager looks at in a candidate, and the message he gives by the first
// rule that holds.
struct SelectionAdviceFacts {
    uint32_t growth = 0;   // remaining growth
    uint32_t health2 = 0;  // the second health value
    uint32_t surface = 0;  // 2: dirt
    uint32_t bestDistance = 0;
    uint32_t speed = 0;
    uint32_t policy = 0;   // the manager's policy
};
uint32_t SelectionAdviceFor(const SelectionAdviceFacts& facts);
void AdviseOnSelectionHorse(uint32_t horse);

// 2 chosen; 3 to 5 and 10 as they come; 10 when the start lies outside the list.
int32_t BrowseSelectionHorses(int32_t count, int32_t& position, const uint16_t* ids, int32_t flags,
                              int32_t pedigreeMode, int32_t overlay, BrowseHook preview, int32_t maximumMarks,
                              int32_t* marksSet, BrowseCanMark canMark, BrowseUnmarkNotice unmark);
