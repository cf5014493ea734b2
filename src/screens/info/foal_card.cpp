/*
 * Shows one young horse as panels on a full-screen window and lets the player page, talk, deal,
 * rename, register or mark. BrowseFoalCards gives a window and a request to RunBrowseLoop. The
 * window's Build makes the panels for the first horse and re-points the same panels for later
 * ones. Presses arrive in OnNotify, which offers them to the browse before running the card's own
 * commands, and a finished deal puts kFoalDealt in g_ModalResult. The free functions near the top
 * hold the rules on icons, price and owner text that the window and panels draw from.
 */
#include "screens/info/foal_card.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "breeding/horse_commands.h"
#include "breeding/horse_dealings.h"
#include "breeding/horse_talks.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/owners.h"
#include "database/stallions.h"
#include "framework/application.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "management/horse_purchase.h"
#include "screens/info/command_icons.h"
#include "screens/info/panel_window.h"
#include "screens/info/pedigree_chart.h"
#include "ui/buttons.h"
#include "ui/horse_pictures.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"
#include "year_end/young_horses.h"

namespace {

constexpr uint16_t kFoalCardId = 225;
constexpr int32_t kFoalWhite = 0x7FFF;
constexpr int32_t kFoalOutline = 0x0421;
constexpr int32_t kFoalTalkCommand = 162;
constexpr int32_t kFoalRegisterCommand = 165;
constexpr int32_t kFoalMemoCommand = 166;
constexpr int32_t kFoalRenameCommand = 173;
constexpr uint32_t kFoalLastOwner = 237;
constexpr uint32_t kFoalFarmNone = 98;
constexpr const char* kFoalDashes = "－－－－－－－－";

// The range test runs first, so kNoFoal and anything above it never reach the database; an id
// inside the range can still be an unused record.
bool IsShownFoal(uint32_t id) { return id < kNoFoal && !IsFoalIdFree(id); }
// False for an empty card as well as for another owner's horse, so a negated result does not prove
// that there is a horse to buy.
bool IsOwnFoal(uint32_t id) { return IsShownFoal(id) && IsFoalOwnedByPlayer(id); }

}  // namespace

// ---- The rules ------------------------------------------------------------------------------------

void FoalCardIconRow(int32_t flags, bool own, int32_t backLook, FoalIconPlace out[kFoalIconCount])
{
    // The entries stand in FoalCardIcon order, because the code below indexes this array with that
    // enum. The back icon always counts as shown.
    const bool shown[kFoalIconCount] = {(flags & kFoalClose) != 0, (flags & kFoalManagerComment) != 0,
                                        (flags & kFoalRename) != 0,  (flags & kFoalMemo) != 0,
                                        (flags & kFoalRegister) != 0, true};
    int32_t x[kFoalIconCount];
    // Places follow from the flags alone, not from ownership. That lets Build place the icons once
    // while RefreshCommands changes nothing but their state as the browse moves on.
    PlaceIconRow(shown, kFoalIconCount, x);
    // Close and talk work on any horse, the next three on the player's own. With flags 0x281
    // (close, rename, memo) and another owner's horse, close alone of these is enabled, while
    // rename and memo keep their places.
    const bool enabled[kFoalIconCount] = {shown[kFoalIconClose], shown[kFoalIconTalk], shown[kFoalIconRename] && own,
                                          shown[kFoalIconMemo] && own, shown[kFoalIconRegister] && own, backLook < 3};
    for (int32_t i = 0; i < kFoalIconCount; ++i) out[i] = {x[i], enabled[i]};
}

int32_t FoalChooseButtonLook(int32_t flags, int32_t markLimit, int32_t markCount, bool marked)
{
    return BrowseChooseButtonLook((flags & kFoalChooseMode) != 0, markLimit, markCount, marked);
}

uint32_t FoalCardPrice(uint32_t foal)
{
    // Bought at a sale above its value, the horse would be shown at the price the sale opened at.
    constexpr uint32_t kBoughtPrivately = 2, kBoughtAtSale = 3;
    const uint32_t kind = GetFoalAcquisition(foal), paid = GetFoalPurchasePrice(foal);
    // The price paid counts only while the player still owns the horse. An own horse worth 300 and
    // bought for 500 shows 500; home-bred, bought for 0 or since sold, it shows 300.
    if (IsOwnFoal(foal) && (kind == kBoughtPrivately || kind == kBoughtAtSale) && paid > 0) return paid;
    return GetFoalValue(foal);
}

const char* FoalOwnerText(uint32_t foal)
{
    const uint32_t owner = GetFoalOwner(foal);
    // The limit is inclusive: owner 237 is still asked for a name, 238 gets the dashes.
    if (owner > kFoalLastOwner || IsSaleConsignmentOwner(owner)) return kFoalDashes;
    return GetOwnerDisplayName(owner);
}

void MakeFoalRemarkLine(uint32_t foal, char* out, uint32_t size)
{
    // Cleared before the test, so an empty id leaves the caller an empty string. The buffer must
    // therefore hold at least one byte.
    out[0] = '\0';
    if (!IsShownFoal(foal)) return;
    g_MessageEngine.SetFoalSubject(foal, 0);
    // Any acquisition code other than 1, 2 or 3 keeps this message, and the choice also decides
    // the number below: the value for this message, the purchase price for the other three.
    uint32_t message = msg::kFoalRemarkNotAcquired;
    switch (GetFoalAcquisition(foal)) {
        case 1: message = msg::kFoalRemarkHomeBred; break;
        case 2: message = msg::kFoalRemarkFarmGate; break;
        case 3: message = msg::kFoalRemarkAtSale; break;
        default: break;
    }
    g_MessageEngine.SetNumber(message == msg::kFoalRemarkNotAcquired ? GetFoalValue(foal) : GetFoalPurchasePrice(foal), 0);
    // The text is copied out of the shared engine and cut to the buffer's size. Passing it through
    // "%s" keeps a percent sign in it from being read as a format.
    std::snprintf(out, size, "%s", g_MessageEngine.GetMessageText(message));
}

// ---- Panels --------------------------------------------------------------------------------------

namespace {

// The values index the deals array in RefreshButtons, so they must match the slots filled in the
// constructor.
enum FoalDealButton : int32_t { kFoalSellButton, kFoalBuyFromFarmButton, kFoalBuyFromOwnerButton };

}  // namespace

FoalPicturePanel::FoalPicturePanel(uint16_t foal, int32_t featureFlags, int32_t markSeal)
    : BreedingPicturePanel(226, 356, foal, featureFlags, markSeal, 184)
{
    AddDealButton(kFoalSellButton, kSellFoalCommand, kDealSellLook);
    AddDealButton(kFoalBuyFromFarmButton, kBuyFoalFromFarmCommand, kDealBuyLook);
    AddDealButton(kFoalBuyFromOwnerButton, kBuyFoalFromOwnerCommand, kDealBuyLook);
    // Called from a constructor, this reaches this class's own version, and the deal buttons it
    // touches have just been added.
    RefreshButtons();
}

void FoalPicturePanel::RefreshButtons()
{
    // A null previous button stands for a panel without buttons, so next and the deal buttons are
    // left alone too.
    if (!previous) return;
    const bool shown = IsShownFoal(entity);
    const bool own = IsOwnFoal(entity);
    EnableButton(previous, flags & kFoalPrevious);
    EnableButton(next, flags & kFoalNext);
    // Ownership makes selling and buying exclude each other. With all three deal flags set
    // (0x070), an own horse enables sell, another owner's horse both buy buttons, and an empty
    // card none.
    EnableButton(deals[kFoalSellButton], (flags & kFoalSell) && own);
    EnableButton(deals[kFoalBuyFromFarmButton], (flags & kFoalBuyFromFarm) && shown && !own);
    EnableButton(deals[kFoalBuyFromOwnerButton], (flags & kFoalBuyFromOwner) && shown && !own);
}

bool FoalPicturePanel::IsShown() const { return IsShownFoal(entity); }
int32_t FoalPicturePanel::Backdrop() const
{
    return BreedingHorseBackground(IsFoalOnForeignFarm(entity), GetCurrentSeason());
}
void FoalPicturePanel::DrawFigure() { DrawFoalPicture(this, 140, 20, entity); }
void FoalPicturePanel::DrawHead() { DrawFoalHead(this, 28, 60, entity); }
void FoalPicturePanel::DrawPlate()
{
    if (!(flags & kFoalValue)) return;
    g_ImageCache.DrawImage(1683, 48, 220, 4, this, 1);
    DrawPriceFields(this, FoalCardPrice(entity), 120, 168, 230);
}

// The second position lies the panel's own height, 44, above the top edge, so the panel is wholly
// out of view there. A change of height has to change that number too.
FoalNamePanel::FoalNamePanel(uint16_t foal) : InfoPanel(foal, 227, 528, 44, {8, 8}, {8, -44}) { shimmer = 1; }

void FoalNamePanel::Draw()
{
    ScreenUpdate update;
    // The panel is kept from horse to horse, so the fill has to wipe the last one's text before
    // anything is drawn.
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1665, 0, 0, 0, this, 1);
    // An empty card still gets a line of dashes, but no age, sex or coat mark, since there is no
    // record to read them from.
    if (!IsShownFoal(entity)) {
        DrawGradientGlyphText(this, 16, 8, kFoalDashes);
        return;
    }
    DrawGradientGlyphText(this, 16, 8, GetFoalDisplayName(entity));
    DrawHorseAgeSexMark(this, 392, 12, int32_t(GetFoalAge(entity)), int32_t(GetFoalSex(entity)));
    DrawCoatColourMark(this, 456, 12, int32_t(GetFoalCoatColour(entity)));
}

FoalConnectionsPanel::FoalConnectionsPanel(uint16_t foal, int32_t y)
    : InfoPanel(foal, 228, 304, 112, {16, y}, {-304, y})
{
}

void FoalConnectionsPanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1685, 0, 0, 0, this, 1);
    if (!IsShownFoal(entity)) return;
    const uint32_t breeder = GetFoalBreederFarm(entity);
    // Farm ids from 98 up have no name to print and leave the line blank, unlike the owner line,
    // which falls back to dashes. The farm below follows the same rule.
    if (breeder < kFoalFarmNone)
        DrawOutlinedShadowText(this, 96, 12, GetFarmNameWithSuffix(breeder), kFoalWhite, kFoalOutline);
    DrawOutlinedShadowText(this, 96, 36, FoalOwnerText(entity), kFoalWhite, kFoalOutline);
    const uint32_t farm = GetFoalFarm(entity);
    if (farm < kFoalFarmNone) DrawOutlinedShadowText(this, 96, 60, GetFarmNameWithSuffix(farm), kFoalWhite, kFoalOutline);
    DrawBirthCountryMark(this, 96, 80, int32_t(GetFoalBirthCountry(entity)));
}

FoalValuePanel::FoalValuePanel(uint16_t foal) : InfoPanel(foal, 228, 212, 44, {164, 172}, {164, -212}) {}

void FoalValuePanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1683, 0, 0, 0, this, 1);
    if (IsShownFoal(entity)) DrawPriceFields(this, FoalCardPrice(entity), 72, 120, 10);
}

FoalBloodlinePanel::FoalBloodlinePanel(uint16_t foal) : InfoPanel(foal, 228, 388, 40, {8, 220}, {8, -388}, 1) {}

void FoalBloodlinePanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1741, 0, 0, 0, this, 1);
    if (!IsShownFoal(entity)) return;
    char text[64];
    // The pairing is the sire's own sire line against the dam's sire line. The buffer is reused
    // for the dam's half only after the sire's has been drawn.
    std::snprintf(text, sizeof text, "%s系", GetStallionSireLineName(GetFoalSire(entity)));
    DrawOutlinedShadowTextFit(this, 20, 12, text, 18, kFoalWhite, kFoalOutline);
    DrawOutlinedShadowText(this, 168, 12, "×", kFoalWhite, kFoalOutline);
    std::snprintf(text, sizeof text, "%s系", GetBroodmareSireLineName(GetFoalDam(entity)));
    DrawOutlinedShadowTextFit(this, 188, 12, text, 18, kFoalWhite, kFoalOutline);
}

FoalRemarksPanel::FoalRemarksPanel() { Create(4); }

// An empty id gives an empty line that still counts as one, so the last horse's remark does not
// stay on the ticker.
void FoalRemarksPanel::SetFoal(uint16_t id)
{
    foal = id;
    char line[kTickerLineSize] = {};
    MakeFoalRemarkLine(id, line, sizeof line);
    SetLine(0, line);
    SetLineCount(1);
}

// ---- The card -------------------------------------------------------------------------------------

namespace {

// Makes its panels in the first Build and deletes them in CloseWindow. Between the two, the member
// foal says which horse every command acts on.
class FoalCardWindow : public BrowsedPanelWindow {
public:
    uint16_t foal = kNoFoal;

    FoalPicturePanel* picture = nullptr;
    FoalNamePanel* name = nullptr;
    FoalConnectionsPanel* connections = nullptr;
    PedigreePanel30* pedigree = nullptr;
    FoalRemarksPanel* remarks = nullptr;
    FactorLegendStrip* legend = nullptr;
    // Indexed by FoalCardIcon up to, but not including, the back icon, which is kept apart because
    // it takes one of several looks rather than on or off.
    CommandIconButton* icons[kFoalIconBack] = {};
    BackIconButton* back = nullptr;

    FoalCardWindow() : BrowsedPanelWindow(kFoalChooseMode) {}
    ~FoalCardWindow() override
    {
        // Within a destructor the call reaches this class's CloseWindow, while its panel pointers
        // still exist.
        if (built) CloseWindow();
    }

    void CloseWindow() override;
    void Build(uint16_t id) override;
    void RefreshCommands();
    // Only a card that may be closed closes on a right click; the click is taken either way.
    int OnButton2(Event&) override
    {
        if (flags & kFoalClose) g_ModalResult = kInfoClose;
        return 1;
    }
    void OnNotify(Event& e) override;
};

void FoalCardWindow::RefreshCommands()
{
    FoalIconPlace places[kFoalIconCount];
    const int32_t look = GetChooseButtonLook();
    // Only the enabled flags are used here; the icons stay at the x that Build gave them.
    FoalCardIconRow(flags, IsOwnFoal(foal), look, places);
    for (int32_t i = 0; i < kFoalIconBack; ++i) icons[i]->SetEnabled(places[i].enabled ? 1 : 0);
    back->SetLook(look);
    if (!built) return;
    for (CommandIconButton* icon : icons) icon->SnapToShown();
    back->SnapToShown();
}

void FoalCardWindow::Build(uint16_t id)
{
    // Set before anything else, because RefreshCommands reads the member rather than the argument
    // to judge ownership.
    foal = id;
    const uint16_t sire = uint16_t(GetStallionPedigree(GetFoalSire(id)));
    const uint16_t dam = uint16_t(GetBroodmarePedigree(GetFoalDam(id)));
    // Later horses take this path: the panels are re-pointed within one screen update and nothing
    // is allocated or added again.
    if (built) {
        ScreenUpdate update;
        RefreshCommands();
        picture->SetHorse(id, MarkSeal());
        name->SetId(id);
        connections->SetId(id);
        pedigree->SetParents(sire, dam);
        remarks->SetFoal(id);
        return;
    }
    CreateFullScreen(kFoalCardId);
    // kFoalValue is added for the picture panel alone; the window's own flags stay as the caller
    // gave them.
    picture = new FoalPicturePanel(id, flags | kFoalValue, MarkSeal());
    name = new FoalNamePanel(id);
    connections = new FoalConnectionsPanel(id, 92);
    pedigree = new PedigreePanel30(sire, dam, viewOnly ? 1 : 0);
    for (Panel* p : {static_cast<Panel*>(picture), static_cast<Panel*>(name), static_cast<Panel*>(connections),
                     static_cast<Panel*>(pedigree)})
        AddChild(p);
    remarks = new FoalRemarksPanel;
    legend = new FactorLegendStrip;
    // The ticker gets its line even when the legend is the one on view, so it is up to date when
    // SwapPanels brings it in. Just one of the two is a child at a time.
    remarks->SetFoal(id);
    AddChild(g_PedigreeFactorsHidden ? static_cast<Panel*>(remarks) : legend);
    // Every icon keeps its place in the row; those that do not apply stay disabled.
    FoalIconPlace places[kFoalIconCount];
    // The look of 3 is provisional: it affects the back icon's enabled flag but no position, and
    // RefreshCommands below sets the real one.
    FoalCardIconRow(flags, IsOwnFoal(id), 3, places);
    // One entry for each FoalCardIcon before the back icon, in that order; reordering the enum
    // means reordering this table.
    static constexpr int32_t kIndex[kFoalIconBack] = {3, 2, 13, 6, 5};
    for (int32_t i = 0; i < kFoalIconBack; ++i) {
        icons[i] = new CommandIconButton(kIndex[i], places[i].x, 1);
        AddChild(icons[i]);
    }
    back = new BackIconButton(3, places[kFoalIconBack].x);
    AddChild(back);
    // Must be set before RefreshCommands, which otherwise returns before it snaps the icons to
    // their state.
    built = true;
    RefreshCommands();
    OpenAnimated(*this, Animated() ? 0 : 1);
}

void FoalCardWindow::OnNotify(Event& e)
{
    const int32_t command = PressedCommand(e, kFoalCardId);
    // The browse has first call on a command; what it takes never reaches the switch.
    if (TakeBrowseCommand(command)) return;
    switch (command) {
        case kFoalTalkCommand: TalkAboutYoungHorse(foal); return;
        case kFoalRegisterCommand:
            if (!IsOwnFoal(foal)) return;
            ChooseTrainerAndName(foal);
            g_ModalResult = kFoalDealt;
            return;
        case kFoalMemoCommand:
            if (IsOwnFoal(foal)) EditYoungHorseMemoCard(foal);
            return;
        case kFoalRenameCommand:
            // The same id is set again so that the name panel picks up the new name. A rename that
            // returns false leaves the panel alone.
            if (IsOwnFoal(foal) && RenameYoungHorse(foal)) name->SetId(foal);
            return;
        case kFactorsShownCommand: SwapPanels(remarks, legend); return;
        case kFactorsHiddenCommand: SwapPanels(legend, remarks); return;
        case kSellFoalCommand:
            // The browse ends only if the deal function reports success; otherwise the card stays
            // open on the same horse. Both purchases work the same way.
            if (IsOwnFoal(foal) && SellYoungHorse(foal)) g_ModalResult = kFoalDealt;
            return;
        case kBuyFoalFromFarmCommand:
            if (!IsOwnFoal(foal) && BuyYoungHorse(foal)) g_ModalResult = kFoalDealt;
            return;
        case kBuyFoalFromOwnerCommand:
            if (!IsOwnFoal(foal) && BuyYoungHorseFromOwner(foal)) g_ModalResult = kFoalDealt;
            return;
        default: return;
    }
}

void FoalCardWindow::CloseWindow()
{
    // A refusal here stops a second pass from touching panels that are already deleted.
    if (!BeginClose()) return;
    // The picture's buttons and the ticker's windows are let go while the panels that hold them
    // still exist; the deletion follows.
    picture->ReleaseButtons();
    remarks->ReleaseWindows();
    DeletePanels({picture, name, connections, pedigree, remarks, legend, icons[0], icons[1], icons[2], icons[3],
                  icons[4], back});
    picture = nullptr;
    remarks = nullptr;
    Window::Close();
}

const int32_t kFoalLeaving[] = {kFoalDealt, kInfoClose};

}  // namespace

int32_t BrowseFoalCards(int32_t count, int32_t& position, const uint16_t* ids, int32_t flags, int32_t viewOnly,
                        int32_t overlay, BrowseHook hook, int32_t markLimit, int32_t* markCount, BrowseCanMark canMark,
                        BrowseUnmarkNotice unmark)
{
    // Returns before a window exists, and leaves the caller's position as it was.
    if (!ids) return kInfoClose;
    FoalCardWindow window;
    window.SetBrowse(count, kFoalPrevious | kFoalNext, flags, viewOnly, overlay, markLimit);
    BrowseRequest request =
        MakeBrowseRequest(count, position, ids, kNoFoal, markLimit, markCount, kFoalLeaving, canMark, unmark);
    request.hook = hook;
    request.hookOnceOnSingle = true;
    return RunBrowseLoop(request, window);
}

int32_t ShowFoalCard(uint32_t foal, int32_t flags, int32_t viewOnly, int32_t overlay, BrowseHook hook,
                     BrowseCanMark canMark)
{
    // An id out of range becomes kNoFoal before it is narrowed. A bare cast to 16 bits would turn
    // 65537 into 1 and show a different horse.
    const uint16_t ids[2] = {uint16_t(foal < kNoFoal ? foal : kNoFoal), kNoFoal};
    int32_t position = 0;
    return BrowseFoalCards(1, position, ids, flags, viewOnly, overlay, hook, 1, nullptr, canMark);
}
