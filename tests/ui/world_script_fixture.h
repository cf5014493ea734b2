// A small world for the message scripts' data lookups: a name dictionary and a race calendar of
// the test's own in its program folder, the world's tables allocated as the program allocates
// them, and subjects of every kind whose fields are filled through the setters with values
// handed out so that no two properties of a kind read alike over the kind's subjects.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "race_calendar_writer.h"
#include "ui/script_properties.h"
#include "ui/widget_fixture.h"

// Hands out the values each field of a kind holds in the kind's subjects: every run of values a
// new one, never the same for all subjects, and for a field wider than a flag never one of 0s
// and 1s alone, so that it cannot read like a flag.
class FieldValues {
public:
    explicit FieldValues(size_t subjects) : subjects_(subjects) {}
    // Values min..max for the first `count` subjects (all when 0); the rest read 0.
    std::vector<uint32_t> Next(uint32_t max, uint32_t min = 0, size_t count = 0);
    // A run that is not to be handed out (one a derived property reads).
    void Reserve(const std::vector<uint32_t>& values) { used_.insert(values); }

private:
    size_t subjects_;
    uint32_t draw_ = 0;
    std::set<std::vector<uint32_t>> used_;
};

class WorldScriptTest : public WidgetTest {
public:
    // Dictionary words: 0..39 ordinary ones, kLongWord of 18 letters in both forms.
    static constexpr uint16_t kLongWord = 40;

protected:
    void SetUp() override;

    // The subjects of each kind (the player: 0), and a short-record race horse.
    static const std::vector<uint32_t>& Subjects(SubjectKind kind);
    static constexpr uint32_t kShortHorse = 5000;
    // The owner whose id indexes an organisation's preference record.
    static constexpr uint32_t kOwnerWithoutPrefs = 60;

    // Races 10, 20, 30 are the race subjects; 40 and up the big wins and graded races.
    static constexpr uint32_t kFirstOtherRace = 40;

    world::RaceCalendar calendar_;

private:
    void WriteNameDictionary();
    void WriteCalendar();
    void AllocTables();
    void BuildWorld();
};
