// The betting odds of the race being run. They are not driven by bets: each runner gets a support
// from its pre-race rating and popularity rank, each pair of runners (or of brackets) a support
// from the product of its runners' supports, and odds follow from the pools of support. The one
// global object (g_RaceOdds) is bound and filled by the field's preparation.
//
// Odds are in tenths (10 is 1.0), clamped to 10..99999; 0 means not offered.
#pragma once

#include <cstdint>

class RaceDescriptor;
class RunnerField;

inline constexpr uint32_t kMaxSupport = 90000;
inline constexpr uint32_t kBracketPairs = 36;
inline constexpr uint32_t kRunnerPairs = 153;
inline constexpr uint32_t kMinOdds = 10, kMaxOdds = 99999;

// The index of an unordered pair of brackets (a bracket with itself included) 0..35, of two
// different runners 0..152; the table's size for a pair out of range.
uint32_t BracketPairIndex(uint32_t a, uint32_t b);
uint32_t RunnerPairIndex(uint32_t a, uint32_t b);
// The pair of an index, lower first: brackets a <= b, runners a < b. An index out of range
// answers 0 and leaves the outputs alone.
int BracketPairFromIndex(uint32_t k, uint32_t* a, uint32_t* b);
int RunnerPairFromIndex(uint32_t k, uint32_t* a, uint32_t* b);

class RaceOdds {
public:
    RunnerField* OddsField = nullptr;
    int BracketPairsWanted = 0;  // the race is watched: bracket pairs get supports
    uint32_t WinSupports[18] = {};
    uint32_t PaySupports[18] = {};
    uint32_t BracketPairSupports[kBracketPairs] = {};
    uint32_t QuinellaSupports[kRunnerPairs] = {};
    uint32_t WinPool = 0;
    uint32_t BracketPool = 0;
    uint32_t QuinellaPool = 0;

    // Stores the field, asks for bracket pairs when the race is watched, clears every support
    // and pool.
    void Bind(const RaceDescriptor& descriptor, RunnerField& field);
    // The runners' supports from the ratings and popularity, the pairs' from them, the pools.
    void ComputeSupports();

    // Supports; setters ignore an index out of range, getters read 0 there.
    void SetWinSupport(uint32_t runner, uint32_t value);  // at most 90000
    uint32_t GetWinSupport(uint32_t runner) const;
    void SetPaySupport(uint32_t runner, uint32_t value);
    uint32_t GetPaySupport(uint32_t runner) const;
    void SetBracketPairSupport(uint32_t a, uint32_t b, uint32_t value);
    uint32_t GetBracketPairSupport(uint32_t a, uint32_t b) const;
    void SetQuinellaSupport(uint32_t a, uint32_t b, uint32_t value);
    uint32_t GetQuinellaSupport(uint32_t a, uint32_t b) const;

    uint32_t GetWinOdds(uint32_t runner) const;
    uint32_t GetBracketQuinellaOdds(uint32_t a, uint32_t b) const;
    uint32_t GetQuinellaOdds(uint32_t a, uint32_t b) const;
    // The range shown before the race: with the favourites placed beside the runner, and with
    // the outsiders.
    uint32_t GetPlaceOddsLow(uint32_t runner) const;
    uint32_t GetPlaceOddsHigh(uint32_t runner) const;
    uint32_t GetWideOddsLow(uint32_t a, uint32_t b) const;
    uint32_t GetWideOddsHigh(uint32_t a, uint32_t b) const;
    // After the race, from the first three finishers of g_RaceOutcome: place payout k 0..2 (the
    // third only when 8 or more ran), wide payout k 0..2 of the pairs (1st, 2nd), (1st, 3rd),
    // (2nd, 3rd).
    uint32_t GetPlacePayoutOdds(uint32_t k) const;
    uint32_t GetWidePayoutOdds(uint32_t k) const;

    // The place odds of runner x with the other placed runners y and z (z none: 18).
    uint32_t PlaceOdds(uint32_t x, uint32_t y, uint32_t z) const;
    // The wide odds of the pair (a, b) with c the third placed runner.
    uint32_t WideOdds(uint32_t a, uint32_t b, uint32_t c) const;

private:
    uint32_t RunnerCount() const;
    // The first `want` runners of the predicted order (from its end with `last`) that are
    // neither a nor b, into out; the rest of out none (18).
    void OtherRunners(uint32_t a, uint32_t b, bool last, uint32_t want, uint32_t* out) const;
    int PlacesThree() const;  // eight runners or more: three places are paid
};

extern RaceOdds g_RaceOdds;
