// What the stamina passes share when they run over the field four runners at once.
#pragma once

#if defined(__SSE2__)
#include <cstdint>
#include <cstring>
#include <emmintrin.h>

namespace race_vectors {

// Four bytes as four 32-bit lanes.
inline __m128i WidenFour(const uint8_t* from)
{
    uint32_t four;
    std::memcpy(&four, from, 4);
    const __m128i zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int32_t(four)), zero), zero);
}

// The cost of running near the leader, (250 - behind) / 14 and none from 250 dm on, for
// distances behind never below 0: at most 250 / 14, which a multiplication by 2^16 / 14 rounded
// up and a shift give exactly.
inline __m128i NearLeaderCost(__m128i behind)
{
    __m128i close = _mm_sub_epi32(_mm_set1_epi32(250), behind);
    close = _mm_and_si128(close, _mm_cmpgt_epi32(close, _mm_setzero_si128()));
    return _mm_srli_epi32(_mm_madd_epi16(close, _mm_set1_epi32(4682)), 16);
}

// Four budgets from `at` less their costs, not below 0.
inline __m128i Spend(const int32_t* budgets, uint32_t at, __m128i cost)
{
    const __m128i left = _mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(budgets + at)), cost);
    return _mm_and_si128(left, _mm_cmpgt_epi32(left, _mm_setzero_si128()));
}

// A field of n runners (at least four) by fours, budget(at) giving the new budgets of four, each
// stored as the runner's budget and as its stamina in the keyframe. A field not a multiple of
// four ends with its last four, worked out before any budget is stored: its runners of the four
// before get the same budgets twice.
template <typename Budget>
inline void StoreBudgetsByFours(uint32_t n, int32_t* budgets, int32_t* staminas, Budget budget)
{
    auto store = [&](uint32_t at, __m128i value) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(budgets + at), value);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(staminas + at), value);
    };
    const __m128i last = budget(n - 4);
    for (uint32_t at = 0; at + 4 <= n; at += 4) store(at, budget(at));
    store(n - 4, last);
}

}  // namespace race_vectors
#endif
