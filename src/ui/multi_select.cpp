/*
 * Counts and finds the marked entries of a trainer list by position: g_ListMarks[i] belongs to
 * whichever id stands at ids[i].
 */
#include "ui/multi_select.h"

uint16_t g_ListMarks[kListMarkCount];

int32_t CountListIds(const uint16_t* ids)
{
    // The index is tested before ids[n] is read; a null list counts as empty.
    int32_t n = 0;
    while (ids && n < int32_t(kListMarkCount) && ids[n] < kTrainerIdNone) ++n;
    return n;
}

int32_t FirstMarkedPosition(const uint16_t* ids)
{
    const int32_t n = CountListIds(ids);
    for (int32_t i = 0; i < n; ++i)
        if (g_ListMarks[i]) return i;
    return -1;
}

uint16_t FirstMarkedId(const uint16_t* ids)
{
    const int32_t i = FirstMarkedPosition(ids);
    return i < 0 ? kTrainerIdNone : ids[i];
}

int32_t CountMarked(const uint16_t* ids)
{
    const int32_t n = CountListIds(ids);
    int32_t marked = 0;
    for (int32_t i = 0; i < n; ++i)
        if (g_ListMarks[i]) ++marked;
    return marked;
}
