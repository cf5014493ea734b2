// The commands on the player's horses: the rules of their conversations as tables, and the
// commands played through on a new game's world with the player's horses taken over, each
// first use preceded by its help offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "breeding/horse_commands.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "events/new_game.h"
#include "management/rotation_plan.h"
#include "support/dialogue_recorder.h"
#include "support/player_foal.h"
#include "ui/message_ids.h"

namespace {

// The order the jockey list opens in: by the jockeys' readings.
bool HorseCommandsByReading(uint16_t a, uint16_t b)
{
    return std::strcmp(GetJockeyReadingKey(a), GetJockeyReadingKey(b)) < 0;
}

}  // namespace

namespace {

std::vector<uint16_t> Ids(const uint16_t* list)
{
    std::vector<uint16_t> ids;
    for (; *list < kJockeyNone; ++list) ids.push_back(*list);
    return ids;
}

}  // namespace

// Choice k gives 4 x k + 4 weeks, the six months 24, not 26; the return week wraps at the year's end.
TEST(HorseCommandRules, RestLengthsAndTheReturnWeek)
{
    const struct {
        int32_t choice;
        uint32_t weeks, now, back;
    } cases[] = {{0, 4, 10, 14}, {1, 8, 48, 4}, {2, 12, 45, 5}, {3, 24, 51, 23}, {3, 24, 28, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PastureWeeks(c.choice), c.weeks) << c.choice;
        EXPECT_EQ(PastureReturnWeek(c.now, c.weeks), c.back) << c.now << " + " << c.weeks;
    }
}

// The temper from starts, temperaments and the trainer level's parity rule on the horse id.
TEST(HorseCommandRules, GearTemper)
{
    const struct {
        uint32_t starts, temperament, temperament2, level, horse, t;
    } cases[] = {
        {0, 0, 0, 10, 12, 0},  // level 10 never adds
        {0, 0, 0, 6, 9, 1},   {0, 0, 0, 7, 10, 0}, {0, 1, 0, 8, 8, 2},  {0, 1, 0, 9, 6, 1},
        {0, 1, 0, 5, 4, 2},   {0, 1, 0, 5, 5, 1},  {15, 1, 1, 10, 1, 2}, {30, 1, 1, 5, 2, 3},
        {0, 3, 0, 5, 2, 3},   // 3 never rises
        {45, 2, 2, 10, 1, 3},  // capped at 3
    };
    for (const auto& c : cases)
        EXPECT_EQ(GearTemper(c.starts, c.temperament, c.temperament2, c.level, c.horse), c.t)
            << c.starts << " " << c.temperament << " " << c.temperament2 << " " << c.level << " " << c.horse;
}

// The remark over the gear worn, the temper t and the courage w.
TEST(HorseCommandRules, GearRemark)
{
    const struct {
        uint32_t first, third, flag;
        uint32_t byT[3][2];  // t = 3, 2, 1; each for w = 0 and w = 1
    } cases[] = {
        {0, 0, 0, {{2100, 2100}, {2103, 2102}, {2101, 2101}}},
        {0, 4, 0, {{2107, 2107}, {2109, 2108}, {2109, 2108}}},
        {0, 0, 1, {{2116, 2116}, {2118, 2119}, {2117, 2117}}},
        {0, 4, 1, {{2116, 2116}, {2118, 2119}, {2117, 2117}}},
        {3, 0, 0, {{2104, 2104}, {2106, 2105}, {2106, 2105}}},
        {3, 4, 0, {{2110, 2110}, {2112, 2111}, {2112, 2111}}},
        {3, 4, 1, {{2116, 2116}, {2118, 2119}, {2117, 2117}}},
        {3, 0, 1, {{2113, 2113}, {2114, 2115}, {2114, 2115}}},
    };
    for (const auto& c : cases)
        for (uint32_t row = 0; row < 3; ++row)
            for (uint32_t w = 0; w < 2; ++w)
                EXPECT_EQ(GearRemark(3 - row, c.first, c.third, c.flag, w), c.byT[row][w])
                    << "gear " << c.first << "/" << c.third << "/" << c.flag << " t " << 3 - row << " w " << w;
    EXPECT_EQ(GearRemark(0, 0, 0, 0, 1), 2101u);
}

// No start first, then growth still to come above 39, then growth spent with development
// below 60.
TEST(HorseCommandRules, RetirementWarning)
{
    const struct {
        uint32_t starts, growth, development, warning;
    } cases[] = {{0, 80, 20, 2137}, {5, 40, 20, 2138}, {5, 39, 20, 0}, {5, 0, 59, 2139}, {5, 0, 60, 0}, {5, 1, 20, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RetirementWarning(c.starts, c.growth, c.development), c.warning)
            << c.starts << " " << c.growth << " " << c.development;
}

namespace {

class HorseCommands : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        horses = TakeOverPlayerHorses(4);
        ASSERT_EQ(horses.size(), 4u);
        for (uint32_t h : horses) (GetRaceHorseAge(h) == 3 ? threeYearOld : fourYearOld) = h;
        ASSERT_EQ(GetRaceHorseAge(threeYearOld), 3u);
        ASSERT_EQ(GetRaceHorseAge(fourYearOld), 4u);
        for (uint32_t h : horses)
            if (h != fourYearOld && GetRaceHorseAge(h) == 4) other = h;
        ASSERT_NE(other, 0u);
    }
    std::vector<uint16_t> horses;
    uint32_t threeYearOld = 0, fourYearOld = 0;
    uint32_t other = 0;  // another of the player's 4-year-olds

    static void MarkAllHelpShown()
    {
        for (uint32_t k = 0; k < 128; ++k) SetHelpShown(k);
    }
};

}  // namespace

// Three months at pasture with a planned race inside: its help first, both questions, the race
// dropped, the horse at pasture for 12 weeks.
TEST_F(HorseCommands, ARestWithAPlannedRaceInside)
{
    const uint32_t horse = fourYearOld, slot = ManagedHorseSlot(horse);
    ASSERT_TRUE(RotationPlan(slot).HasRaceWithinWeeks(12));
    DialogueRecorder responder;
    responder.answers = {1, 1, 1};
    responder.popups = {2};
    EXPECT_EQ(SendToPasture(horse), 1);
    EXPECT_EQ(responder.Messages(), (std::vector<uint32_t>{msg::kHelpAsk, msg::kHelpPasture, msg::kPastureAsk,
                                                           msg::kPastureRaceInside, msg::kPastureConfirm, msg::kPastureSent}));
    EXPECT_EQ(GetRaceHorsePlace(horse), 1u);
    EXPECT_EQ(GetRaceHorseRestWeeks(horse), 12u);
    EXPECT_FALSE(RotationPlan(slot).HasRaceWithinWeeks(12));
    EXPECT_TRUE(IsHelpShown(23));
}

// A no at either question keeps the horse and its plan.
TEST_F(HorseCommands, ARestRefused)
{
    MarkAllHelpShown();
    const uint32_t horse = fourYearOld, slot = ManagedHorseSlot(horse);
    const uint32_t next = GetRaceHorseNextRace(horse);
    for (const std::vector<int>& answers : {std::vector<int>{0}, std::vector<int>{1, 0}}) {
        DialogueRecorder responder;
        responder.answers = answers;
        responder.popups = {3};
        EXPECT_EQ(SendToPasture(horse), 0);
        EXPECT_EQ(responder.Messages().back(), msg::kPastureCancelled);
        EXPECT_EQ(GetRaceHorsePlace(horse), 0u);
        EXPECT_EQ(GetRaceHorseNextRace(horse), next);
        EXPECT_TRUE(RotationPlan(slot).HasRaceWithinWeeks(24));
    }
}

// Before its stable entry 2076, at pasture 2085 (its farm named), abroad 2077.
TEST_F(HorseCommands, PastureRefusedByPlace)
{
    MarkAllHelpShown();
    const uint32_t horse = threeYearOld;
    struct Case {
        const char* name;
        void (*set)(uint32_t);
        uint32_t message;
    };
    const Case cases[] = {
        {"abroad",
         [](uint32_t h) {
             SetRaceHorseEnteredStable(h, 1);
             SetRaceHorsePlace(h, 2);
         },
         msg::kPastureAbroad},
        {"at pasture", [](uint32_t h) { SetRaceHorsePlace(h, 1); }, msg::kPastureAlready},
        {"before its stable entry",
         [](uint32_t h) {
             SetRaceHorsePlace(h, 0);
             SetRaceHorseEnteredStable(h, 0);
             ClearRaceHorseNextRace(h);
             ClearRaceHorseLastRace(h);
         },
         msg::kPastureNotInStable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(horse);
        DialogueRecorder responder;
        EXPECT_EQ(SendToPasture(horse), 0);
        EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{c.message});
        EXPECT_EQ(responder.shownPopups, 0);
    }
}

// The intensity menu's choice is stored and confirmed; a cancelled menu changes nothing.
TEST_F(HorseCommands, TrainingIntensity)
{
    const uint32_t horse = fourYearOld, slot = ManagedHorseSlot(horse);
    SetManagedHorseIntensity(slot, 0);
    {
        DialogueRecorder responder;
        responder.answers = {0};
        responder.popups = {-1};
        SetTrainingIntensity(horse);
        EXPECT_EQ(GetManagedHorseIntensity(slot), 0u);
        EXPECT_EQ(responder.Messages(), (std::vector<uint32_t>{msg::kHelpAsk, msg::kTrainingNextRace, msg::kTrainingCurrent}));
    }
    DialogueRecorder responder;
    responder.popups = {3};
    SetTrainingIntensity(horse);
    EXPECT_EQ(GetManagedHorseIntensity(slot), 3u);
    EXPECT_EQ(responder.Messages(), (std::vector<uint32_t>{msg::kTrainingNextRace, msg::kTrainingCurrent, msg::kTrainingSet}));
}

// Age 3 is refused; a 4-year-old retires: out of its slot and marked retired.
TEST_F(HorseCommands, Retirement)
{
    {
        DialogueRecorder responder;
        responder.answers = {0};
        EXPECT_EQ(RetireRaceHorse(threeYearOld), 0);
        EXPECT_EQ(responder.Messages(), (std::vector<uint32_t>{msg::kHelpAsk, msg::kRetireTooYoung}));
        EXPECT_TRUE(IsRaceHorseActive(threeYearOld));
    }
    const uint32_t slot = ManagedHorseSlot(fourYearOld);
    {
        DialogueRecorder responder;
        responder.answers = {0};
        EXPECT_EQ(RetireRaceHorse(fourYearOld), 0);
        EXPECT_EQ(responder.Messages().back(), msg::kRetireAsk);
        EXPECT_EQ(ManagedHorseSlot(fourYearOld), slot);
    }
    DialogueRecorder responder;
    responder.answers = {1};
    EXPECT_EQ(RetireRaceHorse(fourYearOld), 1);
    EXPECT_EQ(responder.Messages().back(), msg::kRetireDone);
    EXPECT_TRUE(IsRaceHorseRetired(fourYearOld));
    EXPECT_EQ(ManagedHorseSlot(fourYearOld), kManagedHorseSlotNone);
    EXPECT_EQ(GetManagedHorseId(slot), 10000u);
}

// A retired runner of this week leaves the race's entry.
TEST_F(HorseCommands, ARetiredRunnerLeavesThisWeeksEntry)
{
    MarkAllHelpShown();
    uint32_t slot = 0;
    while (slot < 97 && (GetRaceEntryCapacity(slot) == 0 || IsRaceCodeOverseas(GetEntrySlotRaceCode(slot)))) ++slot;
    ASSERT_LT(slot, 97u);
    uint16_t code = GetEntrySlotRaceCode(slot);
    SetRaceCodeAge(code, GetRaceHorseAge(fourYearOld));
    SetRaceHorseNextRace(fourYearOld, code, 1);
    ASSERT_TRUE(IsRaceThisWeekForHorse(uint16_t(GetRaceHorseNextRace(fourYearOld)), fourYearOld));
    ClearRaceEntrySlot(slot);
    AddRaceEntryHorse(slot, other, 5);
    AddRaceEntryHorse(slot, fourYearOld, 6);
    DialogueRecorder responder;
    responder.answers = {1};
    EXPECT_EQ(RetireRaceHorse(fourYearOld), 1);
    EXPECT_EQ(FindRaceEntryHorse(slot, fourYearOld), GetRaceEntryCapacity(slot));
    EXPECT_EQ(GetRaceEntryHorse(slot, 0), other);
}

namespace {

// This week's race for the horse, the race's entry cleared and the horse entered with `jockey`.
uint32_t EnterThisWeek(uint32_t horse, uint32_t jockey)
{
    uint32_t slot = 0;
    while (slot < 97 && (GetRaceEntryCapacity(slot) == 0 || IsRaceCodeOverseas(GetEntrySlotRaceCode(slot)) ||
                         GetRaceCodeDayNumber(GetEntrySlotRaceCode(slot)) == 0))
        ++slot;
    if (slot >= 97) return slot;
    uint16_t code = GetEntrySlotRaceCode(slot);
    SetRaceCodeAge(code, GetRaceHorseAge(horse));
    SetRaceHorseNextRace(horse, code, 1);
    ClearRaceEntrySlot(slot);
    AddRaceEntryHorse(slot, horse, jockey);
    return slot;
}

}  // namespace

// The entered-jockey list: free or at the race's venue that day, not on another runner (the
// current jockey kept); the choice replaces the runner's jockey; the same one again says 2097,
// a cancelled list 2091.
TEST_F(HorseCommands, TheEnteredJockey)
{
    MarkAllHelpShown();
    const uint32_t horse = fourYearOld;
    uint16_t all[kJockeyNone + 1];
    const uint32_t count = ListJockeys(1u << 20, all);
    ASSERT_GE(count, 5u);
    const uint32_t a = all[0], b = all[1], c = all[2], d = all[3];
    const uint32_t slot = EnterThisWeek(horse, a);
    ASSERT_LT(slot, 97u);
    const uint16_t code = uint16_t(GetRaceHorseNextRace(horse));
    const uint32_t day = GetRaceCodeDayNumber(code), venue = GetRaceCodeLocation(code), elsewhere = venue == 0 ? 1 : 0;
    for (uint32_t i = 0; i < count; ++i) SetJockeyVenue(all[i], day, elsewhere);
    AddRaceEntryHorse(slot, other, b);
    SetJockeyVenue(a, day, venue);
    SetJockeyVenue(b, day, venue);
    SetJockeyVenue(c, day, elsewhere);
    SetJockeyVenue(d, day, kVenueUndecided);
    uint16_t list[kJockeyNone + 1];
    EXPECT_EQ(ListEnteredJockeyChoices(horse, list), 2u);
    EXPECT_EQ(Ids(list), (std::vector<uint16_t>{uint16_t(a), uint16_t(d)}));

    struct Case {
        const char* name;
        std::vector<int> rows;
        uint32_t last, jockey;
    };
    const Case cases[] = {
        {"cancelled", {}, msg::kJockeyListCancelled, a},
        {"the same jockey", {0}, msg::kJockeySame, a},
        {"another jockey", {1}, msg::kJockeyChanged, d},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DialogueRecorder responder;
        responder.answers = {1};
        responder.lists = {k.rows};
        EXPECT_EQ(JockeyCommand(horse), k.jockey != a ? 1 : 0);
        EXPECT_EQ(responder.Messages().back(), k.last);
        EXPECT_EQ(GetRaceEntryJockey(slot, FindRaceEntryHorse(slot, horse)), k.jockey);
    }
    EXPECT_EQ(GetManagedHorseJockey(ManagedHorseSlot(horse)), d);
}

// A later race: the request goes to the managed slot.
TEST_F(HorseCommands, ARequestForALaterRace)
{
    const uint32_t horse = fourYearOld, slot = ManagedHorseSlot(horse);
    const uint16_t code = uint16_t(GetRaceHorseNextRace(horse));
    ASSERT_TRUE(IsRaceCodeValid(code));
    ASSERT_FALSE(IsRaceThisWeekForHorse(code, horse));
    ASSERT_FALSE(IsRaceCodeOverseas(code));
    uint16_t list[kJockeyNone + 1];
    const uint32_t offered = ListRequestJockeyChoices(horse, list);
    ASSERT_GE(offered, 2u);
    // The list shows them by their readings: the rows are of that order.
    std::stable_sort(list, list + offered, HorseCommandsByReading);
    const uint32_t before = GetManagedHorseJockey(slot);
    const uint32_t pick = list[0] == before ? list[1] : list[0];
    const int row = list[0] == before ? 1 : 0;
    DialogueRecorder responder;
    responder.answers = {1, 1};
    responder.lists = {{row}};
    EXPECT_EQ(JockeyCommand(horse), 1);
    EXPECT_EQ(responder.Messages(), (std::vector<uint32_t>{msg::kHelpAsk, msg::kHelpJockey, msg::kJockeyRequestAsk,
                                                           msg::kJockeyRequestChoose, msg::kJockeyRequested}));
    EXPECT_EQ(GetManagedHorseJockey(slot), pick);
}

// Abroad: domestic jockeys (ids below 300) with friendship above 9, not asked for another of the
// player's horses in the race.
TEST_F(HorseCommands, TheOverseasRequestList)
{
    const uint32_t horse = fourYearOld;
    const uint16_t code = MakeRaceCode(10, 0, 0, 3, 1, GetRaceHorseAge(horse));
    ASSERT_TRUE(IsRaceCodeOverseas(code));
    SetRaceHorseNextRace(horse, code, 0);
    uint16_t otherCode = code;
    SetRaceCodeAge(otherCode, GetRaceHorseAge(other));
    SetRaceHorseNextRace(other, otherCode, 0);
    ASSERT_TRUE(IsSameRace(uint16_t(GetRaceHorseNextRace(horse)), uint16_t(GetRaceHorseNextRace(other))));
    for (uint32_t j = 0; j < kJockeyNone; ++j) SetJockeyFriendship(j, 0);
    const uint32_t kept = 12, requested = 30, foreign = 305, distant = 40;
    for (uint32_t j : {kept, requested, foreign}) SetJockeyFriendship(j, 10);
    SetJockeyFriendship(distant, 9);
    SetManagedHorseJockey(ManagedHorseSlot(other), requested);
    uint16_t list[kJockeyNone + 1];
    EXPECT_EQ(ListRequestJockeyChoices(horse, list), 1u);
    EXPECT_EQ(Ids(list), std::vector<uint16_t>{uint16_t(kept)});
}

// Past riders each once, without the retired and those not of the central circuit; choosing
// one asks, and a yes makes him the main jockey.
TEST_F(HorseCommands, TheMainJockey)
{
    MarkAllHelpShown();
    uint32_t horse = 10000;
    uint16_t list[kJockeyNone + 1];
    for (uint32_t h : horses)
        if (horse == 10000 && ListMainJockeyCandidates(h, list) >= 2) horse = h;
    // Else another domestic horse of the world with two past riders, taken over.
    for (uint32_t h = 0; h < 2900 && horse == 10000; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && GetRaceHorseOwner(h) < kPlayerOwner && ListMainJockeyCandidates(h, list) >= 2) {
            SetRaceHorseOwner(h, kPlayerOwner);
            if (AcquireManagedHorseSlot(h) < kManagedHorseCount) horse = h;
        }
    ASSERT_LT(horse, 10000u) << "no horse with two past riders";
    ListMainJockeyCandidates(horse, list);
    std::vector<uint16_t> riders = Ids(list);
    EXPECT_EQ(std::set<uint16_t>(riders.begin(), riders.end()).size(), riders.size());
    for (uint16_t j : riders) {
        EXPECT_FALSE(IsJockeyRetired(j));
        EXPECT_TRUE(IsDomesticJockeyId(j) && GetJockeyRegion(j) <= 1) << j;
    }
    SetJockeyRetired(riders[0], 1);
    ListMainJockeyCandidates(horse, list);
    EXPECT_EQ(Ids(list), std::vector<uint16_t>(riders.begin() + 1, riders.end()));
    SetJockeyRetired(riders[0], 0);

    // Only the main jockey left among them: 2129; none left: 2127.
    for (size_t i = 1; i < riders.size(); ++i) SetJockeyRetired(riders[i], 1);
    SetRaceHorseJockey(horse, riders[0]);
    for (const uint32_t expected : {uint32_t(msg::kMainJockeyOnlyCurrent), uint32_t(msg::kMainJockeyNone)}) {
        DialogueRecorder responder;
        EXPECT_EQ(ChangeMainJockey(horse), 0);
        EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{expected});
        EXPECT_EQ(responder.shownLists, 0);
        SetJockeyRetired(riders[0], 1);
    }
    for (uint16_t j : riders) SetJockeyRetired(j, 0);

    SetRaceHorseJockey(horse, kJockeyNone);
    // The list shows the riders by their readings: the rows are of that order.
    std::vector<uint16_t> shown = riders;
    std::stable_sort(shown.begin(), shown.end(), HorseCommandsByReading);
    DialogueRecorder responder;
    responder.lists = {{1}, {0}};
    responder.answers = {0, 1};
    EXPECT_EQ(ChangeMainJockey(horse), 1);
    EXPECT_EQ(responder.Messages(),
              (std::vector<uint32_t>{msg::kMainJockeyIntro, msg::kMainJockeyNoCurrent, msg::kMainJockeyChoose,
                                     msg::kMainJockeyAsk, msg::kMainJockeyAsk, msg::kMainJockeySet}));
    EXPECT_EQ(GetRaceHorseJockey(horse), shown[0]);
}

// An empty entry keeps the name; a typed name is stored once confirmed.
TEST_F(HorseCommands, RenamingAYoungHorse)
{
    const auto [foal, slot] = GiveThePlayerANamedFoal();
    ASSERT_LT(slot, kFoalSlotCount);
    const std::string before = GetFoalSlotName(slot);
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        responder.queue = {ScriptedAnswer::EmptyName(), ScriptedAnswer::Yes()};
        EXPECT_EQ(RenameYoungHorse(foal), 0);
        EXPECT_EQ(responder.Messages(), (std::vector<uint32_t>{msg::kRenameIntro, msg::kRenameEmptyAsk, msg::kRenameKept}));
        EXPECT_TRUE(responder.Failures().empty()) << ::testing::PrintToString(responder.Failures());
        EXPECT_EQ(GetFoalSlotName(slot), before);
    }
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = {ScriptedAnswer::Name(reinterpret_cast<const char*>(u8"ハヤテ")), ScriptedAnswer::No(),
                       ScriptedAnswer::Name(reinterpret_cast<const char*>(u8"コハル２")), ScriptedAnswer::Yes()};
    EXPECT_EQ(RenameYoungHorse(foal), 1);
    EXPECT_EQ(responder.Messages(), (std::vector<uint32_t>{msg::kRenameIntro, msg::kRenameAsk, msg::kRenameAsk, msg::kRenameDone}));
    EXPECT_TRUE(responder.Failures().empty());
    EXPECT_STREQ(GetFoalSlotName(slot), "コハル２");
}

// The card letters a young horse's name in glyphs of katakana, ー and digits alone, so the name
// is entered in the entry of katakana and digits: kana typed come out in katakana (a name in
// hiragana or kanji would leave the card's name bar blank; that entry refuses kanji).
TEST_F(HorseCommands, AYoungHorsesNameIsEnteredInKatakana)
{
    const auto [foal, slot] = GiveThePlayerANamedFoal();
    ASSERT_LT(slot, kFoalSlotCount);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = {ScriptedAnswer::Name(reinterpret_cast<const char*>(u8"こはる")), ScriptedAnswer::Yes()};
    EXPECT_EQ(RenameYoungHorse(foal), 1);
    EXPECT_EQ(responder.Messages(), (std::vector<uint32_t>{msg::kRenameIntro, msg::kRenameAsk, msg::kRenameDone}));
    EXPECT_TRUE(responder.Failures().empty()) << ::testing::PrintToString(responder.Failures());
    EXPECT_STREQ(GetFoalSlotName(slot), "コハル");
}
