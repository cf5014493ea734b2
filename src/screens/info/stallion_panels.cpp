/*
 * Turns a stallion id into the panels that present him, along with the ranks, colours and ticker
 * lines they need. The information panels read the database afresh at each Draw, while the rank
 * graph and the ticker work from values taken when their stallion is set, so a later change in the
 * data reaches those two only through SetStallion. A sire rank starts as a zero-based history
 * entry, becomes a graph value that is higher for a better place, and is converted back for its
 * label and colour. IsShownStallion is the common gate: an id outside the table or in a free slot
 * shows no data.
 */
#include "screens/info/stallion_panels.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/race_calendar.h"
#include "database/stallions.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/glyphs.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "screens/info/stallion_remark_panel.h"
#include "ui/horse_pictures.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"
#include "year_end/player_stud.h"

namespace {

constexpr int32_t kStallionWhite = 0x7FFF;
constexpr int32_t kStallionOutline = 0x0421;
constexpr uint32_t kNoRank = 255;
constexpr uint32_t kLastRaceId = 2384;
constexpr int32_t kRankSlots = 5;


// The range test comes first, so the slot is never looked up for an id beyond the table.
bool IsShownStallion(uint32_t id) { return id < kStallionCount && !IsStallionSlotFree(id); }

// The stud fee in fee digits, or the book-full plate while the book is full.
void DrawStallionFee(Canvas* canvas, uint32_t stallion, Point plate, Point digits)
{
    // A full book replaces the amount altogether: the plate is drawn at its own point and the
    // digits are skipped.
    if (IsStallionBookFull(stallion)) {
        g_ImageCache.DrawImage(5081, plate.x, plate.y, 4, canvas, 1);
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%4u", GetStallionStudFee(stallion));
    DrawMoneyGlyphText(canvas, digits.x, digits.y, text);
}

}  // namespace

// ---- Rules -------------------------------------------------------------------------------------

int32_t StallionBadgeRank(uint32_t stallion)
{
    if (!IsShownStallion(stallion)) return 0;
    const uint32_t specialPhase = GetAnnualEventContext();
    if (specialPhase == 3 || specialPhase == 5 || specialPhase == 6) return 0;
    if (GetCurrentPeriod() == 0 && GetCurrentWeek() == 0) return 0;
    if (GetStallionStudYears(stallion) < 3) return 0;
    // History entry 0 is the latest ranking. Its places count from zero, so first place is stored
    // as 0 and leaves here as 1, which keeps 0 free to mean that no rank is shown.
    const uint32_t entry = GetStallionRankHistory(stallion, 0);
    if (entry == kNoRank) return 0;
    return int32_t(entry) + 1;
}

void FillSireRankValues(uint32_t stallion, int32_t values[5])
{
    // Retirement lifts the three-year condition here but not in StallionBadgeRank: a stallion
    // retired after two years can have graph values, yet gets no badge rank.
    const bool ranked = IsShownStallion(stallion) &&
                        (IsStallionRetiredFromStud(stallion) || GetStallionStudYears(stallion) >= 3);
    for (int32_t i = 0; i < kRankSlots; ++i) {
        values[i] = -1;
        if (!ranked) continue;
        // The history runs backwards from the latest year, so slot 0 reads entry 4 and slot 4
        // reads entry 0.
        const uint32_t entry = GetStallionRankHistory(stallion, uint32_t(kRankSlots - 1 - i));
        // First place, entry 0, gives 201; entry 29 gives 172; entries from 200 up to 254 all give
        // 1. The no-rank 255 has to be caught before the clamp, which would otherwise turn it into
        // 1 and plot it as a real place.
        if (entry != kNoRank) values[i] = 201 - int32_t(std::min<uint32_t>(entry, 200));
    }
}

void FormatSireRankLabel(int32_t value, char* out, uint32_t size)
{
    // Undoes the scale of FillSireRankValues: 201 prints rank 1 and 172 prints rank 30. The
    // clamped value 1 prints 201 for every place from there down.
    if (value < 0)
        std::snprintf(out, size, "--位");
    else
        std::snprintf(out, size, "%2d位", 202 - value);
}

uint16_t RankColour(int32_t rankIndex)
{
    // The index is one less than the rank, so 9 is tenth place and still in the first band, 29 is
    // the last of the second, and 30 or a negative index takes the last colour.
    if (rankIndex >= 0 && rankIndex < 10) return 0x6800;
    if (rankIndex >= 10 && rankIndex < 30) return 0x1979;
    return 0x0421;
}

int32_t MakeStallionTickerLines(uint32_t stallion, char lines[6][kTickerLineSize])
{
    if (!IsShownStallion(stallion)) return 0;
    // The engine's number 0 belongs to whoever opened the window; it is given back.
    const uint32_t saved = g_MessageEngine.GetNumber(0);
    int32_t n = 0;
    auto take = [&](const char* text) {
        // Refuses a null or empty text and one that would not fit with its terminator. The first
        // refusal ends the list, so the filled lines stay contiguous from 0. Two totals and four
        // offspring make six at most, which is why n needs no bound of its own.
        if (!text || !*text || std::strlen(text) >= size_t(kTickerLineSize)) return false;
        std::strcpy(lines[n++], text);
        return true;
    };
    bool going = true;
    // Both totals pass through the same number 0, so each has to be set just before its own
    // message is fetched.
    g_MessageEngine.SetNumber(GetStallionActiveRunners(stallion), 0);
    going = take(g_MessageEngine.GetMessageText(msg::kStallionRunnersLine));
    if (going) {
        g_MessageEngine.SetNumber(GetStallionProgenyGradedWins(stallion), 0);
        going = take(g_MessageEngine.GetMessageText(msg::kStallionGradedWinsLine));
    }
    for (uint32_t k = 0; going && k < 4; ++k) {
        // An unused slot ends the list even if a later one is filled.
        if (!IsValidNameId(GetStallionNotableOffspringNameWord(stallion, k, 0))) break;
        char text[128];
        FormatToBuffer(text, g_MessageEngine.GetMessageText(msg::kStallionNotableOffspringLine),
                       GetStallionNotableOffspringName(stallion, k, 0),
                       GetRaceShortName(GetStallionNotableOffspringRace(stallion, k)));
        going = take(text);
    }
    // Every path after the save arrives here, including a refused line, so no early return may be
    // added between the two.
    g_MessageEngine.SetNumber(saved, 0);
    return n;
}

// ---- Panels --------------------------------------------------------------------------------------

StallionPicturePanel::StallionPicturePanel(uint16_t stallion, int32_t featureFlags, int32_t markSeal)
    : BreedingPicturePanel(207, 360, stallion, featureFlags, markSeal, 180)
{
    // The sell button must exist before RefreshButtons runs, because that addresses it as
    // deals[0].
    AddDealButton(0, kSellStallionCommand, kDealSellLook);
    RefreshButtons();
}

void StallionPicturePanel::RefreshButtons()
{
    if (!previous) return;
    EnableButton(previous, flags & kStallionPanelPrevious);
    EnableButton(next, flags & kStallionPanelNext);
    // Selling needs all three: the window's flag, an occupied slot and a farm of the player's. The
    // slot is checked before the farm is asked for.
    EnableButton(deals[0],
                 (flags & kStallionPanelSell) && IsShownStallion(entity) && IsPlayerFarm(GetStallionFarm(entity)));
}

bool StallionPicturePanel::IsShown() const { return IsShownStallion(entity); }
int32_t StallionPicturePanel::Backdrop() const
{
    return StallionBackground(IsStallionOverseas(entity), GetCurrentSeason());
}
void StallionPicturePanel::DrawFigure() { DrawStallionPicture(this, 140, 20, entity, 0); }
void StallionPicturePanel::DrawHead() { DrawStallionHead(this, 28, 60, entity); }
void StallionPicturePanel::DrawPlate()
{
    // The plate belongs to the fee, so without the flag neither is drawn.
    if (!(flags & kStallionPanelFee)) return;
    g_ImageCache.DrawImage(1682, 48, 220, 4, this, 1);
    // These points are the plate's corner (48, 220) plus the offsets StallionFeePanel uses: 48 +
    // 116 = 164 and 220 + 8 = 228. Moving the plate means moving both points.
    DrawStallionFee(this, entity, {164, 228}, {168, 230});
}

StallionNamePanel::StallionNamePanel(uint16_t stallion)
    : InfoPanel(stallion, 208, 528, 48, {68, 0}, {68, -48})
{
    shimmer = 1;
}

StallionNamePanel::StallionNamePanel(uint16_t stallion, uint16_t id, Point shown, Point hiddenB)
    : InfoPanel(stallion, id, 528, 52, shown, hiddenB)
{
}

void StallionNamePanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1665, 0, 8, 0, this, 1);
    // The cleared background and the name plate are already down, so an empty slot shows a blank
    // plate and not the previous stallion.
    if (!IsShownStallion(entity)) return;
    if (!IsStallionDomestic(entity)) DrawForeignReading(this, GetStallionNameInForm(entity, 0), 18);
    DrawGradientGlyphText(this, 36, 16, GetStallionName(entity));
    DrawHorseAgeSexMark(this, 388, 20, int32_t(GetStallionAge(entity)), 0);
    DrawCoatColourMark(this, 452, 20, int32_t(GetStallionCoatColour(entity)));
}

StallionBadgePanel::StallionBadgePanel(uint16_t stallion) : InfoPanel(stallion, 209, 84, 48, {0, 0}, {-84, 0}, 1) {}

void StallionBadgePanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    // Region image 27 serves domestic stallions and empty slots, and also a foreign one who is in
    // neither America nor Europe.
    int32_t region = 27;
    if (IsShownStallion(entity) && !IsStallionDomestic(entity)) {
        if (IsStallionInAmerica(entity)) region = 28;
        else if (IsStallionInEurope(entity)) region = 29;
    }
    g_ImageCache.DrawImage(region, 0, 0, 0, this, 1);
    const int32_t rank = StallionBadgeRank(entity);
    if (rank == 0) return;
    char text[16];
    std::snprintf(text, sizeof text, "%3d位", rank);
    DrawCountGlyphText(this, 8, 14, text);
}

StallionRemarkPanel::StallionRemarkPanel(uint16_t stallion) : InfoPanel(stallion, 210, 384, 68, {4, 52}, {-384, 52}) {}

void StallionRemarkPanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    // The result can be ignored: when nothing is drawn, as for a stallion abroad, the panel simply
    // stays cleared.
    DrawStallionRemarkPanel(this, 0, 0, entity);
}

StallionAptitudePanel::StallionAptitudePanel(uint16_t stallion, int32_t y)
    : InfoPanel(stallion, 211, 340, 80, {8, y}, {-340, y})
{
}

StallionAptitudePanel::StallionAptitudePanel(uint16_t stallion, uint16_t id, Point shown, Point hiddenB)
    : InfoPanel(stallion, id, 340, 80, shown, hiddenB)
{
}

void StallionAptitudePanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1680, 0, 0, 0, this, 1);
    if (!IsShownStallion(entity)) return;
    DrawDistanceAptitudeMark(this, 12, 44, int32_t(GetStallionDistanceAptitude(entity)));
    DrawSurfaceAptitudeMark(this, 96, 48, int32_t(GetStallionSurfaceAptitude(entity)));
    DrawTemperamentMark(this, 176, 48, int32_t(GetStallionTemperament(entity)));
    DrawGrowthTypeMark(this, 256, 48, int32_t(GetStallionGrowthType(entity)));
}

StallionRecordPanel::StallionRecordPanel(uint16_t stallion)
    : InfoPanel(stallion, 212, 400, 132, {12, 212}, {-400, 212})
{
}

const char* RecordPanelFarmName(uint32_t farm)
{
    // The null result makes StallionRecordPanel leave the farm line out.
    return farm < kFarmNone && farm != kOfferFarm ? GetFarmNameWithSuffix(farm) : nullptr;
}

void StallionRecordPanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1681, 0, 0, 0, this, 1);
    if (!IsShownStallion(entity)) return;
    if (const char* farm = RecordPanelFarmName(GetStallionFarm(entity)))
        DrawOutlinedShadowText(this, 20, 36, farm, kStallionWhite, kStallionOutline);
    DrawBirthCountryMark(this, 84, 56, int32_t(GetStallionBirthCountry(entity)));
    char text[32];
    std::snprintf(text, sizeof text, "%2u戦%2u勝", GetStallionStarts(entity), GetStallionWins(entity));
    DrawRecordGlyphText(this, 84, 90, text);
    // The four wins stand 24 pixels apart, at y 36, 60, 84 and 108.
    for (uint32_t k = 0; k < 4; ++k)
        DrawRecordPanelWin(this, 36 + 24 * int32_t(k), GetStallionBigWin(entity, k), GetStallionBigWinName(entity, k));
}

void DrawRecordPanelWin(Canvas* canvas, int32_t y, uint32_t race, const char* name)
{
    constexpr int32_t kNameX = 244;
    constexpr uint32_t kNameBytes = 14;
    // The race decides, not the name: without a race the name is not read at all.
    if (race > kLastRaceId) {
        DrawOutlinedShadowText(canvas, kNameX, y, "－－－－－－－", kStallionWhite, kStallionOutline);
        return;
    }
    DrawOutlinedShadowTextFit(canvas, kNameX, y, name, kNameBytes, kStallionWhite, kStallionOutline);
    if (IsRaceGradeHidden(race)) return;
    // Past the widest name (14 half-width places) and its shadow (2 pixels), a clear gap of 2 and
    // the grade's outline (1): a 7-character name ran into the grade.
    const int32_t gradeX = kNameX + int32_t(kNameBytes) * (GetGlyphWidth() / 2) + 2 + 2 + 1;
    // With a glyph width of 16, for example, the grade would start at 244 + 14 * 8 + 5 = 361,
    // whatever the length of the name, so the grades line up in a column.
    DrawOutlinedShadowText(canvas, gradeX, y, GetRaceGradeShortName(int32_t(GetRaceGrade(race))), kStallionWhite,
                           GetRaceNameColour(race));
}

StallionSireLinePanel::StallionSireLinePanel(uint16_t stallion)
    : InfoPanel(stallion, 217, 188, 40, {8, 196}, {8, -188})
{
}

void StallionSireLinePanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1737, 0, 0, 0, this, 1);
    if (!IsShownStallion(entity)) return;
    char text[64];
    std::snprintf(text, sizeof text, "%s系", GetStallionSireLineName(entity));
    DrawOutlinedShadowTextFit(this, 20, 12, text, 18, kStallionWhite, kStallionOutline);
}

StallionFeePanel::StallionFeePanel(uint16_t stallion, int32_t x, int32_t y)
    : InfoPanel(stallion, 234, 212, 44, {x, y}, {-212, y})
{
}

void StallionFeePanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1682, 0, 0, 0, this, 1);
    // Offsets are from the plate's corner, here the panel's own.
    if (IsShownStallion(entity)) DrawStallionFee(this, entity, {116, 8}, {120, 10});
}

StallionRemarksPanel::StallionRemarksPanel() { Create(4); }

void StallionRemarksPanel::SetStallion(uint16_t id)
{
    stallion = id;
    char texts[6][kTickerLineSize] = {};
    const int32_t n = MakeStallionTickerLines(id, texts);
    for (int32_t i = 0; i < n; ++i) SetLine(i, texts[i]);
    // An empty slot yields no lines, and the count of 0 then retires those of the stallion before.
    SetLineCount(n);
}

SireRankGraphPanel::SireRankGraphPanel(uint16_t id) : stallion(id)
{
    const PanelMotion motion{{8, 236}, {8, 236}, {800, 236}, 100, 198, 0};
    Create(216, 0x8080, 800, 236, 448, 320, motion, 0xFFFF);
    graph.canvas.Attach(g_MainWindowHandle, this);
    graph.canvas.SetArea(Rect(0, 0, 448, 320));
    graph.plot = Rect(44, 48, 358, 200);
    graph.points = kRankSlots;
    // Draw places the labels with the same step of 90, so the two must change together.
    graph.step = 90;
    series.Create(1, 0x1979);
    // The series gets its five points before FillSeries writes values into them.
    series.Set(kRankSlots, 1, 0x1979, nullptr);
    FillSeries();
}

// Only replaces the values; SetStallion adds the redraw, which the constructor does not ask for.
void SireRankGraphPanel::FillSeries()
{
    int32_t values[kRankSlots];
    FillSireRankValues(stallion, values);
    for (int32_t i = 0; i < kRankSlots; ++i) series.SetValue(i, values[i]);
}

void SireRankGraphPanel::SetStallion(uint16_t id)
{
    stallion = id;
    FillSeries();
    Window::Redraw();
}

void SireRankGraphPanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1702, 0, 0, 0, this, 1);
    graph.PlotSeries(series);
    for (int32_t i = 0; i < kRankSlots; ++i) {
        // Labels are read back from the plotted series, not from the database, so they agree with
        // the curve.
        const int32_t value = series.GetValue(i);
        char label[16];
        FormatSireRankLabel(value, label, sizeof label);
        // 201 - value restores the zero-based index RankColour expects: 192 gives 9, tenth place.
        SetTextColour(4, value < 0 ? 0x0421 : RankColour(201 - value), 0);
        PrintText(27 + 90 * i, 256, label, 8);
    }
}
