// The one sort of the program: a stable merge sort of a key array that carries up to two
// companion arrays along (the ids whose keys are sorted, and a second value), decides order
// only through a compare callback, tells whether anything moved, and can pump the message
// queue after each merge so that the window stays responsive through long sorts.
//
// One template; its nine instances (key, first companion, second companion) are made in
// merge_sorter.cpp and differ only in the widths of the three arrays.
#pragma once

#include <cstdint>

#include "framework/memory_block.h"

// Non-zero when the right key must come before the left one. CompareUnsigned (utility.h) is the
// usual one: user value 1 sorts ascending, 0 descending.
using SortCompare = int (*)(int user, uint32_t left, uint32_t right);

template <typename Key, typename First, typename Second>
class MergeSorter {
public:
    // For arrays of count elements; a companion may be null, and then only the others move.
    // The temporaries (half the count plus one element of each array given) are taken here;
    // the program ends through FatalOutOfMemory when they cannot be had.
    MergeSorter(Key* keys, First* first, Second* second, uint32_t count, int user, SortCompare compare);
    ~MergeSorter() = default;
    MergeSorter(const MergeSorter&) = delete;
    MergeSorter& operator=(const MergeSorter&) = delete;

    // Sorts elements first..last (both included). 1 when any merge took a right element before
    // a left one, else 0. With pump set, one waiting message is dispatched after every merge.
    int Sort(uint32_t first, uint32_t last, int pump);

    // The three copy steps of a merge, also used by callers to move entries of their lists.
    void CopyToTemp(uint32_t i, uint32_t j);
    void CopyBack(uint32_t j, uint32_t i);
    void MoveWithin(uint32_t i, uint32_t j);

private:
    // A key array and its companions, any of which may be absent.
    struct Arrays {
        Key* keys = nullptr;
        First* first = nullptr;
        Second* second = nullptr;
    };
    static void Copy(const Arrays& from, uint32_t i, const Arrays& to, uint32_t j);
    int SortRange(uint32_t first, uint32_t last, int pump);

    Arrays arrays_;
    Arrays temp_;
    int user_;
    SortCompare compare_;
    MemoryBlock tempMem_;
    // Between its merges a sort changes only its arrays: each pump after the first of a Sort says so.
    uint64_t pumpMark_ = 0;
};

// A whole array sorted as the program sorts its lists: pumping on; fewer than two elements are
// left as they are. 1 when anything moved.
template <typename Key, typename First, typename Second>
int MergeSortArray(Key* keys, First* first, Second* second, uint32_t count, int user, SortCompare compare)
{
    if (count < 2) return 0;
    MergeSorter<Key, First, Second> sorter(keys, first, second, count, user, compare);
    return sorter.Sort(0, count - 1, 1);
}

// Keys of which no two are equal (each carries its place, say), rising, with no companions: any
// sort puts them in the order MergeSortArray(keys, nullptr, nullptr, count, 1, CompareUnsigned)
// does, so they are sorted at once, and the messages are pumped as that sort pumps them, once
// after each of its count - 1 merges (a pump moves the headless clock).
void SortDistinctKeysRising(uint32_t* keys, uint32_t count);

extern template class MergeSorter<uint32_t, uint16_t, uint32_t>;
extern template class MergeSorter<uint32_t, uint16_t, uint16_t>;
extern template class MergeSorter<uint32_t, uint32_t, uint32_t>;
extern template class MergeSorter<uint32_t, uint32_t, uint16_t>;
extern template class MergeSorter<uint32_t, uint16_t, uint8_t>;
extern template class MergeSorter<uint32_t, uint8_t, uint8_t>;
extern template class MergeSorter<uint16_t, uint16_t, uint32_t>;
extern template class MergeSorter<uint16_t, uint16_t, uint16_t>;
extern template class MergeSorter<uint16_t, uint8_t, uint8_t>;
