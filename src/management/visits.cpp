// The three visits from the home screen: each sets its host as the events' visit subject, builds
// its scene, clears its per-visit flag and runs its event group (the visit's talk) before the
// player's first input, then waits until the player leaves.
#include "management/visits.h"

#include <algorithm>
#include <vector>

#include "database/broodmares.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "events/event_manager.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "game/game_dates.h"
#include "game/home_screen.h"
#include "screens/info/command_icons.h"
#include "screens/info/farm_window.h"
#include "screens/info/foal_card.h"
#include "screens/info/owner_window.h"
#include "screens/info/trainer_window.h"
#include "screens/lists/breeding_lists.h"
#include "screens/lists/owner_trophy_cabinet.h"
#include "ui/buttons.h"
#include "ui/farm_scene.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/panel_drawing.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kVisitScreenStyle = 0xB000;
constexpr int kVisitMusic = 4;
constexpr int32_t kTrainerGroup = 7, kFarmGroup = 8, kOwnerGroup = 9;
constexpr int32_t kOwnerPicture = 32, kKantoStablePicture = 26, kOtherStablePicture = 27;
constexpr int32_t kLeaveIcon = 12, kCompareIcon = 15;
constexpr uint32_t kDomesticFlag = 1u << 31;
constexpr uint32_t kSummaryHorseFlags = 1u << 31 | 1u << 29 | 1u << 28;
// The list windows' modes of the visit's buttons.
constexpr int32_t kStallionMode = 31, kBroodmareMode = 319, kFoalMode = 1727, kRaceHorseMode = 91, kTrainerMode = 0xBFFF;
// The owner's young horses offer buying from him on their card.
constexpr int32_t kOwnerFoalCardMask = 1095;
// The card browser's result that ends BrowseOwnerFoals as well; any other result brings the list
// back.
constexpr int32_t kFoalBrowseEnd = 5;
constexpr uint16_t kSidePanelId = 0x330, kSummaryPanelId = 0x331, kInfoPanelId = 0x332;
// The side panel is 120 wide, so at 680 it ends at the screen's right edge, 800, and at 800 it is
// just out of sight.
constexpr int32_t kSideX = 680, kSideHiddenX = 800;
constexpr int32_t kSummaryX = 500, kSummaryW = 288, kSummaryH = 72;
constexpr int32_t kNameColour = 0x7FFF, kNameOutline = 0x0421;
// The host's panel stands at the top left, out of the way of the summaries.
constexpr int32_t kInfoX = 8, kInfoY = 8, kInfoHiddenX = -288;

// The side panels by visit: y, height, panel picture, button pictures.
struct SideLayout {
    int32_t y, h, picture;
    uint32_t buttons;
    int32_t pictures[3];
};
// Indexed by the value of VisitKind: farm, owner, trainer. The order of the rows must follow the
// enum, and the button count must match the rows that SideButtonFrames can return.
constexpr SideLayout kSideLayouts[3] = {
    {343, 152, 1723, 3, {3788, 3789, 3797}},
    {382, 114, 1722, 2, {3796, 3797, -1}},
    {382, 114, 1722, 2, {3798, 3799, -1}},
};
// What stands over the farm's buttons before they open, each covered.
constexpr int32_t kFarmClosedPictures[3] = {3778, 3779, 3754};
constexpr int32_t kClosedCover = 3821;
// The steps of 39 are smaller than the buttons' height of 48, so neighbouring buttons overlap by 9
// pixels. The two-button panels use the first two places.
constexpr int32_t kSideButtonY[3] = {13, 52, 91};

const SideLayout& SideLayoutOf(VisitKind kind) { return kSideLayouts[int(kind)]; }

// Indexed by the value of SummaryKind, so a kind that is added or moved there needs its picture
// changed here too.
constexpr int32_t kSummaryPictures[4] = {1697, 1698, 1700, 1699};

uint32_t ListRaceHorsesOfTrainer(uint32_t flags, uint32_t trainer, uint16_t* list)
{
    return QueryRaceHorsesOfTrainer(flags, trainer, nullptr, list);
}

// Sizes the buffer to the kind's whole table plus one entry before the query, because the list
// functions get a bare pointer and no length. The return value is the number of ids to use; the
// vector itself stays at full size.
uint32_t ListSummaryHorses(SummaryKind kind, uint32_t host, std::vector<uint16_t>& ids)
{
    switch (kind) {
        case SummaryKind::FarmStallions:
            ids.assign(kStallionCount + 1, 0);
            return ListStallionsAtFarm(kDomesticFlag, host, ids.data());
        case SummaryKind::FarmBroodmares:
            ids.assign(kBroodmareCount + 1, 0);
            return ListBroodmaresAtFarm(kDomesticFlag, host, ids.data());
        case SummaryKind::OwnerHorses:
            ids.assign(10001, 0);
            return ListRaceHorsesOfOwner(kSummaryHorseFlags, host, ids.data());
        case SummaryKind::TrainerHorses:
            ids.assign(10001, 0);
            return ListRaceHorsesOfTrainer(kSummaryHorseFlags, host, ids.data());
    }
    return 0;
}

// The sort key of a summary, larger being better. Race horses are weighted towards youth: a
// 3-year-old with earnings of 1000 scores 7 * 1000 = 7000 and beats a 7-year-old with 2000, who
// scores 3 * 2000 = 6000.
uint64_t SummaryKey(SummaryKind kind, uint32_t id)
{
    switch (kind) {
        case SummaryKind::FarmStallions: return uint64_t(GetStallionRankingEarnings(id)) + GetStallionDomesticEarnings(id);
        case SummaryKind::FarmBroodmares: return GetBroodmarePrice(id);
        default: {
            const uint32_t age = GetRaceHorseAge(id);
            // Ages from 10 up score 0, which also keeps the unsigned 10 - age from wrapping round.
            // The product is taken in 64 bits so that large earnings can't overflow it.
            return age >= 10 ? 0 : uint64_t(10 - age) * GetRaceHorseTotalEarnings(id);
        }
    }
}

// The id that stands for no horse of this kind. FindSummaryBest fills its places with it and the
// panel's Draw skips any id from it upwards.
uint32_t SummaryNone(SummaryKind kind)
{
    switch (kind) {
        case SummaryKind::FarmStallions: return kStallionCount;
        case SummaryKind::FarmBroodmares: return kBroodmareCount;
        default: return 10000;
    }
}

const char* SummaryName(SummaryKind kind, uint32_t id)
{
    switch (kind) {
        case SummaryKind::FarmStallions: return GetStallionName(id);
        case SummaryKind::FarmBroodmares: return GetBroodmareName(id);
        default: return GetRaceHorseName(id, 0);
    }
}

// A list of the visit's side buttons, in a buffer of the work pool given back after.
class PoolList {
public:
    // Two bytes an entry, as ids are 16 bits wide. The allocation may give null, so callers test
    // ids() before they pass it to a query.
    explicit PoolList(uint32_t entries) : ids_(static_cast<uint16_t*>(g_WorkPool.Alloc(entries * 2))) {}
    ~PoolList()
    {
        if (ids_) g_WorkPool.Free(ids_);
    }
    // Copying is barred because two holders would give the same buffer back twice.
    PoolList(const PoolList&) = delete;
    PoolList& operator=(const PoolList&) = delete;
    uint16_t* ids() const { return ids_; }

private:
    uint16_t* ids_;
};

uint32_t FarmStallions(uint32_t farm, uint16_t* ids) { return ListStallionsAtFarm(kDomesticFlag, farm, ids); }

void SayBy(PersonId speaker, MessageId message)
{
    ShowMessage(speaker, GetMessageText(message), g_MainWindowHandle);
}

}  // namespace

// ---- The summaries ------------------------------------------------------------------------------------

SummaryBest FindSummaryBest(SummaryKind kind, uint32_t host)
{
    // Both places start as none and count tells how many are filled. A host with one horse gets
    // count 1 and keeps none in the second place; a host without horses gets count 0.
    SummaryBest best;
    best.ids[0] = best.ids[1] = SummaryNone(kind);
    std::vector<uint16_t> ids;
    const uint32_t n = ListSummaryHorses(kind, host, ids);
    std::vector<std::pair<uint64_t, uint16_t>> keyed;
    keyed.reserve(n);
    for (uint32_t i = 0; i < n; ++i) keyed.push_back({SummaryKey(kind, ids[i]), ids[i]});
    // Largest first; equal keys keep the list's order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (uint32_t i = 0; i < 2 && i < n; ++i) best.ids[best.count++] = keyed[i].second;
    return best;
}

// Chooses the farm's summaries by its suffix kind and returns how many it wrote; kinds needs room
// for two. Kinds 1 and 2 show broodmares, with stallions ahead of them if the farm has any. Kinds
// 3 and 4 show stallions even when there are none, and other kinds get no summary.
uint32_t FarmSummaryKinds(uint32_t farm, SummaryKind* kinds)
{
    const uint32_t suffix = GetFarmSuffixKind(farm);
    if (suffix == 1 || suffix == 2) {
        // Only the count matters here; the ids are dropped, and the panel makes its own query when
        // it draws.
        uint16_t ids[kStallionCount + 1];
        if (FarmStallions(farm, ids) > 0) {
            kinds[0] = SummaryKind::FarmStallions;
            kinds[1] = SummaryKind::FarmBroodmares;
            return 2;
        }
        kinds[0] = SummaryKind::FarmBroodmares;
        return 1;
    }
    if (suffix == 3 || suffix == 4) {
        kinds[0] = SummaryKind::FarmStallions;
        return 1;
    }
    return 0;
}

VisitSummaryPanel::VisitSummaryPanel(SummaryKind summaryKind, uint32_t hostId, int32_t y) : kind(summaryKind), host(hostId)
{
    // The panel starts just above the screen at -72, so it travels y + 72: 80 pixels to y 8, or
    // 160 to y 88. A quarter of that, 20 or 40, goes into the motion, so the value grows with the
    // distance; the floor of 1 keeps it from being 0.
    const int32_t distance = y + kSummaryH;
    const PanelMotion motion{{kSummaryX, -kSummaryH}, {kSummaryX, y}, {kSummaryX, -kSummaryH}, 100, std::max(1, distance / 4), 0};
    Create(kSummaryPanelId, 0x8080, kSummaryX, -kSummaryH, kSummaryW, kSummaryH, motion, 0xFFFF);
}

void VisitSummaryPanel::Draw()
{
    ScreenUpdate update;
    g_ImageCache.DrawImage(kSummaryPictures[int(kind)], 0, 0, 0, this, 1);
    // The best horses are looked up again on each draw and not kept in the panel, so a redraw
    // shows the current data.
    const SummaryBest best = FindSummaryBest(kind, host);
    const bool farm = kind == SummaryKind::FarmStallions || kind == SummaryKind::FarmBroodmares;
    for (uint32_t i = 0; i < best.count; ++i) {
        if (best.ids[i] >= SummaryNone(kind)) continue;
        const int32_t y = i == 0 ? 16 : 40;
        if (farm) DrawOutlinedShadowTextFit(this, 124, y, SummaryName(kind, best.ids[i]), 18, kNameColour, kNameOutline);
        else DrawOutlinedShadowText(this, 124, y, SummaryName(kind, best.ids[i]), kNameColour, kNameOutline);
    }
}

// ---- The side panel -----------------------------------------------------------------------------------

namespace {
constexpr int32_t kSideButtonFrames[3][3] = {{3788, 3788, -1}, {3789, 3789, -1}, {3797, 3797, -1}};
constexpr int32_t kOwnerButtonFrames[2][3] = {{3796, 3796, -1}, {3797, 3797, -1}};
constexpr int32_t kTrainerButtonFrames[2][3] = {{3798, 3798, -1}, {3799, 3799, -1}};

// The owner and trainer tables have two rows and the farm's three, so i must stay below the button
// count in the visit's SideLayout.
const int32_t* SideButtonFrames(VisitKind kind, uint32_t i)
{
    switch (kind) {
        case VisitKind::Farm: return kSideButtonFrames[i];
        case VisitKind::Owner: return kOwnerButtonFrames[i];
        default: return kTrainerButtonFrames[i];
    }
}
}  // namespace

// Builds the panel out of sight to the right. With closed buttons it creates no button objects, so
// nothing there can send a command, but buttonCount is still set because Draw needs it for the
// pictures.
VisitSidePanel::VisitSidePanel(VisitKind visitKind, bool open) : kind(visitKind), buttonsOpen(open)
{
    const SideLayout& l = SideLayoutOf(kind);
    const PanelMotion motion{{kSideHiddenX, l.y}, {kSideX, l.y}, {kSideHiddenX, l.y}, 100, 30, 0};
    Create(kSidePanelId, 0x8080, kSideHiddenX, l.y, 120, l.h, motion, 0xFFFF);
    buttonCount = l.buttons;
    if (!buttonsOpen) return;
    for (uint32_t i = 0; i < buttonCount; ++i) {
        // The ids run on from kVisitFirstSideButton, and OnNotify subtracts it again to get the
        // button's index.
        buttons[i] = new AnimatedButton(uint16_t(kVisitFirstSideButton + i), Rect(18, kSideButtonY[i], 88, 48),
                                        Rect(0, 0, 88, 48), 0xFFFF, 1, SideButtonFrames(kind, i), -1);
        AddChild(buttons[i]);
    }
}

VisitSidePanel::~VisitSidePanel() { Dismantle(); }

// Detaches each button before deleting it. The loop variable is a reference, so the slot itself
// becomes null; that makes a second call harmless, which is needed because CloseScreen calls this
// and the destructor calls it again.
void VisitSidePanel::Dismantle()
{
    for (AnimatedButton*& b : buttons) {
        if (!b) continue;
        RemoveChild(b);
        delete b;
        b = nullptr;
    }
}

void VisitSidePanel::Draw()
{
    ScreenUpdate update;
    const SideLayout& l = SideLayoutOf(kind);
    g_ImageCache.DrawImage(l.picture, 0, 0, 0, this, 1);
    if (!buttonsOpen) {
        // Before the date the buttons are pictures only.
        for (uint32_t i = 0; i < buttonCount; ++i) {
            // Only a farm's panel comes here, since SideButtonsOpen is true for the other visits,
            // so the three farm pictures match buttonCount. The cover is drawn second to lie on
            // top.
            g_ImageCache.DrawImage(kFarmClosedPictures[i], 18, kSideButtonY[i], 4, this, 1);
            g_ImageCache.DrawImage(kClosedCover, 18, kSideButtonY[i], 4, this, 1);
        }
        return;
    }
    // Comes after the panel picture, so that the captured backgrounds contain it.
    CaptureButtonBackgrounds(*this);
}

// ---- The screen -----------------------------------------------------------------------------------------

namespace {

// Creates the host's header panel for the kind of visit and parks it beyond the left edge. The
// caller owns the result; CloseScreen deletes it.
Panel* MakeHostPanel(VisitKind kind, uint32_t host)
{
    PersonHeaderPanel* panel = nullptr;
    switch (kind) {
        case VisitKind::Farm: panel = new FarmHeaderPanel(0); break;
        case VisitKind::Owner: panel = new OwnerHeaderPanel(0); break;
        case VisitKind::Trainer: panel = MakeTrainerHeaderPanel(); break;
    }
    panel->SetIdAndStamp(uint16_t(host), 0);
    panel->shownPosition = Point(kInfoX, kInfoY);
    // Both hidden places are the same, so the panel comes from the left and goes back there. The
    // bounds and the state set below must agree with this place.
    panel->hiddenA = panel->hiddenB = Point(kInfoHiddenX, kInfoY);
    panel->SetBounds(kInfoHiddenX, kInfoY, panel->w, panel->h);
    panel->state = kPanelHiddenB;
    (void)kInfoPanelId;
    return panel;
}

}  // namespace

VisitScreen::~VisitScreen() { CloseScreen(); }

// Only a farm visit can have closed buttons. Build asks once and the side panel keeps the answer
// for the whole visit.
bool VisitScreen::SideButtonsOpen() const { return kind != VisitKind::Farm || IsDatePast(1, 0); }

// Does nothing while a screen is already built, even for another host; CloseScreen has to come
// first. The kind is stored before the panels are made because SideButtonsOpen reads it, and the
// opening animation comes last, when all children are attached.
void VisitScreen::Build(VisitKind visitKind, uint32_t id)
{
    if (built) return;
    built = true;
    kind = visitKind;
    host = id;
    Create(g_MainWindowHandle, kVisitScreenId, kVisitScreenStyle, 0, 0, 800, 600, 0xFFFF);
    info = MakeHostPanel(kind, host);
    side = new VisitSidePanel(kind, SideButtonsOpen());
    icons[0] = new CommandIconButton(kLeaveIcon, 714, 1);
    if (kind == VisitKind::Owner) icons[1] = new CommandIconButton(kCompareIcon, 638, 1);
    SummaryKind kinds[2];
    uint32_t n = 0;
    if (kind == VisitKind::Farm) n = FarmSummaryKinds(host, kinds);
    else kinds[n++] = kind == VisitKind::Owner ? SummaryKind::OwnerHorses : SummaryKind::TrainerHorses;
    // The first summary stands at y 8 and, being 72 high, ends at 80; the second at 88 leaves a
    // gap of 8. A farm with broodmares only shows them in the upper place.
    for (uint32_t i = 0; i < n; ++i) summaries[i] = new VisitSummaryPanel(kinds[i], host, i == 0 ? 8 : 88);
    AddChild(info);
    AddChild(side);
    for (CommandIconButton* icon : icons)
        if (icon) AddChild(icon);
    for (VisitSummaryPanel* summary : summaries)
        if (summary) AddChild(summary);
    OpenAnimated(*this, 0);
}

// Runs twice in a normal visit, from RunVisit and from the destructor; the built flag makes the
// second call do nothing. The closing animation needs the children, so they are taken down only
// after it.
void VisitScreen::CloseScreen()
{
    if (!built) return;
    built = false;
    CloseAnimated(*this, 0);
    // The side panel and the header give up their own buttons and arrows before they are
    // themselves removed and deleted.
    if (side) side->Dismantle();
    if (auto* header = dynamic_cast<PersonHeaderPanel*>(info)) header->DismantleArrows();
    Panel* children[] = {info, side, icons[0], icons[1], summaries[0], summaries[1]};
    for (Panel* child : children) {
        if (!child) continue;
        RemoveChild(child);
        delete child;
    }
    // Cleared so that a later Build starts clean: it fills only the slots its visit needs, yet
    // adds every slot that isn't null, so an old pointer would be attached again.
    info = nullptr;
    side = nullptr;
    icons[0] = icons[1] = nullptr;
    summaries[0] = summaries[1] = nullptr;
}

void VisitScreen::Draw()
{
    ScreenUpdate update;
    switch (kind) {
        case VisitKind::Farm:
            // The whole screen is filled first, so a host outside the farm table still gets a
            // plain background instead of a scene.
            FillRect(0, 0, 800, 600, 0, 0, 0x2D6B);
            if (host < kFarmCount) DrawFarmScene(this, host);
            break;
        case VisitKind::Owner: g_PictureArchive6.DrawPicture(kOwnerPicture, 0, 0, 0, this); break;
        case VisitKind::Trainer:
            g_PictureArchive6.DrawPicture(GetTrainerRegion(host) != 0 ? kOtherStablePicture : kKantoStablePicture, 0, 0, 0, this);
            break;
    }
}

int VisitScreen::OnButton2(Event&)
{
    Leave();
    return 1;
}

void VisitScreen::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    // The command is in the low 12 bits of the result; the bits above are masked off before
    // comparing.
    const uint32_t command = uint32_t(e.result & 0x0FFF);
    if (command == kVisitLeaveCommand) Leave();
    else if (command == kVisitCompareCommand && kind == VisitKind::Owner) CompareWithOwner();
    else if (command >= kVisitFirstSideButton && command < kVisitFirstSideButton + 3 && side && side->buttonsOpen)
        OnSideButton(command - kVisitFirstSideButton);
}

// Says the farewell and then asks the modal loop in RunVisit to end. The screen isn't closed here
// because this runs inside its own event handler; RunVisit closes it once the loop has returned.
void VisitScreen::Leave()
{
    WaitButtonsReleased(osWindow);
    const MessageId farewell = kind == VisitKind::Farm    ? msg::kVisitFarmFarewell
                               : kind == VisitKind::Owner ? msg::kVisitOwnerFarewell
                                                          : msg::kVisitTrainerFarewell;
    SayBy(GetSelectedSpecialPersonId(), farewell);
    g_ModalCancel = 1;
}

// Adds up the big-race wins of the host and of the player over the same races, has the host
// comment on the two totals and then opens the comparison.
void VisitScreen::CompareWithOwner()
{
    uint32_t theirs = 0, ours = 0;
    for (uint32_t k = 0; k < kOwnerBigRaces; ++k) {
        theirs += GetOwnerBigRaceWins(host, k);
        ours += GetOwnerBigRaceWins(kPlayerOwner, k);
    }
    // Number 0 is the host's total and number 1 the player's. Both, and the subject, are set
    // before SayBy fetches the text that may use them.
    g_MessageEngine.SetNumber(theirs, 0);
    g_MessageEngine.SetNumber(ours, 1);
    g_MessageEngine.SetOwnerSubject(host, 0);
    SayBy(OwnerToPersonId(host), msg::kVisitOwnerCompare);
    RunOwnerComparisonScreen(host);
}

// Hides the child panels, runs the list behind the button and shows the panels again. Every case
// must reach the end of the method: an early return would leave the panels hidden.
void VisitScreen::OnSideButton(uint32_t button)
{
    Panel::HideAllChildPanels(*this, 1, 1);
    switch (kind) {
        case VisitKind::Farm: {
            const uint32_t manager = GetFarmManager(host);
            const PersonId speaker = FarmManagerToPersonId(manager);
            // Set before any list or message below, so that texts about the farm and its manager
            // refer to this host.
            g_MessageEngine.SetFarmManagerSubject(manager, 0);
            g_MessageEngine.SetFarmSubject(host, 0);
            if (button == 0) {
                PoolList list(kStallionCount + 1);
                // Without a buffer the count is 0, so a failed allocation ends in the same message
                // as an empty list. The other lists below do likewise.
                const uint32_t n = list.ids() ? ListStallionsAtFarm(kDomesticFlag, host, list.ids()) : 0;
                if (n) RunStallionListLoop(int32_t(n), list.ids(), kStallionMode);
                else SayBy(speaker, msg::kVisitFarmNoStallions);
            } else if (button == 1) {
                PoolList list(kBroodmareCount + 1);
                const uint32_t n = list.ids() ? ListBroodmaresAtFarm(kDomesticFlag, host, list.ids()) : 0;
                if (n) RunBroodmareListLoop(int32_t(n), list.ids(), kBroodmareMode);
                else SayBy(speaker, msg::kVisitFarmNoBroodmares);
            } else {
                PoolList list(kFoalCount + 1);
                const uint32_t n = list.ids() ? ListFoalsAtFarm(kDomesticFlag, host, list.ids()) : 0;
                if (n) RunYoungHorseListLoop(int32_t(n), list.ids(), kFoalMode);
                else SayBy(speaker, msg::kVisitFarmNoFoals);
            }
            break;
        }
        case VisitKind::Owner: {
            const PersonId speaker = OwnerToPersonId(host);
            g_MessageEngine.SetOwnerSubject(host, 0);
            if (button == 0) {
                PoolList list(10001);
                // No flags here, while the summary queries with kSummaryHorseFlags, so the list
                // and the summary need not cover the same horses.
                const uint32_t n = list.ids() ? ListRaceHorsesOfOwner(0, host, list.ids()) : 0;
                if (n) RunRaceHorseListLoop(int32_t(n), list.ids(), kRaceHorseMode);
                else SayBy(speaker, msg::kVisitOwnerNoHorses);
            } else {
                PoolList list(kFoalCount + 1);
                const uint32_t n = list.ids() ? ListFoalsOfOwner(kDomesticFlag, host, list.ids()) : 0;
                if (n) BrowseOwnerFoals(list.ids(), int32_t(n));
                else SayBy(speaker, msg::kVisitOwnerNoFoals);
            }
            break;
        }
        case VisitKind::Trainer: {
            PoolList list(10001);
            // The first button asks for the managed horses, the second for all race horses of the
            // trainer. Both open in the same list mode and differ only in the query and in the
            // message for an empty result.
            const uint32_t n = !list.ids()  ? 0
                               : button == 0 ? ListManagedHorsesOfTrainer(0, host, list.ids())
                                             : ListRaceHorsesOfTrainer(0, host, list.ids());
            if (n) RunRaceHorseListLoop(int32_t(n), list.ids(), kTrainerMode);
            else SayBy(GetSelectedSpecialPersonId(), button == 0 ? msg::kVisitTrainerNoPlayerHorses : msg::kVisitTrainerNoHorses);
            break;
        }
    }
    Panel::ShowAllChildPanels(*this, 1, 1);
}

// Alternates between the foal list and the cards of the chosen foal. It ends when the list returns
// a position outside 0..count-1 or the cards return kFoalBrowseEnd. The ids stay the caller's and
// must last until the return.
void BrowseOwnerFoals(uint16_t* ids, int32_t count)
{
    ListViewState state;
    for (;;) {
        ListSetup setup;
        // The setup is made anew on each pass; only bit 8 is carried over from state, where it is
        // set after the first return from the cards.
        setup.flags = kListShowCancel2 | (uint32_t(state.flags) & 8);
        setup.maximumMarks = 1;
        int32_t position = RunFoalList(ids, setup, 0, nullptr);
        if (position < 0 || position >= count) return;
        if (BrowseFoalCards(count, position, ids, kOwnerFoalCardMask, 0, 0) == kFoalBrowseEnd) return;
        state.flags |= 8;
    }
}

// ---- The visits ---------------------------------------------------------------------------------------

namespace {

// The common course of the three visits. The events run after Build, so their talk appears over
// the finished scene, and before the modal loop. The callers must have set the visited host
// already, because the event group runs in here.
void RunVisit(VisitKind kind, uint32_t host)
{
    const int previous = g_AudioSystem.ChangeBgm(kVisitMusic, 1, 0);
    {
        VisitScreen screen;
        screen.Build(kind, host);
        switch (kind) {
            case VisitKind::Farm:
                // Cleared right before its group runs, so that nothing is left over from an
                // earlier visit. The other two kinds do the same with their own flags.
                g_EventManager.FarmVisitEventRan = 0;
                g_EventManager.RunEventsFrom(kFarmGroup, 0);
                break;
            case VisitKind::Trainer:
                // Set here for the whole visit: unlike the farm and owner cases, the trainer's
                // case in OnSideButton sets no subject of its own.
                g_MessageEngine.SetTrainerSubject(host, 0);
                g_EventManager.TrainerVisitEventRan = 0;
                g_EventManager.RunEventsFrom(kTrainerGroup, 0);
                break;
            case VisitKind::Owner:
                g_EventManager.OwnerVisitEventRan = 0;
                g_EventManager.RunEventsFrom(kOwnerGroup, 0);
                break;
        }
        ModalLoop::Run(g_MainWindowHandle);
        // Closes the screen while it is still in scope; the destructor that follows finds nothing
        // left to do. Only then does the music change back.
        screen.CloseScreen();
    }
    // A negative value means there is no earlier track to return to, so the visit's music is left
    // as it is.
    if (previous >= 0) g_AudioSystem.ChangeBgm(previous, 1, 0);
}

}  // namespace

void RunFarmVisit(uint32_t farm)
{
    // Must come before RunVisit, which starts the farm's event group; the trainer and owner visits
    // keep the same order.
    g_EventManager.SetVisitedFarm(farm);
    RunVisit(VisitKind::Farm, farm);
}

void RunTrainerVisit(uint32_t trainer)
{
    g_EventManager.SetVisitedTrainer(trainer);
    RunVisit(VisitKind::Trainer, trainer);
}

void RunOwnerVisit(uint32_t owner)
{
    g_EventManager.SetVisitedOwner(owner);
    RunVisit(VisitKind::Owner, owner);
}
