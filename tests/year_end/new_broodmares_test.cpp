// The new broodmares of the year change on a new game's world: the exchange of weak domestic
// fillies for foreign ones offered to the player, where a new mare stands when she does not suit
// her owner, and the yearly price update.
#include <gtest/gtest.h>

#include <vector>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/farms.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/sire_line_stats.h"
#include "database/stallions.h"
#include "events/new_game.h"
#include "year_end/stud_year.h"
#include "year_end/year_change_steps.h"

namespace {

class NewMares : public NewGame {
protected:
    // The lines' shares as the year change's first step computes them.
    void SetUp() override
    {
        NewGame::SetUp();
        RecomputeSireLineStats();
    }
    // The next race horse of ids [from, to) made a filly of `age` with the key `key`: none of the
    // player's, no big win, her sire line's domestic share above 2 percent (or at most 2 when
    // `smallLine`).
    uint32_t Filly(uint32_t from, uint32_t to, uint32_t age, uint32_t key, bool smallLine = false)
    {
        for (uint32_t& h = cursor[from]; h < to; ++h) {
            if (h < from) h = from;
            if (IsRaceHorseSlotFree(h) || IsPlayerHorse(h) || IsClubHorse(h)) continue;
            if (from == 0 && (GetSireLineShare(0, GetRaceHorseSireLine(h)) <= 2) != smallLine) continue;
            SetRaceHorseReputation(h, 0);
            SetRaceHorseClassEarnings(h, 0);
            if (GetNewBroodmareScore(h) != 0) continue;
            SetRaceHorseSex(h, 1);
            SetRaceHorseAgeField(h, age - 3);
            SetRaceHorseRetireState(h, 1);
            SetRaceHorseStudPick(h, 0);
            SetRaceHorseClassEarnings(h, key * 100);
            EXPECT_EQ(GetNewBroodmareScore(h), key);
            return h++;
        }
        ADD_FAILURE() << "no horse left in " << from << ".." << to;
        return kRaceHorseNone;
    }
    uint32_t cursor[4500] = {};
};

constexpr uint16_t kNoFillies[] = {kRaceHorseNone};

uint32_t MaresAt(uint32_t farm)
{
    uint32_t n = 0;
    for (uint32_t m = 0; m < kBroodmareCount; ++m) n += !IsBroodmareSlotFree(m) && GetBroodmareFarm(m) == farm;
    return n;
}

TEST_F(NewMares, WeakDomesticFilliesAreExchangedForForeignOnesOfTheirAge)
{
    struct Case {
        const char* what;
        std::vector<uint32_t> domesticKeys;  // fillies of 4; the first is of a small line when `small`
        bool small;
        uint32_t foreignAge;                 // of the foreign fillies not chosen
        bool firstMarked;                    // the first of them already offered
        std::vector<bool> exchanged;         // per domestic filly
    };
    const Case cases[] = {
        {"at most six", {10, 11, 12, 13, 14, 15, 16, 17}, false, 4, false, {1, 1, 1, 1, 1, 1, 0, 0}},
        {"a key of 50 ends the exchange", {10, 49, 50}, false, 4, false, {1, 1, 0}},
        {"a small line is passed over", {5, 20}, true, 4, false, {0, 1}},
        {"only the same age", {10, 20}, false, 5, false, {0, 0}},
        {"one already offered is skipped", {10}, false, 4, true, {1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(StartNewGameWorld());
        RecomputeSireLineStats();
        std::fill(std::begin(cursor), std::end(cursor), 0);
        std::vector<uint16_t> list;
        std::vector<uint32_t> domestic;
        for (uint32_t i = 0; i < k.domesticKeys.size(); ++i)
            domestic.push_back(Filly(0, 2900, 4, k.domesticKeys[i], k.small && i == 0));
        list.insert(list.end(), domestic.begin(), domestic.end());
        // Five foreign fillies of 4 chosen in their own right, eight more of the foreign age left
        // over.
        std::vector<uint32_t> chosen, leftOver;
        for (uint32_t i = 0; i < 5; ++i) chosen.push_back(Filly(2900, 3700, 4, 40));
        for (uint32_t i = 0; i < 8; ++i) leftOver.push_back(Filly(2900, 3700, k.foreignAge, 8 - i));
        // The fillies of 5 form a group of their own after those of 4: five taken, three left.
        list.insert(list.end(), chosen.begin(), chosen.end());
        list.insert(list.end(), leftOver.begin(), leftOver.end());
        if (k.firstMarked) SetRaceHorseStudPick(leftOver[0], 1);
        list.push_back(kRaceHorseNone);
        const uint32_t offered = MaresAt(48);

        MakeNewBroodmares(list.data());
        uint32_t exchanges = 0;
        for (uint32_t i = 0; i < domestic.size(); ++i) {
            EXPECT_EQ(GetRaceHorseRetireState(domestic[i]), k.exchanged[i] ? 1u : 2u) << i;
            exchanges += k.exchanged[i];
        }
        EXPECT_EQ(MaresAt(48) - offered, exchanges);
        // The best of the leftovers go first.
        for (uint32_t i = 0; i < leftOver.size(); ++i) {
            const uint32_t skip = k.firstMarked ? 1 : 0;
            if (k.foreignAge != 4) break;
            const bool taken = i >= skip && i < skip + exchanges;
            EXPECT_EQ(GetRaceHorseRetireState(leftOver[i]) == 2, taken) << i;
        }
    }
}

TEST_F(NewMares, AMareThatDoesNotSuitHerOwnerGoesToTheFarmOfMostRoomFarm8OnlyWhenGrey)
{
    // Farm 8 the roomiest of Japan for a grey.
    ASSERT_FALSE(IsFarmSlotFree(8));
    ASSERT_LE(GetFarmLocation(8), 6u);
    SetFarmScale(8, 3);
    ASSERT_TRUE(GetFarmSuffixKind(8) == 1 || GetFarmSuffixKind(8) == 2);
    // An owner with a farm of his own, not farm 8.
    uint32_t owner = 0;
    while (owner < kOwnerCount && (!HasOwnerFarm(owner) || GetOwnerFarm(owner) == 8 || GetOwnerFarm(owner) >= 41)) ++owner;
    ASSERT_LT(owner, uint32_t(kOwnerCount));
    const uint32_t own = GetOwnerFarm(owner);

    struct Case {
        const char* what;
        uint32_t qualityWeight, staminaType, lineWeight;
        uint32_t reputation, stamina, coat;
        bool atOwn, at8;
    };
    const Case cases[] = {
        {"she suits", 0, 0, 0, 0, 50, 0, true, false},
        {"too cheap: price 1,100 below 2,000", 1, 0, 0, 50, 50, 0, false, false},
        {"price 2,100 suits", 1, 0, 0, 100, 50, 0, true, false},
        {"stamina 29 below 30", 0, 1, 0, 0, 29, 0, false, false},
        {"stamina 30 suits", 0, 1, 0, 0, 30, 0, true, false},
        {"her line's share of 4 or more against a line weight of 2", 0, 0, 2, 0, 50, 0, false, false},
        {"a grey that does not suit", 1, 0, 0, 0, 50, 6, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        uint32_t h = Filly(0, 2900, 5, 0);
        // A line of a share from 4 up to 15: the most lenient owner (weight 0) accepts it, one of
        // weight 2 does not.
        const auto share = [](uint32_t x) { return SireLineShare(GetRaceHorseSireLine(x), 0); };
        while (h < kRaceHorseNone && (share(h) >= 16 || share(h) < 4)) h = Filly(0, 2900, 5, 0);
        ASSERT_LT(h, kRaceHorseNone);
        SetRaceHorseOwner(h, owner);
        SetRaceHorseReputation(h, k.reputation);
        SetAbilityStamina(GetRaceHorseAbilityId(h), k.stamina);
        SetAbilityCoatColour(GetRaceHorseAbilityId(h), k.coat);
        SetOwnerPrefDamQualityWeight(owner, k.qualityWeight);
        SetOwnerPrefDamStaminaType(owner, k.staminaType);
        SetOwnerPrefDamLineWeight(owner, k.lineWeight);
        MakeNewBroodmares(kNoFillies);  // the farms' room
        const uint32_t mare = FindFreeBroodmare();
        CreateBroodmareFromRaceHorse(h, false);
        ASSERT_FALSE(IsBroodmareSlotFree(mare));
        const uint32_t farm = GetBroodmareFarm(mare);
        EXPECT_EQ(farm == own, k.atOwn) << farm;
        EXPECT_EQ(farm == 8, k.at8) << farm;
        EXPECT_LE(GetFarmLocation(farm), 6u) << farm;
        EXPECT_NE(farm, 41u);
    }
}

TEST_F(NewMares, APriceOf4000OrLessNeverDrops)
{
    std::vector<uint32_t> mares;
    for (uint32_t m = 0; m < kBroodmareCount && mares.size() < 2; ++m)
        if (!IsBroodmareSlotFree(m) && GetBroodmareRetirement(m) == 0) mares.push_back(m);
    ASSERT_EQ(mares.size(), 2u);
    // Quality 0 would let any price above 4,000 drop by 5 to 10 hundred.
    for (uint32_t i = 0; i < 2; ++i) {
        SetBroodmarePrice(mares[i], i == 0 ? 40 : 41);
        SetBroodmareQuality(mares[i], 0);
        SetBroodmareStudYears(mares[i], 3);
    }
    UpdateBroodmarePrices();
    EXPECT_GE(GetBroodmarePrice(mares[0]), 40u);
    EXPECT_LE(GetBroodmarePrice(mares[1]), 36u);
    EXPECT_GE(GetBroodmarePrice(mares[1]), 31u);
}

}  // namespace
