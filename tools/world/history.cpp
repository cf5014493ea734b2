// The stage of the world's racing past: six years of results (FRLDATA4.FRL, this year's slot
// cleared) and the record times (FRLDATAU.FRL), then the race horses and jockeys again with the
// careers those results give, and the plans the first week starts with.
//
// For k = 5 down to 1 years ago, week by week, every race of the opening table is run with the
// horses of then: today's race horses at their age then (racing at 3..8) and ghosts, horses gone
// since. Today's active stallions and broodmares are ghosts of the years before they went to
// stud; other ghosts fill each cohort of an id group up to today's size of that age. A ghost
// takes an id that is free today or whose horse was not yet 3 in every year the ghost raced, as
// the game's own renewal leaves ids. Each domestic crop debuts as the monthly development's
// debut pass places it, month by month from its first season's February, the late ones in the
// newcomer races of the next winter (today's four-year-olds among them are unraced and planned
// for those). Last year's central big races admit no ghost but those gone to stud. A race takes
// the horses its age, sex, origin and class admit that rested a few weeks, the central ones
// mostly at their own centre's meetings, at most its field size (the strongest for open and
// graded races); fewer than five leave it without a result. The week's runners are booked as the
// weekly booking books them: the strongest first, each its main jockey, its last race's or its
// trainer's when free that day at that meeting, else the ablest free one of its region; the main
// jockeys change as the settlement changes them. The order is a simple strength model of speed,
// surface, the rider and luck; the times are the race engine's quick run's. Everything is written
// through the archive's own record rules (database/race_results.h).
//
// The back-fill: each race horse's last race, finishes, earnings, G1 wins, best classes (by the
// settlement's rule), last graded win, raced-abroad, class and main jockey are what its walk
// gives. The detailed jockeys get each year's ranking by that year's finishes, last year's finish
// counts, and careers of the archive's wins with the seasons before at the archive's pace; the
// computer owners last year's prize money of their horses, the trainers their horses' finishes,
// each with its ranking; owners' careers hold at least the archive's wins, G1 wins and big-race
// wins. The stallions and mares get their own racing from their ghosts' runs (and a few starts
// of older days before the archive), the stallions their offspring's graded wins, notable
// offspring and the sire ranking of each year, the mares their best progeny class. The course
// records are the fastest winners at each (central track, surface, distance slot) the calendar
// runs, as the engine offers a winner's time to them: the archive's and those of five seasons
// before it, run as the quick run runs them; the Japan records the fastest of the courses. Last, every racing horse of the first week gets the next race the next-race
// choice gave it after its last race.
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

#include "database/big_races.h"
#include "database/broodmares.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/file_body.h"
#include "database/horse_names.h"
#include "database/japan_records.h"
#include "database/jockeys.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/person_file.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horse_history.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "database/world_file.h"
#include "framework/random.h"
#include "game/jockey_booking.h"
#include "persons.h"
#include "race/quick_run_times.h"
#include "stages.h"

namespace world {

namespace {

constexpr uint32_t kYears = 5;
// The seasons before the archive whose winners the records remember too.
constexpr uint32_t kOlderSeasons = 5;
constexpr uint32_t kNoHorse = 10000, kNoJockey = 400, kNoTrainer = 222;
constexpr uint32_t kNever = ~0u;
constexpr uint8_t kVenueFree = 0xFF;
constexpr uint32_t kOpenRaceClass = 7;
// The overseas race no foreign-trained horse is planned for.
constexpr uint32_t kRaceIdBarredAbroad = 153;
// The domestic champions that now and then run abroad: open class, of this speed or more.
constexpr uint32_t kInvitedSpeed = 70;
// A jockey's three abilities (up to 600) over this are worth a point of strength in a race.
constexpr uint32_t kJockeyEdgeDivisor = 20;
constexpr uint32_t kBredEdge = 45;
constexpr uint32_t kNoStud = ~0u;
constexpr uint32_t kRankedOwners = 40;  // the computer owners, whom the year end ranks

// ---- The calendar, read from the calendar stage's file ------------------------------------------------------

class CalendarView {
public:
    explicit CalendarView(const Bytes& file) : file_(file)
    {
        if (file.size() != kRaceCalendarFileSize) throw GenerationError("history: the calendar is not whole");
    }
    const uint8_t* Race(uint32_t id) const { return file_.data() + RaceCalendarPieceOffset(kPieceRaces) + id * kRaceRecordSize; }
    uint32_t Get(uint32_t id, const Field& f) const { return ReadField(Race(id), f); }
    uint32_t Opened(uint32_t week, uint32_t entry) const
    {
        return ReadField(file_.data() + RaceCalendarPieceOffset(kPieceOpenings) + week * kOpenRecordSize, FieldAt(kOpenEntry, 2, entry));
    }
    uint32_t Venue(uint32_t kind, uint32_t week) const { return file_[RaceCalendarPieceOffset(kPieceOpenings) + kVenueOffset + kind * 52 + week]; }
    uint32_t TrackKind(uint32_t track) const
    {
        return ReadField(file_.data() + RaceCalendarPieceOffset(kPieceTracks) + track * kTrackRecordSize, kTrackKind);
    }

private:
    const Bytes& file_;
};

// The standard-time area of a track: Japan, North America, every other country.
uint32_t TimeArea(uint32_t trackKind)
{
    if (trackKind <= kTrackKindLocal || trackKind == kTrackKindRegional) return 0;
    return trackKind == kTrackKindUsa ? 1 : 2;
}

// The code with the age of the horse that ran it.
uint16_t WithAge(uint16_t code, uint32_t age) { return uint16_t((code & ~kRaceCodeAgeMask) | (age - 3)); }

// ---- A week's race -------------------------------------------------------------------------------------------

struct DebutRace {
    uint32_t id, kind, week, day, number;
};

struct WeekRace {
    uint32_t id, kind, week, day, number, track;
    uint16_t code;  // age 3
};

// ---- Horses: today's and the ghosts ---------------------------------------------------------------------------

// The id groups, each with its own cohorts and ghosts.
constexpr uint32_t kGroupFirst[] = {0, 2900, 3700, 4500, 8100, 8700, 9300, 9350, 9400, 10000};
constexpr uint32_t kGroups = std::size(kGroupFirst) - 1;
uint32_t GroupOf(uint32_t id)
{
    uint32_t g = 0;
    while (g + 1 < kGroups && id >= kGroupFirst[g + 1]) ++g;
    return g;
}

struct Horse {
    uint32_t id = 0;
    uint32_t ageNow = 0;  // today's age; a ghost's would-be age
    uint32_t sex = 0, speed = 50, surface = 1, baseCode = 50;
    uint32_t region = 0;   // its trainer's home region
    uint32_t trainer = kNoTrainer, development = 0, growthType = 1, distance = 2000;
    uint16_t name[2] = {0xFFFF, 0xFFFF};
    bool ghost = false, foreignBred = false;
    uint32_t stud = kNoStud;  // a ghost that went to stud: its breeding horse
    uint8_t years = 0;  // a ghost's racing years: bit k
    // The career so far.
    uint16_t last = 0xFFFF;
    uint32_t rested = 0;  // the absolute week from which it may run again
    uint32_t debut = 0;   // the absolute week of its debut (a later week: it has not debuted)
    uint16_t debutRace = 0xFFFF;  // today's unraced four-year-old: its newcomer race of this year
    // Its main jockey and the jockey of its last race.
    uint32_t jockey = kNoJockey, lastRider = kNoJockey;
    bool gradedWinner = false;
    bool beyondNewcomers = false;  // it has run a race that is no newcomer race
    uint32_t earnings = 0, starts = 0;
    uint32_t weekRan = ~0u;
    struct Run {
        uint16_t code;  // with the age of then
        uint32_t race, place;
        bool overseas;
        uint32_t kind, year;  // the race's kind; years ago
    };
    std::vector<Run> runs;  // oldest first

    bool RacesIn(uint32_t k) const
    {
        if (ghost) return years >> k & 1;
        return ageNow >= k + 3 && ageNow - k <= 8;
    }
    uint32_t AgeIn(uint32_t k) const { return ageNow - k; }
};

// A race of the week with its field, the runners' riders once booked.
struct WeekField {
    WeekRace race;
    std::vector<Horse*> horses;
    std::vector<uint32_t> riders;
};

// A stallion or broodmare of today, as the breeding world left it.
struct Stud {
    bool stallion;
    uint32_t index;  // its stallion or broodmare id
    uint32_t age, years, ability, group;
    uint16_t name[2];
};

// The class of a domestic horse of then: unraced 0, run only in newcomer races 1, run in
// others without earnings 2, else by the rules.
uint32_t ClassThen(const Horse& h, uint32_t age, uint32_t week)
{
    if (!IsDomesticHorseId(h.id)) return 6;
    return ClassFromEarnings(age, week, h.earnings, h.starts == 0 ? 0 : h.beyondNewcomers ? 2 : 1);
}

class History {
public:
    History(StageContext& context, Bytes& horses, Bytes& persons, const CalendarView& calendar)
        : s_(context.stream), horses_(horses), persons_(persons), cal_(calendar), results_(kResultFileSize)
    {
        for (uint32_t slot = 0; slot < kResultYears; ++slot)
            for (uint32_t r = 0; r < kResultRecords; ++r) ClearResultRecordBytes(Record(slot, r));
    }

    void ReadHorses();
    void ReadStuds();
    void MakeGhosts();
    void ReadJockeys();
    // The debut pass of each domestic crop's first season: the week each horse debuts.
    void PlanDebuts();
    // Today's unraced four-year-olds moved between the newcomer races of their debut rows so that
    // as many of those races as may have five runners.
    void BalanceFirstDebuts();
    void Run();
    void BackFill();
    void BackFillStuds();
    // The next race of every racing horse as the next-race choice made it after its last race.
    void PlanFirstRaces();
    // A new game's uncle offers four unraced four-year-olds that any manager of the opening can
    // judge: before the racing, a world short of unraced ones keeps some out of their debuts;
    // after it, a world short of slow ones has its slowest slowed to what is judged.
    bool IsOfferable(const Horse& h);
    void KeepStartingHorsesUnraced();
    void KeepStartingHorses();
    Bytes Records();
    const Bytes& Results() const { return results_; }

private:
    uint8_t* Record(uint32_t slot, uint32_t index) { return results_.data() + slot * kResultSlotSize + index * kResultRecordSize; }
    uint8_t* HorseRecord(uint32_t id)
    {
        return IsDetailedHorseId(id) ? horses_.data() + WorldFileOffset(1) + id * kRaceHorseRecordSize
                                     : horses_.data() + WorldFileOffset(2) + (id - kFirstShortRaceHorse) * kRaceHorseSubRecordSize;
    }
    uint32_t HorseGet(uint32_t id, const RaceHorseField& f) { return ReadField(HorseRecord(id), IsDetailedHorseId(id) ? f.detailed : f.sub); }
    void HorseSet(uint32_t id, const RaceHorseField& f, uint32_t v)
    {
        const Field& field = IsDetailedHorseId(id) ? f.detailed : f.sub;
        if (!field.mask) return;
        if (v > field.max) throw GenerationError("history: horse " + std::to_string(id) + " gets a value above its field");
        WriteField(HorseRecord(id), field, v);
    }
    uint8_t* StallionRecord(uint32_t s) { return horses_.data() + WorldFileOffset(4) + s * kStallionRecordSize; }
    uint8_t* MareRecord(uint32_t m) { return horses_.data() + WorldFileOffset(5) + m * kBroodmareRecordSize; }
    uint8_t* StudRecord(const Stud& st) { return st.stallion ? StallionRecord(st.index) : MareRecord(st.index); }
    uint32_t Ability(uint32_t a, const Field& f) { return ReadField(horses_.data() + WorldFileOffset(0) + a * kAbilityRecordSize, f); }
    uint8_t* OwnerRecord(uint32_t o) { return persons_.data() + PersonFileOffset(0) + o * kOwnerRecordSize; }
    uint8_t* TrainerRecord(uint32_t t)
    {
        return t < kTrainerCount ? persons_.data() + PersonFileOffset(6) + t * kTrainerRecordSize
                                 : persons_.data() + PersonFileOffset(7) + (t - kTrainerCount) * kTrainerSubRecordSize;
    }
    uint8_t* JockeyRecord(uint32_t j)
    {
        return j < kJockeyCount ? persons_.data() + PersonFileOffset(8) + j * kJockeyRecordSize
                                : persons_.data() + PersonFileOffset(9) + (j - kJockeyCount) * kJockeySubRecordSize;
    }

    // A career's main wins, up to n of them, from its runs or from its graded wins newest first.
    std::vector<uint16_t> MainWins(const Horse& h, uint32_t n);
    std::vector<uint16_t> MainWins(const std::vector<GradedWinFacts>& newestFirst, bool g1Winner, uint32_t n);
    GradedWinFacts GradedWin(uint32_t race, uint16_t code);
    void DrawGhostCourse(Horse& h, uint32_t group);
    // The newcomer races of a debut row (numbers 1..5 of its weeks' meetings), and whether the
    // horse may run one (its home meeting or the local circuit, its sex, a foreign-bred horse
    // only a mixed race).
    std::vector<DebutRace> DebutRowRaces(uint32_t row) const;
    bool DebutAdmits(const DebutRace& r, const Horse& h) const;
    // The horses of a season's debuts placed in the newcomer races of one month row.
    void PlaceDebuts(uint32_t season, uint32_t row, std::vector<Horse*>& waiting, bool detailed);
    // The riders of the week's fields.
    void BookRiders(std::vector<WeekField>& fields, uint32_t k);
    bool JockeyMayRide(const WeekRace& r, const Horse& h, uint32_t k, uint32_t j) const;
    uint32_t JockeyAbility(uint32_t j);
    uint32_t JockeyRegion(uint32_t j);
    uint32_t Code(uint32_t race) { return cal_.Get(race, kRaceRecordCode); }
    bool Admits(const WeekRace& r, const Horse& h, uint32_t k, uint32_t week);
    void RunRace(const WeekField& f, uint32_t k, uint32_t week, uint32_t slot);
    // The weather and the going of a race of the week, by the season.
    std::pair<uint32_t, uint32_t> DrawWeather(uint32_t week);
    // The winner's time (tenths) of the quick run of the race in the area on the going.
    uint32_t QuickWinnerTime(uint32_t race, uint32_t area, uint32_t going);

    StageStream& s_;
    Bytes& horses_;
    Bytes& persons_;
    const CalendarView& cal_;
    Bytes results_;
    std::vector<Horse> today_;  // by id, ids without a horse have ageNow 0
    std::vector<Horse> ghosts_;
    std::vector<Stud> studs_;
    std::vector<uint32_t> jockeyG1_ = std::vector<uint32_t>(kJockeyCount, 0);  // the detailed jockeys' G1 wins in the archive
    std::vector<Horse*> byGroup_[kGroups];
    std::vector<uint32_t> jockeysOf_[3];  // short domestic, foreign, regional
    std::vector<uint32_t> detailedJockeys_[kYears + 1];
    std::vector<bool> ridesIn_[kYears + 1];  // by detailed jockey
    std::vector<uint32_t> centralPool_[kYears + 1];  // the detailed jockeys who rode then and the short domestic ones
    std::vector<uint32_t> ability_ = std::vector<uint32_t>(kJockeyNone, 0);  // the three abilities' sum
    std::vector<uint8_t> dayVenue_ = std::vector<uint8_t>(kJockeyNone * 3, kVenueFree);  // this week's, by day slot
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> debutDeclared_;  // (season, result index)
    uint32_t absoluteWeek_ = 0;
};

void History::ReadHorses()
{
    today_.resize(kRaceHorseNone);
    for (uint32_t id = 0; id < kRaceHorseNone; ++id) {
        Horse& h = today_[id];
        h.id = id;
        const uint32_t a = HorseGet(id, kHorseAbilityId);
        if (a >= kAbilityCount) continue;
        h.ageNow = HorseGet(id, kHorseAgeField) + 3;
        h.sex = HorseGet(id, kHorseSex);
        h.speed = Ability(a, kAbilitySpeed);
        h.surface = Ability(a, kAbilitySurface);
        h.baseCode = HorseGet(id, kHorseBaseWeightCode);
        h.foreignBred = IsDomesticHorseId(id) && Ability(a, kAbilityBirthCountry) != 0;
        for (uint32_t k = 0; k < 2; ++k) h.name[k] = uint16_t(HorseGet(id, RaceHorseFieldAt(kHorseNamePart, 2, k)));
        h.trainer = HorseGet(id, kHorseTrainer);
        h.region = h.trainer < kTrainerNone ? ReadField(TrainerRecord(h.trainer), h.trainer < kTrainerCount ? kTrainerRegion : kTrainerSubRegion) : 0;
        h.development = HorseGet(id, kHorseDevelopment);
        h.growthType = Ability(a, kAbilityGrowthType);
        h.distance = 1000 + 200 * Ability(a, kAbilityDistanceCode);
        byGroup_[GroupOf(id)].push_back(&h);
    }
}

void History::ReadStuds()
{
    auto add = [&](bool stallion, uint32_t index, const uint8_t* r) {
        const Field& abilityField = stallion ? kStallionAbilityId : kBroodmareAbilityId;
        const uint32_t a = ReadField(r, abilityField);
        if (a >= kAbilityCount) return;
        // Retired mares and pensioned stallions raced long before the archive's years.
        if (ReadField(r, stallion ? kStallionStudStatus : kBroodmareRetirement) != 0) return;
        Stud st{stallion, index, ReadField(r, stallion ? kStallionAgeField : kBroodmareAgeField) + 4,
                ReadField(r, stallion ? kStallionStudYears : kBroodmareStudYears), a, 0, {}};
        const uint32_t farm = Ability(a, kAbilityFarm), country = Ability(a, kAbilityBirthCountry);
        const uint32_t region = FarmIdArea(farm);
        st.group = region != 0 ? region : country == 0 ? 0 : country == 1 ? 1 : 2;
        const uint8_t* p = horses_.data() + WorldFileOffset(6) + ReadField(r, stallion ? kStallionPedigree : kBroodmarePedigree) * kPedigreeRecordSize;
        for (uint32_t k = 0; k < 2; ++k) st.name[k] = uint16_t(ReadField(p, FieldAt(kPedigreeNamePart, 2, k)));
        studs_.push_back(st);
    };
    for (uint32_t s = 0; s < kStallionCount; ++s) add(true, s, StallionRecord(s));
    for (uint32_t m = 0; m < kBroodmareCount; ++m) add(false, m, MareRecord(m));
}

void History::DrawGhostCourse(Horse& h, uint32_t group)
{
    static constexpr uint32_t kRegionFirst[kGroups] = {0, 2, 3, 0, 2, 3, 6, 7, 8}, kRegions[kGroups] = {2, 1, 3, 2, 1, 3, 1, 1, 14};
    h.region = kRegionFirst[group] + s_.Below(kRegions[group]);
    h.development = 40 + s_.Below(31);
    h.growthType = s_.Below(4);
    h.distance = 1000 + 200 * s_.Below(11);
}

void History::MakeGhosts()
{
    // Ids: each keeps the years it is taken, and is open only in the years its horse was not yet 3.
    std::vector<uint8_t> taken(kRaceHorseNone, 0);
    for (uint32_t id = 0; id < kRaceHorseNone; ++id)
        for (uint32_t k = 1; k <= kYears; ++k)
            if (today_[id].ageNow >= k + 3) taken[id] |= uint8_t(1u << k);
    std::vector<uint32_t> ids[kGroups];
    for (uint32_t id = 0; id < kRaceHorseNone; ++id) ids[GroupOf(id)].push_back(id);
    for (auto& v : ids) Shuffle(s_, v);
    auto takeId = [&](uint32_t group, uint8_t years) {
        for (uint32_t id : ids[group])
            if (!(taken[id] & years)) {
                taken[id] |= years;
                return id;
            }
        return kNoHorse;
    };

    // Today's stallions and broodmares first: each raced in the years before it went to stud.
    std::array<std::array<std::array<uint32_t, kYears + 1>, 16>, kGroups> studs{};
    for (const Stud& st : studs_) {
        uint8_t years = 0;
        for (uint32_t k = st.years + 1; k <= kYears && k + 3 <= st.age; ++k)
            if (st.age - k <= 8) years |= uint8_t(1u << k);
        if (!years) continue;
        uint32_t id = kNoHorse;
        uint32_t group = st.group;
        for (uint32_t g : {st.group, st.group + 3})
            if ((id = takeId(g, years)) != kNoHorse) {
                group = g;
                break;
            }
        if (id == kNoHorse) throw GenerationError("history: no id for a breeding horse's racing years");
        Horse h;
        h.id = id;
        h.ghost = true;
        h.years = years;
        h.ageNow = st.age;
        h.sex = st.stallion ? 0 : 1;
        h.speed = Ability(st.ability, kAbilitySpeed);
        h.surface = Ability(st.ability, kAbilitySurface);
        h.baseCode = 30 + s_.Below(41);
        h.name[0] = st.name[0];
        h.name[1] = st.name[1];
        h.stud = uint32_t(&st - studs_.data());
        DrawGhostCourse(h, group);
        ghosts_.push_back(h);
        for (uint32_t k = 1; k <= kYears; ++k) studs[group][std::min<uint32_t>(st.age, 15)][k] += years >> k & 1;
    }

    // Today's cohorts by group and age; each cohort of then is filled up to them.
    std::array<std::array<uint32_t, 16>, kGroups> size{}, real{};
    for (uint32_t g = 0; g < kGroups; ++g)
        for (const Horse* h : byGroup_[g]) {
            ++size[g][std::min<uint32_t>(h->ageNow, 15)];
            ++real[g][std::min<uint32_t>(h->ageNow, 15)];
        }
    struct Wanted {
        uint32_t group, ageNow;
        uint8_t years;
    };
    std::vector<Wanted> wanted;
    for (uint32_t g = 0; g < kGroups; ++g)
        for (uint32_t now = 4; now <= 13; ++now) {
            // The ghosts of cohort `now` in each year, fewest in the later years of its life.
            uint32_t need[kYears + 2] = {};
            uint32_t most = 0;
            for (uint32_t k = kYears; k >= 1; --k) {
                const uint32_t age = now >= k ? now - k : 0;
                const uint32_t raw = age >= 3 && age <= 8 && size[g][age] > real[g][std::min<uint32_t>(now, 15)]
                                         ? size[g][age] - real[g][std::min<uint32_t>(now, 15)]
                                         : 0;
                need[k] = k == kYears || need[k + 1] == 0 ? raw : std::min(raw, need[k + 1]);
                if (age < 3) need[k] = 0;
            }
            // The breeding horses of the cohort are part of it.
            for (uint32_t k = 1; k <= kYears; ++k) {
                need[k] -= std::min(need[k], studs[g][now][k]);
                most = std::max(most, need[k]);
            }
            for (uint32_t i = 0; i < most; ++i) {
                uint8_t years = 0;
                for (uint32_t k = 1; k <= kYears; ++k)
                    if (i < need[k]) years |= uint8_t(1u << k);
                if (years) wanted.push_back({g, now, years});
            }
        }
    const uint32_t words = GetDictionaryWordCount();
    for (const Wanted& w : wanted) {
        const uint32_t id = takeId(w.group, w.years);
        if (id == kNoHorse) continue;
        Horse h;
        h.id = id;
        h.ghost = true;
        h.years = w.years;
        h.ageNow = w.ageNow;
        h.sex = s_.Below(2) ? 1 : (s_.Below(100) < 5 ? 2 : 0);
        // As strong as a horse of the group that stayed, a little less on the whole.
        const auto& group = byGroup_[w.group];
        const Horse& like = group.empty() ? today_[0] : *group[s_.Below(uint32_t(group.size()))];
        h.speed = std::min<uint32_t>(100, like.speed + s_.Below(11));
        h.surface = like.surface;
        h.baseCode = 30 + s_.Below(41);
        h.name[0] = uint16_t(s_.Below(words));
        h.name[1] = uint16_t(s_.Below(words));
        DrawGhostCourse(h, w.group);
        ghosts_.push_back(h);
    }
    for (Horse& h : ghosts_) byGroup_[GroupOf(h.id)].push_back(&h);
}

void History::ReadJockeys()
{
    for (uint32_t j = kJockeyCount; j < kNoJockey; ++j) {
        const uint8_t* r = JockeyRecord(j);
        if (!r[kJockeySubFamilyName.offset]) continue;
        const uint32_t region = ReadField(r, kJockeySubRegion);
        jockeysOf_[region <= 1 ? 0 : region <= 7 ? 1 : 2].push_back(j);
    }
    // A detailed jockey rode in year k when it holds a rank of that year.
    for (uint32_t k = 1; k <= kYears; ++k) ridesIn_[k].assign(kJockeyCount, false);
    for (uint32_t j = 0; j < kJockeyCount; ++j) {
        const uint8_t* r = JockeyRecord(j);
        if (!r[kJockeyFamilyName.offset] || ReadField(r, kJockeyRegion) > 1) continue;
        for (uint32_t k = 1; k <= kYears; ++k)
            if (ReadField(r, FieldAt(kJockeyRankHistory, 1, k - 1)) != kJockeyRankNone) {
                detailedJockeys_[k].push_back(j);
                ridesIn_[k][j] = true;
            }
    }
    for (uint32_t k = 1; k <= kYears; ++k) {
        centralPool_[k] = detailedJockeys_[k];
        centralPool_[k].insert(centralPool_[k].end(), jockeysOf_[0].begin(), jockeysOf_[0].end());
    }
    for (uint32_t j = 0; j < kJockeyNone; ++j)
        if (JockeyRecord(j)[j < kJockeyCount ? kJockeyFamilyName.offset : kJockeySubFamilyName.offset]) ability_[j] = JockeyAbility(j);
}

uint32_t History::JockeyAbility(uint32_t j)
{
    uint32_t sum = 0;
    for (uint32_t a = 0; a < 3; ++a) sum += ReadField(JockeyRecord(j), FieldAt(j < kJockeyCount ? kJockeyAbility : kJockeySubAbility, 1, a));
    return sum;
}

uint32_t History::JockeyRegion(uint32_t j) { return ReadField(JockeyRecord(j), j < kJockeyCount ? kJockeyRegion : kJockeySubRegion); }

// ---- Debuts -------------------------------------------------------------------------------------------------

// The monthly debut table: by month row (February to November) the first of the two weeks of
// each meeting kind's newcomer races, none where the kind has none; rows 7..9 are next year's.
constexpr int32_t kDebutWeeks[10][3] = {{-1, -1, 23}, {28, 28, 27}, {32, 32, 31}, {36, 36, 35}, {40, 40, 39},
                                        {44, 44, 43}, {48, 48, 47}, {0, 0, -1},   {4, 4, 4},    {8, 8, -1}};
constexpr uint32_t kFirstNextYearRow = 7, kNovemberRow = 9;

// A three-year-old's distance range, as the race plans judge it.
std::pair<uint32_t, uint32_t> DebutDistanceRange(uint32_t best)
{
    const uint32_t low = std::clamp<uint32_t>(best * 60 / 100 / 100 * 100, 1000, 2400);
    uint32_t high = best * 140 / 100;
    high = high > 3200 ? 4000 : high > 2500 ? 3200 : (high + 99) / 100 * 100;
    return {low, high};
}

void History::PlanDebuts()
{
    // Each domestic horse of the archive's years debuts in its first season's debut pass.
    for (uint32_t season = 1; season <= kYears; ++season)
        for (const bool detailed : {true, false}) {
            std::vector<Horse*> waiting;
            for (Horse* h : byGroup_[detailed ? 0 : 3])
                if (h->RacesIn(season) && h->AgeIn(season) == 3) waiting.push_back(h);
            for (Horse* h : waiting) h->debut = kNever;
            // The first placed, by the pass's key: east before west, each by development (the
            // short horses the early types first).
            std::stable_sort(waiting.begin(), waiting.end(), [&](const Horse* a, const Horse* b) {
                const uint32_t ka = (a->region == 0 ? 2u : 1u) << 8 | (detailed ? a->development : 4 - a->growthType);
                const uint32_t kb = (b->region == 0 ? 2u : 1u) << 8 | (detailed ? b->development : 4 - b->growthType);
                return ka > kb;
            });
            for (uint32_t row = 0; row < 10; ++row) PlaceDebuts(season, row, waiting, detailed);
        }
}

std::vector<DebutRace> History::DebutRowRaces(uint32_t row) const
{
    std::vector<DebutRace> races;
    for (uint32_t kind = 0; kind < 3; ++kind) {
        if (kDebutWeeks[row][kind] < 0) continue;
        for (uint32_t w = uint32_t(kDebutWeeks[row][kind]); w <= uint32_t(kDebutWeeks[row][kind]) + 1; ++w)
            for (uint32_t day = 0; day < 2; ++day)
                for (uint32_t number = 1; number <= 5; ++number) {
                    const uint32_t id = cal_.Opened(w, kind * 22 + day * 11 + number);
                    if (id < kRaceCount && cal_.Get(id, kRaceClass) == 0) races.push_back({id, kind, w, day, number});
                }
    }
    return races;
}

bool History::DebutAdmits(const DebutRace& r, const Horse& h) const
{
    const uint32_t sex = cal_.Get(r.id, kRaceSexCondition);
    return (r.kind == 2 || r.kind == (h.region == 0 ? 0u : 1u)) && !(sex == 1 && h.sex != 0) && !(sex == 2 && h.sex != 1) &&
           (!h.foreignBred || cal_.Get(r.id, kRaceMixed));
}

void History::PlaceDebuts(uint32_t season, uint32_t row, std::vector<Horse*>& waiting, bool detailed)
{
    const std::vector<DebutRace> races = DebutRowRaces(row);
    uint32_t perKind[3] = {};
    for (const DebutRace& r : races) ++perKind[r.kind];
    // The quotas, in tenths, of the east (97) and the west (100), half the local circuit's to
    // each, by the counts of the whole crop on each side (placed or not).
    uint32_t E = 0, W = 0;
    for (const Horse* h : waiting) ++(h->region == 0 ? E : W);
    auto quota = [&](uint32_t home, uint32_t n, uint32_t divisor) {
        const uint32_t tenths = perKind[home] * 10 * n / divisor + perKind[2] * 10 * n / divisor / 2;
        return (tenths + 5) / 10;
    };
    uint32_t east = row == kNovemberRow ? E : quota(0, E, 97), west = row == kNovemberRow ? W : quota(1, W, 100);
    const uint32_t yearOfRace = row >= kFirstNextYearRow ? season - 1 : season;
    for (Horse* h : waiting) {
        if (h->debut != kNever) continue;
        uint32_t& left = h->region == 0 ? east : west;
        if (left == 0) {
            // The walk ends where the west's quota is used up.
            if (h->region != 0) break;
            continue;
        }
        // The race: in reach of its distance and surface, at home, with room; else the one with
        // the fewest declared of those it may run.
        const uint32_t home = h->region == 0 ? 0 : 1;
        const auto [low, high] = DebutDistanceRange(h->distance);
        const DebutRace* best = nullptr;
        uint32_t bestScore = 0;
        auto declared = [&](const DebutRace& r) -> uint32_t& {
            return debutDeclared_[{yearOfRace, SlotResultIndex(r.kind, r.week, r.day, r.number)}];
        };
        for (const DebutRace& r : races) {
            const uint32_t d = declared(r);
            if (!DebutAdmits(r, *h) || d >= (detailed ? 5u : 8u)) continue;
            const uint32_t metres = kRaceDistances[cal_.Get(r.id, kRaceDistanceIndex)], dirt = cal_.Get(r.id, kRaceSurface);
            uint32_t score = metres >= low && metres <= high ? 2 : 0;
            score += h->surface == 1 ? (dirt ? 2 : 3) : (h->surface == 0) == (dirt == 0) ? 4 : 0;
            score += r.kind == home ? 3 : 0;
            score += detailed ? (d < 4 ? 4 - d : 0) : d < 5 ? 15 : d == 6 ? 1 : 0;
            score += h->sex == 1 && cal_.Get(r.id, kRaceSexCondition) == 2 ? 3 : 0;
            if (!best || score > bestScore || (score == bestScore && s_.Below(2))) best = &r, bestScore = score;
        }
        if (!best)
            for (const DebutRace& r : races)
                if (DebutAdmits(r, *h) && (!best || declared(r) < declared(*best) || (declared(r) == declared(*best) && s_.Below(2)))) best = &r;
        --left;  // each call uses a unit, placed or not
        if (!best) continue;
        ++declared(*best);
        h->debut = (kYears - yearOfRace) * 52 + best->week;
        if (yearOfRace == 0) h->debutRace = WithAge(SlotRaceCode(best->kind, best->week / 4, best->week % 4, best->day, best->number), 4);
    }
}

void History::BalanceFirstDebuts()
{
    // A newcomer race left below five runners would not run: the weekly hooks would send its
    // horses on to other races. Here each race of this winter's debut rows takes, fullest race
    // first, what it lacks of five from the spares of the fuller races (each keeping five), else
    // from the races no fuller than it; a race that cannot reach five keeps its horses.
    struct Newcomer {
        DebutRace race;
        uint16_t code;
        std::vector<Horse*> horses;
    };
    for (uint32_t row = kFirstNextYearRow; row < 10; ++row) {
        std::vector<Newcomer> races;
        for (const DebutRace& r : DebutRowRaces(row))
            races.push_back({r, WithAge(SlotRaceCode(r.kind, r.week / 4, r.week % 4, r.day, r.number), 4), {}});
        for (Horse& h : today_)
            for (Newcomer& r : races)
                if (h.debutRace == r.code) r.horses.push_back(&h);
        std::vector<Newcomer*> order;
        for (Newcomer& r : races) order.push_back(&r);
        std::stable_sort(order.begin(), order.end(), [](const Newcomer* a, const Newcomer* b) { return a->horses.size() > b->horses.size(); });
        for (size_t i = 0; i < order.size(); ++i) {
            Newcomer& r = *order[i];
            if (r.horses.size() >= 5) continue;
            const size_t need = 5 - r.horses.size();
            // The donors: the fuller races, then the others from the emptiest on.
            std::vector<std::pair<Newcomer*, size_t>> moves;  // (race, index of its horse)
            auto gather = [&](Newcomer& from, size_t keep) {
                size_t spare = from.horses.size() > keep ? from.horses.size() - keep : 0;
                for (size_t k = from.horses.size(); k-- > 0 && spare > 0 && moves.size() < need;)
                    if (DebutAdmits(r.race, *from.horses[k])) moves.push_back({&from, k}), --spare;
            };
            for (size_t j = 0; j < i; ++j) gather(*order[j], 5);
            for (size_t j = order.size(); j-- > i + 1;) gather(*order[j], 0);
            if (moves.size() < need) continue;
            // Highest indices first, so that the indices still to remove stay valid.
            std::stable_sort(moves.begin(), moves.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
            for (const auto& [from, k] : moves) {
                Horse* h = from->horses[k];
                from->horses.erase(from->horses.begin() + std::ptrdiff_t(k));
                h->debutRace = r.code;
                h->debut = kYears * 52 + r.race.week;
                r.horses.push_back(h);
            }
        }
    }
}

namespace {

// The opening's offer (events/opening_events): detailed domestic horses, four years old, never
// started, bought in, out of a mare born in Japan, not aimed at a newcomer race of January or
// February, and no faster than twice the appraisal level plus 55 of the least able of the
// managers 0..4 who may take the player's farm. Four of them are offered.
constexpr uint32_t kStartingAge = 4, kStartingOffer = 4, kHomeBred = 1, kStartingSpeedBase = 55, kOpeningManagers = 5;
constexpr uint32_t kMarchFirstWeek = 8;

}  // namespace

bool History::IsOfferable(const Horse& h)
{
    if (h.ageNow != kStartingAge || !IsDomesticHorseId(h.id) || !IsDetailedHorseId(h.id)) return false;
    if (HorseGet(h.id, kHorseAcquisition) == kHomeBred) return false;
    if (h.debutRace != 0xFFFF) {
        const uint32_t week = (h.debutRace & kRaceCodePeriodMask) >> 12 << 2 | (h.debutRace & kRaceCodeWeekMask) >> 10;
        if (week < kMarchFirstWeek) return false;
    }
    const uint32_t dam = HorseGet(h.id, kHorseDam);
    if (dam >= kBroodmareCount) return false;
    const uint32_t a = ReadField(MareRecord(dam), kBroodmareAbilityId);
    return a < kAbilityCount && Ability(a, kAbilityBirthCountry) == 0;
}

void History::KeepStartingHorsesUnraced()
{
    // Those whose debut waits for March stay unraced; when fewer than four, the slowest of last
    // year's debutants wait for March's newcomer races too, each in the emptiest it may run
    // (nothing drawn: a world with its four keeps every debut as it was).
    uint32_t unraced = 0;
    std::vector<Horse*> debutants;
    for (Horse& h : today_) {
        if (!IsOfferable(h)) continue;
        if (h.debut == kNever || h.debutRace != 0xFFFF) ++unraced;
        else debutants.push_back(&h);
    }
    if (unraced >= kStartingOffer) return;
    std::stable_sort(debutants.begin(), debutants.end(), [](const Horse* a, const Horse* b) { return a->speed < b->speed; });
    const std::vector<DebutRace> march = DebutRowRaces(kNovemberRow);
    auto code = [](const DebutRace& r) { return WithAge(SlotRaceCode(r.kind, r.week / 4, r.week % 4, r.day, r.number), kStartingAge); };
    std::map<uint16_t, uint32_t> declared;
    for (const Horse& h : today_)
        if (h.debutRace != 0xFFFF) ++declared[h.debutRace];
    for (size_t i = 0; unraced < kStartingOffer && i < debutants.size(); ++i) {
        Horse& h = *debutants[i];
        const DebutRace* best = nullptr;
        for (const DebutRace& r : march)
            if (DebutAdmits(r, h) && (!best || declared[code(r)] < declared[code(*best)])) best = &r;
        if (!best) continue;
        h.debutRace = code(*best);
        h.debut = kYears * 52 + best->week;
        ++declared[h.debutRace];
        ++unraced;
    }
}

void History::KeepStartingHorses()
{
    uint32_t level = kFarmManagerLevelMax;
    for (uint32_t m = 0; m < kOpeningManagers; ++m)
        level = std::min(level, ReadField(persons_.data() + PersonFileOffset(4) + m * kFarmManagerRecordSize,
                                          kFarmManagerAppraisalLevel));
    const uint32_t bound = 2 * level + kStartingSpeedBase;
    uint32_t offered = 0;
    std::vector<Horse*> fast;
    for (Horse& h : today_) {
        if (!IsOfferable(h) || h.starts != 0) continue;
        if (h.speed <= bound) ++offered;
        else fast.push_back(&h);
    }
    // Short of them, the slowest of the others are slowed down to the bound: an unraced horse's
    // speed is in no result.
    std::stable_sort(fast.begin(), fast.end(), [](const Horse* a, const Horse* b) { return a->speed < b->speed; });
    for (size_t i = 0; offered < kStartingOffer && i < fast.size(); ++i, ++offered) {
        Horse& h = *fast[i];
        h.speed = bound;
        WriteField(horses_.data() + WorldFileOffset(0) + HorseGet(h.id, kHorseAbilityId) * kAbilityRecordSize, kAbilitySpeed, bound);
    }
    if (offered < kStartingOffer) throw GenerationError("history: fewer than four unraced four-year-olds for the opening's offer");
}

bool History::Admits(const WeekRace& r, const Horse& h, uint32_t k, uint32_t week)
{
    const uint32_t age = h.AgeIn(k);
    static constexpr uint8_t kAgeLow[4] = {3, 4, 4, 5}, kAgeHigh[4] = {3, 4, 8, 8};
    const uint32_t ageRule = cal_.Get(r.id, kRaceAgeCondition);
    if (age < kAgeLow[ageRule] || age > kAgeHigh[ageRule]) return false;
    const uint32_t sexRule = cal_.Get(r.id, kRaceSexCondition);
    if ((sexRule == 1 && h.sex != 0) || (sexRule == 2 && h.sex != 1)) return false;
    if (h.foreignBred && !cal_.Get(r.id, kRaceMixed) && cal_.Get(r.id, kRaceOpenness) == 0) return false;
    if (r.kind > kRaceKindLocal) return true;
    // The class of then against the race's.
    static constexpr uint8_t kLevels[11] = {0, 2, 3, 3, 4, 4, 5, 6, 6, 6, 6};
    const uint32_t level = kLevels[cal_.Get(r.id, kRaceClass)];
    const uint32_t c = ClassThen(h, age, week);
    // A horse that has run stays a newcomer until it wins; a maiden may also try a race one
    // class above it.
    if (level == 0) return c <= 1;
    if (level == 2 || (level == 3 && c <= 2)) return c <= 2 || level == 3;
    return c == level;
}

bool History::JockeyMayRide(const WeekRace& r, const Horse& h, uint32_t k, uint32_t j) const
{
    if (j >= kNoJockey) return false;
    if (j < kJockeyCount && !ridesIn_[k][j]) return false;
    if (r.kind <= kRaceKindLocal) return j < 300 && JockeyGroupMayRide(h.id, j, false);
    if (r.kind == kRaceKindRegional) return j >= 370;
    // Abroad the jockeys of the race's country ride; a foreign horse keeps to its own group's.
    if (IsDomesticHorseId(h.id)) return r.kind == kRaceKindAmerican ? j >= 300 && j < 330 : j >= 330 && j < 370;
    return JockeyGroupMayRide(h.id, j, false) && (r.kind == kRaceKindAmerican) == (j < 330);
}

void History::BookRiders(std::vector<WeekField>& fields, uint32_t k)
{
    // As the week's booking: every runner by its strength, first its preferred jockeys, then three
    // in four of them the ablest free jockey, the rest any free one, a jockey of the horse's own
    // region before the others; a jockey rides at one meeting a day and once in a race.
    struct Entry {
        WeekField* field;
        uint32_t runner;
    };
    std::vector<Entry> entries;
    for (WeekField& f : fields) {
        f.riders.assign(f.horses.size(), kNoJockey);
        for (uint32_t i = 0; i < f.horses.size(); ++i) entries.push_back({&f, i});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.field->horses[a.runner]->speed > b.field->horses[b.runner]->speed;
    });
    auto venueOf = [](const WeekRace& r) { return uint8_t(r.kind <= kRaceKindLocal ? r.kind : r.kind == kRaceKindRegional ? 7 : r.kind); };
    auto dayOf = [](const WeekRace& r) { return r.kind <= kRaceKindLocal ? 1 + r.day : 0; };
    auto free = [&](const Entry& e, uint32_t j, bool anyVenue) {
        const WeekRace& r = e.field->race;
        if (!JockeyMayRide(r, *e.field->horses[e.runner], k, j)) return false;
        if (std::find(e.field->riders.begin(), e.field->riders.end(), j) != e.field->riders.end()) return false;
        const uint8_t v = dayVenue_[j * 3 + dayOf(r)];
        return anyVenue || v == kVenueFree || v == venueOf(r);
    };
    auto book = [&](const Entry& e, uint32_t j) {
        e.field->riders[e.runner] = j;
        dayVenue_[j * 3 + dayOf(e.field->race)] = venueOf(e.field->race);
    };
    // The domestic horses' preferred jockeys: the main jockey, the last race's, the trainer's.
    for (const Entry& e : entries) {
        const Horse& h = *e.field->horses[e.runner];
        if (!IsDomesticHorseId(h.id)) continue;
        std::vector<uint32_t> preferred = {h.jockey, h.lastRider};
        if (h.trainer < kTrainerCount)
            for (const Field* f : {&kTrainerSubJockey0, &kTrainerSubJockey1, &kTrainerStableJockey}) preferred.push_back(ReadField(TrainerRecord(h.trainer), *f));
        for (uint32_t j : preferred)
            if (j < kNoJockey && free(e, j, false)) {
                book(e, j);
                break;
            }
    }
    const size_t strong = entries.size() * 3 / 4;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (e.field->riders[e.runner] < kNoJockey) continue;
        const Horse& h = *e.field->horses[e.runner];
        const WeekRace& r = e.field->race;
        const std::vector<uint32_t>& pool = r.kind <= kRaceKindLocal ? centralPool_[k] : jockeysOf_[r.kind == kRaceKindRegional ? 2 : 1];
        const uint32_t n = uint32_t(pool.size()), start = n ? s_.Below(n) : 0;
        uint32_t chosen = kNoJockey;
        for (uint32_t pass = 0; pass < 3 && chosen == kNoJockey; ++pass) {
            uint32_t best = 0;
            for (uint32_t t = 0; t < n; ++t) {
                const uint32_t j = pool[(start + t) % n];
                // Pass 0 a jockey of the horse's region, pass 1 any, pass 2 one from another meeting.
                if (!free(e, j, pass == 2) || (pass == 0 && JockeyRegion(j) != h.region)) continue;
                if (chosen == kNoJockey || ability_[j] > best) chosen = j, best = ability_[j];
                if (i >= strong) break;
            }
        }
        if (chosen < kNoJockey) book(e, chosen);
    }
}

std::pair<uint32_t, uint32_t> History::DrawWeather(uint32_t week)
{
    // The rainy weeks of early summer and the winter wetter.
    const bool wet = (week >= 21 && week <= 26) || week >= 48 || week <= 4;
    const uint32_t weather = s_.Below(100) < (wet ? 45 : 20) ? 2 + s_.Below(week >= 48 || week <= 4 ? 3 : 2) : s_.Below(2);
    const uint32_t going = weather >= 2 ? 1 + s_.Below(3) : s_.Below(100) < 10 ? 1 : 0;
    return {weather, going};
}

uint32_t History::QuickWinnerTime(uint32_t race, uint32_t area, uint32_t going)
{
    const uint32_t surface = cal_.Get(race, kRaceSurface), ageRule = cal_.Get(race, kRaceAgeCondition);
    uint32_t t = QuickRunBaseTime(cal_.Get(race, kRaceDistanceIndex), surface, area != 0) + s_.Below(kQuickRunLuck);
    t += QuickRunAddition(surface, going, ageRule == 0, ageRule == 1);
    if (cal_.Get(race, kRaceClass) < kOpenRaceClass) t += s_.Below(kQuickRunClassLuck) + kQuickRunClassLuck;
    return t;
}

void History::RunRace(const WeekField& f, uint32_t k, uint32_t week, uint32_t slot)
{
    const WeekRace& r = f.race;
    const std::vector<Horse*>& field = f.horses;
    const uint32_t raceClass = cal_.Get(r.id, kRaceClass), surface = cal_.Get(r.id, kRaceSurface);
    const uint32_t distanceIndex = cal_.Get(r.id, kRaceDistanceIndex);
    const uint32_t area = TimeArea(cal_.TrackKind(r.track));
    const uint32_t standard = kStandardTimes[area][surface][distanceIndex];
    if (standard == kStandardTimeNone) return;
    const uint32_t n = uint32_t(field.size());
    std::map<const Horse*, uint32_t> rider;
    for (uint32_t i = 0; i < n; ++i) rider[field[i]] = f.riders[i];
    // Strength: speed, surface, the jockey and luck.
    std::vector<std::pair<uint32_t, Horse*>> order;
    for (Horse* h : field) {
        const uint32_t fit = h->surface == 1 ? 5 : (h->surface == 0) == (surface == 0) ? 10 : 0;
        // The world's own breeding (the detailed horses) runs a little above the background.
        const uint32_t bred = IsDetailedHorseId(h->id) && (!h->ghost || h->stud != kNoStud) ? kBredEdge : 0;
        const uint32_t j = rider[h];
        order.push_back({h->speed * 3 + fit + bred + (j < kNoJockey ? ability_[j] / kJockeyEdgeDivisor : 0) + s_.Below(40), h});
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    uint16_t code = r.code;
    uint8_t* rec = Record(slot, SlotResultIndex(r.kind, week, r.day, r.number));
    namespace rr = result_record;
    const auto [weather, going] = DrawWeather(week);
    rr::SetGoing(rec, going);
    rr::SetWeather(rec, weather);
    rr::SetRunners(rec, n);
    // The times as the engine's quick run gives them (milliseconds): the winner's from the run's
    // base time, each next finisher's a little slower, the more so behind a faster horse; no
    // winner below the standard time, the tail drawn within 25.5 s of it.
    uint32_t t = QuickWinnerTime(r.id, area, going);
    std::vector<uint32_t> times(n);
    t *= 100;
    for (uint32_t i = 0; i < n; ++i) {
        if (i > 0) t += s_.Below(200) + 30 * uint32_t(std::max(int32_t(order[i - 1].second->speed) - int32_t(order[i].second->speed), 0)) + 10;
        times[i] = t / 100;
    }
    if (times[0] < standard)
        for (uint32_t& time : times) time += standard - times[0];
    if (times[n - 1] > standard + 255) {
        const uint32_t excess = times[n - 1] - (standard + 255);
        uint32_t p = n - 1;
        times[p] -= excess;
        while (p > 0 && times[p] < times[p - 1]) {
            --p;
            times[p] = std::max(times[p] > excess ? times[p] - excess : 0, standard);
        }
    }
    std::vector<uint32_t> numbers(n), popularity(n);
    for (uint32_t i = 0; i < n; ++i) numbers[i] = popularity[i] = i;
    Shuffle(s_, numbers);
    {
        // Popularity by speed with a little doubt.
        std::vector<std::pair<uint32_t, uint32_t>> favour;
        for (uint32_t i = 0; i < n; ++i) favour.push_back({order[i].second->speed + s_.Below(15), i});
        std::stable_sort(favour.begin(), favour.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (uint32_t p = 0; p < n; ++p) popularity[favour[p].second] = p;
    }
    const bool graded = raceClass >= 8;
    const uint32_t baseWeight = cal_.Get(r.id, kRaceBaseWeight) + 48;
    for (uint32_t i = 0; i < n; ++i) {
        Horse& h = *order[i].second;
        const uint32_t j = rider[&h];
        code = WithAge(r.code, h.AgeIn(k));
        rr::SetHorse(rec, i, h.id);
        rr::SetPrevRace(rec, i, h.last);
        rr::SetJockey(rec, i, j);
        if (i == 0 && raceClass == 10 && j < kJockeyCount) ++jockeyG1_[j];
        rr::SetTimeOffset(rec, i, std::min<uint32_t>(times[i] - standard, kResultMaxTimeOffset));
        const int32_t kg = int32_t(WeightOfCode(h.baseCode)) + 2 * (int32_t(s_.Below(21)) - 10);
        rr::SetBodyWeight(rec, i, uint32_t(std::clamp<int32_t>(kg, int32_t(WeightOfCode(0)), int32_t(WeightOfCode(120)))));
        const uint32_t carried = baseWeight - (h.sex == 1 ? 2 : 0) + (cal_.Get(r.id, kRaceWeightRule) == 2 ? s_.Below(7) : 0);
        rr::SetCarriedWeight(rec, i, std::clamp<uint32_t>(carried, kResultMinCarriedWeight, kResultMaxCarriedWeight));
        rr::SetPositionGroup(rec, i, s_.Below(4));
        rr::SetHorseNumber(rec, i, numbers[i]);
        rr::SetPopularity(rec, i, popularity[i]);
        // The career goes on.
        h.last = code;
        if (!h.ghost || h.stud != kNoStud) h.runs.push_back({code, r.id, i, r.kind == kRaceKindAmerican || r.kind == kRaceKindEuropean, r.kind, k});
        ++h.starts;
        h.beyondNewcomers = h.beyondNewcomers || raceClass != 0;
        h.earnings += EarningsCreditOfPrize(PrizeForPlace(cal_.Get(r.id, kRacePrizeIndex), i), i, graded);
        // The followed horses race every few weeks, the background a little less often.
        h.rested = absoluteWeek_ + (IsDetailedHorseId(h.id) && !h.ghost ? 2 + s_.Below(3) : 4 + s_.Below(6));
        // The main jockey as the settlement keeps it: lapsed when it rode neither of the last two
        // races of a horse without a graded win; a winner's rider of its region takes the place
        // of none, and in a graded race that of a less able one.
        h.gradedWinner = h.gradedWinner || (i == 0 && graded);
        const uint32_t m = h.jockey;
        if (j != m) {
            if (m < kNoJockey && !h.gradedWinner && h.lastRider != m) h.jockey = kNoJockey;
            else if (i == 0 && j < kNoJockey && JockeyRegion(j) == h.region && (m >= kNoJockey || (graded && ability_[j] > ability_[m])))
                h.jockey = j;
        }
        h.lastRider = j;
    }
    rr::SetMargin(rec, MarginCodeOfGap((times[1] - times[0]) * 100));
}

void History::Run()
{
    for (uint32_t k = kYears; k >= 1; --k) {
        const uint32_t slot = k;  // game year 0: k years ago is slot k
        for (uint32_t week = 0; week < 52; ++week, ++absoluteWeek_) {
            std::fill(dayVenue_.begin(), dayVenue_.end(), kVenueFree);
            // The week's races, open and graded ones first, so that they take the strongest.
            std::vector<WeekRace> races;
            for (uint32_t e = 0; e < 97; ++e) {
                const uint32_t id = cal_.Opened(week, e);
                if (id >= kRaceCount) continue;
                WeekRace r{id, 0, week, 0, 0, 0, 0};
                if (e < 66) r.kind = e / 22, r.day = e % 22 / 11, r.number = e % 11;
                else if (e < 81) r.kind = kRaceKindAmerican, r.number = e - 66;
                else if (e < 96) r.kind = kRaceKindEuropean, r.number = e - 81;
                else r.kind = kRaceKindRegional;
                r.track = r.kind <= kRaceKindLocal ? cal_.Venue(r.kind, week) : cal_.Get(id, kRaceTrack);
                r.code = SlotRaceCode(r.kind, week / 4, week % 4, r.day, r.number);
                races.push_back(r);
            }
            std::stable_sort(races.begin(), races.end(),
                             [&](const WeekRace& a, const WeekRace& b) { return cal_.Get(a.id, kRaceClass) > cal_.Get(b.id, kRaceClass); });
            std::vector<WeekField> fields;
            for (const WeekRace& r : races) {
                std::vector<uint32_t> groups;
                if (r.kind <= kRaceKindLocal) groups = {0, 3};
                else if (r.kind == kRaceKindRegional) groups = {8};
                else if (r.kind == kRaceKindAmerican) groups = {1, 4};
                else groups = {2, 5, 6, 7};
                // The central horses run at their own centre's meetings and the local circuit's,
                // now and then at the other centre's.
                std::vector<Horse*> candidates;
                for (uint32_t g : groups)
                    for (Horse* h : byGroup_[g])
                        if (h->RacesIn(k) && h->debut <= absoluteWeek_ && h->rested <= absoluteWeek_ && h->weekRan != absoluteWeek_ &&
                            Admits(r, *h, k, week) && (r.kind == kRaceKindLocal || r.kind > kRaceKindLocal || h->region == r.kind || s_.Below(4) == 0))
                            candidates.push_back(h);
                // The best of home now and then abroad in an overseas G1.
                if (r.kind == kRaceKindAmerican || r.kind == kRaceKindEuropean)
                    if (cal_.Get(r.id, kRaceClass) == 10 && s_.Below(3) == 0)
                        for (Horse* h : byGroup_[0])
                            if (h->RacesIn(k) && h->AgeIn(k) >= 4 && h->rested <= absoluteWeek_ && h->weekRan != absoluteWeek_ &&
                                ClassThen(*h, h->AgeIn(k), week) == 6 && h->speed >= kInvitedSpeed && Admits(r, *h, k, week) && s_.Below(4) == 0)
                                candidates.push_back(h);
                // Last year's big races went to horses that race on today or went to stud since.
                if (k == 1 && r.kind <= kRaceKindLocal &&
                    std::find(kBigRaceIds, kBigRaceIds + kDomesticBigRaces, r.id) != kBigRaceIds + kDomesticBigRaces)
                    std::erase_if(candidates, [](const Horse* h) { return h->ghost && h->stud == kNoStud; });
                const uint32_t size = 12 + 2 * cal_.Get(r.id, kRaceFieldSizeCode);
                if (candidates.size() < kResultMinRunners) continue;
                Shuffle(s_, candidates);
                if (candidates.size() > size) {
                    // Open and graded races take the strongest; the others the followed horses first.
                    if (cal_.Get(r.id, kRaceClass) >= 7)
                        std::stable_sort(candidates.begin(), candidates.end(),
                                         [](const Horse* a, const Horse* b) { return a->speed > b->speed; });
                    else
                        std::stable_partition(candidates.begin(), candidates.end(),
                                              [](const Horse* h) { return IsDetailedHorseId(h->id) && !h->ghost; });
                    candidates.resize(size);
                }
                for (Horse* h : candidates) h->weekRan = absoluteWeek_;
                fields.push_back({r, candidates, {}});
            }
            BookRiders(fields, k);
            for (const WeekField& f : fields) RunRace(f, k, week, slot);
        }
    }
}

void History::BackFill()
{
    // The race horses: everything their walk gives, at week 0 of the year.
    for (Horse& h : today_) {
        if (h.ageNow == 0) continue;
        const uint32_t id = h.id;
        uint32_t turf[4] = {}, dirt[4] = {}, total = 0, classEarnings = 0, g1 = 0, g1Abroad = 0;
        uint32_t best3 = 0, bestOlder = 0, bestAbroad = 0;
        uint16_t lastGraded = 0xFFFF;
        bool abroad = false;
        for (auto run = h.runs.rbegin(); run != h.runs.rend(); ++run) {
            const uint32_t place = run->place, race = run->race, age = (run->code & kRaceCodeAgeMask) + 3u;
            const uint32_t raceClass = cal_.Get(race, kRaceClass), prize = PrizeForPlace(cal_.Get(race, kRacePrizeIndex), place);
            uint32_t* finishes = cal_.Get(race, kRaceSurface) ? dirt : turf;
            ++finishes[std::min<uint32_t>(place, 3)];
            total += prize;
            classEarnings += EarningsCreditOfPrize(prize, place, raceClass >= 8);
            abroad = abroad || run->overseas;
            if (place == 0 && raceClass >= 8) {
                // The settlement's rule: a central win raises the best class of its age, any
                // other (abroad or at a regional track) only a detailed horse's best class abroad.
                const uint32_t grade = raceClass - 7;
                const bool central = run->kind <= kRaceKindLocal;
                uint32_t none = 0;
                uint32_t& best = central ? (age == 3 ? best3 : bestOlder) : IsDetailedHorseId(id) ? bestAbroad : none;
                best = std::max(best, grade);
                if (lastGraded == 0xFFFF) lastGraded = run->code;
                if (raceClass == 10) ++g1, g1Abroad += run->overseas;
            }
        }
        HorseSet(id, kHorseLastRace, h.last);
        HorseSet(id, kHorseLastGradedWin, lastGraded);
        for (uint32_t k = 0; k < 4; ++k) {
            HorseSet(id, RaceHorseFieldAt(kHorseTurfFinish, 1, k), std::min<uint32_t>(turf[k], 255));
            HorseSet(id, RaceHorseFieldAt(kHorseDirtFinish, 1, k), std::min<uint32_t>(dirt[k], 255));
        }
        HorseSet(id, kHorseClassEarnings, std::min<uint32_t>(classEarnings, 999'999));
        HorseSet(id, kHorseTotalEarnings, std::min<uint32_t>(total, 999'999));
        HorseSet(id, kHorseG1Wins, g1);
        HorseSet(id, kHorseOverseasG1Wins, g1Abroad);
        HorseSet(id, kHorseBestClass3, best3);
        HorseSet(id, kHorseBestClassOlder, bestOlder);
        HorseSet(id, kHorseBestClassAbroad, bestAbroad);
        HorseSet(id, kHorseRacedAbroad, abroad);
        if (h.starts > 0) HorseSet(id, kHorseEnteredStable, 1);
        const bool domestic = IsDomesticHorseId(id);
        HorseSet(id, kHorseClass, domestic ? ClassThen(h, h.ageNow, 0) : 6);
        HorseSet(id, kHorseJockey, h.jockey);
        // An unraced four-year-old placed in a newcomer race of this winter by last autumn's
        // debut pass waits for it in its stable.
        if (h.debutRace != 0xFFFF) {
            HorseSet(id, kHorseEnteredStable, 1);
            HorseSet(id, kHorsePlace, 0);
            HorseSet(id, kHorseRestWeeks, 0);
            HorseSet(id, kHorseAilment, 0);
            HorseSet(id, kHorseNextRace, h.debutRace);
        }
    }
    // The detailed jockeys: each year's finishes in the archive, the ranking of each year among
    // those who rode then, last year's finishes, and careers of the archive's wins with the
    // seasons before it at the pace the archive shows.
    std::vector<std::array<uint32_t, 4>> counts[kYears + 1];
    for (auto& c : counts) c.assign(kJockeyCount, {0, 0, 0, 0});
    for (uint32_t k = 1; k <= kYears; ++k)
        for (uint32_t r = 0; r < kResultRecords; ++r) {
            const uint8_t* rec = Record(k, r);
            const uint32_t n = result_record::Runners(rec);
            for (uint32_t i = 0; i < n; ++i) {
                const uint32_t j = result_record::Jockey(rec, i);
                if (j < kJockeyCount) ++counts[k][j][std::min<uint32_t>(i, 3)];
            }
        }
    for (uint32_t k = 1; k <= kYears; ++k) {
        std::vector<uint32_t> keys;
        for (uint32_t j : detailedJockeys_[k]) keys.push_back(counts[k][j][0] << 20 | counts[k][j][1] << 10 | counts[k][j][2]);
        const std::vector<uint32_t> ranks = CompetitionRanks(keys);
        for (size_t i = 0; i < keys.size(); ++i) WriteField(JockeyRecord(detailedJockeys_[k][i]), FieldAt(kJockeyRankHistory, 1, k - 1), ranks[i]);
    }
    for (uint32_t j = 0; j < kJockeyCount; ++j) {
        uint8_t* r = JockeyRecord(j);
        if (!r[kJockeyFamilyName.offset] || ReadField(r, kJockeyRetired)) continue;
        for (uint32_t f = 0; f < 4; ++f) WriteField(r, FieldAt(kJockeyLastYearFinish, 2, f), std::min<uint32_t>(counts[1][j][f], 999));
        uint32_t wins = 0, seasons = 0;
        for (uint32_t k = 1; k <= kYears; ++k) {
            wins += counts[k][j][0];
            seasons += ridesIn_[k][j];
        }
        // The seasons before the archive's, a little weaker than the later ones.
        const uint32_t before = RidingJockeySeasons(j) > seasons + 1 ? RidingJockeySeasons(j) - 1 - seasons : 0;
        const uint32_t earlier = seasons ? wins * before * 3 / (4 * seasons) : 0, earlierG1 = seasons ? jockeyG1_[j] * before / (2 * seasons) : 0;
        WriteField(r, kJockeyCareerWins, std::min<uint32_t>(wins + earlier, 65'535));
        WriteField(r, kJockeyG1Wins, std::min<uint32_t>(jockeyG1_[j] + earlierG1, 999));
    }

    // The owners and trainers of today's horses: last year's prize money of the computer owners,
    // last year's finishes of the trainers, and the rankings the year end made of them.
    std::vector<uint32_t> ownerMoney(kRankedOwners, 0), trainerFinishes(kTrainerNone * 4, 0);
    struct OwnerWins {
        uint32_t wins = 0, g1 = 0, overseasG1 = 0, big[kDomesticBigRaces] = {};
    };
    std::vector<OwnerWins> ownerWins(kRankedOwners);
    for (const Horse& h : today_) {
        if (h.ageNow == 0) continue;
        const uint32_t owner = HorseGet(h.id, kHorseOwner), trainer = HorseGet(h.id, kHorseTrainer);
        for (const Horse::Run& run : h.runs) {
            if (owner < kRankedOwners && run.place == 0) {
                OwnerWins& w = ownerWins[owner];
                const bool g1 = cal_.Get(run.race, kRaceClass) == 10;
                ++w.wins;
                w.g1 += g1;
                w.overseasG1 += g1 && run.overseas;
                const uint32_t big = uint32_t(std::find(kBigRaceIds, kBigRaceIds + kDomesticBigRaces, run.race) - kBigRaceIds);
                if (big < kDomesticBigRaces) ++w.big[big];
            }
            if (run.year != 1) continue;
            if (owner < kRankedOwners) ownerMoney[owner] += PrizeForPlace(cal_.Get(run.race, kRacePrizeIndex), run.place);
            if (trainer < kTrainerNone) ++trainerFinishes[trainer * 4 + std::min<uint32_t>(run.place, 3)];
        }
    }
    for (uint32_t o = 0; o < kRankedOwners; ++o) {
        uint8_t* r = OwnerRecord(o);
        WriteField(r, kOwnerLastYearPrizeMoney, std::min<uint32_t>(ownerMoney[o], 9'999'999));
        // The careers hold at least the archive's wins; fame follows them.
        const OwnerWins& w = ownerWins[o];
        uint32_t big = 0;
        for (uint32_t k = 0; k < kDomesticBigRaces; ++k) {
            const Field f = FieldAt(kOwnerBigRaceWins, 1, k);
            WriteField(r, f, std::min<uint32_t>(255, std::max(ReadField(r, f), w.big[k])));
            big += ReadField(r, f);
        }
        const uint32_t overseas = std::max(ReadField(r, kOwnerOverseasG1Wins), w.overseasG1);
        const uint32_t g1 = std::max({ReadField(r, kOwnerG1Wins), w.g1, big, overseas});
        const uint32_t wins = std::max({ReadField(r, kOwnerWins), w.wins, g1});
        WriteField(r, kOwnerOverseasG1Wins, overseas);
        WriteField(r, kOwnerG1Wins, g1);
        WriteField(r, kOwnerWins, wins);
        WriteField(r, kOwnerFame, OwnerFameOf(wins, g1, overseas));
    }
    const std::vector<uint32_t> ownerRanks = CompetitionRanks(ownerMoney);
    for (uint32_t o = 0; o < kRankedOwners; ++o) WriteField(OwnerRecord(o), FieldAt(kOwnerRankHistory, 1, 0), ownerRanks[o]);
    std::vector<uint32_t> trainerKeys;
    for (uint32_t t = 0; t < kTrainerNone; ++t) {
        uint8_t* r = TrainerRecord(t);
        const Field& f = t < kTrainerCount ? kTrainerLastYearFinish : kTrainerSubLastYearFinish;
        uint32_t c[4];
        for (uint32_t k = 0; k < 4; ++k) WriteField(r, FieldAt(f, 2, k), c[k] = std::min<uint32_t>(trainerFinishes[t * 4 + k], 999));
        if (t < kTrainerCount) trainerKeys.push_back(c[0] << 20 | c[1] << 10 | c[2]);
    }
    const std::vector<uint32_t> trainerRanks = CompetitionRanks(trainerKeys);
    for (uint32_t t = 0; t < kTrainerCount; ++t) WriteField(TrainerRecord(t), FieldAt(kTrainerRankHistory, 1, 0), trainerRanks[t]);
}

// The graded wins of a career as the game's stud records keep them (main_win_rule.h): the
// biggest, a complete series in place of its legs for a G1 winner.
std::vector<uint16_t> History::MainWins(const std::vector<GradedWinFacts>& newestFirst, bool g1Winner, uint32_t n)
{
    std::vector<uint16_t> out(n);
    out.resize(ChooseMainWins(newestFirst.data(), uint32_t(newestFirst.size()), g1Winner, out.data(), n));
    return out;
}

GradedWinFacts History::GradedWin(uint32_t race, uint16_t code)
{
    return {uint16_t(race), code, cal_.Get(race, kRaceClass), PrizeForPlace(cal_.Get(race, kRacePrizeIndex), 0)};
}

std::vector<uint16_t> History::MainWins(const Horse& h, uint32_t n)
{
    bool g1Winner = false;
    std::vector<GradedWinFacts> wins;
    for (auto run = h.runs.rbegin(); run != h.runs.rend(); ++run) {
        if (run->place != 0 || cal_.Get(run->race, kRaceClass) < 8) continue;
        g1Winner = g1Winner || cal_.Get(run->race, kRaceClass) == 10;
        wins.push_back(GradedWin(run->race, uint16_t(run->code)));
    }
    return MainWins(wins, g1Winner, n);
}

void History::BackFillStuds()
{
    // The stallions' and mares' own racing: the archive's years, and before them (a horse that
    // ran at 3 before the archive's first year) a few starts and wins of older days.
    std::vector<const Horse*> ghostOf(studs_.size(), nullptr);
    for (const Horse& h : ghosts_)
        if (h.stud != kNoStud) ghostOf[h.stud] = &h;
    // The graded races of each area an older stallion may have won: central, America, Europe.
    std::vector<uint32_t> graded[3];
    for (uint32_t week = 0; week < 52; ++week)
        for (uint32_t e = 0; e < 96; ++e) {
            const uint32_t id = cal_.Opened(week, e);
            if (id < kRaceCount && cal_.Get(id, kRaceClass) >= 8) graded[e < 66 ? 0 : e < 81 ? 1 : 2].push_back(id);
        }
    // A G1 win is one of its wins: the breeding stage's older days may have drawn more, for the
    // pensioned stallions, which keep them, as for the others.
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        uint8_t* rec = StallionRecord(s);
        if (ReadField(rec, kStallionG1Wins) > ReadField(rec, kStallionWins)) WriteField(rec, kStallionG1Wins, ReadField(rec, kStallionWins));
    }
    for (uint32_t i = 0; i < studs_.size(); ++i) {
        const Stud& st = studs_[i];
        uint8_t* rec = StudRecord(st);
        const Field& startsField = st.stallion ? kStallionStarts : kBroodmareStarts;
        const Field& winsField = st.stallion ? kStallionWins : kBroodmareWins;
        const Field& g1Field = st.stallion ? kStallionG1Wins : kBroodmareG1Wins;
        std::vector<uint16_t> main;
        if (const Horse* h = ghostOf[i]) {
            uint32_t starts = uint32_t(h->runs.size()), wins = 0, g1 = 0;
            for (const Horse::Run& run : h->runs) {
                wins += run.place == 0;
                g1 += run.place == 0 && cal_.Get(run.race, kRaceClass) == 10;
            }
            for (uint32_t age = 3; age + kYears < st.age && age <= 8; ++age) {
                const uint32_t n = 3 + s_.Below(5);
                starts += n;
                wins += s_.Below(n / 3 + 1);
            }
            WriteField(rec, startsField, std::min<uint32_t>(starts, 255));
            WriteField(rec, winsField, std::min<uint32_t>(wins, 255));
            WriteField(rec, g1Field, std::min<uint32_t>(g1, 255));
            main = MainWins(*h, st.stallion ? kStallionBigWins : 1);
        } else if (st.stallion) {
            // Wholly before the archive: its G1 wins and a few more graded ones of its area.
            const std::vector<uint32_t>& pool = graded[std::min<uint32_t>(st.group, 2)];
            const uint32_t g1 = ReadField(rec, g1Field), more = s_.Below(3);
            std::set<uint32_t> won;
            for (uint32_t tries = 0; tries < 400 && won.size() < std::min<uint32_t>(g1 + more, ReadField(rec, winsField)); ++tries) {
                const uint32_t id = pool[s_.Below(uint32_t(pool.size()))];
                const uint32_t g1Now = uint32_t(std::count_if(won.begin(), won.end(), [&](uint32_t w) { return cal_.Get(w, kRaceClass) == 10; }));
                if ((cal_.Get(id, kRaceClass) == 10) == (g1Now < g1)) won.insert(id);
            }
            // Won in years the archive does not reach: dated by their week of the year alone.
            std::vector<GradedWinFacts> facts;
            for (uint32_t id : won) facts.push_back(GradedWin(id, uint16_t(Code(id))));
            std::stable_sort(facts.begin(), facts.end(), [](const GradedWinFacts& a, const GradedWinFacts& b) { return a.code > b.code; });
            main = MainWins(facts, g1 > 0, kStallionBigWins);
        }
        if (st.stallion)
            for (uint32_t k = 0; k < kStallionBigWins; ++k) WriteField(rec, FieldAt(kStallionBigWin, 2, k), k < main.size() ? main[k] : kRaceIdNone);
        else
            WriteField(rec, kBroodmareBestWin, main.empty() ? kRaceIdNone : main[0]);
    }

    // From today's offspring: the stallions' graded and G1 wins, notable offspring and the
    // earnings of each year by area; the mares' best progeny class.
    struct Notable {
        uint32_t race = kRaceIdNone;
        uint16_t name[2] = {0xFFFF, 0xFFFF};
    };
    std::vector<std::array<Notable, kStallionNotables>> notables(kStallionCount);
    std::vector<uint32_t> gradedWins(kStallionCount, 0), g1Wins(kStallionCount, 0);
    std::vector<std::array<std::array<uint32_t, 3>, kYears + 1>> earnings(kStallionCount);  // by year, area
    std::vector<uint32_t> bestProgeny(kBroodmareCount, 0);
    struct GradedWin {
        uint32_t when, sire, race;
        const Horse* horse;
    };
    std::vector<GradedWin> won;
    for (const Horse& h : today_) {
        if (h.ageNow == 0) continue;
        const uint32_t sire = HorseGet(h.id, kHorseSire), dam = IsDetailedHorseId(h.id) ? HorseGet(h.id, kHorseDam) : kBroodmareNone;
        uint32_t order = 0;
        for (const Horse::Run& run : h.runs) {
            const uint32_t raceClass = cal_.Get(run.race, kRaceClass);
            if (sire < kStallionCount) {
                const uint32_t area = run.kind == kRaceKindAmerican ? 1 : run.kind == kRaceKindEuropean ? 2 : 0;
                uint32_t& sum = earnings[sire][run.year][area];
                sum = std::min<uint32_t>(kStallionMaxEarnings, sum + PrizeForPlace(cal_.Get(run.race, kRacePrizeIndex), run.place));
            }
            if (run.place != 0) continue;
            if (dam < kBroodmareCount) bestProgeny[dam] = std::max(bestProgeny[dam], raceClass == 10 ? 3u : raceClass >= 8 ? 2u : raceClass == 7 ? 1u : 0u);
            if (sire >= kStallionCount || raceClass < 8) continue;
            ++gradedWins[sire];
            g1Wins[sire] += raceClass == 10;
            won.push_back({(kYears - run.year) * 64 + order++, sire, run.race, &h});
        }
    }
    // The notable offspring as each win came, by the game's rule of replacing the latest race.
    std::stable_sort(won.begin(), won.end(), [](const GradedWin& a, const GradedWin& b) { return a.when < b.when; });
    for (const GradedWin& w : won) {
        auto& e = notables[w.sire];
        const uint32_t code = Code(w.race);
        int chosen = -1, free = -1, highest = -1;
        bool keep = false;
        for (int k = 0; k < int(kStallionNotables) && chosen < 0 && !keep; ++k) {
            if (e[k].race >= kRaceCount || e[k].name[0] == 0xFFFF) {
                if (free < 0) free = k;
            } else if (e[k].name[0] == w.horse->name[0] && e[k].name[1] == w.horse->name[1]) {
                keep = e[k].race != w.race && Code(e[k].race) < code;
                chosen = k;
            } else if (highest < 0 || Code(e[k].race) >= Code(e[highest].race)) {
                highest = k;
            }
        }
        if (keep) continue;
        if (chosen < 0) {
            if (free >= 0) chosen = free;
            else if (e[highest].race != w.race && Code(e[highest].race) < code) continue;
            else chosen = highest;
        }
        e[chosen].race = w.race;
        e[chosen].name[0] = w.horse->name[0];
        e[chosen].name[1] = w.horse->name[1];
        std::stable_sort(e.begin(), e.end(), [&](const Notable& a, const Notable& b) {
            if ((a.race < kRaceCount) != (b.race < kRaceCount)) return a.race < kRaceCount;
            return a.race < kRaceCount && Code(a.race) < Code(b.race);
        });
    }
    for (uint32_t st = 0; st < kStallionCount; ++st) {
        uint8_t* rec = StallionRecord(st);
        if (ReadField(rec, kStallionAbilityId) >= kAbilityCount) continue;
        WriteField(rec, kStallionProgenyGraded, std::min<uint32_t>(gradedWins[st], 999));
        WriteField(rec, kStallionProgenyG1, std::min<uint32_t>(g1Wins[st], 999));
        for (uint32_t k = 0; k < kStallionNotables; ++k) {
            WriteField(rec, FieldAt(kStallionOffspringRace, 2, k), notables[st][k].race < kRaceCount ? notables[st][k].race : 0xFFFF);
            for (uint32_t j = 0; j < 2; ++j) WriteField(rec, FieldAt(kStallionOffspringName, 2, 2 * k + j), notables[st][k].name[j]);
        }
    }
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (ReadField(MareRecord(m), kBroodmareAbilityId) < kAbilityCount) WriteField(MareRecord(m), kBroodmareBestProgeny, bestProgeny[m]);

    // The sire ranking of each year, by the year end's rule: a domestic stallion's central and
    // regional earnings, an American or European one's of its area; ranked are the pensioned and
    // those three or more years at stud then. Last year's earnings are the ranking earnings.
    for (uint32_t k = 1; k <= kYears; ++k) {
        std::vector<uint32_t> ranked[3], values[3];
        for (uint32_t st = 0; st < kStallionCount; ++st) {
            uint8_t* rec = StallionRecord(st);
            const uint32_t a = ReadField(rec, kStallionAbilityId);
            if (a >= kAbilityCount) continue;
            const uint32_t farm = Ability(a, kAbilityFarm);
            const uint32_t region = FarmIdArea(farm);
            const uint32_t money = std::min<uint32_t>(kStallionMaxEarnings, earnings[st][k][region]);
            if (k == 1) WriteField(rec, kStallionRankingEarnings, money);
            const uint32_t years = ReadField(rec, kStallionStudYears);
            WriteField(rec, FieldAt(kStallionRankHistory, 1, k - 1), 255);
            if (ReadField(rec, kStallionStudStatus) == 0 && years < k + 2) continue;
            ranked[region].push_back(st);
            values[region].push_back(money);
        }
        for (uint32_t region = 0; region < 3; ++region) {
            const std::vector<uint32_t> ranks = CompetitionRanks(values[region]);
            for (size_t i = 0; i < ranked[region].size(); ++i)
                WriteField(StallionRecord(ranked[region][i]), FieldAt(kStallionRankHistory, 1, k - 1), std::min<uint32_t>(ranks[i], 254));
        }
    }
}

// ---- The plans of the first week ------------------------------------------------------------------------

void History::PlanFirstRaces()
{
    // The declared runners of this year's races, by result index: the debut plans first.
    std::map<uint32_t, uint32_t> declared;
    for (const Horse& h : today_)
        if (h.debutRace != 0xFFFF) ++declared[h.debutRace & ~kRaceCodeAgeMask];
    std::vector<Horse*> planned;
    for (Horse& h : today_) {
        // A domestic horse that has not run waits for its debut; a foreign one is in training
        // from its juvenile season on.
        if (h.ageNow < 4 || h.debutRace != 0xFFFF || (h.starts == 0 && IsDomesticHorseId(h.id))) continue;
        const bool detailed = IsDetailedHorseId(h.id);
        // The short horses choose only after a newcomer race; the others wait for the
        // declarations that fill the fields.
        if (!detailed && (HorseGet(h.id, kHorseClass) != 1 || !IsDomesticHorseId(h.id))) continue;
        if (detailed && HorseGet(h.id, kHorsePlace) != 0) continue;
        planned.push_back(&h);
    }
    Shuffle(s_, planned);
    for (Horse* h : planned) {
        const uint32_t id = h->id, age = h->ageNow;
        const bool domestic = IsDomesticHorseId(id);
        const uint32_t earnings = HorseGet(id, kHorseClassEarnings), cls = HorseGet(id, kHorseClass);
        // Chosen after its last race, three weeks on and five weeks long, from next week at the
        // earliest.
        const uint32_t lastWeek = h->last == 0xFFFF ? 0 : (h->last & kRaceCodePeriodMask) >> 12 << 2 | (h->last & kRaceCodeWeekMask) >> 10;
        const uint32_t start = std::max<uint32_t>(1, lastWeek + 3 > 52 ? lastWeek + 3 - 52 : 1);
        const auto [low, high] = DebutDistanceRange(h->distance);
        struct Pick {
            uint16_t code = 0xFFFF;
            uint32_t score = 0, fit = 0;
        } best;
        // Its own window of five weeks, the best race there; then the first race of the rest of
        // the year; last the first race of any distance and surface it may run (the open races
        // abroad too).
        struct Window {
            uint32_t first, end;
            bool strict;
        };
        for (const Window& window : {Window{start, start + 5, true}, Window{start + 5, 52, true}, Window{start, 52, false}}) {
            if (best.code != 0xFFFF) break;
            for (uint32_t week = window.first; week < std::min<uint32_t>(52, window.end); ++week) {
                auto consider = [&](uint32_t id, uint32_t kind, uint32_t day, uint32_t number) {
                    if (id >= kRaceCount) return;
                    const uint32_t raceClass = cal_.Get(id, kRaceClass), sex = cal_.Get(id, kRaceSexCondition);
                    static constexpr uint8_t kAgeLow[4] = {3, 4, 4, 5};
                    const uint32_t ageRule = cal_.Get(id, kRaceAgeCondition);
                    if (age < kAgeLow[ageRule] || (ageRule <= 1 && age != kAgeLow[ageRule])) return;
                    if ((sex == 1 && h->sex != 0) || (sex == 2 && h->sex != 1) || (h->sex != 0 && cal_.Get(id, kRaceColtPlanOnly))) return;
                    uint32_t fit = 1;
                    if (domestic) {
                        if (h->foreignBred && !cal_.Get(id, kRaceMixed)) return;
                        // A raced newcomer of a past meeting looks for a maiden race.
                        if (cls == 1 && raceClass != 1) return;
                        // The class fit: at the horse's class on the race's date, or above it.
                        static constexpr uint8_t kLevels[11] = {0, 2, 3, 3, 4, 4, 5, 6, 6, 6, 6};
                        const uint32_t R = kLevels[raceClass], H = ClassFromEarnings(age, week, earnings, cls);
                        if (!((H <= 1 && (R == 0 || R == 2)) || H == R)) {
                            if (H > R || (earnings == 0 && raceClass >= 8)) return;
                            fit = 2;
                        }
                    } else if (id == kRaceIdBarredAbroad || (window.strict && raceClass == kOpenRaceClass)) {
                        return;
                    }
                    const uint32_t dirt = cal_.Get(id, kRaceSurface), metres = kRaceDistances[cal_.Get(id, kRaceDistanceIndex)];
                    const bool suits = h->surface == 1 || (h->surface == 0) == (dirt == 0);
                    if (window.strict && (!suits || metres < low || metres > high)) return;
                    // The room left: the field target less the declared runners and a distance penalty.
                    const uint32_t target = domestic ? (raceClass > 6 ? 12 + 2 * cal_.Get(id, kRaceFieldSizeCode) : 16) : ageRule == 1 ? 12 : 16;
                    const uint16_t code = WithAge(SlotRaceCode(kind, week / 4, week % 4, day, number), age);
                    const uint32_t d = declared[code & ~kRaceCodeAgeMask];
                    if (d >= target) return;
                    const uint32_t gap = metres > h->distance ? metres - h->distance : h->distance - metres, u = h->distance / 8;
                    const uint32_t penalty = gap > u ? gap / u - 1 : 0;
                    const uint32_t score = target > d + penalty ? target - d - penalty + 1 : 1;
                    const bool firstHit = window.first != start;
                    if (best.code == 0xFFFF || fit < best.fit ||
                        (!firstHit && fit == best.fit && (score > best.score || (score == best.score && s_.Below(2)))))
                        best = {code, score, fit};
                };
                if (domestic) {
                    for (uint32_t kind = 0; kind <= kRaceKindLocal; ++kind)
                        for (uint32_t day = 0; day < 2; ++day)
                            for (uint32_t number = 0; number < 11; ++number)
                                consider(cal_.Opened(week, kind * 22 + day * 11 + number), kind, day, number);
                } else {
                    const uint32_t kind = id < 3700 ? kRaceKindAmerican : kRaceKindEuropean;
                    for (uint32_t number = 0; number < 15; ++number) consider(cal_.Opened(week, (kind == kRaceKindAmerican ? 66 : 81) + number), kind, 0, number);
                }
            }
        }
        if (best.code == 0xFFFF) continue;
        ++declared[best.code & ~kRaceCodeAgeMask];
        HorseSet(id, kHorseNextRace, best.code);
    }
}

Bytes History::Records()
{
    Bytes table((kRecordEntries + 1) * kRecordSize, 0);
    for (uint32_t i = 0; i <= kRecordEntries; ++i) PutNoRecordEntry(table.data() + i * kRecordSize);
    // The fastest archived winner of each (group, slot) the calendar runs, as the engine offers
    // a winner's time to the records: its time above the standard time of its race's distance.
    struct Best {
        bool run = false;
        uint32_t offset = ~0u;
        uint16_t name[2] = {0xFFFF, 0xFFFF};
    };
    std::vector<Best> best(kRecordEntries);
    for (uint32_t week = 0; week < 52; ++week)
        for (uint32_t e = 0; e < 66; ++e) {
            const uint32_t id = cal_.Opened(week, e);
            if (id >= kRaceCount) continue;
            const uint32_t kind = e / 22, day = e % 22 / 11, number = e % 11, track = cal_.Venue(kind, week);
            const uint32_t group = RecordGroupOfTrack(track), surface = cal_.Get(id, kRaceSurface);
            const uint32_t di = cal_.Get(id, kRaceDistanceIndex), slot = RecordSlotOfDistance(kRaceDistances[di], surface);
            if (group == kRecordGroupNone || slot == kRecordIndexNone) continue;
            Best& b = best[group * kRecordSlots + slot];
            b.run = true;
            for (uint32_t k = 1; k <= kYears; ++k) {
                const uint8_t* rec = Record(k, SlotResultIndex(kind, week, day, number));
                if (!result_record::Runners(rec)) continue;
                const uint32_t m = uint32_t(result_record::TimeOffset(rec, 0));
                if (m >= b.offset) continue;
                b.offset = m;
                const uint32_t winner = result_record::Horse(rec, 0);
                const Horse* h = &today_[winner];
                // A ghost's name: the one that raced then under the id.
                if (!today_[winner].RacesIn(k))
                    for (const Horse& g : ghosts_)
                        if (g.id == winner && g.RacesIn(k)) h = &g;
                b.name[0] = h->name[0];
                b.name[1] = h->name[1];
            }
        }
    // The seasons before the archive: their winners as the quick run gives them, the going of
    // their week drawn, each faster one a record of those days under a name of then.
    const uint32_t words = GetDictionaryWordCount();
    for (uint32_t season = 0; season < kOlderSeasons; ++season)
        for (uint32_t week = 0; week < 52; ++week)
            for (uint32_t e = 0; e < 66; ++e) {
                const uint32_t id = cal_.Opened(week, e);
                if (id >= kRaceCount) continue;
                const uint32_t track = cal_.Venue(e / 22, week), group = RecordGroupOfTrack(track), surface = cal_.Get(id, kRaceSurface);
                const uint32_t di = cal_.Get(id, kRaceDistanceIndex), slot = RecordSlotOfDistance(kRaceDistances[di], surface);
                const uint32_t area = TimeArea(cal_.TrackKind(track)), standard = kStandardTimes[area][surface][di];
                if (group == kRecordGroupNone || slot == kRecordIndexNone || standard == kStandardTimeNone) continue;
                const uint32_t t = QuickWinnerTime(id, area, DrawWeather(week).second);
                const uint32_t m = std::max(t, standard) - standard;
                Best& b = best[group * kRecordSlots + slot];
                if (m >= b.offset) continue;
                b.offset = m;
                b.name[0] = uint16_t(s_.Below(words));
                b.name[1] = uint16_t(s_.Below(words));
            }
    auto put = [&](uint32_t index, const Best& b) {
        uint8_t code[kComposedNameSize];
        ComposeNameCode(b.name[0], b.name[1], code, 0);
        PutRecordEntry(table.data() + index * kRecordSize, code, kRecordHolderOther, b.offset);
    };
    for (uint32_t group = 1; group < kRecordGroups; ++group)
        for (uint32_t slot = 0; slot < kRecordSlots; ++slot) {
            Best& b = best[group * kRecordSlots + slot];
            if (!b.run || b.offset == ~0u) continue;
            put(group * kRecordSlots + slot, b);
            Best& japan = best[slot];
            if (b.offset < japan.offset) japan = b;
        }
    for (uint32_t slot = 0; slot < kRecordSlots; ++slot)
        if (best[slot].offset != ~0u) put(slot, best[slot]);
    return table;
}

}  // namespace

std::vector<OutputFile> MakeHistory(StageContext& context)
{
    const Bytes& calendarFile = MadeFile(context, kRaceCalendarFileName).bytes;
    auto decode = [&](const char* name, uint32_t size) {
        const Bytes& file = MadeFile(context, name).bytes;
        Bytes payload(size);
        if (file.size() != size + kFileBodyHeader || !DecodeFileBody(file.data(), payload.data(), size))
            throw GenerationError(std::string("history: ") + name + " does not decode");
        return payload;
    };
    Bytes horses = decode(kWorldFileName, kWorldFilePayloadSize);
    Bytes persons = decode(kPersonFileName, kPersonFilePayloadSize);
    const CalendarView calendar(calendarFile);
    History history(context, horses, persons, calendar);
    history.ReadHorses();
    history.ReadStuds();
    history.MakeGhosts();
    history.ReadJockeys();
    history.PlanDebuts();
    history.BalanceFirstDebuts();
    history.KeepStartingHorsesUnraced();
    history.Run();
    history.BackFill();
    history.BackFillStuds();
    history.PlanFirstRaces();
    history.KeepStartingHorses();
    const Bytes records = history.Records();
    return {OutputFile{kResultFileName, history.Results()}, OutputFile{kJapanRecordFileName, records},
            OutputFile{kWorldFileName, EncodeContainer(context.stream, horses)},
            OutputFile{kPersonFileName, EncodeContainer(context.stream, persons)}};
}

}  // namespace world
