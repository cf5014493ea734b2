// The win milestone: whose it is, its headline, and its section on the feature page.
#include "newspaper/win_milestone.h"

#include <algorithm>
#include <vector>

#include "database/calendar.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/canvas.h"
#include "framework/image_cache.h"
#include "framework/random.h"
#include "newspaper/feature_layout.h"
#include "newspaper/newspaper_viewer.h"
#include "newspaper/picture_cards.h"
#include "newspaper/weekly_features.h"
#include "ui/font_table.h"
#include "ui/message_engine.h"

namespace {

// Reports one holder of a win milestone, an owner if there is one and otherwise a jockey. The
// build step makes the choice, keeps it in the feature record's milestone block and writes the
// headline; the draw step reads that block and does not choose again. Building has to come after
// the weekly feature and the preview, because the headline's scroll target adds up their heights.
// The race of the win and the holder's rank are looked up only when the section is drawn.
constexpr uint32_t kMilestoneHomePersons = 0xB0000000;  // ids of the first group, Kanto and Kansai
constexpr uint32_t kMilestonePlayer = 56;
constexpr uint32_t kMilestoneLayout = 2;
constexpr int32_t kMilestoneHeading = 254;
constexpr uint16_t kMilestoneNoRace = 0xFFFF;

// The flagged id with the most wins; later equal ones replace it on a coin toss.
template <typename Flagged, typename Wins>
uint32_t PickMilestoneHolder(const std::vector<uint16_t>& ids, uint32_t none, Flagged flagged, Wins wins)
{
    // Seeding anew for each pick makes the result depend only on the week, the list and the wins,
    // not on how often or in what order the picks are made.
    return WithNewspaperDraws([&] {
        uint32_t best = none, bestWins = 0;
        for (uint16_t id : ids) {
            if (!flagged(id)) continue;
            const uint32_t w = wins(id);
            // The first flagged id is taken even with 0 wins. Among three equal ids the last is
            // picked half the time and the other two a quarter each, since an earlier one has to
            // survive the later tosses.
            if (best == none || w > bestWins || (w == bestWins && RandomChance(50))) {
                best = id;
                bestWins = w;
            }
        }
        return best;
    });
}

}  // namespace

uint32_t FindMilestoneOwner()
{
    // Sized for the longest possible list, then cut to the count the query returns.
    std::vector<uint16_t> owners(kOwnerNone + 1);
    owners.resize(ListOwners(kMilestoneHomePersons, owners.data()));
    // The player goes before owners with more wins, but must be both in the list and flagged.
    if (std::find(owners.begin(), owners.end(), kMilestonePlayer) != owners.end() && HasOwnerWinMilestone(kMilestonePlayer))
        return kMilestonePlayer;
    return PickMilestoneHolder(owners, kOwnerNone, HasOwnerWinMilestone, GetOwnerWins);
}

uint32_t FindMilestoneJockey()
{
    std::vector<uint16_t> jockeys(kJockeyNone + 1);
    jockeys.resize(ListJockeys(kMilestoneHomePersons, jockeys.data()));
    return PickMilestoneHolder(jockeys, kJockeyNone, HasJockeyWinMilestone, GetJockeyCareerWins);
}

// Integer division drops the rest: 1234 wins give 1200, and fewer than 100 give 0.
uint32_t GetMilestoneOwnerCount(uint32_t owner) { return GetOwnerWins(owner) / 100 * 100; }
uint32_t GetMilestoneJockeyCount(uint32_t jockey) { return GetJockeyCareerWins(jockey) / 100 * 100; }

int BuildMilestoneSection(NewspaperViewer& v)
{
    if (!v.feature) return 0;
    MilestoneBlock& b = v.feature->milestone;
    b.layout = int32_t(kMilestoneLayout);
    b.owner = kOwnerNone;
    b.jockey = kJockeyNone;
    b.race = kMilestoneNoRace;  // until the race of the win is found
    b.rankPosition = -1;
    uint32_t m = 0;
    MessageId headline = 30050;
    const uint32_t owner = FindMilestoneOwner();
    if (owner < kOwnerNone) {
        b.owner = uint16_t(owner);
        m = GetMilestoneOwnerCount(owner);
        headline = owner == kMilestonePlayer ? 30048 : 30049;
        if (owner != kMilestonePlayer) g_MessageEngine.SetOwnerSubject(owner, 0);
    } else {
        const uint32_t jockey = FindMilestoneJockey();
        // Both ids are still none here, which makes DrawMilestoneSection draw nothing.
        if (jockey >= kJockeyNone) return 0;
        b.jockey = uint16_t(jockey);
        g_MessageEngine.SetJockeySubject(jockey, 0);
        m = GetMilestoneJockeyCount(jockey);
    }
    g_MessageEngine.SetNumber(m, 0);
    // The bottom of the page with this section as the last: three heights and 48 for the gaps, or
    // 32 when there is no preview. Heights of 200, 100 and 150 give 498; the headline scrolls by
    // what exceeds the page area, and not at all if it fits.
    int32_t h = v.scheduleHeight + v.featureHeight + GetFeatureSectionHeight(kMilestoneLayout) + 48;
    if (v.scheduleHeight == 0) h -= 16;
    v.SetHeadline(kHeadlineMilestone, 2, GetMessageText(headline), std::max(0, h - kPageAreaH));
    return 1;
}

int32_t DrawMilestoneSection(NewspaperViewer& v, int32_t top)
{
    if (!v.feature) return 0;
    MilestoneBlock& b = v.feature->milestone;
    const bool isOwner = b.owner < kOwnerNone;
    if (!isOwner && b.jockey >= kJockeyNone) return 0;
    // Has to come before the race and the rank are read below, as the build step left them at none
    // and -1.
    v.FindMilestoneWin();
    Canvas* c = v.PageCanvas();
    g_ImageCache.DrawImage(kMilestoneHeading, 8, top, 4, c, 1);
    const uint32_t m = isOwner ? GetMilestoneOwnerCount(b.owner) : GetMilestoneJockeyCount(b.jockey);
    MessageId headline = 30050, text = 30056;
    if (isOwner) {
        headline = b.owner == kMilestonePlayer ? 30048 : 30049;
        text = b.owner == kMilestonePlayer ? 30051 : 30053;
        // The subjects are set again because the message engine is shared and the preview section
        // writes the same slots.
        g_MessageEngine.SetOwnerSubject(b.owner, 0);
    } else {
        g_MessageEngine.SetJockeySubject(b.jockey, 0);
    }
    g_MessageEngine.SetNumber(m, 0);
    DrawFeatureHeadline(c, 16, top, GetMessageText(headline));
    SelectFont(kFeatureTextFont);
    // Without the race of the win both subjects stay none and the text goes without them.
    uint32_t period = 0, week = 0;
    // The win belongs to last week. A negative result means that week fell in the previous year,
    // so the race's result is looked up one year back.
    const uint32_t yearsAgo = AddWeeksToCurrentDate(-1, &period, &week) < 0 ? 1 : 0;
    const bool hasRace = IsRaceCodeRegular(b.race) != 0;
    g_MessageEngine.SetRaceSubject(hasRace ? RaceCodeToIndex(b.race) : kMilestoneNoRace, 0);
    g_MessageEngine.SetRaceHorseSubject(hasRace ? GetResultHorse(b.race, 0, yearsAgo) : kRaceHorseNone, 0);
    g_MessageEngine.SetNumber(m, 0);
    Rect r;
    GetFeaturePictureRect(r, top, kMilestoneLayout, 0);
    const uint32_t rank = uint32_t(b.rankPosition + 1);  // 0 when not ranked
    if (isOwner) {
        g_MessageEngine.SetNumber(GetOwnerG1Wins(b.owner), 1);
        g_MessageEngine.SetNumber(GetOwnerOverseasG1Wins(b.owner), 2);
        // The rank takes slot 3 for an owner but slot 2 for a jockey, who has no overseas count;
        // the message texts depend on these places.
        g_MessageEngine.SetNumber(rank, 3);
        DrawFeatureOwnerCard(c, r, b.owner, 1);
    } else {
        g_MessageEngine.SetNumber(GetJockeyG1Wins(b.jockey), 1);
        g_MessageEngine.SetNumber(rank, 2);
        DrawFeatureJockeyCard(c, r, b.jockey, 1);
    }
    DrawFeatureText(c, top, kMilestoneLayout, 0, GetMessageText(text));
    RestoreDefaultFont();
    const int32_t height = GetFeatureSectionHeight(kMilestoneLayout);
    DrawFeatureSectionFrame(c, top, height);
    return height;
}
