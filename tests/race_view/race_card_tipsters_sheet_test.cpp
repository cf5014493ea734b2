// The tipsters on the generated world's covered races, for a person to read under
// test-output/race_week/: each race's picks, verdicts, outlook and four articles as text, the
// sheet canvas with the mark rows, the paper's box and the verdict row as a picture, and every
// runner's paddock remarks, each family forced by the draws and said with the speaker's face, as
// a transcript. The articles of every combination of sentences fit their boxes with the longest
// names. And from the running race day: the paddock page's runner says its remark, the race card
// page shows the sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "framework/application.h"
#include "framework/cursor_manager.h"
#include "framework/random.h"
#include "framework/screen_surface.h"
#include "platform/headless/headless.h"
#include "platform/png_writer.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_view_fixture.h"
#include "race_week/graded_features.h"
#include "race_week/paddock_comments.h"
#include "race_week/race_day_page.h"
#include "race_week/race_card_page.h"
#include "race_week/paddock_page.h"
#include "race_week/race_day_state.h"
#include "race_week/race_newspaper.h"
#include "race_week/race_outlook.h"
#include "race_week/tipster_picks.h"
#include "support/answering.h"
#include "support/dialogue_recorder.h"
#include "support/race_fixtures.h"
#include "ui/message_engine.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"

namespace hl = plat::headless;

namespace {

const std::string kTipsterOut = FURLONGA_TEST_OUTPUT_DIR "/race_week/";

class TipsterSheets : public RaceViewTest {
protected:
    void SetUp() override
    {
        RaceViewTest::SetUp();
        std::filesystem::create_directories(kTipsterOut);
    }
};

// The race-day state of a Sunday race of the generated world.
void PointRaceDayAt(uint16_t code)
{
    RaceDayState& s = g_RaceDayState;
    s.Reset(1);
    s.SetKind(GetRaceCodeKind(code));
    s.SetRaceNumber(GetRaceCodeNumber(code));
    s.SetTrack(s.GetRaceTrack());
}

// The sheet of the current field drawn on a window of the sheet's size and written as a PNG.
bool WriteSheet(RaceCardData& data, const std::string& path)
{
    const RaceCardSheetParameters p = GetRaceCardSheetParameters(RunnerField::data.RunnerCount,
                                                                 GetRaceGrade(RaceDescriptor::conditions.RaceIndex) > 5);
    Window sheet;
    sheet.Create(g_MainWindowHandle, 242, 0, 0, 0, p.sheetW, p.sheetH, 0xFFFF);
    DrawRaceCardSheet(&sheet, data);
    plat::PixelView view{sheet.dib.At(0, 0), sheet.dib.Stride(), sheet.dib.width, sheet.dib.height};
    const bool written = plat::WritePng(path, view);
    g_Screen.ReleaseWindowDib(sheet.dib);
    return written;
}

// Shift-JIS text of the message engine as UTF-8 is not needed: the files hold the game's bytes.
struct CoveredRace {
    uint16_t code;
    uint32_t runners;
};

// Sunday's central races of this week with enough horses: for each field size one race, the
// main race (number 9) for the largest, a graded race where one has the horses.
std::vector<CoveredRace> ChooseCoveredRaces()
{
    const uint32_t sizes[] = {18, 12, 9, 8, 6, 5};
    std::vector<CoveredRace> chosen;
    std::set<uint16_t> used;
    auto eligible = [](uint16_t code) {
        uint32_t count = 0;
        for (uint32_t h = 0; h < kRaceHorseNone; ++h) count += IsHorseEligibleForRace(code, h, 1) != 0;
        return count;
    };
    for (uint32_t size : sizes) {
        uint16_t best = kRaceCodeNone;
        int bestScore = -1;
        for (uint32_t kind = 0; kind < 3; ++kind)
            for (uint32_t number = 0; number < 11; ++number) {
                const uint16_t code = MakeOpenRaceCode(kind, GetCurrentPeriod(), GetCurrentWeek(), 1, number);
                if (code == kRaceCodeNone || used.count(code)) continue;
                const uint32_t id = RaceCodeToIndex(code);
                if (GetRaceFieldSize(id) < size || eligible(code) < size) continue;
                const int score = (size == 18 && number == 9 ? 4 : 0) + (size >= 9 && GetRaceGrade(id) > 5 ? 2 : 0) +
                                  (size < 9 && GetRaceGrade(id) <= 5 ? 1 : 0);
                if (score > bestScore) best = code, bestScore = score;
            }
        if (best == kRaceCodeNone) continue;
        used.insert(best);
        chosen.push_back({best, size});
    }
    return chosen;
}

TEST_F(TipsterSheets, TheCoveredRacesOfTheGeneratedWorldForAPersonToRead)
{
    const std::vector<CoveredRace> races = ChooseCoveredRaces();
    ASSERT_EQ(races.size(), 6u);
    std::ofstream report(kTipsterOut + "tipsters.txt", std::ios::binary);
    std::ofstream transcript(kTipsterOut + "paddock_remarks.txt", std::ios::binary);
    std::set<uint32_t> outlooks, families, heard;
    bool graded = false, plain = false, main = false;
    uint32_t pastRaces = 0;
    for (const CoveredRace& race : races) {
        // Set up as the race day sets up a covered race: watched, so its bracket pairs have odds.
        const uint32_t n = SetUpRace(race.code, 1, race.runners);
        ASSERT_EQ(n, race.runners) << race.code;
        PointRaceDayAt(race.code);
        const uint32_t id = RaceDescriptor::conditions.RaceIndex;
        const bool isGraded = GetRaceGrade(id) > 5;
        (isGraded ? graded : plain) = true;
        main |= GetRaceCodeNumber(race.code) == 9;
        RaceCardData data;
        g_RaceDayState.SetRaceCardMarked(0);
        PrepareRaceCardData(data);
        outlooks.insert(data.Outlook);
        if (isGraded) {
            BracketBoxEntry entries[36];
            EXPECT_GE(ListBracketBoxEntries(entries), std::min(n, 8u)) << race.code;
        }
        // Every runner that has raced finds its last race in the archive with itself in it.
        for (uint32_t j = 0; j < n; ++j) {
            const uint32_t horse = g_GameRunnerField.GetHorseId(j);
            const uint16_t last = uint16_t(GetRaceHorseLastRace(horse));
            if (ShowsPedigreeNote(horse) || !IsRaceCodeValidWithAge(last)) continue;
            EXPECT_EQ(data.Cells[j][0].code, last) << race.code << " runner " << j;
            ++pastRaces;
        }

        report << "==== " << GetTrackName(g_RaceDayState.GetRaceTrack()) << " " << GetRaceCodeNumber(race.code) + 1 << "R "
               << GetRaceName(id) << " (" << n << " runners" << (isGraded ? ", graded" : "") << ")\n";
        const char* words[18];
        GetVerdictWords(data.Picks, words);
        for (uint32_t i = 0; i < n; ++i) {
            report << (i + 1 < 10 ? " " : "") << i + 1 << " ";
            for (uint32_t t = 0; t < kTipsters; ++t) report << GetPickMark(GetPickPosition(data.Picks, t, i));
            report << " " << words[i] << "\t" << g_GameRunnerField.GetRunnerName(i) << "\n";
        }
        if (isGraded) {
            report << "computer pairs:";
            for (uint32_t k = 0; k < kComputerPairs; ++k) {
                uint32_t a = 0, b = 0;
                GetComputerPair(data.Picks, k, &a, &b);
                EXPECT_LT(a, b);
                EXPECT_LT(b, n);
                report << " " << a + 1 << "-" << b + 1;
            }
            report << "\n";
        }
        report << "outlook " << data.Outlook << ": " << GetOutlookPhrase(data.Outlook) << "\n";
        for (uint32_t v = 0; v < kArticleVariants; ++v) {
            const std::string article = ComposePreviewArticle(data.Picks, data.Outlook, v);
            report << "article " << v << " (" << GetTipsterName(GetArticleTipster(v)) << "): " << article << "\n";
            EXPECT_FALSE(article.empty());
            // Each fits its box.
            EXPECT_TRUE(LayoutVerticalText(article.c_str(), v < 3 ? Rect(0, 0, 60, 176) : Rect(0, 0, 46, 380), [](const VerticalCell&) {}))
                << race.code << " " << v;
        }
        report << "\n";
        EXPECT_TRUE(WriteSheet(data, kTipsterOut + "sheet_" + std::to_string(n) + (isGraded ? "_graded" : "") + ".png"));

        // Every runner's remarks: each family forced, the first candidate; the trainer at the
        // covered track, the special person (track elsewhere) for the even races of the list.
        const bool watcher = (&race - races.data()) % 2 == 1;
        if (watcher) g_RaceDayState.SetTrack(kRaceDayNoTrack);
        transcript << "==== " << GetRaceName(id) << (watcher ? " (watched from another track)" : "") << "\n";
        DialogueRecorder responder;
        for (uint32_t i = 0; i < n; ++i) {
            const bool domestic = IsDomesticHorseId(g_GameRunnerField.GetHorseId(i));
            for (uint16_t family = 0; family < (domestic ? 3 : 1); ++family) {
                // The remark chosen first to know how many draws it takes, then said with the same.
                PaddockRemark remark;
                const char* text = nullptr;
                const uint16_t draws[] = {family, 0};
                UseTestDraws(domestic ? draws : draws + 1, domestic ? 2 : 1);
                ChoosePaddockRemark(i, remark, &text);
                EndTestDraws();
                const std::string said = text;
                const uint32_t needed = (domestic ? 1 : 0) + (remark.remarks.count > 1 ? 1 : 0);
                const size_t before = responder.transcript.size();
                UseTestDraws(domestic ? draws : draws + 1, needed);
                SayPaddockComment(i);
                EXPECT_TRUE(EndTestDraws());
                ASSERT_EQ(responder.transcript.size(), before + 1) << i;
                const TranscriptLine& line = responder.transcript.back();
                EXPECT_EQ(line.message, remark.chosen.message);
                EXPECT_EQ(line.speaker, remark.speaker);
                EXPECT_NE(GetSpeakerFaceId(remark.speaker), 0u) << remark.speaker;
                families.insert(uint32_t(remark.family));
                heard.insert(line.message);
                transcript << (i + 1) << " " << g_GameRunnerField.GetRunnerName(i) << " [" << int(family) << "] "
                           << line.message << " " << GetSpeakerDisplayName(remark.speaker) << ": " << said << "\n";
            }
        }
        EXPECT_TRUE(responder.Failures().empty());
        transcript << "\n";
    }
    EXPECT_TRUE(graded);
    EXPECT_TRUE(plain);
    EXPECT_TRUE(main);
    EXPECT_GT(pastRaces, 20u);
    EXPECT_GE(families.size(), 3u);
    EXPECT_GE(heard.size(), 10u);
}

// Every article a variant can compose, each sentence at its longest (the horses' names of the
// naming's longest, 28 bytes), laid out in its box: none is cut.
TEST_F(TipsterSheets, EveryArticleFitsItsBoxWithTheLongestNames)
{
    const uint16_t code = PickRace(0, 8);
    ASSERT_NE(code, kRaceCodeNone);
    SetUpRace(code, 0, 8);
    // The texts rendered with two horses of the field, their names then put at the naming's
    // longest (28 bytes of katakana); the numbers at their longest.
    std::string longest;
    for (uint32_t k = 0; k < 14; ++k) longest += "ア";
    const uint32_t a = g_GameRunnerField.GetHorseId(0), b = g_GameRunnerField.GetHorseId(1);
    auto text = [&](uint32_t message, uint32_t horse) {
        g_MessageEngine.SetRaceHorseSubject(horse, 0);
        g_MessageEngine.SetRaceHorseSubject(b, 1);
        g_MessageEngine.SetRaceSubject(RaceDescriptor::conditions.RaceIndex, 0);
        g_MessageEngine.SetNumber(18, 0);
        g_MessageEngine.SetNumber(18, 1);
        std::string t = GetMessageText(message);
        for (uint32_t h : {a, b}) {
            const std::string name = GetRaceHorseName(h, 0);
            for (size_t at = t.find(name); !name.empty() && at != std::string::npos; at = t.find(name, at + longest.size()))
                t.replace(at, name.size(), longest);
        }
        return t;
    };
    ASSERT_EQ(text(52000, a).size(), 28u + 8u);  // the name stands in the text at its longest
    uint32_t articles = 0, cut = 0;
    for (uint32_t v = 0; v < kArticleVariants; ++v) {
        const Rect box = v < 3 ? Rect(0, 0, 60, 176) : Rect(0, 0, 46, 380);
        std::vector<std::string> seconds, thirds, fifths;
        for (uint32_t m = 52028 + v; m < 52052; m += 4) seconds.push_back(text(m, a));
        for (uint32_t m = 52052 + v; m < 52172; m += 4) thirds.push_back(text(m, a));
        for (uint32_t m = 52200 + v; m < 52256; m += 4) fifths.push_back(text(m, b));
        for (uint32_t g = 0; g < 7; ++g) {
            const std::string first = text(52000 + 4 * g + v, a), fourth = text(52172 + 4 * g + v, b);
            for (const std::string& s2 : seconds)
                for (const std::string& s3 : thirds)
                    for (const std::string& s5 : fifths) {
                        const std::string article = first + s2 + s3 + fourth + s5;
                        ++articles;
                        if (!LayoutVerticalText(article.c_str(), box, [](const VerticalCell&) {})) {
                            if (++cut <= 5) ADD_FAILURE() << "variant " << v << " cut: " << article.size() << " bytes";
                        }
                    }
        }
    }
    EXPECT_EQ(articles, 4u * 7 * 6 * 30 * 14);
    EXPECT_EQ(cut, 0u);
    // A headline stands in one column of the paper's box (369 pixels of 16-pixel letters).
    for (uint32_t g = 0; g < 7; ++g) EXPECT_LE(text(52256 + g, a).size() * 8, 369u) << g;
}

// From the running race day: the paddock page's first runner clicked says its remark with the
// speaker's face; the race card page shows the plain sheet; the race is let run unseen.
TEST_F(TipsterSheets, ThePaddockAndRaceCardPagesOfTheRaceDay)
{
    ClearRaceEntries();
    FillRaceDay();
    SetOtherRaceCoverage(0);
    SetOwnRaceCoverage(0);
    SetAutoAdvanceWeeks(0);
    boxKey = plat::vk::Return;  // yes to the skip question
    std::vector<uint32_t> remarks;
    static std::vector<uint32_t>* heardIds;
    heardIds = &remarks;
    SetMessageTextHook([](MessageId id) {
        if (id >= 4000 && id <= 4127) heardIds->push_back(id);
    });
    int step = 0;
    bool remarkSaved = false;
    auto click = [](int x, int y) { return hl::Script().Wait(150).MoveTo(x, y).Wait(60).Press(x, y).Wait(60).Release(x, y); };
    RunWithHook([] { RunRaceNewspaper(); }, [&] {
        RaceDayPage* page = answering::TopAs<RaceDayPage>();
        if (!page || !hl::ScriptDone() || g_Cursor.Depth() > 0 || g_MessageWindow.IsShown() || g_ModalDepth == 0 || !page->TabBar ||
            page->TabBar->state != kPanelShown || Panel::IsAnyChildSliding(*page))
            return;
        if (step == 0 && page->PageIndex() == 0) {
            hl::Play(click(696 + 53, 229 + 55 + 56 + 28));  // the paddock's tab
            step = 1;
        } else if (step == 1 && page->PageIndex() == 1) {
            EXPECT_TRUE(hl::WriteFrontBufferPng(kTipsterOut + "paddock_page.png"));
            const Rect row = PaddockPage::RunnerRow(0);
            hl::Play(click(row.x + 25, row.y + 8));
            step = 2;
        } else if (step == 2 && remarkSaved && page->PageIndex() == 1) {
            hl::Play(click(696 + 53, 229 + 55 + 112 + 28));  // the race card's tab
            step = 3;
        } else if (step == 3 && page->PageIndex() == 2) {
            EXPECT_TRUE(hl::WriteFrontBufferPng(kTipsterOut + "race_card_sheet_page.png"));
            const RaceCardPage* card = dynamic_cast<RaceCardPage*>(page);
            EXPECT_TRUE(card && g_RaceDayState.IsRaceCardMarked());
            hl::Play(click(486 + 76 * 3 + 32, 528 + 36));  // run it unseen
            step = 4;
        } else if (step >= 4) {
            hl::Play(click(486 + 76 * 3 + 32, 528 + 36));
        }
    }, [&] {
        // The remark waits for its click under the prompt cursor.
        if (step == 2 && !remarkSaved) remarkSaved = hl::WriteFrontBufferPng(kTipsterOut + "paddock_remark.png");
    });
    SetMessageTextHook(nullptr);
    boxKey = 0;
    SetOtherRaceCoverage(3);
    EXPECT_GE(step, 4);
    EXPECT_TRUE(remarkSaved);
    ASSERT_FALSE(remarks.empty());
}

}  // namespace
