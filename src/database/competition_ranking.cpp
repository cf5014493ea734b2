/*
 * Sorts keys with their ids, then gives equal keys the position of the first: 90, 80, 80, 70 rank
 * 0, 1, 1, 3.
 */
#include "database/competition_ranking.h"

#include "database/merge_sorter.h"
#include "framework/utility.h"

void RankByKeyDescending(uint32_t* keys, uint16_t* ids, uint8_t* ranks, uint32_t count)
{
    MergeSortArray<uint32_t, uint16_t, uint8_t>(keys, ids, nullptr, count, 0, CompareUnsigned);
    uint32_t rank = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (i == 0 || keys[i] != keys[i - 1]) rank = i;
        ranks[i] = uint8_t(rank < 255 ? rank : 255);
    }
}
