/*
 * Turns the runners' ratings and popularity ranks into shares of betting pools, and reads odds
 * from those shares. Bind clears the tables and must come before ComputeSupports, which needs the
 * ratings, predicted order, ranks and brackets in RunnerField::data. The odds methods only read
 * the stored supports and pools; the payout ones also need the finishing order in g_RaceOutcome.
 * Pairs lie in flat triangular tables, and a bad pair gets the table size as index, so one bound
 * check rejects it.
 */
#include "race/race_odds.h"

#include <algorithm>
#include <iterator>

#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race/race_outcome.h"
#include "race/runner_field.h"

RaceOdds g_RaceOdds;

namespace {

// One past the last runner index, so the support getters read 0 for it.
constexpr uint32_t kNone = kMaxRunners;

// Odds are worked out in 64 bits: a strong field beside one very weak runner makes pools whose
// products pass 32 bits. Only the clamp brings them back.
uint32_t ClampOdds(uint64_t odds) { return uint32_t(std::clamp<uint64_t>(odds, kMinOdds, kMaxOdds)); }

const RunnerFieldData& Field() { return RunnerField::data; }

// b x c x 100 / pool in 32 bits, scaled down where the product would not fit.
uint32_t PairSupport(uint32_t b, uint32_t c, uint32_t pool)
{
    if (pool == 0) return 0;
    constexpr uint32_t kLarge = 6553;
    // The pool must include both supports, which keeps the reduced divisors above 0 in these
    // branches. With b 9000, c 3000 and pool 30000: 3000 x 900 / 3000 x 100 = 90000.
    if (b > kLarge && c <= kLarge) return c * (b / 10) / (pool / 10) * 100;
    if (b > kLarge && c > kLarge) return (c / 10) * (b / 10) / (pool / 100) * 100;
    if (c > kLarge) return (c / 10) * b / (pool / 10) * 100;
    // Both supports are at most 6553 here, and 6553 x 6553 x 100 = 4294180900 just fits in 32
    // bits.
    return b * c * 100 / pool;
}

}  // namespace

uint32_t BracketPairIndex(uint32_t a, uint32_t b)
{
    if (a >= 8 || b >= 8) return kBracketPairs;
    const uint32_t lo = std::min(a, b), hi = std::max(a, b);
    // The rows before lo hold 8, 7 and so on entries. Brackets 1 and 3 give 16 x 1 / 2 + 2 = 10.
    return (17 - lo) * lo / 2 + hi - lo;
}

uint32_t RunnerPairIndex(uint32_t a, uint32_t b)
{
    if (a >= kMaxRunners || b >= kMaxRunners || a == b) return kRunnerPairs;
    const uint32_t lo = std::min(a, b), hi = std::max(a, b);
    // Rows start at 17 entries, as no runner pairs with itself. Runners 2 and 5 give 33 x 2 / 2 +
    // 5 - 2 - 1 = 35.
    return (35 - lo) * lo / 2 + hi - lo - 1;
}

int BracketPairFromIndex(uint32_t k, uint32_t* a, uint32_t* b)
{
    for (uint32_t lo = 0; lo < 8; ++lo) {
        const uint32_t first = BracketPairIndex(lo, lo);
        // Row lo holds 8 - lo pairs. Index 10 lies 2 into row 1, which starts at 8, so the pair is
        // 1 and 3.
        if (k >= first && k - first < 8 - lo) {
            *a = lo, *b = lo + (k - first);
            return 1;
        }
    }
    return 0;
}

int RunnerPairFromIndex(uint32_t k, uint32_t* a, uint32_t* b)
{
    for (uint32_t lo = 0; lo + 1 < kMaxRunners; ++lo) {
        const uint32_t first = RunnerPairIndex(lo, lo + 1);
        if (k >= first && k - first < kMaxRunners - 1 - lo) {
            *a = lo, *b = lo + 1 + (k - first);
            return 1;
        }
    }
    return 0;
}

uint32_t RaceOdds::RunnerCount() const { return Field().RunnerCount; }
int RaceOdds::PlacesThree() const { return RunnerCount() >= 8; }

void RaceOdds::Bind(const RaceDescriptor&, RunnerField& field)
{
    OddsField = &field;
    BracketPairsWanted = (RaceDescriptor::conditions.CourseFlags & kCourseWatched) != 0;
    // ComputeSupports writes only the entries of runners present, so without this a small field
    // would keep supports of a larger one before it. Bracket pairs left at 0 read as not offered.
    std::fill(std::begin(WinSupports), std::end(WinSupports), 0u);
    std::fill(std::begin(PaySupports), std::end(PaySupports), 0u);
    std::fill(std::begin(BracketPairSupports), std::end(BracketPairSupports), 0u);
    std::fill(std::begin(QuinellaSupports), std::end(QuinellaSupports), 0u);
    WinPool = BracketPool = QuinellaPool = 0;
}

void RaceOdds::ComputeSupports()
{
    const RunnerFieldData& f = Field();
    const uint32_t n = std::min(f.RunnerCount, kMaxRunners);
    if (n == 0) return;
    // The last runner of the predicted order is the base the ratings are measured from.
    const uint32_t r0 = f.Ratings[f.PredictedOrder[n - 1] % kMaxRunners];
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t q = f.PopularityRanks[i];
        // With 12 runners, a rating 20 above the base and rank 1: 120 x 13 = 1560, doubled to
        // 3120, then x 18 / 12 = 4680.
        uint32_t c = (f.Ratings[i] - r0 + 100) * (n - q + 2);
        if (q < 2) c *= 2;
        SetWinSupport(i, c * 18 / n);
    }
    WinPool = 0;
    // The pool sums the stored, already capped supports and must be complete before the pair loop,
    // which divides by it.
    for (uint32_t i = 0; i < n; ++i) {
        PaySupports[i] = WinSupports[i];
        WinPool += WinSupports[i];
    }
    QuinellaPool = 0;
    for (uint32_t i = 0; i < n; ++i)
        for (uint32_t j = i + 1; j < n; ++j) {
            const uint32_t d = PairSupport(WinSupports[i], WinSupports[j], WinPool);
            SetQuinellaSupport(i, j, d);
            QuinellaPool += d;
        }
    if (!BracketPairsWanted) return;

    // The runners of each bracket, largest support first (equal supports in runner order).
    uint32_t members[8][kMaxRunners], counts[8] = {};
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t b = f.Brackets[i] & 7;
        members[b][counts[b]++] = i;
    }
    for (uint32_t b = 0; b < 8; ++b)
        std::stable_sort(members[b], members[b] + counts[b], [&](uint32_t x, uint32_t y) { return WinSupports[x] > WinSupports[y]; });
    const uint32_t brackets = std::min(8u, n);
    BracketPool = 0;
    for (uint32_t i = 0; i < brackets; ++i)
        for (uint32_t j = i; j < brackets; ++j) {
            uint32_t s = 0;
            // A bracket pair takes the support of its strongest runners: the best of each bracket,
            // or the best two of one. A bracket with a single runner gets 0 with itself.
            if (i == j) s = counts[i] >= 2 ? GetQuinellaSupport(members[i][0], members[i][1]) : 0;
            else if (counts[i] && counts[j]) s = GetQuinellaSupport(members[i][0], members[j][0]);
            SetBracketPairSupport(i, j, s);
            BracketPool += s;
        }
}

// ---- Supports -------------------------------------------------------------------------------------

void RaceOdds::SetWinSupport(uint32_t runner, uint32_t value)
{
    // The cap also keeps PairSupport within 32 bits: two supports of 90000 multiply as 9000 x 9000
    // = 81000000.
    if (runner < kMaxRunners) WinSupports[runner] = std::min(value, kMaxSupport);
}
uint32_t RaceOdds::GetWinSupport(uint32_t runner) const { return runner < kMaxRunners ? WinSupports[runner] : 0; }
void RaceOdds::SetPaySupport(uint32_t runner, uint32_t value)
{
    if (runner < kMaxRunners) PaySupports[runner] = value;
}
uint32_t RaceOdds::GetPaySupport(uint32_t runner) const { return runner < kMaxRunners ? PaySupports[runner] : 0; }

void RaceOdds::SetBracketPairSupport(uint32_t a, uint32_t b, uint32_t value)
{
    const uint32_t k = BracketPairIndex(a, b);
    if (k < kBracketPairs) BracketPairSupports[k] = value;
}
uint32_t RaceOdds::GetBracketPairSupport(uint32_t a, uint32_t b) const
{
    const uint32_t k = BracketPairIndex(a, b);
    return k < kBracketPairs ? BracketPairSupports[k] : 0;
}
void RaceOdds::SetQuinellaSupport(uint32_t a, uint32_t b, uint32_t value)
{
    const uint32_t k = RunnerPairIndex(a, b);
    if (k < kRunnerPairs) QuinellaSupports[k] = value;
}
uint32_t RaceOdds::GetQuinellaSupport(uint32_t a, uint32_t b) const
{
    const uint32_t k = RunnerPairIndex(a, b);
    return k < kRunnerPairs ? QuinellaSupports[k] : 0;
}

// ---- Odds ------------------------------------------------------------------------------------------

uint32_t RaceOdds::GetWinOdds(uint32_t runner) const
{
    const uint32_t s = runner < RunnerCount() ? GetPaySupport(runner) : 0;
    // Seven tenths of the pool, in tenths, is a factor of 7: pool 30000 and support 4000 give 52,
    // or 5.2.
    return s ? ClampOdds(uint64_t(WinPool) * 7 / s) : 0;
}

uint32_t RaceOdds::GetQuinellaOdds(uint32_t a, uint32_t b) const
{
    const uint32_t s = a < RunnerCount() && b < RunnerCount() ? GetQuinellaSupport(a, b) : 0;
    // The factor 65 / 10 pays back 65 percent: pool 40000 and support 1000 give 260, or 26.0.
    return s ? ClampOdds(uint64_t(QuinellaPool) * 65 / (uint64_t(s) * 10)) : 0;
}

uint32_t RaceOdds::GetBracketQuinellaOdds(uint32_t a, uint32_t b) const
{
    const uint32_t s = GetBracketPairSupport(a, b);
    return s ? ClampOdds(uint64_t(QuinellaPool) * 60 / (uint64_t(s) * 10)) : 0;
}

uint32_t RaceOdds::PlaceOdds(uint32_t x, uint32_t y, uint32_t z) const
{
    const uint64_t s = std::max(GetPaySupport(x), 1u);
    uint64_t c = uint64_t(GetPaySupport(x)) + GetPaySupport(y);
    if (z < kMaxRunners) c += GetPaySupport(z);
    const uint64_t rest = WinPool > c ? WinPool - c : 0;
    // The support of the unplaced runners is split among the places and x's own is added. Pool
    // 30000, x 3000, y and z 6000 each: rest 15000, (35000 + 21000) / 3000 = 18, or 1.8.
    return ClampOdds((rest * 7 / (z < kMaxRunners ? 3 : 2) + s * 7) / s);
}

uint32_t RaceOdds::WideOdds(uint32_t a, uint32_t b, uint32_t c) const
{
    const uint32_t s = GetQuinellaSupport(a, b);
    if (s == 0) return 0;
    // The minimum keeps the subtraction from wrapping. Pool 60000, pair (a, c) 6000 and s 2000:
    // 54000 x 195 / 60000 = 175, then / 3 = 58, or 5.8.
    const uint64_t rest = QuinellaPool - std::min(QuinellaPool, GetQuinellaSupport(a, c));
    return ClampOdds(rest * 195 / (uint64_t(s) * 30) / 3);
}

void RaceOdds::OtherRunners(uint32_t a, uint32_t b, bool last, uint32_t want, uint32_t* out) const
{
    const uint32_t n = RunnerCount();
    uint32_t k = 0;
    for (uint32_t p = 0; p < n && k < want; ++p) {
        const uint32_t runner = Field().PredictedOrder[last ? n - 1 - p : p];
        if (runner != a && runner != b) out[k++] = runner;
    }
    // A small field can run out of other runners; the padding gives callers a defined value to
    // test.
    for (; k < want; ++k) out[k] = kNone;
}

uint32_t RaceOdds::GetPlaceOddsLow(uint32_t x) const
{
    if (x >= RunnerCount()) return 0;
    uint32_t placed[2];
    // Passing x twice excludes only x. Favourites beside it hold much support, which leaves less
    // to share and so lower odds.
    OtherRunners(x, x, false, 2, placed);
    return PlaceOdds(x, placed[0], PlacesThree() ? placed[1] : kNone);
}

uint32_t RaceOdds::GetPlaceOddsHigh(uint32_t x) const
{
    if (x >= RunnerCount()) return 0;
    uint32_t placed[2];
    OtherRunners(x, x, true, 2, placed);
    return PlaceOdds(x, placed[0], PlacesThree() ? placed[1] : kNone);
}

uint32_t RaceOdds::GetWideOddsLow(uint32_t a, uint32_t b) const
{
    if (a >= RunnerCount() || b >= RunnerCount()) return 0;
    uint32_t third;
    OtherRunners(a, b, false, 1, &third);
    // A field of two has no third runner, so the wide bet is not offered.
    return third == kNone ? 0 : WideOdds(a, b, third);
}

uint32_t RaceOdds::GetWideOddsHigh(uint32_t a, uint32_t b) const
{
    if (a >= RunnerCount() || b >= RunnerCount()) return 0;
    uint32_t third;
    OtherRunners(a, b, true, 1, &third);
    return third == kNone ? 0 : WideOdds(a, b, third);
}

uint32_t RaceOdds::GetPlacePayoutOdds(uint32_t k) const
{
    const uint8_t* order = g_RaceOutcome.OutcomeOrder;
    const uint32_t f1 = order[0], f2 = order[1], f3 = order[2];
    uint32_t x = kNone, y = kNone, z = PlacesThree() ? f3 : kNone;
    if (k == 0) x = f1, y = f2;
    else if (k == 1) x = f2, y = f1;
    else if (k == 2 && PlacesThree()) x = f3, y = f1, z = f2;
    // With fewer than eight runners k 2 leaves x at none, so no third place is paid.
    if (x == kNone || GetPaySupport(x) == 0) return 0;
    return PlaceOdds(x, y, z);
}

uint32_t RaceOdds::GetWidePayoutOdds(uint32_t k) const
{
    const uint8_t* order = g_RaceOutcome.OutcomeOrder;
    const uint32_t f1 = order[0], f2 = order[1], f3 = order[2];
    // The finisher outside the pair goes in as the third placed runner, whose pair with the first
    // argument is taken off the pool.
    if (k == 0) return WideOdds(f1, f2, f3);
    if (k == 1) return WideOdds(f1, f3, f2);
    if (k == 2) return WideOdds(f2, f3, f1);
    return 0;
}
