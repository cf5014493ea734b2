// The weekly feature stories on a world run into its second year: every week's group checked
// against the world's tables as the test reads them itself (the populations from the list
// queries, the keys, sorts and picks worked out here), the headline naming the week's subject,
// the page heights from the layout codes, and that reading changes nothing. Then small changes
// to the world show the rules one at a time: the appeal score, the jockeys' window, the new
// sires, the two-race story, the sale's mares, the retirement classes and the big-race points.
// Pictures under test-output/newspaper/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/save_slots.h"
#include "database/stallions.h"
#include "framework/random.h"
#include "game/title_flow.h"
#include "newspaper/newspaper_viewer.h"
#include "newspaper/picture_cards.h"
#include "newspaper/week_gatherers.h"
#include "newspaper/weekly_features.h"
#include "platform/headless/headless.h"
#include "support/framework_fixture.h"
#include "support/registration_player.h"
#include "support/screen_balance.h"
#include "support/simulate_years.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/modal_loop.h"

namespace hl = plat::headless;

namespace {

// The directory macro is a string literal joined to the next one by the compiler. The trailing
// slash matters, since OpenWeek appends file names straight to this string.
const std::string kGatherOut = FURLONGA_TEST_OUTPUT_DIR "/newspaper/";
// The slot the suite writes once and each test loads again.
constexpr uint32_t kGatherSlot = 1;

// Weeks are numbered from 0 through the year and split into a period of four weeks and the week
// inside it: week 39 becomes period 9, week 3.
void GatherSetWeek(uint32_t w)
{
    SetCurrentPeriod(w / 4);
    SetCurrentWeek(w % 4);
}

// Wraps the list queries, which fill a bare buffer and return how many ids they wrote. The query
// is told no size, so room has to cover the whole table; the buffer holds one element more than
// that.
std::vector<uint16_t> ListOf(uint32_t (*list)(uint32_t, uint16_t*), uint32_t flags, uint32_t room)
{
    std::vector<uint16_t> ids(room + 1);
    // The list runs before the resize, so the vector shrinks to the returned count and the unused
    // zeros at its end are dropped rather than read as id 0.
    ids.resize(list(flags, ids.data()));
    return ids;
}
// The room equals the size of the race horse id space; 10000 itself is the none id used throughout
// these checks.
std::vector<uint16_t> HorsesOf(uint32_t flags) { return ListOf(ListRaceHorses, flags, 10000); }

// The ids the test keeps, by key: largest first (or smallest), ties in the order given.
std::vector<uint16_t> Ranked(const std::vector<uint16_t>& ids, const std::function<bool(uint32_t)>& keep,
                             const std::function<uint32_t(uint32_t)>& key, bool ascending = false)
{
    // Each key is worked out once per id before sorting, so the comparisons do not call the
    // world's score functions again and again.
    std::vector<std::pair<uint32_t, uint16_t>> v;
    for (uint16_t id : ids)
        if (keep(id)) v.emplace_back(key(id), id);
    // The sort must be stable: ties keep the order of the incoming ids, which the comparison with
    // the record depends on. Several callers pass a constant key 0 and use this function as a
    // plain filter that keeps an earlier ranking. Descending order swaps the comparison instead of
    // reversing the result, because a reversal would turn the ties round as well.
    std::stable_sort(v.begin(), v.end(), [&](const auto& a, const auto& b) { return ascending ? a.first < b.first : a.first > b.first; });
    std::vector<uint16_t> out;
    for (const auto& e : v) out.push_back(e.second);
    return out;
}
// The first n, the none id after them.
std::vector<uint16_t> FirstOf(const std::vector<uint16_t>& v, size_t n, uint16_t none)
{
    // The minimum keeps the end iterator inside a list shorter than n.
    std::vector<uint16_t> out(v.begin(), v.begin() + std::min(n, v.size()));
    // At most n ids were copied, so this can only pad. A list of 7 alone with n = 3 and none 450
    // gives 7, 450, 450, the shape of a record array with two empty places.
    out.resize(n, none);
    return out;
}
// Turns a fixed array of the record into a vector, so that a whole group compares in one
// expectation and a failure prints every id. Values are narrowed to 16 bits, which fits ids.
template <typename T>
std::vector<uint16_t> Ids(const T* p, size_t n)
{
    return std::vector<uint16_t>(p, p + n);
}

// Ailment codes 0 and 1 both pass here. Week 36 is stricter and asks for code 0 itself.
bool Healthy(uint32_t h) { return GetRaceHorseAilment(h) <= 1; }
// The ranking key shared by many weeks: total earnings weighted by the years left before age 10,
// so younger horses come out ahead on equal money. With 1000 earned, a horse of 4 gets 6000 and a
// horse of 8 gets 2000.
uint32_t EarningsKey(uint32_t h)
{
    const uint32_t a = GetRaceHorseAge(h);
    // The age is unsigned, so without this guard 10 - 11 would wrap to a huge factor and put the
    // oldest horses first. From age 10 on the key is 0.
    return a < 10 ? (10 - a) * GetRaceHorseTotalEarnings(h) : 0;
}
// Class 6 is the class that the appeal, distance, heavy ground and dirt stories require of their
// horses.
bool Open(uint32_t h) { return GetRaceHorseClass(h) == 6; }

// Simulating the world is done once for the suite and saved; each test then loads that save. A
// test may therefore rewrite horses, farms or results freely, since the next one starts from the
// saved world again.
class WeekGatherers : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::filesystem::create_directories(kGatherOut);
        // Sixty weeks are a full year of 52 and 8 more, so last year's rankings exist and the
        // clock stands at week 8. The outcome is only stored here; SetUp asserts it, which makes
        // each test fail plainly if the world was not made.
        worldRan_ = SaveWeeksOfNewGame(60, kGatherSlot);
    }
    static void TearDownTestSuite() { ResetFramework(); }
    void SetUp() override
    {
        ASSERT_TRUE(worldRan_);
        // The order counts: a game is started first, and the load then replaces its state with the
        // saved world.
        ASSERT_EQ(StartNewGameToLoadOver(), 1);
        ASSERT_EQ(LoadGame(kGatherSlot), 1);
        SetJustLoaded(1);
        HideBackdropWindow();
        ResetGameStart();
        // The counter starts from 0, so 1 is the second year. A save from another year would have
        // a different jockeys' window and farm pick.
        ASSERT_EQ(GetGameYearCounter(), 1u);
        // Set again for each test so that a result left by an earlier one is not carried in.
        g_ModalResult = -1;
    }

    // The paper of week w opened: its feature record and what the front page shows.
    struct Opening {
        // A copy, because the viewer and its cache are local to OpenWeek and gone when the caller
        // reads the values.
        WeeklyFeatureRecord record;
        std::string headline;
        // These come from the feature's slot of the front page: whether a headline is there, and
        // the page type it leads to.
        uint32_t present, page;
        int32_t scroll, featureHeight;
    };
    // Moves the clock to the week, lets the real viewer gather the story, and copies out what it
    // stored before closing it. The week stays changed afterwards, so a test that compares the
    // save must put it back. With a name in png it also writes two pictures.
    static Opening OpenWeek(uint32_t w, const char* png = nullptr)
    {
        GatherSetWeek(w);
        NewspaperViewer v;
        v.Show();
        // Zeroed, so the early return below hands back an empty record rather than leftover bytes.
        Opening o{};
        EXPECT_TRUE(v.IsCreated());
        // ASSERT macros need a void function, and this one returns a value. The expectation
        // records the failure and this return keeps the code below from reading the cache of a
        // window that was not created.
        if (!v.IsCreated()) return o;
        // A byte copy rather than a field by field one: the tests count stray bytes in the record
        // and compare two records with memcmp, so padding has to come across too.
        std::memcpy(&o.record, &v.cache->feature, sizeof o.record);
        o.present = v.cache->headlinePresent[kHeadlineFeature];
        o.page = v.cache->headlinePages[kHeadlineFeature];
        o.scroll = v.cache->headlineScrolls[kHeadlineFeature];
        o.headline = v.cache->headlineTexts[kHeadlineFeature];
        o.featureHeight = v.featureHeight;
        // All values are already taken at this point, so turning to page 2 for the picture cannot
        // alter what the checks see.
        if (png) {
            EXPECT_TRUE(hl::WriteFrontBufferPng(kGatherOut + png + "_front.png"));
            v.OpenPage(PageTypeToSection(2), 2, 0, o.scroll, 1);
            EXPECT_EQ(v.pageType, 2);
            EXPECT_TRUE(hl::WriteFrontBufferPng(kGatherOut + png + "_page2.png"));
        }
        v.Close();
        return o;
    }
    // The title as the test expects it: the message with the subject set here.
    static std::string Title(uint32_t message, const std::function<void()>& subjects = {})
    {
        // Subjects have to be set before the text is fetched, because the engine fills the message
        // from its current ones. An empty function object means a title without a subject; calling
        // it would throw.
        if (subjects) subjects();
        const std::string text = GetMessageText(message);
        // Expected titles are cut to 54 characters, as in ExpectedWeekTitle, so a longer message
        // is compared by what the stored headline can hold.
        return text.substr(0, 54);
    }
    // The common case of a title whose one subject is a race horse.
    static std::string HorseTitle(uint32_t message, uint32_t horse)
    {
        return Title(message, [=] { g_MessageEngine.SetRaceHorseSubject(horse, 0); });
    }

    // Static because SetUpTestSuite runs without a fixture object. It stays false if the
    // simulation fails, and SetUp then stops the test.
    static inline bool worldRan_ = false;
};

// The week's title as the record names its subject.
std::string ExpectedWeekTitle(uint32_t w, const WeeklyFeatureRecord& r)
{
    // The subject is read from the record itself, so this ties the headline to the group but does
    // not show that the group holds the right ids; the switch in the main test does that. An empty
    // result means the week has no title rule here, and the caller then skips the comparison.
    MessageEngine& m = g_MessageEngine;
    // Each of these helpers sets the subject and hands the message id back, so a case can do both
    // in one assignment. The text is fetched only after the switch, when subjects and numbers are
    // all in place.
    const auto horse = [&](uint32_t message, uint32_t h) {
        m.SetRaceHorseSubject(h, 0);
        return message;
    };
    const auto foal = [&](uint32_t message, uint32_t f) {
        m.SetFoalSubject(f, 0);
        return message;
    };
    const auto stallion = [&](uint32_t message, uint32_t s) {
        m.SetStallionSubject(s, 0);
        return message;
    };
    uint32_t message = 0;
    switch (w) {
    case 1: m.SetJockeySubject(r.week1.top, 0); message = msg::kFeatureJockeyTitle; break;
    case 2: message = stallion(msg::kFeatureSireTitle, r.week2.first); break;
    case 3: m.SetOwnerSubject(r.week3.owners[0], 0); message = msg::kFeatureOwnerTitle; break;
    case 4: m.SetFarmSubject(r.week4.farms[0], 0); message = msg::kFeatureBreederTitle; break;
    case 5: m.SetNumber(r.week5.scores[0], 0); message = horse(msg::kFeatureAppealTitle, r.week5.horses[0]); break;
    // A stallion id of 450 means none was found, and the message changes with it. Week 7 does the
    // same with mare id 2310, and week 17 with its first sire.
    case 6: message = stallion(r.week6.stallion < 450 ? msg::kFeatureNewStallionTitle : msg::kFeatureNewStallionNoneTitle, r.week6.stallion); break;
    case 7: m.SetMareSubject(r.week7.broodmare, 0); message = r.week7.broodmare < 2310 ? msg::kFeatureNewBroodmareTitle : msg::kFeatureNewBroodmareNoneTitle; break;
    case 8:
        // The rank in the record counts from 0 and the title from 1, so the best of the field,
        // rank 0, is printed as 1.
        m.SetNumber(r.week8.rank + 1, 0);
        // With a home entrant the title is about that horse. Otherwise the none id 10000 sits in
        // its field and the first horse from abroad is named under another message.
        message = r.week8.domestic < 10000 ? horse(msg::kFeatureAbroadEntrantTitle, r.week8.domestic) : horse(msg::kFeatureAbroadNoEntrantTitle, r.week8.foreign[0]);
        break;
    case 9: message = horse(msg::kFeatureFillyPairsTitle, r.week9.first[0]); break;
    case 10: message = horse(msg::kFeatureColtPairsTitle, r.week10.first[0]); break;
    case 11: message = horse(msg::kFeatureOlderPairsTitle, r.week11.first[0]); break;
    case 13: message = foal(msg::kFeatureYearlingColtTitle, r.week13.youngHorses[0]); break;
    case 14: message = foal(msg::kFeatureYearlingFillyTitle, r.week14.youngHorses[0]); break;
    case 15: message = foal(msg::kFeatureYearlingColtOtherTitle, r.week15.youngHorses[0]); break;
    case 16: message = foal(msg::kFeatureYearlingFillyOtherTitle, r.week16.youngHorses[0]); break;
    case 17: message = stallion(r.week17.sires[0] < 450 ? msg::kFeatureNewSireTitle : msg::kFeatureNewSireNoneTitle, r.week17.sires[0]); break;
    case 18: message = stallion(msg::kFeatureBusyStallionTitle, r.week18.stallions[0]); break;
    case 19: message = stallion(msg::kFeatureQuietStallionTitle, r.week19.stallions[0]); break;
    case 20: message = horse(msg::kFeatureFirstFanVoteInterimTitle, r.firstFanVote.leaders[0]); break;
    case 22: message = horse(msg::kFeatureHeavyGroundTitle, r.week22.horse); break;
    case 23: message = horse(msg::kFeatureFirstFanVoteFinalTitle, r.firstFanVote.leaders[0]); break;
    case 26: message = msg::kFeatureOwnerBreederHalfTitle; break;
    case 27: message = msg::kFeatureJockeyTrainerHalfTitle; break;
    case 28: message = foal(msg::kFeatureSmallOwnerColtTitle, r.week28.youngHorses[0]); break;
    case 29: message = foal(msg::kFeatureSmallOwnerFillyTitle, r.week29.youngHorses[0]); break;
    case 32: case 33: {
        const uint16_t h = w == 32 ? r.week32.horses[0] : r.week33.horses[0];
        // The next race is looked up in the world rather than in the record, which does not hold
        // it for these weeks. The none id 10000 must not be used for a lookup, so it goes straight
        // to 0xFFFF.
        const uint16_t next = h < 10000 ? uint16_t(GetRaceHorseNextRace(h)) : uint16_t(0xFFFF);
        // Only a regular race code is turned into an index; any other becomes the subject 0xFFFF,
        // meaning no race.
        m.SetRaceSubject(IsRaceCodeRegular(next) ? RaceCodeToIndex(next) : 0xFFFF, 0);
        message = horse(w == 32 ? msg::kFeatureOlderFillyTitle : msg::kFeatureOlderColtTitle, h);
        break;
    }
    // The count decides between the two messages, here and in week 36, so a story that found
    // nobody gets the none title.
    case 35: message = horse(r.week35.count ? msg::kFeatureSummerRiserTitle : msg::kFeatureSummerRiserNoneTitle, r.week35.horses[0]); break;
    case 36: message = horse(r.week36.count ? msg::kFeatureAutumnHopeTitle : msg::kFeatureAutumnHopeNoneTitle, r.week36.horses[0]); break;
    case 38: m.SetMareSubject(r.week38.mares[0], 0); message = msg::kFeatureMareSaleTitle; break;
    case 40: m.SetFarmSubject(r.week40.farm, 0); message = msg::kFeatureLargeFarmTitle; break;
    case 41: m.SetFarmSubject(r.week41.farm, 0); message = msg::kFeatureSmallFarmTitle; break;
    case 42: message = horse(msg::kFeatureDirtTitle, r.week42.horses[0]); break;
    case 44: message = horse(msg::kFeatureRetirementTitle, r.week44.horses[0]); break;
    case 45: message = horse(msg::kFeatureForeignFirstTitle, r.abroadPreview.horses[0]); break;
    case 46: message = horse(msg::kFeatureForeignSecondTitle, r.abroadPreview.horses[0]); break;
    case 47: message = horse(msg::kFeatureSecondFanVoteInterimTitle, r.secondFanVote.leaders[0]); break;
    case 48: message = foal(msg::kFeatureForeignSaleTitle, r.week48.youngHorses[0]); break;
    case 49: message = horse(msg::kFeatureSecondFanVoteFinalTitle, r.secondFanVote.leaders[0]); break;
    case 51: m.SetNumber(r.week51.points[0], 0); message = horse(msg::kFeaturePointsTitle, r.week51.horses[0]); break;
    default: return {};  // told by the rule-by-rule tests (their subjects are not in the record)
    }
    // The same cut at 54 characters as in Title; the two have to stay equal for the headline
    // checks to agree.
    return std::string(GetMessageText(message)).substr(0, 54);
}

// The layout code of the week's group.
uint32_t WeekLayout(uint32_t w, const WeeklyFeatureRecord& r)
{
    // Weeks 20 and 23, 45 and 46, and 47 and 49 share a group, and so a layout field. Any new week
    // has to be added here, in ExpectedWeekTitle if it has a title rule, and in WeekGroupSpan.
    switch (w) {
    case 1: return r.week1.layout;
    case 2: return r.week2.layout;
    case 3: return r.week3.layout;
    case 4: return r.week4.layout;
    case 5: return r.week5.layout;
    case 6: return r.week6.layout;
    case 7: return r.week7.layout;
    case 8: return r.week8.layout;
    case 9: return r.week9.layout;
    case 10: return r.week10.layout;
    case 11: return r.week11.layout;
    case 13: return r.week13.layout;
    case 14: return r.week14.layout;
    case 15: return r.week15.layout;
    case 16: return r.week16.layout;
    case 17: return r.week17.layout;
    case 18: return r.week18.layout;
    case 19: return r.week19.layout;
    case 20: case 23: return r.firstFanVote.layout;
    case 22: return r.week22.layout;
    case 24: return r.week24.layout;
    case 25: return r.week25.layout;
    case 26: return r.week26.layout;
    case 27: return r.week27.layout;
    case 28: return r.week28.layout;
    case 29: return r.week29.layout;
    case 30: return r.week30.layout;
    case 31: return r.week31.layout;
    case 32: return r.week32.layout;
    case 33: return r.week33.layout;
    case 35: return r.week35.layout;
    case 36: return r.week36.layout;
    case 37: return r.week37.layout;
    case 38: return r.week38.layout;
    case 39: return r.week39.layout;
    case 40: return r.week40.layout;
    case 41: return r.week41.layout;
    case 42: return r.week42.layout;
    case 44: return r.week44.layout;
    case 45: case 46: return r.abroadPreview.layout;
    case 47: case 49: return r.secondFanVote.layout;
    case 48: return r.week48.layout;
    case 50: return r.week50.layout;
    case 51: return r.week51.layout;
    // 99 matches no layout the main test accepts, so a week without a group fails there instead of
    // passing by chance.
    default: return 99;
    }
}

// Where the week's group lies in the record.
std::pair<size_t, size_t> WeekGroupSpan(uint32_t w)
{
// Expands to a braced offset and size, which the return statement turns into the pair. Both parts
// are worked out from the type alone, without a record object.
#define GATHER_SPAN(member) {offsetof(WeeklyFeatureRecord, member), sizeof(WeeklyFeatureRecord::member)}
    switch (w) {
    case 1: return GATHER_SPAN(week1);
    case 2: return GATHER_SPAN(week2);
    case 3: return GATHER_SPAN(week3);
    case 4: return GATHER_SPAN(week4);
    case 5: return GATHER_SPAN(week5);
    case 6: return GATHER_SPAN(week6);
    case 7: return GATHER_SPAN(week7);
    case 8: return GATHER_SPAN(week8);
    case 9: return GATHER_SPAN(week9);
    case 10: return GATHER_SPAN(week10);
    case 11: return GATHER_SPAN(week11);
    case 13: return GATHER_SPAN(week13);
    case 14: return GATHER_SPAN(week14);
    case 15: return GATHER_SPAN(week15);
    case 16: return GATHER_SPAN(week16);
    case 17: return GATHER_SPAN(week17);
    case 18: return GATHER_SPAN(week18);
    case 19: return GATHER_SPAN(week19);
    case 20: case 23: return GATHER_SPAN(firstFanVote);
    case 22: return GATHER_SPAN(week22);
    case 24: return GATHER_SPAN(week24);
    case 25: return GATHER_SPAN(week25);
    case 26: return GATHER_SPAN(week26);
    case 27: return GATHER_SPAN(week27);
    case 28: return GATHER_SPAN(week28);
    case 29: return GATHER_SPAN(week29);
    case 30: return GATHER_SPAN(week30);
    case 31: return GATHER_SPAN(week31);
    case 32: return GATHER_SPAN(week32);
    case 33: return GATHER_SPAN(week33);
    case 35: return GATHER_SPAN(week35);
    case 36: return GATHER_SPAN(week36);
    case 37: return GATHER_SPAN(week37);
    case 38: return GATHER_SPAN(week38);
    case 39: return GATHER_SPAN(week39);
    case 40: return GATHER_SPAN(week40);
    case 41: return GATHER_SPAN(week41);
    case 42: return GATHER_SPAN(week42);
    case 44: return GATHER_SPAN(week44);
    case 45: case 46: return GATHER_SPAN(abroadPreview);
    case 47: case 49: return GATHER_SPAN(secondFanVote);
    case 48: return GATHER_SPAN(week48);
    case 50: return GATHER_SPAN(week50);
    case 51: return GATHER_SPAN(week51);
    // An empty span: for a week with no group of its own, each nonzero byte before the preview
    // counts as stray.
    default: return {0, 0};
    }
#undef GATHER_SPAN
}

// Every week but the seasonal columns' writes slot 6 for page 2 at the top, with the height of its
// layout; the groups of other weeks stay zero. The subjects of each week against the world.
TEST_F(WeekGatherers, EveryWeeksGroupAgainstTheWorld)
{
    // Seed, save hash and screen balance are taken before the first opening and compared after the
    // last, so the whole run of weeks is covered by one check that gathering only reads.
    const uint32_t seed = RandomGetSeed();
    const uint64_t saved = HashSavePayloads();
    const ScreenBalance before = ScreenBalance::Take();
    // Read once for the whole loop, which is sound as long as opening a paper changes nothing; the
    // hash at the end confirms that.
    const std::vector<uint16_t> domestic = HorsesOf(0xB0000000);
    for (uint32_t w = 1; w <= 51; ++w) {
        // On such weeks the feature slot carries a seasonal column instead of a gathered story, so
        // there is no group to check.
        if (GetSeasonalColumnMessage(w, GetGameYear())) continue;
        SCOPED_TRACE("week " + std::to_string(w));
        const char* png = nullptr;
        // Static storage keeps the text behind the png pointer alive when the inner loop has
        // ended. Five weeks get pictures, one or more for several different layouts.
        static const std::string kNames[] = {"week5", "week20", "week24", "week39", "week51"};
        for (const std::string& n : kNames)
            if (n == "week" + std::to_string(w)) png = n.c_str();
        const Opening o = OpenWeek(w, png);
        const WeeklyFeatureRecord& r = o.record;
        EXPECT_EQ(o.present, 1u);
        EXPECT_EQ(o.page, 2u);
        EXPECT_EQ(o.scroll, 0);
        // Only the week's group is written.
        const auto [from, size] = WeekGroupSpan(w);
        // Looking at the record as raw bytes catches writes to any other week's group, including
        // ones that no check below would read.
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&r);
        size_t stray = 0;
        // The scan ends at the preview member, so what lies from there on is not judged. Inside
        // that range a nonzero byte is allowed only between from and from + size.
        for (size_t i = 0; i < offsetof(WeeklyFeatureRecord, preview); ++i)
            if ((i < from || i >= from + size) && bytes[i]) ++stray;
        EXPECT_EQ(stray, 0u);
        // The group's layout (the empty one only for a story that found nothing) sets the height.
        static const uint32_t kLayouts[52] = {0, 3, 1, 3, 3, 7, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 6, 0, 0, 6, 1, 1,
                                              3, 3, 7, 7, 7, 7, 1, 1, 0, 0, 0, 1, 7, 3, 4, 4, 1, 0, 1, 1, 1, 6, 7, 6, 7, 1};
        const uint32_t layout = WeekLayout(w, r);
        // Layout 5 is the empty page for the weeks that may find no subject. Week 17 may also give
        // 0, for a single new sire, and week 1 may give 2, when the second block is left out. Any
        // other difference from the table is a failure, and the number found is printed.
        EXPECT_TRUE(layout == kLayouts[w] || (layout == 5 && (w == 6 || w == 7 || w == 17 || w == 35 || w == 36 || w == 40 || w == 41)) ||
                    (w == 17 && layout == 0) || (w == 1 && layout == 2))
            << layout;
        EXPECT_EQ(o.featureHeight, GetFeatureSectionHeight(layout));
        const std::string title = ExpectedWeekTitle(w, r);
        // Weeks 24, 25, 30, 31, 37, 39 and 50 give no title here. Week 39's is checked in its own
        // case below.
        if (!title.empty()) {
            EXPECT_EQ(o.headline, title);
        }
        switch (w) {
        case 1: {
            // The window function gives the first of four consecutive jockey ids, so c to c + 3
            // are the candidates.
            const uint32_t c = GetFeatureJockeyWindow(GetGameYearMod10000());
            // Ranked by the sum of three abilities; the top jockey leads the story.
            const std::vector<uint16_t> j = Ranked(ListOf(ListJockeys, 0xB0000000, 400), [c](uint32_t id) { return id >= c && id <= c + 3; },
                                                   [](uint32_t id) { return GetJockeyAbility(id, 0) + GetJockeyAbility(id, 1) + GetJockeyAbility(id, 2); });
            // Stops the test before j[0] is read from an empty list.
            ASSERT_FALSE(j.empty());
            EXPECT_EQ(r.week1.top, j[0]);
            // The second block, of the other region's jockeys, only when there is one.
            std::vector<uint16_t> others;
            // Looks only at the other jockeys of the window and takes at most two whose region
            // differs from the top one's. They stay in order of ability, since j is already
            // ranked.
            for (size_t i = 1; i < j.size() && i < 4; ++i)
                if (GetJockeyRegion(j[i]) != GetJockeyRegion(j[0]) && others.size() < 2) others.push_back(j[i]);
            EXPECT_EQ(r.week1.otherRegion[0], others.empty() ? kFeatureNoJockey : others[0]);
            // Without the second block the page is laid out as 2 and is of another height than
            // with it, layout 3.
            EXPECT_EQ(o.featureHeight, GetFeatureSectionHeight(others.empty() ? 2 : 3));
            EXPECT_EQ(o.headline, Title(msg::kFeatureJockeyTitle, [&] { g_MessageEngine.SetJockeySubject(j[0], 0); }));
            break;
        }
        case 2: {
            // The first sire holds the best place of last year; the second and third by stud fee.
            const std::vector<uint16_t> stud = ListOf(ListStallions, 0x80000000, 450);
            // Starts one above 255, the worst place written in these tests, so the first stallion
            // looked at replaces it.
            uint32_t best = 256;
            for (uint16_t s : stud) best = std::min(best, GetStallionRankHistory(s, 0));
            ASSERT_LT(r.week2.first, 450);
            // Compares the place and not the id: when several sires share the best place one of
            // them is drawn, and any of them is right.
            EXPECT_EQ(GetStallionRankHistory(r.week2.first, 0), best);
            // The fee ranking is made once. The filters below pass the constant key 0, and the
            // stable sort then leaves the fee order as it is.
            const std::vector<uint16_t> byFee = Ranked(stud, [](uint32_t) { return true; }, GetStallionStudFee);
            // The second sire is the dearest other one with more than four local stud years; 450
            // if there is none.
            const std::vector<uint16_t> second = FirstOf(
                Ranked(byFee, [&](uint32_t s) { return s != r.week2.first && GetStallionLocalStudYears(s) > 4; }, [](uint32_t) { return 0u; }), 1, 450);
            EXPECT_EQ(r.week2.second, second[0]);
            // The third must differ from the first two and have 5 to 10 stud years in total. This
            // reads GetStallionStudYears, not the local count used for the second.
            const std::vector<uint16_t> third = FirstOf(Ranked(byFee, [&](uint32_t s) {
                const uint32_t y = GetStallionStudYears(s);
                return s != r.week2.first && s != second[0] && y >= 5 && y <= 10;
            }, [](uint32_t) { return 0u; }), 1, 450);
            EXPECT_EQ(r.week2.third, third[0]);
            // The none id has no fee to read, so the expected fee is 0 in that case.
            EXPECT_EQ(r.week2.secondFee, second[0] < 450 ? GetStallionStudFee(second[0]) : 0u);
            // The two best healthy runners by the sire; this pattern of filter, earnings key and
            // first two returns for owners and farms.
            EXPECT_EQ(Ids(r.week2.firstHorses, 2),
                      FirstOf(Ranked(domestic, [&](uint32_t h) { return GetRaceHorseSire(h) == r.week2.first && Healthy(h); }, EarningsKey), 2, 10000));
            EXPECT_EQ(o.headline, Title(msg::kFeatureSireTitle, [&] { g_MessageEngine.SetStallionSubject(r.week2.first, 0); }));
            break;
        }
        case 3: {
            // The owners by last year's place with more than four healthy runners, and their two best.
            const auto count = [&](uint32_t o2, bool healthy) {
                // One counter for two questions: all of an owner's runners, or the healthy ones
                // alone. The first is what the page prints and the second decides who may appear.
                return uint32_t(std::count_if(domestic.begin(), domestic.end(),
                                              [&](uint16_t h) { return GetRaceHorseOwner(h) == o2 && (!healthy || Healthy(h)); }));
            };
            // Sorted ascending, because a low number is a good place. An owner with exactly four
            // healthy runners is left out.
            const std::vector<uint16_t> owners = FirstOf(
                Ranked(ListOf(ListOwners, 0xB0000000, 238), [&](uint32_t o2) { return count(o2, true) > 4; },
                       [](uint32_t o2) { return GetOwnerRankHistory(o2, 0); }, true),
                3, 238);
            EXPECT_EQ(Ids(r.week3.owners, 3), owners);
            ASSERT_NE(owners[0], 238);
            // The printed count includes ailing horses although the choice ignored them, so it can
            // be larger than the healthy count.
            EXPECT_EQ(r.week3.horseCounts[0], count(owners[0], false));
            EXPECT_EQ(Ids(r.week3.firstHorses, 2),
                      FirstOf(Ranked(domestic, [&](uint32_t h) { return GetRaceHorseOwner(h) == owners[0] && Healthy(h); }, EarningsKey), 2, 10000));
            EXPECT_EQ(o.headline, Title(msg::kFeatureOwnerTitle, [&] { g_MessageEngine.SetOwnerSubject(owners[0], 0); }));
            break;
        }
        case 4: {
            // Farms follow the owners' rule with the breeder in place of the owner: more than four
            // healthy horses bred, ranked by last year's place.
            const auto bred = [&](uint32_t f) {
                return std::count_if(domestic.begin(), domestic.end(), [&](uint16_t h) { return GetRaceHorseBreeder(h) == f && Healthy(h); });
            };
            const std::vector<uint16_t> farms = FirstOf(Ranked(ListOf(ListFarms, 0xA0000000, 98), [&](uint32_t f) { return bred(f) > 4; },
                                                               [](uint32_t f) { return GetFarmRankHistory(f, 0); }, true),
                                                        3, 98);
            EXPECT_EQ(Ids(r.week4.farms, 3), farms);
            // The second farm's pair is compared, which also shows that each farm's horses are
            // kept apart from the leader's.
            EXPECT_EQ(Ids(r.week4.secondHorses, 2),
                      FirstOf(Ranked(domestic, [&](uint32_t h) { return GetRaceHorseBreeder(h) == farms[1] && Healthy(h); }, EarningsKey), 2, 10000));
            break;
        }
        case 5: {
            // The list is narrowed to class 6 and past age 3, because a horse of 3 has no years to
            // divide its earnings by and scores 0.
            const std::vector<uint16_t> colts = Ranked(HorsesOf(0xB0400000), [](uint32_t h) { return Open(h) && GetRaceHorseAge(h) > 3; },
                                                       GetAppealScore);
            EXPECT_EQ(Ids(r.week5.horses, 10), FirstOf(colts, 10, 10000));
            // Ends at the first none id; the places after it hold no horse whose score could be
            // asked for.
            for (uint32_t i = 0; i < 10 && r.week5.horses[i] < 10000; ++i) EXPECT_EQ(r.week5.scores[i], GetAppealScore(r.week5.horses[i]));
            EXPECT_EQ(o.featureHeight, GetFeatureSectionHeight(7));
            break;
        }
        case 9: case 10: case 11: {
            // Three weeks share one story with different horses and distances, so the variations
            // are picked here and one set of checks serves them all.
            const DistancePairsFeature& g = w == 9 ? r.week9 : w == 10 ? r.week10 : r.week11;
            const uint32_t flags = w == 9 ? 0xB0240000 : w == 10 ? 0xB0440000 : 0xB0020000;
            // The first and second distances are 1600 and 2400 for week 9, 2000 and 2400 for week
            // 10, and 2400 and 1600 for week 11.
            const uint32_t d1 = w == 9 ? 1600 : w == 10 ? 2000 : 2400, d2 = w == 11 ? 1600 : 2400;
            // Weeks 9 and 10 also ask for birth country 0; week 11 takes horses of any birth
            // country.
            const auto keep = [w](uint32_t h) { return Open(h) && Healthy(h) && (w == 11 || GetRaceHorseBirthCountry(h) == 0); };
            const std::vector<uint16_t> first = FirstOf(Ranked(HorsesOf(flags), keep, [d1](uint32_t h) { return GetRacePredictionScore(h, d1); }), 2, 10000);
            EXPECT_EQ(Ids(g.first, 2), first);
            std::vector<uint16_t> second = Ranked(HorsesOf(flags), keep, [d2](uint32_t h) { return GetRacePredictionScore(h, d2); });
            // A horse told at the first distance may not appear again at the second. Removing it
            // before FirstOf lets the next best move up, instead of leaving a gap in the pair.
            second.erase(std::remove_if(second.begin(), second.end(), [&](uint16_t h) { return h == first[0] || h == first[1]; }), second.end());
            EXPECT_EQ(Ids(g.second, 2), FirstOf(second, 2, 10000));
            break;
        }
        case 13: case 14: case 15: case 16: {
            const YearlingFourFeature& g = w == 13 ? r.week13 : w == 14 ? r.week14 : w == 15 ? r.week15 : r.week16;
            // The ten dearest sires by fee divide the yearlings: weeks 13 and 14 take foals of
            // these ten, weeks 15 and 16 foals of the others.
            const std::vector<uint16_t> top = FirstOf(Ranked(ListOf(ListStallions, 0x80000000, 450), [](uint32_t) { return true; }, GetStallionStudFee), 10, 450);
            const bool topSires = w <= 14;
            // The low bit of the week picks the flags, so 13 and 15 list one sex and 14 and 16 the
            // other.
            const std::vector<uint16_t> young = Ranked(ListOf(ListFoals, (w & 1) ? 0x85000000 : 0x84800000, 2400), [&](uint32_t f) {
                const uint32_t s = GetFoalSire(f);
                const bool inTop = std::find(top.begin(), top.end(), s) != top.end();
                // Outside the top ten the sire must also be a home one. The test against 450
                // stands before the lookup, so a foal with no sire is dropped without asking the
                // stallion table about the none id.
                return topSires ? inTop : !inTop && s < 450 && IsStallionDomestic(s);
            }, GetFoalValue);
            EXPECT_EQ(Ids(g.youngHorses, 4), FirstOf(young, 4, 2400));
            break;
        }
        case 18: case 19: {
            // The last argument is true for week 19, so the same list is read from the fewest
            // matings up, while week 18 reads it from the most down.
            const std::vector<uint16_t> s = Ranked(ListOf(ListStallions, 0x80000000, 450), [](uint32_t) { return true; },
                                                   GetStallionMatingsThisSeason, w == 19);
            EXPECT_EQ(Ids(w == 18 ? r.week18.stallions : r.week19.stallions, 3), FirstOf(s, 3, 450));
            if (w == 18) {
                // The mares booked to the busiest sire, by price. s[0] is an element of the ranked
                // list, so this relies on the stud list not being empty.
                const std::vector<uint16_t> mares = Ranked(ListOf(ListBroodmares, 0x80000000, 2310),
                                                           [&](uint32_t m) { return GetBroodmareMate(m) == s[0]; }, GetBroodmarePrice);
                EXPECT_EQ(Ids(r.week18.firstMares, 2), FirstOf(mares, 2, 2310));
            }
            break;
        }
        case 20: case 47: {
            // The vote itself is not worked out again here. The check is that the right one of the
            // two groups was filled, with its layout and with a title naming its leader.
            const FanVoteFeature& g = w == 20 ? r.firstFanVote : r.secondFanVote;
            EXPECT_EQ(g.layout, 6u);
            EXPECT_EQ(o.headline, HorseTitle(w == 20 ? msg::kFeatureFirstFanVoteInterimTitle : msg::kFeatureSecondFanVoteInterimTitle, g.leaders[0]));
            break;
        }
        case 22: {
            const uint32_t parity = GetGameYear() & 1;
            // Wins on heavy ground are shifted up 24 bits, so one win adds 16777216 and outweighs
            // any earnings key here. The earnings limit keeps that true: a horse of 7 has earned
            // about 30000 at most, which gives a key near 90000.
            const std::vector<uint16_t> h = Ranked(HorsesOf(0xB0020000), [&](uint32_t id) {
                const uint32_t age = GetRaceHorseAge(id);
                // Ids of the year's parity alone are considered, so a horse cannot be the subject
                // two years running. The earnings are averaged over the years past age 4: a horse
                // of 6 with 20000 earned comes to 10000 and is just kept.
                return Open(id) && (id & 1) == parity && GetRaceHorseTotalEarnings(id) / (age - 4) <= 10000;
            }, [](uint32_t id) { return EarningsKey(id) + (GetHeavyGroundWins(id).wins << 24); });
            EXPECT_EQ(r.week22.horse, h.empty() ? 10000 : h[0]);
            EXPECT_EQ(r.week22.horse & 1, parity);
            break;
        }
        case 26: case 27: {
            const RankingLeadersFeature& g = w == 26 ? r.week26 : r.week27;
            EXPECT_EQ(g.layout, 3u);
            // A real owner id is below 238 and a real jockey id below 400, so this shows that the
            // first place is filled and not the none id.
            EXPECT_LT(g.first[0], w == 26 ? 238 : 400);
            // These two titles name no subject, so the plain message is compared.
            EXPECT_EQ(o.headline, Title(w == 26 ? msg::kFeatureOwnerBreederHalfTitle : msg::kFeatureJockeyTrainerHalfTitle));
            break;
        }
        case 32: case 33: {
            // Graded winners that are healthy and have a regular race ahead, ranked by this year's
            // earnings and not by the usual weighted key. The headline names that next race, which
            // is why one is required.
            const std::vector<uint16_t> h = Ranked(HorsesOf(w == 32 ? 0xB0220000 : 0xB0420000), [](uint32_t id) {
                const uint16_t next = uint16_t(GetRaceHorseNextRace(id));
                return Healthy(id) && IsRaceHorseGradedWinner(id) && IsRaceCodeValid(next) && IsRaceCodeRegular(next);
            }, GetRaceHorseYearEarnings);
            EXPECT_EQ(Ids((w == 32 ? r.week32 : r.week33).horses, 4), FirstOf(h, 4, 10000));
            break;
        }
        case 36: {
            // Looks for horses close to a first big win: at least two graded wins, a start in a G1
            // but no win there, and growth still in reserve. They are ranked by speed, and the
            // ailment code has to be 0.
            const std::vector<uint16_t> h = Ranked(HorsesOf(0xB0024000), [](uint32_t id) {
                const uint16_t next = uint16_t(GetRaceHorseNextRace(id));
                return GetRaceHorseAilment(id) == 0 && IsRaceCodeValid(next) && IsRaceCodeRegular(next) && GetRaceHorseGrowthReserve(id) > 0 &&
                       CountHorseGradedWins(id) > 1 && CountHorseG1Starts(id) > 0 && !IsRaceHorseG1Winner(id);
            }, GetRaceHorseSpeed);
            EXPECT_EQ(Ids(r.week36.horses, 3), FirstOf(h, 3, 10000));
            // The count stops at the three places of the record, however many horses qualify.
            EXPECT_EQ(r.week36.count, std::min<size_t>(h.size(), 3));
            EXPECT_EQ(r.week36.layout, h.empty() ? 5u : 0u);
            EXPECT_EQ(o.headline, h.empty() ? Title(msg::kFeatureAutumnHopeNoneTitle) : HorseTitle(msg::kFeatureAutumnHopeTitle, h[0]));
            break;
        }
        case 39: {
            // Ranks owners by the wins still missing to the next hundred, divided by their scale
            // plus one. With 287 wins and scale 1 that is 13 / 2 = 6; with exactly 300 wins and
            // scale 0 it is 100, the farthest away. The division is whole, so ties are common and
            // fall to list order.
            const std::vector<uint16_t> owners = Ranked(ListOf(ListOwners, 0xB0000000, 238), [&](uint32_t o2) {
                return std::count_if(domestic.begin(), domestic.end(), [&](uint16_t h) { return GetRaceHorseOwner(h) == o2; }) >= 5;
            }, [](uint32_t o2) { return (100 - GetOwnerWins(o2) % 100) / (GetOwnerScale(o2) + 1); }, true);
            EXPECT_EQ(Ids(r.week39.owners, 2), FirstOf(owners, 2, 238));
            ASSERT_FALSE(owners.empty());
            // The best horse is one of the owner's with the best earnings key.
            const std::vector<uint16_t> best = Ranked(domestic, [&](uint32_t h) { return GetRaceHorseOwner(h) == owners[0]; }, EarningsKey);
            ASSERT_FALSE(best.empty());
            EXPECT_EQ(GetRaceHorseOwner(r.week39.ownerHorses[0]), owners[0]);
            // Keys are compared instead of ids because two horses of the owner can share the best
            // key.
            EXPECT_EQ(EarningsKey(r.week39.ownerHorses[0]), EarningsKey(best[0]));
            EXPECT_EQ(o.headline, Title(msg::kFeatureRoundWinsTitle, [&] {
                          g_MessageEngine.SetOwnerSubject(owners[0], 0);
                          // The round number announced: 287 wins give 300, and exactly 300 give
                          // 400, in step with the key above, which counts 100 wins missing there.
                          g_MessageEngine.SetNumber(GetOwnerWins(owners[0]) / 100 * 100 + 100, 0);
                      }));
            break;
        }
        case 42: {
            // Dirt G1 winners first, then dirt G2 and G3 winners, then the rest, each by earnings key.
            const auto dirtWin = [](uint32_t h, int g1) {
                bool won = false;
                // Goes through the horse's past races and remembers whether any of them was a win
                // of the wanted kind.
                WalkHorseHistory(h, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t) {
                    const uint16_t id = RaceCodeToIndex(code);
                    // Places count from 0, so place 0 is the winner. The flag g1 selects between
                    // G1 wins and wins in G2 or G3.
                    if (place == 0 && IsRaceDirt(id) && (g1 ? IsRaceG1(id) : (IsRaceG2(id) || IsRaceG3(id)))) won = true;
                    return 0;
                });
                return won;
            };
            // The next race must be a regular one on dirt. The validity checks stand first in the
            // chain, so an empty code is not converted to an index.
            const std::vector<uint16_t> all = Ranked(domestic, [](uint32_t h) {
                const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
                return Open(h) && Healthy(h) && IsRaceCodeValid(next) && IsRaceCodeRegular(next) && IsRaceDirt(RaceCodeToIndex(next));
            }, EarningsKey);
            std::vector<uint16_t> expected;
            // Three passes over one list that is already in earnings order: G1 winners, then G2
            // and G3 winners, then everyone. The search in expected keeps a horse from being added
            // twice, and within each pass the earnings order is kept.
            for (int tier = 0; tier < 3; ++tier)
                for (uint16_t h : all)
                    if (std::find(expected.begin(), expected.end(), h) == expected.end() &&
                        (tier == 2 || dirtWin(h, tier == 0)))
                        expected.push_back(h);
            EXPECT_EQ(Ids(r.week42.horses, 4), FirstOf(expected, 4, 10000));
            break;
        }
        case 45: case 46: case 37: case 8: {
            // Each of these weeks looks ahead to one race abroad, given by its code.
            const uint16_t race = w == 45 ? 0xBE60 : w == 46 ? 0xBE40 : w == 37 ? 0x9DB8 : 0x3238;
            // Week 8 judges its runners at a fixed 2000; the others use the race's own distance.
            const uint32_t d = w == 8 ? 2000 : GetRaceDistance(RaceCodeToIndex(race));
            // The foreign entrants of that race, ranked by predicted score. For week 37 the list
            // is not compared here, since TheRacesAbroadAndTheirEntrants builds its cases one by
            // one.
            const std::vector<uint16_t> away = Ranked(HorsesOf(w == 8 ? 0x8F000000 : 0x0F000000),
                                                      [race](uint32_t h) { return IsSameRace(uint16_t(GetRaceHorseNextRace(h)), race); },
                                                      [d](uint32_t h) { return GetRacePredictionScore(h, d); });
            if (w >= 45) {
                EXPECT_EQ(Ids(o.record.abroadPreview.horses, 4), FirstOf(away, 4, 10000));
            }
            if (w == 8) {
                EXPECT_EQ(Ids(r.week8.foreign, 2), FirstOf(away, 2, 10000));
            }
            break;
        }
        case 44: {
            // Every horse taken is of a class 0..7 (geldings with the colts a year older).
            for (uint16_t h : r.week44.horses) {
                if (h == 10000) continue;
                // Two classes for each age from 5 to 8. Sex 0 at age 5 gives 0 and sex 1 at age 8
                // gives 7; a gelding, sex 2, at age 7 gives 2 + 14 - 10 = 6, the same as sex 0 at
                // age 8. The signed casts let a horse that is too young come out negative instead
                // of wrapping.
                const int32_t c = int32_t(GetRaceHorseSex(h)) + 2 * int32_t(GetRaceHorseAge(h)) - 10;
                EXPECT_TRUE(c >= 0 && c <= 7) << h;
            }
            EXPECT_NE(r.week44.horses[0], 10000);
            break;
        }
        case 51: {
            // One sum for each horse id, so points from several of the races add up.
            std::vector<uint32_t> points(10000, 0);
            for (uint16_t race : {0x3238, 0x7438, 0x8198, 0x8C38, 0x9178, 0xA5D8, 0xAC38, 0xB058, 0xB018, 0xBE60, 0xC5B8})
                for (uint32_t p = 0; p < std::min<uint32_t>(GetResultRunnerCount(race, 0), 6); ++p) {
                    const uint32_t h = GetResultHorse(race, p, 0);
                    // Ids from 10000 on stand for no horse and must not index the table.
                    if (h < 10000) points[h] += GetBigRacePlacePoints(p);
                }
            // All ids in rising order instead of a list query. A horse that scored counts whether
            // or not a query would list it, and equal points go to the lower id.
            std::vector<uint16_t> all(10000);
            for (uint32_t h = 0; h < 10000; ++h) all[h] = uint16_t(h);
            const std::vector<uint16_t> top = Ranked(all, [&](uint32_t h) { return points[h] > 0; }, [&](uint32_t h) { return points[h]; });
            EXPECT_EQ(Ids(r.week51.horses, 3), FirstOf(top, 3, 10000));
            break;
        }
        default: break;
        }
    }
    // The week put back: only the date the test moved may differ.
    GatherSetWeek(8);
    // The week had to be restored before this point, since the date is part of the save and would
    // change the hash. Week 8 is where the 60 simulated weeks ended.
    EXPECT_EQ(RandomGetSeed(), seed);
    EXPECT_EQ(HashSavePayloads(), saved);
    const ScreenBalance after = ScreenBalance::Take();
    EXPECT_TRUE(after == before) << after.DifferenceFrom(before);
}

// Two openings of a week with ties drawn for give the same record; the game's generator is left
// as it was. Week 2 with two sires tied for last year's first place.
TEST_F(WeekGatherers, TwoOpeningsOfAWeekAgree)
{
    const std::vector<uint16_t> stud = ListOf(ListStallions, 0x80000000, 450);
    ASSERT_GE(stud.size(), 2u);
    // Everyone is sent to the back first, so the two zeros written next are the only tie for first
    // place.
    for (uint16_t s : stud) SetStallionRankHistory(s, 0, 255);
    SetStallionRankHistory(stud[0], 0, 0);
    SetStallionRankHistory(stud[1], 0, 0);
    const uint32_t seed = RandomGetSeed();
    // The best value kept by the stallion query is shared state; the openings have to leave it as
    // they found it, like the seed.
    const uint32_t best = g_QueryBest[kQueryStallions];
    for (uint32_t w : {2u, 5u, 22u, 39u, 44u, 51u}) {
        const Opening a = OpenWeek(w), b = OpenWeek(w);
        // Every byte is compared, which works because OpenWeek copies the record whole.
        EXPECT_EQ(std::memcmp(&a.record, &b.record, sizeof a.record), 0) << w;
        EXPECT_EQ(a.headline, b.headline) << w;
        if (w == 2) {
            // Either of the tied sires is a correct answer. What the test demands is that both
            // openings draw the same one.
            EXPECT_TRUE(a.record.week2.first == stud[0] || a.record.week2.first == stud[1]);
        }
    }
    EXPECT_EQ(RandomGetSeed(), seed);
    EXPECT_EQ(g_QueryBest[kQueryStallions], best);
}

// The yearlings of weeks 13..16 and 28..31: the world's two-year-olds made this year's foals.
TEST_F(WeekGatherers, TheYearlingsOfSpringAndSummer)
{
    for (uint16_t f : ListOf(ListFoals, 0x82000000, 2400)) SetFoalAge(f, 1);
    // Worked out before the loop because opening papers does not change the fees; weeks 13 to 16
    // use it to split the foals by sire.
    const std::vector<uint16_t> top =
        FirstOf(Ranked(ListOf(ListStallions, 0x80000000, 450), [](uint32_t) { return true; }, GetStallionStudFee), 10, 450);
    for (uint32_t w : {13u, 14u, 15u, 16u, 28u, 29u, 30u, 31u}) {
        SCOPED_TRACE("week " + std::to_string(w));
        const Opening o = OpenWeek(w);
        // The parity turns round between the seasons: 13 and 15 are colt weeks, then 28 and 30,
        // while 14, 16, 29 and 31 are for fillies. Week 29 is odd but not below 20, so it comes
        // out false.
        const bool colts = (w & 1) == 1 ? (w < 20) : (w >= 28 && (w & 1) == 0);
        const std::vector<uint16_t> foals = ListOf(ListFoals, colts ? 0x85000000 : 0x84800000, 2400);
        // Without a foal to list, each expected place would be a none id and the comparison would
        // prove little.
        ASSERT_FALSE(foals.empty());
        if (w <= 16) {
            const YearlingFourFeature& g = w == 13 ? o.record.week13 : w == 14 ? o.record.week14 : w == 15 ? o.record.week15 : o.record.week16;
            const std::vector<uint16_t> young = Ranked(foals, [&](uint32_t f) {
                const uint32_t s = GetFoalSire(f);
                const bool inTop = std::find(top.begin(), top.end(), s) != top.end();
                return w <= 14 ? inTop : !inTop && s < 450 && IsStallionDomestic(s);
            }, GetFoalValue);
            EXPECT_EQ(Ids(g.youngHorses, 4), FirstOf(young, 4, 2400));
            EXPECT_EQ(o.featureHeight, GetFeatureSectionHeight(1));
        } else {
            const YoungTenFeature& g = w == 28 ? o.record.week28 : w == 29 ? o.record.week29 : w == 30 ? o.record.week30 : o.record.week31;
            // Weeks 28 and 29 take foals of owners 58 to 237 by value. Weeks 30 and 31 take foals
            // with acquisition code 3, by the price paid for them.
            const std::vector<uint16_t> young =
                w <= 29 ? Ranked(foals, [](uint32_t f) { return GetFoalOwner(f) >= 58 && GetFoalOwner(f) < 238; }, GetFoalValue)
                        : Ranked(foals, [](uint32_t f) { return GetFoalAcquisition(f) == 3; }, GetFoalPurchasePrice);
            EXPECT_EQ(Ids(g.youngHorses, 10), FirstOf(young, 10, 2400));
            EXPECT_EQ(o.featureHeight, GetFeatureSectionHeight(7));
            // ExpectedWeekTitle has no rule for weeks 30 and 31, so their titles are checked here.
            // They need a first foal, both for the name and for the price in the number.
            if (w >= 30 && !young.empty()) {
                EXPECT_EQ(o.headline, Title(w == 30 ? msg::kFeatureSaleColtTitle : msg::kFeatureSaleFillyTitle, [&] {
                              g_MessageEngine.SetFoalSubject(young[0], 0);
                              g_MessageEngine.SetNumber(GetFoalPurchasePrice(young[0]), 0);
                          }));
            }
        }
    }
}

// The appeal score rule by rule on one colt made plain (no points at all), then each rule alone;
// a colt of age 3 has no score.
TEST_F(WeekGatherers, TheAppealScoreRuleByRule)
{
    // Age 5 is chosen because the score divides earnings by the years past 3, which is 2 here and
    // makes the expected numbers easy to work out.
    const std::vector<uint16_t> colts = Ranked(HorsesOf(0xB0400000), [](uint32_t h) { return GetRaceHorseAge(h) == 5; }, EarningsKey);
    ASSERT_FALSE(colts.empty());
    // Two ids for one colt: looks and character are written to the ability record a, races and
    // parents to the horse h.
    const uint32_t h = colts[0], a = GetRaceHorseAbilityId(h);
    uint32_t domesticSire = 450, foreignSire = 450;
    // The conditional picks which variable to assign, so each ends up with the last stallion of
    // its kind. It stays at 450 if the world has none.
    for (uint16_t s : ListOf(ListStallions, 0, 450)) (GetStallionBirthCountry(s) == 0 ? domesticSire : foreignSire) = s;
    ASSERT_LT(domesticSire, 450u);
    // Puts the colt back to a state worth no points. It sets each field that a case below may
    // touch, so a new case has to have its field reset here too.
    const auto plain = [&] {
        SetAbilityBirthCountry(a, 1);
        SetAbilityCoatColour(a, 0);
        SetAbilityFaceMarking(a, 0);
        for (uint32_t k = 0; k < 4; ++k) SetAbilityLegMarking(a, k, 0);
        SetAbilityTemperament(a, 1);
        SetAbilityTemperament2(a, 1);
        SetAbilityHealth(a, 2);
        SetAbilityHealth2(a, 2);
        SetAbilityGuts(a, 2);
        SetAbilitySurfaceAptitude(a, 1);
        SetRaceHorseQuirk1(h, 0);
        SetRaceHorseDam(h, 2310);
        SetRaceHorseSire(h, domesticSire);
        // One turf win, index 0, and nothing at the other finishes, so the colt has a win but no
        // placings to earn points by.
        for (uint32_t k = 0; k < 4; ++k) {
            SetRaceHorseTurfFinishes(h, k, k == 0 ? 1 : 0);
            SetRaceHorseDirtFinishes(h, k, 0);
        }
        SetRaceHorseG1Wins(h, 1);
        // At age 5 this is 2500 for each year past 3, and the score is points times 2500 / 10: one
        // point gives 250, the white coat's 10 give 2500.
        SetRaceHorseTotalEarnings(h, 5000);
    };
    // A single change to the plain colt and the points it should bring by itself.
    struct Case {
        const char* rule;
        std::function<void()> change;
        uint32_t points;
    };
    // Because the plain colt has no points, each total comes from that row alone. Some rows join
    // two fields: temperaments of 3 and 0 bring 4 together, and two placings to one win, one on
    // turf and one on dirt, bring 5. The foreign sire row expects 0 if the world holds no such
    // sire.
    const std::vector<Case> cases = {
        {"plain", [] {}, 0},
        {"home-bred", [&] { SetAbilityBirthCountry(a, 0); }, 2},
        {"chestnut", [&] { SetAbilityCoatColour(a, 2); }, 1},
        {"grey", [&] { SetAbilityCoatColour(a, 7); }, 3},
        {"white", [&] { SetAbilityCoatColour(a, 9); }, 10},
        {"face 18", [&] { SetAbilityFaceMarking(a, 18); }, 1},
        {"face 8", [&] { SetAbilityFaceMarking(a, 8); }, 0},
        {"face 13", [&] { SetAbilityFaceMarking(a, 13); }, 3},
        {"face 20", [&] { SetAbilityFaceMarking(a, 20); }, 5},
        {"one leg", [&] { SetAbilityLegMarking(a, 2, 1); }, 1},
        {"three legs", [&] { for (uint32_t k = 0; k < 3; ++k) SetAbilityLegMarking(a, k, 1); }, 3},
        {"four legs", [&] { for (uint32_t k = 0; k < 4; ++k) SetAbilityLegMarking(a, k, 1); }, 5},
        {"temperaments at the ends", [&] { SetAbilityTemperament(a, 3); SetAbilityTemperament2(a, 0); }, 4},
        {"health and guts", [&] { SetAbilityHealth2(a, 1); SetAbilityHealth(a, 0); SetAbilityGuts(a, 1); }, 4},
        {"dirt", [&] { SetAbilitySurfaceAptitude(a, 2); }, 1},
        {"turf", [&] { SetAbilitySurfaceAptitude(a, 0); }, 3},
        {"quirk overcome", [&] { SetRaceHorseQuirk1(h, 1); }, 1},
        {"quirk", [&] { SetRaceHorseQuirk1(h, 2); }, 3},
        {"foreign sire", [&] { if (foreignSire < 450) SetRaceHorseSire(h, foreignSire); }, foreignSire < 450 ? 5u : 0u},
        {"placed as often as won", [&] { SetRaceHorseTurfFinishes(h, 2, 1); }, 3},
        {"placed twice per win", [&] { SetRaceHorseTurfFinishes(h, 1, 1); SetRaceHorseDirtFinishes(h, 2, 1); }, 5},
    };
    for (const Case& c : cases) {
        // The colt is reset before each change, or the points of the earlier rows would add up.
        plain();
        c.change();
        EXPECT_EQ(GetAppealPoints(h), c.points) << c.rule;
        // Age 5: the earnings per year past 3 weigh the points.
        EXPECT_EQ(GetAppealScore(h), c.points * (5000 / 2) / 10) << c.rule;
    }
    plain();
    // White is worth 10 points, so a score of 0 below can come only from the age.
    SetAbilityCoatColour(a, 9);
    // The age field holds years above 3, so 0 makes the colt 3 years old, with no year past 3 to
    // average over.
    SetRaceHorseAgeField(h, 0);
    ASSERT_EQ(GetRaceHorseAge(h), 3u);
    EXPECT_EQ(GetAppealScore(h), 0u);
}

// Week 1's window of four jockeys by the game year.
TEST_F(WeekGatherers, TheJockeysWindowMovesWithTheYear)
{
    // One year moves the window on by four ids, from 116 to 120, so no jockey appears in both
    // years. Years 31 and 10031 give the same window, as the year is taken modulo 10000.
    for (auto [year, first] : {std::pair{0u, 116u}, {1u, 120u}, {31u, 0u}, {10031u, 0u}}) EXPECT_EQ(GetFeatureJockeyWindow(year), first) << year;
}

// Week 1 with the four jockeys of the year's window in one region: the top jockey's block alone
// (layout 2), none of the other region; with the others in the other region, both blocks.
TEST_F(WeekGatherers, TheJockeysOfTheOtherRegion)
{
    const uint32_t c = GetFeatureJockeyWindow(GetGameYearMod10000());
    // All four share region 0, so whoever comes top there is no jockey for the second block.
    for (uint32_t j = c; j <= c + 3; ++j) ASSERT_EQ(SetJockeyRegion(j, 0), 1) << j;
    const Opening one = OpenWeek(1);
    const uint32_t top = one.record.week1.top;
    ASSERT_GE(top, c);
    ASSERT_LE(top, c + 3);
    EXPECT_EQ(one.record.week1.otherRegion[0], kFeatureNoJockey);
    EXPECT_EQ(one.record.week1.layout, 2u);
    EXPECT_EQ(one.featureHeight, GetFeatureSectionHeight(2));
    // The top jockey stays where he is and the rest move, which leaves at least one jockey for the
    // second block.
    for (uint32_t j = c; j <= c + 3; ++j)
        if (j != top) SetJockeyRegion(j, 1);
    const Opening two = OpenWeek(1);
    // Region has no part in the ability sum, so the same jockey still leads.
    EXPECT_EQ(two.record.week1.top, top);
    EXPECT_NE(two.record.week1.otherRegion[0], kFeatureNoJockey);
    EXPECT_EQ(two.record.week1.layout, 3u);
    EXPECT_EQ(two.featureHeight, GetFeatureSectionHeight(3));
}

// Week 17: no new sire (layout 5, 27040), one (layout 0, the second 450), two (layout 1, by fee).
TEST_F(WeekGatherers, TheNewSiresOfTheSeason)
{
    const std::vector<uint16_t> stud = ListOf(ListStallions, 0x80000000, 450);
    ASSERT_GE(stud.size(), 2u);
    // With no matings at all no sire can qualify, whatever its stud years; this also clears those
    // the simulation had booked.
    for (uint16_t s : stud) SetStallionMatingsThisSeason(s, 0);
    Opening o = OpenWeek(17);
    EXPECT_EQ(Ids(o.record.week17.sires, 2), (std::vector<uint16_t>{450, 450}));
    EXPECT_EQ(o.record.week17.layout, 5u);
    EXPECT_EQ(o.featureHeight, GetFeatureSectionHeight(5));
    EXPECT_EQ(o.headline, Title(msg::kFeatureNewSireNoneTitle));

    const uint16_t cheap = stud[0], dear = stud[1];
    for (uint16_t s : {cheap, dear}) {
        // Zero stud years mark a sire as new. Together with at least two matings this season that
        // makes it eligible.
        SetStallionStudYears(s, 0);
        SetStallionMatingsThisSeason(s, 2);
    }
    SetStallionMatingsThisSeason(dear, 1);  // one mating is not enough
    // The fee levels are set far apart, so the order by fee in the last part is certain.
    SetStallionFeeLevel(cheap, 10);
    SetStallionFeeLevel(dear, 40);
    o = OpenWeek(17);
    EXPECT_EQ(Ids(o.record.week17.sires, 2), (std::vector<uint16_t>{cheap, 450}));
    EXPECT_EQ(o.record.week17.layout, 0u);
    // There is no second sire, so his mares are none ids as well.
    EXPECT_EQ(Ids(o.record.week17.secondMares, 2), (std::vector<uint16_t>{2310, 2310}));
    EXPECT_EQ(o.headline, Title(msg::kFeatureNewSireTitle, [&] { g_MessageEngine.SetStallionSubject(cheap, 0); }));

    // The dearer sire now has enough matings. He takes first place by fee and pushes the cheaper
    // one to second.
    SetStallionMatingsThisSeason(dear, 3);
    // Two mares booked to the dearer sire, the costlier first.
    const std::vector<uint16_t> mares = ListOf(ListBroodmares, 0x80000000, 2310);
    ASSERT_GE(mares.size(), 3u);
    SetBroodmareMate(mares[0], dear);
    SetBroodmareMate(mares[1], dear);
    SetBroodmarePrice(mares[0], 100);
    SetBroodmarePrice(mares[1], 300);
    o = OpenWeek(17);
    EXPECT_EQ(Ids(o.record.week17.sires, 2), (std::vector<uint16_t>{dear, cheap}));
    EXPECT_EQ(o.record.week17.layout, 1u);
    // Ranked over all mares and not just the two booked above, since the simulated season may
    // already have sent others to this sire.
    const std::vector<uint16_t> booked =
        Ranked(mares, [&](uint32_t m) { return GetBroodmareMate(m) == dear; }, GetBroodmarePrice);
    EXPECT_EQ(Ids(o.record.week17.firstMares, 2), FirstOf(booked, 2, 2310));
    // Checks the order from the record alone: the costlier mare has to stand first.
    EXPECT_EQ(GetBroodmarePrice(o.record.week17.firstMares[0]) >= GetBroodmarePrice(o.record.week17.firstMares[1]), true);
}

// Results written for a race of this year: the finishers in order (10000 for an empty place).
void WriteGatherResult(uint16_t race, const std::vector<uint32_t>& horses, uint32_t runners)
{
    // The record is cleared before it is fetched for writing, so nothing from the simulated season
    // remains in it.
    ClearResultRecord(race, 0);
    uint8_t* r = GetResultRecordForWrite(race, 0);
    ASSERT_NE(r, nullptr);
    ClearResultRecordBytes(r);
    // Places count from 0. The list may be shorter than the field, because the runner count is
    // written separately below.
    for (uint32_t i = 0; i < horses.size(); ++i) result_record::SetHorse(r, i, horses[i]);
    result_record::SetRunners(r, runners);
}

// Weeks 24 and 25: one winner of both races, a short-table double winner, two winners.
TEST_F(WeekGatherers, TheTwoRaceStory)
{
    constexpr uint16_t kFirst = 0x3A68, kSecond = 0x5260;
    // Ids 10 to 14 are ordinary horses and 5000 is the one of the short table, which the story
    // treats differently.
    const uint32_t a = 10, b = 11, c = 12, d = 13, shortHorse = 5000, e = 14;
    WriteGatherResult(kFirst, {a, shortHorse, b, c}, 5);
    WriteGatherResult(kSecond, {a, b, shortHorse, d}, 5);
    TwoRaceStory s = BuildTwoRaceStory(kFirst, kSecond);
    // Horse 10 won both races and takes the first place. Horse 5000 is passed over, so 11 is the
    // next from the first race; in the second, 11 is already told and 5000 passed over again,
    // which leaves 13. The last place stays empty.
    EXPECT_EQ(Ids(s.horses, 4), (std::vector<uint16_t>{uint16_t(a), uint16_t(b), uint16_t(d), 10000}));
    EXPECT_EQ(s.doubleWinner, 1u);
    // The viewer has to reach the same story from the same results when it gathers week 24 itself.
    Opening o = OpenWeek(24);
    EXPECT_EQ(o.record.week24.doubleWinner, 1u);
    EXPECT_EQ(o.headline, HorseTitle(msg::kFeatureFillyDoubleTitle, a));

    // A short-table horse won both: told as a double, laid out as two winners.
    WriteGatherResult(kFirst, {shortHorse, a, b}, 5);
    WriteGatherResult(kSecond, {shortHorse, c, a, d}, 5);
    s = BuildTwoRaceStory(kFirst, kSecond);
    // Both winner places hold the same horse here. The others are 10, second in the first race,
    // and 12, second in the second.
    EXPECT_EQ(Ids(s.horses, 4), (std::vector<uint16_t>{uint16_t(shortHorse), uint16_t(shortHorse), uint16_t(a), uint16_t(c)}));
    EXPECT_EQ(s.doubleWinner, 0u);
    o = OpenWeek(24);
    EXPECT_EQ(o.headline, HorseTitle(msg::kFeatureFillyDoubleTitle, shortHorse));

    // Two different winners, 10 and 14. Horse 11 comes from the first race; in the second, 10 and
    // 11 are already told, so 12 is taken.
    WriteGatherResult(kFirst, {a, b, c}, 5);
    WriteGatherResult(kSecond, {e, a, b, c, d}, 5);
    o = OpenWeek(24);
    EXPECT_EQ(Ids(o.record.week24.horses, 4), (std::vector<uint16_t>{uint16_t(a), uint16_t(e), uint16_t(b), uint16_t(c)}));
    EXPECT_EQ(o.record.week24.doubleWinner, 0u);
    // With two winners the title names the first race's winner.
    EXPECT_EQ(o.headline, HorseTitle(msg::kFeatureFillyClassicsTitle, a));
}

// Week 51: 12, 6, 4, 3, 2 and 1 points for a six-runner field, five places for a field of five,
// the best race the one that gave most, and none ids where fewer than three horses scored.
TEST_F(WeekGatherers, TheYearsBigRacePoints)
{
    static constexpr uint16_t kRaces[] = {0x3238, 0x7438, 0x8198, 0x8C38, 0x9178, 0xA5D8, 0xAC38, 0xB058, 0xB018, 0xBE60, 0xC5B8};
    // The simulated year may have results for these races, and they would add points of their own,
    // so all eleven are cleared first.
    for (uint16_t race : kRaces) ClearResultRecord(race, 0);
    WriteGatherResult(0x3238, {100, 10000, 10000, 10000, 10000, 10000}, 6);
    // An empty winner's place gives its 12 points to nobody; horse 200 still gets the 6 for
    // second.
    WriteGatherResult(0x7438, {10000, 200, 10000, 10000, 10000, 10000}, 6);
    uint16_t h[3], races[3];
    uint32_t p[3];
    SelectBigRacePoints(h, p, races);
    EXPECT_EQ(Ids(h, 3), (std::vector<uint16_t>{100, 200, 10000}));
    EXPECT_EQ(std::vector<uint32_t>(p, p + 3), (std::vector<uint32_t>{12, 6, 0}));
    EXPECT_EQ(std::vector<uint16_t>(races, races + 3),
              (std::vector<uint16_t>{RaceCodeToIndex(0x3238), RaceCodeToIndex(0x7438), 0xFFFF}));

    WriteGatherResult(0x3238, {1, 2, 3, 4, 5, 6}, 6);
    WriteGatherResult(0x7438, {6, 5, 4, 3, 2, 1}, 5);  // five runners: the sixth place scores nothing
    WriteGatherResult(0x8198, {7, 6}, 5);
    SelectBigRacePoints(h, p, races);
    // 6: 1 + 12 + 6 = 19 (best race 0x7438); 1: 12 (0x3238); 5: 2 + 6 = 8; 7: 12.
    EXPECT_EQ(Ids(h, 3), (std::vector<uint16_t>{6, 1, 7}));
    EXPECT_EQ(std::vector<uint32_t>(p, p + 3), (std::vector<uint32_t>{19, 12, 12}));
    // Horse 6 scored 1, 12 and 6 points in the three races, so the race that gave 12 is his best.
    EXPECT_EQ(races[0], RaceCodeToIndex(0x7438));
    EXPECT_EQ(races[2], RaceCodeToIndex(0x8198));
    // The paper has to show the same picks and the same total, 19, in its headline.
    const Opening o = OpenWeek(51);
    EXPECT_EQ(Ids(o.record.week51.horses, 3), (std::vector<uint16_t>{6, 1, 7}));
    EXPECT_EQ(o.headline, Title(msg::kFeaturePointsTitle, [] {
                  g_MessageEngine.SetRaceHorseSubject(6, 0);
                  g_MessageEngine.SetNumber(19, 0);
              }));
}

// Week 38: by (20 - age) x price; a mare older than 20 after the others (never wrapped to the
// top), an empty entry last with price 0.
TEST_F(WeekGatherers, TheBroodmareSaleEntries)
{
    const std::vector<uint16_t> mares = ListOf(ListBroodmares, 0x80000000, 2310);
    ASSERT_GE(mares.size(), 10u);
    // One lot of the sale; age 0 marks an entry that is left empty.
    struct Entry {
        uint32_t age, price;
    };
    // The ages and prices cover the cases that matter: an over-age mare with the highest price, an
    // empty lot in third place, and two lots with equal keys, 10 x 500 and 5 x 1000.
    const Entry entries[10] = {{10, 500}, {21, 9000}, {0, 0}, {5, 100}, {15, 1000}, {8, 400}, {12, 700}, {6, 300}, {9, 200}, {7, 600}};
    for (uint32_t k = 0; k < 10; ++k) {
        // An empty lot gets the none id and no price, and the mare with the same index stays
        // untouched.
        if (entries[k].age == 0) {
            SetMareSaleEntry(k, 2310);
            continue;
        }
        SetMareSaleEntry(k, mares[k]);
        SetBroodmareAge(mares[k], entries[k].age);
        SetMareSalePrice(k, entries[k].price);
    }
    const Opening o = OpenWeek(38);
    const MareSaleFeature& g = o.record.week38;
    // Keys: 5000, -, -, 1500, 5000, 4800, 5600, 4200, 2200, 7800.
    const std::vector<uint32_t> order = {9, 6, 0, 4, 5, 7, 8, 3, 1, 2};
    // Lot 9 leads with 13 x 600 = 7800. Lots 0 and 4 tie at 5000 and keep the order of the sale.
    // Lot 1 is 21 years old: 20 - 21 in unsigned numbers would wrap and put it on top, yet it has
    // to follow all the others with a mare.
    for (uint32_t i = 0; i < 10; ++i) {
        const uint32_t k = order[i];
        EXPECT_EQ(g.mares[i], k == 2 ? 2310 : mares[k]) << i;
        // Compared with the price read back from the sale, and with 0 for the empty lot.
        EXPECT_EQ(g.prices[i], k == 2 ? 0 : GetMareSalePrice(k)) << i;
    }
    EXPECT_EQ(o.featureHeight, GetFeatureSectionHeight(7));
}

// Week 44: a gelding of 7 counts with the colts of 8 and is taken; one of 8 never is.
TEST_F(WeekGatherers, TheRetirementWatchsClasses)
{
    const std::vector<uint16_t> older = HorsesOf(0xB0020000);
    ASSERT_GE(older.size(), 2u);
    // Two horses old enough for the watch, made into geldings on either side of the age limit.
    const uint32_t g7 = older[0], g8 = older[1];
    for (auto [h, age] : {std::pair{g7, 7u}, {g8, 8u}}) {
        SetRaceHorseSex(h, 2);
        // The field counts years above 3, so age 7 is stored as 4 and age 8 as 5.
        SetRaceHorseAgeField(h, age - 3);
        ASSERT_EQ(GetRaceHorseAge(h), age);
    }
    SetRaceHorseTotalEarnings(g7, 400000);
    // The excluded gelding is made the richer one, so if he were eligible his earnings would speak
    // for him. His class is 2 + 16 - 10 = 8, past the last class 7.
    SetRaceHorseTotalEarnings(g8, 900000);
    uint16_t out[4];
    SelectRetirementWatch(out);
    // The gelding of 7 falls in class 6 and leads with the earnings set above.
    EXPECT_EQ(out[0], g7);
    EXPECT_EQ(std::count(out, out + 4, uint16_t(g8)), 0);
}

// The entrant of a race for the test: the code with the horse's age.
void EnterForGather(uint32_t h, uint16_t race)
{
    // The low bits of an entry carry the horse's age less 3, so a horse of 5 is entered as the
    // code with 2 added. The race codes used here have those bits clear.
    SetRaceHorseNextRace(h, uint16_t(race | (GetRaceHorseAge(h) - 3)), 1);
    // The comparison disregards the age bits; it confirms that the entry was stored and belongs to
    // the race.
    ASSERT_TRUE(IsSameRace(uint16_t(GetRaceHorseNextRace(h)), race)) << h;
}

// Week 8 without a home entrant names the first from abroad (26044); with one, its rank among all.
// Week 37 with 0, 1, 2 and 3 home entrants.
TEST_F(WeekGatherers, TheRacesAbroadAndTheirEntrants)
{
    const std::vector<uint16_t> home = HorsesOf(0xB0000000);
    // Horses at pasture are left out, because they are to be entered in races below.
    const std::vector<uint16_t> away = Ranked(HorsesOf(0x8F000000), [](uint32_t h) { return !IsRaceHorseAtPasture(h); }, [](uint32_t) { return 0u; });
    ASSERT_GE(away.size(), 6u);
    // Entries the simulation made for either race are removed on both sides, so the fields hold
    // only what the test puts there.
    for (uint16_t race : {uint16_t(0x3238), uint16_t(0x9DB8)})
        for (const std::vector<uint16_t>* list : {&home, &away})
            for (uint16_t h : *list)
                if (IsSameRace(uint16_t(GetRaceHorseNextRace(h)), race)) ClearRaceHorseNextRace(h);
    // Three horses for each race and no overlap: 0 to 2 go to week 8's race, 3 to 5 to week 37's.
    for (uint32_t i = 0; i < 3; ++i) {
        EnterForGather(away[i], 0x3238);
        EnterForGather(away[i + 3], 0x9DB8);
    }
    const auto score2000 = [](uint32_t h) { return GetRacePredictionScore(h, 2000); };
    const std::vector<uint16_t> foreign = Ranked(away, [](uint32_t h) { return IsSameRace(uint16_t(GetRaceHorseNextRace(h)), 0x3238); }, score2000);
    Opening o = OpenWeek(8);
    EXPECT_EQ(o.record.week8.domestic, 10000);
    EXPECT_EQ(Ids(o.record.week8.foreign, 2), FirstOf(foreign, 2, 10000));
    EXPECT_EQ(o.headline, HorseTitle(msg::kFeatureAbroadNoEntrantTitle, foreign[0]));

    // Two home horses entered: the first by id is the story, ranked among every detailed entrant.
    const std::vector<uint16_t> openHome =
        Ranked(home, [](uint32_t h) { return GetRaceHorseAge(h) >= 4 && !IsRaceHorseAtPasture(h); }, [](uint32_t) { return 0u; });
    ASSERT_GE(openHome.size(), 3u);
    // Entered in reverse, the second horse before the first, so the story's choice can only come
    // from the order of ids and not from the order of entry.
    EnterForGather(openHome[1], 0x3238);
    EnterForGather(openHome[0], 0x3238);
    std::vector<uint16_t> field = Ranked(HorsesOf(0x80000000), [](uint32_t h) { return IsSameRace(uint16_t(GetRaceHorseNextRace(h)), 0x3238); }, score2000);
    // The position in the ranked field, counted from 0: the number of entrants ahead of the horse.
    const uint32_t rank = uint32_t(std::find(field.begin(), field.end(), openHome[0]) - field.begin());
    o = OpenWeek(8);
    EXPECT_EQ(o.record.week8.domestic, openHome[0]);
    EXPECT_EQ(o.record.week8.rank, rank);
    EXPECT_EQ(o.headline, Title(msg::kFeatureAbroadEntrantTitle, [&] {
                  g_MessageEngine.SetRaceHorseSubject(openHome[0], 0);
                  g_MessageEngine.SetNumber(rank + 1, 0);
              }));

    const uint32_t d = GetRaceDistance(RaceCodeToIndex(0x9DB8));
    const auto byScore = [d](uint32_t h) { return GetRacePredictionScore(h, d); };
    const std::vector<uint16_t> awayField =
        Ranked(HorsesOf(0x0F000000), [](uint32_t h) { return IsSameRace(uint16_t(GetRaceHorseNextRace(h)), 0x9DB8); }, byScore);
    ASSERT_GE(awayField.size(), 3u);
    // Each round adds one home horse and keeps the earlier ones, so the home field grows from 0 to
    // 3.
    for (uint32_t n = 0; n <= 3; ++n) {
        SCOPED_TRACE(n);
        if (n > 0) EnterForGather(openHome[n - 1], 0x9DB8);
        const std::vector<uint16_t> homeField = Ranked(home, [](uint32_t h) { return IsSameRace(uint16_t(GetRaceHorseNextRace(h)), 0x9DB8); }, byScore);
        ASSERT_EQ(homeField.size(), n);
        o = OpenWeek(37);
        std::vector<uint16_t> expected;
        // One or two home horses come first with two from abroad after them. With none, or with
        // all three, the list is the three best from abroad, so rounds 0 and 3 expect the same
        // horses and differ in the count.
        if (n == 1 || n == 2) expected.assign(homeField.begin(), homeField.end());
        for (uint32_t i = 0; i < (n == 1 || n == 2 ? 2u : 3u); ++i) expected.push_back(awayField[i]);
        EXPECT_EQ(o.record.week37.domesticCount, n);
        EXPECT_EQ(Ids(o.record.week37.horses, 4), FirstOf(expected, 4, 10000));
        // In the last round the headline still names the best home horse, though the list itself
        // shows none from home.
        EXPECT_EQ(o.headline, n ? HorseTitle(msg::kFeatureAbroadAutumnTitle, homeField[0]) : Title(msg::kFeatureAbroadAutumnNoneTitle));
    }
}

// Weeks 40 and 41: the farm at (year x 123) mod the farms listed, in two years; no farm of the
// scales: farm 98 and the empty layout.
TEST_F(WeekGatherers, TheFarmStoryByTheYear)
{
    const std::vector<uint16_t> older = HorsesOf(0xB0060000);
    // Counts the older horses a farm bred; the same number decides eligibility and is printed as
    // the story's count.
    const auto bred = [&](uint32_t f) { return uint32_t(std::count_if(older.begin(), older.end(), [f](uint16_t h) { return GetRaceHorseBreeder(h) == f; })); };
    for (uint32_t year : {1u, 2u}) {
        SetGameYearCounter(year);
        // Scales 2 and 3 are the large farms and 0 and 1 the small ones.
        for (auto [low, high] : {std::pair{2u, 3u}, {0u, 1u}}) {
            std::vector<uint16_t> farms;
            for (uint16_t f : ListOf(ListFarms, 0xA0000000, 98)) {
                const uint32_t scale = GetFarmScale(f), suffix = GetFarmSuffixKind(f);
                // A farm needs at least two older horses, since the story shows a pair, and a
                // suffix kind of 1 or 2. The list order is kept because the pick below is by
                // position.
                if (bred(f) > 1 && scale >= low && scale <= high && (suffix == 1 || suffix == 2)) farms.push_back(f);
            }
            const FarmStory story = BuildFarmStory(low, high);
            if (farms.empty()) {
                EXPECT_EQ(story.farm, 98);
                continue;
            }
            // The year turns the pick round the list without any random draw. With 10 farms, year
            // 1 takes index 123 % 10 = 3 and year 2 takes 246 % 10 = 6.
            const uint16_t farm = farms[(year * 123) % farms.size()];
            EXPECT_EQ(story.farm, farm) << year << " " << low;
            EXPECT_EQ(story.count, bred(farm));
            EXPECT_EQ(Ids(story.horses, 2), FirstOf(Ranked(older, [farm](uint32_t h) { return GetRaceHorseBreeder(h) == farm; }, EarningsKey), 2, 10000));
        }
    }
    // A range of scales that no farm is expected to have gives the none id.
    EXPECT_EQ(BuildFarmStory(5, 9).farm, 98);
    // With every farm at scale 0 the large farms' week has no candidate left.
    for (uint16_t f : ListOf(ListFarms, 0xA0000000, 98)) SetFarmScale(f, 0);
    const Opening o = OpenWeek(40);
    EXPECT_EQ(o.record.week40.farm, 98);
    EXPECT_EQ(o.record.week40.layout, 5u);
    EXPECT_EQ(o.featureHeight, GetFeatureSectionHeight(5));
}

// Week 3: last year's first owner with only four healthy horses is passed over; with five it leads.
TEST_F(WeekGatherers, AnOwnerNeedsFiveHealthyHorses)
{
    const std::vector<uint16_t> owners =
        Ranked(ListOf(ListOwners, 0xB0000000, 238), [](uint32_t) { return true; }, [](uint32_t o) { return GetOwnerRankHistory(o, 0); }, true);
    const std::vector<uint16_t> domestic = HorsesOf(0xB0000000);
    uint32_t first = 238;
    std::vector<uint16_t> horses;
    // Takes the best placed owner who has five horses at all, healthy or not; their health is set
    // below. The list is emptied for each owner, so on leaving the loop it holds that owner's
    // horses.
    for (uint16_t o : owners) {
        horses.clear();
        for (uint16_t h : domestic)
            if (GetRaceHorseOwner(h) == o) horses.push_back(h);
        if (horses.size() >= 5) {
            first = o;
            break;
        }
    }
    ASSERT_LT(first, 238u);
    // Five horses get ailment 1, which still counts as healthy, and the rest get 2. The owner now
    // has exactly the five that the rule asks for.
    for (uint32_t i = 0; i < horses.size(); ++i) SetRaceHorseAilment(horses[i], i < 5 ? 1 : 2);
    // Owners placed level or better are moved back to 200 so that this one leads alone. It has to
    // happen before his own place becomes 0, since the comparison reads his old place.
    for (uint16_t o : owners)
        if (o != first && GetOwnerRankHistory(o, 0) <= GetOwnerRankHistory(first, 0)) SetOwnerRankHistory(o, 0, 200);
    SetOwnerRankHistory(first, 0, 0);
    Opening o = OpenWeek(3);
    EXPECT_EQ(o.record.week3.owners[0], first);
    // The printed count still covers all his horses, including those just made ailing.
    EXPECT_EQ(o.record.week3.horseCounts[0], horses.size());
    // The fifth horse falls ill and leaves four, one too few.
    SetRaceHorseAilment(horses[4], 2);
    o = OpenWeek(3);
    EXPECT_NE(o.record.week3.owners[0], first);
    // He must be missing from all three places and not merely from the first.
    EXPECT_EQ(std::count(o.record.week3.owners, o.record.week3.owners + 3, uint16_t(first)), 0);
}

}  // namespace
