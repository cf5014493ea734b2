#include "database/merge_sorter.h"

#include "database/world_tables.h"
#include "framework/application.h"

namespace {

// Each temporary array starts on an 8-byte boundary of the one block.
constexpr uint32_t RoundUp8(uint32_t n) { return (n + 7) & ~7u; }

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

    const uint32_t n = mid - first + 1;
    for (uint32_t t = 0; t < n; ++t) CopyToTemp(first + t, t);
    uint32_t r = mid + 1, t = 0, d = first;
    while (r <= last && t < n) {
        if (compare_(user_, temp_.keys[t], arrays_.keys[r])) {
            MoveWithin(r, d);
            ++r;
            changed = 1;
        } else {
            CopyBack(t, d);
            ++t;
        }
        ++d;
    }
    for (; t < n; ++t, ++d) CopyBack(t, d);
    if (pump) g_App.PumpMessageAfterDataWork(pumpMark_);
    return changed;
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
