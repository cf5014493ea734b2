/*
 * Shows the result of a race on the backdrop window and waits for a click. A central race in game
 * mode gets the full board, with places, margins, times and lamps, then the finishing list with
 * its payouts in a darkened box; other races get just the list over the darkened venue picture.
 * Init takes the race's data and decides whether there is anything to show, and must succeed
 * before Show. The methods read the outcome, the engine and the static runner data without
 * changing them, and Show's two paths group their drawing between BeginEndUpdate(0) and
 * BeginEndUpdate(1).
 */
#include "race_view/result_board.h"

#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/screen_surface.h"
#include "framework/software_surface.h"
#include "framework/utility.h"
#include "game/title_flow.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/race_odds.h"
#include "race/race_outcome.h"
#include "race_view/race_screen.h"
#include "race_view/race_sounds.h"
#include "race_week/race_venue_picture.h"
#include "ui/frames.h"
#include "ui/panel_drawing.h"

namespace {

constexpr int32_t kRowY = 80, kRowStep = 56, kMarginX = 206, kMarginY = 118;
constexpr int32_t kTensX = 77, kUnitsX = 119;
constexpr int32_t kLampX = 194, kLampY = 20, kLampStep = 26, kCaptionX = 214, kCaptionY = 48;
constexpr uint32_t kShownPlaces = 5;
constexpr int32_t kListWidth = 504;
constexpr int32_t kWhite = 0x7FFF, kOutline = 0x0421, kPlayerColour = 0x6800;
// The box of the finishing list over the big board, and the part of the board it covers.
constexpr int32_t kSavedX = 296, kSavedW = 504;
constexpr uint32_t kBigPayout = 1000;  // tens of yen: 10,000 yen

int32_t RowY(uint32_t place) { return kRowY + kRowStep * int32_t(place); }
// Valid from place 1: a margin sits between its own row and the one above. Place 1 gives 118,
// between the rows at 80 and 136.
int32_t MarginY(uint32_t place) { return kMarginY + kRowStep * int32_t(place - 1); }

Canvas* Board() { return &g_BackdropWindow; }

// Text centred in the list's column.
int32_t Centred(int32_t x0, const char* text) { return x0 + (kListWidth - 8 * int32_t(StrLen(text))) / 2; }

}  // namespace

// Codes 3 to 18 map in sequence to images 1523 to 1538; 0, 1, 2 and the photo code have their own
// images, and any other code falls back to 1540.
int32_t MarginCaptionImage(uint32_t code)
{
    switch (code) {
        case 0: return 1541;
        case 1: return 1539;
        case 2: return 1542;
        case kMarginPhotoCode: return kBoardMarginPhoto;
        default: return code <= 18 ? int32_t(code) + 1520 : 1540;
    }
}

void ShowResultBoard(const RaceDescriptor& descriptor, RunnerField& field)
{
    ResultBoard board;
    if (!board.Init(descriptor, field)) return;
    ShowBackdropWindow();
    board.Show();
}

// Keeps pointers to both arguments, so they must outlive the board. At least five runners are
// required because the full board reads the first five places without checking the count.
bool ResultBoard::Init(const RaceDescriptor& descriptor, RunnerField& field)
{
    Field = &field;
    Descriptor = &descriptor;
    Engine = &g_RaceEngine;
    Outcome = &g_RaceOutcome;
    return RunnerField::data.RunnerCount > 4 && IsRaceShown();
}

void ResultBoard::Show()
{
    if (RaceDescriptor::conditions.Mode == kRaceModeGame && !Descriptor->IsNotCentral()) ShowFull();
    else ShowPlain();
}

void ResultBoard::Image(int32_t id, int32_t x, int32_t y) { g_ImageCache.DrawImage(id, x, y, 0, Board(), 0); }

// t is in tenths of a second. With minutes, 1234 becomes 2, 03 and 4; the minutes have one cell
// and stop at 9. Without minutes whole minutes are dropped, so 612 shows as 01 and 2.
void ResultBoard::DrawTime(int32_t x, int32_t y, uint32_t t, bool minutes)
{
    if (minutes) {
        Image(kBoardBigDigit + int32_t(MinUInt(t / 600 % 60, 9)), x, y);
        x += 26;
    }
    const uint32_t s = t / 10 % 60;
    Image(kBoardBigDigit + int32_t(s / 10), x, y);
    Image(kBoardBigDigit + int32_t(s % 10), x + 24, y);
    Image(kBoardBigDigit + int32_t(t % 10), x + 50, y);
}

void ResultBoard::DrawDigit(int32_t x, int32_t y, uint32_t v)
{
    if (v == 10 || v == 11) x -= 3;
    // Digits 0 to 11 each have one picture, 10 and 11 included; larger values draw the unlit cell.
    Image(v <= 11 ? kBoardDigit + int32_t(v) : kBoardUnlitCell, x, y);
}

void ResultBoard::DrawPlaceNumber(int32_t y, uint32_t place)
{
    if (place >= kUnlitPlace) {
        DrawDigit(kTensX, y, kUnlitPlace);
        DrawDigit(kUnitsX, y, kUnlitPlace);
        return;
    }
    // The order holds runner indices from zero, while the board shows numbers from one. Index 8
    // draws just a 9; index 9 draws 1 and 0. For a single digit the tens cell is left as it was.
    const uint32_t r = Outcome->OutcomeOrder[place];
    if (r > 8) DrawDigit(kTensX, y, 1);
    DrawDigit(kUnitsX, y, (r + 1) % 10);
}

void ResultBoard::DrawMargin(int32_t x, int32_t y, uint32_t code)
{
    const bool photo = code == kMarginPhotoCode;
    Image(photo ? kBoardFramePhoto : kBoardFrameUpper, x - 32, y - 4);
    Image(photo ? kBoardFramePhoto : kBoardFrameLower, x - 32, y + 18);
    Image(MarginCaptionImage(code), x, y);
}

// State 0 is the final result, 1 the photo finish, and 2 or more leaves all lamps unlit. State 2
// draws no caption and doesn't erase an earlier one.
void ResultBoard::DrawLamps(uint32_t state)
{
    static constexpr int32_t kLamps[3][3] = {{kBoardLampFirst, kBoardLampUnlit, kBoardLampUnlit},
                                             {kBoardLampUnlit, kBoardLampMiddle, kBoardLampUnlit},
                                             {kBoardLampUnlit, kBoardLampUnlit, kBoardLampUnlit}};
    state = MinUInt(state, 2);
    for (int32_t k = 0; k < 3; ++k) Image(kLamps[state][k], kLampX + kLampStep * k, kLampY);
    if (state < 2) Image(state == 0 ? kBoardCaptionFinal : kBoardCaptionPhoto, kCaptionX, kCaptionY);
}

void ResultBoard::DrawGoing(int32_t x, int32_t y, uint32_t surface)
{
    Image(kBoardGoing + int32_t(GetTrackGoing(RaceDescriptor::conditions.Track, GetWeekPhase(), surface)), x, y);
}

// Mode 0 reveals the numbers one by one, then all margins together. Mode 1 draws numbers and
// margins but leaves the rows of the photo finish untouched, mode 2 unlights all five rows and
// shows photo captions, and mode 3 draws everything without waiting.
void ResultBoard::RevealRows(uint32_t mode)
{
    const uint32_t photoRunners = mode == 1 ? Engine->CountPhotoFinishRunners() : 0;
    for (uint32_t p = 0; p < kShownPlaces; ++p) {
        if (mode == 1 && p < photoRunners) continue;
        g_Screen.BeginEndUpdate(0);
        DrawPlaceNumber(RowY(p), mode == 2 ? kUnlitPlace : p);
        // The winner has no margin, so margins start at p = 1.
        if (mode >= 1 && p >= 1) DrawMargin(kMarginX, MarginY(p), mode == 2 ? kMarginPhotoCode : Outcome->OutcomeMargins[p]);
        g_Screen.BeginEndUpdate(1);
        if (mode == 0) WaitInputFrames(3, g_MainWindowHandle);
    }
    if (mode != 0) return;
    g_Screen.BeginEndUpdate(0);
    for (uint32_t p = 1; p < kShownPlaces; ++p) DrawMargin(kMarginX, MarginY(p), Outcome->OutcomeMargins[p]);
    g_Screen.BeginEndUpdate(1);
}

void ResultBoard::ShowFull()
{
    const RaceConditions& c = RaceDescriptor::conditions;
    if (Descriptor->IsTopGrade()) PlayLooping(1, 130, 40);

    g_Screen.BeginEndUpdate(0);
    g_PictureArchive6.DrawPicture(kBoardPicture, 0, 0, 0, Board());
    DrawTime(166, 392, Outcome->OutcomeTimes[0], true);
    DrawTime(192, 426, Engine->SumFrameTimesAfter(800) / 10, false);
    DrawTime(192, 460, Engine->SumFrameTimesAfter(600) / 10, false);
    if (Outcome->RecordFlags) Image(kBoardRecordMark, 172, 347);
    // RaceNumber counts from zero. Race 9 is drawn at 46; race 10 starts at 42 and DrawDigit moves
    // it to 39.
    DrawDigit(c.RaceNumber >= 9 ? 42 : 46, 24, c.RaceNumber + 1u);
    DrawGoing(54, 390, 0);
    DrawGoing(54, 454, 1);
    DrawLamps(2);
    g_Screen.BeginEndUpdate(1);

    // Margin codes 0 and 1 between the first two make it a photo finish.
    const bool close = Outcome->OutcomeMargins[1] <= 1;
    if (!close) {
        RevealRows(0);
    } else {
        g_Screen.BeginEndUpdate(0);
        DrawLamps(1);
        g_Screen.BeginEndUpdate(1);
        // Six passes alternate modes 1 and 2. The last one leaves the rows unlit with photo
        // captions, so the mode 3 call afterwards is needed to put up the real numbers and
        // margins.
        for (uint32_t blink = 0; blink < 6; ++blink) {
            RevealRows(blink % 2 == 0 ? 1 : 2);
            WaitInputFrames(6, g_MainWindowHandle);
        }
        RevealRows(3);
    }
    g_Screen.BeginEndUpdate(0);
    DrawLamps(0);
    g_Screen.BeginEndUpdate(1);
    if (close) PlayOnce(0, 134, GetCrowdBase(*Descriptor));

    // The finishing list in a darkened box over the board's right part.
    WorkPoolBuffer saved(uint32_t(kSavedW) * 600 * 2);
    // Without a buffer the list is still shown, but the board beneath it is neither saved nor
    // restored.
    uint16_t* under = reinterpret_cast<uint16_t*>(saved.Data());
    g_Screen.BeginEndUpdate(0);
    // The pixels must be read before the tint and the list change them. The saved area, 296 to 800
    // across, encloses the tinted box from 300 to 796.
    if (under) Board()->ReadPixels(kSavedX, 0, kSavedW, 600, under);
    Surface board;
    board.InitFromWindow(g_BackdropWindow);
    board.TintRect(300, 8, 496, 580, 0, 4);
    DrawList(312, 0);
    g_BackdropWindow.AddDirty(Rect(kSavedX, 0, kSavedW, 600));
    g_Screen.BeginEndUpdate(1);

    WaitClickWithPromptCursor(g_MainWindowHandle);
    // Also ends the looping sound started here or by DrawList.
    FadeOutAllSounds(3);
    g_Screen.BeginEndUpdate(0);
    if (under) Board()->DrawImage16(kSavedX, 0, kSavedW, 600, 0, under, 0);
    g_BackdropWindow.AddDirty(Rect(kSavedX, 0, kSavedW, 600));
    g_Screen.BeginEndUpdate(1);
}

void ResultBoard::ShowPlain()
{
    g_Screen.BeginEndUpdate(0);
    DrawRaceVenuePicture(Board());
    Surface board;
    board.InitFromWindow(g_BackdropWindow);
    board.TintRect(0, 0, 800, 600, 0, 7);
    DrawList(164, 0);
    g_BackdropWindow.AddDirty(Rect(0, 0, 800, 600));
    g_Screen.BeginEndUpdate(1);
    WaitClickWithPromptCursor(g_MainWindowHandle);
}

// Draws the heading and the finishing order and, for a central race in game mode, the payouts.
// Returns the largest payout drawn in tens of yen, or 0 without payouts.
uint32_t ResultBoard::DrawList(int32_t x0, int32_t y0)
{
    const RaceConditions& c = RaceDescriptor::conditions;
    const RunnerFieldData& data = RunnerField::data;
    const uint32_t n = MinUInt(data.RunnerCount, kMaxRunners);
    const bool game = c.Mode == kRaceModeGame;
    const bool central = game && !Descriptor->IsNotCentral();
    char text[128];

    // Fewer runners move the list down to keep it centred in 360 pixels. With 18 the offset is 0,
    // with 8 it is 100. The smaller step of 72 for central races leaves room for the payouts
    // below.
    int32_t y = y0 + (360 - 20 * int32_t(n)) / 2;
    if (central) {
        FormatToBuffer(text, "%s(%s)", Descriptor->GetName(), GetRaceGradeShortText(c.RaceIndex));
        y += 72;
    } else {
        FormatToBuffer(text, "%s", Descriptor->GetName());
        y += 144;
    }
    DrawOutlinedText(Board(), Centred(x0, text), y - 56, text, kWhite, kOutline);
    FormatToBuffer(text, "%s競馬場  %s%4dｍ  %s・%s", GetTrackName(c.Track), GetSurfaceShortName(c.TrackSurface), c.Distance,
                   GetWeatherName(c.Weather), GetGoingName(c.Going));
    DrawOutlinedText(Board(), Centred(x0, text), y - 32, text, kWhite, kOutline);

    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t r = Outcome->OutcomeOrder[i];
        const RunnerCard& card = RunnerField::Card(r);
        const bool player = card.HasFlag(kIsPlayerRunner);
        const int32_t colour = player ? kPlayerColour : kWhite, outline = player ? kWhite : kOutline;
        const int32_t row = y + 20 * int32_t(i);
        if (game)
            FormatToBuffer(text, "%y着  %y枠%y番 %y人気 %-26s  ", i + 1, data.Brackets[r] + 1u, r + 1, data.PopularityRanks[r] + 1u,
                           card.GetMarkedName());
        else
            FormatToBuffer(text, "%y着  %y枠%y番 %-26s  ", i + 1, data.Brackets[r] + 1u, r + 1, card.GetMarkedName());
        // Without the popularity column the line is shorter, so it starts 28 pixels further right.
        DrawOutlinedText(Board(), game ? x0 : x0 + 28, row, text, colour, outline);
        const uint32_t t = Outcome->OutcomeTimes[0];
        // The winner's row shows the time, 1234 giving 2分 3秒4; the other rows show their margin.
        if (i == 0) FormatToBuffer(text, " %d分%2d秒%d", t / 600 % 60, t / 10 % 60, t % 10);
        else FormatToBuffer(text, "%9s", GetMarginName(int32_t(Outcome->OutcomeMargins[i])));
        DrawOutlinedText(Board(), x0 + 400, row, text, colour, outline);
    }
    if (!central) return 0;

    // The payouts: each the payout of a 100-yen ticket in tens of yen.
    const RaceOdds& odds = g_RaceOdds;
    const int32_t y1 = y + 20 * int32_t(n) + 16;
    const uint32_t a = Outcome->OutcomeOrder[0], b = Outcome->OutcomeOrder[1], c3 = Outcome->OutcomeOrder[2];
    uint32_t largest = 0;
    // The value is passed last, so each format must end with the payout. The formats print a
    // literal 0 after it to turn tens of yen into yen: 123 reads 1230円. Each call also updates the
    // largest payout.
    auto line = [&](int32_t x, int32_t ly, uint32_t value, auto... args) {
        FormatToBuffer(text, args..., value);
        DrawOutlinedText(Board(), x, ly, text, kWhite, kOutline);
        largest = MaxUInt(largest, value);
    };
    auto glyph = [](uint32_t runner) { return GetNumberGlyph(int32_t(runner)); };
    line(x0 + 32, y1, odds.GetWinOdds(a), "単勝　%s　%5d0円", glyph(a));
    DrawOutlinedText(Board(), x0 + 32, y1 + 24, "複勝", kWhite, kOutline);
    // Three places pay with eight or more runners, otherwise two.
    const uint32_t places = n >= 8 ? 3 : 2;
    for (uint32_t i = 0; i < places; ++i)
        line(x0 + 80, y1 + 24 + 20 * int32_t(i), odds.GetPlacePayoutOdds(i), "%s　%5d0円", glyph(Outcome->OutcomeOrder[i]));
    // Brackets are stored from zero; the shown numbers are one higher, smaller first, while the
    // odds lookup takes the stored values.
    const uint32_t ba = data.Brackets[a] + 1u, bb = data.Brackets[b] + 1u;
    line(x0 + 240, y1, odds.GetBracketQuinellaOdds(data.Brackets[a], data.Brackets[b]), "枠連　%w－%w　%5d0円", MinUInt(ba, bb),
         MaxUInt(ba, bb));
    // These bets are listed from nine runners up. Wide payouts 0, 1 and 2 belong to first with
    // second, first with third, and second with third.
    if (n >= 9) {
        line(x0 + 240, y1 + 24, odds.GetQuinellaOdds(a, b), "馬連　%s－%s　%5d0円", glyph(MinUInt(a, b)), glyph(MaxUInt(a, b)));
        line(x0 + 240, y1 + 48, odds.GetWidePayoutOdds(0), "ワイド%s－%s　%5d0円", glyph(MinUInt(a, b)), glyph(MaxUInt(a, b)));
        line(x0 + 288, y1 + 68, odds.GetWidePayoutOdds(1), "%s－%s　%5d0円", glyph(MinUInt(a, c3)), glyph(MaxUInt(a, c3)));
        line(x0 + 288, y1 + 88, odds.GetWidePayoutOdds(2), "%s－%s　%5d0円", glyph(MinUInt(b, c3)), glyph(MaxUInt(b, c3)));
    }
    // A top grade race is left out because ShowFull already started a loop for it.
    if (largest >= kBigPayout && !Descriptor->IsTopGrade()) PlayLooping(2, 130, 40);
    return largest;
}
