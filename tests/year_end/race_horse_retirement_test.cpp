// The race horses at the year change on a new game's generated world: retirement categories and
// quotas, the player's retirements with their dialogue, the fix for the European range's old
// horses, aging and the short table's renewal with its sire and inheritance; and what the
// player's retirements teach the preferences.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "breeding/appraisal.h"
#include "breeding/preference_learning.h"
#include "database/abilities.h"
#include "database/calendar.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/name_index.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "events/new_game.h"
#include "screens/info/command_icons.h"
#include "screens/lists/list_family.h"
#include "framework/random.h"
#include "support/dialogue_recorder.h"
#include "ui/message_ids.h"
#include "ui/multi_select.h"
#include "ui/person_ids.h"
#include "year_end/race_horse_retirement.h"
#include "year_end/short_horse_renewal.h"
#include "year_end/year_change.h"

namespace {

uint32_t FirstUsed(uint32_t from, uint32_t to)
{
    for (uint32_t h = from; h < to; ++h)
        if (!IsRaceHorseSlotFree(h)) return h;
    return kRaceHorseNone;
}

// The racing detailed horses that pass the test, in id order.
template <typename Test>
std::vector<uint32_t> RacingHorses(Test&& test, uint32_t from = 0, uint32_t to = kDetailedRaceHorseCount)
{
    std::vector<uint32_t> out;
    for (uint32_t h = from; h < to; ++h)
        if (!IsRaceHorseSlotFree(h) && GetRaceHorseRetireState(h) == 0 && test(h)) out.push_back(h);
    return out;
}

// The horse made the player's, in a managed slot.
void GiveToPlayer(uint32_t h)
{
    SetRaceHorseOwner(h, kPlayerOwner);
    ASSERT_LT(AcquireManagedHorseSlot(h), kManagedHorseCount) << h;
}

void EmptyManagedSlots()
{
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot) ResetManagedHorseSlot(slot);
}

class Retirement : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        SetAutoAdvanceWeeks(0);
        EmptyManagedSlots();
        for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h)
            if (IsPlayerHorse(h)) SetRaceHorseOwner(h, 0);
    }
    void TearDown() override
    {
        EndTestDraws();
        NewGame::TearDown();
    }
    uint16_t list[kRetiringHorseListSize];
};

TEST_F(Retirement, CategoriesByRangeSexAndAge)
{
    const struct {
        uint32_t from, to, sex, age, category;
    } cases[] = {
        {0, 2900, 0, 4, 0},         {0, 2900, 1, 4, 1},          {0, 2900, 2, 4, 2},
        {0, 2900, 0, 5, 2},  // a gelding as a colt a year older
        {0, 2900, 0, 3, 30},        {0, 2900, 2, 10, 14},        {2900, 3700, 0, 4, 10},
        {2900, 3700, 1, 8, 19},     {2900, 3700, 2, 10, 24},     {3700, 4500, 0, 4, 20},
        {3700, 4500, 1, 8, 29},     {3700, 4500, 0, 9, 30},      {3700, 4500, 2, 8, 30},
        {4500, 10000, 0, 5, 30},    {9400, 10000, 1, 8, 30},
    };
    for (const auto& c : cases) {
        const uint32_t h = FirstUsed(c.from, c.to);
        ASSERT_LT(h, kRaceHorseNone);
        SetRaceHorseSex(h, c.sex);
        SetRaceHorseAgeField(h, c.age - 3);
        EXPECT_EQ(GetRetirementCategory(h), c.category) << h << " sex " << c.sex << " age " << c.age;
    }
    EXPECT_EQ(GetRetirementCategory(kRaceHorseNone), kNoRetirementCategory);
    const uint32_t quotas[][2] = {{0, 100}, {5, 100}, {6, 50}, {9, 50}, {10, 20}, {29, 20}, {30, 0}};
    for (const auto& q : quotas) EXPECT_EQ(GetRetirementQuota(q[0]), q[1]) << q[0];
}

// Every category's least promising candidates retire up to its quota, the player's retired horses
// counted first; the others keep racing; the list groups the retired by category in id order.
TEST_F(Retirement, TheLeastPromisingRetireUpToTheQuotaAfterThePlayersAndTheListIsGroupedByCategory)
{
    // Domestic four-year-old colts enough for category 0 to fill: 36 of them the player's, retired.
    std::vector<uint32_t> colts = RacingHorses([](uint32_t h) { return GetRaceHorseAge(h) >= 4; }, 0, 2900);
    ASSERT_GE(colts.size(), 300u);
    colts.resize(300);
    for (uint32_t h : colts) {
        SetRaceHorseSex(h, 0);
        SetRaceHorseAgeField(h, 1);
    }
    for (uint32_t k = 0; k < kManagedHorseCount; ++k) {
        GiveToPlayer(colts[k]);
        SetRaceHorseRetireState(colts[k], 1);
    }
    // Candidates by category before the pass, with their keys; the sires' racing offspring.
    std::vector<std::vector<uint32_t>> candidates(kRetirementCategories);
    for (uint32_t h : RacingHorses([](uint32_t h) { return GetRaceHorseAge(h) >= 4 && !IsPlayerHorse(h); }))
        if (GetRetirementCategory(h) < kRetirementCategories) candidates[GetRetirementCategory(h)].push_back(h);
    const uint32_t sire = GetRaceHorseSire(candidates[0][0]);
    const uint32_t sireRunners = GetStallionActiveRunners(sire);
    uint32_t sireRetired = 0;
    // The player's retired colts count into the quota first and lower their sires' counts too.
    for (uint32_t k = 0; k < kManagedHorseCount; ++k) sireRetired += GetRaceHorseSire(colts[k]) == sire;

    RetireRaceHorsesByQuota(list);

    for (uint32_t c = 0; c < kRetirementCategories; ++c) {
        SCOPED_TRACE(c);
        std::vector<uint32_t> keys;
        for (uint32_t h : candidates[c]) keys.push_back(GetRaceHorseProspectScore(h));
        std::vector<uint32_t> order(candidates[c].size());
        for (uint32_t k = 0; k < order.size(); ++k) order[k] = k;
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
        const uint32_t players = c == 0 ? kManagedHorseCount : 0;
        const uint32_t room = GetRetirementQuota(c) - std::min(GetRetirementQuota(c), players);
        EXPECT_EQ(GetRetirementQuotaCount(c), players + std::min<uint32_t>(room, uint32_t(candidates[c].size())));
        for (uint32_t k = 0; k < order.size(); ++k) {
            const uint32_t h = candidates[c][order[k]];
            EXPECT_EQ(GetRaceHorseRetireState(h), k < room ? 1u : 0u) << "horse " << h << " at " << k;
            if (k < room && GetRaceHorseSire(h) == sire) ++sireRetired;
        }
    }
    EXPECT_EQ(GetStallionActiveRunners(sire), sireRunners > sireRetired ? sireRunners - sireRetired : 0);
    // The list: every horse no longer racing, by category, each category in id order.
    uint32_t n = 0, previous = 0;
    for (; list[n] < kRaceHorseNone; ++n) {
        const uint32_t h = list[n], c = GetRetirementCategory(h);
        EXPECT_NE(GetRaceHorseRetireState(h), 0u);
        if (n > 0) {
            const uint32_t pc = GetRetirementCategory(previous);
            EXPECT_TRUE(pc < c || (pc == c && previous < h)) << previous << " before " << h;
        }
        previous = h;
    }
    uint32_t retired = 0;
    for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h) retired += !IsRaceHorseSlotFree(h) && GetRaceHorseRetireState(h) != 0;
    EXPECT_EQ(n, retired);

    // A full category leaves a further horse racing, its sire's count as it was.
    const std::vector<uint32_t> more = RacingHorses([](uint32_t h) { return GetRetirementCategory(h) == 0; });
    ASSERT_FALSE(more.empty());
    const uint32_t runners = GetStallionActiveRunners(GetRaceHorseSire(more[0]));
    TakeRetirementQuota(more[0]);
    EXPECT_EQ(GetRaceHorseRetireState(more[0]), 0u);
    EXPECT_EQ(GetStallionActiveRunners(GetRaceHorseSire(more[0])), runners);
}

// The European range's categories end at 29: its horses of 9 never retire by quota, and those
// still racing at 10 retire without one.
TEST_F(Retirement, EuropeanHorsesRetireAtTenWithoutQuota)
{
    const std::vector<uint32_t> european = RacingHorses([](uint32_t) { return true; }, 3700, 4500);
    ASSERT_GE(european.size(), 2u);
    const uint32_t nine = european[0], ten = european[1];
    SetRaceHorseAgeField(nine, 6);
    SetRaceHorseAgeField(ten, 7);
    const uint32_t sire = GetRaceHorseSire(ten);
    uint32_t runners = GetStallionActiveRunners(sire);
    if (runners == 0) SetStallionActiveRunners(sire, runners = 5);
    RetireRaceHorsesByQuota(list);
    EXPECT_EQ(GetRetirementCategory(nine), kNoRetirementCategory);
    EXPECT_EQ(GetRaceHorseRetireState(nine), 0u);
    EXPECT_EQ(GetRaceHorseRetireState(ten), 1u);
    EXPECT_LE(GetStallionActiveRunners(sire), runners - 1);
    EXPECT_NE(std::find(list, list + kRetiringHorseListSize, uint16_t(ten)), list + kRetiringHorseListSize);
}

TEST_F(Retirement, ThePlayersHorsesOfEightRetireAndInAutomaticAdvanceTheOthersGoByQuota)
{
    // Category 20 (European colts of 4) wholly the player's, least promising first as any.
    std::vector<uint32_t> colts = RacingHorses([](uint32_t) { return true; }, 3700, 4500);
    ASSERT_GE(colts.size(), 40u);
    for (uint32_t k = 0; k < 30; ++k) {
        SetRaceHorseSex(colts[k], 0);
        SetRaceHorseAgeField(colts[k], 1);
        SetRaceHorseOwner(colts[k], kPlayerOwner);
    }
    // The range's other horses of 4 a year older: category 20 is the player's alone.
    for (uint32_t k = 30; k < colts.size(); ++k)
        if (GetRaceHorseAge(colts[k]) == 4) SetRaceHorseAgeField(colts[k], 2);
    const uint32_t eight = colts[30], nine = colts[31];
    GiveToPlayer(eight);
    GiveToPlayer(nine);
    SetRaceHorseAgeField(eight, 5);
    SetRaceHorseAgeField(nine, 6);
    SetAutoAdvanceWeeks(4);
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Given);
        RetirePlayerHorses();
        // No list, nothing asked.
        EXPECT_EQ(responder.prompts + responder.boxes + responder.shownLists + responder.shownPopups, 0);
    }
    EXPECT_EQ(GetRaceHorseRetireState(eight), 1u);
    EXPECT_EQ(GetRaceHorseRetireState(nine), 0u);  // only age 8 retires by rule
    RetireRaceHorsesByQuota(list);
    uint32_t retired = 0;
    for (uint32_t k = 0; k < 30; ++k) retired += GetRaceHorseRetireState(colts[k]) == 1;
    EXPECT_EQ(GetRetirementQuotaCount(20), 20u);
    EXPECT_EQ(retired, 20u);
}

TEST_F(Retirement, OutsideAutomaticAdvanceThePlayersOtherHorsesAreNoCandidates)
{
    std::vector<uint32_t> colts = RacingHorses([](uint32_t) { return true; }, 3700, 4500);
    ASSERT_GE(colts.size(), 30u);
    for (uint32_t k = 0; k < 30; ++k) {
        SetRaceHorseSex(colts[k], 0);
        SetRaceHorseAgeField(colts[k], 1);
        SetRaceHorseOwner(colts[k], kPlayerOwner);
    }
    RetireRaceHorsesByQuota(list);
    for (uint32_t k = 0; k < 30; ++k) EXPECT_EQ(GetRaceHorseRetireState(colts[k]), 0u) << colts[k];
}

// The dialogue: the advisor's words over the list, a question for the marked horses, the list
// again with its marks after a no, and the marked horse retired after a yes.
TEST_F(Retirement, ThePlayerRetiresTheHorsesMarkedInTheDialogue)
{
    const std::vector<uint32_t> horses = RacingHorses([](uint32_t h) { return GetRaceHorseAge(h) >= 4 && GetRaceHorseAge(h) < 8; });
    ASSERT_GE(horses.size(), 3u);
    const uint32_t young = RacingHorses([](uint32_t h) { return GetRaceHorseAge(h) == 3; })[0];
    for (uint32_t h : {horses[0], horses[1], young}) GiveToPlayer(h);
    SetAnnualEventContext(0);
    uint32_t marked = 10000;
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Given);
        // The second row's horse marked by the window's choose icon (the command bar of the
        // retirement's window: close, opinion, memo, then the icon), done; done again.
        responder.lists = {{1}, {-2}, {-2}};
        responder.infoClicks = {Point{486 + 32, 528 + 36}};
        responder.answers = {0, 1};  // not yet; then yes
        RetirePlayerHorses();
        EXPECT_EQ(responder.Messages(), (std::vector<uint32_t>{msg::kRetireChooseHorses, msg::kRetireHorsesAsk, msg::kRetireHorsesAsk}));
        for (const TranscriptLine& line : responder.transcript) EXPECT_EQ(line.speaker, int32_t(GetSelectedSpecialPersonId()));
        ASSERT_EQ(responder.raceHorseWindows.size(), 1u);
        marked = responder.raceHorseWindows[0];
    }
    EXPECT_EQ(GetAnnualEventContext(), 1u);
    EXPECT_TRUE(marked == horses[0] || marked == horses[1]) << marked;
    for (uint32_t h : {horses[0], horses[1], young}) EXPECT_EQ(GetRaceHorseRetireState(h), h == marked ? 1u : 0u) << h;

    // Nothing marked: the other question, and nobody retires.
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Given);
        // One horse left to list, one mark allowed: the list offers its cancel button instead of
        // done, and the cancel leaves nothing marked.
        responder.lists = {{}};
        responder.answers = {1};
        RetirePlayerHorses();
        EXPECT_EQ(responder.Messages(), (std::vector<uint32_t>{msg::kRetireChooseHorses, msg::kRetireNoneAsk}));
    }
    for (uint32_t h : {horses[0], horses[1]})
        if (h != marked) {
            EXPECT_EQ(GetRaceHorseRetireState(h), 0u);
        }
}

// The advisor's words before the list name the buttons the player will find: one horse listed is
// chosen by its card's 決定 and the list, which has no 決定 then, is left by its OK; more are
// marked by their cards' 印 and the list ends by its 決定.
TEST_F(Retirement, TheAdvisorNamesTheButtonsOfTheListAndItsCards)
{
    const std::vector<uint32_t> horses = RacingHorses([](uint32_t h) { return GetRaceHorseAge(h) >= 4 && GetRaceHorseAge(h) < 8; });
    ASSERT_GE(horses.size(), 3u);
    // Each run retires the horse it lists first: the next starts from the next horse.
    for (uint32_t listed = 1, first = 0; listed <= 2; first += listed, ++listed) {
        SCOPED_TRACE(listed);
        EmptyManagedSlots();
        for (uint32_t h : horses) SetRaceHorseOwner(h, 0);
        for (uint32_t k = 0; k < listed; ++k) GiveToPlayer(horses[first + k]);
        // The labels of the list's buttons and of the card's choose button, as the card opens.
        std::set<std::string> shown;
        bool cardSeen = false;
        DialogueRecorder responder(DialogueRecorder::Mode::Given);
        responder.onPump = [&] {
            if (const FamilyListView* list = answering::ShownFamilyList()) {
                if (list->view.flags & kListShowCancel) shown.insert("閉じる");
                if (list->view.flags & kListShowCancel2) shown.insert("OK");
                if (list->view.flags & kListShowDone) shown.insert("決定");
            }
            // The race-horse window's choose icon: its look 0 choose, 1 mark, 2 unmark.
            for (HotSpot* w = answering::MainContext()->top; w && !cardSeen; w = w->link2) {
                const Window* window = answering::CastTo<Window>(w);
                if (!window || (window->id & 0x0FFF) != 194 || !(window->style & kStyleShown)) continue;
                for (HotSpot* c = window->firstChild; c; c = c->link2)
                    if (const BackIconButton* icon = answering::CastTo<BackIconButton>(c)) {
                        static const char* const kLooks[] = {"決定", "印", "解除"};
                        if (icon->look < 3) shown.insert(kLooks[icon->look]);
                        cardSeen = true;
                    }
            }
        };
        // The first row's card chooses or marks its horse; more horses are then done in the list.
        responder.lists = listed == 1 ? std::vector<std::vector<int>>{{0}} : std::vector<std::vector<int>>{{0}, {-2}};
        responder.answers = {1};
        RetirePlayerHorses();
        ASSERT_EQ(responder.Messages(), (std::vector<uint32_t>{msg::kRetireChooseHorses, msg::kRetireHorsesAsk}));
        ASSERT_EQ(responder.raceHorseWindows.size(), 1u);
        const std::set<std::string> expected =
            listed == 1 ? std::set<std::string>{"決定", "OK"} : std::set<std::string>{"印", "決定"};
        EXPECT_EQ(shown, expected);
        const std::string said = responder.texts.empty() ? "" : responder.texts.front();
        for (const char* label : {"閉じる", "OK", "決定", "印", "解除"})
            EXPECT_EQ(said.find(std::string("「") + label + "」") != std::string::npos, shown.count(label) == 1) << label << ": " << said;
    }
}

TEST_F(Retirement, PickRegionSireFromItsDrawnStartWrappingOrNone)
{
    // Three listed stallions: Japan, America, Japan (in id order); no European one.
    std::vector<uint32_t> japan, america;
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s)) continue;
        SetStallionLocalStudYears(s, 0);
        SetStallionStudStatus(s, 0);
        if (GetStallionRegion(s) == 0) japan.push_back(s);
        if (GetStallionRegion(s) == 1) america.push_back(s);
    }
    ASSERT_GE(japan.size(), 2u);
    ASSERT_FALSE(america.empty());
    std::vector<uint32_t> listed = {japan[0], america[0], japan[1]};
    std::sort(listed.begin(), listed.end());
    for (uint32_t s : listed) SetStallionLocalStudYears(s, 4);
    BuildRegionSireList();
    auto regionAt = [&](uint32_t k) { return GetStallionRegion(listed[k]); };
    for (uint32_t start = 0; start < 3; ++start) {
        for (uint32_t area = 0; area < 3; ++area) {
            uint32_t expected = kStallionNone;
            for (uint32_t k = 0; k < 3 && expected == kStallionNone; ++k)
                if (regionAt((start + k) % 3) == area) expected = listed[(start + k) % 3];
            const uint16_t draw[] = {uint16_t(start)};
            UseTestDraws(draw, 1);
            EXPECT_EQ(PickRegionSire(area), expected) << "start " << start << " area " << area;
            EXPECT_TRUE(EndTestDraws());
        }
    }
    FreeRegionSireList();
    // Without a list the none sire.
    EXPECT_EQ(PickRegionSire(0), uint32_t(kStallionNone));
}

// The renewal's inheritance, every draw given: the coats of a white sire and of another, the
// subtracted draw first, the speed's spread by the divisor.
TEST(ShortHorseRenewal, InheritsFromTheSireWithEveryDrawInItsOrder)
{
    uint8_t sire[kAbilityRecordSize] = {}, horse[kAbilityRecordSize] = {};
    WriteField(sire, kAbilitySpeed, 80);
    WriteField(sire, kAbilityStamina, 60);
    WriteField(sire, kAbilityFaceMarking, 5);
    WriteField(sire, kAbilityTemperament, 3);
    WriteField(sire, kAbilityHealth, 0);
    WriteField(sire, kAbilitySurface, 2);
    struct Case {
        uint32_t sireCoat, divisor;
        std::vector<uint32_t> draws;  // coat (1 or 2), face, 4 legs, speed, stamina, 11 x (minus, plus)
        uint32_t coat, face, legs, speed, temperament, health, surface;
    };
    auto tail = [](std::vector<uint32_t> head) {
        for (uint32_t k = 0; k < 11; ++k) {
            head.push_back(k == 0 ? 0 : 1);  // temperament: minus 0, plus 1 (capped at 3)
            head.push_back(1);                // the others: minus 1, plus 1
        }
        return head;
    };
    const Case cases[] = {
        {9, 2, tail({79, 2, 80, 19, 0, 0, 0, 39, 10}), 8, 0, 1, 79, 3, 0, 2},  // white: grey 6 + 2
        {9, 4, tail({80, 79, 99, 99, 99, 99, 19, 20}), 0, 5, 0, 59, 3, 0, 2},  // white: bay
        {2, 4, tail({10, 10, 99, 99, 99, 99, 0, 0}), 2, 5, 0, 40, 3, 0, 2},   // the sire's colour
        {2, 2, tail({80, 10, 99, 99, 99, 99, 0, 0}), 0, 5, 0, 40, 3, 0, 2},   // bay
    };
    for (const Case& c : cases) {
        WriteField(sire, kAbilityCoat, c.sireCoat);
        size_t next = 0;
        std::vector<uint32_t> asked;
        InheritRenewedAbility(sire, horse, c.divisor, [&](uint32_t n) {
            asked.push_back(n);
            return next < c.draws.size() ? c.draws[next++] : 0;
        });
        SCOPED_TRACE(c.sireCoat * 10 + c.divisor);
        EXPECT_EQ(next, c.draws.size());
        EXPECT_EQ(ReadField(horse, kAbilityCoat), c.coat);
        EXPECT_EQ(ReadField(horse, kAbilityFaceMarking), c.face);
        EXPECT_EQ(ReadField(horse, AbilityLegField(0)), c.legs);
        EXPECT_EQ(ReadField(horse, kAbilitySpeed), c.speed);
        EXPECT_EQ(ReadField(horse, kAbilityStamina), 30 + c.draws[c.sireCoat == 9 && c.coat ? 8 : 7]);
        EXPECT_EQ(ReadField(horse, kAbilityTemperament), c.temperament);
        EXPECT_EQ(ReadField(horse, kAbilityHealth), c.health);  // 0 + 1 - 1
        EXPECT_EQ(ReadField(horse, kAbilitySurface), c.surface);
        // The speed's draw is below speed / divisor.
        const size_t speedDraw = c.sireCoat == 9 && c.coat ? 7 : 6;
        EXPECT_EQ(asked[speedDraw], 80 / c.divisor);
    }
}

// Aging: reputation down 5 % rounded down, a grey lightening only when fully developed, a year
// more; a short horse of 8 renewed (9350 at 4 with the wide spread), any other a year older.
TEST_F(Retirement, AgingFadesReputationsLightensGreysAndRenewsTheShortTablesOldest)
{
    const struct {
        uint32_t reputation, development, coat;
        uint32_t reputationAfter, coatAfter;
    } cases[] = {
        {100, 50, 0, 95, 0}, {39, 100, 6, 38, 7}, {19, 100, 7, 19, 8}, {40, 99, 6, 38, 6}, {0, 100, 8, 0, 8}, {60, 100, 9, 57, 9},
    };
    const std::vector<uint32_t> horses = RacingHorses([](uint32_t h) { return GetRaceHorseAge(h) < 10; });
    ASSERT_GE(horses.size(), std::size(cases) + 1);
    for (uint32_t k = 0; k < std::size(cases); ++k) {
        const auto& c = cases[k];
        const uint32_t h = horses[k];
        SetRaceHorseReputation(h, c.reputation);
        SetRaceHorseDevelopment(h, c.development);
        SetRaceHorseCoatColour(h, c.coat);
        const uint32_t age = GetRaceHorseAge(h);
        RefreshRaceHorse(h);
        EXPECT_EQ(GetRaceHorseReputation(h), c.reputationAfter) << k;
        EXPECT_EQ(GetRaceHorseCoatColour(h), c.coatAfter) << k;
        EXPECT_EQ(GetRaceHorseAge(h), age + 1) << k;
    }
    // A retired horse is left as it is.
    const uint32_t retired = horses[std::size(cases)];
    SetRaceHorseRetireState(retired, 1);
    const uint32_t age = GetRaceHorseAge(retired), reputation = GetRaceHorseReputation(retired);
    RefreshRaceHorse(retired);
    EXPECT_EQ(GetRaceHorseAge(retired), age);
    EXPECT_EQ(GetRaceHorseReputation(retired), reputation);

    // The short table: 9350 and 5000 of 8 renewed from the one sire of their areas, 5001 of 7 ages.
    BuildNameIndex();
    auto area = [](uint32_t h) {
        const uint32_t a = RegionToArea(GetRaceHorseRegion(h));
        return a == 3 ? 1u : a == 4 ? 2u : a;
    };
    uint32_t maxWide = 0, maxNarrow = 0;
    for (uint32_t round = 0; round < 20; ++round) {
        for (uint32_t h : {9350u, 5000u}) {
            uint32_t sire = kStallionNone;
            for (uint32_t s = 0; s < kStallionCount; ++s) {
                if (IsStallionSlotFree(s)) continue;
                const bool chosen = sire == kStallionNone && GetStallionRegion(s) == area(h);
                if (chosen) sire = s;
                SetStallionStudStatus(s, 0);
                SetStallionLocalStudYears(s, chosen ? 4 : 0);
            }
            ASSERT_LT(sire, kStallionNone) << h;
            BuildRegionSireList();
            SetRaceHorseAgeField(h, 5);
            SetRaceHorseNextRace(h, 0xFFFF, 0);
            RandomSeed(round * 2 + h);
            RefreshRaceHorse(h);
            FreeRegionSireList();
            const uint32_t s = GetStallionSpeed(sire), speed = GetRaceHorseSpeed(h);
            EXPECT_EQ(GetRaceHorseSire(h), sire);
            EXPECT_EQ(GetRaceHorseAge(h), h == 9350 ? 4u : 3u);
            EXPECT_EQ(GetRaceHorseClass(h), h == 9350 ? 6u : 0u);
            EXPECT_EQ(GetRaceHorseTotalEarnings(h), 0u);
            EXPECT_EQ(GetRaceHorseLastRace(h), 0xFFFFu);
            EXPECT_GE(speed, std::max(1u, s / 2));
            EXPECT_LT(speed, s / 2 + std::max(1u, s / (h == 9350 ? 2 : 4)));
            (h == 9350 ? maxWide : maxNarrow) = std::max(h == 9350 ? maxWide : maxNarrow, speed - s / 2);
            EXPECT_TRUE(IsDuplicateName(GetRaceHorseName(h, 0)));  // its new name is in the index
        }
    }
    EXPECT_GE(maxWide, maxNarrow);
    EXPECT_GT(maxWide, GetStallionSpeed(GetRaceHorseSire(9350)) / 4);  // only the wide spread reaches past a quarter
    FreeNameIndex();
    SetRaceHorseAgeField(5001, 4);
    RefreshRaceHorse(5001);
    EXPECT_EQ(GetRaceHorseAge(5001), 8u);
}

TEST_F(Retirement, RetirementsTeachTheValueLevelByGrowthAndDevelopment)
{
    const uint32_t h = RacingHorses([](uint32_t) { return true; })[0];
    const struct {
        uint32_t growth, development;
        int32_t change;
        bool draws;
    } cases[] = {
        {20, 50, -2, true}, {19, 50, -1, true}, {10, 50, -1, true}, {9, 50, 0, false},
        {0, 70, 2, true},   {0, 71, 1, true},   {0, 90, 1, true},   {0, 91, 0, false},
    };
    const uint16_t one[] = {1};
    for (const auto& c : cases) {
        SetRaceHorseGrowthReserve(h, c.growth);
        SetRaceHorseDevelopment(h, c.development);
        SetPlayerPreferenceScore(kPreferenceValueLevel, 50);
        UseTestDraws(one, c.draws ? 1 : 0);
        LearnFromRetirement(h);
        EXPECT_TRUE(EndTestDraws()) << c.growth << "/" << c.development;
        EXPECT_EQ(int32_t(GetPlayerPreferenceScore(kPreferenceValueLevel)), 50 + c.change) << c.growth << "/" << c.development;
    }
    // Automatic advance learns nothing and draws nothing.
    SetAutoAdvanceWeeks(3);
    UseTestDraws(one, 0);
    LearnFromRetirement(h);
    EXPECT_TRUE(EndTestDraws());
    EXPECT_EQ(GetPlayerPreferenceScore(kPreferenceValueLevel), 50u);
}

TEST_F(Retirement, TheAgePreferenceFallsForEachAgeWithoutAFarmGateDeal)
{
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (!IsFoalIdFree(f) && IsFoalOwnedByPlayer(f)) SetFoalOwner(f, 0);
    uint32_t foal = 0;
    while (IsFoalIdFree(foal)) ++foal;
    SetFoalOwner(foal, kPlayerOwner);
    SetFoalAgeField(foal, 0);  // a yearling
    SetFoalAcquisition(foal, 2);
    SetPlayerPreferenceScore(kPreferenceWeanlingDeals, 60);
    SetPlayerPreferenceScore(kPreferenceTwoYearOldDeals, 60);
    UpdatePlayerFoalAgePreference(kFoalNone);
    EXPECT_EQ(GetPlayerPreferenceScore(kPreferenceWeanlingDeals), 60u);
    EXPECT_EQ(GetPlayerPreferenceScore(kPreferenceTwoYearOldDeals), 45u);
    SetFoalAcquisition(foal, 1);  // bred at home: no deal
    UpdatePlayerFoalAgePreference(kFoalNone);
    EXPECT_EQ(GetPlayerPreferenceScore(kPreferenceWeanlingDeals), 45u);
    EXPECT_EQ(GetPlayerPreferenceScore(kPreferenceTwoYearOldDeals), 30u);
    // The form with a young horse: its age's score up 3..5, the other's down 0..1.
    const uint16_t draws[] = {2, 1};
    UseTestDraws(draws, 2);
    UpdatePlayerFoalAgePreference(foal);
    EXPECT_TRUE(EndTestDraws());
    EXPECT_EQ(GetPlayerPreferenceScore(kPreferenceWeanlingDeals), 50u);
    EXPECT_EQ(GetPlayerPreferenceScore(kPreferenceTwoYearOldDeals), 29u);
}

}  // namespace
