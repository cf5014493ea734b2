/*
 * Each test starts on a loaded world with the probes writing to g_raceProbeCalls, prepares a race
 * in the global descriptor and runner field, and may run it under a pump hook that plays the
 * input. Results are read back as PNG frames or recorded calls. Hook and probes outlast a single
 * test unless removed, so TearDown clears them before resetting the framework.
 */
#include "race_view_fixture.h"

#include <filesystem>

#include "database/game_state.h"
#include "database/initial_world.h"
#include "database/japan_records.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/cursor_manager.h"
#include "framework/display_context.h"
#include "ui/popup_box.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_view/race_commentary.h"
#include "race_view/loader_thread.h"
#include "race_view/race_graphics.h"
#include "race_view/race_sounds.h"
#include "support/race_fixtures.h"

namespace hl = plat::headless;

void RaceViewTest::SetUp()
{
    GameFolderTest::SetUp();
    RunStartupSequence();
    LoadInitialPersons();
    // A failure returns from SetUp here, before the date and probes are set; gtest then skips the
    // test body but still runs TearDown.
    ASSERT_TRUE(ReadWorldForRaces());
    // A Sunday of May.
    SetCurrentPeriod(5);
    SetCurrentWeek(1);
    SetWeekPhase(2);
    // The channel operations are recorded, and the events the commentary is sent beside them.
    g_raceProbeCalls.clear();
    SetSoundCallProbe(RecordRaceProbeCall);
    SetCommentaryEventProbe(RecordRaceProbeCall);
    std::filesystem::create_directories(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/race");
}

void RaceViewTest::TearDown()
{
    hl::SetPumpHook(nullptr);
    SetSoundCallProbe(nullptr);
    SetCommentaryEventProbe(nullptr);
    // Static, so a key chosen by one test would otherwise answer the next test's boxes.
    boxKey = 0;
    SetLoaderThreadCreationFails(false);
    ResetFramework();
}

uint16_t RaceViewTest::PickRace(uint32_t kind, uint32_t field) { return PickWorldRace(kind, field); }

uint32_t RaceViewTest::SetUpRace(uint16_t code, int watched, uint32_t runners)
{
    const uint32_t n = SetUpWorldRace(code, GetGameYearCounter(), 0, watched);
    // With 18 runners, asking for 8 cuts the field, while 0 or 20 leaves all 18; callers check the
    // returned count.
    if (runners && runners < n) {
        g_GameRunnerField.SetRunnerCount(runners);
        g_GameRunnerField.PrepareRunnerField(g_GameRaceDescriptor);
    }
    g_GameRunnerField.AdjustAbilityByJockey(g_GameRaceDescriptor);
    return RunnerField::data.RunnerCount;
}

void RaceViewTest::RunWithHook(const std::function<void()>& f, const std::function<void()>& each,
                               const std::function<void()>& atBoard)
{
    bool clicked = false, inBox = false;
    hl::SetPumpHook([&] {
        if (each) each();
        DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
        const bool box = dc && dc->top && dynamic_cast<MessageBox*>(dc->top);
        // Only the change from no box to box plays the key, so a box open over many pumps gets
        // one.
        if (box && !inBox) hl::Play(hl::Script().Wait(100).Key(boxKey ? boxKey : plat::vk::Escape));
        inBox = box;
        // The prompt cursor stands while a board waits for its click.
        if (g_Cursor.Depth() > 0 && !clicked) {
            if (atBoard) atBoard();
            hl::Play(hl::Script().Click(400, 300));
            // Holds back further clicks until the cursor depth has returned to 0.
            clicked = true;
        } else if (g_Cursor.Depth() == 0) {
            clicked = false;
        }
    });
    f();
    // The hook captures this call's locals by reference and must not outlive them.
    hl::SetPumpHook(nullptr);
}

void RaceViewTest::SavePng(const std::string& name)
{
    EXPECT_TRUE(hl::WriteFrontBufferPng(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/race/" + name + ".png"));
}

std::vector<int64_t> RaceViewTest::CallsOf(const char* name)
{
    std::vector<int64_t> out;
    for (const RaceProbeCall& c : g_raceProbeCalls)
        if (c.name == name) out.push_back(c.argument);
    return out;
}
