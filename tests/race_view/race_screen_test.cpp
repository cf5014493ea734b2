// Watched races of the generated world on the headless machine: from the title card through the
// introduction pages, the gate and the race to the result board and back, pass by pass on the
// virtual clock (full frames, the clock's steps, the phases, the frame periods, the crowd's
// fall-off, the end of the race); the same seed drawing the same frames; a course without the
// bend view; the right button held in the straight; the introduction pages' wait; a close request
// during the title card; and the race day offering the week's featured race. PNG frames of the gate,
// the side view, the straight and the big board go to test-output/race/.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include "framework/cursor_manager.h"
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "framework/utility.h"
#include "database/world_tables.h"
#include "framework/audio_system.h"
#include "framework/image_cache.h"
#include "game/race_preview.h"
#include "game/title_flow.h"
#include "platform/platform.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "database/race_results.h"
#include "database/race_entries.h"
#include "race/race_outcome.h"
#include "race/runner_field.h"
#include "race_view/course_data.h"
#include "race_view/loader_thread.h"
#include "race_view/race_commentary.h"
#include "race_view/race_graphics.h"
#include "race_view/race_scene.h"
#include "race_view/race_screen.h"
#include "race_view/race_sounds.h"
#include "race_view/race_title_card.h"
#include "ui/message_window.h"
#include "ui/popup_box.h"
#include "race_view/race_views.h"
#include "race_view_fixture.h"
#include "database/save_slots.h"
#include "race_week/race_day_page.h"
#include "race_week/race_newspaper.h"
#include "support/race_fixtures.h"

namespace hl = plat::headless;

namespace {

// One pass of the race loop as the pump inside its frame wait sees it.
struct Pass {
    uint8_t phase;
    int32_t loop, clock, step, camera, leader, last;
    uint32_t time;
    int fastDiv;
    bool calling;  // the finish calls not yet done or still on the screen
};

// The passes of the race loop (phases 1..3), one record per pass.
struct RaceTrace {
    std::vector<Pass> passes;
    std::vector<uint64_t> frames;  // the hashes of the frames presented from the title card on
    int presents = -1;
    bool started = false;  // this race's start phase was seen (the phase before is the last race's)

    void Sample()
    {
        const RaceScene& s = g_RaceScene;
        if (!s.Commentary) return;  // no race on the screen
        if (s.Phase == kPhaseStart) started = true;
        // The race's passes only, not the photo finish's replay nor its call before it (the loop
        // count starts again within the straight).
        const bool photoCall = !passes.empty() && passes.back().phase == s.Phase && s.LoopCount < passes.back().loop;
        if (started && s.Phase >= kPhaseRunning && s.Phase <= kPhaseStraight && !s.SceneFlags.Has(kPhotoFinish) && !photoCall &&
            (passes.empty() || passes.back().loop != s.LoopCount || passes.back().phase != s.Phase)) {
            const bool calling = !s.Commentary->IsDone(kDoneFinishCalls) || !s.Commentary->Window.IsIdle();
            passes.push_back({s.Phase, s.LoopCount, s.Clock, s.ClockStep, s.Camera, s.LeaderDistance(), s.LastRunnerDistance(),
                              hl::Now(), s.TopBand.FastDiv, calling});
        }
        if (hl::PresentCount() != presents) {
            presents = hl::PresentCount();
            frames.push_back(hl::FrameHash());
        }
    }
    std::vector<Pass> Full() const
    {
        std::vector<Pass> full;
        for (const Pass& p : passes)
            if (p.loop % 2 == 0) full.push_back(p);
        return full;
    }
};

}  // namespace

class RaceScreen : public RaceViewTest {
protected:
    // The race shown and its board dismissed; its passes and frames. The hook `each` runs too.
    RaceTrace Run(const std::function<void()>& each = nullptr, const std::function<void()>& atBoard = nullptr)
    {
        RaceTrace trace;
        RunWithHook([] { RunRace(g_GameRaceDescriptor, g_GameRunnerField); },
                    [&] {
                        trace.Sample();
                        if (each) each();
                    },
                    atBoard);
        return trace;
    }
};

TEST_F(RaceScreen, AWatchedRaceOfTheWorldPlaysFromTheTitleCardToTheBoardAndBack)
{
    const uint16_t code = PickRace();
    ASSERT_NE(code, kRaceCodeNone);
    const uint32_t n = SetUpRace(code);
    ASSERT_GE(n, 10u);
    // One runner without ability trails far behind: the race waits for it after the finish calls.
    RunnerField::data.AbilityScores[n - 1] = 0;
    const RaceConditions& c = RaceDescriptor::conditions;
    ASSERT_TRUE(c.CourseFlags & kCourseWatched);

    bool gateSaved = false, sideSaved = false, straightSaved = false, turnSaved = false;
    const RaceTrace trace = Run(
        [&] {
            const RaceScene& s = g_RaceScene;
            if (!s.Commentary) return;
            if (!gateSaved && s.Phase == kPhaseStart && s.LoopCount == 60) gateSaved = true, SavePng("gate");
            if (!sideSaved && s.Phase == kPhaseRunning && s.LeaderDistance() > s.Engine.RaceLength / 3)
                sideSaved = true, SavePng("side_view");
            if (!turnSaved && s.Phase == kPhaseBend && s.LeaderDistance() > s.Engine.BendStart + 400)
                turnSaved = true, SavePng("turn_view");
            if (!straightSaved && s.Phase == kPhaseStraight && s.LeaderDistance() > s.Engine.RaceLength - 250)
                straightSaved = true, SavePng("straight_view");
        },
        [] { SavePng("board_full"); });
    EXPECT_TRUE(gateSaved && sideSaved && straightSaved);
    EXPECT_EQ(turnSaved, (c.CourseFlags & kCourseFinalBend) != 0);

    const RaceEngine& e = g_RaceEngine;
    const int32_t f = e.RaceLength;
    const std::vector<Pass>& passes = trace.passes;
    ASSERT_GT(passes.size(), 200u);
    // Passes follow one another; each phase counts its passes from 0.
    for (size_t i = 1; i < passes.size(); ++i) {
        const Pass &a = passes[i - 1], &b = passes[i];
        EXPECT_EQ(b.loop, a.phase == b.phase ? a.loop + 1 : 0) << i;
        EXPECT_GE(b.phase, a.phase);
        // 33 ms a pass, 40 in the bend (the headless clock's quantum of a pump aside).
        EXPECT_NEAR(double(b.time - a.time), a.phase == kPhaseBend ? 40 : 33, 1) << i;
        // The clock moves only after a full frame.
        EXPECT_EQ(b.clock, a.loop % 2 == 0 ? a.clock + b.step : a.clock) << i;
    }
    // The clock's schedule over the full frames.
    const std::vector<Pass> full = trace.Full();
    EXPECT_EQ(full[0].clock, 0);
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        const Pass &a = full[i], &b = full[i + 1];
        const int32_t step = b.clock - a.clock;
        if (a.clock < 100) {
            EXPECT_EQ(step, 5) << a.clock;
        } else if (a.clock < 200) {
            EXPECT_EQ(step, 10) << a.clock;
        } else if (a.camera >= f + 112) {
            EXPECT_EQ(step, 6) << a.clock;
        } else {
            EXPECT_EQ(step, a.phase == kPhaseRunning ? 25 : a.phase == kPhaseBend ? 12 : 15) << a.clock;
        }
        // The layers scroll fast from the clock of 200 on, until the straight sets up its own.
        EXPECT_EQ(b.fastDiv, a.clock >= 200 && b.phase != kPhaseStraight ? 2 : 0) << a.clock;
    }
    EXPECT_EQ(std::count_if(full.begin(), full.end(), [](const Pass& p) { return p.clock < 100; }), 20);
    // The phases change where the leader comes to the bend and the straight.
    const bool bend = (c.CourseFlags & kCourseFinalBend) != 0;
    EXPECT_EQ(g_RaceScene.SceneFlags.Has(kHasBendView), bend);
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        const Pass &a = full[i], &b = full[i + 1];
        if (a.phase == b.phase) continue;
        if (a.phase == kPhaseRunning) {
            EXPECT_EQ(b.phase, bend ? kPhaseBend : kPhaseStraight);
            EXPECT_LT(a.leader, e.BendStart);
            EXPECT_GE(b.leader, e.BendStart);
        } else {
            EXPECT_EQ(a.phase, kPhaseBend);
            EXPECT_EQ(b.phase, kPhaseStraight);
            EXPECT_LT(a.leader, e.StraightStart);
            EXPECT_GE(b.leader, e.StraightStart);
        }
    }
    // The race ends when the last runner has reached the finish, the finish calls done (as the
    // pass before the last full frame left them).
    EXPECT_EQ(full.back().phase, kPhaseStraight);
    EXPECT_GE(full.back().last, f);
    EXPECT_LT(full[full.size() - 2].last, f);
    EXPECT_FALSE(passes[passes.size() - 2].calling);
    EXPECT_LE(full.back().camera, f + 112);
    for (const Pass& p : passes) EXPECT_GE(p.last, 0);

    // The crowd and channel 7 fall off with the leader's distance past the finish.
    const uint32_t base = GetCrowdBase(g_GameRaceDescriptor);
    std::vector<int64_t> crowd, cheers;
    for (const Pass& p : full)
        if (p.phase == kPhaseStraight && p.leader > f) {
            const int32_t v = 100 - (p.leader - f) / 20;
            crowd.push_back(SoundCallArgument(3, 0, uint32_t(std::max(v, 15)) * base / 100));
            cheers.push_back(SoundCallArgument(7, 0, std::max(v, 10)));
        }
    EXPECT_FALSE(crowd.empty());
    // The views set the crowd and the hooves before (the bend, the straight up to the finish).
    std::vector<int64_t> crowdCalls, channel7;
    for (int64_t call : CallsOf("SetChannelVolume")) {
        if (call / 1000000 == 7) channel7.push_back(call);
        if (call / 1000000 == 3) crowdCalls.push_back(call);
    }
    ASSERT_GE(crowdCalls.size(), crowd.size());
    // The fall-off ends the race's calls; after a close finish the photo finish's replay follows,
    // with the crowd at its full volume.
    const auto fallOff = std::search(crowdCalls.begin(), crowdCalls.end(), crowd.begin(), crowd.end());
    ASSERT_NE(fallOff, crowdCalls.end());
    const std::vector<int64_t> after(fallOff + std::ptrdiff_t(crowd.size()), crowdCalls.end());
    if (g_RaceOutcome.OutcomeMargins[1] > 1) {
        EXPECT_TRUE(after.empty());
    } else {
        EXPECT_FALSE(after.empty());
        for (int64_t call : after) EXPECT_EQ(call, SoundCallArgument(3, 0, base));
    }
    EXPECT_EQ(channel7, cheers);

    // The show's pieces in their order: the course's fanfare first, the hooves walking then
    // galloping, the gates' sound, the end, the photo finish's call after a close finish.
    const RaceDescriptor& d = g_GameRaceDescriptor;
    const int fanfare = ChooseRaceFanfare(c.Track, c.RaceIndex, d.IsTopGrade(), d.IsGraded(), d.IsSpecialClass());
    const std::vector<int64_t> once = CallsOf("PlayOnce");
    ASSERT_FALSE(once.empty());
    if (fanfare >= 0) {
        EXPECT_EQ(once.front(), SoundCallArgument(0, fanfare, 100));
    }
    // The course's record, with the race's start.
    EXPECT_GT(g_CourseTables.pathCount, 0u);
    EXPECT_NE(GetCourseFirstPoint(c.TrackSurface, c.DistanceIndex), kNoMarkerPoint);
    std::vector<int64_t> hooves;
    // The board's murmur after a big payout loops on channel 2 too: it is no hoof.
    for (int64_t call : CallsOf("PlayLooping"))
        if ((call / 1000000 == 1 || call / 1000000 == 2) && call != SoundCallArgument(2, 130, 40)) hooves.push_back(call);
    const HoofSound walk = ChooseHoofSound(1, n, c.TrackSurface, c.Going), gallop = ChooseHoofSound(2, n, c.TrackSurface, c.Going);
    EXPECT_EQ(hooves, (std::vector<int64_t>{SoundCallArgument(1, walk.sound, 60 * walk.percent / 100), SoundCallArgument(2, gallop.sound, 0)}));
    EXPECT_NE(std::find(once.begin(), once.end(), SoundCallArgument(5, 131, 75)), once.end());
    EXPECT_EQ(CallsOf("FadeOutAllSounds").size(), 2u);  // the race's end and the board's
    EXPECT_EQ(std::count(once.begin(), once.end(), SoundCallArgument(3, 138, base)), g_RaceOutcome.OutcomeMargins[1] <= 1 ? 1 : 0);
    EXPECT_FALSE(IsResultEmpty(g_GameRaceDescriptor.GetRaceCode(), 0));  // settled

    // Everything given back; the board stays on the backdrop.
    EXPECT_EQ(g_ImageCache.GetLentFlag(), 0);
    EXPECT_EQ(g_RaceScene.Commentary, nullptr);
    EXPECT_EQ(g_RaceGraphics.Sprites, nullptr);
    EXPECT_EQ(g_RaceGraphics.Phrases, nullptr);
    EXPECT_FALSE(g_LoaderThread.Handle.joinable());
    EXPECT_TRUE(g_BackdropWindow.style & kStyleShown);
}

TEST_F(RaceScreen, TheSameSeedDrawsTheSameFrames)
{
    const uint16_t code = PickRace(1);
    ASSERT_NE(code, kRaceCodeNone);
    // The settlement changes the runners: the second run starts from the world before the first.
    ASSERT_EQ(SaveGame(0), 1);
    ASSERT_GE(SetUpRace(code, 1, 8), 8u);
    // The mouse stands at the same place in both: the label under it is part of the frames.
    hl::Play(hl::Script().MoveTo(4, 4));
    const RaceTrace first = Run();
    const uint64_t firstRace = HashRace();
    ASSERT_EQ(LoadGame(0), 1);
    SetUpRace(code, 1, 8);
    hl::Play(hl::Script().MoveTo(4, 4));
    const RaceTrace second = Run();
    EXPECT_EQ(HashRace(), firstRace);
    ASSERT_GT(first.frames.size(), 100u);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.passes.size(), first.passes.size());
}

TEST_F(RaceScreen, WithoutABendZoneTheSideViewGoesStraightToTheFinalStraight)
{
    const uint16_t code = PickRace();
    SetUpRace(code, 1, 6);
    RaceDescriptor::conditions.CourseFlags &= uint16_t(~kCourseFinalBend);
    const RaceTrace trace = Run();
    ASSERT_FALSE(trace.passes.empty());
    EXPECT_FALSE(g_RaceScene.SceneFlags.Has(kHasBendView));
    EXPECT_EQ(g_RaceEngine.BendStart, g_RaceEngine.StraightStart);
    uint8_t lastPhase = kPhaseRunning;
    for (size_t i = 0; i < trace.passes.size(); ++i) {
        const Pass& p = trace.passes[i];
        EXPECT_NE(p.phase, kPhaseBend);
        if (i) {  // never a frame of 40 ms
            EXPECT_LE(p.time - trace.passes[i - 1].time, 34u);
        }
        lastPhase = p.phase;
    }
    EXPECT_EQ(lastPhase, kPhaseStraight);
    // The straight starts the galloping hooves and the crowd, which the bend would have.
    std::vector<int64_t> looping;
    for (const RaceProbeCall& call : g_raceProbeCalls) {
        if (call.name == "FadeOutAllSounds") break;  // the race's end
        if (call.name == "PlayLooping") looping.push_back(call.argument);
    }
    EXPECT_EQ(std::count_if(looping.begin(), looping.end(), [](int64_t a) { return a / 1000000 == 2; }), 1);
    EXPECT_EQ(std::count(looping.begin(), looping.end(), SoundCallArgument(3, CrowdSound(g_GameRaceDescriptor), 0)), 1);
}

TEST_F(RaceScreen, TheRightButtonHeldEndsTheRaceOnceTheLeaderIsPastTheFinish)
{
    SetUpRace(PickRace(), 1, 12);
    // One runner without ability trails far behind: the finish calls are done before it is home.
    RunnerField::data.AbilityScores[0] = 0;
    bool pressed = false, released = false;
    const RaceTrace trace = Run([&] {
        if (!pressed && g_RaceScene.Phase == kPhaseStraight && g_RaceScene.Commentary) {
            hl::Inject(hl::Script().Press(400, 300, 2));
            pressed = true;
        }
        if (pressed && !released && !CallsOf("FadeOutAllSounds").empty()) {
            hl::Inject(hl::Script().Release(400, 300, 2));
            released = true;
        }
    });
    ASSERT_TRUE(pressed && released);
    const int32_t f = g_RaceEngine.RaceLength;
    const std::vector<Pass> full = trace.Full();
    ASSERT_FALSE(full.empty());
    // The race ended with the leader past the line, the finish calls done and the last runner
    // still short of it.
    EXPECT_GT(full.back().leader, f);
    EXPECT_LT(full.back().last, f);
    ASSERT_GE(trace.passes.size(), 2u);
    EXPECT_FALSE(trace.passes[trace.passes.size() - 2].calling);
    // While the button is held the loop runs unpaced: a pass takes the pumps it makes, not 33 ms.
    const Pass& end = trace.passes.back();
    const auto straight = std::find_if(trace.passes.begin(), trace.passes.end(), [](const Pass& p) { return p.phase == kPhaseStraight; });
    const uint32_t passes = uint32_t(&end - &*straight);
    EXPECT_GT(passes, 100u);
    EXPECT_LT(end.time - straight->time, passes * 5);
}

TEST_F(RaceScreen, TheIntroductionPagesWaitForTheLoadAndForSixSecondsOrAClick)
{
    SetUpRace(PickRace(), 1, 6);
    struct Case {
        const char* what;
        bool click;       // the right button pressed on the pages
        bool fanfare;     // a long sound on channel 0
        bool noThread;
    } cases[] = {
        {"six seconds", false, false, false},
        {"a click", true, false, false},
        {"six seconds without a thread", false, false, true},
        {"the fanfare's end", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
        PrepareRaceScene(g_GameRaceDescriptor, g_GameRunnerField);
        SetLoaderThreadCreationFails(c.noThread);
        ShowRaceTitleCard();
        // The course's own fanfare is cut: the cases give channel 0 their own sound.
        g_AudioSystem.StopSound(0, 0, 1);
        if (c.fanfare) {
            SetSoundEffectsOn(1);
            PlayLooping(0, 1, 100);
            ASSERT_EQ(g_AudioSystem.IsSoundPlaying(0), 1);
        }
        Surface surface;
        surface.InitOnScreen(0, 0, 800, 600);
        SetRacePhase(kPhaseStart);
        uint32_t fanfareStop = 0;
        if (c.fanfare) {
            // The looping fanfare stops 8 seconds into the pages.
            fanfareStop = plat::GetTickCount() + 8000;
            hl::SetPumpHook([&] {
                if (fanfareStop && !TickBefore(plat::GetTickCount(), fanfareStop)) {
                    g_AudioSystem.StopSound(0, 0, 0);
                    fanfareStop = 0;
                }
            });
        }
        if (c.click) hl::Play(hl::Script().Wait(500).Click(400, 300, 2));
        const uint32_t t0 = plat::GetTickCount();
        ShowRaceIntroPages(surface);
        const uint32_t waited = plat::GetTickCount() - t0;
        hl::SetPumpHook(nullptr);
        EXPECT_TRUE(g_RaceScene.SceneFlags.Has(kTurnViewLoaded));
        EXPECT_FALSE(g_LoaderThread.Handle.joinable());
        EXPECT_EQ(g_RaceScene.Camera, 122);
        if (c.click) {
            EXPECT_LT(waited, 1000u);
        } else if (c.fanfare) {
            EXPECT_NEAR(double(waited), 8000, 2);
        } else {
            EXPECT_NEAR(double(waited), 6000, 2);
        }
        EXPECT_EQ(CallsOf("FadeOutChannel").back(), SoundCallArgument(0, 0, 3));
        ReleaseRaceScene();
    }
}

namespace {
// The loader waits at the walking sprites' first test (the scenery loaded) until it is asked to stop; it notes whether the work pool still
// held its memory when it went on.
std::atomic<bool> g_loaderHeld{false}, g_poolHeldAtStop{false};
void HoldLoader(uint32_t point)
{
    if (point != kStopWalkingStage) return;
    g_loaderHeld.store(true);
    while (!g_LoaderThread.Stop.load()) std::this_thread::yield();
    g_poolHeldAtStop.store(g_WorkPool.Data() != nullptr);
}
}  // namespace

TEST_F(RaceScreen, ACloseRequestDuringTheTitleCardStopsAndJoinsTheLoaderBeforeAnythingIsReleased)
{
    SetUpRace(PickRace(), 1, 8);
    g_loaderHeld.store(false);
    g_poolHeldAtStop.store(false);
    SetLoaderStopProbe(HoldLoader);
    hl::Play(hl::Script().Wait(1000).CloseRequest());
    const int code = ExitCodeOf([] { RunRace(g_GameRaceDescriptor, g_GameRunnerField); });
    SetLoaderStopProbe(nullptr);
    EXPECT_EQ(code, 1);  // the shutdown's end
    EXPECT_TRUE(g_loaderHeld.load());
    EXPECT_TRUE(g_poolHeldAtStop.load());
    EXPECT_FALSE(g_LoaderThread.Handle.joinable());
    EXPECT_EQ(g_LoaderThread.Ended.load(), 1u);
    EXPECT_EQ(g_LoaderThread.Done.load(), 1u);
    EXPECT_EQ(g_WorkPool.Data(), nullptr);  // released after the join
}

// With every race covered, the race day opens the newspaper of each race of five runners or
// more; the race the player watches from it is shown and its board waits for a click, a race
// left from the newspaper runs unseen with its result all the same; in auto-advance no page
// opens and nothing is shown.
TEST_F(RaceScreen, TheRaceDayShowsOnlyTheRaceWatchedFromItsNewspaper)
{
    const struct {
        const char* what;
        bool autoAdvance, watch;
        uint32_t shown;
    } cases[] = {
        {"skipped", false, false, 0},
        {"watched", false, true, 1},
        {"auto-advance", true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearRaceEntries();
        const std::vector<uint16_t> races = FillRaceDay();
        const uint16_t featured = MakeOpenRaceCode(kRaceKindKansai, GetCurrentPeriod(), GetCurrentWeek(), 1, 9);
        ASSERT_NE(std::find(races.begin(), races.end(), featured), races.end());
        ASSERT_GE(GetRaceEntryList(GetRaceEntrySlot(featured, 1), nullptr, nullptr), kMinRunnersToRun);
        SetOtherRaceCoverage(0);
        SetAutoAdvanceWeeks(c.autoAdvance ? 4 : 0);
        uint32_t pages = 0, boards = 0, photoFinishes = 0;
        uint16_t photoOf = kRaceCodeNone;
        std::vector<uint16_t> shownRaces;
        g_RaceDayPageSeam = [&](RaceDayPage&, int32_t& result) {
            ++pages;
            result = c.watch && g_GameRaceDescriptor.GetRaceCode() == featured ? kWatchResult : kSkipResult;
            return true;
        };
        RunWithHook([] { RunRaceNewspaper(); }, [] {}, [&] {
            if (g_MessageWindow.IsShown()) return;
            // A close finish (a margin of a nose) waits for its own click after the photo finish,
            // before the board's.
            const uint16_t code = ClearRaceCodeAge(g_GameRaceDescriptor.GetRaceCode());
            if (g_RaceOutcome.OutcomeMargins[1] <= 1 && photoOf != code) {
                photoOf = code;
                ++photoFinishes;
                return;
            }
            ++boards;
            shownRaces.push_back(code);
        });
        g_RaceDayPageSeam = nullptr;
        SetOtherRaceCoverage(3);
        uint32_t covered = 0;
        for (uint16_t code : races) covered += GetRaceEntryList(GetRaceEntrySlot(code, 1), nullptr, nullptr) >= 5;
        EXPECT_EQ(pages, c.autoAdvance ? 0u : covered);
        EXPECT_EQ(shownRaces, std::vector<uint16_t>(c.shown, ClearRaceCodeAge(featured)));
        EXPECT_EQ(boards, c.shown);
        EXPECT_LE(photoFinishes, c.shown);
        for (uint16_t code : races)
            EXPECT_EQ(IsResultEmpty(code, 0), GetRaceEntryList(GetRaceEntrySlot(code, 1), nullptr, nullptr) < kMinRunnersToRun) << code;
    }
    SetAutoAdvanceWeeks(0);
}
