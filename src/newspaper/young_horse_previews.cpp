// The young-horse previews: who the week's preview is about, and its section on the feature page.
#include "newspaper/young_horse_previews.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "framework/canvas.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/utility.h"
#include "newspaper/feature_layout.h"
#include "newspaper/newspaper_viewer.h"
#include "newspaper/picture_cards.h"
#include "newspaper/weekly_features.h"
#include "ui/font_table.h"
#include "ui/message_engine.h"

namespace {

// Chooses up to three young horses to present for the coming week and later draws them with cards
// and text. BuildWeekPreview turns the week number into one builder call; the builders rank horses
// by prospect score, fill the preview block in the feature record and finish by setting the
// headline and the section height. A positive height is what tells the drawing side that a preview
// exists. DrawPreviewSection chooses its layout from the current week, one lower than the number
// the builders were given, so the two week tables have to be changed together.
constexpr uint32_t kPreviewDomesticDetailed = 0xB0000000;  // ids 0..2899, racing
constexpr uint32_t kPreviewDomesticShort = 0x70000000;     // ids 4500..8099
constexpr uint32_t kPreviewAgeBit3 = 1u << 19, kPreviewAgeBit4 = 1u << 18;
constexpr uint32_t kPreviewHomeOwners = 0xB0000000;        // owners 0..57 of Kanto and Kansai
constexpr uint32_t kPreviewDomesticStud = 0x80000000;
constexpr uint16_t kPreviewNoOwner = 238, kPreviewNoStallion = 450;
constexpr int32_t kPreviewHeading = 255;
constexpr uint32_t kPreviewNewcomerKind = 8, kPreviewSingleKind = 9;
constexpr int32_t kPreviewTextBuffer = 1024;

using PreviewRanked = std::vector<std::pair<uint32_t, uint16_t>>;  // key, horse

// Descending by key; equal keys keep the list's (ascending id) order.
void SortPreviewDescending(PreviewRanked& r)
{
    std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
}

std::vector<uint16_t> ListPreviewHorses(uint32_t flags)
{
    // Room for every id, then cut to the count the query returns.
    std::vector<uint16_t> ids(kRaceHorseNone + 1);
    ids.resize(ListRaceHorses(flags, ids.data()));
    return ids;
}

// The domestic age-3 horses of the detailed table.
std::vector<uint16_t> ListPreviewCrop() { return ListPreviewHorses(kPreviewDomesticDetailed | kPreviewAgeBit3); }

// Dereferences the feature record without a check, so each builder tests v.feature before calling
// it.
PreviewBlock& PreviewOf(NewspaperViewer& v) { return v.feature->preview; }

// Resets only the places and their keys; the owner, the stallion and the texts stay as they were.
void ClearPreviewHorses(PreviewBlock& p)
{
    for (int i = 0; i < 3; ++i) {
        p.horses[i] = kPreviewNoHorse;
        p.keys[i] = 0;
    }
}

// The first three of the ranked list into the block, with their keys when asked.
void StorePreviewHorses(PreviewBlock& p, const PreviewRanked& r, size_t from, bool keys)
{
    // `from` is the first place to fill, while the list is read from its own start. With from = 1
    // and a list of two, places 1 and 2 are filled and place 0 is kept; with from = 3 or more
    // nothing is stored.
    for (size_t i = from; i < 3 && i - from < r.size(); ++i) {
        p.horses[i] = r[i - from].second;
        p.keys[i] = keys ? int32_t(r[i - from].first) : 0;
    }
}

PreviewRanked RankPreviewOffspring(const std::vector<uint16_t>& crop, uint32_t stallion)
{
    PreviewRanked r;
    for (uint16_t h : crop)
        if (GetRaceHorseSire(h) == stallion) r.push_back({GetProspectScore(h), h});
    SortPreviewDescending(r);
    return r;
}

// What every builder does once it has its horses: the headline's subjects, slot 7 pointing
// below the weekly feature, and the section's height.
int FinishPreview(NewspaperViewer& v, PreviewBlock& p, int32_t m1, int32_t m2, int32_t m3, uint32_t layout, int kind)
{
    // Places are filled from the front, so an empty first place means no horse was found.
    // Returning here leaves the headline and the section height untouched.
    if (p.horses[0] >= kPreviewNoHorse) return 0;
    p.headline = m1;
    p.text1 = m2;
    p.text2 = m3;
    g_MessageEngine.SetRaceHorseSubject(p.horses[0], 0);
    // The headline's second subject: 0 takes the first horse's score, 1 its owner, and any other
    // value the stallion, which the caller must already have stored in the block.
    switch (kind) {
    case 0: g_MessageEngine.SetNumber(uint32_t(p.keys[0]), 0); break;
    case 1: g_MessageEngine.SetOwnerSubject(GetRaceHorseOwner(p.horses[0]), 0); break;
    default: g_MessageEngine.SetStallionSubject(p.stallion, 0); break;
    }
    // Scrolls to the preview's top, just under the weekly feature. GatherWeeklyFeature replaces
    // this target when no milestone section follows.
    v.SetHeadline(kHeadlineSchedule, 2, GetMessageText(MessageId(m1)), v.featureHeight + 16);
    v.scheduleHeight = GetFeatureSectionHeight(layout);
    return 1;
}

bool IsNewcomerCandidate(uint32_t h, uint32_t trackA, uint32_t meetingA, uint32_t trackB, uint32_t meetingB)
{
    // A newcomer has not started yet and is entered for a regular race in one of the given
    // meetings.
    if (GetRaceHorseStartCount(h) != 0) return false;
    const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
    if (!IsRaceCodeRegular(next)) return false;
    // Meeting 5 stands for no second meeting; the test skips the lookup, whatever track comes with
    // it.
    return IsRaceInMeeting(next, trackA, meetingA) || (meetingB <= 4 && IsRaceInMeeting(next, trackB, meetingB));
}

PreviewRanked RankNewcomers(uint32_t flags, uint32_t trackA, uint32_t meetingA, uint32_t trackB, uint32_t meetingB)
{
    PreviewRanked r;
    for (uint16_t h : ListPreviewHorses(flags))
        if (IsNewcomerCandidate(h, trackA, meetingA, trackB, meetingB)) r.push_back({GetProspectScore(h), h});
    SortPreviewDescending(r);
    return r;
}

// The domestic stallions in service with their age-3 runners counted: (stallion, count) in id order.
std::vector<std::pair<uint16_t, uint32_t>> ListPreviewSires(const std::vector<uint16_t>& crop)
{
    std::vector<uint16_t> stallions(kStallionNone + 1);
    stallions.resize(ListStallions(kPreviewDomesticStud, stallions.data()));
    // One pass over the crop counts the runners of all sires, indexed by stallion id. Sires
    // outside the domestic list are counted too but are left out of the result below.
    std::vector<uint32_t> counts(kStallionNone + 1, 0);
    for (uint16_t h : crop) {
        const uint32_t s = GetRaceHorseSire(h);
        if (s < kStallionNone) ++counts[s];
    }
    std::vector<std::pair<uint16_t, uint32_t>> out;
    // Stallions without runners are returned with a count of 0, so the callers set their own
    // minimum.
    for (uint16_t s : stallions) out.push_back({s, counts[s]});
    return out;
}

int FinishSirePreview(NewspaperViewer& v, PreviewBlock& p, const std::vector<uint16_t>& crop, uint16_t stallion,
                      uint32_t count, int32_t m1, int32_t m2, int32_t m3, uint32_t layout)
{
    // The stallion has to be in the block before FinishPreview, which reads it for the headline.
    p.stallion = stallion;
    p.offspring = int32_t(count);
    ClearPreviewHorses(p);
    StorePreviewHorses(p, RankPreviewOffspring(crop, stallion), 0, false);
    if (FinishPreview(v, p, m1, m2, m3, layout, 2)) return 1;
    // Taking the stallion back makes the sire layouts draw nothing.
    p.stallion = kPreviewNoStallion;
    return 0;
}

}  // namespace

uint32_t GetProspectScore(uint32_t horse)
{
    // Five traits weigh seven times each, speed once, and the sire's fee adds a fiftieth of its
    // value. Traits of 10 each, speed 60 and a fee of 500 give 350 + 60 + 10 = 420; a fee below 50
    // adds nothing.
    const uint32_t sum = GetRaceHorseGuts2(horse) + GetRaceHorseTemperament2(horse) + GetRaceHorseGuts(horse) +
                         GetRaceHorseFlexibility2(horse) + GetRaceHorseFlexibility(horse);
    uint32_t score = 7 * sum + GetRaceHorseSpeed(horse) + GetStallionStudFee(GetRaceHorseSire(horse)) / 50;
    // Only horses of the detailed table get these points, so scores from the two tables are not on
    // one scale; BuildNewcomerPreview ranks them apart.
    if (horse < kDetailedRaceHorseCount) score += GetRaceHorseReputation(horse) + GetBroodmarePrice(GetRaceHorseDam(horse)) / 200;
    return score;
}

int BuildNewcomerPreview(NewspaperViewer& v, uint32_t trackA, uint32_t meetingA, uint32_t trackB, uint32_t meetingB,
                         uint32_t ageClass, int32_t m1, int32_t m2, int32_t m3, uint32_t layout)
{
    if (!v.feature || (ageClass != 3 && ageClass != 4)) return 0;
    const uint32_t age = ageClass == 3 ? kPreviewAgeBit3 : kPreviewAgeBit4;
    PreviewBlock& p = PreviewOf(v);
    ClearPreviewHorses(p);
    const PreviewRanked detailed = RankNewcomers(kPreviewDomesticDetailed | age, trackA, meetingA, trackB, meetingB);
    StorePreviewHorses(p, detailed, 0, true);
    // The short table only fills the places the detailed one left. With one detailed horse it
    // takes places 1 and 2, even if its horses score higher than the one in place 0.
    if (detailed.size() < 3)
        StorePreviewHorses(p, RankNewcomers(kPreviewDomesticShort | age, trackA, meetingA, trackB, meetingB),
                           detailed.size(), true);
    return FinishPreview(v, p, m1, m2, m3, layout, 0);
}

int BuildProspectPreview(NewspaperViewer& v, uint32_t rotation, int32_t m1, int32_t m2, int32_t m3, uint32_t layout)
{
    if (!v.feature || rotation > 2) return 0;
    PreviewBlock& p = PreviewOf(v);
    ClearPreviewHorses(p);
    PreviewRanked r;
    for (uint16_t h : ListPreviewCrop()) r.push_back({GetProspectScore(h), h});
    SortPreviewDescending(r);
    // Over three weeks with an unchanged ranking, the rotations share out the best nine without
    // repeats: 0 takes places 1, 4, 7, then 1 takes 2, 5, 8, and 2 takes 3, 6, 9. A rotation of 3
    // would repeat horses, hence the limit above.
    for (uint32_t i = 0; i < 3; ++i) {
        const size_t at = rotation + 3 * i;  // places rotation + 1, + 4, + 7 counted from 1
        if (at < r.size()) {
            p.horses[i] = r[at].second;
            p.keys[i] = int32_t(r[at].first);
        }
    }
    return FinishPreview(v, p, m1, m2, m3, layout, 0);
}

int BuildOwnerProspectPreview(NewspaperViewer& v, uint32_t row, int32_t m1, int32_t m2, int32_t m3, uint32_t layout)
{
    if (!v.feature) return 0;
    PreviewBlock& p = PreviewOf(v);
    const std::vector<uint16_t> crop = ListPreviewCrop();
    std::vector<uint32_t> counts(kOwnerNone + 1, 0);
    for (uint16_t h : crop) {
        const uint32_t o = GetRaceHorseOwner(h);
        if (o < kOwnerNone) ++counts[o];
    }
    std::vector<uint16_t> owners(kOwnerNone + 1);
    owners.resize(ListOwners(kPreviewHomeOwners, owners.data()));
    std::vector<std::pair<uint32_t, uint16_t>> ranked;
    // An owner needs three horses in the crop, so the list built below fills all three places.
    for (uint16_t o : owners)
        if (counts[o] >= 3) ranked.push_back({GetOwnerRankHistory(o, 0), o});
    // Last year's best first, the unranked (255) last.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // A row past the list has no owner: nothing is stored (the none owner would match every horse).
    if (row >= ranked.size()) return 0;
    const uint16_t owner = ranked[row].second;
    ClearPreviewHorses(p);
    p.owner = owner;
    PreviewRanked r;
    for (uint16_t h : crop)
        if (GetRaceHorseOwner(h) == owner) r.push_back({GetProspectScore(h), h});
    SortPreviewDescending(r);
    // The horses are ranked by score, but their keys are stored as 0.
    StorePreviewHorses(p, r, 0, false);
    return FinishPreview(v, p, m1, m2, m3, layout, 1);
}

int BuildSireCropPreview(NewspaperViewer& v, uint32_t row, int32_t m1, int32_t m2, int32_t m3, uint32_t layout)
{
    if (!v.feature) return 0;
    PreviewBlock& p = PreviewOf(v);
    // Cleared before the early returns, so that no stallion from before stays in the block.
    p.stallion = kPreviewNoStallion;
    const std::vector<uint16_t> crop = ListPreviewCrop();
    std::vector<std::pair<uint16_t, uint32_t>> candidates, players;
    for (const auto& c : ListPreviewSires(crop))
        if (c.second > 2 && GetStallionStudYears(c.first) > 4) {
            // Only sires with at least three runners and five years at stud get here.
            candidates.push_back(c);
            if (IsStallionAtPlayerFarm(c.first)) players.push_back(c);
        }
    if (candidates.empty()) return 0;
    const uint32_t w = GetCurrentWeekIndex();
    if (!players.empty()) {
        // Spreads the player's stallions over the weeks and ignores row. Weeks 16 to 19 give 24,
        // 25, 26 and 27 plus 12 times the year, so two stallions take turns: first, second, first,
        // second.
        const auto& pick = players[(w % 4 + 6 * (w / 4) + 12 * GetGameYear()) % players.size()];
        return FinishSirePreview(v, p, crop, pick.first, pick.second, m1, m2, m3, layout);
    }
    // The stored rank counts from 0. Row 0 matches ranks 1, 6, 11 and so on, row 3 matches 4, 9,
    // 14; with rows 0 to 3 a rank divisible by 5 is never chosen. The first match in id order is
    // taken, not the best ranked.
    for (const auto& c : candidates)
        if ((GetStallionRankHistory(c.first, 0) + 1) % 5 == row + 1)
            return FinishSirePreview(v, p, crop, c.first, c.second, m1, m2, m3, layout);
    return 0;
}

int BuildFirstCropPreview(NewspaperViewer& v, uint32_t row, int32_t m1, int32_t m2, int32_t m3, uint32_t layout)
{
    if (!v.feature) return 0;
    PreviewBlock& p = PreviewOf(v);
    p.stallion = kPreviewNoStallion;
    const std::vector<uint16_t> crop = ListPreviewCrop();
    std::vector<std::pair<uint16_t, uint32_t>> byFee;
    // Exactly three years at stud, against more than four in BuildSireCropPreview: a stallion with
    // four is in neither preview.
    for (const auto& c : ListPreviewSires(crop))
        if (c.second > 2 && GetStallionStudYears(c.first) == 3) byFee.push_back(c);
    // Highest fee first; equal fees keep the id order.
    std::stable_sort(byFee.begin(), byFee.end(),
                     [](const auto& a, const auto& b) { return GetStallionStudFee(a.first) > GetStallionStudFee(b.first); });
    std::vector<std::pair<uint16_t, uint32_t>> players;
    for (const auto& c : byFee)
        if (IsStallionAtPlayerFarm(c.first)) players.push_back(c);
    const std::vector<std::pair<uint16_t, uint32_t>>* from = &byFee;
    size_t at = row;
    // With two or more stallions at the player's farm both rows come from them. With just one, row
    // 0 tells of it and row 1 takes the second of the whole fee list, whichever farm that one
    // stands at. With none, row counts through the fee list.
    if (players.size() >= 2) from = &players;
    else if (players.size() == 1) {
        if (row == 0) from = &players;
        else at = 1;
    }
    // Too few first-crop sires for this row: no preview this week.
    if (at >= from->size()) return 0;
    const auto& pick = (*from)[at];
    return FinishSirePreview(v, p, crop, pick.first, pick.second, m1, m2, m3, layout);
}

void BuildWeekPreview(NewspaperViewer& v, uint32_t n)
{
    // One row for each newcomer week: n is the coming week, m1 the headline's message with the two
    // texts right after it, and layout the section kind that gives the height. Track 67 with
    // meeting 5 means there is no second meeting.
    struct Meeting {
        uint32_t n, trackA, meetingA, trackB, meetingB, age;
        int32_t m1;
        uint32_t layout;
    };
    // In kMeetingStarts each row's meetings begin at n - 1, the week index from which
    // GatherWeeklyFeature asks for n. Row 29 names meeting 1 of tracks 6 and 1; both start at 28
    // and cover weeks 28 to 31.
    static const Meeting kMeetings[] = {
        {5, 4, 0, 0, 1, 4, 23046, 8},   {24, 7, 0, 67, 5, 3, 23093, 8}, {28, 7, 1, 67, 5, 3, 23098, 8},
        {29, 6, 1, 1, 1, 3, 23103, 8},  {32, 2, 0, 67, 5, 3, 23108, 8}, {33, 6, 2, 1, 2, 3, 23113, 8},
        {36, 2, 1, 67, 5, 3, 23118, 8}, {37, 5, 3, 8, 3, 3, 23123, 8},  {40, 9, 1, 67, 5, 3, 23128, 9},
        {41, 4, 3, 0, 3, 3, 23131, 8},  {44, 9, 2, 67, 5, 3, 23136, 9}, {45, 4, 4, 0, 4, 3, 23139, 8},
        {48, 3, 2, 67, 5, 3, 23144, 9}, {49, 5, 4, 8, 4, 3, 23147, 8}};
    for (const Meeting& m : kMeetings)
        if (m.n == n) {
            BuildNewcomerPreview(v, m.trackA, m.meetingA, m.trackB, m.meetingB, m.age, m.m1, m.m1 + 1, m.m1 + 2, m.layout);
            return;
        }
    if (n < 9 || n > 22) return;
    // The youngest crop's weeks: three messages a week from 23051.
    const int32_t m1 = 23051 + 3 * int32_t(n - 9);
    // The second argument starts again from 0 in each group: rotations 0 to 2, owner rows 0 to 4,
    // sire rows 0 to 3 and first-crop rows 0 and 1.
    if (n <= 11) BuildProspectPreview(v, n - 9, m1, m1 + 1, m1 + 2, 8);
    else if (n <= 16) BuildOwnerProspectPreview(v, n - 12, m1, m1 + 1, m1 + 2, 8);
    else if (n <= 20) BuildSireCropPreview(v, n - 17, m1, m1 + 1, m1 + 2, 8);
    else BuildFirstCropPreview(v, n - 21, m1, m1 + 1, m1 + 2, 8);
}

// ---- The section --------------------------------------------------------------------------------

namespace {

enum class PreviewDrawer { None, Newcomers, OneNewcomer, Plain, Owner, SireRank, Sire };

// Takes the week of reading, so the row for n = 40 is drawn in week 39. The weeks with OneNewcomer
// are those whose rows carry layout 9; if the two disagreed, the height stored by the builder
// would not be the height drawn.
PreviewDrawer PreviewDrawerOfWeek(uint32_t w)
{
    switch (w) {
    case 4: case 23: case 27: case 28: case 31: case 32: case 35: case 36: case 40: case 44: case 48:
        return PreviewDrawer::Newcomers;
    case 39: case 43: case 47: return PreviewDrawer::OneNewcomer;
    case 8: case 9: case 10: return PreviewDrawer::Plain;
    case 11: case 12: case 13: case 14: case 15: return PreviewDrawer::Owner;
    case 16: case 17: case 18: case 19: return PreviewDrawer::SireRank;
    case 20: case 21: return PreviewDrawer::Sire;
    default: return PreviewDrawer::None;
    }
}

bool HasPreviewHorse(const PreviewBlock& p, int i) { return p.horses[i] < kPreviewNoHorse; }

void DrawPreviewHead(Canvas* c, int32_t top, const PreviewBlock& p)
{
    g_ImageCache.DrawImage(kPreviewHeading, 8, top, 4, c, 1);
    DrawFeatureHeadline(c, 16, top, GetMessageText(MessageId(p.headline)));
    // The text font stays selected for the rest of the section; DrawPreviewSection puts the
    // default back.
    SelectFont(kFeatureTextFont);
}

void DrawPreviewRow(Canvas* c, int32_t top, const PreviewBlock& p)
{
    // Cards stand at x 16, 176 and 336 with 24 between them. An empty place leaves its gap, and
    // the others do not move up.
    for (int i = 0; i < 3; ++i)
        if (HasPreviewHorse(p, i)) DrawFeatureHorseCard(c, Rect(16 + 160 * i, top + 224, 136, 104), p.horses[i], 1, 1);
}

// Text 2 begins on a line of its own: each text fits five lines, so the two fill the box's ten.
int32_t JoinPreviewTexts(char* text, int32_t n)
{
    // Adds the break only if it and the terminator still fit. A text of length 3 without a break
    // at its end becomes 4 long; an empty one stays empty, so text 2 then starts the box.
    if (n > 0 && text[n - 1] != '\n' && n + 1 < kPreviewTextBuffer) {
        text[n++] = '\n';
        text[n] = 0;
    }
    return n;
}

// Text 1 and text 2, each a format with the track's name, one after the other.
void PrintNewcomerText(Canvas* c, int32_t top, uint32_t kind, const PreviewBlock& p, const char* track)
{
    char text[kPreviewTextBuffer];
    int32_t n = FormatToBuffer(text, GetMessageText(MessageId(p.text1)), track);
    // A failed format counts as an empty first text, so that n can be used as an offset.
    if (n < 0) n = 0;
    n = JoinPreviewTexts(text, n);
    char second[kPreviewTextBuffer / 2];
    FormatToBuffer(second, GetMessageText(MessageId(p.text2)), track);
    StrCopyN(text + n, second, uint32_t(sizeof text - 1 - size_t(n)));
    DrawFeatureText(c, top, kind, 0, text);
}

int32_t DrawNewcomerSection(Canvas* c, int32_t top, const PreviewBlock& p, bool single)
{
    const uint32_t kind = single ? kPreviewSingleKind : kPreviewNewcomerKind;
    // Number 0 is the score here, for the headline alone. The loop below overwrites it with the
    // week of the meeting for the texts, so the head has to be drawn before that loop.
    g_MessageEngine.SetRaceHorseSubject(p.horses[0], 0);
    g_MessageEngine.SetNumber(uint32_t(p.keys[0]), 0);
    DrawPreviewHead(c, top, p);
    if (single) g_MessageEngine.SetMareSubject(GetRaceHorseDam(p.horses[0]), 0);
    for (uint32_t i = 0; i < 3; ++i) {
        if (!HasPreviewHorse(p, int(i))) continue;
        const uint32_t h = p.horses[i];
        const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
        g_MessageEngine.SetRaceHorseSubject(h, i);
        // Slots 0 to 2 hold the week within the meeting of each horse's next race, counted from 1.
        g_MessageEngine.SetNumber(GetMeetingWeek(GetRaceCodeKind(next), GetRaceCodePeriod(next), GetRaceCodeWeek(next)) + 1, i);
        g_MessageEngine.SetStallionSubject(GetRaceHorseSire(h), i);
        g_MessageEngine.SetTrainerSubject(GetRaceHorseTrainer(h), i);
        g_MessageEngine.SetOwnerSubject(GetRaceHorseOwner(h), i);
        g_MessageEngine.SetRaceSubject(RaceCodeToIndex(next), i);
        if (!single) g_MessageEngine.SetMareSubject(GetRaceHorseDam(h), i);
    }
    // Slots 0 to 2 are taken, so the race classes of the second and third horse go to 3 and 4. The
    // first horse's class is not passed.
    for (uint32_t i = 1; i < 3; ++i)
        if (HasPreviewHorse(p, int(i)))
            g_MessageEngine.SetNumber(GetRaceClass(RaceCodeToIndex(uint16_t(GetRaceHorseNextRace(p.horses[i])))) + 1, i + 2);
    // Both texts get the track of the first horse's race, though with two meetings the other
    // horses may be entered at the other track.
    const char* track = GetTrackName(GetRaceCodeTrack(uint16_t(GetRaceHorseNextRace(p.horses[0]))));
    PrintNewcomerText(c, top, kind, p, track);
    // The single layout shows just the first horse's card; any others found serve only as subjects
    // for the text.
    if (single) DrawFeatureHorseCard(c, Rect(16, top + 56, 136, 104), p.horses[0], 1, 1);
    else DrawPreviewRow(c, top, p);
    return GetFeatureSectionHeight(kind);
}

void SetTrioHorseSubjects(const PreviewBlock& p, bool full)
{
    for (uint32_t i = 0; i < 3; ++i) {
        if (!HasPreviewHorse(p, int(i))) continue;
        const uint32_t h = p.horses[i];
        g_MessageEngine.SetRaceHorseSubject(h, i);
        g_MessageEngine.SetOwnerSubject(GetRaceHorseOwner(h), i);
        g_MessageEngine.SetTrainerSubject(GetRaceHorseTrainer(h), i);
        // The sire sections stop here: number slots 0 and 1 and stallion slot 0 already hold the
        // sire's own figures and name, which the lines below would overwrite.
        if (!full) continue;
        g_MessageEngine.SetNumber(uint32_t(p.keys[i]), i);
        g_MessageEngine.SetStallionSubject(GetRaceHorseSire(h), i);
        g_MessageEngine.SetMareSubject(GetRaceHorseDam(h), i);
    }
}

int32_t DrawTrioSection(Canvas* c, int32_t top, const PreviewBlock& p, PreviewDrawer d)
{
    const bool sire = d == PreviewDrawer::SireRank || d == PreviewDrawer::Sire;
    // A height of 0 also keeps DrawPreviewSection from drawing a frame.
    if (sire && p.stallion >= kPreviewNoStallion) return 0;
    if (d == PreviewDrawer::Owner) g_MessageEngine.SetOwnerSubject(GetRaceHorseOwner(p.horses[0]), 0);
    if (sire) g_MessageEngine.SetStallionSubject(p.stallion, 0);
    g_MessageEngine.SetRaceHorseSubject(p.horses[0], 0);
    // The headline gets the same second subject as in FinishPreview: the stallion for the sire
    // sections, the score or the owner for the others.
    if (!sire) g_MessageEngine.SetNumber(uint32_t(p.keys[0]), 0);
    DrawPreviewHead(c, top, p);
    if (sire) {
        g_MessageEngine.SetStallionSubject(p.stallion, 0);
        g_MessageEngine.SetNumber(uint32_t(p.offspring), 0);
        // The stored rank counts from 0, the printed one from 1.
        if (d == PreviewDrawer::SireRank) g_MessageEngine.SetNumber(GetStallionRankHistory(p.stallion, 0) + 1, 1);
        SetTrioHorseSubjects(p, false);
    } else {
        if (d == PreviewDrawer::Owner) g_MessageEngine.SetOwnerSubject(GetRaceHorseOwner(p.horses[0]), 0);
        SetTrioHorseSubjects(p, true);
    }
    char text[kPreviewTextBuffer];
    // These texts take no track name, so they are copied as they are instead of being used as
    // formats.
    StrCopyN(text, GetMessageText(MessageId(p.text1)), sizeof text - 1);
    const size_t n = size_t(JoinPreviewTexts(text, int32_t(StrLen(text))));
    StrCopyN(text + n, GetMessageText(MessageId(p.text2)), uint32_t(sizeof text - 1 - n));
    // The layout is fixed at 8, the value BuildWeekPreview passes for weeks 9 to 22, so the height
    // drawn agrees with the one stored.
    DrawFeatureText(c, top, kPreviewNewcomerKind, 0, text);
    DrawPreviewRow(c, top, p);
    return GetFeatureSectionHeight(kPreviewNewcomerKind);
}

}  // namespace

int32_t DrawPreviewSection(NewspaperViewer& v, int32_t top)
{
    // No builder stored a preview this opening (its height is set only with one).
    if (!v.feature || v.scheduleHeight <= 0) return 0;
    const PreviewBlock& p = v.feature->preview;
    if (!HasPreviewHorse(p, 0)) return 0;
    Canvas* c = v.PageCanvas();
    const PreviewDrawer d = PreviewDrawerOfWeek(GetCurrentWeekIndex());
    int32_t height = 0;
    switch (d) {
    // Leaves before any font is selected, so there is nothing to restore.
    case PreviewDrawer::None: return 0;
    case PreviewDrawer::Newcomers: height = DrawNewcomerSection(c, top, p, false); break;
    case PreviewDrawer::OneNewcomer: height = DrawNewcomerSection(c, top, p, true); break;
    default: height = DrawTrioSection(c, top, p, d); break;
    }
    RestoreDefaultFont();
    // The frame needs the final height, so it comes last, and a section that drew nothing gets
    // none.
    if (height > 0) DrawFeatureSectionFrame(c, top, height);
    return height;
}
