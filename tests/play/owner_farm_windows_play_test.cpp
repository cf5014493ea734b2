// The owner and farm windows and lists on a new game: the policy page's rules (market lines,
// the adjusted chart values and their lines, the marks, the trainers), the header and icons by
// owner, the crown names of a damaged save; then played headless: the owner list sorted and
// browsed into the owner window with its two pages kept while paging, the visit, the unmet,
// the player's own and an imported owner's window; the farm list, a farm window and its visit;
// the year change's leaving owners through their hook. Frames go to test-output/persons/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/world_tables.h"
#include "events/new_game.h"
#include "framework/application.h"
#include "platform/headless/headless.h"
#include "screens/info/farm_window.h"
#include "screens/info/owner_policy.h"
#include "screens/info/owner_window.h"
#include "screens/lists/farm_list.h"
#include "screens/lists/owner_list.h"
#include "support/answering.h"
#include "support/dialogue_recorder.h"
#include "support/registration_player.h"
#include "support/screen_balance.h"
#include "support/window_step_player.h"
#include "ui/message_ids.h"
#include "ui/list_box.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/panel.h"

namespace hl = plat::headless;

namespace {

// ---- The policy page's rules ---------------------------------------------------------------------

TEST(OwnerPolicyRules, TheMarketLinesByTheFiveLevels)
{
    // One row per combination of five levels. Judging by the expected lines, the first three
    // levels stand for sales and the last two for deals, and a 2 marks a favourite. The sum picks
    // the first line: 0 to 2 cautious, 3 to 7 ordinary, 8 and above keen. So {2, 0, 0, 2, 1} sums
    // to 5, an ordinary buyer, and its two 2s give the sale-and-deal line.
    struct Case {
        uint32_t levels[5];
        // The two message ids, then the index of the single favourite sale where the second line
        // names one, otherwise -1. {0, 2, 1, 0, 0} expects 1 because the only 2 is at index 1.
        int32_t first, second, market;
        bool subject;
    } cases[] = {
        {{0, 0, 0, 0, 0}, msg::kOwnerPolicyCautiousBuyer, msg::kOwnerPolicyNoFavourite, -1, true},
        {{2, 0, 0, 0, 0}, msg::kOwnerPolicyCautiousBuyer, msg::kOwnerPolicyOneSaleOnly, 0, true},
        {{0, 0, 0, 2, 0}, msg::kOwnerPolicyCautiousBuyer, msg::kOwnerPolicyDealsOnly, -1, true},
        {{1, 1, 0, 0, 0}, msg::kOwnerPolicyCautiousBuyer, msg::kOwnerPolicyNoFavourite, -1, true},
        // Sums 3..7: j of 1, 2 and 3 with both, no and one deal kind.
        {{0, 2, 1, 0, 0}, msg::kOwnerPolicyOrdinaryBuyer, msg::kOwnerPolicyOneSaleMostly, 1, true},
        {{1, 0, 0, 0, 2}, msg::kOwnerPolicyOrdinaryBuyer, msg::kOwnerPolicyDealsMostly, -1, true},
        {{0, 0, 0, 2, 2}, msg::kOwnerPolicyOrdinaryBuyer, msg::kOwnerPolicyBothDeals, -1, true},
        {{2, 2, 0, 0, 0}, msg::kOwnerPolicyOrdinaryBuyer, msg::kOwnerPolicyTwoSales, -1, true},
        {{2, 0, 0, 2, 1}, msg::kOwnerPolicyOrdinaryBuyer, msg::kOwnerPolicySaleAndDeal, -1, true},
        {{2, 0, 0, 2, 2}, msg::kOwnerPolicyOrdinaryBuyer, msg::kOwnerPolicyDealsAndSale, -1, true},
        {{2, 2, 2, 0, 0}, msg::kOwnerPolicyOrdinaryBuyer, msg::kOwnerPolicyThreeSales, -1, true},
        {{2, 2, 0, 0, 2}, msg::kOwnerPolicyOrdinaryBuyer, msg::kOwnerPolicyThreeMixed, -1, true},
        {{1, 1, 1, 1, 1}, msg::kOwnerPolicyOrdinaryBuyer, msg::kOwnerPolicyAnywhere, -1, true},
        {{1, 1, 1, 1, 0}, msg::kOwnerPolicyOrdinaryBuyer, msg::kOwnerPolicyAnywhere, -1, true},
        // Sum 8 and above: no subject.
        {{2, 2, 2, 1, 1}, msg::kOwnerPolicyKeenBuyer, msg::kOwnerPolicyKeenSales, -1, false},
        {{2, 1, 1, 2, 2}, msg::kOwnerPolicyKeenBuyer, msg::kOwnerPolicyKeenDeals, -1, false},
        {{2, 2, 1, 2, 1}, msg::kOwnerPolicyKeenBuyer, msg::kOwnerPolicyKeenMixed, -1, false},
        {{2, 2, 2, 2, 2}, msg::kOwnerPolicyKeenBuyer, msg::kOwnerPolicyKeenEverywhere, -1, false},
        {{2, 2, 2, 2, 0}, msg::kOwnerPolicyKeenBuyer, msg::kOwnerPolicyKeenEverywhere, -1, false},
    };
    for (const Case& c : cases) {
        const OwnerMarketLines lines = PickOwnerMarketLines(c.levels);
        // The five digits, such as 20021, label a failure with the row it came from.
        const std::string what = std::to_string(c.levels[0]) + std::to_string(c.levels[1]) + std::to_string(c.levels[2]) +
                                 std::to_string(c.levels[3]) + std::to_string(c.levels[4]);
        EXPECT_EQ(lines.first, c.first) << what;
        EXPECT_EQ(lines.second, c.second) << what;
        EXPECT_EQ(lines.market, c.market) << what;
        EXPECT_EQ(lines.ownerSubject, c.subject) << what;
    }
    // Index 0 is the market that the {2, 0, 0, 0, 0} row expects.
    EXPECT_STREQ(OwnerMarketName(0), "国内幼駒");
}

TEST(OwnerPolicyRules, AdjustingMarksAndChartLines)
{
    // Clamps at 2 and 100, steps of at most 20.
    struct Adjust {
        // The step is limited first and the result clamped after: 50 with -30 moves by only 20 to
        // 30, 6 with -5 would be 1 and is raised to 2, 90 with 15 would be 105 and is cut to 100.
        // A difference of 0 returns the base untouched, so 0 stays 0 instead of rising to the
        // floor of 2.
        int32_t base, difference, result;
    } adjusts[] = {{50, -30, 30}, {22, -20, 2}, {23, -20, 3}, {10, -5, 5}, {6, -5, 2}, {0, -1, 2},
                   {50, 35, 70}, {90, 15, 100}, {100, 0, 100}, {80, 20, 100}, {0, 0, 0}};
    for (const Adjust& a : adjusts) EXPECT_EQ(AdjustByDifference(a.base, a.difference), a.result) << a.base << " " << a.difference;
    // The marks' thresholds.
    const std::pair<int32_t, int32_t> appraisal[] = {{-3, 809}, {6, 809}, {7, 808}, {13, 808}, {14, 807},
                                                     {18, 807}, {19, 806}, {23, 806}, {24, 805}};
    // The pairs sit on both sides of each threshold: the image number drops by one at 7, 14, 19
    // and 24. A negative score shares the lowest mark with 0 to 6.
    for (auto [e, image] : appraisal) EXPECT_EQ(OwnerAppraisalMarkImage(e), image) << e;
    const std::pair<uint32_t, int32_t> breeding[] = {{0, 809}, {1, 808}, {2, 808}, {3, 807}, {5, 807}, {6, 806}, {7, 806}, {8, 805}};
    // Breeding scores use closer thresholds, at 1, 3, 6 and 8, with the same five images.
    for (auto [s, image] : breeding) EXPECT_EQ(OwnerBreedingMarkImage(s), image) << s;
    // Each chart's four lines join the tips around its 2 x 2 centre.
    const OwnerChart values{{100, 60, 20, 41}};
    // The values run up, right, down and left from the centre, each drawn at half its size: 100
    // reaches 50 pixels up (257 to 207), 60 goes 30 right, 20 goes 10 down, and 41 goes 20 left
    // because the half is cut.
    for (int32_t k = 0; k < 3; ++k) {
        int32_t lines[4][4];
        OwnerChartLines(k, values, lines);
        // The three charts stand side by side, 158 pixels apart, so k = 2 shifts each x by 316
        // while y stays the same.
        const int32_t o = 158 * k;
        const int32_t expected[4][4] = {{89 + o - 20, 257, 89 + o, 207},
                                        {90 + o, 207, 90 + o + 30, 257},
                                        {90 + o + 30, 258, 90 + o, 268},
                                        {89 + o, 268, 89 + o - 20, 258}};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) EXPECT_EQ(lines[i][j], expected[i][j]) << k << " " << i << " " << j;
    }
}

// Fixture for the tests that need real owner, farm and horse tables: each test starts from a new
// game and may overwrite those tables freely.
class OwnerFarmWorld : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        // The list marks are global and would otherwise carry over from an earlier test into the
        // lists opened here.
        std::fill(std::begin(g_ListMarks), std::end(g_ListMarks), uint16_t(0));
    }
};

TEST_F(OwnerFarmWorld, AppraisalChartsAndTrainersOfThePolicyPage)
{
    // The appraisal sum: the speed difference in tens toward zero, within -3..3.
    for (uint32_t n = 0; n < kOwnerPrefFieldCount; ++n) SetOwnerPrefField(3, n, 0);
    // With all preference fields at 0 only the speed term is left: -15 / 10 is cut to -1, not
    // rounded down to -2, and -35 / 10 gives -3.
    EXPECT_EQ(OwnerAppraisalScore(3, -15), -1);
    EXPECT_EQ(OwnerAppraisalScore(3, -35), -3);
    EXPECT_EQ(OwnerAppraisalScore(3, 35), 3);
    EXPECT_EQ(OwnerAppraisalScore(3, 9), 0);
    SetOwnerPrefSpeedWeight(3, 5);
    SetOwnerPrefPedigreeWeight(3, 2);
    SetOwnerPrefSireSpeedWeight(3, 2);
    // A speed difference of 0 adds nothing, so the score is the weights' terms alone, 22. One of
    // the terms is subtracted, so a larger weight does not always mean a larger score.
    EXPECT_EQ(OwnerAppraisalScore(3, 0), 20 - 2 + 4);

    // Without young horses every difference is 0: the charts show the bases alone.
    const uint32_t owner = 5;
    uint16_t all[2400];
    // Hands each listed foal of this owner to owner 0, so that the measurement below finds none of
    // his own whatever the new game dealt out.
    for (uint32_t i = 0, n = ListFoals(0, all); i < n; ++i)
        if (GetFoalOwner(all[i]) == owner) SetFoalOwner(all[i], 0);
    for (uint32_t n = 0; n < kOwnerPrefFieldCount; ++n) SetOwnerPrefField(owner, n, 0);
    SetOwnerPrefSpeedWeight(owner, 3);
    SetOwnerPrefDamLineWeight(owner, 2);
    SetOwnerPrefSireSpeedWeight(owner, 1);
    // Having no foals must give differences of 0, not the negative figure that an average of 0
    // against everyone's would give. The count of all young horses stays above 0, so it is the
    // owner's side that is empty.
    const OwnerYoungHorseFigures none = MeasureOwnerYoungHorses(owner);
    EXPECT_EQ(none.foalSpeed, 0);
    EXPECT_EQ(none.damLine, 0);
    EXPECT_GT(none.allCount, 0u);
    const OwnerChart c0 = OwnerChartValues(owner, 0, none), c1 = OwnerChartValues(owner, 1, none),
                     c2 = OwnerChartValues(owner, 2, none);
    // These are unadjusted bases, since a difference of 0 changes nothing. The 60 is the base used
    // again below once the owner has foals, and the 0 shows that the floor of 2 is not applied to
    // an empty value.
    EXPECT_EQ(c0.v[0], 60);
    EXPECT_EQ(c0.v[1], 0);
    EXPECT_EQ(c1.v[0], 20);
    EXPECT_EQ(c1.v[3], 20);
    EXPECT_EQ(c2.v[0], 50);
    EXPECT_EQ(c2.v[3], 80);

    // An owner with young horses: its own average against everyone's.
    uint16_t foals[2400];
    const uint32_t n = ListFoals(0x80000000, foals);
    // Two foals go to the owner below, and at least two more must remain for his average to be
    // compared with.
    ASSERT_GE(n, 4u);
    for (uint32_t i = 0; i < 2; ++i) {
        SetFoalOwner(foals[i], owner);
        // A speed of 100 for both foals is meant to lift the owner's average above everyone's,
        // which the positive difference below confirms.
        SetFoalSpeed(foals[i], 100);
    }
    const OwnerYoungHorseFigures some = MeasureOwnerYoungHorses(owner);
    EXPECT_EQ(some.ownerCount, 2u);
    EXPECT_GT(some.foalSpeed, 0);
    // The expected value is built from the measured difference instead of a fixed number, because
    // the other foals' speeds come from the new game. The step limit keeps it at 80 or less.
    EXPECT_EQ(OwnerChartValues(owner, 0, some).v[0], AdjustByDifference(60, some.foalSpeed));

    // The player's trainers: most horses first, ties in id order, a count of 0 gives none.
    uint16_t horses[4500];
    // Takes the player's horses away so that the trainer counts start from nothing; the four
    // horses given to him below are then the only ones counted.
    const uint32_t own = QueryRaceHorsesOfOwner(0xB0000000, kPlayerOwner, nullptr, horses);
    for (uint32_t i = 0; i < own; ++i) SetRaceHorseOwner(horses[i], 0);
    uint32_t trainers[2];
    // Having no horses is still a success: the call returns true and reports the no-trainer value,
    // which the line formatter turns into a row of dashes.
    ASSERT_TRUE(OwnerPolicyTrainers(kPlayerOwner, trainers));
    EXPECT_EQ(trainers[0], kOwnerPolicyNoTrainer);
    char text[64];
    FormatOwnerTrainerLine(text, sizeof text, trainers[0]);
    EXPECT_STREQ(text, "－－－－－－－－");
    // Trainers 9 and 4 get two horses each, with 9 met first, so only the tie rule can put 4 in
    // front.
    const uint32_t mine[4] = {100, 101, 102, 103}, theirs[4] = {9, 4, 9, 4};
    for (int i = 0; i < 4; ++i) {
        SetRaceHorseOwner(mine[i], kPlayerOwner);
        SetRaceHorseTrainer(mine[i], theirs[i]);
    }
    ASSERT_TRUE(OwnerPolicyTrainers(kPlayerOwner, trainers));
    EXPECT_EQ(trainers[0], 4u);
    EXPECT_EQ(trainers[1], 9u);
    // Now all four horses are with trainer 9. Trainer 4 has dropped to a count of 0 and must not
    // stay in second place.
    SetRaceHorseTrainer(101, 9);
    SetRaceHorseTrainer(103, 9);
    ASSERT_TRUE(OwnerPolicyTrainers(kPlayerOwner, trainers));
    EXPECT_EQ(trainers[0], 9u);
    EXPECT_EQ(trainers[1], kOwnerPolicyNoTrainer);
    // Another owner's are its own two.
    SetOwnerTrainer(5, 0, 17);
    SetOwnerTrainer(5, 1, 222);
    // For an owner other than the player the two trainers stored with him come back in slot order.
    ASSERT_TRUE(OwnerPolicyTrainers(5, trainers));
    EXPECT_EQ(trainers[0], 17u);
    EXPECT_EQ(trainers[1], 222u);
    // Without the pool's counters: both none.
    std::vector<void*> taken;
    // Uses up the work pool: each size from 16 MB down to 16 bytes is requested until it fails, so
    // the smaller requests fill the gaps left by the larger ones and no room remains for the
    // counters.
    for (uint32_t size = 1u << 24; size >= 16; size /= 2)
        while (void* p = g_WorkPool.Alloc(size)) taken.push_back(p);
    // On failure both outputs must still be written, since trainers holds 17 and 222 from the call
    // before.
    EXPECT_FALSE(OwnerPolicyTrainers(kPlayerOwner, trainers));
    EXPECT_EQ(trainers[0], kOwnerPolicyNoTrainer);
    EXPECT_EQ(trainers[1], kOwnerPolicyNoTrainer);
    // The pool is global, so the blocks must go back before another test runs. The checks above
    // are EXPECT and not ASSERT, which would return from the test before reaching this loop.
    for (void* p : taken) g_WorkPool.Free(p);
}

TEST_F(OwnerFarmWorld, HeaderAndIconsByOwner)
{
    const uint32_t met = 3, unmet = 4, imported = 48;
    // A friendship of 0 hides the portrait of an ordinary owner such as 4, but not that of the
    // imported owner 48, who is given 0 here for that reason.
    SetOwnerFriendship(met, 40);
    SetOwnerFriendship(unmet, 0);
    SetOwnerFriendship(imported, 0);
    SetOwnerFriendship(kPlayerClubOwner, 30);
    // Gauge and visit belong to ordinary owners the player has met; the visit also needs bit 0x08
    // in the flags, as the two rows for the met owner show. The player himself is the only one
    // here without a stamp.
    struct Case {
        uint32_t owner;
        int32_t flags;
        bool portrait, stamp, gauge, visit;
    } cases[] = {
        {kPlayerOwner, 0x08, true, false, false, false},
        {kPlayerClubOwner, 0x08, true, true, false, false},
        {imported, 0x08, true, true, false, false},
        {met, 0x08, true, true, true, true},
        {met, 0x00, true, true, true, false},
        {unmet, 0x08, false, true, false, false},
        {unmet, 0x20, false, true, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OwnerShowsPortrait(c.owner), c.portrait) << c.owner;
        EXPECT_EQ(OwnerShowsStamp(c.owner, 1), c.stamp) << c.owner;
        // With 0 as the second argument no owner gets a stamp, whatever the row says.
        EXPECT_FALSE(OwnerShowsStamp(c.owner, 0)) << c.owner;
        EXPECT_EQ(OwnerShowsGauge(c.owner), c.gauge) << c.owner;
        EXPECT_EQ(OwnerVisitEnabled(c.owner, c.flags), c.visit) << c.owner << " " << c.flags;
    }
    // Places are x positions filled from the right in steps of 76: 714, 638, 562, 486. An icon
    // whose bit is missing takes no room, so the next one gets the same x. 0x07 lacks 0x08, so
    // choose stays at 638; 0x1F has 0x08 and 0x10, so choose moves to 562 and edit to 486. Without
    // bit 0x01, as in 0x06, the row starts at 714.
    struct Places {
        int32_t flags, visit, choose, edit;
    } places[] = {
        {0x0F, 638, 562, 562}, {0x07, 638, 638, 638}, {0x1F, 638, 562, 486},
        {0x21, 638, 638, 638}, {0x06, 714, 714, 714}, {0x3F, 638, 562, 486},
    };
    for (const Places& p : places) {
        const OwnerIconPlaces at = PlaceOwnerIcons(p.flags);
        EXPECT_EQ(at.visit, p.visit) << p.flags;
        EXPECT_EQ(at.choose, p.choose) << p.flags;
        EXPECT_EQ(at.edit, p.edit) << p.flags;
    }
}

TEST_F(OwnerFarmWorld, CrownNamesOfADamagedSaveStayInTheirField)
{
    // Field 0 of owner 48 full without its end, and field 1 ending in a lead byte: each is read
    // within its 10 bytes, cut on a character boundary.
    uint8_t* state = const_cast<uint8_t*>(GameStateBytes());
    uint8_t* field0 = state + 3038;
    // Eleven letters fill the whole field and leave no terminating zero, so an unbounded read
    // would run on into the next field. The reader has to stop after 10.
    std::memcpy(field0, "ABCDEFGHIJK", 11);
    EXPECT_STREQ(GetImportedOwnerCrownName(48, 0), "ABCDEFGHIJ");
    EXPECT_STREQ(OwnerCrownText(48, 0), "ABCDEFGHIJ");
    uint8_t* field1 = state + 3038 + 11;
    // The tenth byte, 0x83, starts a two-byte character whose second byte lies beyond the 10 that
    // are read. Keeping it would leave half a character at the end, so the name is cut to the nine
    // letters before it.
    const uint8_t bytes[11] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 0x83, 0x41};
    std::memcpy(field1, bytes, 11);
    EXPECT_STREQ(GetImportedOwnerCrownName(48, 1), "ABCDEFGHI");
    // Setting a name through the normal call replaces the damaged bytes, and the text is whole
    // again.
    EXPECT_TRUE(SetImportedOwnerCrownName(48, 0, "冠名"));
    EXPECT_STREQ(OwnerCrownText(48, 0), "冠名");
    // Unset crown names of another owner show nothing.
    SetOwnerCrownName(3, 0, 0xFFFF);
    // An ordinary owner's crown name is stored as a number; 0xFFFF yields an empty string, not a
    // null pointer.
    EXPECT_STREQ(OwnerCrownText(3, 0), "");
}

TEST_F(OwnerFarmWorld, FarmFacts)
{
    EXPECT_FALSE(FarmShowsGauge(kPlayerFarm));
    EXPECT_TRUE(FarmShowsGauge(3));
    // The visit follows the same rule as for owners: never for the player's own farm, and
    // otherwise only with bit 0x08, which 0x0F has and 0x07 lacks.
    EXPECT_FALSE(FarmVisitEnabled(kPlayerFarm, 0x0F));
    EXPECT_TRUE(FarmVisitEnabled(3, 0x0F));
    EXPECT_FALSE(FarmVisitEnabled(3, 0x07));
    // Farm 42 is the one whose window is opened as the foreign farm further down.
    EXPECT_FALSE(FarmShowsPortrait(42));
    EXPECT_TRUE(FarmShowsPortrait(3));
    EXPECT_EQ(CountFarmRestingHorses(42), 0u);
    EXPECT_EQ(CountFarmRestingHorses(96), 0u);
}

// ---- Played headless --------------------------------------------------------------------------------

Window* PersonsTop() { return TopWindowOnMain(); }

// Looks through the top window's direct children for an id, comparing only its low 12 bits. The
// result is null when no window is open, when no child has the id, or when the first child with
// that id is of another type, so callers can use it as a test of what is shown.
template <typename T>
T* PersonsChild(uint16_t id)
{
    Window* w = PersonsTop();
    for (HotSpot* c = w ? w->firstChild : nullptr; c; c = c->link2)
        if ((c->id & 0x0FFF) == id) return dynamic_cast<T*>(c);
    return nullptr;
}

hl::Script PersonsClick(int x, int y, int button = 1) { return StepClick(x, y, button); }
hl::Script PersonsClick(Point p) { return PersonsClick(p.x, p.y); }

using PersonsStep = WindowStep;

// Plays its steps while a window's own loop runs: each step names the window it waits for, the
// frame's name, a check, and the input that leads to the next step. It has to exist before the
// blocking call it serves.
struct PersonsPlayer : WindowStepPlayer {
    explicit PersonsPlayer(std::vector<PersonsStep> steps) : WindowStepPlayer(std::move(steps), "persons") {}
};

constexpr uint16_t kPersonsListId = 240;
constexpr int kPersonsListTop = 248;
// The middle of a row, counted from 0: row 2 is at 248 + 64 + 12 + 48 = 372.
int PersonsRowY(int row) { return kPersonsListTop + 64 + 12 + 24 * row; }
// Takes a column's left edge and width and gives the middle of its header: 80 and 56 give x = 108,
// at y = 298.
Point PersonsHeader(int x, int w) { return Point(x + w / 2, kPersonsListTop + 38 + 12); }
// The next arrow's lower part, where the owner window's page switch lies over it: the switch
// leaves it clear there, to be seen and clicked.
const Point kPersonsNext{468 + 238 + 21, 8 + 253 + 50};
const Point kPersonsClose{714 + 32, 528 + 36};
// The place left of the close icon. What it holds depends on the flags: the visit icon with 0x08,
// the edit icon with 0x21.
const Point kPersonsSlot2{638 + 32, 528 + 36};
const Point kRecordButton{696 + 23 + 32, 287 + 86 + 28};
const Point kPolicyButton{696 + 23 + 32, 287 + 142 + 28};

// 0xFFFF means that no person header is on the top window, so a comparison with a real owner fails
// instead of reading through null.
uint16_t ShownOwner() { return PersonsChild<PersonHeaderPanel>(258) ? PersonsChild<PersonHeaderPanel>(258)->entity : 0xFFFF; }
// The page is recognised by its panel being present, so this is also false while a list is on top.
bool PolicyShown() { return PersonsChild<InfoPanel>(kOwnerPolicyPanelId) != nullptr; }

}  // namespace

TEST_F(OwnerFarmWorld, TheOwnerListSortsAndItsWindowKeepsItsPage)
{
    uint16_t ids[239];
    const int32_t count = int32_t(ListOwners(0xB0000000, ids));
    ASSERT_GT(count, 12);
    const uint32_t met = ids[0] == kPlayerOwner ? ids[1] : ids[0];
    // The club stands second when the player has founded one.
    const bool club = std::find(ids, ids + count, kPlayerClubOwner) != ids + count;
    // Captures ids by reference because the list sorts that array in place; each call sees the
    // order left by the latest header click.
    auto playerFirst = [&] {
        EXPECT_EQ(ids[0], kPlayerOwner);
        if (club) {
            EXPECT_EQ(ids[1], kPlayerClubOwner);
        }
    };
    // Each ordinary owner gets a friendship above 0, so none of them counts as unmet.
    for (int32_t i = 0; i < count; ++i)
        if (ids[i] != kPlayerOwner && ids[i] != kPlayerClubOwner) SetOwnerFriendship(ids[i], ids[i] == met ? 60 : 20);
    const ScreenBalance before = ScreenBalance::Take();
    std::vector<uint16_t> seen;
    // A step's name and check describe what the previous step's click brought about, not its own
    // click. The first header click hits the column the list is already sorted by, which reverses
    // it and puts the player last; the other columns checked for it put him first again.
    PersonsPlayer player({
        {kPersonsListId, "owner_list", playerFirst,
         PersonsClick(PersonsHeader(80, 56))},
        {kPersonsListId, "owner_list_by_name_reversed", [&] { EXPECT_EQ(ids[count - 1], kPlayerOwner); },
         PersonsClick(PersonsHeader(222, 40))},
        {kPersonsListId, "owner_list_by_friendship", playerFirst,
         PersonsClick(PersonsHeader(342, 72))},
        {kPersonsListId, "owner_list_by_farm", {}, PersonsClick(PersonsHeader(482, 120))},
        {kPersonsListId, "owner_list_by_prize", {}, PersonsClick(PersonsHeader(622, 40))},
        {kPersonsListId, "owner_list_by_fame", {}, PersonsClick(PersonsHeader(694, 60))},
        {kPersonsListId, "owner_list_by_g1", [&] {
             // Neighbours may be equal, since many owners can share the same number of wins.
             for (int32_t i = 1; i < count; ++i) EXPECT_GE(GetOwnerG1Wins(ids[i - 1]), GetOwnerG1Wins(ids[i])) << i;
         }, PersonsClick(PersonsHeader(222, 40))},
        // By friendship again, then the third owner's row: its window on the record page.
        {kPersonsListId, "", {}, PersonsClick(200, PersonsRowY(2))},
        {kOwnerWindowId, "owner_record_page", [&] { seen.push_back(ShownOwner()); EXPECT_FALSE(PolicyShown()); },
         PersonsClick(kPolicyButton)},
        {kOwnerWindowId, "owner_policy_page", [&] { EXPECT_TRUE(PolicyShown()); }, PersonsClick(kPolicyButton)},
        // The lit button took no press: still the policy page.
        {kOwnerWindowId, "", [&] { EXPECT_TRUE(PolicyShown()); }, PersonsClick(kPersonsNext)},
        {kOwnerWindowId, "owner_policy_kept_after_next", [&] {
             // The next arrow changes the owner but must not fall back to the record page; the
             // owner is noted so that the change can be proved afterwards.
             EXPECT_TRUE(PolicyShown());
             seen.push_back(ShownOwner());
         }, PersonsClick(kRecordButton)},
        {kOwnerWindowId, "owner_record_after_switch", [&] { EXPECT_FALSE(PolicyShown()); }, PersonsClick(kPersonsClose)},
        {kPersonsListId, "owner_list_kept", {}, PersonsClick(400, 300, 2)},
    });
    ListSetup setup;
    setup.flags = kListShowCancel2;
    // The call blocks until the last step's right click leaves the list, and all the checks above
    // run inside it. Leaving that way marks no row, hence -1.
    const int32_t marked = BrowseOwnerList(ids, 0x08, setup, nullptr, nullptr);
    EXPECT_EQ(marked, -1);
    EXPECT_EQ(player.Done(), 14u);
    // Stops here if a window was missed, because the next check reads both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0], seen[1]);
    const ScreenBalance after = ScreenBalance::Take();
    EXPECT_EQ(after, before) << after.DifferenceFrom(before);
}

TEST_F(OwnerFarmWorld, TheVisitTheUnmetThePlayerAndAnImportedOwner)
{
    const uint32_t met = 3, unmet = 4;
    SetOwnerFriendship(met, 50);
    SetOwnerFriendship(unmet, 0);
    const ScreenBalance before = ScreenBalance::Take();
    {
        // The list ends with kOwnerNone, and the unmet owner comes first so that the same icon
        // place is tried on him and then on the met one.
        const uint16_t ids[3] = {uint16_t(unmet), uint16_t(met), kOwnerNone};
        int32_t position = 0;
        PersonsPlayer player({
            {kOwnerWindowId, "owner_unmet_silhouette", [] {}, PersonsClick(kPersonsSlot2)},
            // The disabled visit icon ended nothing.
            {kOwnerWindowId, "", [&] { EXPECT_EQ(ShownOwner(), unmet); }, PersonsClick(kPersonsNext)},
            {kOwnerWindowId, "owner_met", [&] { EXPECT_EQ(ShownOwner(), met); }, PersonsClick(kPersonsSlot2)},
        });
        // The flags 15 include the visit bit, so only the owner decides. The position is passed by
        // reference and ends at 1, the met owner at whom the visit was chosen.
        EXPECT_EQ(BrowseOwnerWindows(2, position, ids, 15, 0, nullptr, 0, nullptr), kOwnerVisit);
        EXPECT_EQ(position, 1);
        EXPECT_EQ(player.Done(), 3u);
    }
    {
        PersonsPlayer player({{kOwnerWindowId, "owner_player_own", [] {}, PersonsClick(kPersonsClose)}});
        EXPECT_EQ(ShowOwnerWindow(kPlayerOwner, 1, 0, nullptr), kInfoClose);
    }
    {
        SetOwnerFamilyName(48, "北川");
        SetOwnerGivenName(48, "翔");
        SetOwnerFriendship(48, 0);
        ASSERT_TRUE(SetImportedOwnerCrownName(48, 0, "ミラクル"));
        ASSERT_TRUE(SetImportedOwnerCrownName(48, 1, "ドリーム"));
        // With the flags 0x21 the edit icon stands in the second place, so the first click opens
        // the name editor; the second step runs once its list has been cancelled.
        PersonsPlayer player({
            {kOwnerWindowId, "owner_imported_crown_names", [] {}, PersonsClick(kPersonsSlot2)},
            {kOwnerWindowId, "", [] {}, PersonsClick(kPersonsClose)},
        });
        // The edit icon opens the name editor's list (names, farm, both crown names), cancelled.
        RegistrationPlayer editor;
        editor.anyTime = true;
        // The single scripted answer, -1, cancels the editor's list, so the names set above stay
        // as they are.
        editor.lists = {-1};
        int32_t editorItems = -1;
        // Keeps the step player's own hook before it is replaced, since it must still run whenever
        // no list is open.
        const auto look = player.responder.onPump;
        player.responder.onPump = [&, look] {
            // While the editor's list is on top the steps have to wait, as the next one expects
            // the owner window. The item count is taken only once; had the list never opened, it
            // would stay -1 and fail the check below.
            if (ListBox* popup = answering::TopAs<ListBox>()) {
                if (editorItems < 0) editorItems = popup->itemCount;
                editor.Look();
                return;
            }
            look();
        };
        EXPECT_EQ(ShowOwnerWindow(48, 0x21, 0, nullptr), kInfoClose);
        EXPECT_EQ(player.Done(), 2u);
        EXPECT_EQ(editorItems, 4);
    }
    const ScreenBalance after = ScreenBalance::Take();
    EXPECT_EQ(after, before) << after.DifferenceFrom(before);
}

TEST_F(OwnerFarmWorld, TheFarmListItsWindowAndTheVisit)
{
    uint16_t ids[99];
    const int32_t count = int32_t(ListFarms(0xA0000000, ids));
    ASSERT_GT(count, 3);
    const ScreenBalance before = ScreenBalance::Take();
    int32_t row = -1;
    PersonsPlayer player({
        {kPersonsListId, "farm_list", [&] { EXPECT_EQ(ids[0], kPlayerFarm); }, PersonsClick(PersonsHeader(394, 40))},
        {kPersonsListId, "farm_list_by_rating", [&] { EXPECT_EQ(ids[0], kPlayerFarm); }, PersonsClick(PersonsHeader(586, 58))},
        {kPersonsListId, "farm_list_by_stallions", [&] {
             // Called with a null output, the query is used here only for the count it returns.
             for (int32_t i = 1; i < count; ++i)
                 EXPECT_GE(ListStallionsAtFarm(0, ids[i - 1], nullptr), ListStallionsAtFarm(0, ids[i], nullptr)) << i;
             // The player's farm, without stallions, comes last.
             EXPECT_EQ(ListStallionsAtFarm(0, ids[count - 1], nullptr), 0u);
         }, PersonsClick(200, PersonsRowY(1))},
    });
    ListSetup setup;
    setup.flags = kListShowCancel2;
    // The returned row is an index into ids as sorted by the last header click, so the farm has to
    // be read from the array after this call.
    row = RunFarmList(ids, setup, nullptr);
    ASSERT_EQ(row, 1);
    EXPECT_EQ(player.Done(), 3u);
    const uint16_t chosen = ids[row];
    {
        PersonsPlayer window({
            {kFarmWindowId, "farm_window", [] {}, PersonsClick(kPersonsNext)},
            {kFarmWindowId, "farm_window_next", [] {}, PersonsClick(kPersonsSlot2)},
        });
        // Starts at the chosen row and is moved by the next arrow, which is why the farm visited
        // differs from the one picked in the list.
        int32_t position = row;
        const int32_t result = BrowseFarmWindows(count, position, ids, 15, 0, 0, nullptr);
        EXPECT_EQ(window.Done(), 2u);
        // The visit of a farm other than the player's ends the browse.
        if (ids[position] != kPlayerFarm) {
            EXPECT_EQ(result, kFarmVisit);
        }
        EXPECT_NE(ids[position], chosen);
    }
    {
        // The player's farm: no visit.
        const uint16_t own[2] = {uint16_t(kPlayerFarm), kFarmNone};
        // The click on the visit icon must do nothing here, so a second step is needed to close
        // the window; had the visit worked, the browse would have ended after one step.
        PersonsPlayer window({
            {kFarmWindowId, "farm_window_player", [] {}, PersonsClick(kPersonsSlot2)},
            {kFarmWindowId, "", [] {}, PersonsClick(kPersonsClose)},
        });
        int32_t position = 0;
        EXPECT_EQ(BrowseFarmWindows(1, position, own, 15, 0, 0, nullptr), kInfoClose);
        EXPECT_EQ(window.Done(), 2u);
    }
    {
        const uint16_t foreign[2] = {42, kFarmNone};
        PersonsPlayer window({{kFarmWindowId, "farm_window_foreign", [] {}, PersonsClick(kPersonsClose)}});
        int32_t position = 0;
        EXPECT_EQ(BrowseFarmWindows(1, position, foreign, 15, 0, 0, nullptr), kInfoClose);
    }
    const ScreenBalance after = ScreenBalance::Take();
    EXPECT_EQ(after, before) << after.DifferenceFrom(before);
}

TEST_F(OwnerFarmWorld, TheYearChangesOwnerChoiceRunsItsHook)
{
    uint16_t ids[4] = {3, 5, 7, kOwnerNone};
    for (int i = 0; i < 3; ++i) SetOwnerFriendship(ids[i], 30);
    // Static so that the hook, a lambda without captures, can reach it; cleared first because it
    // keeps its contents if the test runs again in the same process.
    static std::vector<uint32_t> hooked;
    hooked.clear();
    PersonsPlayer player({
        {kPersonsListId, "owner_news_list", {}, PersonsClick(200, PersonsRowY(1))},
        {kOwnerWindowId, "owner_news_window", [] {}, PersonsClick(kPersonsNext)},
        {kOwnerWindowId, "", [] {}, PersonsClick(kPersonsClose)},
        {kPersonsListId, "", {}, PersonsClick(400, 300, 2)},
    });
    ListSetup setup;
    // The hook runs for each owner shown: once when the row opens the window and once more after
    // the next arrow, which makes the two entries expected below. The final right click leaves the
    // list without a choice, hence -1.
    const int32_t result = BrowseOwnerListSingle(ids, 0, setup, nullptr, [](uint32_t owner) -> int32_t {
        hooked.push_back(owner);
        return kInfoRunModal;
    });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(player.Done(), 4u);
    EXPECT_EQ(hooked.size(), 2u);
}
