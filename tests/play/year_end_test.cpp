// The year change as the player meets it: a game of the headless years' setup (the player with
// horses of the world's stables) played to December's last week and saved, loaded as the title
// loads it, automatic advance off; after the last Sunday the calendar reaches the year change,
// whose music plays while the advisor asks which horses retire over the list, and which ends on
// the redrawn home screen with the music stopped. Its pictures are written to
// test-output/year_end/.
#include <gtest/gtest.h>

#include "screens/lists/race_horse_list.h"

#include <algorithm>
#include <map>
#include <filesystem>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/hall_of_fame.h"
#include "database/managed_horses.h"
#include "database/race_horses.h"
#include "database/save_slots.h"
#include "database/stallions.h"
#include "framework/audio_system.h"
#include "framework/screen_surface.h"
#include "game/home_panels.h"
#include "game/home_screen.h"
#include "game/turn_loop.h"
#include "game/title_flow.h"
#include "platform/headless/headless.h"
#include "support/dialogue_recorder.h"
#include "support/framework_fixture.h"
#include "support/registration_player.h"
#include "support/simulate_years.h"
#include "ui/message_ids.h"
#include "ui/person_ids.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "framework/random.h"
#include "database/owners.h"
#include "database/race_codes.h"
#include "database/race_results.h"
#include "year_end/award_ceremony.h"
#include "year_end/season_honours.h"

namespace hl = plat::headless;

namespace {

const std::string kYearEndOut = FURLONGA_TEST_OUTPUT_DIR "/year_end/";

// The ceremony's presenter lines in order, with the comparison's comment when rivals race.
std::vector<uint32_t> CeremonyMessages(bool rivals)
{
    std::vector<uint32_t> m = {3000, 3001, 3002, 3003, 3002, 3004, 3002};
    if (rivals) m.push_back(3005);
    for (uint32_t id : {3006u, 3007u, 3008u, 3007u, 3009u, 3007u, 3010u, 3007u, 3011u, 3012u, 3013u, 3014u, 3015u, 3016u})
        m.push_back(id);
    return m;
}
bool IsCeremonyMessage(uint32_t id) { return id >= 3000 && id <= 3016; }

// The horse finished first in the race this year, as the last of its starts.
void WonAsLastStart(uint32_t horse, uint16_t code)
{
    SetRaceCodeAge(code, GetRaceHorseAge(horse));
    if (IsResultEmpty(code, 0)) {
        ClearResultRecord(code, 0);
        SetResultRunnerCount(code, 0, 12);
    }
    SetResultHorse(code, 0, 0, horse);
    SetResultPrevRace(code, 0, 0, GetRaceHorseLastRace(horse));
    SetRaceHorseLastRace(horse, code);
}

}  // namespace

TEST(YearEnd, ThePlayersRetirementsAtTheChangeAfterDecembersLastWeek)
{
    std::filesystem::create_directories(kYearEndOut);
    // Another world in memory between: what follows comes from the slot.
    ASSERT_TRUE(ReloadWeeksOfNewGame(51, 8, 0));
    ASSERT_EQ(GetCurrentWeekIndex(), 51u);
    SetAutoAdvanceWeeks(0);
    // The player's horses racing at 4 or more, in slot order: the list's rows. One of them is 8
    // and retires by rule before the list.
    std::vector<uint32_t> rows;
    uint32_t eight = kRaceHorseNone;
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot) {
        const uint32_t h = GetManagedHorseId(slot);
        if (!IsDetailedHorseId(h) || GetRaceHorseRetireState(h) != 0 || GetRaceHorseAge(h) < 4) continue;
        if (eight == kRaceHorseNone) {
            eight = h;
            SetRaceHorseAgeField(h, 5);
        } else {
            rows.push_back(h);
        }
    }
    // The list shows them by class, the highest first, equals in slot order.
    {
        RaceHorseListView byClass;
        std::stable_sort(rows.begin(), rows.end(), [&](uint32_t a, uint32_t b) {
            return byClass.Key(2, uint16_t(a)) > byClass.Key(2, uint16_t(b));
        });
    }
    ASSERT_GE(rows.size(), 2u);
    // Both retiring horses are great enough for the empty hall of fame.
    ASSERT_EQ(CountHallOfFameSlots(), 0u);
    for (uint32_t h : {eight, rows[0]}) SetRaceHorseG1Wins(h, 4);
    // One of them a colt, who goes to stud (a son of a line with room at stud), the other a filly.
    SetRaceHorseSex(eight, 0);
    SetRaceHorseSex(rows[0], 1);
    std::map<uint32_t, uint32_t> lineStallions;
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && GetStallionStudStatus(s) == 0 && GetStallionRegion(s) == 0) ++lineStallions[GetStallionSireLine(s)];
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && GetStallionStudStatus(s) == 0 && GetStallionRegion(s) == 0 && lineStallions[GetStallionSireLine(s)] <= 10) {
            SetRaceHorseSire(eight, s);
            break;
        }
    const uint32_t year = GetGameYearCounter();
    // The week's Sunday has run: its phase ends, and the calendar carries into the year's end.
    SetWeekPhase(2);
    g_AudioSystem.currentBgm = 3;
    std::vector<int> music;
    int cards = 0;
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Given);
        // The first row's horse marked by its window's choose icon (after the close, opinion and
        // memo icons), then done.
        responder.lists = {{0}, {-2}};
        responder.infoClicks = {Point{486 + 32, 528 + 36}};
        responder.answers = {1};
        responder.onScreen = [&](const std::string&, Shown what) {
            // The awards come first with their own music.
            const std::vector<uint32_t> heard = responder.Messages();
            if (!heard.empty() && IsCeremonyMessage(heard.back())) return;
            music.push_back(g_AudioSystem.currentBgm);
            // The pictures of the retirement dialogue, each once: the later prompts and lists of
            // the change (the jockeys' news among them) wrote over them a dozen times.
            const bool retirementNotice = !heard.empty() && heard.back() == msg::kRetireChooseHorses;
            switch (what) {
            case Shown::Prompt:
                if (retirementNotice) responder.SaveFrameSoon(kYearEndOut + "retirement_notice.png");
                break;
            case Shown::List:
                if (retirementNotice) responder.SaveFrameSoon(kYearEndOut + "retirement_list.png", 1500);
                break;
            case Shown::Box: responder.SaveFrameSoon(kYearEndOut + "retirement_question.png"); break;
            default: break;
            }
        };
        AdvanceCalendar();
        // The retirements, then each inductee in slot order: its announcement, its title when it
        // has one, its card and its statue.
        std::vector<uint32_t> expected = CeremonyMessages(false);
        expected.push_back(msg::kRetireChooseHorses);
        expected.push_back(msg::kRetireHorsesAsk);
        ASSERT_EQ(CountHallOfFameSlots(), 2u);
        for (uint32_t slot = 0; slot < 2; ++slot) {
            expected.push_back(msg::kHallOfFameInducted);
            if (HasHallOfFameTitle(slot)) expected.push_back(msg::kHallOfFameTitle);
            const uint32_t deserved = GetDeservedStatueGrade(slot);
            expected.push_back(GetHallOfFameMedal(slot) == deserved || deserved == 4 ? msg::kHallOfFameStatue
                                                                                      : msg::kHallOfFameStatueAffordable);
        }
        // The report list of the retiring horses, the male among them going to stud.
        expected.push_back(msg::kReportRetiredOneStud);
        // The chronology's, the titles' and the home ticker's texts are fetched, not spoken; the
        // stud's offers, the jockeys' and the rivals' news come later in the change and have their
        // own test.
        std::vector<uint32_t> spoken;
        for (const TranscriptLine& line : responder.transcript) {
            if (line.message / 1000 == 34 || line.message / 1000 == 51 || line.message / 1000 == 32) continue;
            if ((line.message >= 3128 && line.message <= 3188) || line.message / 1000 == 47) continue;
            // So do the player's two-year-olds going into training (the foals of the mares the
            // scripted player bought in the opening weeks), which have their own test.
            if (line.message >= 3095 && line.message <= 3127) continue;
            // The stud's report lists (pensioned, leaving and new stallions, the thinned) too.
            if (line.message == msg::kReportPensionedStallions || line.message == msg::kReportLeavingMares ||
                line.message == msg::kReportNewStallions || line.message == msg::kReportSoldStallions ||
                line.message == msg::kReportSoldStallionsNoBarn)
                continue;
            spoken.push_back(line.message);
            // The awards are presented by another special person than the secretary.
            if (IsCeremonyMessage(line.message)) EXPECT_NE(line.speaker, int32_t(GetSelectedSpecialPersonId()));
            else EXPECT_EQ(line.speaker, int32_t(GetSelectedSpecialPersonId()));
        }
        EXPECT_EQ(spoken, expected);
        EXPECT_TRUE(responder.Failures().empty());
        cards = responder.hallOfFameCards;
    }
    hl::WriteFrontBufferPng(kYearEndOut + "home_after_change.png");
    // Music 11 through the dialogue, stopped at the end; the new year begins on the home screen.
    ASSERT_FALSE(music.empty());
    for (int m : music) EXPECT_EQ(m, 11);
    EXPECT_EQ(g_AudioSystem.currentBgm, -1);
    EXPECT_TRUE(g_HomeScreen.IsOnScreen());
    EXPECT_EQ(GetGameYearCounter(), year + 1);
    EXPECT_EQ(GetCurrentWeekIndex(), 0u);
    // The home screen stays up into the new year's first turn: its date panel shows the new
    // date, as drawing it afresh now does, not December's last week it was built in.
    ASSERT_NE(g_HomeScreen.datePanel, nullptr);
    {
        const WindowDib& dib = g_HomeScreen.datePanel->dib;
        ASSERT_NE(dib.pixels, nullptr);
        const std::vector<uint16_t> shown(dib.pixels, dib.pixels + size_t(dib.width) * size_t(dib.height));
        g_HomeScreen.datePanel->Draw();
        EXPECT_TRUE(std::equal(shown.begin(), shown.end(), dib.pixels)) << "the date panel shows the old year's date";
    }
    EXPECT_EQ(GetAnnualEventContext(), 0u);
    // The horse of 8 and the one marked have left the world with their slots; the others raced on
    // and are a year older.
    for (uint32_t h : {eight, rows[0]}) {
        // Its id is free, or a new three-year-old's that entered training after it left.
        EXPECT_TRUE(IsRaceHorseSlotFree(h) || GetRaceHorseAge(h) == 3) << h;
        EXPECT_EQ(FindManagedHorseSlot(h), uint32_t(kManagedHorseSlotNone)) << h;
    }
    EXPECT_FALSE(IsRaceHorseSlotFree(rows[1]));
    EXPECT_EQ(GetRaceHorseRetireState(rows[1]), 0u);
    EXPECT_TRUE(std::filesystem::exists(kYearEndOut + "retirement_list.png"));
    // Each inductee's card was shown; the hall keeps them.
    EXPECT_EQ(cards, 2);

    // The hall filled with horses of the world: another great horse of the player replaces the
    // slot the player settles on after a "no" to a slot and a "no" to giving the induction up.
    for (uint32_t s = 2; s < kHallOfFameCount; ++s) StoreHallOfFameHorse(s, 100 + s);
    ASSERT_EQ(CountHallOfFameSlots(), kHallOfFameCount);
    // One statue for all: the list, sorted by statue, shows the slots in their order.
    for (uint32_t s = 0; s < kHallOfFameCount; ++s) SetHallOfFameMedal(s, 4);
    const uint32_t great = rows[1];
    SetRaceHorseRetireState(great, 1);
    SetRaceHorseG1Wins(great, 5);
    std::vector<uint8_t> slot0(kHallOfFameRecordSize), slot3(kHallOfFameRecordSize);
    CopyHallOfFameSlotOut(slot0.data(), 0);
    CopyHallOfFameSlotOut(slot3.data(), 3);
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Given);
        responder.lists = {{3}, {}, {5}};
        responder.answers = {0, 0, 1};
        EXPECT_EQ(InductHallOfFameHorse(great), 1);
        const std::vector<uint32_t> heard = responder.Messages();
        const auto count = [&](uint32_t id) { return std::count(heard.begin(), heard.end(), id); };
        EXPECT_EQ(count(msg::kHallOfFameFull), 3);
        EXPECT_EQ(count(msg::kHallOfFameReplaceAsk), 2);
        EXPECT_EQ(count(msg::kHallOfFameGiveUpAsk), 1);
        EXPECT_TRUE(responder.Failures().empty());
    }
    EXPECT_EQ(CountHallOfFameSlots(), kHallOfFameCount);
    EXPECT_STREQ(GetHallOfFameHorseName(5), GetRaceHorseName(great, 0));
    EXPECT_EQ(GetHallOfFameG1Wins(5), 5u);
    for (auto [slot, before] : {std::pair{0u, &slot0}, std::pair{3u, &slot3}}) {
        std::vector<uint8_t> now(kHallOfFameRecordSize);
        CopyHallOfFameSlotOut(now.data(), slot);
        EXPECT_EQ(now, *before) << slot;
    }
    ResetFramework();
}


// The ceremony after a season in which the player's horse won a crown with its G1s and two rival
// players' owners raced: every page shown with the presenter's lines, the comparison between the
// owners and the horses, a category without a winner, and the effects once the show is over.
TEST(YearEnd, TheAwardCeremonyShowsEveryPage)
{
    std::filesystem::create_directories(kYearEndOut);
    ASSERT_TRUE(ReloadWeeksOfNewGame(51, 8, 0));
    SetAutoAdvanceWeeks(0);
    // The player's horse of 4 or more: the classic crown's three races won this year.
    uint32_t star = kRaceHorseNone;
    std::vector<uint32_t> others;
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot) {
        const uint32_t h = GetManagedHorseId(slot);
        if (!IsDetailedHorseId(h) || GetRaceHorseRetireState(h) != 0) continue;
        if (star == kRaceHorseNone && GetRaceHorseAge(h) >= 4 && GetRaceHorseSex(h) < 2) star = h;
        else others.push_back(h);
    }
    ASSERT_NE(star, kRaceHorseNone);
    for (uint16_t code : {0x3E60, 0x5660, 0xAA68}) WonAsLastStart(star, code);
    // No three-year-old filly of the year: her card says so.
    ClearResultRecord(0xC268, 0);
    // Two rival players' owners in Kanto: one with horses of the world that raced, one without.
    for (uint32_t o : {40u, 41u}) {
        SetOwnerFamilyName(o, o == 40 ? "好敵" : "宿敵");
        SetOwnerGivenName(o, o == 40 ? "一郎" : "次郎");
        SetOwnerRegion(o, 0);
        SetOwnerPrizeMoney(o, o == 40 ? 12000 : 3000);
    }
    uint16_t ids[kRaceHorseNone + 1];
    const uint32_t n = ListRaceHorses(1u << 31 | 1u << 29 | 1u << 28, ids);
    uint32_t given = 0;
    for (uint32_t i = 0; i < n && given < 3; ++i)
        if (GetRaceHorseOwner(ids[i]) != kPlayerOwner && GetRaceHorseLastRace(ids[i]) != 0xFFFF)
            SetRaceHorseOwner(ids[i], 40), ++given;
    RivalLine lines[kMaxRivalLines];
    ASSERT_EQ(BuildRivalLines(lines), 3u);
    EXPECT_EQ(lines[0].owner, kPlayerOwner);
    EXPECT_EQ(lines[1].owner, 40u);
    EXPECT_EQ(lines[2].owner, 41u);
    EXPECT_GT(lines[1].starts, 0u);
    EXPECT_EQ(lines[2].perHorse, 0u);
    const uint32_t reputation = GetRaceHorseReputation(star);

    // At each click: the message last heard and what the board showed.
    struct Seen {
        uint32_t message;
        int32_t board;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    std::vector<int> music;
    DialogueRecorder responder(DialogueRecorder::Mode::Given);
    size_t heardBefore = 0;
    responder.onScreen = [&](const std::string&, Shown what) {
        ASSERT_EQ(what, Shown::Prompt);
        music.push_back(g_AudioSystem.currentBgm);
        const std::vector<uint32_t> heard = responder.Messages();
        const int32_t board = ShownAwardBoard();
        const bool page = heard.size() == heardBefore;
        heardBefore = heard.size();
        seen.push_back({page ? 0u : heard.back(), board});
        if (page) responder.SaveFrameSoon(kYearEndOut + "award_page_" + std::to_string(board - 100) + ".png", 60);
        else if (board == 200) responder.SaveFrameSoon(kYearEndOut + "award_rivals.png", 60);
        else if (heard.back() == 3001 || heard.back() == 3013 || heard.back() == 3006)
            responder.SaveFrameSoon(kYearEndOut + "award_titles_" + std::to_string(board) + ".png", 60);
    };
    RunAwardsCeremony();
    const AwardWinners& w = LastAwardWinners();

    // The table's order: each page's titles with its two lines, then its winners; the comparison
    // after the owners.
    std::vector<Seen> expected = {{3000, -1}};
    const uint32_t lines2[9][2] = {{3001, 3002}, {3003, 3002}, {3004, 3002}, {3006, 3007}, {3008, 3007},
                                   {3009, 3007}, {3010, 3007}, {3011, 3012}, {3013, 3014}};
    for (int32_t p = 0; p < 9; ++p) {
        expected.push_back({lines2[p][0], p});
        expected.push_back({lines2[p][1], p});
        expected.push_back({0, 100 + p});
        if (p == 2) expected.push_back({3005, 200});
    }
    expected.push_back({3015, -1});
    expected.push_back({3016, -1});
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].message, expected[i].message) << i;
        EXPECT_EQ(seen[i].board, expected[i].board) << i;
    }
    // One presenter speaks all of it, the secretary's colleague; music 10 throughout.
    for (const TranscriptLine& line : responder.transcript) {
        if (!IsCeremonyMessage(line.message)) continue;
        EXPECT_GE(line.speaker, 968);
        EXPECT_LE(line.speaker, 970);
        EXPECT_NE(line.speaker, int32_t(GetSelectedSpecialPersonId()));
        EXPECT_EQ(line.speaker, responder.transcript.front().speaker);
    }
    for (int m : music) EXPECT_EQ(m, 10);
    EXPECT_TRUE(responder.Failures().empty());
    EXPECT_EQ(ShownAwardBoard(), -1);
    EXPECT_FALSE(g_AwardBoard.style & kStyleShown);

    // The crown made the player's horse the horse of the year; the filly's race had no winner.
    EXPECT_EQ(w.ids[kAwardHorseOfYear], star);
    EXPECT_EQ(w.ids[kAwardFilly3], kRaceHorseNone);
    // Each category it won counts: 20 for the year, 15 for its age's or the sprint, 10 for the dirt.
    uint32_t gain = 0;
    for (uint32_t e = 0; e <= kAwardDirtHorse; ++e)
        if (w.ids[e] == star) gain += e == 0 ? 20 : (e >= 3 && e <= 7) ? 15 : 10;
    EXPECT_EQ(GetRaceHorseReputation(star), std::min(reputation + gain, 100u));
    for (const char* png : {"award_page_0.png", "award_page_2.png", "award_page_3.png", "award_page_7.png", "award_page_8.png",
                            "award_rivals.png", "award_titles_0.png"})
        EXPECT_TRUE(std::filesystem::exists(kYearEndOut + png)) << png;
    ResetFramework();
}

// During automatic advance nothing is shown or heard, and the world after the year's awards is
// the one the same year gives played with clicks.
TEST(YearEnd, TheAwardsDuringAutomaticAdvanceLeaveTheWorldOfTheShow)
{
    SimulationOptions options;
    options.weeks = 51;
    options.playerHorses = 4;
    ASSERT_TRUE(Simulate(options).ran);
    ASSERT_EQ(SaveGame(1), 1);
    std::vector<uint32_t> reputations[2];
    std::vector<uint32_t> abilities[2];
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(LoadGame(1), 1);
        const uint32_t seed = 12345;
        RandomSeed(seed);
        DialogueRecorder responder(DialogueRecorder::Mode::Given);
        SetAutoAdvanceWeeks(pass == 0 ? 0 : 4);
        const int bgm = g_AudioSystem.currentBgm;
        RunAwardsCeremony();
        if (pass == 1) {
            // Nothing is said: the chronicle's entries (block 34) are formatted texts, written to
            // the log whether the show runs or not.
            for (const TranscriptLine& line : responder.transcript) EXPECT_EQ(line.message / 1000, 34u) << line.message;
            EXPECT_EQ(responder.prompts, 0);
            EXPECT_EQ(g_AudioSystem.currentBgm, bgm);
        } else {
            EXPECT_FALSE(responder.transcript.empty());
        }
        for (uint32_t h = 0; h < 4500; ++h) reputations[pass].push_back(IsRaceHorseSlotFree(h) ? 0 : GetRaceHorseReputation(h));
        for (uint32_t j = 0; j < 400; ++j)
            for (uint32_t k = 0; k < 3; ++k) abilities[pass].push_back(GetJockeyAbility(j, k));
        reputations[pass].push_back(RandomGetSeed());
    }
    EXPECT_EQ(reputations[0], reputations[1]);
    EXPECT_EQ(abilities[0], abilities[1]);
    ResetFramework();
}
