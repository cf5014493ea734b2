// The stage of the race calendar, FRLDATA5.FRL. It writes a small stand-in calendar until the
// generated one exists: every track named with its kind and courses, the meetings' venues of
// every week, and a few races of each kind, so that the program starts and its plan builds.
#include "race_calendar_writer.h"
#include "stages.h"

namespace world {

namespace {

const SourceLine kHere{"race calendar stand-in", 0, {}};

std::string Sjis(const char* utf8, uint32_t maxBytes) { return ToShiftJis(utf8, maxBytes, kHere); }

struct StandInTrack {
    const char* name;
    uint32_t kind;
};

// Tracks 0..9 central, 10..28 American, 29..50 the rest of the world, 51..66 regional.
std::vector<StandInTrack> Tracks()
{
    std::vector<StandInTrack> tracks = {
        {"京都", kTrackKindKansai}, {"小倉", kTrackKindLocal}, {"札幌", kTrackKindLocal},
        {"中京", kTrackKindLocal},  {"東京", kTrackKindKanto}, {"中山", kTrackKindKanto},
        {"新潟", kTrackKindLocal},  {"函館", kTrackKindLocal}, {"阪神", kTrackKindKansai},
        {"福島", kTrackKindLocal},
    };
    static const std::vector<std::string> numbered = [] {
        std::vector<std::string> names;
        for (int k = 1; k <= 19; ++k) names.push_back("アメリカ" + std::to_string(k));
        for (int k = 1; k <= 2; ++k) names.push_back("アイルランド" + std::to_string(k));
        for (int k = 1; k <= 11; ++k) names.push_back("イギリス" + std::to_string(k));
        for (int k = 1; k <= 5; ++k) names.push_back("フランス" + std::to_string(k));
        return names;
    }();
    for (int k = 0; k < 19; ++k) tracks.push_back({numbered[k].c_str(), kTrackKindUsa});
    tracks.push_back({"香港", kTrackKindHongKong});
    for (int k = 19; k < 37; ++k) tracks.push_back({numbered[k].c_str(), kTrackKindEurope});
    tracks.push_back({"ドイツ", kTrackKindEurope});
    tracks.push_back({"オーストラリア", kTrackKindOceania});
    tracks.push_back({"ドバイ", kTrackKindDubai});
    for (const char* name : {"旭川", "浦和", "大井", "笠松", "金沢", "川崎", "高知", "佐賀", "高崎", "名古屋",
                             "船橋", "水沢", "盛岡", "門別", "園田", "上山"})
        tracks.push_back({name, kTrackKindRegional});
    return tracks;
}

// The meetings' tracks by kind: (first week, last week, track), every other week none.
struct VenueRun {
    uint32_t kind, first, last, track;
};
const VenueRun kVenues[] = {
    {0, 0, 3, 5},   {0, 4, 7, 4},   {0, 8, 15, 5},  {0, 16, 23, 4}, {0, 24, 27, 9},  {0, 28, 35, 6},
    {0, 36, 39, 5}, {0, 40, 47, 4}, {0, 48, 51, 5}, {1, 0, 7, 0},   {1, 8, 15, 8},   {1, 16, 19, 0},
    {1, 20, 23, 3}, {1, 24, 27, 8}, {1, 28, 35, 1}, {1, 36, 39, 8}, {1, 40, 47, 0},  {1, 48, 51, 8},
    {2, 4, 7, 1},   {2, 9, 12, 3},  {2, 16, 19, 6}, {2, 23, 30, 7}, {2, 31, 38, 2},  {2, 39, 46, 9},
    {2, 47, 50, 3},
};

uint32_t VenueOf(uint32_t kind, uint32_t week)
{
    for (const VenueRun& run : kVenues)
        if (run.kind == kind && week >= run.first && week <= run.last) return run.track;
    return kTrackNone;
}

struct StandInRace {
    uint16_t id;
    uint32_t kind, week, day, number;
    const char* name;
    const char* shortName;
    uint32_t raceClass, surface, distanceIndex, ageCondition, prizeIndex, track;
};
// A race's track: for the meetings the venue of its week, else its own.
constexpr uint32_t kVenue = kTrackNone;
const StandInRace kRaces[] = {
    {1123, kRaceKindKanto, 51, 1, 9, "有馬記念", "有馬記念", 10, 0, 18, 2, 61, kVenue},
    {828, kRaceKindKansai, 25, 1, 9, "宝塚記念", "宝塚記念", 10, 0, 15, 2, 57, kVenue},
    {1200, kRaceKindKanto, 51, 0, 9, "中山冬ステークス", "中山冬Ｓ", 9, 1, 7, 2, 40, kVenue},
    {1201, kRaceKindKansai, 25, 0, 9, "阪神夏ステークス", "阪神夏Ｓ", 8, 0, 9, 2, 30, kVenue},
    {2000, kRaceKindKanto, 0, 0, 1, "３歳新馬", "新馬", 0, 0, 7, 0, 2, kVenue},
    {2001, kRaceKindKanto, 0, 0, 2, "３歳未勝利", "未勝利", 1, 1, 9, 0, 1, kVenue},
    {2002, kRaceKindKansai, 0, 1, 0, "４歳以上５００万下", "５００万下", 2, 0, 13, 2, 8, kVenue},
    {2003, kRaceKindLocal, 31, 0, 0, "３歳未勝利", "未勝利", 1, 0, 4, 0, 1, kVenue},
    {2004, kRaceKindLocal, 31, 1, 9, "札幌記念", "札幌記念", 9, 0, 13, 2, 45, kVenue},
    {395, kRaceKindAmerican, 44, 0, 0, "ＢＣクラシック", "ＢＣクラシック", 10, 1, 13, 2, 60, 10},
    {396, kRaceKindAmerican, 44, 0, 1, "ＢＣターフ", "ＢＣターフ", 10, 0, 17, 2, 58, 11},
    {400, kRaceKindAmerican, 20, 0, 0, "アメリカンステークス", "アメリカンＳ", 8, 1, 9, 2, 34, 12},
    {500, kRaceKindEuropean, 39, 0, 0, "ヨーロッパ大賞", "ヨーロッパ大賞", 10, 0, 17, 2, 62, 43},
    {501, kRaceKindEuropean, 39, 0, 1, "ヨーロッパステークス", "ヨーロッパＳ", 9, 0, 13, 2, 45, 33},
    {1214, kRaceKindRegional, 51, 0, 0, "地方大賞典", "地方大賞典", 10, 1, 13, 2, 40, 53},
    {1215, kRaceKindRegional, 44, 0, 0, "地方記念", "地方記念", 8, 1, 9, 2, 20, 51},
};

}  // namespace

std::vector<OutputFile> MakeRaceCalendar(StageContext&)
{
    RaceCalendar calendar;

    const std::vector<StandInTrack> tracks = Tracks();
    for (uint32_t t = 0; t < tracks.size(); ++t) {
        calendar.tracks.SetText(t, kTrackName, Sjis(tracks[t].name, kTrackName.size - 1));
        calendar.tracks.Set(t, kTrackKind, tracks[t].kind);
        for (uint32_t surface = 0; surface < 2; ++surface) {
            calendar.tracks.Set(t, FieldAt(kTrackCourseOrientation, 2, surface), 1);
            calendar.tracks.Set(t, FieldAt(kTrackStraight, 2, surface), 30);
        }
    }
    for (const VenueRun& run : kVenues)
        for (uint32_t w = run.first; w <= run.last; ++w) calendar.SetVenue(run.kind, w, run.track);

    for (const StandInRace& r : kRaces) {
        const uint16_t code = calendar.Open(r.kind, r.week, r.day, r.number, r.id);
        const bool central = r.kind <= kRaceKindLocal, graded = r.raceClass >= 8;
        calendar.SetRaceName(r.id, Sjis(r.name, 44), Sjis(r.shortName, 14));
        auto set = [&](const Field& f, uint32_t v) { calendar.races.Set(r.id, f, v); };
        set(kRaceRecordCode, code);
        set(kRaceClass, r.raceClass);
        set(kRaceSurface, r.surface);
        set(kRaceDistanceIndex, r.distanceIndex);
        set(kRaceAgeCondition, r.ageCondition);
        set(kRacePrizeIndex, r.prizeIndex);
        set(kRaceTrack, r.track == kVenue ? VenueOf(r.kind, r.week) : r.track);
        set(kRaceFieldSizeCode, 2);
        set(kRaceWeightRule, graded ? 0 : 1);
        set(kRaceBaseWeight, graded ? 9 : 7);
        set(kRaceMixed, central && !graded);
        set(kRaceOpenness, central ? 0 : 1);
        set(kRaceOrganiser, central ? 0 : r.kind == kRaceKindRegional ? 2 : 1);
    }
    // Record 0 stays unused: it fills the graded positions the stand-in leaves empty.
    calendar.ListGradedRacesInPlanOrder(0);
    return {OutputFile{kRaceCalendarFileName, calendar.Write()}};
}

}  // namespace world
