// The persons at the year change on a new game's world: the jockeys' rotation, who goes
// freelance, a rookie's trainer, further jockeys, the owners' ranks and fame, a leaving rival's
// horses and the take-over of owners from owner files.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "events/event_manager.h"
#include "events/new_game.h"
#include "events/story_lines.h"
#include "ui/message_ids.h"
#include "year_end/year_change_persons.h"

namespace {

class YearChangePersons : public NewGame {};

struct PersonFinishes {
    uint32_t counts[4];
};
std::vector<PersonFinishes> g_PersonFinishes;
uint32_t PersonFinish(uint32_t id, uint32_t k) { return g_PersonFinishes[id].counts[k]; }

TEST(YearChangePersonsRules, TheRotationRetiresFourAndStartsFourAndWrapsInYearSixty)
{
    const struct {
        uint32_t year, retiring, rookies;
    } cases[] = {{0, 0, 120}, {1, 4, 124}, {29, 116, 236}, {30, 120, 0}, {59, 236, 116}, {60, 0, 120}};
    for (const auto& c : cases) {
        EXPECT_EQ(FirstRetiringJockey(c.year), c.retiring) << c.year;
        EXPECT_EQ(FirstRookieJockey(c.year), c.rookies) << c.year;
    }
}

TEST_F(YearChangePersons, RankByFinishesSharesEqualKeysAndCountsEveryoneBefore)
{
    // wins, seconds, thirds, unplaced: unplaced only orders, it never splits a rank.
    g_PersonFinishes = {{{5, 0, 0, 9}}, {{3, 9, 9, 0}}, {{5, 0, 0, 1}}, {{5, 1, 0, 0}}, {{0, 0, 0, 0}}};
    const uint16_t ids[] = {0, 1, 2, 3, 4};
    uint8_t ranks[5];
    RankByFinishes(ids, 5, PersonFinish, ranks);
    EXPECT_EQ(std::vector<uint8_t>(ranks, ranks + 5), (std::vector<uint8_t>{1, 3, 1, 0, 4}));
}

std::vector<uint16_t> PersonsActiveJockeys(uint32_t n)
{
    std::vector<uint16_t> out;
    for (uint32_t j = 0; j < kJockeyRotationIds && out.size() < n; ++j)
        if (!IsJockeyRetired(j)) out.push_back(uint16_t(j));
    return out;
}

void PersonsMakeQualified(uint32_t j, bool qualified)
{
    SetJockeyCareerWins(j, qualified ? 150 : 40);
    SetJockeyRankHistory(j, 0, qualified ? 10 : 90);
    SetJockeyAbility(j, 0, qualified ? 120 : 60);
    SetJockeyAbility(j, 1, 60);
    SetJockeyAbility(j, 2, 60);
}

TEST_F(YearChangePersons, FewStableJockeysStayAndBetweenThirtyAndFortyNineOnlyQualifiedOnesGo)
{
    for (uint32_t j = 0; j < kJockeyRotationIds; ++j) SetJockeyYearRank(j, 50);
    // 29: none, however good.
    std::vector<uint16_t> list = PersonsActiveJockeys(29);
    ASSERT_EQ(list.size(), 29u);
    for (uint16_t j : list) PersonsMakeQualified(j, true);
    EXPECT_EQ(ReleaseStableJockeys(list.data(), 29), 0u);
    // 40 with two qualified (one lacks only the ability of 100, one only the rank): those two.
    list = PersonsActiveJockeys(40);
    for (uint16_t j : list) PersonsMakeQualified(j, false);
    PersonsMakeQualified(list[7], true);
    PersonsMakeQualified(list[30], true);
    PersonsMakeQualified(list[12], true);
    SetJockeyAbility(list[12], 0, 99);
    PersonsMakeQualified(list[13], true);
    SetJockeyRankHistory(list[13], 0, 61);
    const uint16_t a = list[7], b = list[30];
    const uint32_t released = ReleaseStableJockeys(list.data(), 40);
    ASSERT_EQ(released, 2u);
    // The better move score first (the list's order when equal).
    const bool aFirst = GetJockeyMoveScore(a) >= GetJockeyMoveScore(b);
    EXPECT_EQ((std::vector<uint16_t>{list[0], list[1]}), (aFirst ? std::vector<uint16_t>{a, b} : std::vector<uint16_t>{b, a}));
    for (uint16_t j : {a, b}) {
        EXPECT_EQ(GetJockeyStableTrainer(j), kTrainerNone) << j;
        EXPECT_EQ(GetJockeyYearChange(j), kJockeyMarkFreelance) << j;
    }
    // 50 or more: the four best, qualified or not.
    list = PersonsActiveJockeys(60);
    for (uint16_t j : list) PersonsMakeQualified(j, false);
    EXPECT_EQ(ReleaseStableJockeys(list.data(), 60), 4u);
}

TEST_F(YearChangePersons, ARookieTakesAnOpenTrainerOfHisRegionOrStaysFreelance)
{
    const uint32_t rookie = FirstRookieJockey(GetGameYearCounter());
    const uint32_t region = GetJockeyRegion(rookie);
    uint16_t open[kTrainerCount];
    uint32_t n = 0;
    for (uint32_t t = 0; t < kTrainerCount; ++t) {
        if (IsTrainerSlotFree(t) || GetTrainerStableJockey(t) != kJockeyNone) continue;
        if (GetTrainerRegion(t) == region) SetTrainerStableJockey(t, 0);  // taken already
        open[n++] = uint16_t(t);
    }
    StartRookieJockey(rookie, open, n, 0);
    EXPECT_EQ(GetJockeyStableTrainer(rookie), kTrainerNone);
    EXPECT_FALSE(IsJockeyRetired(rookie));
    EXPECT_EQ(GetJockeyYearChange(rookie), kJockeyMarkRookie);
    EXPECT_EQ(GetJockeyCareerWins(rookie), 0u);
    for (uint32_t k = 0; k < kJockeyRankYears; ++k) EXPECT_EQ(GetJockeyRankHistory(rookie, k), kJockeyRankNone);
    // One trainer of his region open again: he is its stable jockey.
    uint32_t mine = kTrainerNone;
    for (uint32_t i = 0; i < n && mine == kTrainerNone; ++i)
        if (GetTrainerRegion(open[i]) == region) mine = open[i];
    ASSERT_NE(mine, kTrainerNone);
    SetTrainerStableJockey(mine, kJockeyNone);
    StartRookieJockey(rookie, open, n, 1);
    EXPECT_EQ(GetTrainerStableJockey(mine), rookie);
}

// Slot 0 retires in year 0 and comes back in year 30, slot 120 starts in year 0, retires in year
// 30 and comes back in year 60; slot 0 again retires in year 60 and comes back in year 90. Each
// comes back a rookie of 18..20, a year older once his first season starts, whatever age he left
// at.
TEST_F(YearChangePersons, ASlotComesBackYoungEachTimeRoundTheRotation)
{
    SetAutoAdvanceWeeks(4);  // the jockey news asks the player nothing
    const auto rookieAge = [](uint32_t j) {
        return !IsJockeyRetired(j) && GetJockeyYearChange(j) == kJockeyMarkRookie && GetJockeyAge(j) >= kJockeyDebutAge + 1 &&
               GetJockeyAge(j) <= kJockeyDebutAge + kJockeyDebutAges;
    };
    for (uint32_t year = 0; year <= 90; ++year) {
        SetGameYearCounter(year);
        const uint32_t ageBefore[2] = {GetJockeyAge(0), GetJockeyAge(120)};
        RunJockeyYear();
        if (year == 0 || year == 60) {
            EXPECT_TRUE(IsJockeyRetired(0)) << year;
            EXPECT_EQ(GetJockeyAge(0), ageBefore[0]) << year;
        }
        if (year == 30 || year == 90) {
            EXPECT_TRUE(rookieAge(0)) << "year " << year << ", age " << GetJockeyAge(0);
        }
        if (year == 0 || year == 60) {
            EXPECT_TRUE(rookieAge(120)) << "year " << year << ", age " << GetJockeyAge(120);
        }
        if (year == 30) {
            EXPECT_TRUE(IsJockeyRetired(120));
        }
        // A season on, a year older; waiting, no older.
        if (year == 59) {
            EXPECT_EQ(GetJockeyAge(0), ageBefore[0] + 1);
            EXPECT_EQ(GetJockeyAge(120), ageBefore[1]);
        }
    }
}

TEST_F(YearChangePersons, AFurtherJockeyIsNeverRetiredNorAStableJockeyAndRidesInTheTrainersRegion)
{
    // The best-ranked jockey retires but keeps his rank in the history.
    std::vector<uint16_t> active = PersonsActiveJockeys(120);
    const uint32_t best = active[0];
    for (uint16_t j : active) SetJockeyRankHistory(j, 0, j == best ? 0 : 50);
    SetJockeyRetired(best, 1);
    for (uint32_t t = 0; t < kTrainerCount; ++t)
        for (uint32_t k = 0; k < 2; ++k) SetTrainerSubJockey(t, k, kJockeyNone);
    CountJockeyRoles();
    SortJockeysByRank();
    for (uint32_t t = 0; t < kTrainerCount; ++t)
        if (!IsTrainerSlotFree(t)) AssignFurtherJockeys(t);
    for (uint32_t t = 0; t < kTrainerCount; ++t) {
        if (IsTrainerSlotFree(t)) continue;
        for (uint32_t k = 0; k < 2; ++k) {
            const uint32_t j = GetTrainerSubJockey(t, k);
            if (j == kJockeyNone) continue;
            EXPECT_FALSE(IsJockeyRetired(j)) << "trainer " << t;
            EXPECT_EQ(GetJockeyStableTrainer(j), kTrainerNone) << "trainer " << t;
            EXPECT_EQ(GetJockeyRegion(j), GetTrainerRegion(t)) << "trainer " << t;
        }
    }
}

TEST_F(YearChangePersons, OwnersOfEqualPrizeMoneyShareARankAndTheFirstGainsFourHundredFame)
{
    std::vector<uint32_t> owners;
    for (uint32_t o = 0; o < kOwnerCount; ++o)
        if (IsOwnerSlotUsed(o) && GetOwnerRegion(o) <= 1 && o != kPlayerOwner) owners.push_back(o);
    ASSERT_GE(owners.size(), 3u);
    for (uint32_t o : owners) SetOwnerPrizeMoney(o, 100);
    const uint32_t a = owners[0], b = owners[1], c = owners[2];
    SetOwnerPrizeMoney(a, 90000);
    SetOwnerPrizeMoney(b, 90000);
    SetOwnerPrizeMoney(c, 80000);
    SetOwnerFame(a, 1000);
    SetOwnerFame(c, 1000);
    RunOwnerYear();
    EXPECT_EQ(GetOwnerRankHistory(a, 0), 0u);
    EXPECT_EQ(GetOwnerRankHistory(b, 0), 0u);
    EXPECT_EQ(GetOwnerRankHistory(c, 0), 2u);
    EXPECT_EQ(GetOwnerFame(a), 1000u - 10 + 400);
    EXPECT_EQ(GetOwnerFame(c), 1000u - 10 + (40 - 8) * 8);
    EXPECT_EQ(GetOwnerLastYearPrizeMoney(a), 90000u);
    EXPECT_EQ(GetOwnerPrizeMoney(a), 0u);
}

// Rival 40 leaves with horses of three coats; owner 13 and one other owner are the only ones of
// the home regions with a stable, owner 13 far the larger.
TEST_F(YearChangePersons, ALeavingRivalsGreyHorsesGoToOwnerThirteenAndTheOthersElsewhere)
{
    constexpr uint32_t rival = 40, grey = 13;
    if (IsOwnerSlotFree(rival)) {
        SetOwnerFamilyName(rival, "高田");
        SetOwnerRegion(rival, 0);
        SetOwnerFarm(rival, kFirstRivalOwnerFarm);
    }
    uint32_t other = kOwnerNone;
    for (uint32_t o = 0; o < kOwnerCount; ++o) {
        if (!IsOwnerSlotUsed(o) || o == grey || o == rival || o == kPlayerOwner || o == kPlayerClubOwner) continue;
        if (other == kOwnerNone && !IsRivalPlayerOwnerId(o)) other = o;
        else if (!IsRivalPlayerOwnerId(o)) SetOwnerRegion(o, 2);
    }
    ASSERT_NE(other, kOwnerNone);
    SetOwnerRegion(grey, 0);
    SetOwnerRegion(other, 0);
    SetOwnerScale(grey, 3);
    SetOwnerScale(other, 0);
    std::vector<uint32_t> horses;
    for (uint32_t h = 0; h < 2900 && horses.size() < 6; ++h)
        if (!IsRaceHorseSlotFree(h) && GetRaceHorseOwner(h) != grey && GetRaceHorseOwner(h) != other) horses.push_back(h);
    ASSERT_EQ(horses.size(), 6u);
    const uint32_t coats[6] = {6, 9, 0, 2, 7, 5};
    for (size_t k = 0; k < 6; ++k) {
        SetRaceHorseOwner(horses[k], rival);
        SetRaceHorseCoatColour(horses[k], coats[k]);
    }
    SetRivalOwnerLeaving(rival, 1);
    const uint32_t farm = GetOwnerFarm(rival);
    RetireRivalOwners();
    for (size_t k = 0; k < 6; ++k)
        EXPECT_EQ(GetRaceHorseOwner(horses[k]), coats[k] >= 6 ? grey : other) << "coat " << coats[k];
    EXPECT_FALSE(IsOwnerSlotUsed(rival));
    EXPECT_EQ(IsRivalOwnerLeaving(rival), 0u);
    for (uint32_t s = 0; s < kStallionCount; ++s)
        EXPECT_TRUE(IsStallionSlotFree(s) || farm >= kFarmNone || GetStallionFarm(s) != farm) << s;
    for (uint32_t h = 0; h < kRaceHorseNone; ++h)
        EXPECT_TRUE(IsRaceHorseSlotFree(h) || GetRaceHorseOwner(h) != rival) << h;
}

// Owner-file slot 48 in use, its farm 33 and manager 86.
void PersonsMakeOwnerFileOwner()
{
    SetOwnerFamilyName(48, "木村");
    SetOwnerGivenName(48, "誠");
    SetOwnerRegion(48, 0);
    SetOwnerFarm(48, kFirstOwnerFileFarm);
    SetFarmPackedName(kFirstOwnerFileFarm, "木村");
    SetFarmManager(kFirstOwnerFileFarm, 86);
}

TEST_F(YearChangePersons, AnOwnerFromAnOwnerFileTakesTheFirstFreeRivalSlotOrWaits)
{
    // Every rival slot in use: the owner waits in its file slot.
    for (uint32_t o = 40; o < 48; ++o)
        if (IsOwnerSlotFree(o)) SetOwnerFamilyName(o, "仮");
    PersonsMakeOwnerFileOwner();
    TakeOverImportedOwners();
    EXPECT_TRUE(IsOwnerSlotUsed(48));
    EXPECT_TRUE(IsOwnerSlotFree(49));
    // Rival 45 leaves its slot free: the owner becomes rival 45, not owner 49.
    ResetOwner(45);
    const uint32_t farm = FindFreeRivalOwnerFarm();
    ASSERT_LT(farm, kFarmNone);
    TakeOverImportedOwners();
    EXPECT_TRUE(IsOwnerSlotFree(48));
    EXPECT_TRUE(IsOwnerSlotFree(49));
    ASSERT_TRUE(IsOwnerSlotUsed(45));
    EXPECT_STREQ(GetOwnerFamilyName(45), "木村");
    EXPECT_EQ(GetOwnerFarm(45), farm);
    EXPECT_LT(GetFarmManager(farm), kFarmManagerNone);
}

TEST_F(YearChangePersons, TheJockeyYearKeepsOneHundredTwentyRidingAndLetsTheRetiredGo)
{
    SetAutoAdvanceWeeks(4);
    const uint32_t year = GetGameYearCounter();
    // The player's partner among the retiring: the partnership ends, to start anew next January.
    SetStoryJockey(kPartnerJockeySlot, FirstRetiringJockey(year) + 2);
    for (int32_t slot : {42, 45, 46}) g_EventManager.SetEventDone(1, slot, 1);
    RunJockeyYear();
    uint32_t riding = 0;
    for (uint32_t j = 0; j < kJockeyRotationIds; ++j) riding += !IsJockeyRetired(j);
    EXPECT_EQ(riding, 120u);
    EXPECT_TRUE(IsStoryJockeyEmpty(kPartnerJockeySlot));
    for (int32_t slot : {42, 45, 46}) EXPECT_EQ(g_EventManager.IsEventDone(1, slot), 0) << slot;
    for (uint32_t t = 0; t < kTrainerCount; ++t) {
        EXPECT_TRUE(GetTrainerStableJockey(t) == kJockeyNone || !IsJockeyRetired(GetTrainerStableJockey(t))) << t;
    }
}

TEST_F(YearChangePersons, EachJockeySaysTheNewsThatFitsHim)
{
    const uint32_t j = PersonsActiveJockeys(1)[0];
    for (uint32_t t = 0; t < kTrainerCount; ++t)
        if (GetTrainerStableJockey(t) == j) SetTrainerStableJockey(t, kJockeyNone);
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot)
        if (!IsManagedHorseSlotFree(slot) && GetManagedHorseJockey(slot) == j) ResetManagedHorseSlot(slot);
    SetJockeyRetired(j, 1);
    const struct {
        uint32_t friendship, wins, message;
    } retired[] = {
        {95, 1200, msg::kJockeyNewsFarewellFriendGreat}, {90, 999, msg::kJockeyNewsFarewellFriend},
        {40, 1500, msg::kJockeyNewsFarewellAcquaintance}, {0, 1000, msg::kJockeyNewsFarewellStrangerGreat},
        {0, 10, msg::kJockeyNewsFarewellStranger},
    };
    for (const auto& c : retired) {
        SetJockeyFriendship(j, c.friendship);
        SetJockeyCareerWins(j, c.wins);
        EXPECT_EQ(ChooseJockeyNewsMessage(j), c.message) << c.friendship << " " << c.wins;
    }
    // Freelance without skills: the general line only; with skill 3 and two G1 wins not that one.
    SetJockeyRetired(j, 0);
    for (uint32_t s = 0; s < 12; ++s) SetJockeySkillValue(j, s, 0);
    EXPECT_EQ(ChooseJockeyNewsMessage(j), msg::kJockeyNewsFreelance);
    SetJockeySkillValue(j, 3, 200);
    SetJockeyG1Wins(j, 2);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(ChooseJockeyNewsMessage(j), msg::kJockeyNewsFreelance);
    SetJockeyG1Wins(j, 3);
    SetJockeySkillValue(j, 7, 200);
    bool seen[3] = {};
    for (int k = 0; k < 200; ++k) {
        const uint32_t m = ChooseJockeyNewsMessage(j);
        seen[0] |= m == msg::kJockeyNewsFreelance;
        seen[1] |= m == msg::kJockeyNewsFreelanceSkill3;
        seen[2] |= m == msg::kJockeyNewsFreelanceSkill7;
        EXPECT_TRUE(m == msg::kJockeyNewsFreelance || m == msg::kJockeyNewsFreelanceSkill3 || m == msg::kJockeyNewsFreelanceSkill7) << m;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    // A rookie with a trainer: by the sum of his growth types.
    SetTrainerStableJockey(0, j);
    for (uint32_t a = 0; a < 3; ++a) SetJockeyGrowth(j, a, 1);
    EXPECT_EQ(ChooseJockeyNewsMessage(j), msg::kJockeyNewsRookieModest);
    SetJockeyGrowth(j, 2, 2);
    EXPECT_EQ(ChooseJockeyNewsMessage(j), msg::kJockeyNewsRookie);
}

}  // namespace
