// The newspaper's results-abroad page.
#include "newspaper/results_abroad_page.h"

#include <algorithm>

#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/jockeys.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/canvas.h"
#include "framework/image_cache.h"
#include "newspaper/newspaper_viewer.h"
#include "newspaper/page_text.h"
#include "newspaper/picture_cards.h"
#include "newspaper/race_coverage.h"
#include "newspaper/results_abroad.h"
#include "ui/font_table.h"
#include "ui/message_engine.h"

namespace {

// The regional and the overseas section have one heading picture for a G1 and another for the
// remaining graded races; DrawAbroadResultSection chooses between the two it is given.
constexpr int32_t kAbroadFrameColour = 0x2E6D, kAbroadTextColour = 0x0421;
constexpr int32_t kAbroadRegionalG1 = 264, kAbroadRegional = 265, kAbroadOverseasG1 = 262, kAbroadOverseas = 263;
constexpr int32_t kAbroadStandingsHeading = 266;
constexpr uint32_t kAbroadShown = 3, kAbroadLines = 5;
constexpr uint32_t kAbroadFirstMonth = 3;  // April: the series has had its first legs

// The draw functions and the availability check fetch the record here, so whichever runs first
// causes it to be built. Without a cache the result is null, and the callers then answer 0.
const RaceCoverageRecord* AbroadRecord(NewspaperViewer& v)
{
    NewspaperCache* c = v.GetCache();
    if (!c) return nullptr;
    BuildResultsAbroad(v);  // once per opening
    return &c->coverage;
}

// The default font is put back first because DrawSeriesStandings arrives here with font 2 still
// selected. The frame starts 27 below the section's top, which leaves the heading picture above
// it.
void AbroadFrame(Canvas* c, int32_t top, int32_t frameHeight)
{
    RestoreDefaultFont();
    c->FillRect(8, top + 27, 472, frameHeight, 1, 0, kAbroadFrameColour);
}

// A G1 with its winner's picture beside the lines, another graded race with the lines alone.
int32_t DrawAbroadResultSection(NewspaperViewer& v, int32_t top, uint16_t code, int32_t g1Heading, int32_t heading)
{
    Canvas* c = v.PageCanvas();
    // Both branches keep the same gap below the frame: a G1 ends at 27 + 132 = 159 of 176, another
    // race at 27 + 116 = 143 of 160, so 17 pixels stay free either way.
    if (IsRaceG1(RaceCodeToIndex(code))) {
        g_ImageCache.DrawImage(g1Heading, 8, top, 4, c, 1);
        DrawCompactResultLines(v, 16, top + 40, code);
        const uint32_t winner = GetResultHorse(code, 0, CoverageResultYearsAgo());
        // Without a known winner the picture is left out, but the section keeps its G1 height, so
        // what follows does not move.
        if (winner < kCoverageNoHorse) DrawFeatureHorseCard(c, Rect(312, top + 34, 136, 104), winner, 1, 0);
        AbroadFrame(c, top, 132);
        return 176;
    }
    g_ImageCache.DrawImage(heading, 8, top, 4, c, 1);
    DrawCompactResultLines(v, 16, top + 32, code);
    AbroadFrame(c, top, 116);
    return 160;
}

}  // namespace

// Pages of a type other than 5 can be chosen whenever the slot is in range. For type 5 the
// question itself may build the record. Standings alone do not open the page: it takes a valid
// regional race or at least one race abroad.
int IsNewspaperPageAvailable(NewspaperViewer& v, int32_t slot)
{
    if (slot < 0 || slot >= kMenuSlots) return 0;
    if (MenuKeyToPageType(v.menuKeys[slot]) != 5) return 1;
    const RaceCoverageRecord* r = AbroadRecord(v);
    return r && (IsRaceCodeValid(r->regionalRace) || r->overseasCount != 0) ? 1 : 0;
}

void DrawCompactResultLines(NewspaperViewer& v, int32_t x, int32_t y, uint16_t code)
{
    Canvas* c = v.PageCanvas();
    const uint32_t id = RaceCodeToIndex(code);
    RestoreDefaultFont();
    c->SetTextColour(4, kAbroadTextColour, kAbroadTextColour);
    // The format leaves a gap of full-width blanks between the dash and the grade; the race name
    // is then printed into that gap, so its limit of 14 has to match the blanks.
    PrintPageText(c, x, y, "－　　　　　　　（%s）－", GetRaceGradeShortText(id));
    c->PrintTextFit(x + 16, y, GetRaceShortName(id), 14);
    SelectFont(2);
    static constexpr ResultColumnAt kColumns[] = {
        {ResultColumn::Place, 8}, {ResultColumn::Number, 32}, {ResultColumn::Name, 48, 18},
        {ResultColumn::Time, 160}, {ResultColumn::Jockey, 200},
    };
    DrawResultLines(c, x, y + 24, code, kAbroadLines, kColumns);
    RestoreDefaultFont();
}

int32_t DrawRegionalResult(NewspaperViewer& v, int32_t top)
{
    const RaceCoverageRecord* r = AbroadRecord(v);
    if (!r || !IsRaceCodeValid(r->regionalRace)) return 0;
    return DrawAbroadResultSection(v, top, r->regionalRace, kAbroadRegionalG1, kAbroadRegional);
}

int32_t DrawOverseasResults(NewspaperViewer& v, int32_t top)
{
    const RaceCoverageRecord* r = AbroadRecord(v);
    if (!r || r->overseasCount == 0) return 0;
    int32_t y = top;
    // The count is held to the number shown and to the number of races the record covers, so the
    // loop stays inside both limits.
    const uint32_t n = std::min({r->overseasCount, kAbroadShown, kCoveredRacesAbroad});
    for (uint32_t i = 0; i < n; ++i) y += DrawAbroadResultSection(v, y, r->overseasRaces[i], kAbroadOverseasG1, kAbroadOverseas);
    // The standings follow the last race drawn and add nothing when they return 0. They are not
    // reached in a week without races abroad.
    y += DrawSeriesStandings(v, y);
    return y - top;
}

int32_t DrawSeriesStandings(NewspaperViewer& v, int32_t top)
{
    const RaceCoverageRecord* r = AbroadRecord(v);
    if (!r || GetCurrentMonth() < kAbroadFirstMonth || r->standingsCount == 0 || r->standingsHorses[0] >= kCoverageNoHorse)
        return 0;
    Canvas* c = v.PageCanvas();
    g_ImageCache.DrawImage(kAbroadStandingsHeading, 8, top, 4, c, 1);
    // The leader and the points have to be set before message 44068 is fetched, since its text
    // speaks of them.
    g_MessageEngine.SetRaceHorseSubject(r->standingsHorses[0], 0);
    g_MessageEngine.SetNumber(r->standingsPoints[0], 0);
    RestoreDefaultFont();
    c->SetTextColour(4, kAbroadTextColour, kAbroadTextColour);
    c->PrintText(16, top + 32, GetMessageText(44068), 0xFFFF);
    SelectFont(2);
    const uint32_t n = std::min<uint32_t>(r->standingsCount, kCoverageStandings);
    for (uint32_t k = 0; k < n; ++k) {
        const uint32_t h = r->standingsHorses[k];
        if (h >= kCoverageNoHorse) break;
        const int32_t y = top + 56 + 16 * int32_t(k);
        // The rank is the row's position, so horses level on points still get successive ranks.
        PrintPageText(c, 24, y, "%y位", k + 1);
        PrintPageText(c, 56, y, "%dＰ", r->standingsPoints[k]);
        c->PrintTextFit(100, y, GetRaceHorseName(h, 0), 18);
        PrintPageText(c, 212, y, "%y%s", GetRaceHorseAge(h), GetRaceHorseSexText(h));
        c->PrintTextFit(244, y, GetCountryName(int32_t(RegionToCountry(GetRaceHorseRegion(h)))), 10);
        c->PrintText(312, y, "前走", 0xFFFF);
        const uint16_t last = uint16_t(GetRaceHorseLastRace(h));
        const uint32_t race = RaceCodeToIndex(last);
        if (IsRaceCodeRegular(last) && race < kRaceCount) {
            c->PrintTextFit(336, y, GetRaceShortName(race), 14);
            // Places are stored from 0, so a stored 0 prints as 1.
            PrintPageText(c, 420, y, "%y", GetRaceHorsePlace(h) + 1);
        } else {
            c->PrintText(336, y, "－－－－－－－", 0xFFFF);
        }
    }
    AbroadFrame(c, top, 121);
    return 160;
}
