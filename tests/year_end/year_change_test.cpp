// The year change on a new game's generated world: its 42 steps in their order with the work
// lists held from their steps to their release, what automatic advance shows (nothing), the
// work pool's room and its end when it has none, and the short steps on horses made to measure.
#include <gtest/gtest.h>

#include "screens/lists/race_horse_list.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/name_index.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "events/event_manager.h"
#include "events/new_game.h"
#include "events/story_lines.h"
#include "framework/audio_system.h"
#include "platform/headless/headless.h"
#include "support/checker_faults.h"
#include "support/dialogue_recorder.h"
#include "support/live_checks.h"
#include "support/year_change_order.h"
#include "year_end/race_horse_retirement.h"
#include "year_end/year_change.h"

namespace {

// What one observer call records: the step's number and name, and whether each of the three work
// lists was held at that moment.
struct StepSeen {
    uint32_t step;
    std::string name;
    bool retiring, mares, stallions;
};
// Global because the observer is a plain function and can't carry a vector of its own. It keeps
// what earlier runs added, so a test clears it before it sets the observer.
std::vector<StepSeen> g_StepsSeen;

// Reads a list as held when its getter gives a pointer and as released when it gives null. It only
// looks, so the order of the steps is not disturbed.
void SeeStep(uint32_t step, const char* name)
{
    g_StepsSeen.push_back({step, name, GetRetiringHorseList() != nullptr, GetDepartingMareList() != nullptr,
                           GetDepartingStallionList() != nullptr});
}

// The first detailed horse racing in the world that passes the test.
template <typename Test>
uint32_t FindHorse(Test&& test, uint32_t from = 0, uint32_t to = kDetailedRaceHorseCount)
{
    // Free slots and horses already retiring are passed over before the test runs, so the test
    // only reads records in use. A caller that needs several different horses starts the next
    // search at the last hit + 1.
    for (uint32_t h = from; h < to; ++h)
        if (!IsRaceHorseSlotFree(h) && GetRaceHorseRetireState(h) == 0 && test(h)) return h;
    // No match gives kRaceHorseNone. The default range covers only the detailed horses, so callers
    // can check the result against kDetailedRaceHorseCount.
    return kRaceHorseNone;
}

class YearChange : public NewGame {};

// The first detailed jockey riding (of the region, when one is given).
uint32_t FirstRidingJockey(uint32_t region = 99)
{
    // 99 stands for any region; another value must equal the jockey's own region. Retired jockeys
    // are skipped in both cases.
    for (uint32_t j = 0; j < kJockeyCount; ++j)
        if (!IsJockeyRetired(j) && (region == 99 || GetJockeyRegion(j) == region)) return j;
    return kJockeyNone;
}

TEST_F(YearChange, TheStepsRunInOrderHoldingTheListsFromTheirStepsAndShowNothingInAutomaticAdvance)
{
    SetAutoAdvanceWeeks(4);
    // Context 3 and year 7 are chosen so that the change shows at the end: the context must fall
    // to 0 and the counter must rise to 8.
    SetAnnualEventContext(3);
    SetGameYearCounter(7);
    g_AudioSystem.currentBgm = 5;  // what plays before: automatic advance leaves it
    g_StepsSeen.clear();
    // Starts from a fresh list state, so that the page count checked at the end can only come from
    // this run.
    g_RaceHorseListState = ListViewState{};
    // The observer stays set until it is replaced, which is why it is taken out again right after
    // the run; otherwise later year changes would go on recording here.
    SetYearChangeStepObserver(SeeStep);
    {
        // The recorder lives only in this block, around the run, and everything read from it is
        // checked before it goes.
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        RunYearChange();
        // Nothing said: the only texts fetched are the home screen ticker's lines (block 32).
        for (const TranscriptLine& line : responder.transcript) EXPECT_EQ(line.message / 1000, 32u) << line.message;
        // Prompts, boxes and lists are summed: one of any kind is enough to fail.
        EXPECT_EQ(responder.prompts + responder.boxes + responder.shownLists, 0);
        EXPECT_TRUE(responder.Failures().empty());
    }
    SetYearChangeStepObserver(nullptr);
    // Must hold before the loop, which indexes the recorded steps up to kYearChangeSteps.
    ASSERT_EQ(g_StepsSeen.size(), size_t(kYearChangeSteps));
    for (uint32_t k = 0; k < kYearChangeSteps; ++k) {
        const StepSeen& s = g_StepsSeen[k];
        SCOPED_TRACE(s.name);
        // Steps count from 1 and the vector from 0: g_StepsSeen[6] is step 7, the first at which
        // the retiring list is held.
        EXPECT_EQ(s.step, k + 1);
        EXPECT_EQ(s.name, kYearChangeOrder[k]);
        // The three lists appear one step apart, at 7, 8 and 9, but don't go together. At step 19
        // the retiring horses' list is gone while the mares' and stallions' lists are still there,
        // up to step 28.
        EXPECT_EQ(s.retiring, s.step >= 7 && s.step <= 18);
        EXPECT_EQ(s.mares, s.step >= 8 && s.step <= 28);
        EXPECT_EQ(s.stallions, s.step >= 9 && s.step <= 28);
    }
    EXPECT_EQ(g_RaceHorseListState.pageCount, 1) << "no race-horse list opened";
    EXPECT_EQ(g_AudioSystem.currentBgm, 5);
    EXPECT_EQ(GetGameYearCounter(), 8u);
    EXPECT_EQ(GetAnnualEventContext(), 0u);
    // Every block the steps took from the work pool has to be given back by the end of the change.
    EXPECT_TRUE(g_WorkPool.IsEmpty());
    EXPECT_EQ(GetRetiringHorseList(), nullptr);
}

TEST_F(YearChange, TheWorkPoolHoldsTheThreeListsWithTheLargestArraysAndEndsTheProgramWhenItCannot)
{
    // The three lists with the steps' largest arrays at once: the name index of the aging, the
    // prospect keys of the quotas and the region sires.
    uint16_t* lists[3] = {AllocWorkIdList(kRetiringHorseListSize), AllocWorkIdList(kDepartingMareListSize),
                          AllocWorkIdList(kDepartingStallionListSize)};
    BuildNameIndex();
    BuildRegionSireList();
    {
        // The keys belong to this block and are released at its end, before the lists are freed.
        // Without that the pool could not be empty below.
        WorkPoolArray<uint32_t> keys(kDetailedRaceHorseCount);
        EXPECT_NE(keys.Data(), nullptr);
        // The name index must still stand while the keys are held: both have to fit beside the
        // three lists.
        EXPECT_TRUE(IsNameIndexBuilt());
    }
    for (uint16_t* list : lists) {
        ASSERT_NE(list, nullptr);
        // The pool hands out raw memory, so the address must suit 16-bit ids before the first one
        // is written.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(list) % alignof(uint16_t), 0u);
        list[0] = 1;
        FreeWorkIdList(list);
    }
    FreeRegionSireList();
    FreeNameIndex();
    // Lists, region sires, name index and keys are all returned by now; a block left behind by any
    // of them shows here.
    EXPECT_TRUE(g_WorkPool.IsEmpty());

    // A pool with no room left: the list is never null, the program ends with its box.
    while (g_WorkPool.Alloc(1 << 16)) {
    }
    // The blocks of 65536 bytes above fill the pool quickly, and these of 64 bytes use up the
    // remainder, so the list requested next finds no room.
    while (g_WorkPool.Alloc(64)) {
    }
    // The expected exit code is 0, so the start value must differ from it: -1 left over means that
    // the program did not end at all.
    int code = -1;
    try {
        // The headless platform throws ProcessExit in place of ending the process, which lets the
        // test go on and look at the code and the box.
        AllocWorkIdList(kRetiringHorseListSize);
    } catch (const plat::ProcessExit& e) {
        code = e.code;
    }
    EXPECT_EQ(code, 0);
    ASSERT_FALSE(plat::headless::Boxes().empty());
    EXPECT_EQ(plat::headless::Boxes().back().text, plat::Cp932ToUtf8("必要なメモリを確保できません。ゲームを終了します。"));
}

TEST_F(YearChange, RetiredHorsesFreeTheirRecordsButThoseToStudKeepTheirAbilities)
{
    const uint32_t toStud = FindHorse([](uint32_t h) { return GetRaceHorseAge(h) >= 4; });
    const uint32_t retired = FindHorse([](uint32_t h) { return GetRaceHorseAge(h) >= 4; }, toStud + 1);
    const uint32_t other = FindHorse([](uint32_t h) { return GetRaceHorseAge(h) >= 4; }, retired + 1);
    // Checking the last of the three is enough. A search that fails gives kRaceHorseNone, the next
    // one then starts past its range and fails too.
    ASSERT_LT(other, kDetailedRaceHorseCount);
    // Read now, because the horses' records are freed by the release and can no longer tell their
    // ability ids.
    const uint32_t studAbility = GetRaceHorseAbilityId(toStud), retiredAbility = GetRaceHorseAbilityId(retired);
    SetRaceHorseOwner(retired, kPlayerOwner);
    const uint32_t slot = AcquireManagedHorseSlot(retired);
    ASSERT_LT(slot, kManagedHorseCount);
    // State 2 goes to stud and state 1 simply retires; this alone decides whether the ability is
    // kept or freed.
    SetRaceHorseRetireState(toStud, 2);
    SetRaceHorseRetireState(retired, 1);
    // Owner 11's horse and the player's of the rivalry: both lines end with them.
    SetStoryHorse(kOwner11StoryHorse, toStud);
    SetStoryHorse(kRivalryPlayerHorse, retired);
    // This horse does not retire. Its story slot must be emptied all the same, since the rivalry
    // ends with the player's horse.
    SetStoryHorse(kRivalryRivalHorse, other);
    SetStoryFarm(kRivalryFarm, 3);
    const uint16_t list[] = {uint16_t(toStud), uint16_t(retired), kRaceHorseNone};
    ReleaseRetiredRaceHorses(list);
    EXPECT_TRUE(IsRaceHorseSlotFree(toStud));
    EXPECT_TRUE(IsRaceHorseSlotFree(retired));
    EXPECT_FALSE(IsAbilityFree(studAbility));  // the new stallion or broodmare holds it
    EXPECT_TRUE(IsAbilityFree(retiredAbility));
    EXPECT_TRUE(IsManagedHorseSlotFree(slot));
    for (uint32_t k : {kOwner11StoryHorse, kRivalryPlayerHorse, kRivalryRivalHorse}) EXPECT_TRUE(IsStoryHorseEmpty(k)) << k;
    EXPECT_TRUE(IsStoryFarmEmpty(kRivalryFarm));
    // Ending the two lines also marks these events as done.
    for (int32_t slot : {29, 30, 31, 38, 39}) EXPECT_EQ(g_EventManager.IsEventDone(1, slot), 1) << slot;
}

TEST_F(YearChange, DepartedStallionsAndMaresAreFreedUpToTheirListsEnds)
{
    uint32_t stallion = 0, mare = 0;
    while (IsStallionSlotFree(stallion)) ++stallion;
    while (IsBroodmareSlotFree(mare)) ++mare;
    // Taken before the release, for the same reason as with the race horses: the freed slots no
    // longer give them.
    const uint32_t sa = GetStallionAbilityIndex(stallion), ma = GetBroodmareAbilityId(mare);
    // The id behind the end mark must not be touched. It is there to catch a release that runs on
    // past kStallionNone.
    const uint16_t stallions[] = {uint16_t(stallion), kStallionNone, uint16_t(stallion + 1)};
    const uint16_t mares[] = {uint16_t(mare), 2400, uint16_t(mare + 1)};  // any id of 2310 or more ends it
    // The neighbouring slots may be used or free in the generated world, so their state is noted
    // and compared rather than assumed.
    const bool nextStallionUsed = !IsStallionSlotFree(stallion + 1), nextMareUsed = !IsBroodmareSlotFree(mare + 1);
    // A race horse still racing when its dam leaves keeps no id of hers.
    const uint32_t son = FindHorse([](uint32_t h) { return h < kDetailedRaceHorseCount; });
    SetRaceHorseDam(son, mare);
    // So is one of the short table, and a young horse, when their sire leaves.
    const uint32_t shortSon = FindHorse([](uint32_t) { return true; }, kDetailedRaceHorseCount, kRaceHorseNone);
    ASSERT_LT(shortSon, uint32_t(kRaceHorseNone));
    SetRaceHorseSire(son, stallion);
    SetRaceHorseSire(shortSon, stallion);
    uint32_t foal = 0;
    while (IsFoalIdFree(foal)) ++foal;
    SetFoalSire(foal, stallion);
    FreeDepartedStallionsAndMares(stallions, mares);
    // The offspring's parent ids must become the none value. A slot number left standing would
    // point to whichever horse takes the slot next.
    EXPECT_EQ(GetRaceHorseDam(son), uint32_t(kBroodmareNone));
    EXPECT_EQ(GetRaceHorseSire(son), uint32_t(kStallionNone));
    EXPECT_EQ(GetRaceHorseSire(shortSon), uint32_t(kStallionNone));
    EXPECT_EQ(GetFoalSire(foal), uint32_t(kStallionNone));
    EXPECT_TRUE(IsStallionSlotFree(stallion));
    EXPECT_TRUE(IsBroodmareSlotFree(mare));
    EXPECT_TRUE(IsAbilityFree(sa));
    EXPECT_TRUE(IsAbilityFree(ma));
    EXPECT_EQ(!IsStallionSlotFree(stallion + 1), nextStallionUsed);
    EXPECT_EQ(!IsBroodmareSlotFree(mare + 1), nextMareUsed);
}

TEST_F(YearChange, TheNamePoolKeepsTheWordsStillNamedAndTheCrownsOfTheRivalsAndThePlayer)
{
    // Starts from an empty pool, so the words looked up below are the ones added here.
    ClearUserNamePool();
    const uint32_t horse = FindHorse([](uint32_t) { return true; });
    const uint32_t gone = FindHorse([](uint32_t) { return true; }, horse + 1);
    const uint16_t kept = AddUserName("ノコル"), freed = AddUserName("キエル"), rival = AddUserName("ライバル"),
                   player = AddUserName("プレイヤ"), club = AddUserName("クラブ"), stray = AddUserName("ノコラナイ"),
                   leaver = AddUserName("サッタ");
    ASSERT_NE(stray, 0xFFFF);
    SetRaceHorseNamePart(horse, 0, kept);
    SetRaceHorseNamePart(gone, 0, freed);
    // The horse named with the second word leaves the world.
    ResetAbility(GetRaceHorseAbilityId(gone));
    // Comes after the ability's reset, which reads the ability id from this record.
    ResetRaceHorse(gone);
    // Rival player 40 in use, 41 not.
    ASSERT_EQ(SetOwnerFamilyName(kFirstRivalOwner, "ライバル"), 1);
    // An empty family name is what makes the slot count as unused, so the crown word it is given
    // below must not be kept.
    ASSERT_EQ(SetOwnerFamilyName(kFirstRivalOwner + 1, ""), 1);
    // The crown words are written straight into the owner table, some into the first field and
    // some into the second, so that the cleaning has to look at both.
    ASSERT_EQ(g_OwnerTable.Set(kFirstRivalOwner, kOwnerCrownName0, rival), 1);
    ASSERT_EQ(g_OwnerTable.Set(kFirstRivalOwner + 1, kOwnerCrownName1, leaver), 1);
    ASSERT_EQ(g_OwnerTable.Set(kPlayerOwner, kOwnerCrownName1, player), 1);
    ASSERT_EQ(g_OwnerTable.Set(kPlayerClubOwner, kOwnerCrownName0, club), 1);
    // Whether the club exists depends on the generated world, so its word is expected to stay
    // exactly when the slot is in use.
    const bool clubUsed = IsOwnerSlotUsed(kPlayerClubOwner);
    CleanNamePool();
    // Turns a word's id into its place in the pool: id kUserNameIdBase + 2 starts two slot sizes
    // in. A first byte of zero means that the slot is empty.
    auto held = [](uint16_t w) { return g_UserNamePool.Data()[(w - kUserNameIdBase) * kUserNameSlotSize] != 0; };
    EXPECT_TRUE(held(kept));
    EXPECT_FALSE(held(freed));
    EXPECT_TRUE(held(rival));
    EXPECT_FALSE(held(leaver));
    EXPECT_TRUE(held(player));
    EXPECT_EQ(held(club), clubUsed);
    EXPECT_FALSE(held(stray));
}

TEST_F(YearChange, RetiredJockeysLeaveTheHorsesAndTheManagedSlotsChooseAgain)
{
    const uint32_t horse = FindHorse([](uint32_t h) { return GetRaceHorseJockey(h) < kJockeyNone; });
    ASSERT_LT(horse, kDetailedRaceHorseCount);
    const uint32_t jockey = GetRaceHorseJockey(horse);
    const uint32_t mine = FindHorse([](uint32_t h) { return GetRaceHorseAge(h) >= 4; });
    SetRaceHorseOwner(mine, kPlayerOwner);
    const uint32_t slot = AcquireManagedHorseSlot(mine);
    // The managed slot has a jockey of its own beside the one in the horse's record. Both must let
    // go of the retired jockey, but only the managed slot picks a new one.
    SetManagedHorseJockey(slot, jockey);
    SetJockeyRetired(jockey, 1);
    ClearJockeysOfRetired();
    EXPECT_EQ(GetRaceHorseJockey(horse), uint32_t(kJockeyNone));
    const uint32_t chosen = GetManagedHorseJockey(slot);
    EXPECT_NE(chosen, jockey);
    // No jockey at all is a valid choice too; a retired one is not.
    EXPECT_TRUE(chosen == kJockeyNone || !IsJockeyRetired(chosen));
    // Goes through the detailed and the short table alike, as any horse may have had this jockey.
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) EXPECT_NE(GetRaceHorseJockey(h), jockey) << h;
}

TEST_F(YearChange, TrainersStartTheYearAtZeroAndBreedingHorsesAgeToTheirFieldsEnds)
{
    for (uint32_t t : {0u, 99u, 100u, 221u}) {
        SetTrainerPrizeMoney(t, 1234);
        // Gives each kind its own nonzero count (5, 6, 7 and so on), so a count left uncleared
        // shows up.
        for (uint32_t k = 0; k < kTrainerFinishKinds; ++k) SetTrainerFinishCount(t, k, 5 + k);
        ClearTrainerYearCounts(t);
        EXPECT_EQ(GetTrainerPrizeMoney(t), 0u) << t;
        for (uint32_t k = 0; k < kTrainerFinishKinds; ++k) EXPECT_EQ(GetTrainerFinishCount(t, k), 0u) << t;
    }
    uint32_t stallion = 0, mare = 0;
    while (IsStallionSlotFree(stallion)) ++stallion;
    while (IsBroodmareSlotFree(mare)) ++mare;
    SetStallionAgeField(stallion, 31);
    SetStallionStudStatus(stallion, 1);  // pensioned ones age too
    SetBroodmareAgeField(mare, 10);
    AgeStallionsAndMares();
    // 31 is the end of the stallion's age field, so the age stays there instead of wrapping, while
    // the mare goes from 10 to 11.
    EXPECT_EQ(GetStallionAgeField(stallion), 31u);
    EXPECT_EQ(GetBroodmareAgeField(mare), 11u);
}

// The first free young-horse id.
uint32_t FreeFoal()
{
    uint32_t f = 0;
    while (f < kFoalCount && !IsFoalIdFree(f)) ++f;
    // Gives kFoalCount when every id is taken.
    return f;
}

// After a year change every year-end check is quiet; each reports the fault planted for it.
TEST_F(YearChange, TheYearEndChecksAreQuietAfterAChangeAndEachFailsOnItsFault)
{
    SetAutoAdvanceWeeks(4);
    ForgetCheckpoints();
    PassTrainingSaleWeeks();
    RunYearChange();
    std::string quiet;
    // The faults' texts are gathered in one string, so a failure prints all of them and not just
    // their number.
    for (const LiveFault& f : RunWorldChecks(CheckScope::YearEnd)) quiet += f.Text() + "\n";
    EXPECT_EQ(quiet, "");
    // Needs a jockey, because one of the cases below retires the jockey of this very horse.
    const uint32_t horse = FindHorse([](uint32_t h) { return GetRaceHorseJockey(h) < kJockeyNone; });
    uint32_t stallion = 0;
    while (IsStallionSlotFree(stallion)) ++stallion;
    const uint32_t entry = GetStallionPedigree(stallion);
    uint32_t freeEntry = 0;
    while (!IsPedigreeFree(freeEntry)) ++freeEntry;
    // Kept outside the cases because the block must stay allocated until the work pool check has
    // run; it is freed after the loop.
    void* held = nullptr;
    // Shared by two cases: the crop case plants a young horse of age 1 here and the two-year-olds
    // case sets the same one to age 3. Their order must therefore stay.
    uint32_t planted = kFoalNone;
    // Each case names a check, the fault it must report and the change that causes it. Planted
    // faults are not taken back, so later cases run on a world that already holds the earlier
    // ones.
    const struct {
        const char* check;
        const char* fault;
        std::function<void()> plant;
    } cases[] = {
        {"retired horses freed", "no retired horse kept", [&] { SetRaceHorseRetireState(horse, 1); }},
        {"race horses' ages", "race horses' ages", [] { SetRaceHorseAgeField(5000, 6); }},
        {"active jockeys", "no retired jockey kept", [&] { SetJockeyRetired(GetRaceHorseJockey(horse), 1); }},
        {"trainers' year counts", "trainers' year counts cleared", [] { SetTrainerFinishCount(150, 2, 1); }},
        {"breeding pedigrees", "breeding pedigrees kept", [&] { SetPedigreeDam(entry, freeEntry); }},
        {"breeding pedigrees", "no entry its own ancestor", [&] { SetPedigreeSire(GetPedigreeSire(entry), entry); }},
        {"name words", "name words held", [&] { SetRaceHorseNamePart(horse, 1, kUserNameIdBase + kUserNameSlots - 1); }},
        {"work pool", "work pool empty after the year change", [&] { held = g_WorkPool.Alloc(16); }},
        {"the year's crop aged", "the year's crop aged", [&] {
             planted = FreeFoal();
             SetFoalAbilityId(planted, 0);
             SetFoalAge(planted, 1);
         }},
        {"two-year-olds into training", "two-year-olds into training", [&] { SetFoalAge(planted, 3); }},
        {"farm 48 empty", "farm 48 empty", [&] { SetStallionFarm(stallion, 48); }},
        {"player's stud within capacity", "player's stud within capacity",
         [] {
             // Sets the farm's scale to 0 and then moves up to six active mares there, to go
             // beyond what it can hold. Only mares really moved are counted.
             SetFarmScale(kPlayerFarm, 0);
             for (uint32_t m = 0, n = 0; m < kBroodmareCount && n < 6; ++m)
                 if (!IsBroodmareSlotFree(m) && !IsBroodmareRetired(m)) SetBroodmareFarm(m, kPlayerFarm), ++n;
         }},
        {"riding jockeys", "120 detailed jockeys riding", [] { SetJockeyRetired(FirstRidingJockey(), 1); }},
        {"trainers' jockeys", "trainers' jockeys riding in their region",
         [] { SetTrainerSubJockey(0, 0, FirstRidingJockey(GetTrainerRegion(0) == 0 ? 1 : 0)); }},
        {"trainers' jockeys", "no stable jockey shared",
         [] { SetTrainerStableJockey(1, GetTrainerStableJockey(0) < kJockeyNone ? GetTrainerStableJockey(0) : GetTrainerStableJockey(2)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        c.plant();
        // Asks for the named fault among those the check reports, so faults left by earlier cases
        // don't disturb the result.
        EXPECT_TRUE(ReportsCheck(RunWorldCheck(c.check), c.fault));
    }
    g_WorkPool.Free(held);
}

}  // namespace
