/*
 * Flattens the race tables into one array of small records, grouped by week and then by list, and
 * gives each list bit sets in which bit i stands for its record i. BuildRaceChoiceIndex walks the
 * slots of each week, makes a record of each race held with RecordOf, and has AddToSets mark its
 * properties. GetChoiceWeek then returns a list as a view with its sets, while FindChoiceRace goes
 * from a code to a record. They share the one Index in TheIndex, which must be built before a
 * lookup by code; a rebuild invalidates spans and record pointers returned earlier.
 */
#include "race/race_choice_index.h"

#include <array>
#include <vector>

#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_entries.h"

namespace {

// The one race no foreign-trained horse is sent to.
constexpr uint16_t kNeverOverseasChoice = 153;
// Record number 0 is a real race, so an empty slot needs a value that no record number reaches.
constexpr uint32_t kNoRecord = 0xFFFFFFFF;

struct Index {
    std::vector<ChoiceRace> races;
    std::array<std::array<ChoiceRaceSets, kChoiceLists>, kOpenWeeks> sets{};
    // races[begin[w][l] .. begin[w][l + 1]) is list l of week w (the last entry of a week the
    // races only found by their code).
    std::array<std::array<uint32_t, kChoiceLists + 2>, kOpenWeeks> begin{};
    // Record number by ResultIndex of the race's code; it also covers the races that are in no
    // searchable list.
    std::array<uint32_t, kRaceOccurrences> byOccurrence{};
};

Index& TheIndex()
{
    static Index index;
    return index;
}

ChoiceRace RecordOf(uint16_t id, uint32_t kind, uint32_t period, uint32_t week, uint32_t day, uint32_t number)
{
    ChoiceRace r{};
    r.raceId = id;
    r.code = SlotRaceCode(kind, period, week, day, number);
    r.distance = uint16_t(GetRaceDistance(id));
    r.distanceIndex = uint8_t(GetRaceDistanceIndex(id));
    r.period = uint8_t(period);
    r.week = uint8_t(week);
    r.kind = uint8_t(kind);
    r.day = uint8_t(kind <= kRaceKindLocal ? day : 0);
    r.number = uint8_t(number);
    // The reverse of the build's w / 4 and w % 4: period 3, week 2 gives 14.
    r.weekOfYear = uint8_t(period * 4 + week);
    r.raceClass = uint8_t(GetRaceClass(id));
    r.level = uint8_t(GetRaceHorseClassLevel(id));
    r.surface = uint8_t(GetRaceSurface(id));
    r.ageCondition = uint8_t(GetRaceAgeCondition(id));
    // Age 8 uses bit 8, so the mask does not fit in a byte.
    for (uint32_t age = 3; age <= 8; ++age)
        if (RaceAllowsAge(id, age)) r.ages |= uint16_t(1u << age);
    for (uint32_t sex = 0; sex <= 2; ++sex)
        if (RaceAllowsSex(id, sex)) r.sexes |= uint8_t(1u << sex);
    r.fieldSize = uint8_t(GetRaceFieldSize(id));
    r.entryKind = uint8_t(GetSpecialEntryClass(id));
    r.trackCountry = uint8_t(GetTrackCountry(GetRaceTrack(id)));
    r.trial = GetRaceTrialTarget(id) != 0;
    r.coltsPreferred = IsRaceColtPlanOnly(id);
    r.mixed = IsRaceMixed(id);
    r.named = IsRaceSpecialClass(id);
    r.filliesOnly = GetRaceSexCondition(id) == 2;
    r.overseas = kind == kRaceKindAmerican || kind == kRaceKindEuropean;
    r.regional = kind == kRaceKindRegional;
    return r;
}

// The search flags' races: graded main races (number 9, class 8 and above), open races (numbers
// 5..9, class 7 and above), newcomer races (numbers 1..5, class 0); the regional race by its
// class alone.
void AddFlagSets(ChoiceRaceSets& s, const ChoiceRace& r, uint32_t i)
{
    // The regional race is added as number 0, which the number ranges below would reject.
    const bool anyNumber = r.regional;
    if (r.raceClass >= 8 && (anyNumber || r.number == 9)) s.graded.Add(i);
    // Number 9 is in this range too, so a central graded race is in both sets: class 8 at number 9
    // enters graded and open, class 7 at number 9 open alone, class 9 at number 10 neither.
    if (r.raceClass >= 7 && (anyNumber || (r.number >= 5 && r.number <= 9))) s.open.Add(i);
    if (r.raceClass == 0 && (anyNumber || (r.number >= 1 && r.number <= 5))) s.newcomer.Add(i);
}

// Here i is the race's position in its own list, not in the whole array, so that a set bit leads
// straight to the same element of the list's span.
void AddToSets(ChoiceRaceSets& s, const ChoiceRace& r, uint32_t i)
{
    s.all.Add(i);
    if (r.surface == 0) s.turf.Add(i);
    if (r.named) s.named.Add(i);
    if (r.filliesOnly) s.fillies.Add(i);
    if (r.trial) s.trial.Add(i);
    if (r.coltsPreferred) s.coltsPreferred.Add(i);
    if (r.ageCondition == 1) s.fourYearOlds.Add(i);
    if (r.raceId == 725 || r.raceId == 975) s.bigRaceTrials.Add(i);
    AddFlagSets(s, r, i);
    s.kind[r.kind].Add(i);
    // A value beyond the array enters no set, though the race stays in all. The kind above has no
    // such check and must be below 6.
    if (r.entryKind < kChoiceEntryKinds) s.entryKind[r.entryKind].Add(i);
    if (r.raceClass < kChoiceClasses) s.raceClass[r.raceClass].Add(i);
    // Cumulative, so one AND tests a minimum: a race of level 3 enters levelFrom[0] to
    // levelFrom[3].
    for (uint32_t l = 0; l < kChoiceLevels && l <= r.level; ++l) s.levelFrom[l].Add(i);
    if (r.level == 0 || r.level == 2) s.newcomerLevels.Add(i);
    for (uint32_t age = 3; age <= 8; ++age)
        if (r.ages >> age & 1) s.age[age].Add(i);
    for (uint32_t sex = 0; sex <= 2; ++sex)
        if (r.sexes >> sex & 1) s.sex[sex].Add(i);
    // Cumulative the other way: distance index 5 enters sets 5 to 27. Indexes 4 to 9 are therefore
    // distanceUpTo[9] without distanceUpTo[3].
    for (uint32_t d = r.distanceIndex; d < kChoiceDistances; ++d) s.distanceUpTo[d].Add(i);
    if (r.trackCountry < kChoiceCountries) s.country[r.trackCountry].Add(i);
}

}  // namespace

void BuildRaceChoiceIndex()
{
    Index& index = TheIndex();
    index.races.clear();
    // Adding only turns bits on, so old sets must be emptied first; begin needs no reset because
    // every entry is rewritten below.
    index.sets = {};
    index.byOccurrence.fill(kNoRecord);
    // Adds the race of the slot (when there is one) to the list, or to no list.
    auto add = [&](uint32_t kind, uint32_t w, uint32_t day, uint32_t number, uint32_t list) {
        const uint16_t id = GetOpenRaceId(kind, w / 4, w % 4, day, number);
        if (id >= kRaceCount) return;
        const ChoiceRace r = RecordOf(id, kind, w / 4, w % 4, day, number);
        const uint32_t k = ResultIndex(r.code);
        if (k < kRaceOccurrences) index.byOccurrence[k] = uint32_t(index.races.size());
        // The bit number is the array size before the push less the start of the list, so
        // begin[w][list] must be set before the list's first race and the push must come last.
        if (list < kChoiceLists) AddToSets(index.sets[w][list], r, uint32_t(index.races.size()) - index.begin[w][list]);
        index.races.push_back(r);
    };
    for (uint32_t w = 0; w < kOpenWeeks; ++w) {
        index.begin[w][kChoiceListDomestic] = uint32_t(index.races.size());
        // A meeting kind is searched in the weeks it holds races (the local circuit: when its
        // Saturday race 0 is held).
        for (uint32_t kind = 0; kind <= kRaceKindLocal; ++kind)
            for (uint32_t day = 0; day < 2 && HasRacesOfKind(kind, w / 4, w % 4); ++day)
                for (uint32_t number = 0; number < 11; ++number) add(kind, w, day, number, kChoiceListDomestic);
        // Added after up to 66 central races (3 kinds, 2 days, 11 numbers), it can be bit 66,
        // which is why a set needs more than one 64-bit word.
        add(kRaceKindRegional, w, 0, 0, kChoiceListDomestic);
        for (uint32_t list : {kChoiceListAmerican, kChoiceListEuropean}) {
            const uint32_t kind = list == kChoiceListAmerican ? kRaceKindAmerican : kRaceKindEuropean;
            index.begin[w][list] = uint32_t(index.races.size());
            // Tested before adding, so the race left out leaves no gap in the list's bit numbers.
            for (uint32_t number = 0; number < 15; ++number)
                if (GetOpenRaceId(kind, w / 4, w % 4, 0, number) != kNeverOverseasChoice) add(kind, w, 0, number, list);
        }
        // The races no search takes, found by their codes alone.
        index.begin[w][kChoiceLists] = uint32_t(index.races.size());
        for (uint32_t kind : {kRaceKindAmerican, kRaceKindEuropean})
            for (uint32_t number = 0; number < 15; ++number)
                if (GetOpenRaceId(kind, w / 4, w % 4, 0, number) == kNeverOverseasChoice)
                    add(kind, w, 0, number, kChoiceLists);
        // The opposite of the test in the domestic loop, so a local race goes either to the
        // domestic list or here, never to both.
        for (uint32_t day = 0; day < 2 && !HasRacesOfKind(kRaceKindLocal, w / 4, w % 4); ++day)
            for (uint32_t number = 0; number < 11; ++number) add(kRaceKindLocal, w, day, number, kChoiceLists);
        index.begin[w][kChoiceLists + 1] = uint32_t(index.races.size());
    }
}

ChoiceWeek GetChoiceWeek(uint32_t weekOfYear, ChoiceList list)
{
    const Index& index = TheIndex();
    static const ChoiceRaceSets kNoRaces{};
    // The sets pointer is never null: a bad week or list, or an index not yet built, gets an empty
    // span with empty sets.
    if (weekOfYear >= kOpenWeeks || list >= kChoiceLists || index.races.empty()) return {{}, &kNoRaces};
    // The European list ends where the races outside the lists begin, so a search never meets
    // those.
    const uint32_t b = index.begin[weekOfYear][list], e = index.begin[weekOfYear][list + 1];
    return {{index.races.data() + b, e - b}, &index.sets[weekOfYear][list]};
}

const ChoiceRace* FindChoiceRace(uint16_t code)
{
    const Index& index = TheIndex();
    const uint32_t k = ResultIndex(code);
    if (k >= kRaceOccurrences || index.byOccurrence[k] == kNoRecord) return nullptr;
    return &index.races[index.byOccurrence[k]];
}
