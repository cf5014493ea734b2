// A buffer of the tests kept from one use to the next: the sanitized build maps every fresh block
// of megabytes and faults it in page by page, and some tests take the same buffers dozens of times.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The kept buffer handed out cleared when it has exactly `size` bytes (so that a write past the
// end still falls outside it), else a fresh one; `kept` is left empty.
inline std::vector<uint8_t> TakeClearedVector(std::vector<uint8_t>& kept, size_t size)
{
    std::vector<uint8_t> v = std::move(kept);
    kept.clear();
    if (v.size() == size) std::fill(v.begin(), v.end(), uint8_t(0));
    else v = std::vector<uint8_t>(size, 0);
    return v;
}
