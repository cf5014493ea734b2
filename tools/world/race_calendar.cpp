// The stage of the race calendar, FRLDATA5.FRL, from the sources in data/world/races (their
// README.md says what each holds):
//
//  - the 67 tracks with their courses, and the central meetings' tracks by week;
//  - the races placed by hand: every graded central race and every race the rest of the game
//    names (central-races.tsv), the overseas GIs and named overseas races, the 39 regional
//    races; the fixed-race table of the catalogue tells which ids and codes are spoken for;
//  - every other race of a central meeting day from the day templates, ordinary races as
//    generic records shared by their slots, special and main races as named records; a drawn
//    main race keeps its meeting within the race programme's meeting view;
//  - the other graded overseas races, drawn to fill each grade's count within each week's
//    room; the records of the completed series (1307..1311), in no slot.
//
// The stage's stream draws the generated races. What the game would refuse, what a list has no
// room for, a run without a standard time or a track without the course of a race's surface
// stops the generation naming the race or the source line.
#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <map>
#include <set>
#include <tuple>

#include "race_calendar_writer.h"
#include "race_sources.h"
#include "stages.h"

namespace world {

namespace {

// Means \"not found\" or \"not given\" for ids, slot codes and the indexes of the distance and
// prize tables alike.
constexpr uint32_t kNoId = 0xFFFFFFFF;
// Marks a race whose number in its week is still open. GenerateOverseasProgramme must replace it
// before Place, which computes the slot code from the number.
constexpr uint32_t kAutoNumber = 0xFFFFFFFF;
constexpr uint32_t kWeeks = kOpenWeeks;
// The race programme's meeting view holds this many pixels of rows.
constexpr uint32_t kMeetingViewHeight = 472;

// The classes 0..10 of the race records.
enum RaceClass : uint32_t {
    // The order carries meaning: tests such as raceClass >= kOpen rely on it, and raceClass -
    // kGrade3 is the grade index 0..2 used by the counting tables.
    kNewcomer, kMaiden, k500, k500Special, k900, k900Special, k1600, kOpen, kGrade3, kGrade2, kGrade1
};
// Also the row index of the meeting view and the index into kAgeTexts and the age names.
enum AgeCondition : uint32_t { kAge3, kAge4, kAge4Up, kAge5Up };

// The position of a text is the value of its enum, so these lists and the enums must be changed
// together. The same holds for the lists below and the plain numbers used for sex, surface, day
// and weight.
const std::vector<std::string_view> kClassTexts = {"新馬", "未勝利", "500",  "500S", "900", "900S",
                                                   "1600", "OP",     "GIII", "GII",  "GI"};
const std::vector<std::string_view> kAgeTexts = {"3", "4", "4+", "5+"};
const std::vector<std::string_view> kSexTexts = {"-", "牡", "牝"};
const std::vector<std::string_view> kSurfaceTexts = {"芝", "ダ"};
const std::vector<std::string_view> kDayTexts = {"土", "日"};
const std::vector<std::string_view> kWeightTexts = {"定量", "馬齢", "ハンデ"};

constexpr uint32_t kWeightFixed = 0, kWeightAge = 1, kWeightHandicap = 2;
// The penalty rules an open race draws: weight for the horse's graded wins (1..2 kg or 1..3 kg).
// The rules that add weight by main prize money grow with it without end, and a champion of the
// world's prize table would carry 70 kg and more under them.
constexpr uint32_t kWeightGradedWinsFirst = 4, kWeightGradedWinsRules = 2, kWeightGradedWinsFull = 5;

// Separates races with a record and a name of their own from the ordinary ones, whose generic
// record is shared by all slots of equal conditions.
bool IsNamedClass(uint32_t c) { return c == k500Special || c == k900Special || c >= k1600; }

// The first and the last week of the debut table (the last its November row's, in the next
// year), and the first weeks in which the first season's crop has raced enough to fill its open
// races and its maiden races (two debut rounds after the first).
constexpr uint32_t kFirstDebutWeek = 23, kLastDebutWeek = 9, kFirstThreeYearOldRunners = 30, kFirstThreeYearOldMaidens = 32;

// Whether a horse can have the class on a race in the week (the class-on-date rules and the
// debut pass): three-year-olds debut from week 23 (the local circuit's first debut week; Kanto's
// and Kansai's from week 28), are winners of the open class in numbers from week 30 and maidens
// from week 32, and count as 500万下 only from week 35; four-year-olds are newcomers up to week 9 and maidens
// up to week 46, reach 900万下 from week 20 and 1600万下 from week 24; four-year-olds meet the
// older horses from week 20.
bool CanRun(uint32_t age, uint32_t raceClass, uint32_t week)
{
    switch (age) {
    case kAge3:
        if (raceClass == kNewcomer) return week >= kFirstDebutWeek;
        if (raceClass == kMaiden) return week >= kFirstThreeYearOldMaidens;
        if (raceClass == k500 || raceClass == k500Special) return week >= 35;
        // The classes from 900 to 1600 fail this test, so three-year-olds never run in them.
        return raceClass >= kOpen && week >= kFirstThreeYearOldRunners;
    case kAge4:
        if (raceClass == kNewcomer) return week <= kLastDebutWeek;
        if (raceClass == kMaiden) return week <= 46;
        if (raceClass == k900 || raceClass == k900Special) return week >= 20;
        if (raceClass == k1600) return week >= 24;
        // What remains for four-year-olds, the 500 classes and the open and graded ones, is
        // possible all year.
        return true;
    // This condition and the five-and-up one below split the year at week 20, so exactly one of
    // them is possible in any week. Neither takes newcomers or maidens.
    case kAge4Up: return week >= 20 && raceClass >= k500;
    default: return week < 20 && raceClass >= k500;
    }
}

// The track kinds' areas of the standard times: Japan, North America, every other country.
uint32_t StandardTimeArea(uint32_t trackKind)
{
    // The result is matched with the area column of standard-times.tsv when CheckRun looks for a
    // time.
    if (trackKind <= kTrackKindLocal || trackKind == kTrackKindRegional) return 0;
    return trackKind == kTrackKindUsa ? 1 : 2;
}

// Records keep a distance as its place in kRaceDistances. Readers also use the search as a test,
// since kNoId says the distance belongs to no race.
uint32_t DistanceIndexOf(uint32_t metres)
{
    for (uint32_t k = 0; k < std::size(kRaceDistances); ++k)
        if (kRaceDistances[k] == metres) return k;
    return kNoId;
}

uint32_t PrizeIndexOf(uint32_t prize)
{
    // The loop ends one entry early, so the last prize of the table is never found by its amount.
    for (uint32_t k = 0; k + 1 < std::size(kRaceFirstPrizes); ++k)
        if (kRaceFirstPrizes[k] == prize) return k;
    return kNoId;
}

std::string RaceName(uint32_t id) { return "race " + std::to_string(id); }

// Where a message points: the source line, or the file alone for a race drawn by the stage.
std::string At(const SourceLine& where)
{
    return where.file + (where.number ? ":" + std::to_string(where.number) : std::string()) + ": ";
}

// Writes the code as four hexadecimal digits, highest first, keeping leading zeros: 26 becomes
// 0x001A.
std::string CodeText(uint32_t code)
{
    static const char* const digits = "0123456789ABCDEF";
    std::string text = "0x";
    for (int shift = 12; shift >= 0; shift -= 4) text += digits[(code >> shift) & 15];
    return text;
}

// One race as the sources and the generation make it, before its record is written.
struct RaceDraft {
    // A draft is passed to messages with this line, so a race that fails late is still reported
    // where it was written.
    SourceLine where;  // its source line; the generated ones name their slot
    uint32_t id = kNoId;
    // The week counts from 0 through the year. Place splits it into the four-week period and the
    // week within it.
    uint32_t kind = 0, week = 0, day = 0, number = kAutoNumber;
    uint32_t raceClass = kOpen, age = kAge4Up, sex = 0, surface = 0, metres = 0;
    // prize is an index into the prize table, not an amount. weight is 0..2 for the rules in
    // kWeightTexts and from 3 on the number of a penalty rule. baseKg and field are real kilograms
    // and runners; WriteRecord turns them into their stored codes.
    uint32_t weight = kWeightAge, baseKg = 55, prize = 0, openness = 0, mixed = 0, trial = 0, field = 16;
    uint32_t track = kTrackNone;
    bool coltPlan = false;
    // Lets a hand-placed overseas race exceed the room of its week, though it still counts towards
    // it.
    bool fixedRow = false;
    std::string name, shortName;  // UTF-8
};

// Index 0 is turf and 1 dirt. After ReadTracks a surface has distances exactly when it has a
// course, which PickDistance needs because it cannot draw from an empty list.
struct TrackInfo {
    uint32_t kind = 0;
    std::array<bool, 2> course{};
    std::array<std::vector<uint32_t>, 2> metres;
};

// Long/short forms a word is made into a name with; `handicap` forms name handicaps only.
struct NameForm {
    std::string longForm, shortForm;
    bool handicap = false;
};

// Reads forms written \"long/short\", with a leading asterisk on those for handicaps. The asterisk
// is removed before the split, so it does not end up in the name. Both halves must be present, as
// GeneratedName may need either.
std::vector<NameForm> ReadForms(const RaceSource& source, const SourceLine& row, const char* column)
{
    std::vector<NameForm> forms;
    for (std::string item : source.List(row, column)) {
        NameForm form;
        if (!item.empty() && item[0] == '*') form.handicap = true, item.erase(0, 1);
        const std::vector<std::string> parts = SplitText(item, '/');
        if (parts.size() != 2 || parts[0].empty() || parts[1].empty())
            source.Fail(row, column, "has a form that is not long/short");
        form.longForm = parts[0];
        form.shortForm = parts[1];
        forms.push_back(form);
    }
    if (forms.empty()) source.Fail(row, column, "names no form");
    return forms;
}

// "a-b" or "a", inclusive.
std::pair<uint32_t, uint32_t> ReadRange(const RaceSource& source, const SourceLine& row, const char* column,
                                        const std::string& text, uint32_t max)
{
    const std::vector<std::string> ends = SplitText(text, '-');
    auto number = [&](const std::string& t) -> uint32_t {
        // Three digits at most keep the conversion from overflowing, and signs or blanks fail the
        // digit test.
        if (t.empty() || t.size() > 3 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
            source.Fail(row, column, "has a range that is not a-b");
        const uint32_t v = uint32_t(std::stoul(t));
        if (v > max) source.Fail(row, column, "has a value above " + std::to_string(max));
        return v;
    };
    // A single number is a range of one: \"7\" gives 7 to 7, and \"3-9\" gives 3 to 9.
    if (ends.size() == 1) return {number(ends[0]), number(ends[0])};
    if (ends.size() != 2) source.Fail(row, column, "has a range that is not a-b");
    const uint32_t a = number(ends[0]), b = number(ends[1]);
    if (a > b) source.Fail(row, column, "has a range that runs backwards");
    return {a, b};
}

// Builds the whole calendar once. The Read methods turn the source files into drafts, templates
// and word lists; the Generate and Place methods then fill the slots, and the Check methods
// compare the result with the plan. Races enter the calendar through Place, which settles the id,
// opens the slot and writes the record, while the later series records are written without a slot.
// The sets of taken ids and given names are shared by all steps, so the order in Build matters.
class CalendarBuilder {
public:
    // The stream is the caller's own, so the draws made here advance it.
    CalendarBuilder(const std::filesystem::path& data, StageStream& stream)
        : folder_(data / "races"), stream_(stream) {}

    // To be called once per object: the lists, sets and counts only grow, and a second run would
    // meet its own ids and names.
    Bytes Build();

private:
    // Sources
    void ReadTracks();
    void ReadVenues();
    void ReadStandardTimes();
    void ReadFixedRaces();
    void ReadCentralRaces();
    void ReadRegionalRaces();
    void ReadOverseasRaces();
    void ReadTemplates();
    void ReadWords();
    // The shared columns of the hand-placed races.
    void ReadConditions(const RaceSource& source, const SourceLine& row, RaceDraft& draft, bool classWithOpen);

    // Building
    void GenerateCentralProgramme();
    RaceDraft TemplateRace(const SourceLine& templateRow, const std::string& cell, uint32_t kind, uint32_t week,
                          uint32_t day, uint32_t number);
    RaceDraft MainRace(const SourceLine& templateRow, uint32_t kind, uint32_t week, uint32_t day);
    // The first alternative of a template cell the horses can run in the week, as its five parts
    // with its age and class.
    struct TemplateCell {
        std::vector<std::string> parts;
        uint32_t age = 0, raceClass = 0;
    };
    size_t DayTemplate(uint32_t kind, uint32_t week, uint32_t day) const;
    TemplateCell ChooseTemplateCell(const SourceLine& templateRow, const std::string& cell, uint32_t week,
                                    uint32_t number) const;
    // The race programme's meeting view: a meeting's four weeks from its start, rows by age
    // condition and grade band (the most one day has), 16 pixels more for each open row.
    void CountInView(uint32_t kind, uint32_t week, uint32_t day, uint32_t age, uint32_t raceClass, int32_t n = 1);
    uint32_t MeetingViewHeight(uint32_t kind, uint32_t week) const;
    void GenerateOverseasProgramme(uint32_t kind);
    std::string OverseasName(RaceDraft& draft);
    // Whether a drawn race on the track can still have a name of its words.
    bool OverseasNameLeft(uint32_t track, uint32_t kind) const;
    void PlaceRegionalRaces();
    void WriteSeriesRecords();
    void CheckCatalogue();
    void CheckGradedCounts();

    // Records
    void Place(RaceDraft& draft, uint32_t idPool);
    uint32_t NewId(uint32_t pool, const SourceLine& where);
    void WriteRecord(uint32_t id, const RaceDraft& draft, uint16_t code);
    void CheckRun(const RaceDraft& draft, uint32_t track);
    uint32_t PickDistance(uint32_t track, uint32_t surface, char band);
    std::string GeneratedName(const std::vector<std::string>& words, const std::vector<NameForm>& forms, bool handicap,
                              const SourceLine& where, std::string* shortName);
    // A number from 0 to n - 1, so n must not be 0. Each call advances the stream: adding,
    // dropping or moving one changes all races drawn after it.
    uint32_t Draw(uint32_t n) { return stream_.Below(n); }
    // Chance(30) is true for the draws 0..29 of 0..99. Behind && or || it may not be called at
    // all, and then takes nothing from the stream.
    bool Chance(uint32_t percent) { return stream_.Below(100) < percent; }

    std::filesystem::path folder_;
    StageStream& stream_;
    RaceCalendar calendar_;

    std::array<TrackInfo, kTrackCount> tracks_{};
    // Track by meeting kind and week, kTrackNone where the kind has no meeting. The entry of
    // meetingStart_ has meaning only where a track is set here.
    std::array<std::array<uint32_t, kWeeks>, 3> venues_{};
    std::array<std::array<uint32_t, kWeeks>, 3> meetingStart_{};  // a run of a track is meetings of four weeks
    using ViewRows = std::array<std::array<uint32_t, 6>, 4>;       // age condition, grade band
    // How many races one day shows in each row. MeetingViewHeight combines the days of a meeting.
    std::map<std::tuple<uint32_t, uint32_t, uint32_t>, ViewRows> viewRows_;  // kind, week, day
    // Combinations that have a standard time; the time itself is not kept.
    std::set<std::tuple<uint32_t, uint32_t, uint32_t>> runs_;  // area, surface, metres

    // Slot code to id, for rows of the fixed-race table that give both. Place uses it to hold such
    // a slot for its race.
    std::map<uint32_t, uint32_t> catalogueIdOfCode_;  // paired codes
    // handIds_ holds ids already claimed by a hand-placed row, so that a second claim is noticed
    // even for a catalogue id.
    std::set<uint32_t> catalogueIds_, catalogueCodes_, handIds_;
    // Taken means reserved, by the catalogue, a hand-placed row or NewId. Such an id may not have
    // a record yet.
    std::vector<bool> idTaken_ = std::vector<bool>(kRaceCount, false);
    // Placed means the record is written, which CheckCatalogue later demands of reserved catalogue
    // ids.
    std::vector<bool> idPlaced_ = std::vector<bool>(kRaceCount, false);

    // The key sorts by kind before week, so walking the map is not walking the calendar;
    // GenerateCentralProgramme looks slots up instead.
    std::map<std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>, RaceDraft> central_;  // kind, week, day, number
    std::vector<RaceDraft> overseas_, regional_;
    std::vector<std::pair<SourceLine, std::vector<std::string>>> templates_;  // row, 11 cells
    struct TemplateKey {
        uint32_t first, last, day;
        std::vector<uint32_t> kinds;
    };
    // Entry t belongs to entry t of templates_, so the two vectors must grow together.
    std::vector<TemplateKey> templateKeys_;
    std::map<uint32_t, std::vector<NameForm>> centralForms_;  // by class
    std::array<std::vector<std::string>, 10> trackWords_;
    std::array<std::vector<std::string>, kWeeks> seasonWords_;
    struct OverseasWords {
        // Both ends are included. Where groups overlap, the first one that holds the track is
        // used.
        uint32_t first, last;
        std::vector<NameForm> forms;
        std::vector<std::string> words;
    };
    std::vector<OverseasWords> overseasWords_;
    // Holds hand-given and generated names alike, so a generated name cannot repeat one from the
    // sources.
    std::set<std::string> names_;                           // every long name given
    std::map<std::string, uint32_t> genericRecords_;        // conditions -> id
    // The regions are 0 domestic, 1 American, 2 European and 3 regional, as in kPlanCounts.
    std::array<std::array<uint32_t, 4>, 3> gradedCount_{};  // grade (GIII..GI) x region
};

// ---- Sources -------------------------------------------------------------------------------------

void CalendarBuilder::ReadTracks()
{
    RaceSource source(folder_, "tracks.tsv",
                      {"id", "name", "kind", "turf", "dirt", "quirk", "turf_metres", "dirt_metres"});
    if (source.Rows().size() != kTrackCount)
        throw GenerationError("races/tracks.tsv: " + std::to_string(source.Rows().size()) + " tracks, not " +
                              std::to_string(kTrackCount));
    uint32_t expected = 0;
    for (const SourceLine& row : source.Rows()) {
        const uint32_t id = source.Number(row, "id", kTrackCount - 1);
        // Ids must run from 0 without a gap. Together with the row count this fills every track
        // exactly once.
        if (id != expected++) source.Fail(row, "id", "is out of order");
        TrackInfo& info = tracks_[id];
        info.kind = source.Number(row, "kind", kTrackKindRegional);
        calendar_.tracks.SetText(id, kTrackName, ToShiftJis(source.Text(row, "name"), kTrackName.size - 1, row));
        calendar_.tracks.Set(id, kTrackKind, info.kind);
        calendar_.tracks.Set(id, kTrackCourseFlag4, source.Number(row, "quirk", 1));
        const char* const courseColumns[2] = {"turf", "dirt"};
        const char* const metresColumns[2] = {"turf_metres", "dirt_metres"};
        for (uint32_t surface = 0; surface < 2; ++surface) {
            const char* column = courseColumns[surface];
            const std::string& course = source.Text(row, column);
            // The defaults of the image stay for a missing course, apart from the direction, and
            // info.course stays false so that no race is run there.
            if (IsNone(course)) {
                // A surface without a course reads as the none course word: normal direction.
                calendar_.tracks.Set(id, FieldAt(kTrackCourseOrientation, 2, surface), 1);
                // Distances without a course would break the rule that a surface has distances
                // exactly when it has a course.
                if (!source.List(row, metresColumns[surface]).empty())
                    source.Fail(row, metresColumns[surface], "gives distances of a course the track does not have");
                continue;
            }
            // "R|L [B] [C] [X] metres": direction, bend into the straight, climb, flag 3, straight.
            const std::vector<std::string> words = SplitText(course, ' ');
            // The shortest course is a direction and a straight, as in \"R 350\"; marks stand
            // between them, as in \"L B C 410\".
            if (words.size() < 2 || (words[0] != "R" && words[0] != "L")) source.Fail(row, column, "is no course");
            uint32_t bend = 0, climb = 0, flag3 = 0;
            // Skips the first word, the direction, and the last, the straight. With two words the
            // loop does not run.
            for (size_t k = 1; k + 1 < words.size(); ++k) {
                if (words[k] == "B") bend = 1;
                else if (words[k] == "C") climb = 1;
                else if (words[k] == "X") flag3 = 1;
                else source.Fail(row, column, "has a course mark other than B, C or X");
            }
            const std::string& straight = words.back();
            // Anything that is not a plain number becomes 0, which the range check below refuses
            // with the same message.
            const uint32_t metres = straight.empty() || !std::all_of(straight.begin(), straight.end(), ::isdigit)
                                        ? 0
                                        : uint32_t(std::stoul(straight));
            // The tens are required because the record keeps the straight divided by 10: 350 m is
            // stored as 35.
            if (metres < 250 || metres > 630 || metres % 10)
                source.Fail(row, column, "has no straight of 250..630 m in tens");
            calendar_.tracks.Set(id, FieldAt(kTrackCourseOrientation, 2, surface), words[0] == "R");
            calendar_.tracks.Set(id, FieldAt(kTrackCourseFlag1, 2, surface), bend);
            calendar_.tracks.Set(id, FieldAt(kTrackCourseFlag2, 2, surface), climb);
            calendar_.tracks.Set(id, FieldAt(kTrackCourseFlag3, 2, surface), flag3);
            calendar_.tracks.Set(id, FieldAt(kTrackStraight, 2, surface), metres / 10);
            info.course[surface] = true;
            for (const std::string& m : source.List(row, metresColumns[surface])) {
                // At most four digits are converted; any other text becomes 0 and is left to the
                // distance lookup to refuse.
                const uint32_t v =
                    m.size() <= 4 && std::all_of(m.begin(), m.end(), ::isdigit) ? uint32_t(std::stoul(m)) : 0;
                if (DistanceIndexOf(v) == kNoId) source.Fail(row, metresColumns[surface], "has a distance of no race");
                info.metres[surface].push_back(v);
            }
            // An empty list would leave PickDistance nothing to choose from on this surface.
            if (info.metres[surface].empty())
                source.Fail(row, metresColumns[surface], "gives no distance of the course");
        }
    }
}

void CalendarBuilder::ReadVenues()
{
    // Must come before the rows are read: an entry that is no longer kTrackNone is how an overlap
    // is noticed.
    for (auto& kind : venues_) kind.fill(kTrackNone);
    RaceSource source(folder_, "venues.tsv", {"kind", "first", "last", "track"});
    for (const SourceLine& row : source.Rows()) {
        const uint32_t kind = source.Number(row, "kind", kRaceKindLocal);
        const uint32_t first = source.Number(row, "first", kWeeks - 1), last = source.Number(row, "last", kWeeks - 1);
        const uint32_t track = source.Number(row, "track", 9);
        if (first > last) source.Fail(row, "last", "is before the first week");
        for (uint32_t w = first; w <= last; ++w) {
            if (venues_[kind][w] != kTrackNone) source.Fail(row, "first", "overlaps another run of the kind");
            venues_[kind][w] = track;
            // Cuts a run into meetings of four weeks counted from its own first week. In a run of
            // weeks 5 to 13, week 10 gives 5 + 5 / 4 * 4 = 9, so the meetings start in weeks 5, 9
            // and 13.
            meetingStart_[kind][w] = first + (w - first) / 4 * 4;
            calendar_.SetVenue(kind, w, track);
        }
    }
    // Kinds 0 and 1 must race every week. The local kind may have gaps, which the programme skips.
    for (uint32_t kind = 0; kind < 2; ++kind)
        for (uint32_t w = 0; w < kWeeks; ++w)
            if (venues_[kind][w] == kTrackNone)
                throw GenerationError("races/venues.tsv: meeting kind " + std::to_string(kind) +
                                      " has no track in week " + std::to_string(w));
}

void CalendarBuilder::ReadStandardTimes()
{
    RaceSource source(folder_, "standard-times.tsv", {"area", "surface", "metres", "tenths"});
    for (const SourceLine& row : source.Rows()) {
        const uint32_t metres = source.Number(row, "metres", 4000);
        if (DistanceIndexOf(metres) == kNoId) source.Fail(row, "metres", "is no race distance");
        // Read for its range check alone: the calendar needs to know that a time exists, not what
        // it is.
        source.Number(row, "tenths", 0xFFFE);
        runs_.emplace(source.Number(row, "area", 2), source.Number(row, "surface", 1), metres);
    }
}

void CalendarBuilder::ReadFixedRaces()
{
    RaceSource source(folder_, "fixed-races.tsv", {"id", "code"});
    for (const SourceLine& row : source.Rows()) {
        // Either column may be empty. An id alone must be placed somewhere, a code alone must hold
        // some race, and a row with both ties the two together.
        const bool hasId = !IsNone(source.Text(row, "id")), hasCode = !IsNone(source.Text(row, "code"));
        const uint32_t id = hasId ? source.Number(row, "id", kRaceCount - 1) : kNoId;
        const uint32_t code = hasCode ? source.Code(row, "code") : kNoId;
        if (hasId) {
            if (!catalogueIds_.insert(id).second) source.Fail(row, "id", "is listed twice");
            // Keeps NewId from giving the id to another race. A hand-placed row may still claim
            // it, because ReadConditions makes an exception for catalogue ids.
            idTaken_[id] = true;
        }
        if (hasCode && !catalogueCodes_.insert(code).second) source.Fail(row, "code", "is listed twice");
        if (hasId && hasCode) catalogueIdOfCode_[code] = id;
    }
}

void CalendarBuilder::ReadConditions(const RaceSource& source, const SourceLine& row, RaceDraft& draft,
                                     bool classWithOpen)
{
    draft.where = row;
    const std::string& idText = source.Text(row, "id");
    draft.id = IsNone(idText) ? kNoId : source.Number(row, "id", kRaceCount - 1);
    if (draft.id != kNoId) {
        // Refuses an id that an earlier hand-placed row has, or one reserved by anything but the
        // catalogue, such as record 0. The insert must come first, since a catalogue id is already
        // taken before its own race is read.
        if (!handIds_.insert(draft.id).second || (idTaken_[draft.id] && !catalogueIds_.count(draft.id)))
            source.Fail(row, "id", "is given to two races");
        idTaken_[draft.id] = true;
    }
    draft.raceClass = source.Choice(row, "class", kClassTexts);
    // Callers that pass false accept graded races only.
    if (!classWithOpen && draft.raceClass < kGrade3) source.Fail(row, "class", "is no grade");
    draft.age = source.Choice(row, "age", kAgeTexts);
    draft.sex = source.Choice(row, "sex", kSexTexts);
    draft.metres = source.Number(row, "metres", 4000);
    const std::string& weight = source.Text(row, "weight");
    // The text is tried as a rule name first. A number is accepted from 3 on, so rules 0..2 can be
    // written only by name. From the open class upwards it must also be at most 5.
    if (std::find(kWeightTexts.begin(), kWeightTexts.end(), weight) != kWeightTexts.end())
        draft.weight = source.Choice(row, "weight", kWeightTexts);
    else if ((draft.weight = source.Number(row, "weight", kRaceWeightRule.max)) < 3)
        source.Fail(row, "weight", "is no penalty rule (3..18)");
    else if (draft.raceClass >= kOpen && draft.weight > kWeightGradedWinsFull)
        source.Fail(row, "weight", "adds weight by prize money in an open race, without end (an open race takes 3..5)");
    draft.baseKg = source.Number(row, "base", 63);
    // The record keeps the base weight less 48, so 48..63 kg become 0..15.
    if (draft.baseKg < 48) source.Fail(row, "base", "is below 48 kg");
    const uint32_t prize = source.Number(row, "prize", 99999);
    if ((draft.prize = PrizeIndexOf(prize)) == kNoId) source.Fail(row, "prize", "is no first prize of the prize table");
    draft.field = source.Number(row, "field", 18);
    // The record keeps (field - 12) / 2, so these four sizes become 0..3.
    if (draft.field < 12 || draft.field % 2) source.Fail(row, "field", "is no field size (12, 14, 16, 18)");
    draft.name = source.Text(row, "name");
    draft.shortName = source.Text(row, "short");
    // A race without a name is let through here. Overseas races get one from the word lists later;
    // for the others Place stops the generation.
    if (!IsNone(draft.name) && !names_.insert(draft.name).second) source.Fail(row, "name", "names a second race");
}

void CalendarBuilder::ReadCentralRaces()
{
    RaceSource source(folder_, "central-races.tsv",
                      {"id",     "week", "kind",  "day",  "number", "class", "age",   "sex",   "surface", "metres",
                       "weight", "base", "prize", "open", "mixed",  "trial", "field", "flags", "name",    "short"});
    for (const SourceLine& row : source.Rows()) {
        RaceDraft draft;
        ReadConditions(source, row, draft, true);
        draft.kind = source.Number(row, "kind", kRaceKindLocal);
        draft.week = source.Number(row, "week", kWeeks - 1);
        draft.day = source.Choice(row, "day", kDayTexts);
        draft.number = source.Number(row, "number", 10);
        draft.surface = source.Choice(row, "surface", kSurfaceTexts);
        draft.openness = source.Number(row, "open", 3);
        draft.mixed = source.Number(row, "mixed", 1);
        draft.trial = source.Number(row, "trial", 7);
        draft.coltPlan = source.Text(row, "flags") == "c";
        if (!draft.coltPlan && !IsNone(source.Text(row, "flags"))) source.Fail(row, "flags", "is neither c nor -");
        // Takes the track from the meeting, so ReadVenues must have run before.
        draft.track = venues_[draft.kind][draft.week];
        if (draft.track == kTrackNone) source.Fail(row, "week", "holds no meeting of the kind");
        const auto slot = std::make_tuple(draft.kind, draft.week, draft.day, draft.number);
        // Without this test the assignment below would silently replace the earlier race.
        if (central_.count(slot)) source.Fail(row, "number", "is a slot taken by an earlier row");
        central_[slot] = draft;
    }
}

void CalendarBuilder::ReadRegionalRaces()
{
    RaceSource source(
        folder_, "regional-races.tsv",
        {"id", "week", "class", "age", "sex", "metres", "weight", "base", "prize", "track", "field", "name", "short"});
    std::set<uint32_t> weeks;
    for (const SourceLine& row : source.Rows()) {
        RaceDraft draft;
        ReadConditions(source, row, draft, false);
        draft.kind = kRaceKindRegional;
        draft.week = source.Number(row, "week", kWeeks - 1);
        // One race a week is all there is room for, because PlaceRegionalRaces puts them all at
        // number 0 of day 0.
        if (!weeks.insert(draft.week).second) source.Fail(row, "week", "holds a regional race already");
        draft.surface = 1;
        draft.track = source.Number(row, "track", kTrackCount - 1);
        // Needs the kinds from ReadTracks. The surface is fixed to dirt above, so a chosen track
        // without a dirt course fails later in CheckRun.
        if (tracks_[draft.track].kind != kTrackKindRegional) source.Fail(row, "track", "is no regional track");
        draft.openness = 3;  // designated: the central horses run
        draft.mixed = 1;
        regional_.push_back(draft);
    }
}

void CalendarBuilder::ReadOverseasRaces()
{
    RaceSource source(folder_, "overseas-races.tsv",
                      {"id", "week", "kind", "number", "class", "age", "sex", "surface", "metres", "weight", "base",
                       "prize", "track", "field", "name", "short"});
    for (const SourceLine& row : source.Rows()) {
        RaceDraft draft;
        ReadConditions(source, row, draft, true);
        draft.kind = source.Number(row, "kind", kRaceKindEuropean);
        if (draft.kind < kRaceKindAmerican) source.Fail(row, "kind", "is no overseas kind (3, 4)");
        draft.week = source.Number(row, "week", kWeeks - 1);
        // A race without a number gets one after the drawn races are known. A given number is at
        // most 14, as a week has 15 places.
        draft.number = IsNone(source.Text(row, "number")) ? kAutoNumber : source.Number(row, "number", 14);
        draft.surface = source.Choice(row, "surface", kSurfaceTexts);
        draft.track = source.Number(row, "track", kTrackCount - 1);
        const bool american = tracks_[draft.track].kind == kTrackKindUsa;
        // Tracks 10..50 are the overseas ones. The comparison of the two flags refuses an American
        // race elsewhere as well as a European-list race on an American track.
        if (draft.track < 10 || draft.track > 50 || american != (draft.kind == kRaceKindAmerican))
            source.Fail(row, "track", "is no track of the race's kind");
        if (draft.raceClass < kOpen) source.Fail(row, "class", "is below the open class of the overseas races");
        draft.openness = 1;
        // These races may stand in a week beyond the room of their age band and grade.
        draft.fixedRow = draft.id == 153 || draft.id == 1379 || draft.id == 1380 || (draft.id >= 1489 && draft.id <= 1491);
        overseas_.push_back(draft);
    }
}

void CalendarBuilder::ReadTemplates()
{
    std::vector<std::string> columns = {"season", "first", "last", "kinds", "day"};
    for (int n = 0; n <= 10; ++n) columns.push_back(std::to_string(n));
    RaceSource source(folder_, "central-days.tsv", columns);
    for (const SourceLine& row : source.Rows()) {
        TemplateKey key;
        key.first = source.Number(row, "first", kWeeks - 1);
        key.last = source.Number(row, "last", kWeeks - 1);
        key.day = source.Choice(row, "day", kDayTexts);
        for (const std::string& k : source.List(row, "kinds")) {
            // The length is tested before the character is read, so an empty item fails here too.
            if (k.size() != 1 || k[0] < '0' || k[0] > '2') source.Fail(row, "kinds", "names no meeting kind 0..2");
            key.kinds.push_back(uint32_t(k[0] - '0'));
        }
        std::vector<std::string> cells;
        for (int n = 0; n <= 10; ++n) cells.push_back(source.Text(row, std::to_string(n)));
        // MainRace gives its races number 9, so that cell and no other place is the main race's.
        if (cells[9] != "main") source.Fail(row, "9", "is not the main race");
        templateKeys_.push_back(key);
        templates_.emplace_back(row, cells);
    }
}

void CalendarBuilder::ReadWords()
{
    RaceSource forms(folder_, "central-forms.tsv", {"class", "forms"});
    for (const SourceLine& row : forms.Rows()) {
        const uint32_t c = forms.Choice(row, "class", kClassTexts);
        // Graded races come from the hand-placed list, so forms are wanted just for the four
        // classes named in the check below.
        if (!IsNamedClass(c) || c > kOpen) forms.Fail(row, "class", "is no class of a generated named race");
        centralForms_[c] = ReadForms(forms, row, "forms");
    }
    // The generators look forms up without a test, and GeneratedName cannot draw from an empty
    // list, so a missing class is stopped here.
    for (uint32_t c : {k500Special, k900Special, k1600, kOpen})
        if (!centralForms_.count(c))
            throw GenerationError("races/central-forms.tsv: no forms of class " + std::string(kClassTexts[c]));

    RaceSource central(folder_, "central-words.tsv", {"where", "weeks", "words"});
    for (const SourceLine& row : central.Rows()) {
        const std::vector<std::string> words = central.List(row, "words");
        // Words for all tracks belong to the weeks of the row; words of one track hold all year,
        // and the weeks column is not read for them. A name draws from both lists together.
        if (central.Text(row, "where") == "all") {
            for (const std::string& range : central.List(row, "weeks")) {
                const auto [first, last] = ReadRange(central, row, "weeks", range, kWeeks - 1);
                for (uint32_t w = first; w <= last; ++w)
                    seasonWords_[w].insert(seasonWords_[w].end(), words.begin(), words.end());
            }
        } else {
            const uint32_t track = central.Number(row, "where", 9);
            trackWords_[track].insert(trackWords_[track].end(), words.begin(), words.end());
        }
    }
    RaceSource overseas(folder_, "overseas-words.tsv", {"tracks", "forms", "words"});
    for (const SourceLine& row : overseas.Rows()) {
        OverseasWords group;
        // 50 is the highest overseas track.
        std::tie(group.first, group.last) = ReadRange(overseas, row, "tracks", overseas.Text(row, "tracks"), 50);
        group.forms = ReadForms(overseas, row, "forms");
        group.words = overseas.List(row, "words");
        overseasWords_.push_back(group);
    }
}

// ---- Records ---------------------------------------------------------------------------------------

// The id ranges new records are taken from, by what they are: overseas races low, the named
// central races after them, then the regional races, the generic central races last.
enum IdPool : uint32_t { kPoolOverseas, kPoolCentral, kPoolRegional, kPoolGeneric };

// Gives the lowest free id of the pool's first range and goes to the second range only when the
// first is full. Since it takes ids in order, the order in which races are placed decides their
// ids.
uint32_t CalendarBuilder::NewId(uint32_t pool, const SourceLine& where)
{
    // The end of a range is not part of it: overseas races take 1..428 first, then 1312..1699.
    // Pools that share a range take from it in turn.
    static const std::vector<std::pair<uint32_t, uint32_t>> kRanges[4] = {
        {{1, 429}, {1312, 1700}},
        {{429, 1214}, {1700, kRaceCount}},
        {{1214, 1312}, {1700, kRaceCount}},
        {{1700, kRaceCount}, {1312, 1700}},
    };
    for (const auto& [first, end] : kRanges[pool])
        for (uint32_t id = first; id < end; ++id)
            if (!idTaken_[id]) {
                // Reserved at once, so the next call cannot return the same id even before the
                // record is written.
                idTaken_[id] = true;
                return id;
            }
    throw GenerationError(At(where) + "no RaceId is left for the race");
}

// Draws one of the track's distances within the band. The bands share their limits: 1400 m is both
// S and M, 1800 m both M and L, 2400 m both L and X.
uint32_t CalendarBuilder::PickDistance(uint32_t track, uint32_t surface, char band)
{
    std::vector<uint32_t> fitting;
    for (uint32_t m : tracks_[track].metres[surface]) {
        const bool fits = band == '*' || (band == 'S' && m <= 1400) || (band == 'M' && m >= 1400 && m <= 1800) ||
                          (band == 'L' && m >= 1800 && m <= 2400) || (band == 'X' && m >= 2400);
        if (fits) fitting.push_back(m);
    }
    // A track may have nothing in the band. Any of its distances then serves, so a short track
    // still gets its race. The surface must have a course, or this list is empty as well.
    if (fitting.empty()) fitting = tracks_[track].metres[surface];
    return fitting[Draw(uint32_t(fitting.size()))];
}

// Tests the course, the distance and the standard time in that order, so the message names the
// first thing that is lacking. It covers the hand-placed races, whose surface and distance are
// typed in, as well as the drawn ones.
void CalendarBuilder::CheckRun(const RaceDraft& draft, uint32_t track)
{
    if (!tracks_[track].course[draft.surface])
        throw GenerationError(At(draft.where) + "track " + std::to_string(track) + " has no " +
                              std::string(kSurfaceTexts[draft.surface]) + " course");
    const std::vector<uint32_t>& metres = tracks_[track].metres[draft.surface];
    if (std::find(metres.begin(), metres.end(), draft.metres) == metres.end())
        throw GenerationError(At(draft.where) + std::to_string(draft.metres) + " m is no distance of track " +
                              std::to_string(track));
    // Times are kept by area, so one row serves all tracks of the area with that surface and
    // distance.
    if (!runs_.count({StandardTimeArea(tracks_[track].kind), draft.surface, draft.metres}))
        throw GenerationError(At(draft.where) + "no standard time for " + std::to_string(draft.metres) + " m " +
                              std::string(kSurfaceTexts[draft.surface]) + " at track " + std::to_string(track));
}

// Writes the draft in the record's own codes: a field of 16 becomes 2, a base of 54 kg becomes 6,
// metres become the distance index. The organiser follows from the kind: 0 for central meetings, 2
// for regional races, 1 for overseas ones.
void CalendarBuilder::WriteRecord(uint32_t id, const RaceDraft& draft, uint16_t code)
{
    auto set = [&](const Field& f, uint32_t v) { calendar_.races.Set(id, f, v); };
    set(kRaceRecordCode, code);
    set(kRaceAgeCondition, draft.age);
    set(kRaceSexCondition, draft.sex);
    set(kRaceOpenness, draft.openness);
    set(kRaceMixed, draft.mixed);
    set(kRaceSurface, draft.surface);
    set(kRaceDistanceIndex, DistanceIndexOf(draft.metres));
    set(kRaceClass, draft.raceClass);
    set(kRaceFieldSizeCode, (draft.field - 12) / 2);
    set(kRaceWeightRule, draft.weight);
    set(kRacePrizeIndex, draft.prize);
    set(kRaceTrialTarget, draft.trial);
    set(kRaceTrack, draft.track);
    set(kRaceBaseWeight, draft.baseKg - 48);
    set(kRaceColtPlanOnly, draft.coltPlan);
    set(kRaceOrganiser, draft.kind <= kRaceKindLocal ? 0 : draft.kind == kRaceKindRegional ? 2 : 1);
    const std::string name = ToShiftJis(draft.name, 44, draft.where);
    // Without a short name the long one is used for both, so it has to fit the 14 bytes as well;
    // the check below is for that case.
    const std::string shortName = IsNone(draft.shortName) ? name : ToShiftJis(draft.shortName, 14, draft.where);
    if (shortName.size() > 14)
        throw GenerationError(At(draft.where) + "\"" + draft.name + "\" is its own short name but longer than 14 bytes");
    calendar_.SetRaceName(id, name, shortName);
}

// Opens the race in its slot under its id: a new record for a named race, the shared one for
// an ordinary race of the same conditions.
void CalendarBuilder::Place(RaceDraft& draft, uint32_t idPool)
{
    // The slot code wants the four-week period and the week in it: week 23 is period 5, week 3.
    const uint16_t slotCode = SlotRaceCode(draft.kind, draft.week / 4, draft.week % 4, draft.day, draft.number);
    CheckRun(draft, draft.track);
    // A slot of the fixed-race table lends its id to a race that has none. The next test then
    // refuses a race that came with a different id.
    if (draft.id == kNoId && catalogueIdOfCode_.count(slotCode)) draft.id = catalogueIdOfCode_[slotCode];
    if (catalogueIdOfCode_.count(slotCode) && catalogueIdOfCode_[slotCode] != draft.id)
        throw GenerationError(At(draft.where) + "the slot " + CodeText(slotCode) + " is " +
                              RaceName(catalogueIdOfCode_[slotCode]) + "'s");
    // Ordinary races go by the key from here on.
    const bool generic = idPool == kPoolGeneric;
    std::string key;
    if (generic) {
        // Lists the conditions in which ordinary races may differ. Base weight and name are left
        // out because age and class decide them. The track is left out too, so equal races at
        // different tracks share a record. A new condition that varies must be added here, or
        // unlike races would be merged.
        key = std::to_string(draft.age) + "/" + std::to_string(draft.raceClass) + "/" + std::to_string(draft.sex) + "/" +
              std::to_string(draft.surface) + "/" + std::to_string(draft.metres) + "/" + std::to_string(draft.mixed) +
              "/" + std::to_string(draft.prize) + "/" + std::to_string(draft.field) + "/" + std::to_string(draft.weight);
        if (const auto found = genericRecords_.find(key); found != genericRecords_.end()) draft.id = found->second;
    }
    // Reached without an id only by races that neither their source, the fixed-race table nor a
    // shared record has given one.
    if (draft.id == kNoId) draft.id = NewId(idPool, draft.where);
    if (IsNone(draft.name)) throw GenerationError(At(draft.where) + "the race has no name");
    // Asked before Open, so a slot that is already filled is reported with the race it holds.
    const uint32_t opened = calendar_.OpenedRace(draft.kind, draft.week, draft.day, draft.number);
    if (opened != kRaceIdNone)
        throw GenerationError(At(draft.where) + "the slot of " + CodeText(slotCode) + " holds " + RaceName(opened) +
                              " already");
    const uint16_t code = calendar_.Open(draft.kind, draft.week, draft.day, draft.number, draft.id);
    // Must stand before the test for a second slot, because a shared record is meant to be in
    // several. It has been written at its first slot and is left as it is.
    if (generic && genericRecords_.count(key)) return;  // the shared record keeps its first slot's code
    if (idPlaced_[draft.id]) throw GenerationError(At(draft.where) + RaceName(draft.id) + " stands in a second slot");
    idPlaced_[draft.id] = true;
    if (generic) genericRecords_[key] = draft.id;
    WriteRecord(draft.id, draft, code);
    if (draft.raceClass >= kGrade3) {
        // Central kinds are region 0. The overseas kinds 3 and 4 less the local kind 2 give the
        // regions 1 and 2.
        const uint32_t region = draft.kind <= kRaceKindLocal ? 0 : draft.kind - kRaceKindLocal;
        ++gradedCount_[draft.raceClass - kGrade3][region];
    }
}

// Joins a word and a form into a name nobody has yet. It starts at a random pair and tries the
// others in turn, so it fails only when no pair is usable. The word list must not be empty.
std::string CalendarBuilder::GeneratedName(const std::vector<std::string>& words, const std::vector<NameForm>& forms,
                                           bool handicap, const SourceLine& where, std::string* shortName)
{
    std::vector<const NameForm*> usable;
    // Forms marked for handicaps are left out unless the race is one.
    for (const NameForm& f : forms)
        if (!f.handicap || handicap) usable.push_back(&f);
    // Two draws per name, however many pairs turn out to be taken.
    const uint32_t start = Draw(uint32_t(words.size())), form = Draw(uint32_t(usable.size()));
    // Goes through all forms of one word before the next word. With 3 words, 2 forms, start 2 and
    // form 1, the pairs are word 2 with forms 1 and 0, then word 0 with 1 and 0, then word 1: each
    // of the 6 once.
    for (uint32_t k = 0; k < words.size() * usable.size(); ++k) {
        const std::string& word = words[(start + k / usable.size()) % words.size()];
        const NameForm& f = *usable[(form + k) % usable.size()];
        const std::string name = word + f.longForm;
        if (names_.count(name)) continue;
        const std::string sjis = ToShiftJis(name, 44, where);
        // The short name: the long one when it fits, else the word with the form's short
        // ending, the word cut (at a character) to make room for it.
        std::string shortText = "-";
        // The limit is in Shift-JIS bytes. At or below it the short name stays \"-\", which
        // WriteRecord reads as \"same as the long one\".
        if (sjis.size() > 14) {
            const std::string ending = ToShiftJis(f.shortForm, 14, where);
            std::string cut = word;
            // Length is measured in Shift-JIS but the word is cut in UTF-8, so whole characters
            // must go: first the tail bytes of the form 10xxxxxx, then the lead byte. A word of 12
            // bytes with an ending of 4 loses one two-byte character and becomes 10 + 4 = 14.
            while (!cut.empty() && ToShiftJis(cut, 0xFFFF, where).size() + ending.size() > 14) {
                while ((static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();  // a character's tail
                cut.pop_back();                                                                  // and its lead
            }
            // The ending alone fills the space, so this pair has no usable short name and the next
            // one is tried.
            if (cut.empty()) continue;
            shortText = cut + f.shortForm;
        }
        *shortName = shortText;
        // Reserved only now that the pair has passed all tests, so skipped names stay free for
        // other races.
        names_.insert(name);
        return name;
    }
    throw GenerationError(At(where) + "no name is left for the race");
}

// ---- The central meetings -----------------------------------------------------------------------

// The prize, in units of 10,000 yen, of a generated race of the class for the age.
uint32_t GeneratedPrize(uint32_t raceClass, uint32_t age, uint32_t draw)
{
    // draw may be any number, as it is reduced to the count of choices. Draw(6) serves the class
    // races because it divides evenly by 2 and 3, Draw(4) the main races because it divides by 2
    // and 4. New amounts must be in the prize table, as they are turned into its index.
    switch (raceClass) {
    case kNewcomer: return age == kAge3 ? 600 : 700;
    case kMaiden: return age == kAge3 ? 500 : 510;
    case k500: return age == kAge3 ? 800 : 750;
    case k500Special: return draw % 2 ? 1000 : 990;
    case k900: return 1050;
    case k900Special: return 1400 + 50 * (draw % 3);
    case k1600: return draw % 2 ? 1900 : 1800;
    default: {
        static constexpr uint16_t kOpenPrizes[4] = {2000, 2400, 2450, 2500};
        return kOpenPrizes[draw % 4];
    }
    }
}

// The index of a template cell's text among its choices.
uint32_t TemplateChoice(const SourceLine& templateRow, uint32_t number, const std::vector<std::string_view>& choices,
                        const std::string& text)
{
    // The position found is used as the enum value, as with the source columns.
    const auto found = std::find(choices.begin(), choices.end(), text);
    if (found == choices.end())
        throw GenerationError(At(templateRow) + "race " + std::to_string(number) + " has \"" + text + "\"");
    return uint32_t(found - choices.begin());
}

// The generic names of the ordinary races: the age condition and the class.
std::string OrdinaryName(uint32_t age, uint32_t raceClass, std::string* shortName)
{
    static const char* const kAges[4] = {"３歳", "４歳", "４歳以上", "５歳以上"};
    static const char* const kShortAges[4] = {"３歳", "４歳", "４上", "５上"};
    // Indexed by class up to k900. The fourth entry is empty because k500Special is a named class
    // and does not get an ordinary name.
    static const char* const kClasses[5] = {"新馬", "未勝利", "５００万下", "", "９００万下"};
    *shortName = std::string(kShortAges[age]) + kClasses[raceClass];
    return std::string(kAges[age]) + kClasses[raceClass];
}

// Tries the alternatives of a cell, separated by \"|\", from left to right and takes the first
// that can be run in the week. It draws nothing from the stream, so the counting pass and the
// placing pass of GenerateCentralProgramme choose the same race.
CalendarBuilder::TemplateCell CalendarBuilder::ChooseTemplateCell(const SourceLine& templateRow, const std::string& cell,
                                                                  uint32_t week, uint32_t number) const
{
    const std::string column = std::to_string(number);
    for (const std::string& alternative : SplitText(cell, '|')) {
        TemplateCell chosen;
        chosen.parts = SplitText(alternative, '/');
        if (chosen.parts.size() != 5)
            throw GenerationError(At(templateRow) + "race " + column + " \"" + alternative +
                                  "\" is not age/class/surface/distance/mixed");
        chosen.age = TemplateChoice(templateRow, number, kAgeTexts, chosen.parts[0]);
        chosen.raceClass = TemplateChoice(templateRow, number, kClassTexts, chosen.parts[1]);
        // Open and graded races come from the main race or the hand-placed list, never from a
        // class cell.
        if (chosen.raceClass >= kOpen)
            throw GenerationError(templateRow.file + ": race " + column + " is above the class races");
        // An alternative out of season is passed over, which lets one row of the template serve
        // weeks in which the horses' classes change.
        if (!CanRun(chosen.age, chosen.raceClass, week)) continue;
        // Tested after the season, so a newcomer alternative at another number is refused only
        // when it would be used.
        if (chosen.raceClass == kNewcomer && (number < 1 || number > 5))
            throw GenerationError(At(templateRow) + "a newcomer race at number " + column);
        return chosen;
    }
    throw GenerationError(At(templateRow) + "race " + column + " has no race the horses can run in week " +
                          std::to_string(week));
}

// Turns a template cell into a race. The cell fixes age and class; surface, distance, mixed
// condition, prize and name are drawn where it leaves them open. The draws follow one another in a
// fixed order, which a change must keep to leave the rest of the programme as it is.
RaceDraft CalendarBuilder::TemplateRace(const SourceLine& templateRow, const std::string& cell, uint32_t kind,
                                       uint32_t week, uint32_t day, uint32_t number)
{
    RaceDraft draft;
    draft.where = templateRow;
    draft.kind = kind, draft.week = week, draft.day = day, draft.number = number;
    draft.track = venues_[kind][week];
    const std::string column = std::to_string(number);
    const TemplateCell chosen = ChooseTemplateCell(templateRow, cell, week, number);
    const std::vector<std::string>& parts = chosen.parts;
    draft.age = chosen.age;
    draft.raceClass = chosen.raceClass;
    // An open surface is dirt for one draw in four: the comparison gives 1, dirt, when the draw is
    // 0.
    draft.surface = parts[2] == "*" ? Draw(4) == 0 : TemplateChoice(templateRow, number, kSurfaceTexts, parts[2]);
    // Changes turf to dirt or back when the track lacks the course. It must come before the
    // distance is picked, which needs a surface that has distances.
    if (!tracks_[draft.track].course[draft.surface]) draft.surface ^= 1;
    if (parts[3].size() != 1 || std::string("SMLX*").find(parts[3][0]) == std::string::npos)
        throw GenerationError(templateRow.file + ": race " + column + " has the distance band \"" + parts[3] + "\"");
    draft.metres = PickDistance(draft.track, draft.surface, parts[3][0]);
    // Named races without the mark are mixed half the time. The chance is drawn for those alone.
    draft.mixed = parts[4] == "m" || (IsNamedClass(draft.raceClass) && Chance(50));
    draft.prize = PrizeIndexOf(GeneratedPrize(draft.raceClass, draft.age, Draw(6)));
    draft.weight = kWeightAge;
    draft.baseKg = draft.age == kAge3 ? 54 : 56;
    draft.field = 16;
    if (IsNamedClass(draft.raceClass)) {
        // The track's own words come first, then those of the week, as one list to draw from.
        std::vector<std::string> words = trackWords_[draft.track];
        words.insert(words.end(), seasonWords_[week].begin(), seasonWords_[week].end());
        // No handicap forms, because these races carry weight for age.
        draft.name = GeneratedName(words, centralForms_[draft.raceClass], false, templateRow, &draft.shortName);
        // Named races at these four tracks have 14 runners instead of 16. MainRace keeps the same
        // list.
        if (draft.track == 1 || draft.track == 2 || draft.track == 7 || draft.track == 9) draft.field = 14;
    } else {
        draft.name = OrdinaryName(draft.age, draft.raceClass, &draft.shortName);
    }
    return draft;
}

// Adds n races to the row where the view shows them. MainRace passes -1 to take a trial back, so
// both calls must give the same age and class.
void CalendarBuilder::CountInView(uint32_t kind, uint32_t week, uint32_t day, uint32_t age, uint32_t raceClass, int32_t n)
{
    // Late in the year the Kanto and Kansai views show the four-year-olds among the older horses.
    const uint32_t period = week / 4;
    // Period 9 is weeks 36..39 and period 10 weeks 40..43. There the four-year-olds are counted in
    // the row of the older horses.
    if (age == kAge4 && ((kind == 0 && period == 9) || (kind == 1 && (period == 9 || period == 10)))) age = kAge4Up;
    // The special races share the band of their class, and the open class and all grades end up in
    // band 5: there are six bands, so larger values are cut to 5.
    static constexpr uint32_t kGradeOfClass[11] = {0, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8};
    // For -1 the conversion gives the largest unsigned value, and adding it wraps round to one
    // less. That is right as long as the race was counted before.
    viewRows_[{kind, week, day}][age][std::min(kGradeOfClass[raceClass], 5u)] += uint32_t(n);
}

// Computes the height in pixels of the meeting that holds the week. A row is as tall as its
// busiest day needs, so a race on a quieter day may add nothing.
uint32_t CalendarBuilder::MeetingViewHeight(uint32_t kind, uint32_t week) const
{
    ViewRows rows{};
    const uint32_t start = meetingStart_[kind][week];
    // A meeting has four weeks but may be cut short by the end of the year.
    for (uint32_t w = start; w < start + 4 && w < kWeeks; ++w)
        for (uint32_t day = 0; day < 2; ++day)
            if (const auto found = viewRows_.find({kind, w, day}); found != viewRows_.end())
                for (uint32_t a = 0; a < 4; ++a)
                    for (uint32_t b = 0; b < 6; ++b) rows[a][b] = std::max(rows[a][b], found->second[a][b]);
    // Open races of the older horses alone stand on the oldest row.
    bool lower = false;
    for (uint32_t b = 0; b < 5; ++b) lower |= rows[kAge4Up][b] != 0;
    if (rows[kAge4Up][5] && !lower) rows[kAge5Up][5] += rows[kAge4Up][5], rows[kAge4Up][5] = 0;
    uint32_t total = 0, open = 0;
    for (uint32_t a = 0; a < 4; ++a) {
        open += rows[a][5];
        for (uint32_t b = 0; b < 6; ++b) total += rows[a][b];
    }
    // A fixed 80, 20 for each line and 16 more for each open one. With 15 lines, 5 of them open,
    // it is 80 + 300 + 80 = 460, within the limit of 472. One more line of either sort passes it.
    return 16 * open + 20 * total + 80;
}

// A named main race for a day without one of its own: open or 1600万下, for the horses of the
// season.
RaceDraft CalendarBuilder::MainRace(const SourceLine& templateRow, uint32_t kind, uint32_t week, uint32_t day)
{
    RaceDraft draft;
    draft.where = templateRow;
    draft.kind = kind, draft.week = week, draft.day = day, draft.number = 9;
    draft.track = venues_[kind][week];
    // One roll decides the age. Before week 30 it gives 30 in 100 to the four-year-olds and the
    // rest to the older group of the season. From week 30 it gives 20 to the three-year-olds, 15
    // to the four-year-olds up to week 43, and the rest to four-year-olds and up.
    const uint32_t roll = Draw(100);
    if (week < 20) draft.age = roll < 30 ? kAge4 : kAge5Up;
    else if (week < kFirstThreeYearOldRunners) draft.age = roll < 30 ? kAge4 : kAge4Up;
    else draft.age = roll < 20 ? kAge3 : roll < 35 && week <= 43 ? kAge4 : kAge4Up;
    // Open in 60 of 100 draws, and also when the age cannot run at 1600: three-year-olds never
    // can, and four-year-olds or older mixed fields not before week 24.
    draft.raceClass = Chance(60) || !CanRun(draft.age, k1600, week) ? kOpen : k1600;
    // A race that would make its meeting too tall for the meeting view gives way to one of the
    // ages and classes the view still has room for.
    CountInView(kind, week, day, draft.age, draft.raceClass);
    // The race is counted first and the whole meeting measured with it. That works because all
    // races that are not drawn were counted before the first main race.
    if (MeetingViewHeight(kind, week) > kMeetingViewHeight) {
        CountInView(kind, week, day, draft.age, draft.raceClass, -1);
        std::vector<std::pair<uint32_t, uint32_t>> fitting;
        // The older group changes name at week 20, as in the roll above.
        const uint32_t ages[] = {week < 20 ? kAge5Up : kAge4Up, kAge4, kAge3};
        for (const uint32_t age : ages)
            for (const uint32_t raceClass : {kOpen, k1600}) {
                // Repeats the limits of the roll and of CanRun, so the substitute is a race that
                // could have been drawn.
                if ((age == kAge3 && week < kFirstThreeYearOldRunners) || (age == kAge4 && week > 43) || (raceClass == k1600 && !CanRun(age, k1600, week)))
                    continue;
                // Counted, measured and taken back: each trial must leave the view as it found it,
                // or the next one is measured wrongly.
                CountInView(kind, week, day, age, raceClass);
                if (MeetingViewHeight(kind, week) <= kMeetingViewHeight) fitting.push_back({age, raceClass});
                CountInView(kind, week, day, age, raceClass, -1);
            }
        if (fitting.empty())
            throw GenerationError(At(templateRow) + "no main race of week " + std::to_string(week) +
                                  " keeps its meeting within the meeting view");
        std::tie(draft.age, draft.raceClass) = fitting[Draw(uint32_t(fitting.size()))];
        // The chosen race stays counted, so the later main races of the meeting see it.
        CountInView(kind, week, day, draft.age, draft.raceClass);
    }
    draft.surface = Chance(30);
    draft.metres = PickDistance(draft.track, draft.surface, '*');
    // 2 is the fillies' race and 0 has no condition of sex.
    draft.sex = Chance(15) ? 2 : 0;
    draft.mixed = Chance(80);
    draft.field = draft.track == 1 || draft.track == 2 || draft.track == 7 || draft.track == 9 ? 14 : 16;
    draft.prize = PrizeIndexOf(GeneratedPrize(draft.raceClass, draft.age, Draw(4)));
    draft.baseKg = draft.age == kAge3 ? 54 : 56;
    // Races at 1600 and those of three-year-olds carry weight for age. The others are handicaps in
    // a quarter of the draws, else they take penalty rule 4 or 5.
    if (draft.raceClass == k1600) draft.weight = kWeightAge;
    else if (draft.age == kAge3) draft.weight = kWeightAge;
    else draft.weight = Chance(25) ? kWeightHandicap : kWeightGradedWinsFirst + Draw(kWeightGradedWinsRules);
    // Half of the open dirt races get openness 3, the value the regional races have. The last
    // chance is drawn for open dirt races alone.
    if (draft.raceClass == kOpen && draft.surface == 1 && Chance(50)) draft.openness = 3;
    std::vector<std::string> words = trackWords_[draft.track];
    words.insert(words.end(), seasonWords_[week].begin(), seasonWords_[week].end());
    // Handicap forms are allowed only when the weight drawn above is a handicap, so the name comes
    // after the weight.
    draft.name = GeneratedName(words, centralForms_[draft.raceClass], draft.weight == kWeightHandicap, draft.where,
                              &draft.shortName);
    return draft;
}

// Finds the one template for the day. It goes on after a match so that a second one is reported
// instead of being ignored.
size_t CalendarBuilder::DayTemplate(uint32_t kind, uint32_t week, uint32_t day) const
{
    // The size of the list stands for \"none found\".
    size_t found = templates_.size();
    for (size_t t = 0; t < templateKeys_.size(); ++t) {
        const TemplateKey& key = templateKeys_[t];
        if (week < key.first || week > key.last || day != key.day ||
            std::find(key.kinds.begin(), key.kinds.end(), kind) == key.kinds.end())
            continue;
        if (found != templates_.size())
            throw GenerationError(At(templates_[t].first) + "a second day template of week " + std::to_string(week));
        found = t;
    }
    if (found == templates_.size())
        throw GenerationError("races/central-days.tsv: no day template of kind " + std::to_string(kind) + ", week " +
                              std::to_string(week) + ", day " + std::to_string(day));
    return found;
}

// Fills the central meetings in two passes. The first counts the races whose age and class are
// already certain; the second places all races and draws the main ones against those counts. In
// one pass an early main race would be measured without the rest of its meeting.
void CalendarBuilder::GenerateCentralProgramme()
{
    // What the meeting view shows of the races that are not drawn: the hand-placed and the
    // template races, whose age and class the week decides.
    for (uint32_t week = 0; week < kWeeks; ++week)
        for (uint32_t kind = 0; kind <= kRaceKindLocal; ++kind) {
            // The local kind has weeks without a meeting.
            if (venues_[kind][week] == kTrackNone) continue;
            for (uint32_t day = 0; day < 2; ++day) {
                const auto& [row, cells] = templates_[DayTemplate(kind, week, day)];
                for (uint32_t number = 0; number <= 10; ++number) {
                    // A hand-placed race takes the slot whatever the template says; the cell is
                    // then not used at all.
                    if (auto hand = central_.find({kind, week, day, number}); hand != central_.end()) {
                        CountInView(kind, week, day, hand->second.age, hand->second.raceClass);
                    } else if (cells[number] != "main") {
                        const TemplateCell chosen = ChooseTemplateCell(row, cells[number], week, number);
                        CountInView(kind, week, day, chosen.age, chosen.raceClass);
                    }
                }
            }
        }
    // The order of the year's race query, so that an ordinary record keeps its first slot's code.
    for (uint32_t week = 0; week < kWeeks; ++week)
        for (uint32_t kind = 0; kind <= kRaceKindLocal; ++kind) {
            if (venues_[kind][week] == kTrackNone) continue;
            for (uint32_t day = 0; day < 2; ++day) {
                const size_t found = DayTemplate(kind, week, day);
                for (uint32_t number = 0; number <= 10; ++number) {
                    const auto slot = std::make_tuple(kind, week, day, number);
                    if (auto hand = central_.find(slot); hand != central_.end()) {
                        // Placed through a reference into the map, so the id it receives is kept
                        // for the check at the end.
                        Place(hand->second, kPoolCentral);
                        continue;
                    }
                    const std::string& cell = templates_[found].second[number];
                    RaceDraft draft = cell == "main"
                                        ? MainRace(templates_[found].first, kind, week, day)
                                        : TemplateRace(templates_[found].first, cell, kind, week, day, number);
                    // The pool also tells Place whether to share the record: kPoolGeneric is what
                    // makes a race an ordinary one.
                    Place(draft, IsNamedClass(draft.raceClass) ? kPoolCentral : kPoolGeneric);
                }
            }
        }
    // The loops above visit only days with a meeting. A hand-placed race that none of them reached
    // has no placed id and is reported instead of vanishing.
    for (const auto& [slot, draft] : central_)
        if (draft.id == kNoId || !idPlaced_[draft.id])
            throw GenerationError(At(draft.where) + "the race's slot holds no meeting day");
}

// ---- The overseas races ----------------------------------------------------------------------------

// The room of the race programme's overseas view: cards of one week by age band (3, 4, older)
// and grade (GIII, GII, GI).
constexpr uint32_t kOverseasRoom[2][3][3] = {
    {{4, 2, 2}, {2, 4, 2}, {4, 4, 6}},  // America
    {{2, 2, 2}, {4, 2, 4}, {4, 4, 2}},  // Europe and the rest of the world
};
// The graded races each list of the plan holds: GIII, GII, GI by region (domestic, American,
// European, regional).
constexpr uint32_t kPlanCounts[3][4] = {{65, 114, 74, 25}, {31, 122, 50, 8}, {21, 96, 66, 6}};

// Four-and-up and five-and-up share the band of the older horses.
uint32_t AgeBand(uint32_t age) { return age == kAge3 ? 0 : age == kAge4 ? 1 : 2; }

// Keeps names in reserve for the hand-placed races, which are named after the drawn ones. With 3
// free names and 2 such races a draw is allowed and leaves 2; with 2 and 2 it is not.
bool CalendarBuilder::OverseasNameLeft(uint32_t track, uint32_t kind) const
{
    for (const OverseasWords& group : overseasWords_) {
        if (track < group.first || track > group.last) continue;
        // The names of the forms every race may take that are still free, past those the
        // hand-placed races of the group's tracks without a name of their own will take.
        uint32_t free = 0, unnamed = 0;
        // Handicap forms are not counted, because a race that is no handicap could not use them.
        for (const std::string& word : group.words)
            for (const NameForm& form : group.forms) free += !form.handicap && !names_.count(word + form.longForm);
        for (const RaceDraft& draft : overseas_)
            unnamed += draft.kind == kind && IsNone(draft.name) && draft.track >= group.first && draft.track <= group.last;
        return free > unnamed;
    }
    // A track in no group has no words, so it cannot be drawn.
    return false;
}

// Uses the first group that holds the track, as OverseasNameLeft does; the two must agree, or the
// reserve would be counted on another list. The weight must be settled before the call.
std::string CalendarBuilder::OverseasName(RaceDraft& draft)
{
    for (const OverseasWords& group : overseasWords_)
        if (draft.track >= group.first && draft.track <= group.last)
            return GeneratedName(
                group.words, group.forms, draft.weight == kWeightHandicap,
                SourceLine{"races/overseas-words.tsv (track " + std::to_string(draft.track) + ")", 0, {}},
                &draft.shortName);
    throw GenerationError("races/overseas-words.tsv: no words for track " + std::to_string(draft.track));
}

// Completes one overseas kind around its hand-placed races. It counts these against the plan,
// fills number gaps below fixed races, draws the missing GIIs and GIIIs, then numbers, names and
// places everything week by week.
void CalendarBuilder::GenerateOverseasProgramme(uint32_t kind)
{
    const uint32_t region = kind - kRaceKindLocal, side = kind - kRaceKindAmerican;
    // Pointers to drafts in overseas_ and in the deque below. The hand-placed ones come first in
    // each week, which later gives them the lower numbers.
    std::array<std::vector<RaceDraft*>, kWeeks> weeks;
    std::array<std::array<std::array<uint32_t, 3>, 3>, kWeeks> cards{};  // week, age band, grade
    std::array<uint32_t, 3> remaining = {kPlanCounts[0][region], kPlanCounts[1][region], kPlanCounts[2][region]};
    for (RaceDraft& draft : overseas_) {
        if (draft.kind != kind) continue;
        weeks[draft.week].push_back(&draft);
        // Open races have neither a limit of room nor a count in the plan.
        if (draft.raceClass < kGrade3) continue;
        const uint32_t grade = draft.raceClass - kGrade3;
        // The card is counted before the test, so fixed rows use up room for the drawn races even
        // though they may exceed it themselves.
        if (++cards[draft.week][AgeBand(draft.age)][grade] > kOverseasRoom[side][AgeBand(draft.age)][grade] &&
            !draft.fixedRow)
            throw GenerationError(At(draft.where) + "one race too many of its age band and grade in week " +
                                  std::to_string(draft.week));
        // Compares the value before the decrease: the race that finds 0 left is the one too many.
        if (remaining[grade]-- == 0) throw GenerationError(At(draft.where) + "one race too many of its grade");
    }
    // The season of the generated races: America all year, Europe from the Dubai meeting to the
    // Hong Kong meeting (the world's tracks at its ends).
    std::vector<uint32_t> season;
    for (uint32_t w = side == 0 ? 0 : 12; w <= (side == 0 ? 51u : 49u); ++w) season.push_back(w);
    // A deque keeps its elements in place when it grows at the end. The weeks hold pointers to
    // them, which a vector would break.
    std::deque<RaceDraft> generated;
    // Tries to add one race of the class to the week. It returns false without changing anything
    // kept when the week has 15 races, no age band has room, or no track has a name left; the
    // callers then try another class or week.
    auto generate = [&](uint32_t week, uint32_t raceClass) -> bool {
        if (weeks[week].size() >= 15) return false;
        std::vector<uint32_t> ages;  // weighted: older 6, four-year-olds 3, three-year-olds 2
        // Puts an age in the list as many times as its weight. With all three on offer the list
        // has 2 + 3 + 6 = 11 entries, so older horses get 6 draws in 11.
        auto offer = [&](uint32_t age, uint32_t weight) {
            const bool roomy = raceClass < kGrade3 || cards[week][AgeBand(age)][raceClass - kGrade3] <
                                                          kOverseasRoom[side][AgeBand(age)][raceClass - kGrade3];
            if (roomy) ages.insert(ages.end(), weight, age);
        };
        if (week >= 28) offer(kAge3, 2);
        if (week <= 46) offer(kAge4, 3);
        // Offered in all weeks, so the list is empty only when the room for the older horses is
        // used up too.
        offer(week >= 20 ? kAge4Up : kAge5Up, 6);
        if (ages.empty()) return false;
        RaceDraft draft;
        draft.where = SourceLine{"races/overseas-races.tsv", 0, {}};
        draft.kind = kind, draft.week = week, draft.raceClass = raceClass;
        draft.age = ages[Draw(uint32_t(ages.size()))];
        // American races draw from tracks 10..28. The others draw from 30..48, but up to week 12
        // half of them go to track 50, and from week 48 all go to track 29.
        if (side == 0) draft.track = 10 + Draw(19);
        else if (week <= 12) draft.track = Chance(50) ? 50 : 30 + Draw(19);
        else if (week >= 48) draft.track = 29;
        else draft.track = 30 + Draw(19);
        if (!OverseasNameLeft(draft.track, kind)) {
            // The track's words are spent: another track the draw could have given.
            std::vector<uint32_t> tracks;
            for (uint32_t t = side == 0 ? 10 : week >= 48 ? 29 : 30; t <= (side == 0 ? 28u : week >= 48 ? 29u : 48u); ++t)
                if (OverseasNameLeft(t, kind)) tracks.push_back(t);
            if (side == 1 && week <= 12 && OverseasNameLeft(50, kind)) tracks.push_back(50);
            // No name is left on any track open to this week. Returning here, before the race is
            // stored, leaves the counts as they were.
            if (tracks.empty()) return false;
            draft.track = tracks[Draw(uint32_t(tracks.size()))];
        }
        // American races are on dirt in 55 of 100 draws when the track has a dirt course; the
        // others prefer turf. The next line changes over when the chosen course does not exist.
        draft.surface = tracks_[draft.track].course[1] && (side == 0 ? Chance(55) : false) ? 1 : 0;
        if (!tracks_[draft.track].course[draft.surface]) draft.surface ^= 1;
        draft.metres = PickDistance(draft.track, draft.surface, '*');
        draft.sex = Chance(20) ? 2 : 0;
        draft.weight = draft.age == kAge3 ? kWeightAge : Chance(30) ? kWeightHandicap : kWeightGradedWinsFull;
        draft.baseKg = draft.age == kAge3 ? 54 : 56;
        // Rows are the open class, GIII, GII and GI. The GI row is never read, as the calls ask
        // for the first three only.
        static constexpr uint16_t kPrizes[4][3] = {
            {2000, 2400, 2500}, {2500, 3000, 3200}, {3500, 3800, 4000}, {0, 0, 0}};
        draft.prize = PrizeIndexOf(kPrizes[raceClass - kOpen][Draw(3)]);
        draft.field = side == 0 ? 14 : 16;
        draft.openness = 1;
        draft.name = OverseasName(draft);
        generated.push_back(draft);
        // Must point to the copy in the deque, since the local draft ends with the call.
        weeks[week].push_back(&generated.back());
        // Keeps room and plan in step with what was drawn. The callers test remaining before
        // asking for a grade, so it does not fall below 0.
        if (raceClass >= kGrade3)
            ++cards[week][AgeBand(draft.age)][raceClass - kGrade3], --remaining[raceClass - kGrade3];
        return true;
    };
    // Every week's races are numbered from 0 without a gap: fill below its highest fixed number.
    for (uint32_t w = 0; w < kWeeks; ++w) {
        // any tells a highest fixed number of 0 from having none, since only a week with a fixed
        // number has to be filled.
        uint32_t highest = 0;
        bool any = false;
        for (const RaceDraft* draft : weeks[w])
            if (draft->number != kAutoNumber) highest = std::max(highest, draft->number), any = true;
        // A race fixed at number 7 needs at least 8 races in its week. GIIIs are tried first, then
        // GIIs, so the fillers use up the plan where they can; open races take the rest.
        while (any && weeks[w].size() <= highest)
            if (!(remaining[0] && generate(w, kGrade3)) && !(remaining[1] && generate(w, kGrade2)))
                if (!generate(w, kOpen))
                    throw GenerationError("overseas week " + std::to_string(w) + " has no room below its fixed races");
    }
    // The rest of each grade, round by round over the season in a drawn order.
    for (size_t k = season.size(); k > 1; --k) std::swap(season[k - 1], season[Draw(uint32_t(k))]);
    // GIIs are placed before GIIIs. GIs are never drawn, so they must all come from the sources,
    // which the check below confirms.
    for (uint32_t grade : {1u, 0u}) {
        while (remaining[grade]) {
            // Each round adds at most one race per week, which spreads the grade over the season.
            // A round that adds none would be followed by others like it without end, so it stops
            // the generation.
            bool placed = false;
            for (uint32_t w : season)
                if (remaining[grade] && generate(w, kGrade3 + grade)) placed = true;
            if (!placed)
                throw GenerationError("the overseas weeks of kind " + std::to_string(kind) + " have no room for " +
                                      std::to_string(remaining[grade]) + " more races of " +
                                      std::string(kClassTexts[kGrade3 + grade]));
        }
    }
    if (remaining[2])
        throw GenerationError("overseas kind " + std::to_string(kind) + " lacks " + std::to_string(remaining[2]) +
                              " GIs");
    // Numbers: the fixed ones, then the hand-placed races in source order, then the drawn ones.
    for (uint32_t w = 0; w < kWeeks; ++w) {
        // Numbers 0..14, matching the limit of 15 races in a week.
        std::array<bool, 15> used{};
        for (const RaceDraft* draft : weeks[w])
            if (draft->number != kAutoNumber) {
                if (used[draft->number]) throw GenerationError(At(draft->where) + "number taken twice");
                used[draft->number] = true;
            }
        // Moves up over used numbers, so with one race fixed at 1 two others get 0 and 2. There
        // are enough races to leave no gap, thanks to the filling above.
        uint32_t next = 0;
        for (RaceDraft* draft : weeks[w]) {
            if (draft->number != kAutoNumber) continue;
            while (used[next]) ++next;
            draft->number = next;
            used[next] = true;
        }
        for (RaceDraft* draft : weeks[w]) {
            // Names the hand-placed races that came without one, from the names that
            // OverseasNameLeft kept back.
            if (IsNone(draft->name)) draft->name = OverseasName(*draft);
            Place(*draft, kPoolOverseas);
        }
    }
}

// ---- Regional races, series records, and the checks of the whole ------------------------------------

void CalendarBuilder::PlaceRegionalRaces()
{
    for (RaceDraft& draft : regional_) {
        // The day stays at its default 0, so the week alone tells regional races apart.
        draft.number = 0;
        Place(draft, kPoolRegional);
    }
}

// Makes the records that stand for a completed series. It needs the races to be placed already,
// because it copies the record of the last leg.
void CalendarBuilder::WriteSeriesRecords()
{
    RaceSource source(folder_, "series.tsv", {"series", "legs", "record", "record_legs", "name", "short"});
    for (const SourceLine& row : source.Rows()) {
        if (IsNone(source.Text(row, "record"))) continue;
        const uint32_t id = source.Number(row, "record", kRaceCount - 1);
        const std::vector<std::string> legs = source.List(row, "record_legs");
        if (legs.empty()) source.Fail(row, "record_legs", "names no race");
        const uint32_t last = uint32_t(std::stoul(legs.back()));
        // The range is tested first, so that idPlaced_ is not read beyond its end.
        if (last >= kRaceCount || !idPlaced_[last])
            source.Fail(row, "record_legs", "ends with a race the calendar does not hold");
        // The copy below would overwrite a race that has a slot.
        if (idPlaced_[id]) source.Fail(row, "record", "is a race of the calendar");
        // The record of the series: its last leg's conditions and code, a GI whose grade is not
        // shown, in no slot.
        for (const Field& f : kRaceFields) calendar_.races.Set(id, f, calendar_.races.Get(last, f));
        // These three must follow the copy, which has just set them to the last leg's values.
        calendar_.races.Set(id, kRaceClass, kGrade1);
        calendar_.races.Set(id, kRaceGradeHidden, 1);
        calendar_.races.Set(id, kRaceTrialTarget, 0);
        calendar_.SetRaceName(id, ToShiftJis(source.Text(row, "name"), 44, row),
                              ToShiftJis(source.Text(row, "short"), 14, row));
        // Lets CheckCatalogue accept the id and keeps a second series from using the same record.
        idPlaced_[id] = true;
    }
}

// Makes sure the game finds what the fixed-race table promises: each listed id has a record and
// each listed slot holds a race. Id 0 is passed over, as it stays unused.
void CalendarBuilder::CheckCatalogue()
{
    for (uint32_t id : catalogueIds_)
        if (id != 0 && !idPlaced_[id])
            throw GenerationError("races/fixed-races.tsv: " + RaceName(id) + " has no place in the calendar");
    for (uint32_t code : catalogueCodes_) {
        // The code has the period in bits 12..15, the week in 10..11, the number in 6..9, the day
        // in bit 5 and the kind in 3..4. 0x5E48 is period 5, week 3, number 9, day 0, kind 1, so
        // week 5 * 4 + 3 = 23. Kind 3 stands for three race kinds: number 15 marks a regional
        // race, otherwise the day bit tells European from American.
        const uint32_t kind = code >> 3 & 3, number = code >> 6 & 15, day = code >> 5 & 1;
        const uint32_t raceKind = kind < 3       ? kind
                                  : number == 15 ? kRaceKindRegional
                                  : day          ? kRaceKindEuropean
                                                 : kRaceKindAmerican;
        // Regional races were placed at number 0, so the 15 of their code must not be used for the
        // lookup.
        if (calendar_.OpenedRace(raceKind, (code >> 12) * 4 + (code >> 10 & 3), day,
                                 raceKind == kRaceKindRegional ? 0 : number) == kRaceIdNone)
            throw GenerationError("races/fixed-races.tsv: the slot of " + CodeText(code) + " holds no race");
    }
}

// Compares what Place counted with the plan, in both directions: a race too few stops the
// generation just as one too many.
void CalendarBuilder::CheckGradedCounts()
{
    static const char* const kGrades[3] = {"GIII", "GII", "GI"};
    static const char* const kRegions[4] = {"domestic", "American", "European", "regional"};
    for (uint32_t g = 0; g < 3; ++g)
        for (uint32_t r = 0; r < 4; ++r)
            if (gradedCount_[g][r] != kPlanCounts[g][r])
                throw GenerationError("the calendar has " + std::to_string(gradedCount_[g][r]) + " " + kRegions[r] +
                                      " " + kGrades[g] + " races, not " + std::to_string(kPlanCounts[g][r]));
}

// Runs the steps in the order their data needs. Tracks and venues come before the races that refer
// to them, and the fixed-race table before the rows that may claim its ids. All sources are read
// before the first draw, and the checks come last.
Bytes CalendarBuilder::Build()
{
    ReadTracks();
    ReadVenues();
    ReadStandardTimes();
    ReadFixedRaces();
    // Set before the races are read, so neither a hand-placed row nor NewId can take it.
    idTaken_[0] = true;  // record 0 stays unused: it stands last in the big-race list
    ReadCentralRaces();
    ReadRegionalRaces();
    ReadOverseasRaces();
    ReadTemplates();
    ReadWords();

    // The central programme draws first, then America, then Europe. They share one stream, the
    // names and the ids, so another order would make another calendar.
    GenerateCentralProgramme();
    GenerateOverseasProgramme(kRaceKindAmerican);
    GenerateOverseasProgramme(kRaceKindEuropean);
    PlaceRegionalRaces();
    // Must come after all placing and before CheckCatalogue, which also expects the records of the
    // series.
    WriteSeriesRecords();
    CheckCatalogue();
    CheckGradedCounts();
    calendar_.ListGradedRacesInPlanOrder(0);
    return calendar_.Write();
}

}  // namespace

std::vector<OutputFile> MakeRaceCalendar(StageContext& context)
{
    // A new builder for each call, since its sets and counts cannot be used twice.
    CalendarBuilder builder(context.data, context.stream);
    return {OutputFile{kRaceCalendarFileName, builder.Build()}};
}

}  // namespace world
