// What the tests of the weekly scripted events share: the date set as the catalogue writes it,
// a win (or any place) planted in last week's results for a horse, last week's races of a grade,
// and a responder that keeps the transcript of who said what.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "events/event_conditions.h"
#include "events/event_dates.h"
#include "support/dialogue_recorder.h"
#include "ui/message_ids.h"

namespace main_events {

// The calendar at the date (year counter unchanged).
inline void SetDate(PlayerDate d)
{
    const uint32_t w = WeekIndexOf(d);
    ASSERT_LT(w, 52u) << int(d.month) << "/" << int(d.week);
    SetCurrentPeriod(w / 4);
    SetCurrentWeek(w % 4);
}

// Last week's tenth race of a Kanto or Kansai day whose grade passes the test, coded for a horse
// of the age; 0xFFFF when last week had none.
template <typename Test>
uint16_t LastWeekRace(uint32_t age, Test test)
{
    uint32_t period = 0, week = 0;
    const int32_t years = AddWeeksToCurrentDate(-1, &period, &week);
    const uint32_t codeAge = years < 0 ? age - 1 : age;
    for (uint32_t kind : {0u, 1u})
        for (uint32_t day = 0; day < 2; ++day) {
            const uint16_t code = MakeRaceCode(period, week, day, kind, 9, codeAge);
            if (IsRaceCodeValid(code) && test(code)) return code;
        }
    return 0xFFFF;
}

// The horse ran the race last week and finished in the place (0 first), among eight runners of
// the results of the year ago given.
inline void PlantResult(uint32_t horse, uint16_t code, uint32_t place, uint32_t yearsAgo)
{
    SetRaceHorseLastRace(horse, code);
    SetResultRunnerCount(code, yearsAgo, 8);
    for (uint32_t i = 0; i < 8; ++i) SetResultHorse(code, i, yearsAgo, i == place ? horse : 9999 - i);
}

// The transcript without the chronicle's texts that the relations' adders fetch on the way, and
// without the farewell said when a visit is left.
inline std::vector<TranscriptLine> Spoken(const DialogueRecorder& r)
{
    std::vector<TranscriptLine> spoken;
    for (const TranscriptLine& line : r.transcript)
        if (line.message / 1000 != 34 && line.message != msg::kVisitFarmFarewell && line.message != msg::kVisitOwnerFarewell &&
            line.message != msg::kVisitTrainerFarewell)
            spoken.push_back(line);
    return spoken;
}

// The messages spoken, in order.
inline std::vector<uint32_t> SpokenMessages(const DialogueRecorder& r)
{
    std::vector<uint32_t> messages;
    for (const TranscriptLine& line : Spoken(r)) messages.push_back(line.message);
    return messages;
}

// The messages of a transcript said by the speaker.
inline std::vector<uint32_t> SaidBy(const DialogueRecorder& r, int32_t speaker)
{
    std::vector<uint32_t> said;
    for (const TranscriptLine& line : r.transcript)
        if (line.speaker == speaker) said.push_back(line.message);
    return said;
}

// A file's path under test-output/events/ (the folder made).
std::string TestOutputPath(const std::string& file);
// The transcript as "speaker message" lines, written under test-output/events/ for people to read.
void WriteTranscript(const std::string& name, const std::vector<TranscriptLine>& lines);

}  // namespace main_events
