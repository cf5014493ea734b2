/*
 * Holds the races named by the big-race rotations, and trial right C's race, against the loaded
 * calendar. ChoiceChecker first maps each race to its first slot in the year; Run then takes every
 * rotation row through CheckRow, which tests the key race and the distance to its targets, and
 * passes each target to CheckNamed for class and age. ChoiceCategoryAges supplies the ages both
 * steps work with. The race tables must be loaded before CheckRaceChoiceRaces is called and stay
 * loaded until it returns.
 */
#include "world/race_choice_checks.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "race/big_race_rotations.h"
#include "race/race_choice.h"
#include "race/race_choice_strategies.h"

namespace {

// Stands for a missing code and a missing key race alike; it equals the defaults in ChoiceFault,
// and Text leaves such a part out.
constexpr uint32_t kNoChoiceCode = 0xFFFF;

uint32_t ChoiceWeekOf(uint32_t code) { return GetRaceCodePeriod(uint16_t(code)) * 4 + GetRaceCodeWeek(uint16_t(code)); }

class ChoiceChecker {
public:
    ChoiceChecker()
    {
        std::vector<uint16_t> codes(kYearRaceSlots + 1);
        const uint32_t count = ListRaces(0, codes.data());
        // emplace keeps the entry already there, so a race listed in several slots stays at the
        // first.
        for (uint32_t k = 0; k < count; ++k) firstSlot_.emplace(RaceCodeToIndex(codes[k]), codes[k]);
    }

    // Moves the faults out at the end, so a checker is good for one run. Trial right C's race is
    // checked from week 0, which no code precedes, so its horses are never aged by a year.
    std::vector<ChoiceFault> Run()
    {
        for (uint32_t category = kChoiceTurfMiler; category <= kChoiceClassicFilly; ++category)
            for (uint16_t key : GetRotationKeys(category)) CheckRow(category, key);
        // Trial right C sends four-year-olds of categories 10..12 to its race in the weeks the
        // right is held, before the race.
        for (uint32_t category = kChoiceFourGraded; category <= kChoiceFourInWindow; ++category)
            CheckNamed(category, kNoChoiceCode, kRightCRace, ChoiceCategoryAges(category, 0), 0);
        return std::move(faults_);
    }

private:
    void Fault(const char* check, uint32_t category, uint32_t key, uint32_t code, std::string detail)
    {
        faults_.push_back({check, category, key, code, std::move(detail)});
    }

    // The code (with age field 0) of the race's first slot in the year, kNoChoiceCode when it is not held.
    uint32_t CodeOf(uint32_t id) const
    {
        const auto at = firstSlot_.find(id);
        return at == firstSlot_.end() ? kNoChoiceCode : at->second;
    }

    // A key race that is not held, or that no age of the category may run, ends the row with one
    // fault, as its targets cannot be dated or judged without it.
    void CheckRow(uint32_t category, uint16_t key)
    {
        const uint32_t keyCode = CodeOf(key);
        if (keyCode == kNoChoiceCode) return Fault("rotation key race held", category, key, kNoChoiceCode, "no slot holds it");
        const uint32_t keyWeek = ChoiceWeekOf(keyCode);
        const std::vector<uint32_t> ages = ChoiceCategoryAges(category, keyWeek);
        bool ran = false;
        for (uint32_t age : ages) ran |= RaceAllowsAge(key, age) != 0;
        if (!ran)
            return Fault("rotation key race run by the category", category, key, kNoChoiceCode,
                         "in week " + std::to_string(keyWeek) + " no horse of the category may run it");
        for (uint16_t code : GetRotationTargets(category, key)) {
            // Adding 52 keeps the unsigned difference from wrapping below zero: from week 50 to
            // week 3 is (3 + 52 - 50) % 52 = 5. A target in the key race's own week gives 0 and is
            // a fault.
            const uint32_t weeks = (ChoiceWeekOf(code) + 52 - keyWeek) % 52;
            if (weeks < 1 || weeks > 24)
                Fault("rotation target within 24 weeks", category, key, code, std::to_string(weeks) + " weeks on");
            // Ages shut out of the key race never reach this row, so the targets need not admit
            // them.
            std::vector<uint32_t> admitted;
            for (uint32_t age : ages)
                if (RaceAllowsAge(key, age)) admitted.push_back(age);
            CheckNamed(category, key, code, admitted, keyWeek);
        }
    }

    // The race of the code, for the horses of the category of those ages in the week (a race
    // earlier in the year falls next year, a year older).
    void CheckNamed(uint32_t category, uint32_t key, uint32_t code, const std::vector<uint32_t>& ages, uint32_t week)
    {
        const uint16_t id = RaceCodeToIndex(uint16_t(code));
        // This has to return before the class and age lookups, which need a real race id.
        if (id >= kRaceCount) return Fault("named race held", category, key, code, "no race under the code");
        if (GetRaceClass(id) < 7)
            Fault("named race of open class", category, key, code, "class " + std::to_string(GetRaceClass(id)));
        // After a key race in week 50, a target in week 3 is run the next year, so a horse of four
        // is tested as five.
        const bool nextYear = ChoiceWeekOf(code) < week;
        for (uint32_t age : ages) {
            const uint32_t then = age + (nextYear ? 1 : 0);
            // Ages end at 8, so a horse that would be nine by then is passed over.
            if (then <= 8 && !RaceAllowsAge(id, then))
                Fault("named race open to the category", category, key, code,
                      "age condition " + std::to_string(GetRaceAgeCondition(id)) + " shuts out age " + std::to_string(then));
        }
    }

    std::map<uint32_t, uint32_t> firstSlot_;
    std::vector<ChoiceFault> faults_;
};

}  // namespace

std::string ChoiceFault::Text() const
{
    std::string text = check + ": category " + std::to_string(category);
    if (key != kNoChoiceCode) text += ", after race " + std::to_string(key);
    if (code != kNoChoiceCode) {
        // Four hex digits with the prefix and the terminator take 7 bytes.
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%04X", code);
        text += ", to " + std::string(hex);
    }
    return detail.empty() ? text : text + ": " + detail;
}

// The comparisons rely on the order of the category constants. In weeks 44 to 47 a classic
// category has no ages, so CheckRow reports a key race held then as one the category cannot run.
std::vector<uint32_t> ChoiceCategoryAges(uint32_t category, uint32_t weekOfYear)
{
    // Older horses are five and up, or four from week 44; classic contenders three from week 48,
    // or four before week 44; the categories 10..12 are four before week 44.
    std::vector<uint32_t> ages;
    if (category <= kChoiceDirtRouter) {
        if (weekOfYear >= 44) ages.push_back(4);
        for (uint32_t age = 5; age <= 8; ++age) ages.push_back(age);
    } else if (category <= kChoiceClassicFilly) {
        if (weekOfYear >= 48) ages.push_back(3);
        if (weekOfYear < 44) ages.push_back(4);
    } else if (category <= kChoiceFourInWindow && category >= kChoiceFourGraded && weekOfYear < 44) {
        ages.push_back(4);
    }
    return ages;
}

std::vector<ChoiceFault> CheckRaceChoiceRaces() { return ChoiceChecker().Run(); }
