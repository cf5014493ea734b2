#include "database/merge_sorter.h"

#include <algorithm>

#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/utility.h"

namespace {

// Each temporary array starts on an 8-byte boundary of the one block.
constexpr uint32_t RoundUp8(uint32_t n) { return (n + 7) & ~7u; }

// One merge of [lo, mid] and [mid + 1, hi]: the left run goes to the temporaries, then the two
// runs are merged back, a right element first only when rightFirst (left key, right key) says
// so. 1 when one was. The order of the compare calls is that of a plain merge; the comparison
// is a template argument so that the usual one is not a call per element.
template <typename Key, typename First, typename Second, class RightFirst>
int MergeRuns(Key* keys, First* first, Second* second, Key* tempKeys, First* tempFirst, Second* tempSecond, uint32_t lo,
              uint32_t mid, uint32_t hi, RightFirst rightFirst)
{
    const uint32_t n = mid - lo + 1;
    std::copy_n(keys + lo, n, tempKeys);
    if (first) std::copy_n(first + lo, n, tempFirst);
    if (second) std::copy_n(second + lo, n, tempSecond);
    uint32_t r = mid + 1, t = 0, d = lo;
    int changed = 0;
    while (r <= hi && t < n) {
        if (rightFirst(uint32_t(tempKeys[t]), uint32_t(keys[r]))) {
            keys[d] = keys[r];
            if (first) first[d] = first[r];
            if (second) second[d] = second[r];
            ++r;
            changed = 1;
        } else {
            keys[d] = tempKeys[t];
            if (first) first[d] = tempFirst[t];
            if (second) second[d] = tempSecond[t];
            ++t;
        }
        ++d;
    }
    const uint32_t rest = n - t;
    std::copy_n(tempKeys + t, rest, keys + d);
    if (first) std::copy_n(tempFirst + t, rest, first + d);
    if (second) std::copy_n(tempSecond + t, rest, second + d);
    return changed;
}

}  // namespace

template <typename Key, typename First, typename Second>
MergeSorter<Key, First, Second>::MergeSorter(Key* keys, First* first, Second* second, uint32_t count, int user,
                                             SortCompare compare)
    : arrays_{keys, first, second}, user_(user), compare_(compare)
{
    const uint32_t n = (count + 1) / 2 + 1;
    const uint32_t keyBytes = RoundUp8(n * uint32_t(sizeof(Key)));
    const uint32_t firstBytes = first ? RoundUp8(n * uint32_t(sizeof(First))) : 0;
    const uint32_t secondBytes = second ? RoundUp8(n * uint32_t(sizeof(Second))) : 0;
    // Sorting without its temporaries would scramble the caller's arrays: the program ends
    // as on any other allocation it cannot do without.
    if (!tempMem_.bAlloc(keyBytes + firstBytes + secondBytes)) FatalOutOfMemory();
    uint8_t* p = tempMem_.Data();
    temp_.keys = reinterpret_cast<Key*>(p);
    if (first) temp_.first = reinterpret_cast<First*>(p + keyBytes);
    if (second) temp_.second = reinterpret_cast<Second*>(p + keyBytes + firstBytes);
}

template <typename Key, typename First, typename Second>
void MergeSorter<Key, First, Second>::Copy(const Arrays& from, uint32_t i, const Arrays& to, uint32_t j)
{
    to.keys[j] = from.keys[i];
    if (from.first) to.first[j] = from.first[i];
    if (from.second) to.second[j] = from.second[i];
}

template <typename Key, typename First, typename Second>
void MergeSorter<Key, First, Second>::CopyToTemp(uint32_t i, uint32_t j)
{
    Copy(arrays_, i, temp_, j);
}

template <typename Key, typename First, typename Second>
void MergeSorter<Key, First, Second>::CopyBack(uint32_t j, uint32_t i)
{
    Copy(temp_, j, arrays_, i);
}

template <typename Key, typename First, typename Second>
void MergeSorter<Key, First, Second>::MoveWithin(uint32_t i, uint32_t j)
{
    Copy(arrays_, i, arrays_, j);
}

template <typename Key, typename First, typename Second>
int MergeSorter<Key, First, Second>::Sort(uint32_t first, uint32_t last, int pump)
{
    // The caller's own work came before this sort's first pump.
    pumpMark_ = Application::kNoPumpMark;
    return SortRange(first, last, pump);
}

template <typename Key, typename First, typename Second>
int MergeSorter<Key, First, Second>::SortRange(uint32_t first, uint32_t last, int pump)
{
    if (first >= last) return 0;
    // Without a wrap of first + last: the bounds are unsigned 32-bit.
    const uint32_t mid = first + (last - first) / 2;
    int changed = SortRange(first, mid, pump);
    changed |= SortRange(mid + 1, last, pump);

    const Arrays& a = arrays_;
    const Arrays& tp = temp_;
    if (compare_ == CompareUnsigned && user_)
        changed |= MergeRuns(a.keys, a.first, a.second, tp.keys, tp.first, tp.second, first, mid, last,
                             [](uint32_t l, uint32_t r) { return r < l; });
    else if (compare_ == CompareUnsigned)
        changed |= MergeRuns(a.keys, a.first, a.second, tp.keys, tp.first, tp.second, first, mid, last,
                             [](uint32_t l, uint32_t r) { return l < r; });
    else
        changed |= MergeRuns(a.keys, a.first, a.second, tp.keys, tp.first, tp.second, first, mid, last,
                             [this](uint32_t l, uint32_t r) { return compare_(user_, l, r) != 0; });
    if (pump) g_App.PumpMessageAfterDataWork(pumpMark_);
    return changed;
}

void SortDistinctKeysRising(uint32_t* keys, uint32_t count)
{
    if (count < 2) return;
    std::sort(keys, keys + count);
    uint64_t mark = Application::kNoPumpMark;
    for (uint32_t merge = 0; merge + 1 < count; ++merge) g_App.PumpMessageAfterDataWork(mark);
}

template class MergeSorter<uint32_t, uint16_t, uint32_t>;
template class MergeSorter<uint32_t, uint16_t, uint16_t>;
template class MergeSorter<uint32_t, uint32_t, uint32_t>;
template class MergeSorter<uint32_t, uint32_t, uint16_t>;
template class MergeSorter<uint32_t, uint16_t, uint8_t>;
template class MergeSorter<uint32_t, uint8_t, uint8_t>;
template class MergeSorter<uint16_t, uint16_t, uint32_t>;
template class MergeSorter<uint16_t, uint16_t, uint16_t>;
template class MergeSorter<uint16_t, uint8_t, uint8_t>;
