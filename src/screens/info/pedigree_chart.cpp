/*
 * Lays out and draws a pedigree chart of 14 or 30 ancestors and opens a career card when one of
 * the names is pressed. A panel fills its ancestor array from a sire and a dam, and its drawing
 * goes entry by entry through one placement function, which the press handling uses again, so
 * names and their click areas stay aligned. The name mode and the hidden-factors switch are
 * globals that a press changes and the next draw of a chart reads. The card runs its own modal
 * loop, so the call that opens it returns once the card is dismissed.
 */
#include "screens/info/pedigree_chart.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "database/enum_texts.h"
#include "database/pedigree_careers.h"
#include "database/pedigrees.h"
#include "database/race_calendar.h"
#include "database/sire_lines.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "ui/buttons.h"
#include "ui/horse_pictures.h"
#include "ui/modal_loop.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"

int32_t g_PedigreeNameMode = 0;
int32_t g_PedigreeFactorsHidden = 1;

namespace {

constexpr int32_t kTextColour = 0x0421;
constexpr int32_t kRepeatedColour = 0x6800;
constexpr int32_t kLinkColour = 0x1979;
// Counted in bytes, so a name of nine double-byte characters just fills it.
constexpr uint32_t kNameBudget = 18;
constexpr int32_t kFirstMarkX = 150;
constexpr int32_t kNickImage = 31;
constexpr int32_t kSelectionImage = 741;
constexpr int32_t kTickImage = 743;

// The id is checked first, so the career lookup is not made for kNoPedigree or above.
bool HasCareer(uint32_t pedigree) { return pedigree < kNoPedigree && GetPedigreeCareer(pedigree) < kCareerNone; }

// The result may point into the caller's buffer, so it lasts only until that buffer is refilled or
// goes out of scope. An absent pedigree gives an empty string and leaves the buffer untouched.
const char* LineNameOf(uint32_t pedigree, char* buffer, size_t size)
{
    if (pedigree >= kNoPedigree) return "";
    std::snprintf(buffer, size, "%s系", GetSireLineName(GetPedigreeLine(pedigree)));
    return buffer;
}

}  // namespace

// Ids are compared as plain numbers, so two absent ancestors also count as repeats of each other;
// DrawPedigreeEntry returns before drawing those, so it never shows.
int IsRepeatedAncestor(const uint16_t* ancestors, int32_t index, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        if (i != index && ancestors[i] == ancestors[index]) return 1;
    return 0;
}

Rect PedigreeNameRect(int32_t x, int32_t y, uint32_t pedigree)
{
    if (!HasCareer(pedigree)) return Rect(x, y, 0, 0);
    int32_t n = int32_t(std::strlen(GetPedigreeName(pedigree)));
    // A name over the budget is drawn squeezed, hence half its bytes: 18 bytes give a width of
    // 146, while 20 bytes count as 10 and give 82.
    if (n > int32_t(kNameBudget)) n /= 2;
    return Rect(x, y, 8 * n + 2, 18);
}

// The array must have room for eight images: one each for temper, growth and dirt, and one for
// each of the five graded factors. The order matters, because DrawPedigreeEntry places the first
// image rightmost and the later ones to its left.
int32_t PedigreeFactorMarks(uint32_t pedigree, int32_t* images)
{
    if (pedigree >= kNoPedigree || !IsPedigreeFactorKnown(pedigree)) return 0;
    int32_t n = 0;
    if (GetPedigreeTemperFactor(pedigree)) images[n++] = 791;
    const uint32_t growth = GetPedigreeGrowthMark(pedigree);
    // Only growth values 0 and 2 have a mark; with any other value nothing is added.
    if (growth == 0) images[n++] = 790;
    if (growth == 2) images[n++] = 793;
    if (GetPedigreeDirtFactor(pedigree) >= 1) images[n++] = 788;
    const struct {
        uint32_t level;
        int32_t two, one;
    } levels[] = {
        {GetPedigreeGutsFactor(pedigree), 786, 787},
        {GetPedigreeFlexibilityFactor(pedigree), 784, 785},
        {GetPedigreeHealthFactor(pedigree), 782, 783},
        {GetPedigreeLongDistFactor(pedigree), 780, 781},
        {GetPedigreeShortDistFactor(pedigree), 778, 779},
    };
    // A graded factor gives one image at most, and a level other than 1 or 2 gives none.
    for (const auto& l : levels) {
        if (l.level == 2) images[n++] = l.two;
        if (l.level == 1) images[n++] = l.one;
    }
    return n;
}

// Walks the text a character at a time, adding up the width each takes when drawn, and keeps the
// bytes up to the last one that fits. With 114 pixels the budget is 14 bytes: seven katakana (14
// bytes) stay at 16 pixels each and take 112, while eight (16 bytes) are over it, shrink to 8
// pixels each and take 64. Zero or negative room gives an empty string.
std::string FitPedigreeName(const char* text, int32_t pixels)
{
    const uint32_t budget = uint32_t(std::clamp(pixels / 8, 0, int32_t(kNameBudget)));
    const size_t length = std::strlen(text);
    // Past the budget, the fitted text takes katakana, ー and full-width digits at half a cell.
    const bool halved = length > budget;
    int32_t width = 0;
    size_t i = 0;
    while (i < length) {
        const uint8_t b = uint8_t(text[i]);
        // These are the Shift-JIS lead byte ranges. Stepping by whole characters matters because a
        // trail byte can have the value of an ordinary ASCII character.
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        // A lead byte at the very end counts as a single byte, so the index cannot run past the
        // length.
        const size_t size = lead && i + 1 < length ? 2 : 1;
        int32_t w = 8;
        if (size == 2) {
            const uint32_t code = uint32_t(b) << 8 | uint8_t(text[i + 1]);
            const bool half = (code >= 0x8340 && code <= 0x8396) || code == 0x815B || (code >= 0x824F && code <= 0x8258);
            w = halved && half ? 8 : 16;
        }
        // Tested before the character is added, so the cut never splits a two-byte character.
        if (width + w > pixels) break;
        width += w;
        i += size;
    }
    return std::string(text, i);
}

void DrawPedigreeEntry(Canvas* canvas, int32_t x, int32_t y, uint32_t pedigree, int32_t nameMode, int32_t marks,
                       int32_t repeated, int32_t links, int32_t marksBelow)
{
    if (pedigree >= kNoPedigree) return;
    // Declared at function level because text may point into it until the name is drawn.
    char line[64];
    const char* text = nameMode == 1 ? LineNameOf(pedigree, line, sizeof line) : GetPedigreeName(pedigree);
    const int32_t outline = repeated ? kRepeatedColour : kTextColour;
    int32_t images[8];
    // With marks switched off the count is 0, so the name takes the branch with the full budget.
    const int32_t n = marks ? PedigreeFactorMarks(pedigree, images) : 0;
    // The bar is painted before the name, which then lies over it. Its condition is the same
    // HasCareer test that gives PedigreeNameRect a non-empty area, so an underlined name is one
    // that can be pressed.
    if (links && HasCareer(pedigree))
        canvas->FillRect(x, y + 8, 145, 4, 0, 0, kLinkColour);
    // Each further mark takes 16 pixels from the name. With three marks the leftmost stands at x +
    // 118, and the name gets 150 - 32 - 4 = 114 pixels.
    if (n > 0 && !marksBelow) {
        // On the name's own row the name ends before the leftmost mark.
        const int32_t room = kFirstMarkX - 16 * (n - 1) - 4;
        const std::string fitted = FitPedigreeName(text, room);
        DrawOutlinedShadowTextFit(canvas, x, y, fitted.c_str(), uint32_t(std::min(room / 8, int32_t(kNameBudget))), 0x7FFF,
                                  outline);
    } else {
        DrawOutlinedShadowTextFit(canvas, x, y, text, kNameBudget, 0x7FFF, outline);
    }
    // Right to left from x + 150: under the name where its column leaves a row, else beside it.
    for (int32_t k = 0; k < n; ++k) g_ImageCache.DrawImage(images[k], x + kFirstMarkX - 16 * k, marksBelow ? y + 16 : y, 4, canvas, 1);
}

int32_t PedigreeMarksBelow(int32_t index)
{
    // Entries 0..5 are the first two columns of either chart, whose rows stand 40 pixels apart
    // or more: marks under a name there are nearer to it than to the next. The further columns
    // (32, 16 and 20 apart) keep them beside the name.
    return index < 6 ? 1 : 0;
}

// The index runs column by column: 2, 4, 8 and, in the larger chart, 16 entries. There entry 6
// opens the third column at y 36 and entry 13 ends it at 36 + 32 * 7 = 260; entry 14 opens the
// last at y 28 and entry 29 ends it at 268. In the smaller chart the last column runs from y 30 to
// 170. DrawPedigreeChart and PedigreePanel::OnNotify both rely on these places.
Point PedigreeEntryPlace(int32_t index, int32_t four)
{
    if (four) {
        static const Point kFirst[6] = {{24, 84}, {24, 212}, {60, 44}, {60, 128}, {60, 172}, {60, 256}};
        if (index < 6) return kFirst[index];
        if (index < 14) return Point(236, 36 + 32 * (index - 6));
        return Point(412, 28 + 16 * (index - 14));
    }
    if (index == 0) return Point(24, 48);
    if (index == 1) return Point(24, 128);
    if (index < 6) return Point(200, 40 + 40 * (index - 2));
    return Point(376, 30 + 20 * (index - 6));
}

// The array must hold 30 ids when four is set and 14 otherwise, with kNoPedigree in the empty
// places.
void DrawPedigreeChart(Canvas* canvas, int32_t x, int32_t y, const uint16_t* ancestors, int32_t four, int32_t nameMode,
                       int32_t marks, int32_t links)
{
    ScreenUpdate update;
    char line[64];
    canvas->SetTextColour(4, kTextColour, 0);
    if (four) {
        // Both headings share one buffer, so the first has to be printed before the second is
        // composed.
        canvas->PrintTextFit(x + 24, y + 4, LineNameOf(ancestors[0], line, sizeof line), kNameBudget);
        canvas->PrintText(x + 192, y + 4, "×", 0xFFFF);
        canvas->PrintTextFit(x + 216, y + 4, LineNameOf(ancestors[1], line, sizeof line), kNameBudget);
    } else {
        canvas->PrintTextFit(x + 20, y + 4, LineNameOf(ancestors[0], line, sizeof line), kNameBudget);
    }
    const int32_t count = four ? 30 : 14;
    for (int32_t i = 0; i < count; ++i) {
        const Point p = PedigreeEntryPlace(i, four);
        DrawPedigreeEntry(canvas, x + p.x, y + p.y, ancestors[i], nameMode, marks,
                          IsRepeatedAncestor(ancestors, i, count), links, PedigreeMarksBelow(i));
    }
}

// ---- The panels -------------------------------------------------------------------------------------

PedigreePanel::PedigreePanel(uint16_t newSire, uint16_t newDam, int32_t newMode, int32_t fourGenerations)
    : four(fourGenerations), count(fourGenerations ? 30 : 14)
{
    // The array starts out as zeros, and 0 is below kNoPedigree and would pass for a real
    // ancestor. Filling it first makes any place the lookup does not write read as empty.
    for (uint16_t& a : ancestors) a = kNoPedigree;
    mode = newMode;
    sire = newSire;
    dam = newDam;
    PedigreeAncestors(sire, dam, ancestors, uint32_t(four));
}

void PedigreePanel::SetParents(uint16_t newSire, uint16_t newDam)
{
    if (newSire == sire && newDam == dam) return;
    sire = newSire;
    dam = newDam;
    // Cleared again so that no ancestor of the former parents can remain in the chart.
    for (uint16_t& a : ancestors) a = kNoPedigree;
    PedigreeAncestors(sire, dam, ancestors, uint32_t(four));
    Window::Redraw();
}

void PedigreePanel::Draw()
{
    ScreenUpdate update;
    // The global stores hidden, the drawing functions want shown, hence the inversion.
    const int32_t marks = !g_PedigreeFactorsHidden;
    g_ImageCache.DrawImage(four ? 1670 : 1684, 0, 0, 0, this, 1);
    if (four) {
        const uint32_t a = GetPedigreeLine(sire), b = GetPedigreeLine(dam);
        // The picture needs both parents present and a pairing of their lines that is known as
        // well as a nick; an unknown one shows nothing.
        if (sire < kNoPedigree && dam < kNoPedigree && IsSireLineNickKnown(a, b) && IsSireLineNick(a, b))
            g_ImageCache.DrawImage(kNickImage, 22, 6, 4, this, 1);
    }
    DrawPedigreeChart(this, 0, 0, ancestors, four, g_PedigreeNameMode, marks, mode != 1);
    // The frame goes round the area of the name mode in force, so the areas must be set before the
    // first draw.
    const Rect& names = areas[g_PedigreeNameMode == 1 ? 1 : 0];
    g_ImageCache.DrawImage(kSelectionImage, names.x + 2, names.y - 4, 4, this, 1);
    if (marks) g_ImageCache.DrawImage(kTickImage, areas[2].x, areas[2].y, 4, this, 1);
}

// Tries the three switches first, then the names. Pressing the name mode already in force changes
// nothing and makes no sound.
void PedigreePanel::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    // The press arrives in the panel's own coordinates.
    const Point p(e.x, e.y);
    bool changed = false;
    if (PointInRect(p, areas[0]) && g_PedigreeNameMode != 0) {
        g_PedigreeNameMode = 0;
        changed = true;
    } else if (PointInRect(p, areas[1]) && g_PedigreeNameMode != 1) {
        g_PedigreeNameMode = 1;
        changed = true;
    } else if (PointInRect(p, areas[2])) {
        g_PedigreeFactorsHidden = !g_PedigreeFactorsHidden;
        // Read after the toggle, so the command reports the new state to whoever handles the event
        // next.
        e.result = g_PedigreeFactorsHidden ? kFactorsHiddenCommand : kFactorsShownCommand;
        changed = true;
    }
    if (changed) {
        PlaySoundEffect(34, 0);
        WaitButtonsReleased(osWindow);
        // Only this panel is redrawn here; another chart takes up the new switches when it next
        // draws.
        Window::Redraw();
    }
    // Placed after the switches, so a display-only panel still answers those and ignores just the
    // names.
    if (mode == 1) return;
    for (int32_t i = 0; i < count; ++i) {
        const Point at = PedigreeEntryPlace(i, four);
        // The last column of the larger chart has rows 16 apart but areas 18 high, so neighbours
        // overlap by two pixels and the lower index wins. Entry 14 covers y 28 to 45 and entry 15
        // starts at 44, so a press at 45 on both names opens entry 14.
        if (PointInRect(p, PedigreeNameRect(at.x, at.y, ancestors[i]))) {
            ShowPedigreeSummary(ancestors[i]);
            return;
        }
    }
}

PedigreePanel14::PedigreePanel14(uint16_t sire, uint16_t dam, int32_t mode) : PedigreePanel(sire, dam, mode, 0)
{
    // The areas are in the panel's own coordinates and match its 660 by 204 size; moving a switch
    // in the background picture means changing them here too.
    areas[0] = Rect(588, 46, 53, 25);
    areas[1] = Rect(588, 78, 53, 25);
    areas[2] = Rect(588, 114, 54, 16);
    const PanelMotion motion{{44, 352}, {44, 352}, {800, 352}, 100, 189, 0};
    // Created at x 800, beyond the right edge of the 800 pixel wide screen, which is also the
    // third point of the motion.
    Create(kPedigreePanelId, 0x8080, 800, 352, 660, 204, motion, 0xFFFF);
}

PedigreePanel30::PedigreePanel30(uint16_t sire, uint16_t dam, int32_t mode) : PedigreePanel(sire, dam, mode, 1)
{
    areas[0] = Rect(624, 74, 53, 25);
    areas[1] = Rect(624, 106, 53, 25);
    areas[2] = Rect(624, 142, 54, 16);
    const PanelMotion motion{{8, 256}, {8, 256}, {800, 256}, 100, 199, 0};
    // Both panel sizes use the same id, so the id alone does not tell which of the two is open.
    Create(kPedigreePanelId, 0x8080, 800, 256, 696, 300, motion, 0xFFFF);
}

// ---- The summary card -------------------------------------------------------------------------------

namespace {

constexpr uint16_t kSummaryWindowId = 230;
constexpr uint16_t kSummaryCloseId = 186;
// Not raised by a click, its pixels of colour 0 transparent, ticks stopping at it.
constexpr uint16_t kSummaryStyle = 0x8088;
constexpr int32_t kPedigreeSummaryOutline = 1057;
// A close button of the card's own size: the windows' close icon is taller than its place.
const int32_t kSummaryCloseFrames[] = {3709, 3714, 3709, -1};

// The card owns its close button and ends the modal loop by setting g_ModalResult, from the button
// or from the second mouse button. It must therefore be run through ModalLoop, as
// ShowPedigreeSummary does.
class PedigreeSummaryWindow : public Window {
public:
    uint32_t pedigree = kNoPedigree;
    AnimatedButton* close = nullptr;

    explicit PedigreeSummaryWindow(uint32_t id) : pedigree(id)
    {
        // Centred on the 800 by 600 screen: 156 pixels on either side of 488, and 137 above and
        // 138 below 325.
        Create(g_MainWindowHandle, kSummaryWindowId, kSummaryStyle, 156, 137, 488, 325, 0xFFFF);
        close = new AnimatedButton(kSummaryCloseId, Rect(408, 261, 64, 64), Rect(0, 0, 64, 64), 0xFFFF, 1,
                                   kSummaryCloseFrames, -1);
        AddChild(close);
    }
    ~PedigreeSummaryWindow() override
    {
        // Taken out of the child list before it is deleted, so the window is not left with a
        // dangling pointer.
        RemoveChild(close);
        delete close;
    }
    void Text(int32_t x, int32_t y, const char* text, uint32_t budget = 0xFFFF)
    {
        DrawOutlinedShadowTextFit(this, x, y, text, budget, 0x7FFF, kPedigreeSummaryOutline);
    }
    void Draw() override
    {
        ScreenUpdate update;
        const uint32_t career = GetPedigreeCareer(pedigree);
        g_ImageCache.DrawImage(1696, 0, 0, 0, this, 1);
        char text[64];
        Text(20, 20, GetPedigreeName(pedigree), 18);
        Text(164, 20, GetCoatColourName(int32_t(GetCareerCoatColour(career))));
        std::snprintf(text, sizeof text, "%s産", GetBirthCountryShortName(int32_t(GetCareerBirthCountry(career))));
        Text(232, 20, text);
        std::snprintf(text, sizeof text, "%3u戦", GetCareerStarts(career));
        Text(28, 48, text);
        std::snprintf(text, sizeof text, "%3u勝", GetCareerWins(career));
        Text(100, 48, text);
        std::snprintf(text, sizeof text, "%3u勝", GetCareerG1Wins(career));
        Text(100, 80, text);
        if (career < kCareerNone) {
            // The background goes first, at the same place, so that the horse is drawn over it.
            g_PictureArchiveT.DrawPicture(uint32_t(CareerRecordBackground(career)), 196, 48, 0, this);
            DrawCareerHorsePicture(this, 196, 48, career, 0);
        }
        for (uint32_t k = 0; k < kCareerBigWins; ++k) {
            const uint32_t race = GetCareerBigWin(career, k);
            // The first value out of range ends the list, so wins have to be stored from the front
            // without gaps; one after a gap would not be shown.
            if (race >= 2385) break;
            const int32_t y = 132 + 24 * int32_t(k);
            Text(20, y, GetRaceShortName(race), 14);
            if (!IsRaceGradeHidden(race))
                DrawOutlinedShadowText(this, 132, y, GetRaceGradeText(race), GetRaceNameColour(race), kPedigreeSummaryOutline);
        }
        // Kept last, so that the backgrounds are taken from the finished card.
        CaptureButtonBackgrounds(*this);
    }
    void OnTick(Event& e) override { TickButtons(*this, e); }
    // Every press is the card's while it is open: one that reached the window below would run
    // that window's command inside the card's loop, which would end with the command's result
    // and lose it (a horse sold from under the card, or a second card over the first).
    int OnButton1(Event& e) override
    {
        // The base handling still runs, but its answer is dropped: the press counts as taken
        // either way.
        Window::OnButton1(e);
        return 1;
    }
    int OnButton2(Event&) override
    {
        g_ModalResult = kInfoClose;
        return 1;
    }
    void OnNotify(Event& e) override
    {
        // The mask ignores the top four bits of the result and compares the id in the lower
        // twelve; 0x10BA would match 186 (0x0BA) as well.
        if (e.type == EventButton1 && (e.result & 0x0FFF) == kSummaryCloseId) g_ModalResult = kInfoClose;
    }
};

}  // namespace

// Blocks until the card is dismissed. The window lives on the stack, so it is closed here before
// its destructor deletes the button, and the loop's result is not passed on.
void ShowPedigreeSummary(uint32_t pedigree)
{
    PedigreeSummaryWindow window(pedigree);
    OpenAnimated(window, 1);
    ModalLoop::Run(g_MainWindowHandle);
    window.Close();
}
