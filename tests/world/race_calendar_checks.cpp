/*
 * Holds the loaded race calendar to its rules and returns every breach as a CalendarFault instead
 * of stopping at the first. ReadCalendarFacts turns the tab-separated race sources into
 * CalendarFacts, and CheckRaceCalendar hands them to a CalendarChecker. Its constructor indexes
 * the slots that ListRaces reports, by code and by race, and Run then takes the checks in turn.
 * The checks read the records through the game's own accessors, compare them with the facts or
 * with tables written here, and append to one shared fault list. The race tables must be loaded
 * before the checker is built, because the index is taken once and not refreshed.
 */
#include "world/race_calendar_checks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "framework/utility.h"
#include "race_sources.h"
#include "support/race_calendar_fixture.h"

namespace {

// Stands for "no race" and "no code" alike, in the facts, the index and the faults. The checks
// count on it being no valid race number, so that a test of id >= kRaceCount catches it too.
constexpr uint32_t kNone = 0xFFFF;

// The mask keeps the result to four digits: "0x", the digits and the terminator take 7 of the 8
// bytes.
std::string CalendarHex(uint32_t code)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", code & 0xFFFF);
    return text;
}

// An empty text skips the converter and stays empty, which the checks read as nothing stated.
std::string Sjis(const std::string& utf8, const world::SourceLine& where)
{
    return utf8.empty() ? utf8 : world::ToShiftJis(utf8, 0xFFFF, where);
}

// A short name that is its long name cut short ends where a word of the long name ends: a word
// the names end with follows it, or a character of another kind than the katakana it ends in.
// "ターフクラシッ" of "ターフクラシック招待ステークス" read as cut in the middle of a word.
bool IsCutInsideAWord(const std::string& shortName, const std::string& name)
{
    // Only a true prefix can be a cut: a short name as long as the long one, or worded
    // differently, passes at once.
    if (shortName.size() >= name.size() || name.compare(0, shortName.size(), shortName) != 0) return false;
    // Reads the two-byte character at the position. The length test comes first, so a position at
    // or past the end of the text counts as not katakana.
    auto isKatakana = [](const std::string& text, size_t at) {
        if (at + 1 >= text.size() || !IsSjisLeadByte(uint8_t(text[at]))) return false;
        const uint32_t c = uint32_t(uint8_t(text[at])) << 8 | uint8_t(text[at + 1]);
        return (c >= 0x8340 && c <= 0x8396) || c == 0x815B;  // ァ..ヶ and ー
    };
    // The last character has to be found by walking from the start, because the second byte of a
    // Shift-JIS character can have the value of a lead byte and a look from the end could not tell
    // them apart.
    size_t last = 0;
    for (size_t at = 0; at < shortName.size(); at += IsSjisLeadByte(uint8_t(shortName[at])) ? 2 : 1) last = at;
    // A cut needs katakana on both sides of it. An empty short name has no last character and
    // passes here; CheckNames reports it under the rule on lengths.
    if (!isKatakana(shortName, last) || !isKatakana(name, shortName.size())) return false;
    static const std::vector<std::string> kEndings = [] {
        std::vector<std::string> words;
        for (const char* w : {"ステークス", "ハンデキャップ", "カップ", "トロフィー", "マイル", "クラシック", "スプリント"})
            words.push_back(world::ToShiftJis(w, 64, world::SourceLine{"checks", 0, {}}));
        return words;
    }();
    // "ジャパンカッ" leaves "プ" of ジャパンカップ, which starts with no ending, so it is a cut. "ジャパン" leaves
    // "カップ", a whole word, and passes.
    return std::none_of(kEndings.begin(), kEndings.end(),
                        [&](const std::string& w) { return name.compare(shortName.size(), w.size(), w) == 0; });
}

// Weeks of the year run from 0 to 51, four to each of the 13 periods: period 7, week 3 is week 31.
uint32_t CalendarWeekOf(uint32_t code) { return GetRaceCodePeriod(uint16_t(code)) * 4 + GetRaceCodeWeek(uint16_t(code)); }

// The horse class (0..6 of the horse table) a race class stands for.
uint32_t LevelOfClass(uint32_t raceClass)
{
    // Classes 7 to 10, the open class and the three grades, share level 6. No class gives level 1,
    // which is why CheckClassesOnDates leaves that level out.
    static constexpr uint8_t kLevels[11] = {0, 2, 3, 3, 4, 4, 5, 6, 6, 6, 6};
    return raceClass < 11 ? kLevels[raceClass] : 0;
}

// Whether a horse of the age can be of the level on a race of the week: the class-on-date
// rules of the horse table, the eligibility and the debut pass (three-year-olds debut from week
// 23, are winners of the open class in numbers from week 30 and maidens from week 32, and fall
// back to 500万下 from week 35; four-year-olds are newcomers until week 9, the debut pass's last,
// maidens until week 46, and count as 900万下 from week 20 and 1600万下 from week 24).
bool CanBe(uint32_t age, uint32_t level, uint32_t week)
{
    // Each entry is the first week a three-year-old can be of that level, and -1 means not at all.
    // Level 2 opens in week 32, so week 31 gives false. The level indexes the table and must be 0
    // to 6.
    if (age == 3) {
        static constexpr int kFrom[7] = {23, -1, 32, 35, -1, -1, 30};
        return kFrom[level] >= 0 && week >= uint32_t(kFrom[level]);
    }
    // The ranges overlap on purpose: in week 22 a four-year-old can be of level 2, 3, 4 or 6.
    // Levels 3 and 6 are open to this age all year, level 1 never.
    if (age == 4) {
        if (level == 0) return week <= 9;
        if (level == 2) return week <= 46;
        if (level == 4) return week >= 20;
        if (level == 5) return week >= 24;
        return level == 3 || level == 6;
    }
    // Horses of five and older are no newcomers or maidens in any week, so only the levels from 3
    // up remain.
    return level >= 3;
}

// The ages a race's age condition admits (3 stands for three, 5 for five and older).
std::vector<uint32_t> AdmittedAges(uint32_t condition)
{
    // Condition 2 admits both four-year-olds and the older ones. A condition above 3 admits
    // nobody, so CheckClassesOnDates reports a central race that has one.
    static const std::vector<uint32_t> kAges[4] = {{3}, {4}, {4, 5}, {5}};
    return condition < 4 ? kAges[condition] : std::vector<uint32_t>{};
}

// One race slot of the year, its code taken apart once. The week here is that of the year, 0 to
// 51, not the week within the period that the code holds.
struct Slot {
    uint32_t code, id, kind, week, day, number;
};

class CalendarChecker {
public:
    // Keeps a reference to the facts and pointers into their list of fixed races, so the facts
    // must outlive the checker and stay unchanged while it works.
    explicit CalendarChecker(const CalendarFacts& facts) : facts_(facts)
    {
        std::vector<uint16_t> codes(kYearRaceSlots + 1);
        const uint32_t count = ListRaces(0, codes.data());
        for (uint32_t k = 0; k < count; ++k) {
            const uint16_t code = codes[k];
            Slot s{code,         RaceCodeToIndex(code), GetRaceCodeKind(code),
                   CalendarWeekOf(code), GetRaceCodeDay(code),  GetRaceCodeNumber(code)};
            // Both maps take the size of slots_ before the slot is appended, which is exactly the
            // index it is about to get. Appending first would make every entry point one slot too
            // far.
            bySlot_[code] = uint32_t(slots_.size());
            slotsOfRace_[s.id].push_back(uint32_t(slots_.size()));
            slots_.push_back(s);
        }
        // Rows that give no race number are left out, since they would all meet under kNone. Of
        // two rows with the same number the later one stays.
        for (const CalendarFacts::FixedRace& f : facts_.fixed)
            if (f.id != kNone) fixedById_[f.id] = &f;
    }

    // The checks share only the index built by the constructor, and none uses another's result, so
    // their order decides nothing but the order of the faults. The list is moved out at the end,
    // so a checker is good for one run.
    std::vector<CalendarFault> Run()
    {
        CheckTracks();
        CheckVenues();
        CheckMeetingOrdinals();
        CheckMeetingDays();
        CheckNewcomers();
        CheckClassesOnDates();
        CheckOverseasWeeks();
        CheckRegionalRaces();
        CheckGradedRaces();
        CheckBigRaces();
        CheckCatalogue();
        CheckTrials();
        CheckRelations();
        CheckSeries();
        CheckOpenness();
        CheckRecordSharing();
        CheckRuns();
        CheckNames();
        CheckWeights();
        CheckProgrammeViews();
        return std::move(faults_);
    }

private:
    void Fault(const char* check, uint32_t race, uint32_t code, const std::string& detail)
    {
        faults_.push_back(CalendarFault{check, race, code, detail});
    }
    // Callers may pass kNone or another number past the records, so the range is tested before the
    // record is read.
    uint32_t CodeOf(uint32_t id) const { return id < kRaceCount ? GetRaceCode(id) : kNone; }
    // The race in the slot of a canonical code, 0xFFFF when none.
    uint32_t RaceAt(uint32_t code) const
    {
        const auto found = bySlot_.find(code);
        return found == bySlot_.end() ? kNone : slots_[found->second].id;
    }
    // The week of a race's (first) slot; 52 when it has none.
    uint32_t WeekOfRace(uint32_t id) const
    {
        // 52 lies one past the last week, so a caller can tell a race without a slot by testing
        // for 52 or more, as CheckTrials does with the target.
        const auto found = slotsOfRace_.find(id);
        return found == slotsOfRace_.end() ? 52 : slots_[found->second.front()].week;
    }
    const std::vector<uint32_t>& SlotsOf(uint32_t id) const
    {
        // A race without slots gets one shared empty list. That keeps the returned reference valid
        // and lets callers ask for unknown races without adding them to the map.
        static const std::vector<uint32_t> kNoSlots;
        const auto found = slotsOfRace_.find(id);
        return found == slotsOfRace_.end() ? kNoSlots : found->second;
    }
    bool Admits(uint32_t id, uint32_t age) const
    {
        const std::vector<uint32_t> ages = AdmittedAges(GetRaceAgeCondition(id));
        return std::find(ages.begin(), ages.end(), age) != ages.end();
    }

    void CheckTracks();
    void CheckVenues();
    void CheckMeetingOrdinals();
    void CheckMeetingDays();
    void CheckNewcomers();
    void CheckClassesOnDates();
    void CheckOverseasWeeks();
    void CheckRegionalRaces();
    void CheckGradedRaces();
    void CheckBigRaces();
    void CheckCatalogue();
    void CheckTrials();
    void CheckRelations();
    void CheckSeries();
    void CheckOpenness();
    void CheckRecordSharing();
    void CheckRuns();
    void CheckNames();
    void CheckWeights();
    void CheckProgrammeViews();

    const CalendarFacts& facts_;
    // In the order ListRaces gives. The two maps below hold indexes into this list, so it must not
    // be reordered or shortened after the constructor.
    std::vector<Slot> slots_;
    std::map<uint32_t, uint32_t> bySlot_;
    // The first index of each race is its first slot, the one whose code the record itself must
    // carry.
    std::map<uint32_t, std::vector<uint32_t>> slotsOfRace_;
    std::map<uint32_t, const CalendarFacts::FixedRace*> fixedById_;
    std::vector<CalendarFault> faults_;
};

// ---- Tracks, venues and meetings --------------------------------------------------------------------

void CalendarChecker::CheckTracks()
{
    // The kind stored for each track must agree with the one that follows from its number, since
    // the game can ask for either.
    for (uint32_t t = 0; t < kTrackCount; ++t) {
        if (GetTrackKind(t) != KindOfTrackId(t))
            Fault("track kind", kNone, kNone,
                  "track " + std::to_string(t) + " is of kind " + std::to_string(GetTrackKind(t)));
        if (!*GetTrackName(t)) Fault("track kind", kNone, kNone, "track " + std::to_string(t) + " has no name");
    }
    // Regions 8 to 21 pair with tracks 51 to 64 through the fixed distance of 43, and the two
    // names must match byte for byte.
    for (int32_t region = 8; region <= 21; ++region)
        if (std::strcmp(GetTrackName(uint32_t(region + 43)), GetRegionName(region)) != 0)
            Fault("regional home track", kNone, kNone,
                  "track " + std::to_string(region + 43) + " is not named by region " + std::to_string(region));
    // Tokyo, Chukyo and Niigata turn one way, the other central courses the other.
    for (uint32_t s = 0; s < 2; ++s)
        for (uint32_t t = 0; t < 10; ++t) {
            // Tracks 3, 4 and 6 are measured against track 4, the other seven against track 5. The
            // stored values themselves are not fixed here; the second condition demands that the
            // two models differ, for otherwise one value for all ten tracks would pass.
            const bool left = t == 3 || t == 4 || t == 6;
            if (GetTrackOrientation(t, s) != GetTrackOrientation(left ? 4 : 5, s) ||
                GetTrackOrientation(4, s) == GetTrackOrientation(5, s))
                Fault("course direction", kNone, kNone, "track " + std::to_string(t) + " surface " + std::to_string(s));
        }
    // The third course flag and the flag of every surface mark a few tracks only.
    uint32_t thirdFlags = 0, quirks = 0;
    for (uint32_t t = 0; t < kTrackCount; ++t) {
        // The condition adds 0 or 1, so a track flagged on both surfaces counts once.
        thirdFlags += GetTrackCourseFlag3(t, 0) || GetTrackCourseFlag3(t, 1);
        quirks += GetTrackCourseFlag4(t);
    }
    if (thirdFlags > 6 || quirks > 6)
        Fault("course flags of a few tracks", kNone, kNone,
              std::to_string(thirdFlags) + " tracks with the third flag, " + std::to_string(quirks) + " with the fourth");
    for (const Slot& s : slots_) {
        // The track comes from the slot's code and the surface from the record, because one
        // ordinary record may serve slots at several tracks. The pair must name a course with a
        // straight of 250 to 630 m.
        const uint32_t track = GetRaceCodeTrack(uint16_t(s.code)), surface = GetRaceSurface(s.id);
        const uint32_t straight = GetTrackStraightLength(track, surface);
        if (straight < 250 || straight > 630)
            Fault("course of the race's surface", s.id, s.code,
                  "track " + std::to_string(track) + " has a straight of " + std::to_string(straight) + " m");
    }
}

// The meetings' tracks by kind and week of the year.
uint32_t ExpectedVenue(uint32_t kind, uint32_t week)
{
    // A run of weeks, first and last included, that one track holds for a kind. The runs of a kind
    // do not overlap, so the first match is the only one. Kinds 0 and 1 cover all 52 weeks; kind 2
    // rests in weeks 0 to 3, 8, 13 to 15, 20 to 22 and 51, for which the function returns
    // kTrackNone.
    struct Run {
        uint32_t kind, first, last, track;
    };
    static constexpr Run kRuns[] = {
        {0, 0, 3, 5},   {0, 8, 15, 5},  {0, 36, 39, 5}, {0, 48, 51, 5}, {0, 4, 7, 4},   {0, 16, 23, 4}, {0, 40, 47, 4},
        {0, 24, 27, 9}, {0, 28, 35, 6}, {1, 0, 7, 0},   {1, 16, 19, 0}, {1, 40, 47, 0}, {1, 8, 15, 8},  {1, 24, 27, 8},
        {1, 36, 39, 8}, {1, 48, 51, 8}, {1, 20, 23, 3}, {1, 28, 35, 1}, {2, 4, 7, 1},   {2, 9, 12, 3},  {2, 47, 50, 3},
        {2, 16, 19, 6}, {2, 23, 30, 7}, {2, 31, 38, 2}, {2, 39, 46, 9},
    };
    for (const Run& r : kRuns)
        if (r.kind == kind && week >= r.first && week <= r.last) return r.track;
    return kTrackNone;
}

void CalendarChecker::CheckVenues()
{
    for (uint32_t kind = 0; kind < 3; ++kind)
        for (uint32_t w = 0; w < 52; ++w) {
            // The venue table holds 52 weeks for each kind in turn, so week 3 of kind 2 is entry
            // 107.
            const uint32_t venue = GetVenueTrack(kind * 52 + w), expected = ExpectedVenue(kind, w);
            // A fault of a whole week has no race of its own, so it is reported under the code of
            // the week's Saturday race 0.
            const uint32_t saturday0 = SlotRaceCode(kind, w / 4, w % 4, 0, 0);
            if (venue != expected)
                Fault(kind == 2 && expected == kTrackNone ? "kind-2 rest week without a track" : "meeting venue", kNone,
                      saturday0, "week " + std::to_string(w) + " holds track " + std::to_string(venue));
            // Only kind 2 has rest weeks, so only there are races and meeting compared, and both
            // ways: races in a rest week and a meeting without races are equally faults.
            const bool races = HasRacesOfKind(kind, w / 4, w % 4);
            if (kind == 2 && races != (expected != kTrackNone))
                Fault("kind-2 week and its Saturday race 0", RaceAt(saturday0), saturday0,
                      "week " + std::to_string(w) +
                          (races ? " has races without a meeting" : " has a meeting without Saturday race 0"));
        }
}

void CalendarChecker::CheckMeetingOrdinals()
{
    // The race programme's meeting index: each track's first index, and the kind of each index.
    static constexpr uint8_t kFirstIndex[10] = {10, 20, 34, 23, 0, 5, 29, 32, 15, 26};
    // The number of meetings of each track; the ten add up to the 36 indexes. With the first
    // indexes they give each track its own stretch: track 5 has 5 to 9, track 1 has 20 to 22.
    static constexpr uint8_t kMeetings[10] = {5, 3, 2, 3, 5, 5, 3, 2, 5, 3};
    static constexpr uint8_t kIndexKinds[36] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,
                                                1, 1, 2, 1, 1, 2, 1, 2, 0, 2, 2, 2, 0, 0, 2, 2, 2, 2};
    // The indexes in the order the year runs through them, one list for each kind. Kind 0 opens
    // with meeting 5 at track 5 in weeks 0 to 3 and meeting 0 at track 4 in weeks 4 to 7.
    static const std::vector<uint32_t> kOrder[3] = {{5, 0, 6, 7, 1, 2, 26, 30, 31, 8, 3, 4, 9},
                                                    {10, 11, 15, 16, 12, 24, 17, 21, 22, 18, 13, 14, 19},
                                                    {20, 23, 29, 32, 33, 34, 35, 27, 28, 25}};
    for (uint32_t kind = 0; kind < 3; ++kind) {
        std::vector<uint32_t> order;
        for (uint32_t w = 0; w < 52; ++w) {
            const uint32_t track = GetVenueTrack(kind * 52 + w);
            // Rest weeks and any track past the ten central ones must be left out here, as the
            // tables above have ten entries.
            if (track > 9) continue;
            const uint32_t ordinal = GetMeetingOrdinal(kind, w / 4, w % 4);
            const uint32_t index = kFirstIndex[track] + ordinal;
            // The ordinal has to be tested first: only an ordinal within its track's count keeps
            // the index at 35 or below, inside kIndexKinds.
            if (ordinal >= kMeetings[track] || kIndexKinds[index] != kind) {
                Fault("meeting index", kNone, SlotRaceCode(kind, w / 4, w % 4, 0, 9),
                      "week " + std::to_string(w) + ": meeting " + std::to_string(ordinal) + " of track " +
                          std::to_string(track));
                continue;
            }
            // The weeks of one meeting give the same index and are taken once. Two meetings in a
            // row at one track have different indexes and both stay, as 6 and 7 of kind 0 do in
            // weeks 8 to 15.
            if (order.empty() || order.back() != index) order.push_back(index);
        }
        if (order != kOrder[kind])
            Fault("meeting index", kNone, kNone, "the meetings of kind " + std::to_string(kind) + " run out of order");
    }
}

void CalendarChecker::CheckMeetingDays()
{
    for (uint32_t kind = 0; kind < 3; ++kind)
        for (uint32_t w = 0; w < 52; ++w) {
            // Taken from the expected runs and not from the loaded venue table, so a wrong venue
            // there is reported by CheckVenues alone and does not upset this check.
            const bool meeting = ExpectedVenue(kind, w) != kTrackNone;
            for (uint32_t day = 0; day < 2; ++day)
                for (uint32_t number = 0; number <= 10; ++number) {
                    const uint32_t code = SlotRaceCode(kind, w / 4, w % 4, day, number);
                    // A meeting day must fill all eleven numbers, 0 to 10, and a rest week none of
                    // them. Number 9 is the only one that may hold a graded race; it need not.
                    const uint32_t id = GetOpenRaceId(kind, w / 4, w % 4, day, number);
                    if (meeting && id >= kRaceCount)
                        Fault("meeting day holds races 0..10", kNone, code, "an empty slot");
                    if (!meeting && id < kRaceCount)
                        Fault("race without a meeting", id, code, "week " + std::to_string(w));
                    if (id < kRaceCount && number != 9 && IsRaceGraded(id))
                        Fault("graded central race at number 9", id, code, "at number " + std::to_string(number));
                }
        }
}

// The debut weeks of the monthly development, by kind (each with the week after it).
const std::vector<uint32_t> kDebuts[3] = {{28, 32, 36, 40, 44, 48, 0, 4, 8}, {28, 32, 36, 40, 44, 48, 0, 4, 8}, {23, 27, 31, 35, 39, 43, 47, 4}};

// A debut covers two weeks: for kind 2 the entry 23 stands for weeks 23 and 24, and week 25 is
// none. The remainder keeps the index within the three lists.
bool IsDebutWeek(uint32_t kind, uint32_t week)
{
    for (uint32_t first : kDebuts[kind % 3])
        if (week == first || week == first + 1) return true;
    return false;
}

void CalendarChecker::CheckNewcomers()
{
    for (const Slot& s : slots_) {
        // Class 0 is the newcomers' class, and only the three central kinds are held to these
        // rules.
        if (s.kind > kRaceKindLocal || GetRaceClass(s.id) != 0) continue;
        const uint32_t age = GetRaceAgeCondition(s.id);
        if (s.number < 1 || s.number > 5) Fault("newcomer race at numbers 1..5", s.id, s.code, "");
        // A three-year-olds' newcomer race from its meeting kind's first debut week, a
        // four-year-olds' in the debut weeks of the new year.
        const uint32_t firstDebut = s.kind == kRaceKindLocal ? 23 : 28;
        // A three-year-olds' newcomer race of kind 0 in week 24 is a fault, since 24 is before 28;
        // for kind 2 it is allowed. A four-year-olds' race in one of the later debut weeks passes
        // here and is caught by CheckClassesOnDates, where CanBe ends such newcomers at week 9.
        if (!((age == 0 && s.week >= firstDebut) || (age == 1 && IsDebutWeek(s.kind, s.week))))
            Fault("newcomer race of its season", s.id, s.code, "age condition " + std::to_string(age));
    }

    for (uint32_t kind = 0; kind < 3; ++kind)
        for (uint32_t first : kDebuts[kind])
            for (uint32_t w : {first, first + 1}) {
                // A debut week in which the kind has no racing owes no newcomer races.
                if (!HasRacesOfKind(kind, w / 4, w % 4)) continue;
                for (uint32_t day = 0; day < 2; ++day) {
                    uint32_t newcomers = 0;
                    for (uint32_t number = 1; number <= 5; ++number) {
                        const uint32_t id = GetOpenRaceId(kind, w / 4, w % 4, day, number);
                        // Adds 1 for a newcomer race. The number is tested before the class is
                        // read, so an empty slot adds nothing.
                        newcomers += id < kRaceCount && GetRaceClass(id) == 0;
                    }
                    if (newcomers < 2)
                        Fault("two newcomer races a debut day", kNone, SlotRaceCode(kind, w / 4, w % 4, day, 1),
                              std::to_string(newcomers) + " in week " + std::to_string(w));
                }
            }
}

void CalendarChecker::CheckClassesOnDates()
{
    // Every central race can be run by a horse of an age it admits, at its class on its date.
    std::array<std::array<std::array<uint32_t, 7>, 6>, 13> found{}, mixed{};  // period, age, level
    // First pass: each central race must suit at least one age it admits, and the tables count
    // what is on offer for each period, age and level.
    for (const Slot& s : slots_) {
        if (s.kind > kRaceKindLocal) continue;
        const uint32_t level = LevelOfClass(GetRaceClass(s.id));
        bool runnable = false;
        for (uint32_t age : AdmittedAges(GetRaceAgeCondition(s.id)))
            if (CanBe(age, level, s.week)) {
                runnable = true;
                // A race counts for every age that can run it. A race of class 4 with age
                // condition 2 in week 21 is of level 4 and counts for ages 4 and 5 in period 5.
                ++found[s.week / 4][age][level];
                mixed[s.week / 4][age][level] += IsRaceMixed(s.id);
            }
        if (!runnable)
            Fault("class on its date", s.id, s.code,
                  "no horse of the age is of the class in week " + std::to_string(s.week));
    }
    // Every class a horse can have has central races in every period, mixed ones among them.
    for (uint32_t p = 0; p < 13; ++p)
        for (uint32_t age : {3u, 4u, 5u})
            for (uint32_t level : {0u, 2u, 3u, 4u, 5u, 6u}) {
                bool possible = false;
                // One possible week is enough for the period to need a race. Three-year-old
                // newcomers begin in week 23, the last of period 5, so that period needs a race
                // for them in that single week, and CheckNewcomers allows it only to kind 2.
                for (uint32_t w = p * 4; w < p * 4 + 4; ++w) possible |= CanBe(age, level, w);
                if (!possible) continue;
                const std::string what = "age " + std::to_string(age) + (age == 5 ? " and older" : "") +
                                         ", class level " + std::to_string(level) + ", period " + std::to_string(p);
                if (!found[p][age][level]) Fault("classes all season", kNone, kNone, "no race for " + what);
                else if (!mixed[p][age][level]) Fault("classes all season", kNone, kNone, "no mixed race for " + what);
            }
}

// ---- Overseas and regional races ---------------------------------------------------------------------

void CalendarChecker::CheckOverseasWeeks()
{
    // An overseas week has its races on day 0 alone, at numbers 0 to 14.
    for (uint32_t kind : {uint32_t(kRaceKindAmerican), uint32_t(kRaceKindEuropean)})
        for (uint32_t w = 0; w < 52; ++w) {
            bool gap = false;
            for (uint32_t number = 0; number < 15; ++number) {
                const uint32_t id = GetOpenRaceId(kind, w / 4, w % 4, 0, number);
                const uint32_t code = SlotRaceCode(kind, w / 4, w % 4, 0, number);
                // An empty slot is no fault in itself, as a week may end early. It only sets the
                // mark that makes each later race of the week a fault.
                if (id >= kRaceCount) {
                    gap = true;
                    continue;
                }
                if (gap)
                    Fault("overseas races from number 0 without a gap", id, code,
                          "a gap before number " + std::to_string(number));
                const uint32_t track = GetRaceTrack(id), trackKind = GetTrackKind(track);
                // The two overseas kinds split the tracks by country: the American kind takes only
                // tracks of the USA, the European kind tracks 29 to 50 that are not.
                const bool fits = kind == kRaceKindAmerican ? trackKind == kTrackKindUsa
                                                            : track >= 29 && track <= 50 && trackKind != kTrackKindUsa;
                if (!fits) Fault("overseas track of its kind", id, code, "track " + std::to_string(track));
                if (GetRaceClass(id) < 7) Fault("overseas race open or graded", id, code, "");
                if (GetRaceOrganiser(id) != 1) Fault("organiser", id, code, "");
            }
        }
}

void CalendarChecker::CheckRegionalRaces()
{
    uint32_t count = 0;
    for (const Slot& s : slots_) {
        if (s.kind != kRaceKindRegional) continue;
        // A surplus is reported at the 40th race and each after it in slot order, so the fault
        // names the race that overflows the list, not necessarily the one added: an extra race in
        // week 0 pushes the last week's over the limit.
        if (++count > 39) Fault("39 regional races", s.id, s.code, "the regional list holds 39");
        if (!IsRaceGraded(s.id)) Fault("regional race graded", s.id, s.code, "");
        if (!IsRegionalTrack(GetRaceTrack(s.id)) || GetRaceOrganiser(s.id) != 2)
            Fault("regional track", s.id, s.code, "track " + std::to_string(GetRaceTrack(s.id)));
    }
    if (count < 39) Fault("39 regional races", kNone, kNone, std::to_string(count) + " weeks hold a regional race");
}

// ---- The graded races and the plan ---------------------------------------------------------------------

void CalendarChecker::CheckGradedRaces()
{
    // Three grades by four groups of kinds: central, American, European and regional. The twelve
    // add up to 678, the length of the plan. The first column begins with the 21 central GIs that
    // CheckBigRaces wants, and the last, 6 + 8 + 25, makes the 39 regional races.
    static constexpr uint32_t kCounts[12] = {21, 96, 66, 6, 31, 122, 50, 8, 65, 114, 74, 25};
    std::array<uint32_t, 12> counts{};
    for (const Slot& s : slots_) {
        if (!IsRaceGraded(s.id)) continue;
        // GI, class 10, takes lists 0 to 3, GII 4 to 7 and GIII 8 to 11. A central GIII gives (10
        // - 8) * 4 + 0 = 8, the list of 65.
        const uint32_t list = (10 - GetRaceClass(s.id)) * 4 + (s.kind <= kRaceKindLocal ? 0 : s.kind - kRaceKindLocal);
        if (++counts[list] > kCounts[list])
            Fault("graded counts", s.id, s.code, "one race too many for plan list " + std::to_string(list));
        // The loop meets a race once for every slot it has, so the fault is raised only at its
        // first slot and lists all of them there.
        if (SlotsOf(s.id).size() > 1 && SlotsOf(s.id).front() == bySlot_[s.code]) {
            std::string codes;
            for (uint32_t k : SlotsOf(s.id)) codes += " " + CalendarHex(slots_[k].code);
            Fault("graded race in one slot", s.id, GetRaceCode(s.id), "slots" + codes);
        }
    }
    for (uint32_t list = 0; list < 12; ++list)
        if (counts[list] < kCounts[list])
            Fault("graded counts", kNone, kNone,
                  "plan list " + std::to_string(list) + " holds " + std::to_string(counts[list]));
    // The plan's code and the graded list's race number are two ways to the same race at each
    // position, so turning the code into a number must give the number in the list.
    for (uint32_t p = 0; p < kGradedRaceCount; ++p) {
        const uint32_t code = GetRacePlanCode(p), id = GetGradedRaceId(p);
        if (code == kRaceCodeNone || RaceCodeToIndex(uint16_t(code)) != id)
            Fault("graded list and plan", id, code, "plan position " + std::to_string(p));
    }
    if (GetRacePlanCode(678) != kRaceCodeNone) Fault("graded list and plan", kNone, kNone, "position 678 holds a race");
}

void CalendarChecker::CheckBigRaces()
{
    // Positions 0 to 41, each filled from the rows that state one. A position no row fills keeps
    // kNone and is reported below.
    std::vector<uint32_t> big(42, kNone);
    for (const CalendarFacts::FixedRace& f : facts_.fixed)
        if (f.bigRace >= 0 && f.bigRace < 42) big[uint32_t(f.bigRace)] = f.id;
    for (uint32_t k = 0; k < 42; ++k) {
        const uint32_t id = big[k];
        // The slots decide, not the record: a race without a slot is not central. Positions 0 to
        // 20 must be central GIs, and 21 to 41 GIs from elsewhere.
        const bool central =
            id < kRaceCount && !SlotsOf(id).empty() && slots_[SlotsOf(id).front()].kind <= kRaceKindLocal;
        if (id >= kRaceCount || !IsRaceG1(id) || central != (k <= 20))
            Fault("big races", id, CodeOf(id), "big-race position " + std::to_string(k));
    }
    for (const Slot& s : slots_)
        if (s.kind <= kRaceKindLocal && IsRaceG1(s.id) &&
            std::find(big.begin(), big.begin() + 21, s.id) == big.begin() + 21)
            Fault("central GIs are the big races", s.id, s.code, "a central GI outside big-race positions 0..20");
    // Position 42 reads record 0, which no slot may reach.
    if (IsRaceRecordUsed(0) || slotsOfRace_.count(0)) Fault("record 0 unused", 0, CodeOf(0), "");
}

// ---- The catalogue's races and relations ------------------------------------------------------------------

void CalendarChecker::CheckCatalogue()
{
    // Counts the rows marked "GI?" whose race turns out not to be a GI; the end of the check wants
    // exactly one.
    uint32_t titleOnlyNotGI = 0;
    for (const CalendarFacts::FixedRace& f : facts_.fixed) {
        if (f.id == 0 || (f.id >= 1307 && f.id <= 1311)) continue;
        uint32_t id = f.id;
        // A row places its race in one of two ways. With a code, the race found in that slot is
        // the one to test, and it must match the number if the row gives one too. With only a
        // number, the race must stand in exactly one slot.
        if (f.code != kNone) {
            const uint32_t at = RaceAt(f.code);
            if (at >= kRaceCount) {
                Fault("catalogue race where the catalogue puts it", kNone, f.code, "the slot holds no race");
                continue;
            }
            if (id != kNone && at != id)
                Fault("catalogue race where the catalogue puts it", id, f.code,
                      "the slot holds race " + std::to_string(at));
            // After a mismatch the checks below go on with the race that really is in the slot, so
            // that they describe what the game will run there.
            id = at;
        } else if (SlotsOf(id).size() != 1 || !IsRaceRecordUsed(id)) {
            Fault("catalogue race where the catalogue puts it", id, kNone,
                  std::to_string(SlotsOf(id).size()) + " slots hold the race");
            continue;
        }
        const uint32_t code = f.code != kNone ? f.code : slots_[SlotsOf(id).front()].code;
        const uint32_t kind = GetRaceCodeKind(uint16_t(code));
        // A row that leaves its kind open has the range 0 to 5 from ReadCalendarFacts.
        if (kind < f.kindFirst || kind > f.kindLast) Fault("catalogue kind", id, code, "kind " + std::to_string(kind));
        const uint32_t raceClass = GetRaceClass(id);
        if (f.grade == "GI" && raceClass != 10) Fault("catalogue grade", id, code, "not a GI");
        // "GI?" marks a race known as a GI only by its title picture. It may be GII instead, class
        // 9, but nothing lower.
        if (f.grade == "GI?" && raceClass != 10) {
            ++titleOnlyNotGI;
            if (raceClass != 9) Fault("catalogue grade", id, code, "a title-picture GI below GII");
        }
        if (f.grade == "OP" && raceClass < 7) Fault("catalogue grade", id, code, "below the open class");
        if (f.surface >= 0 && GetRaceSurface(id) != uint32_t(f.surface)) Fault("catalogue surface", id, code, "");
        if (!f.longName.empty() && f.longName != GetRaceName(id)) Fault("stated name", id, code, "the long name");
        if (!f.shortName.empty() && f.shortName != GetRaceShortName(id))
            Fault("stated name", id, code, "the short name");
        // The text has to occur in either of the two names; one of them is enough.
        if (!f.fits.empty() && !std::strstr(GetRaceName(id), f.fits.c_str()) &&
            !std::strstr(GetRaceShortName(id), f.fits.c_str()))
            Fault("name fitting its abbreviation", id, code, "");
        if (f.sets.count("row") &&
            (kind != kRaceKindEuropean || !IsRaceGraded(id) || (id >= 1489 && !(IsRaceG2(id) || IsRaceG3(id)))))
            Fault("fixed-row race", id, code, "");
    }
    // Every overseas GI is one of the catalogue's candidates, stated GIs and those with a title
    // picture; of the 163 for 162 races exactly one known only by its title picture is GII.
    for (const Slot& s : slots_) {
        if (s.kind < kRaceKindAmerican || s.kind > kRaceKindEuropean || !IsRaceG1(s.id)) continue;
        // The lookup goes by race number, so a catalogue row that gives only a code does not make
        // its race a candidate.
        const auto found = fixedById_.find(s.id);
        if (found == fixedById_.end() || (found->second->grade != "GI" && found->second->grade != "GI?"))
            Fault("overseas GI of the candidates", s.id, s.code, "");
    }
    if (titleOnlyNotGI != 1)
        Fault("catalogue grade", kNone, kNone, std::to_string(titleOnlyNotGI) + " title-picture GIs are not GI");
}

void CalendarChecker::CheckTrials()
{
    // The target of each trial target, and the week its rights list was emptied before (the
    // list's previous target race, a year ago for the first).
    static constexpr uint32_t kTargets[8] = {kNone, 654, 751, 1009, 643, 742, 975, 725};
    // Targets 1, 2 and 3 follow one another in a ring, and so do 4, 5 and 6: the list for 654 was
    // last emptied at 1009, the one for 751 at 654. Target 7 has only itself as its predecessor,
    // so its list stays open for a whole year.
    static constexpr uint32_t kPrevious[8] = {kNone, 1009, 654, 751, 975, 643, 742, 725};
    for (uint32_t id = 0; id < kRaceCount; ++id) {
        const uint32_t t = GetRaceTrialTarget(id);
        // Records that no slot holds are never run, so a trial target on them does no harm and is
        // passed over.
        if (!t || SlotsOf(id).empty()) continue;
        const uint32_t code = slots_[SlotsOf(id).front()].code;
        if (GetRaceClass(id) < 7) Fault("trial of class 7 and above", id, code, "");
        const uint32_t week = WeekOfRace(id), target = WeekOfRace(kTargets[t]), cleared = WeekOfRace(kPrevious[t]);
        // The trial lies in the weeks from the clearing up to the week before the target.
        const uint32_t span = (target + 52 - cleared) % 52, at = (week + 52 - cleared) % 52;
        if (target >= 52 || (span != 0 && at >= span) || week == target)
            Fault("trial before its target", id, code,
                  "trial target " + std::to_string(t) + " in week " + std::to_string(target));
    }
}

void CalendarChecker::CheckRelations()
{
    // The starting race is given by its number and the following one by its slot code, which is
    // how the sources state them.
    auto within = [&](const char* check, uint32_t from, uint32_t next) {
        const uint32_t fromCode = SlotsOf(from).empty() ? kNone : slots_[SlotsOf(from).front()].code;
        const uint32_t to = RaceAt(next);
        if (fromCode == kNone || to >= kRaceCount) {
            Fault(check, from, fromCode, "to " + CalendarHex(next) + ": a race is missing");
            return;
        }
        // Counts forward over the new year: from week 50 to week 3 is 5 weeks. The same week gives
        // 0, and a race one week earlier gives 51, so both fall outside 1 to 24.
        const uint32_t weeks = (CalendarWeekOf(next) + 52 - CalendarWeekOf(fromCode)) % 52;
        if (weeks < 1 || weeks > 24)
            Fault(check, from, fromCode, CalendarHex(next) + " lies " + std::to_string(weeks) + " weeks on");
    };
    for (const CalendarFacts::Rotation& r : facts_.rotations) within("rotation within 24 weeks", r.key, r.next);
    for (const CalendarFacts::NextRace& n : facts_.nextRaces) {
        within("next big race after its race", n.from, n.next);
        // The overseas rows start from a GI, class 10; for the others any race from the open class
        // up will do.
        const uint32_t least = n.who == "overseas" ? 10 : 7;
        if (n.from < kRaceCount && GetRaceClass(n.from) < least)
            Fault("next big race after its race", n.from, CodeOf(n.from), "the race's class is too low");
    }
    for (const CalendarFacts::Invitation& inv : facts_.invitations) {
        if (RaceAt(inv.race) >= kRaceCount) Fault("invitation race", kNone, inv.race, "no race");
        for (uint32_t prep : inv.preps)
            if (RaceAt(prep) >= kRaceCount) Fault("invitation prep race", kNone, prep, "no race");
    }
}

void CalendarChecker::CheckSeries()
{
    for (const CalendarFacts::Series& series : facts_.series) {
        // The legs are slot codes, while the record legs further down are race numbers.
        for (uint32_t leg : series.legs)
            if (RaceAt(leg) >= kRaceCount || !IsRaceG1(RaceAt(leg)))
                Fault("series leg a GI", RaceAt(leg), leg, "a leg of " + series.name);
        // Not every series has a record of its own. One that has must list its record legs, since
        // the last of them is read at once.
        if (series.record == kNone) continue;
        const uint32_t id = series.record, last = series.recordLegs.back();
        bool surface = true;
        // One leg on another surface than the record clears the flag for good.
        for (uint32_t leg : series.recordLegs) surface &= GetRaceSurface(leg) == GetRaceSurface(id);
        // The record stands for the series as a whole: a GI with its grade hidden that carries the
        // code of the last leg but is in no slot itself. Were it in a slot, it would be run as an
        // ordinary race.
        if (!IsRaceRecordUsed(id) || !IsRaceG1(id) || !IsRaceGradeHidden(id) || !surface ||
            GetRaceCode(id) != CodeOf(last) || slotsOfRace_.count(id) || GetRaceName(id) != series.longName ||
            GetRaceShortName(id) != series.shortName)
            Fault("series record", id, CodeOf(id), "the record of " + series.name);
    }
}

void CalendarChecker::CheckOpenness()
{
    for (const CalendarFacts::FixedRace& f : facts_.fixed) {
        // For a row without a code RaceAt finds nothing, and the test of the number below passes
        // it over.
        if (!(f.sets.count("classic") || f.sets.count("paired"))) continue;
        const uint32_t id = RaceAt(f.code);
        if (id < kRaceCount && IsRaceMixed(id)) Fault("classics and paired races unmixed", id, f.code, "");
    }
    std::set<uint32_t> foreignRunner;
    for (const CalendarFacts::Invitation& inv : facts_.invitations)
        if (inv.kind == "foreign-runner") {
            foreignRunner.insert(RaceAt(inv.race));
            const uint32_t id = RaceAt(inv.race);
            if (id < kRaceCount && GetRaceOpenness(id) != 1 && GetRaceOpenness(id) != 2)
                Fault("foreign-runner race admits foreign horses", id, inv.race,
                      "openness " + std::to_string(GetRaceOpenness(id)));
        }
    // Openness 4 says both foreign and regional horses belong: a foreign-runner race regional
    // horses may run (a graded dirt race).
    for (const Slot& s : slots_)
        if (GetRaceOpenness(s.id) == 4 && !(foreignRunner.count(s.id) && IsRaceGraded(s.id) && IsRaceDirt(s.id)))
            Fault("openness 4", s.id, s.code, "");
}

void CalendarChecker::CheckRecordSharing()
{
    // Ordinary races of the same conditions are one record (the name and the code aside).
    std::map<std::vector<uint32_t>, uint32_t> ordinaryRecords;
    for (const Slot& s : slots_) {
        const uint32_t c = GetRaceClass(s.id);
        // Only classes 0, 1, 2 and 4 of the central kinds are ordinary races that may share a
        // record. Every other race is a named one with a single slot.
        if (s.kind > kRaceKindLocal || !(c == 0 || c == 1 || c == 2 || c == 4)) continue;
        // The key is made of the record's field values. The track is left out besides the name and
        // the code, so equal races at two courses must be one record too; that is why CheckTracks
        // and CheckRuns take the track from the slot's code.
        std::vector<uint32_t> conditions;
        for (const Field& f : kRaceFields)
            if (f.offset != kRaceNameSlot.offset && f.offset != kRaceRecordCode.offset && f.mask != kRaceTrack.mask)
                conditions.push_back(ReadField(GetRaceRecord(s.id), f));
        // The first race with these conditions stays in the map, and a later one must have the
        // same number.
        const auto [at, added] = ordinaryRecords.emplace(conditions, s.id);
        if (!added && at->second != s.id)
            Fault("ordinary races of the same conditions one record", s.id, s.code, "and race " + std::to_string(at->second));
    }
    for (const auto& [id, slots] : slotsOfRace_) {
        if (id >= kRaceCount) continue;
        const Slot& first = slots_[slots.front()];
        const uint32_t c = GetRaceClass(id);
        const bool ordinary = first.kind <= kRaceKindLocal && (c == 0 || c == 1 || c == 2 || c == 4);
        // A record has room for one code although an ordinary race may fill many slots, so the
        // rule is that it holds the code of the first.
        if (GetRaceCode(id) != first.code)
            Fault("record's code its first slot's", id, first.code, "the record says " + CalendarHex(GetRaceCode(id)));
        if (!ordinary && slots.size() > 1)
            Fault("named race in one slot", id, first.code, std::to_string(slots.size()) + " slots");
        if (!IsRaceRecordUsed(id))
            Fault("record's code its first slot's", id, first.code, "an unused record in a slot");
        // Organiser 0 goes with the central kinds, 1 with the two overseas kinds and 2 with the
        // regional races.
        const uint32_t organiser = first.kind <= kRaceKindLocal ? 0 : first.kind == kRaceKindRegional ? 2 : 1;
        if (GetRaceOrganiser(id) != organiser) Fault("organiser", id, first.code, "");
    }
}

void CalendarChecker::CheckRuns()
{
    for (const Slot& s : slots_) {
        const uint32_t track = GetRaceCodeTrack(uint16_t(s.code));
        // Every area from 2 up counts as area 2, the highest that standard-times.tsv can state.
        // Without the cap, tracks in further areas would find no standard time.
        const uint32_t area = std::min(CountryToArea(GetTrackCountry(track)), 2u);
        // The three values must occur together in one row. A distance known only for the other
        // surface or another area is a fault.
        if (!facts_.standardRuns.count({area, GetRaceSurface(s.id), GetRaceDistance(s.id)}))
            Fault("standard time of the run", s.id, s.code,
                  std::to_string(GetRaceDistance(s.id)) + " m, surface " + std::to_string(GetRaceSurface(s.id)) +
                      ", area " + std::to_string(area));
    }
}

void CalendarChecker::CheckNames()
{
    std::map<std::pair<std::string, std::string>, uint32_t> slotOfNames;
    // Goes through all used records and not the slots, so the series records, which are in no
    // slot, have their names tested as well.
    for (uint32_t id = 0; id < kRaceCount; ++id) {
        if (!IsRaceRecordUsed(id)) continue;
        const uint32_t slot = ReadField(GetRaceRecord(id), kRaceNameSlot);
        const std::string name = GetRaceName(id), shortName = GetRaceShortName(id);
        const uint32_t code = GetRaceCode(id);
        // Lengths are in Shift-JIS bytes: 44 hold 22 full-width characters and 14 hold seven.
        // Seven full-width letters with one plain letter after them make 15, too long for a short
        // name.
        if (name.empty() || shortName.empty() || name.size() > 44) Fault("long name of 1..44 bytes", id, code, name);
        if (shortName.size() > 14)
            Fault("short name of at most 14 bytes", id, code, std::to_string(shortName.size()) + " bytes");
        if (IsCutInsideAWord(shortName, name)) Fault("short name of whole words", id, code, shortName);
        // The first record with a pair of names sets the name slot that every later record with
        // the same pair must use.
        const auto [at, added] = slotOfNames.emplace(std::make_pair(name, shortName), slot);
        if (!added && at->second != slot)
            Fault("same names in one name slot", id, code,
                  "slots " + std::to_string(at->second) + " and " + std::to_string(slot));
    }
}

void CalendarChecker::CheckWeights()
{
    std::set<uint32_t> fixedWeight, classics;
    for (const CalendarFacts::FixedRace& f : facts_.fixed) {
        // Fixed-weight races are known by their number, the classics by their slot, as
        // CheckOpenness also finds them.
        if (f.sets.count("fixed-weight")) fixedWeight.insert(f.id);
        if (f.sets.count("classic")) classics.insert(RaceAt(f.code));
    }
    for (const auto& [id, slots] : slotsOfRace_) {
        if (id >= kRaceCount) continue;
        const uint32_t code = slots_[slots.front()].code, rule = GetRaceWeightRule(id), c = GetRaceClass(id);
        const bool listed = fixedWeight.count(id) > 0;
        bool ok = rule <= 18;
        // Up to class 6 the rule follows from the list alone: 0 for a listed race and 1 for all
        // others. From class 7 up rule 1 is left to the three-year-olds' races, age condition 0.
        if (c <= 6) ok &= rule == (listed ? 0u : 1u);
        else ok &= rule != 1 || GetRaceAgeCondition(id) == 0;
        if ((classics.count(id) || listed) && rule != 0) ok = false;
        if (listed && !Admits(id, 4)) ok = false;
        // Rule 0 uses the record's base weight, which must be 55 to 58 kg. A listed race of class
        // 4 with rule 0 and 57 kg passes if four-year-olds may run in it.
        if (rule == 0 && (GetRaceBaseWeight(id) < 55 || GetRaceBaseWeight(id) > 58)) ok = false;
        if (!ok)
            Fault("weight rule", id, code,
                  "rule " + std::to_string(rule) + ", base " + std::to_string(GetRaceBaseWeight(id)) + " kg");
    }
}

// ---- The race programme's views ------------------------------------------------------------------------

void CalendarChecker::CheckProgrammeViews()
{
    // The meeting view of each meeting, four weeks from its start: 16 x open rows + 20 x total
    // rows + 80 at most 472 pixels, rows counted by age band and class band as the view counts.
    std::set<std::pair<uint32_t, uint32_t>> meetings;  // kind, start week
    for (uint32_t kind = 0; kind < 3; ++kind)
        for (uint32_t w = 0; w < 52; ++w) {
            const uint32_t track = GetVenueTrack(kind * 52 + w);
            uint32_t period = 0, week = 0;
            // Every week of a meeting leads back to the same start, so the set ends up with one
            // entry for each meeting.
            if (track <= 9 && GetTrackMeetingStart(track, GetMeetingOrdinal(kind, w / 4, w % 4), 0, &period, &week))
                meetings.emplace(kind, period * 4 + week);
        }
    for (const auto& [kind, start] : meetings) {
        std::array<std::array<uint32_t, 6>, 4> rows{};
        // Takes the four weeks of the view, stopping at the end of the year.
        for (uint32_t w = start; w < start + 4 && w < 52; ++w) {
            const uint32_t period = w / 4;
            // Period 9 is weeks 36 to 39 and period 10 weeks 40 to 43. In them the races of age
            // condition 1 are counted in band 2, which can make that band need more rows.
            const bool late = (kind == 0 && period == 9) || (kind == 1 && (period == 9 || period == 10));
            for (uint32_t day = 0; day < 2; ++day) {
                std::array<std::array<uint32_t, 6>, 4> perDay{};
                for (uint32_t number = 0; number <= 10; ++number) {
                    const uint32_t id = GetOpenRaceId(kind, period, w % 4, day, number);
                    uint32_t age = GetRaceAgeCondition(id);
                    // Bands 0 to 4 are the lower classes. Everything from 5 up shares the open
                    // band, whose rows are taller.
                    const uint32_t band = std::min(GetRaceGrade(id), 5u);
                    if (late && age == 1) age = 2;
                    // A cell needs as many rows as its fullest single day: two such races on one
                    // day and three on another make three rows, not five.
                    rows[age][band] = std::max(rows[age][band], ++perDay[age][band]);
                }
            }
        }
        bool lower = false;
        for (uint32_t b = 0; b < 5; ++b) lower |= rows[2][b] != 0;
        // When band 2 has open races only, they are shown with those of band 3, so its rows move
        // there before the sum. The total stays the same.
        if (rows[2][5] && !lower) rows[3][5] += rows[2][5], rows[2][5] = 0;
        uint32_t total = 0, open = 0;
        for (uint32_t a = 0; a < 4; ++a) {
            open += rows[a][5];
            for (uint32_t b = 0; b < 6; ++b) total += rows[a][b];
        }
        // An open row is in both sums and so takes 36 pixels, any other 20. With 5 open rows of 14
        // in all the height is 80 + 280 + 80 = 440 and fits; with 5 of 16 it is 480 and does not.
        const uint32_t height = 16 * open + 20 * total + 80;
        if (height > 472)
            Fault("meeting view height", kNone, SlotRaceCode(kind, start / 4, start % 4, 0, 9),
                  std::to_string(height) + " pixels for the meeting from week " + std::to_string(start));
    }
    // The overseas view: each week's graded races of one age band and grade within their band's
    // cards (the fixed-row races below the grid, on its first row).
    static constexpr uint32_t kRoom[2][3][3] = {{{4, 2, 2}, {2, 4, 2}, {4, 4, 6}}, {{2, 2, 2}, {4, 2, 4}, {4, 4, 2}}};
    for (uint32_t side = 0; side < 2; ++side)
        for (uint32_t w = 0; w < 52; ++w) {
            std::array<std::array<uint32_t, 3>, 3> cards{};
            for (uint32_t number = 0; number < 15; ++number) {
                const uint32_t id = GetOpenRaceId(3 + side, w / 4, w % 4, 0, number);
                // The races of a week have no gaps, so the first empty slot ends it.
                // CheckOverseasWeeks reports a week that breaks this.
                if (id >= kRaceCount) break;
                if (!IsRaceGraded(id)) continue;
                // Conditions 2 and 3 share the last age band. The grade index is 0 for GIII, 1 for
                // GII and 2 for GI.
                const uint32_t age = std::min(GetRaceAgeCondition(id), 2u), grade = GetRaceClass(id) - 8;
                const bool fixedRow = id == 153 || id == 1379 || id == 1380 || (id >= 1489 && id <= 1491);
                // Holds the number of cards already placed, before this one is added. With room
                // for 4, the fifth race sees 4 and is reported as card 5. Fixed-row races use the
                // same count but have room for only two.
                const uint32_t n = cards[age][grade]++;
                if (fixedRow ? n >= 2 : n >= kRoom[side][age][grade])
                    Fault("overseas view room", id, SlotRaceCode(3 + side, w / 4, w % 4, 0, number),
                          "card " + std::to_string(n + 1) + " of its age band and grade");
            }
        }
}

}  // namespace

// Leaves out the race or the code when it is kNone. A full text reads "short name of at most 14
// bytes: race 1123 (0xCE60) 15 bytes".
std::string CalendarFault::Text() const
{
    std::string text = check + ": ";
    if (race != kNone) text += "race " + std::to_string(race) + " ";
    if (code != kNone) text += "(" + CalendarHex(code) + ") ";
    return text + detail;
}

CalendarFacts ReadCalendarFacts(const std::string& worldData)
{
    const std::filesystem::path folder = std::filesystem::path(worldData) / "races";
    CalendarFacts facts;
    // An unset cell becomes kNone; anything else must be a number of an existing record.
    auto idOrNone = [](const world::RaceSource& s, const world::SourceLine& row, const char* column) {
        return world::IsNone(s.Text(row, column)) ? kNone : s.Number(row, column, kRaceCount - 1);
    };
    world::RaceSource fixed(folder, "fixed-races.tsv",
                            {"id", "code", "kind", "grade", "surface", "big", "sets", "name", "fits"});
    for (const world::SourceLine& row : fixed.Rows()) {
        CalendarFacts::FixedRace f;
        f.id = idOrNone(fixed, row, "id");
        f.code = world::IsNone(fixed.Text(row, "code")) ? kNone : fixed.Code(row, "code");
        const std::string& kind = fixed.Text(row, "kind");
        // The kind is unset, one digit, or two digits with a sign between them: "0-2" gives the
        // range 0 to 2, read from the first and third characters. The digits are not checked here.
        if (world::IsNone(kind)) f.kindFirst = 0, f.kindLast = 5;
        else if (kind.size() == 1) f.kindFirst = f.kindLast = uint32_t(kind[0] - '0');
        else if (kind.size() == 3) f.kindFirst = uint32_t(kind[0] - '0'), f.kindLast = uint32_t(kind[2] - '0');
        f.grade = fixed.Text(row, "grade");
        const std::string& surface = fixed.Text(row, "surface");
        // Turf is 0 and dirt 1, as in the race records. Any other text gives -1, which
        // CheckCatalogue takes as no claim about the surface.
        f.surface = surface == "芝" ? 0 : surface == "ダ" ? 1 : -1;
        f.bigRace = world::IsNone(fixed.Text(row, "big")) ? -1 : int32_t(fixed.Number(row, "big", 42));
        for (const std::string& set : fixed.List(row, "sets")) f.sets.insert(set);
        const std::vector<std::string> names = world::SplitText(fixed.Text(row, "name"), '|');
        // The name cell holds the long and the short name with a bar between them. Without exactly
        // two parts both stay empty, and the names of that race are not compared.
        if (names.size() == 2) f.longName = Sjis(names[0], row), f.shortName = Sjis(names[1], row);
        if (!world::IsNone(fixed.Text(row, "fits"))) f.fits = Sjis(fixed.Text(row, "fits"), row);
        facts.fixed.push_back(f);
    }
    world::RaceSource rotations(folder, "rotations.tsv", {"key", "next"});
    for (const world::SourceLine& row : rotations.Rows())
        facts.rotations.push_back({rotations.Number(row, "key", kRaceCount - 1), rotations.Code(row, "next")});
    world::RaceSource next(folder, "next-races.tsv", {"who", "from", "next"});
    for (const world::SourceLine& row : next.Rows())
        facts.nextRaces.push_back(
            {next.Text(row, "who"), next.Number(row, "from", kRaceCount - 1), next.Code(row, "next")});
    world::RaceSource series(folder, "series.tsv", {"series", "legs", "record", "record_legs", "name", "short"});
    for (const world::SourceLine& row : series.Rows()) {
        CalendarFacts::Series s;
        s.name = series.Text(row, "series");
        // Legs are slot codes in hexadecimal, the record legs below decimal race numbers.
        // std::stoul throws on a cell that is no number, which ends the reading.
        for (const std::string& leg : series.List(row, "legs"))
            s.legs.push_back(uint32_t(std::stoul(leg, nullptr, 16)));
        s.record = idOrNone(series, row, "record");
        for (const std::string& leg : series.List(row, "record_legs"))
            s.recordLegs.push_back(uint32_t(std::stoul(leg)));
        // Names belong to the record, so they are read only for a series that has one.
        if (s.record != kNone)
            s.longName = Sjis(series.Text(row, "name"), row), s.shortName = Sjis(series.Text(row, "short"), row);
        facts.series.push_back(s);
    }
    world::RaceSource invitations(folder, "invitations.tsv", {"kind", "race", "preps"});
    for (const world::SourceLine& row : invitations.Rows()) {
        CalendarFacts::Invitation inv{invitations.Text(row, "kind"), invitations.Code(row, "race"), {}};
        for (const std::string& prep : invitations.List(row, "preps"))
            inv.preps.push_back(uint32_t(std::stoul(prep, nullptr, 16)));
        facts.invitations.push_back(inv);
    }
    world::RaceSource times(folder, "standard-times.tsv", {"area", "surface", "metres"});
    // The limits are the largest values a cell may hold: areas 0 to 2, the two surfaces and up to
    // 4000 m.
    for (const world::SourceLine& row : times.Rows())
        facts.standardRuns.emplace(times.Number(row, "area", 2), times.Number(row, "surface", 1),
                                   times.Number(row, "metres", 4000));
    return facts;
}

// The checker lives only for this expression, which the reference to the caller's facts safely
// spans. Each call builds a new index, so after loading another calendar it is enough to call
// again.
std::vector<CalendarFault> CheckRaceCalendar(const CalendarFacts& facts) { return CalendarChecker(facts).Run(); }
