// The two scenes of the breeding world at the year change, as the player meets them: a game of
// the headless years' setup played to December's last week and saved, loaded as the title loads
// it, automatic advance off. Once a strong branch founds a new sire line (the special person
// announces it over the ceremony picture, the head's window opens, the root line is named);
// loaded again, no branch qualifies and a distinguished stallion enters the famous horses. The
// frames are written to test-output/year_end/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/pedigree_careers.h"
#include "database/pedigrees.h"
#include "database/save_slots.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "game/home_screen.h"
#include "game/title_flow.h"
#include "game/turn_loop.h"
#include "platform/headless/headless.h"
#include "support/dialogue_recorder.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"
#include "ui/message_ids.h"
#include "ui/person_ids.h"
#include "year_end/sire_line_founding.h"

namespace hl = plat::headless;

namespace {

const std::string kSceneOut = FURLONGA_TEST_OUTPUT_DIR "/year_end/";

// The active domestic stallions, oldest first (ties by id, as the year change sorts them).
std::vector<uint32_t> ActiveDomesticByAge()
{
    std::vector<uint32_t> ids;
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && IsStallionDomestic(s) && GetStallionStudStatus(s) == 0) ids.push_back(s);
    std::stable_sort(ids.begin(), ids.end(), [](uint32_t a, uint32_t b) { return GetStallionAge(a) > GetStallionAge(b); });
    return ids;
}

// The stallion windows the last year change opened, each with its stallion.
std::vector<uint16_t> g_SceneStallionWindows;

// The year change after the week's Sunday, answered by a responder that says yes and cancels
// lists; the spoken lines (the chronology's texts are fetched, not spoken) come back.
std::vector<TranscriptLine> PlayYearChange(const std::string& frameName)
{
    SetWeekPhase(2);
    DialogueRecorder responder(DialogueRecorder::Mode::Given);
    uint32_t frames = 0;
    responder.onScreen = [&](const std::string&, Shown what) {
        if (what != Shown::Prompt || responder.Messages().empty()) return;
        const uint32_t last = responder.Messages().back();
        if (last / 1000 == 36)
            responder.SaveFrameSoon(kSceneOut + frameName + "_" + std::to_string(frames++) + ".png");
    };
    AdvanceCalendar();
    EXPECT_TRUE(responder.Failures().empty());
    g_SceneStallionWindows = responder.stallionWindows;
    std::vector<TranscriptLine> spoken;
    for (const TranscriptLine& line : responder.transcript)
        if (line.message / 1000 == 36) spoken.push_back(line);
    return spoken;
}

// How often the last year change opened the stallion's window for the stallion.
uint32_t StallionWindows(uint32_t s)
{
    return uint32_t(std::count(g_SceneStallionWindows.begin(), g_SceneStallionWindows.end(), uint16_t(s)));
}

}  // namespace

TEST(SireLineScenes, ANewLineAndAFamousHorseAtTheYearChange)
{
    std::filesystem::create_directories(kSceneOut);
    ASSERT_TRUE(ReloadWeeksOfNewGame(51, 0, 0));
    ASSERT_EQ(GetCurrentWeekIndex(), 51u);
    SetAutoAdvanceWeeks(0);
    ASSERT_FALSE(IsAutoAdvanceActive());
    const uint32_t year = GetGameYearCounter();

    // A new line: the oldest branch head's progeny won the year's domestic prize money.
    uint32_t head = kStallionNone;
    for (uint32_t s : ActiveDomesticByAge()) {
        const uint32_t p = GetStallionPedigree(s), b = GetPedigreeBranch(p);
        if (b != 0 && GetPedigreeBranch(GetPedigreeSire(p)) != b) {
            head = s;
            break;
        }
    }
    ASSERT_LT(head, kStallionNone);
    SetStallionDomesticEarnings(head, 999'999);
    for (uint32_t l = 0; l < 100; ++l) SetSireLineValue(l, 0, 0);
    head = FindSireLineCandidate();
    ASSERT_LT(head, kStallionNone);
    const uint32_t line = FindFreeSireLine();
    ASSERT_LT(line, 100u);
    const std::string name = GetPedigreeName(GetStallionPedigree(head));
    const uint32_t root = GetSireLineRoot(GetPedigreeLine(GetStallionPedigree(head)));

    const std::vector<TranscriptLine> founding = PlayYearChange("new_sire_line");
    std::vector<uint32_t> said;
    for (const TranscriptLine& l : founding) {
        said.push_back(l.message);
        EXPECT_EQ(l.speaker, int32_t(GetSelectedSpecialPersonId()));
    }
    EXPECT_EQ(said, (std::vector<uint32_t>{msg::kSireLineFoundedAnnounce, msg::kSireLineFoundedRoot}));
    EXPECT_FALSE(IsSireLineUnused(line));
    EXPECT_EQ(GetSireLineName(line), name);
    EXPECT_EQ(GetSireLineRoot(line), root);
    EXPECT_EQ(StallionWindows(head), 1u);
    EXPECT_EQ(GetGameYearCounter(), year + 1);
    EXPECT_TRUE(g_HomeScreen.IsOnScreen());
    EXPECT_FALSE(g_BackdropWindow.style & kStyleShown);
    hl::WriteFrontBufferPng(kSceneOut + "home_after_new_sire_line.png");

    // The same week loaded again: no branch qualifies, a stallion at the top of the ranking for
    // five years with three sons at stud enters the famous horses.
    ASSERT_EQ(StartNewGameAsFixedPlayer(), 1);
    ASSERT_EQ(LoadGame(0), 1);
    SetJustLoaded(1);
    HideBackdropWindow();
    ResetGameStart();
    SetAutoAdvanceWeeks(0);
    ASSERT_EQ(GetGameYearCounter(), year);
    for (uint32_t l = 0; l < 100; ++l)
        if (!IsSireLineUnused(l)) SetSireLineValue(l, 0, 4'000'000'000u / 100);
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s)) SetStallionDomesticEarnings(s, 0);
    ASSERT_EQ(FindSireLineCandidate(), kStallionNone);
    uint32_t famous = kStallionNone;
    for (uint32_t s : ActiveDomesticByAge()) {
        if (GetStallionAge(s) >= 20 || GetPedigreeCareer(GetStallionPedigree(s)) < kCareerNone) continue;
        famous = s;
        break;
    }
    ASSERT_LT(famous, kStallionNone);
    SetStallionSiresAtStud(famous, 3);
    SetStallionReputation(famous, 95);
    SetStallionFeeLevel(famous, 40);
    ClearStallionRankHistory(famous);
    for (uint32_t k = 0; k < 5; ++k) PushStallionRankHistory(famous, k % 3);
    const uint32_t pedigree = GetStallionPedigree(famous);
    const uint32_t career = FindFreeCareerId();
    ASSERT_LT(career, kCareerNone);

    const std::vector<TranscriptLine> register_ = PlayYearChange("famous_horse");
    said.clear();
    for (const TranscriptLine& l : register_) {
        said.push_back(l.message);
        EXPECT_EQ(l.speaker, int32_t(GetSelectedSpecialPersonId()));
    }
    EXPECT_EQ(said, (std::vector<uint32_t>{msg::kFamousHorseEntered, msg::kFamousHorseClosing}));
    // The only candidate was drawn; its career outlives it.
    EXPECT_EQ(GetPedigreeCareer(pedigree), career);
    EXPECT_EQ(GetCareerG1Wins(career), GetStallionG1Wins(famous));
    EXPECT_EQ(StallionWindows(famous), 1u);
    EXPECT_EQ(GetGameYearCounter(), year + 1);
    EXPECT_TRUE(g_HomeScreen.IsOnScreen());
    for (uint32_t k = 0; k < 2; ++k) EXPECT_TRUE(std::filesystem::exists(kSceneOut + "new_sire_line_" + std::to_string(k) + ".png"));
    EXPECT_TRUE(std::filesystem::exists(kSceneOut + "famous_horse_0.png"));
    ResetFramework();
}
