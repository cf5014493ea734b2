// The player's two-year-olds at the year change as the player meets them: a game of the headless
// years' setup played to December's last week, saved and loaded as the title loads it, automatic
// advance off. The advisor asks which two-year-olds stay, the player keeps one of two; from its
// card the player names it and picks the trainer list's first trainer, who takes it; the other is
// sold. In the new year the kept horse is the player's three-year-old in a managed slot, with the
// name typed and a trainer of the list. Its pictures are written to test-output/year_end/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/trainers.h"
#include "game/turn_loop.h"
#include "platform/headless/headless.h"
#include "support/dialogue_recorder.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"
#include "ui/message_ids.h"
#include "ui/modal_loop.h"

namespace hl = plat::headless;

namespace {

const std::string kYoungHorseOut = FURLONGA_TEST_OUTPUT_DIR "/year_end/";

}  // namespace

TEST(YoungHorsesInPlay, TheChangeAsksWhichTwoYearOldsStayAndNamesAndPlacesTheKeptOne)
{
    std::filesystem::create_directories(kYoungHorseOut);
    ASSERT_TRUE(ReloadWeeksOfNewGame(51, 0, 0));
    SetAutoAdvanceWeeks(0);

    // No race horse of the player's: the retirements ask nothing.
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot) {
        const uint32_t h = GetManagedHorseId(slot);
        if (h < kRaceHorseNone) SetRaceHorseOwner(h, 0);
        ResetManagedHorseSlot(slot);
    }
    // Two two-year-olds of Japan are the player's; no other young horse is.
    for (uint32_t y = 0; y < kFoalCount; ++y)
        if (IsFoalOwnedByPlayer(y)) SetFoalOwner(y, kOwnerNone);
    for (uint32_t s = 0; s < kFoalSlotCount; ++s) ResetFoalSlot(s);
    std::vector<uint32_t> mine;
    for (uint32_t y = 0; y < kFoalCount && mine.size() < 2; ++y) {
        if (IsFoalIdFree(y) || GetFoalAge(y) != 2 || !IsFoalOnDomesticFarm(y)) continue;
        SetFoalOwner(y, kPlayerOwner);
        ASSERT_LT(AcquireFoalSlot(y), kFoalSlotCount);
        mine.push_back(y);
    }
    ASSERT_EQ(mine.size(), 2u);
    // Every trainer of Kanto and Kansai a friend of the player's: each takes the horse.
    uint16_t trainers[kTrainerNone + 1];
    ASSERT_GT(QueryTrainers((1u << 31) | (1u << 29) | (1u << 28), nullptr, trainers), 0u);
    for (const uint16_t* t = trainers; *t < kTrainerNone; ++t) SetTrainerFriendship(*t, 100);

    // No rival leaves this year: their farewells are another test's.
    for (uint32_t o = 40; o < 48; ++o) SetRivalOwnerLeaving(o, 0);
    const uint32_t year = GetGameYearCounter();
    SetWeekPhase(2);
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        responder.queue = {ScriptedAnswer::No(),                   // not all of them
                           ScriptedAnswer::List({0, -2}),          // the first one
                           ScriptedAnswer::Yes(),                  // keep the one marked
                           ScriptedAnswer::List({}),               // the jockeys' news, closed
                           ScriptedAnswer::Name(reinterpret_cast<const char*>(u8"ハルカゼ")),
                           ScriptedAnswer::List({0}),              // the list's first trainer
                           ScriptedAnswer::Yes()};                 // who takes it
        // The keep list's row opens the horse's card, where it is marked; the year change's card
        // is left by its registration icon, which chooses the name and the trainer (the
        // responder's part).
        int lists = 0;
        responder.onScreen = [&](const std::string&, Shown what) {
            switch (what) {
            case Shown::List:
                responder.SaveFrameSoon(kYoungHorseOut + (lists++ == 0 ? "keep_list.png" : "trainer_list.png"), 1500);
                break;
            case Shown::Name: responder.SaveFrameSoon(kYoungHorseOut + "name_entry.png", 300); break;
            case Shown::Box: responder.SaveFrameSoon(kYoungHorseOut + "young_horse_question.png"); break;
            default: break;
            }
        };
        AdvanceCalendar();
        EXPECT_TRUE(responder.Failures().empty()) << ::testing::PrintToString(responder.Failures());
        std::vector<uint32_t> said;
        bool released = false;
        for (uint32_t m : responder.Messages()) {
            // The report list of the young horses released and sold comes among them.
            if (m == msg::kReportReleasedYoungHorses) released = true;
            else if (m >= msg::kYoungKeepFirstYear && m <= msg::kYoungNameFine) said.push_back(m);
        }
        EXPECT_TRUE(released);
        ASSERT_EQ(said.size(), 8u);
        const uint32_t taken = said[7];
        said.pop_back();
        EXPECT_EQ(said, (std::vector<uint32_t>{msg::kYoungKeepFirstYear, msg::kYoungKeepAllAsk, msg::kYoungKeepChoose,
                                               msg::kYoungKeepSomeAsk, msg::kYoungTrainersFirstYear, msg::kYoungNameAsk,
                                               msg::kYoungNameFine}));
        EXPECT_TRUE(taken == msg::kYoungTrainerGlad || taken == msg::kYoungTrainerDoubtful) << taken;
    }
    EXPECT_EQ(GetGameYearCounter(), year + 1);
    for (uint32_t y : mine) EXPECT_TRUE(IsFoalIdFree(y) || GetFoalOwner(y) != kPlayerOwner) << y;
    // The kept one races next spring: the player's, managed, named and with the chosen trainer.
    uint32_t kept = kRaceHorseNone;
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot)
        if (GetManagedHorseId(slot) < kRaceHorseNone) kept = GetManagedHorseId(slot);
    ASSERT_LT(kept, kRaceHorseNone);
    EXPECT_EQ(GetRaceHorseOwner(kept), kPlayerOwner);
    EXPECT_EQ(GetRaceHorseAge(kept), 3u);
    EXPECT_LT(GetRaceHorseTrainer(kept), uint32_t(kTrainerNone));
    EXPECT_STREQ(GetRaceHorseName(kept, 0), "ハルカゼ");
    // One of the befriended trainers (the year's friendship changes may have moved his since).
    bool befriended = false;
    for (const uint16_t* t = trainers; *t < kTrainerNone; ++t) befriended |= *t == GetRaceHorseTrainer(kept);
    EXPECT_TRUE(befriended);
    EXPECT_TRUE(std::filesystem::exists(kYoungHorseOut + "keep_list.png"));
    ResetFramework();
}
