/*
 * Shows a broodmare on a set of panels and lets the player page, talk, choose, sell or buy.
 * BrowseMareWindows passes a MareWindow to the browse loop; Build makes the panels for the first
 * mare and afterwards only hands them the new one, and OnNotify turns button commands into
 * g_ModalResult values. The offspring ticker is gathered by a query whose predicate fills arrays
 * through file-level pointers, so these must be set before the query, and the arrays must outlive
 * it. Prices pass through GetShownBroodmarePrice, which an OfferPricesShown object can redirect
 * for as long as it lives.
 */
#include "screens/info/broodmare_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "breeding/horse_dealings.h"
#include "breeding/horse_talks.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/farms.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/world_tables.h"
#include "events/event_manager.h"
#include "events/opening_events.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/utility.h"
#include "screens/info/command_icons.h"
#include "screens/info/panel_window.h"
#include "screens/info/pedigree_chart.h"
#include "screens/info/stallion_panels.h"
#include "ui/buttons.h"
#include "ui/horse_pictures.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kMareWindowId = 218;
constexpr int32_t kMareWhite = 0x7FFF;
constexpr int32_t kMareOutline = 0x0421;
constexpr int32_t kMareTalkCommand = 162;
constexpr int32_t kMareChooseCommand = 165;
constexpr uint32_t kMareEndOfRaceHorses = 10000;

bool IsShownMare(uint32_t id) { return id < kBroodmareCount && !IsBroodmareSlotFree(id); }

// ---- The offspring ticker ----------------------------------------------------------------------

// The mare whose offspring the query walks, and the races and keys its predicate stores.
uint32_t g_TickerMare = kNoMare;
// Both pointers lead into work arrays owned by MakeMareTickerLines and are null outside its query;
// g_TickerCount is the next free entry.
uint16_t* g_TickerRaces = nullptr;
uint32_t* g_TickerKeys = nullptr;
uint32_t g_TickerCount = 0;
// Lowest graded win code met in the current history walk; 0xFFFF stands for none.
uint16_t g_EarliestCode = 0xFFFF;

// Scores one history line, where place 0 is a win, and records the lowest winning code as a side
// effect. Code 0x0123 scores 0xFEDC and the higher 0x0124 scores 0xFEDB.
uint32_t GradedWinScore(uint32_t, uint32_t code, uint32_t place, uint32_t)
{
    if (place != 0 || !IsRaceGraded(RaceCodeToIndex(uint16_t(code)))) return 0;
    // The complement keeps the lowest code as the best.
    const uint32_t score = 0xFFFFu ^ code;
    // Code 0xFFFF scores 0, so it can't be taken for a win and keeps its meaning of none.
    if (score && code < g_EarliestCode) g_EarliestCode = uint16_t(code);
    return score;
}

// Query predicate that also appends the race and sort key of each horse it accepts. The entries
// must line up with the ids the query stores, so it serves one pass only, with g_TickerCount
// starting at 0.
uint32_t IsGradedWinnerOfMare(uint32_t horse)
{
    if (horse >= kDetailedRaceHorseCount || GetRaceHorseDam(horse) != g_TickerMare) return 0;
    if (GetRaceHorseClass(horse) <= 5 || !IsRaceHorseGradedWinner(horse)) return 0;
    // A line needs a race: a winner whose archive holds no graded win is left out.
    const uint16_t code = EarliestGradedWinCode(horse);
    if (code == 0xFFFF) return 0;
    g_TickerRaces[g_TickerCount] = RaceCodeToIndex(code);
    g_TickerKeys[g_TickerCount] = 0xFFFFu ^ code;
    ++g_TickerCount;
    return 1;
}

}  // namespace

// The result comes out of the walk through g_EarliestCode, not through the query's return value,
// so the variable must be reset before each walk. Calls can't be nested.
uint16_t EarliestGradedWinCode(uint32_t horse)
{
    g_EarliestCode = 0xFFFF;
    QueryHorseRaceHistory(0, horse, GradedWinScore, nullptr);
    return g_EarliestCode;
}

// Runs the query, sorts horses and races together by key, then formats the first few. The caller
// receives packed lines from index 0 and must use only the returned count of them.
int32_t MakeMareTickerLines(uint32_t mare, char lines[kTickerLines][kTickerLineSize])
{
    // Sized for every race horse, so that no count needs checking.
    WorkPoolArray<uint32_t> keys(kMareEndOfRaceHorses + 1);
    WorkPoolArray<uint16_t> races(kMareEndOfRaceHorses + 1);
    WorkPoolArray<uint16_t> horses(kMareEndOfRaceHorses + 1);
    if (!keys.Data() || !races.Data() || !horses.Data()) return 0;
    g_TickerMare = mare;
    g_TickerRaces = races.Data();
    g_TickerKeys = keys.Data();
    g_TickerCount = 0;
    const uint32_t n = IsShownMare(mare) ? QueryRaceHorses(0, IsGradedWinnerOfMare, horses.Data()) : 0;
    // The arrays are released when this function returns, so no pointer to them is kept.
    g_TickerRaces = nullptr;
    g_TickerKeys = nullptr;
    if (n == 0) {
        std::snprintf(lines[0], kTickerLineSize, "%s", g_MessageEngine.GetMessageText(msg::kMareNoGradedWinnerLine));
        return 1;
    }
    // Largest key first: the earliest race in the calendar leads; ties keep the horses' order.
    MergeSortArray(keys.Data(), horses.Data(), races.Data(), n, 0, CompareUnsigned);
    // Cut only after the sort, so the lines kept are the earliest races. Codes 120 and 300 have
    // keys 65415 and 65235, which puts 120 first.
    const int32_t shown = int32_t(std::min<uint32_t>(n, kTickerLines));
    const char* format = g_MessageEngine.GetMessageText(msg::kMareOffspringLine);
    int32_t count = 0;
    for (int32_t i = 0; i < shown; ++i) {
        char text[128];
        FormatToBuffer(text, format, GetRaceHorseName(horses.Data()[i], 0), GetRaceShortName(races.Data()[i]));
        // A line that would not fit with its terminating zero is dropped whole; count moves only
        // on a copy, so no gap is left.
        if (std::strlen(text) >= size_t(kTickerLineSize)) continue;
        std::strcpy(lines[count++], text);
    }
    return count;
}

namespace {

// Price function of the offer now being shown; null means each mare's own price.
uint32_t (*g_OfferPrice)(uint32_t mare) = nullptr;

}  // namespace

uint32_t GetShownBroodmarePrice(uint32_t mare) { return g_OfferPrice ? g_OfferPrice(mare) : GetBroodmarePriceValue(mare); }

// Remembers the function that was active, so offers can nest; the objects must end in the reverse
// order of their creation for the right one to return.
OfferPricesShown::OfferPricesShown(uint32_t (*askingPrice)(uint32_t mare)) : previous_(g_OfferPrice)
{
    g_OfferPrice = askingPrice;
}

OfferPricesShown::~OfferPricesShown() { g_OfferPrice = previous_; }

int RunBroodmareBuyCommand(uint32_t mare)
{
    // Until the first broodmares have been offered the neighbour sells at the opening price.
    constexpr int32_t kFirstBroodmareSlot = 12;
    if (!g_EventManager.IsEventDone(1, kFirstBroodmareSlot)) return BuyOpeningBroodmare(mare);
    return BuyBroodmare(mare);
}

// ---- Panels --------------------------------------------------------------------------------------

MareNamePanel::MareNamePanel(uint16_t mare) : InfoPanel(mare, 220, 528, 52, {8, 0}, {8, -52}) { shimmer = 1; }

MareNamePanel::MareNamePanel(uint16_t mare, uint16_t id, Point shown, Point hiddenB)
    : InfoPanel(mare, id, 528, 52, shown, hiddenB)
{
}

// The cleared frame is drawn even for an id without a mare, as in the other panels here; only the
// texts and marks depend on one.
void MareNamePanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1665, 0, 8, 0, this, 1);
    if (!IsShownMare(entity)) return;
    if (!IsBroodmareOnDomesticFarm(entity)) DrawForeignReading(this, GetBroodmareNameForm(entity, 0), 18);
    DrawGradientGlyphText(this, 36, 16, GetBroodmareName(entity));
    DrawHorseAgeSexMark(this, 388, 20, int32_t(GetBroodmareAge(entity)), 1);
    DrawCoatColourMark(this, 452, 20, int32_t(GetBroodmareCoatColour(entity)));
}

MareAptitudePanel::MareAptitudePanel(uint16_t mare, int32_t y) : InfoPanel(mare, 222, 340, 80, {8, y}, {-340, y}) {}

MareAptitudePanel::MareAptitudePanel(uint16_t mare, uint16_t id, Point shown, Point hiddenB)
    : InfoPanel(mare, id, 340, 80, shown, hiddenB)
{
}

void MareAptitudePanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1680, 0, 0, 0, this, 1);
    if (!IsShownMare(entity)) return;
    DrawDistanceAptitudeMark(this, 12, 44, int32_t(GetBroodmareDistanceAptitude(entity)));
    DrawSurfaceAptitudeMark(this, 96, 48, int32_t(GetBroodmareSurfaceAptitude(entity)));
    DrawTemperamentMark(this, 176, 48, int32_t(GetBroodmareTemperament(entity)));
    DrawGrowthTypeMark(this, 256, 48, int32_t(GetBroodmareGrowthType(entity)));
}

MareSireLinePanel::MareSireLinePanel(uint16_t mare) : InfoPanel(mare, 224, 188, 40, {8, 196}, {8, -188}) {}

void MareSireLinePanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1737, 0, 0, 0, this, 1);
    if (!IsShownMare(entity)) return;
    char text[64];
    std::snprintf(text, sizeof text, "%s系", GetBroodmareSireLineName(entity));
    DrawOutlinedShadowTextFit(this, 20, 12, text, 18, kMareWhite, kMareOutline);
}

MareValuePanel::MareValuePanel(uint16_t mare, int32_t x, int32_t y) : InfoPanel(mare, 235, 212, 44, {x, y}, {800, y}) {}

void MareValuePanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1683, 0, 0, 0, this, 1);
    if (IsShownMare(entity)) DrawPriceFields(this, GetShownBroodmarePrice(entity), 72, 120, 10);
}

namespace {

enum MareDealButton : int32_t { kMareSellButton, kMareBuyButton };

}  // namespace

// Both deal buttons must be in their slots before RefreshButtons, which sets them without a null
// test of its own.
MarePicturePanel::MarePicturePanel(uint16_t mare, int32_t featureFlags, int32_t markSeal)
    : BreedingPicturePanel(219, 360, mare, featureFlags, markSeal, 180)
{
    AddDealButton(kMareSellButton, kSellMareCommand, kDealSellLook);
    AddDealButton(kMareBuyButton, kBuyMareCommand, kDealBuyLook);
    RefreshButtons();
}

// Each button needs its flag, and the deal buttons also depend on the owner. With kMareSell and
// kMareBuy both set, a player's mare enables only the sell button, another farm's mare only the
// buy button, and an empty slot neither.
void MarePicturePanel::RefreshButtons()
{
    if (!previous) return;
    const bool shown = IsShownMare(entity);
    const bool own = shown && IsPlayerFarm(GetBroodmareFarm(entity));
    EnableButton(previous, flags & kMarePrevious);
    EnableButton(next, flags & kMareNext);
    EnableButton(deals[kMareSellButton], (flags & kMareSell) && own);
    EnableButton(deals[kMareBuyButton], (flags & kMareBuy) && shown && !own);
}

bool MarePicturePanel::IsShown() const { return IsShownMare(entity); }
int32_t MarePicturePanel::Backdrop() const
{
    return BreedingHorseBackground(IsBroodmareOnForeignFarm(entity), GetCurrentSeason());
}
void MarePicturePanel::DrawFigure() { DrawBroodmarePicture(this, 140, 20, entity, 0); }
void MarePicturePanel::DrawHead() { DrawBroodmareHead(this, 28, 60, entity); }
// The same plate as in MareValuePanel, moved by (48, 220): its field positions 72, 120 and 10
// become 120, 168 and 230.
void MarePicturePanel::DrawPlate()
{
    if (!(flags & kMarePrice)) return;
    g_ImageCache.DrawImage(1683, 48, 220, 4, this, 1);
    DrawPriceFields(this, GetShownBroodmarePrice(entity), 120, 168, 230);
}

namespace {

class MareMatingPanel : public InfoPanel {
public:
    explicit MareMatingPanel(uint16_t mare) : InfoPanel(mare, 221, 296, 68, {8, 52}, {-296, 52}) {}
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(1679, 0, 0, 0, this, 1);
        if (!IsShownMare(entity)) return;
        const uint32_t state = GetBroodmarePregnancy(entity);
        DrawOutlinedShadowText(this, 124, 16, GetPregnancyStateName(int32_t(state)), kMareWhite, kMareOutline);
        const uint32_t mate = GetBroodmareMate(entity);
        // The mate is named only in states 1 and 3, and the range test keeps an id that is no
        // stallion out of the name lookup.
        if ((state == 1 || state == 3) && mate < kStallionCount)
            DrawOutlinedShadowTextFit(this, 124, 40, GetStallionName(mate), 18, kMareWhite, kMareOutline);
    }
};

class MareRecordPanel : public InfoPanel {
public:
    explicit MareRecordPanel(uint16_t mare) : InfoPanel(mare, 223, 400, 132, {12, 212}, {-400, 212}) {}
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(1681, 0, 0, 0, this, 1);
        if (!IsShownMare(entity)) return;
        if (const char* farm = RecordPanelFarmName(GetBroodmareFarm(entity)))
            DrawOutlinedShadowText(this, 20, 36, farm, kMareWhite, kMareOutline);
        DrawBirthCountryMark(this, 84, 56, int32_t(GetBroodmareCountry(entity)));
        char text[32];
        std::snprintf(text, sizeof text, "%2u戦%2u勝", GetBroodmareStarts(entity), GetBroodmareWins(entity));
        DrawRecordGlyphText(this, 84, 90, text);
        DrawRecordPanelWin(this, 36, GetBroodmareBestWin(entity), GetBroodmareBestWinName(entity));
    }
};

class MareRemarksPanel : public TickerPanel {
public:
    uint16_t mare = kNoMare;
    MareRemarksPanel() { Create(4); }
    // Writes the texts first and the count last. Lines beyond the new count are not rewritten, so
    // the count has to follow every change of mare.
    void SetMare(uint16_t id)
    {
        mare = id;
        char lines[kTickerLines][kTickerLineSize] = {};
        const int32_t n = MakeMareTickerLines(id, lines);
        for (int32_t i = 0; i < n; ++i) SetLine(i, lines[i]);
        SetLineCount(n);
    }
};

// ---- The window ------------------------------------------------------------------------------------

class MareWindow : public BrowsedPanelWindow {
public:
    // The mare on view, set by each Build; the talk, sell and buy commands act on it.
    uint16_t mare = kNoMare;

    MarePicturePanel* picture = nullptr;
    MareNamePanel* name = nullptr;
    MareMatingPanel* mating = nullptr;
    MareAptitudePanel* aptitude = nullptr;
    MareRecordPanel* record = nullptr;
    // Remarks and legend take turns in the window: both exist from the first Build, but only one
    // of them is added as a child there.
    MareRemarksPanel* remarks = nullptr;
    PedigreePanel14* pedigree = nullptr;
    FactorLegendStrip* legend = nullptr;
    CommandIconButton* closeIcon = nullptr;
    CommandIconButton* talkIcon = nullptr;
    CommandIconButton* hookIcon = nullptr;
    BackIconButton* choose = nullptr;
    CommandIconButton* chooseIcon = nullptr;

    MareWindow() : BrowsedPanelWindow(kMareChooseMode) {}
    ~MareWindow() override
    {
        if (built) CloseWindow();
    }

    void CloseWindow() override;
    void Build(uint16_t id) override;
    void RefreshCommands();
    void OnNotify(Event& e) override;
};

void MareWindow::RefreshCommands()
{
    choose->SetLook(GetChooseButtonLook());
    closeIcon->SetEnabled((flags & kMareClose) != 0);
    talkIcon->SetEnabled((flags & kMareManagerComment) != 0);
    hookIcon->SetEnabled((flags & kMareHookCommand) != 0);
    chooseIcon->SetEnabled((flags & kMareChoose) != 0);
    if (!built) return;
    for (CommandIconButton* icon : {closeIcon, talkIcon, hookIcon, chooseIcon, static_cast<CommandIconButton*>(choose)})
        icon->SnapToShown();
}

// The first call creates the window, panels and icons. A later one finds built set, passes the new
// mare and her parents to the existing panels and returns, so no panel is created and no opening
// animation runs again.
void MareWindow::Build(uint16_t id)
{
    mare = id;
    const uint16_t sire = uint16_t(GetBroodmareSire(id));
    const uint16_t dam = uint16_t(GetBroodmareDam(id));
    if (built) {
        ScreenUpdate update;
        RefreshCommands();
        picture->SetHorse(id, MarkSeal());
        for (InfoPanel* p : {static_cast<InfoPanel*>(name), static_cast<InfoPanel*>(mating),
                             static_cast<InfoPanel*>(aptitude), static_cast<InfoPanel*>(record)})
            p->SetId(id);
        remarks->SetMare(id);
        pedigree->SetParents(sire, dam);
        return;
    }
    CreateFullScreen(kMareWindowId);
    picture = new MarePicturePanel(id, flags | kMarePrice, MarkSeal());
    name = new MareNamePanel(id);
    mating = new MareMatingPanel(id);
    aptitude = new MareAptitudePanel(id, 124);
    record = new MareRecordPanel(id);
    pedigree = new PedigreePanel14(sire, dam, viewOnly ? 1 : 0);
    for (Panel* p : {static_cast<Panel*>(picture), static_cast<Panel*>(name), static_cast<Panel*>(mating),
                     static_cast<Panel*>(aptitude), static_cast<Panel*>(record), static_cast<Panel*>(pedigree)})
        AddChild(p);
    // The command bar from the close icon leftwards.
    const bool shown[5] = {(flags & kMareClose) != 0, (flags & kMareManagerComment) != 0,
                           (flags & kMareHookCommand) != 0, (flags & kMareChooseMode) != 0, true};
    int32_t x[5];
    // The last entry is always true, so chooseIcon keeps a place in the row even when kMareChoose
    // is off.
    PlaceIconRow(shown, 5, x);
    closeIcon = new CommandIconButton(3, x[0], 1);
    talkIcon = new CommandIconButton(2, x[1], 1);
    // An icon's command is its number plus kFirstIconCommand: icons 2 and 5 send 162 and 165, so
    // command 180 belongs to icon 20.
    hookIcon = new CommandIconButton(kMareHookAgain - kFirstIconCommand, x[2], 1);
    choose = new BackIconButton(3, x[3]);
    chooseIcon = new CommandIconButton(5, x[4], 1);
    for (Panel* p : {static_cast<Panel*>(closeIcon), static_cast<Panel*>(talkIcon), static_cast<Panel*>(hookIcon),
                     static_cast<Panel*>(choose), static_cast<Panel*>(chooseIcon)})
        AddChild(p);
    remarks = new MareRemarksPanel;
    legend = new FactorLegendStrip;
    remarks->SetMare(id);
    // The ticker starts on view when the factors are hidden, the legend when they are shown;
    // OnNotify swaps them later.
    AddChild(g_PedigreeFactorsHidden ? static_cast<Panel*>(remarks) : legend);
    // Set before RefreshCommands, which otherwise returns without snapping the icons to their
    // places.
    built = true;
    RefreshCommands();
    OpenAnimated(*this, Animated() ? 0 : 1);
}

// Browse commands are taken first, and what is left belongs to this window. Talking and swapping
// set no result here, while a choice or a finished deal sets g_ModalResult.
void MareWindow::OnNotify(Event& e)
{
    const int32_t command = PressedCommand(e, kMareWindowId);
    if (TakeBrowseCommand(command)) return;
    switch (command) {
        case kMareTalkCommand: TalkAboutBroodmare(mare); return;
        case kMareChooseCommand: g_ModalResult = kMareChosen; return;
        case kMareHookAgain: g_ModalResult = kMareHookAgain; return;
        case kFactorsShownCommand: SwapPanels(remarks, legend); return;
        case kFactorsHiddenCommand: SwapPanels(legend, remarks); return;
        case kSellMareCommand:
            // The owner is checked before the deal starts; a deal that falls through sets no
            // result, so the browse goes on.
            if (IsPlayerFarm(GetBroodmareFarm(mare)) && SellBroodmare(mare)) g_ModalResult = kMareDealt;
            return;
        case kBuyMareCommand:
            if (!IsPlayerFarm(GetBroodmareFarm(mare)) && RunBroodmareBuyCommand(mare)) g_ModalResult = kMareDealt;
            return;
        default: return;
    }
}

void MareWindow::CloseWindow()
{
    if (!BeginClose()) return;
    remarks->ReleaseWindows();
    picture->ReleaseButtons();
    // Remarks and legend are both listed, whichever is on view, because Build created both.
    DeletePanels({picture, name, mating, aptitude, record, remarks, pedigree, legend, closeIcon, talkIcon, hookIcon,
                  choose, chooseIcon});
    picture = nullptr;
    remarks = nullptr;
    Window::Close();
}

// Results that end the browse; kMareHookAgain is absent because it runs the hook again instead.
const int32_t kMareLeaving[] = {kMareDealt, kMareChosen, kInfoClose};

}  // namespace

int32_t BrowseMareWindows(int32_t count, int32_t& position, const uint16_t* ids, int32_t flags, int32_t viewOnly,
                          int32_t overlay, BrowseHook hook, int32_t markLimit, int32_t* markCount,
                          BrowseCanMark canMark, BrowseUnmarkNotice unmark)
{
    if (!ids) return kInfoClose;
    // The window lives in this stack frame, so its destructor closes it, if still built, after the
    // loop returns.
    MareWindow window;
    window.SetBrowse(count, kMarePrevious | kMareNext, flags, viewOnly, overlay, markLimit);
    BrowseRequest request =
        MakeBrowseRequest(count, position, ids, kNoMare, markLimit, markCount, kMareLeaving, canMark, unmark);
    request.hook = hook;
    request.hookOnceOnSingle = true;
    if (flags & kMareHookCommand) request.hookAgainResult = kMareHookAgain;
    return RunBrowseLoop(request, window);
}

int32_t ShowMareWindow(uint32_t mare, int32_t flags, int32_t viewOnly, int32_t overlay, BrowseHook hook,
                       BrowseCanMark canMark)
{
    // Compared before the cast to 16 bits: 65541 would otherwise become mare 5.
    const uint16_t ids[2] = {uint16_t(mare < kNoMare ? mare : kNoMare), kNoMare};
    int32_t position = 0;
    return BrowseMareWindows(1, position, ids, flags, viewOnly, overlay, hook, 1, nullptr, canMark);
}
