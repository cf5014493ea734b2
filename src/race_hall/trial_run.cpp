/*
 * Keeps the rules of a trial run's state: which course class follows from a choice of surface or
 * distance, and which titles are carried or in stock. Classes are one flat index, turf first and
 * dirt after it, so group and item are worked out by offset. Carried titles fill the slots from 0
 * without gaps, and stock is counted per title id.
 */
#include "race_hall/trial_run.h"

namespace {

// Classes 5 to 7 repeat the entries of 0 to 2, so the distance alone does not tell the group.
constexpr uint32_t kHomeDistances[kTrialCourseClasses] = {2, 7, 13, 17, 24, 2, 7, 13};

// A class out of range (a damaged record) is taken as the first of the turf group.
TrialCourseClass Valid(TrialCourseClass c) { return c < kTrialCourseClasses ? c : 0; }

}  // namespace

uint32_t TrialClassGroup(TrialCourseClass c) { return Valid(c) >= kTrialTurfItems ? 1 : 0; }

// Class 6 is in group 1, so its item is 6 - 5 = 1.
uint32_t TrialClassItem(TrialCourseClass c) { return Valid(c) - (TrialClassGroup(c) ? kTrialTurfItems : 0); }

TrialCourseClass SelectTrialClassGroup(TrialCourseClass c, uint32_t group)
{
    c = Valid(c);
    if (group > 1 || group == TrialClassGroup(c)) return c;
    // Turf class 1 becomes 6, while 3 and 4 have no dirt counterpart and become 5. Going back from
    // there gives 0, not the class first chosen.
    if (group == 1) return kTrialTurfItems + (c < kTrialDirtItems ? c : 0);
    return c - kTrialTurfItems;
}

TrialCourseClass SelectTrialClassItem(TrialCourseClass c, uint32_t item)
{
    c = Valid(c);
    const uint32_t group = TrialClassGroup(c);
    // The limit depends on the current group: item 3 is taken on turf and ignored on dirt.
    if (item >= (group ? kTrialDirtItems : kTrialTurfItems)) return c;
    return (group ? kTrialTurfItems : 0) + item;
}

uint32_t TrialClassHomeDistance(TrialCourseClass c) { return kHomeDistances[Valid(c)]; }

void TrialRun::ClearHeldTitles()
{
    heldCount = 0;
    for (int32_t& t : heldTitles) t = kTrialNoTitle;
}

void TrialRun::ResetTitles()
{
    for (uint32_t t = 0; t < kTrialTitles; ++t) titleStock[t] = t < 6 ? 1 : 0;
    stockListCount = 0;
    substituteCount = 0;
}

// A snapshot: later changes to the stock do not show in the list until it is built again.
void TrialRun::BuildStockList()
{
    stockListCount = 0;
    for (int32_t t = 0; t < int32_t(kTrialTitles); ++t)
        if (titleStock[t] != 0) stockList[stockListCount++] = t;
}

void TrialRun::PushHeldTitle(int32_t title)
{
    if (!IsTrialTitle(title) || heldCount < 0 || heldCount >= int32_t(kTrialHeldTitles)) return;
    heldTitles[heldCount++] = title;
}

// Removing slot 0 from 3, 8, 11 leaves 8, 11, and the freed last slot is set to 28.
void TrialRun::RemoveHeldTitle(uint32_t slot)
{
    if (heldCount <= 0 || slot >= uint32_t(heldCount)) return;
    for (uint32_t i = slot; i + 1 < uint32_t(heldCount); ++i) heldTitles[i] = heldTitles[i + 1];
    heldTitles[--heldCount] = kTrialNoTitle;
}

// With four carried and n = 3 there is room for one, so only the first title is copied and 1 is
// returned.
uint32_t TrialRun::AddHeldTitles(uint32_t n, const int32_t* titles)
{
    if (n > kTrialHeldTitles) return 0;
    const uint32_t room = kTrialHeldTitles - uint32_t(heldCount);
    const uint32_t added = n < room ? n : room;
    for (uint32_t i = 0; i < added; ++i) heldTitles[heldCount++] = titles[i];
    return added;
}

int32_t TrialRun::GetHeldTitle(uint32_t slot) const
{
    return slot < uint32_t(heldCount) && slot < kTrialHeldTitles ? heldTitles[slot] : kTrialNoTitle;
}

// The count is not changed, so a title written at or past it still reads as 28 through
// GetHeldTitle.
void TrialRun::SetHeldTitle(uint32_t slot, int32_t title)
{
    if (slot < kTrialHeldTitles) heldTitles[slot] = title;
}

void TrialRun::AddTitleStock(int32_t title)
{
    if (IsTrialTitle(title)) titleStock[title] = titleStock[title] < kTrialMaxStock ? titleStock[title] + 1 : kTrialMaxStock;
}

void TrialRun::TakeTitleStock(int32_t title)
{
    if (IsTrialTitle(title) && titleStock[title] > 0) --titleStock[title];
}

int32_t TrialRun::GetTitleStock(int32_t title) const { return IsTrialTitle(title) ? titleStock[title] : 0; }

void TrialRun::SetTitleStock(int32_t title, int32_t count)
{
    if (IsTrialTitle(title)) titleStock[title] = count;
}

void TrialRun::CountSubstituteRun()
{
    if (substituteCount < kTrialMaxStock) ++substituteCount;
}
