// The weekly switch: the week's feature gatherer, the schedule feature of the coming week and
// the win-milestone story; and what the gatherers share.
#include "newspaper/weekly_features.h"

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/stallions.h"
#include "framework/random.h"
#include "newspaper/newspaper_viewer.h"
#include "newspaper/week_gatherers.h"
#include "newspaper/win_milestone.h"
#include "newspaper/young_horse_previews.h"
#include "ui/message_engine.h"

namespace {

// Gathers the page's stories in a fixed order: the week's own feature, then the preview for the
// coming week, then the milestone. The order matters because later headlines scroll to targets
// computed from the heights the earlier stories left in the viewer. The searches for a new
// stallion or broodmare draw ties under a date seed, then put back both the random state and the
// shared query result they overwrote.
constexpr uint32_t kNoMeeting = 255;
// Rows are tracks, columns meetings, values the first of a meeting's four weeks counted from 0;
// 255 fills the places of meetings a track does not have.
constexpr uint8_t kMeetingStarts[10][5] = {
    {0, 4, 16, 40, 44},   {4, 28, 32, 255, 255}, {31, 35, 255, 255, 255}, {9, 20, 47, 255, 255}, {4, 16, 20, 40, 44},
    {0, 8, 12, 36, 48},   {16, 28, 32, 255, 255}, {23, 27, 255, 255, 255}, {8, 12, 24, 36, 48}, {24, 39, 43, 255, 255}};
// Three titles a season, one for each remainder of the year by 3: week 21 (b = 1) with remainder 2
// reads entry 5, 30027.
constexpr uint32_t kSeasonalTitles[12] = {30000, 30012, 30024, 30003, 30015, 30027, 30006, 30018, 30030, 30009, 30021, 30033};
constexpr uint32_t kQueryDomesticStud = 1u << 31;
constexpr uint32_t kSeasonalLayout = 5;

// The gatherers' key of the candidate: a zero price still counts.
uint32_t NewStallionKey(uint32_t s)
{
    if (GetStallionStudYears(s) != 0 || GetStallionBirthCountry(s) != 0) return 0;
    const uint32_t fee = GetStallionStudFee(s);
    return fee ? fee : 1;
}

uint32_t NewBroodmareKey(uint32_t m)
{
    if (GetBroodmareStudYears(m) != 0 || GetBroodmareCountry(m) != 0) return 0;
    const uint32_t price = GetBroodmarePrice(m);
    return price ? price : 1;
}

}  // namespace

uint32_t GetSeasonalColumnMessage(uint32_t weekIndex, uint32_t gameYear)
{
    uint32_t b = 0;
    switch (weekIndex) {
    case 12: b = 0; break;
    case 21: b = 1; break;
    case 34: b = 2; break;
    case 43: b = 3; break;
    default: return 0;
    }
    return kSeasonalTitles[b * 3 + gameYear % 3];
}

int IsRaceInMeeting(uint16_t code, uint32_t track, uint32_t meeting)
{
    // The bounds keep the table lookup in range, so a caller can pass a track and meeting outside
    // it to mean no meeting.
    if (track >= 10 || meeting >= 5 || GetRaceCodeTrack(code) != track) return 0;
    const uint32_t start = kMeetingStarts[track][meeting];
    if (start == kNoMeeting) return 0;
    const uint32_t w = GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code);
    // Track 4, meeting 0 starts at 4 and so takes weeks 4 to 7.
    return start <= w && w < start + 4 ? 1 : 0;
}

void BeginNewspaperDraws(uint32_t* saved)
{
    *saved = RandomGetSeed();
    RandomSeed(GetGameYear() * 52u + GetCurrentWeekIndex() + 0x5EED);
}

void EndNewspaperDraws(uint32_t saved) { RandomSeed(saved); }

uint32_t FindBestNewStallion()
{
    const uint16_t before = g_QueryBest[kQueryStallions];
    const uint32_t best = WithNewspaperDraws([] {
        QueryStallions(kQueryDomesticStud | kQueryPickBest, NewStallionKey, nullptr);
        return uint32_t(g_QueryBest[kQueryStallions]);
    });
    g_QueryBest[kQueryStallions] = before;
    return best;
}

uint32_t FindBestNewBroodmare()
{
    const uint16_t before = g_QueryBest[kQueryBroodmares];
    const uint32_t best = WithNewspaperDraws([] {
        QueryBroodmares(kQueryDomesticStud | kQueryPickBest, NewBroodmareKey, nullptr);
        return uint32_t(g_QueryBest[kQueryBroodmares]);
    });
    g_QueryBest[kQueryBroodmares] = before;
    return best;
}

void NewspaperViewer::GatherWeeklyFeature()
{
    const uint32_t w = GetCurrentWeekIndex();
    // Week 0 gets no feature, but the preview and the milestone below still run.
    if (w >= 1 && w <= 51) {
        if (const uint32_t title = GetSeasonalColumnMessage(w, GetGameYear())) {
            SetHeadline(kHeadlineFeature, 2, GetMessageText(title), 0);
            featureHeight = GetFeatureSectionHeight(kSeasonalLayout);
        } else {
            RunWeekGatherer(*this, w);
        }
    }
    RequestScheduleFeature(w + 1);
    milestonePresent = BuildMilestoneSection(*this);
    if (!milestonePresent && scheduleHeight > 0) {
        // Without a milestone the preview is the last section, so its scroll target moves from the
        // section's top to the end of the page.
        const int32_t t = scheduleHeight + featureHeight + 32;
        SetHeadlineScroll(kHeadlineSchedule, t > kPageAreaH ? t - kPageAreaH : 0);
    }
}

void NewspaperViewer::RequestScheduleFeature(uint32_t n) { BuildWeekPreview(*this, n); }
