/*
 * Builds the owner window: panels that each draw one aspect of the owner whose id they hold, and a
 * window that swaps two sets of them as pages. OwnerWindow creates the panels of both pages at
 * once but attaches only those of the current page, so a change of owner must reach the detached
 * ones too. Presses arrive as command ids: the page switch uses them to change its lights, the
 * window to slide pages, run the name editor or set the modal result. The browse functions at the
 * end hand this window type to the shared person-window loop, and the small predicates before them
 * decide which header parts and icons an owner gets.
 */
#include "screens/info/owner_window.h"

#include <cstdio>
#include <iterator>
#include <memory>

#include "database/farms.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/owners.h"
#include "framework/application.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "management/owner_colours.h"
#include "screens/info/command_icons.h"
#include "screens/info/owner_policy.h"
#include "ui/buttons.h"
#include "ui/faces.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"

namespace {

constexpr int32_t kOwnerWhite = 0x7FFF;
constexpr int32_t kOwnerOutline = 0x0421;
constexpr uint16_t kOwnerBackdrop = 0x0842;
constexpr uint16_t kOwnerPageSwitchId = 265;
constexpr int32_t kOwnerPageSwitchBackdrop = 1754;

void OwnerText(Canvas* canvas, int32_t x, int32_t y, const char* text)
{
    DrawOutlinedShadowText(canvas, x, y, text, kOwnerWhite, kOwnerOutline);
}

class OwnerRankPanel : public RankPanel {
public:
    OwnerRankPanel() : RankPanel(261, 1710, 58, 2) {}

protected:
    void ReadHistory(uint16_t id, uint8_t* history) const override
    {
        // Each of the five entries is narrowed to a byte, so only values up to 255 come through
        // unchanged.
        for (uint32_t k = 0; k < 5; ++k) history[k] = uint8_t(GetOwnerRankHistory(id, k));
    }
};

class OwnerColoursPanel : public InfoPanel {
public:
    OwnerColoursPanel() { CreateSliding(262, 204, 180, {472, 328}, {800, 328}); }
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(1711, 0, 0, 0, this, 1);
        DrawOwnerSilks(this, entity, 92, 20);
        for (uint32_t k = 0; k < 2; ++k) OwnerText(this, 84, 116 + 28 * int32_t(k), OwnerCrownText(entity, k));
    }
};

// The two page buttons: 294 the record page, 295 the policy page. The lit one takes no press,
// so one of them always shows the page on screen.
const int32_t kRecordButtonOff[] = {3371, 3372, -1};
const int32_t kRecordButtonOn[] = {3372, 3371, -1};
const int32_t kPolicyButtonOff[] = {3373, 3374, -1};
const int32_t kPolicyButtonOn[] = {3374, 3373, -1};

class OwnerPageSwitch : public InfoPanel {
public:
    ToggleButton* record = nullptr;
    ToggleButton* policy = nullptr;

    OwnerPageSwitch()
    {
        // The hidden place is the shown one moved right by the panel's width: 696 + 104 = 800.
        CreateSliding(kOwnerPageSwitchId, 104, 216, {696, 287}, {800, 287});
        record = new ToggleButton(kOwnerRecordPageCommand, Rect(23, 86, 64, 56), Rect(0, 0, 64, 56), 0xFFFF, 1,
                                  kRecordButtonOff, kRecordButtonOn, -1, -1);
        policy = new ToggleButton(kOwnerPolicyPageCommand, Rect(23, 142, 64, 56), Rect(0, 0, 64, 56), 0xFFFF, 1,
                                  kPolicyButtonOff, kPolicyButtonOn, -1, -1);
        for (ToggleButton* b : {record, policy}) {
            b->offFlag = 0;
            AddChild(b);
        }
        // Only a starting state; OwnerWindow::Build calls ShowPage afterwards, which lights the
        // button that fits the window's page.
        record->flags |= kControlPressed;
    }
    // Harmless after the window has already dismantled the buttons, because the pointers are null
    // by then and the loop skips them.
    ~OwnerPageSwitch() override { DismantleTwoButtons(); }
    // The two buttons out of the panel and deleted (the window's close).
    void DismantleTwoButtons()
    {
        // Walks the addresses of the two members rather than copies of them, so that the null
        // written at the end lands in record and policy themselves.
        for (ToggleButton** b : {&record, &policy}) {
            if (!*b) continue;
            // Unlinked before it is deleted, so the panel's child list never holds a dead button.
            RemoveChild(*b);
            delete *b;
            *b = nullptr;
        }
    }
    // The button of the page shown lit, the other not, at once (a window built on a kept page).
    void ShowPage(int32_t page)
    {
        if (!record || !policy) return;
        for (ToggleButton* b : {record, policy}) {
            // Comparing the two answers covers both buttons at once. On the policy page (0) the
            // second test is false for both: record gives true == false and goes off, policy gives
            // false == false and goes on.
            const bool on = (b == record) == (page == kOwnerRecordPage);
            if (on)
                b->flags |= kControlPressed;
            else
                b->flags &= uint8_t(~kControlPressed);
            b->frameIndex = -1;
        }
        Redraw();
    }
    void Draw() override
    {
        g_ImageCache.DrawImage(kOwnerPageSwitchBackdrop, 0, 0, 0, this, 1);
        CaptureButtonBackgrounds(*this);
    }
    void OnNotify(Event& e) override
    {
        // Only the lights change here. OwnerWindow::OnNotify answers the same two command ids by
        // changing the page, so ids and pages have to stay matched in both places.
        if (e.type != EventButton1 || !record || !policy) return;
        ToggleButton* pressed = e.result == kOwnerRecordPageCommand ? record
                                : e.result == kOwnerPolicyPageCommand ? policy
                                                                      : nullptr;
        if (!pressed) return;
        // A press on the lit button changes nothing: its page is already shown.
        if (pressed->IsOn()) return;
        pressed->SetOn(1);
        // The pressed button is on by now, so turning the other one off leaves exactly one lit.
        ToggleButton* other = pressed == record ? policy : record;
        if (other->IsOn()) other->SetOn(0);
    }
    void OnTick(Event& e) override
    {
        Panel::OnTick(e);
        for (HotSpot* c = firstChild; c;) {
            // Read before the button runs, so the walk does not depend on the child's link
            // afterwards.
            HotSpot* next = c->link2;
            if (MaskButton* button = dynamic_cast<MaskButton*>(c); button && (button->flags & kControlAnimationBits))
                button->TrackHover();
            c = next;
        }
    }
};

// Owns the panels of both pages for as long as it is built. The name, the record and the header
// stay attached throughout; rank, colours and fame take turns with policy. Code that touches one
// of those four must allow for its being detached, hence the Holds tests.
class OwnerWindow : public PersonInfoWindow {
public:
    uint16_t owner = kOwnerNone;
    // Build reads this and does not reset it, so building the same object again opens on the page
    // last shown.
    int32_t page = kOwnerRecordPage;

    OwnerNamePanel* name = nullptr;
    OwnerRecordPanel* record = nullptr;
    OwnerColoursPanel* colours = nullptr;
    OwnerFamePanel* fame = nullptr;
    OwnerPolicyPanel* policy = nullptr;
    OwnerPageSwitch* pages = nullptr;
    CommandIconButton* editIcon = nullptr;

    OwnerWindow() : PersonInfoWindow(kOwnerWindowId, kOwnerBackdrop) {}
    ~OwnerWindow() override
    {
        // Closing is done in this destructor and not left to the base's, where virtual calls would
        // no longer reach overrides of this class such as DropPanels.
        if (built) CloseWindow();
    }

    bool VisitEnabled() const override { return OwnerVisitEnabled(owner, flags); }

    void SetIconStates() override
    {
        PersonInfoWindow::SetIconStates();
        // Uses editIcon without a null test, so it must not run before Build has created the icon.
        editIcon->SetEnabled((flags & kOwnerEditIcon) != 0);
    }

    void Build(uint16_t id) override
    {
        owner = id;
        CreateFrame();
        header = new OwnerHeaderPanel(flags);
        name = new OwnerNamePanel;
        record = new OwnerRecordPanel;
        rank = new OwnerRankPanel;
        colours = new OwnerColoursPanel;
        fame = new OwnerFamePanel;
        policy = new OwnerPolicyPanel;
        pages = new OwnerPageSwitch;
        header->stamp = Stamp();
        // The casts give the list a single element type. rank is left out because it takes its
        // owner through Update below, which runs whether or not the panel is attached.
        for (InfoPanel* p : {static_cast<InfoPanel*>(header), static_cast<InfoPanel*>(name),
                             static_cast<InfoPanel*>(record), static_cast<InfoPanel*>(colours),
                             static_cast<InfoPanel*>(fame), static_cast<InfoPanel*>(policy)})
            p->entity = id;
        AddChild(header);
        AddChild(name);
        AddChild(record);
        if (page == kOwnerRecordPage) {
            AddChild(rank);
            AddChild(colours);
            AddChild(fame);
        } else {
            AddChild(policy);
        }
        rank->Update(id);
        AddCommandIcons(true);
        // Created even when the flag is missing, since SetIconStates and DropPanels use it
        // regardless; only attaching it depends on the flag.
        editIcon = new CommandIconButton(13, PlaceOwnerIcons(flags).edit, 1);
        // Without its flag the edit icon takes no slot.
        if (flags & kOwnerEditIcon) AddChild(editIcon);
        AddChild(pages);
        pages->ShowPage(page);
        Opened();
    }

    void Refresh(uint16_t id) override
    {
        ScreenUpdate update;
        // Set ahead of the icon states, because VisitEnabled answers from this member.
        owner = id;
        SetIconStates();
        header->SetIdAndStamp(id, Stamp());
        // Every page's panels take the owner, shown or not: a page switched to later shows it.
        name->SetId(id);
        record->SetId(id);
        rank->Update(id);
        // These three may be off the window, so they only take the new id here; the loop below
        // redraws the ones that are attached. A detached one is drawn when ShowPage brings it in.
        colours->entity = id;
        fame->entity = id;
        policy->entity = id;
        for (InfoPanel* p : {static_cast<InfoPanel*>(colours), static_cast<InfoPanel*>(fame),
                             static_cast<InfoPanel*>(policy)})
            if (Holds(p)) p->Redraw();
        SnapCommandIcons();
        if (flags & kOwnerEditIcon) editIcon->SnapToShown();
    }

    void DropPanels() override
    {
        // The buttons go first, while pages still points at the panel that holds them.
        pages->DismantleTwoButtons();
        Drop(name);
        Drop(record);
        Drop(colours);
        Drop(fame);
        Drop(policy);
        Drop(editIcon);
        Drop(pages);
    }

    void RunSlides() { Panel::RunSlides(*this, Animated() ? 1 : 0); }

    // Runs in a fixed order: start the old page's slides, run them to the end, detach its panels,
    // attach and draw the new ones, then slide those in. Detaching before the first RunSlides
    // would take the panels away in mid-slide. A call for the page already shown returns at once,
    // so its panels are not attached twice.
    void ShowPage(int32_t newPage)
    {
        if (newPage == page) return;
        // Exists only when the slides are not animated, and then lasts until the function returns,
        // spanning both slides and the redraws between them.
        std::unique_ptr<ScreenUpdate> update(Animated() ? nullptr : new ScreenUpdate);
        Panel* recordPanels[3] = {rank, colours, fame};
        if (newPage == kOwnerRecordPage) {
            policy->SlideOutToB(0);
            RunSlides();
            if (Holds(policy)) RemoveChild(policy);
            for (Panel* p : recordPanels) {
                AddChild(p);
                // Drawn before sliding in, because the owner may have changed while the panel was
                // detached and its old picture would otherwise appear.
                p->Redraw();
                p->SlideIn(1);
            }
        } else {
            for (Panel* p : recordPanels) p->SlideOutToB(0);
            RunSlides();
            for (Panel* p : recordPanels)
                if (Holds(p)) RemoveChild(p);
            AddChild(policy);
            policy->Redraw();
            policy->SlideIn(1);
        }
        RunSlides();
        page = newPage;
    }

    void OnNotify(Event& e) override
    {
        // The shared browse commands get the first chance at a button 1 press; only what they
        // decline reaches the switch.
        if (e.type != EventButton1 || TakeBrowseCommand(e.result)) return;
        switch (e.result) {
            case kOwnerVisitCommand: g_ModalResult = kOwnerVisit; return;
            case kOwnerEditCommand: {
                RunOwnerNameEditor(owner);
                // Begins after the editor has returned, so it covers only the three redraws. Those
                // panels show what the editor can change: the owner's name, the crown names and
                // the farm's name.
                ScreenUpdate update;
                name->SetId(owner);
                colours->SetId(owner);
                record->SetId(owner);
                return;
            }
            case kOwnerRecordPageCommand: ShowPage(kOwnerRecordPage); return;
            case kOwnerPolicyPageCommand: ShowPage(kOwnerPolicyPage); return;
            default: return;
        }
    }
};

// The modal results that end the browse; the visit command above stores the first of them in
// g_ModalResult.
const int32_t kOwnerWindowLeaving[] = {kOwnerVisit, kInfoClose};

}  // namespace

// ---- What the header and icons show ---------------------------------------------------------------

bool OwnerShowsPortrait(uint32_t owner)
{
    // An imported owner's slot gets its portrait even with a friendship of 0.
    return IsPlayerOwner(owner) || GetOwnerFriendship(owner) != 0 || IsRivalOwnerFileSlot(owner);
}

bool OwnerShowsStamp(uint32_t owner, int32_t stamp) { return !IsPlayerOwner(owner) && stamp != 0; }

bool OwnerShowsGauge(uint32_t owner)
{
    return !IsPlayerOwner(owner) && !IsPlayerClubOwner(owner) && GetOwnerFriendship(owner) > 0;
}

bool OwnerVisitEnabled(uint32_t owner, int32_t flags)
{
    return (flags & kPersonVisitSlot) && !IsPlayerOwner(owner) && !IsPlayerClubOwner(owner) &&
           GetOwnerFriendship(owner) != 0;
}

// Places run leftwards from the close icon, and an icon whose flag is missing gives its place to
// the next. With close and visit but no choose, visit stands one step left of 714, and choose and
// edit both two steps left; sharing is harmless as the choose icon is not asked for.
OwnerIconPlaces PlaceOwnerIcons(int32_t flags)
{
    OwnerIconPlaces at;
    const int32_t x0 = (flags & kPersonCloseIcon) ? kCloseIconX - kIconStep : kCloseIconX;
    at.visit = x0;
    at.choose = (flags & kPersonVisitSlot) ? x0 - kIconStep : x0;
    at.edit = (flags & kPersonChoose) ? at.choose - kIconStep : at.choose;
    return at;
}

const char* OwnerCrownText(uint32_t owner, uint32_t k)
{
    // An imported owner's names are the texts of its file, cut to their field by the getter.
    if (IsRivalOwnerFileSlot(owner)) return GetImportedOwnerCrownName(owner, k);
    // The id is tested before the text is fetched, so an unset crown name gives an empty string,
    // never null.
    return IsValidNameId(GetOwnerCrownName(owner, k)) ? GetOwnerCrownNameText(owner, k) : "";
}

// ---- The panels the owner list shares ----------------------------------------------------------------

OwnerHeaderPanel::OwnerHeaderPanel(int32_t flags) : PersonHeaderPanel(258, flags) {}

void OwnerHeaderPanel::DrawPortrait()
{
    if (OwnerShowsPortrait(entity))
        DrawOwnerPortrait(this, 20, 16, entity, 4);
    else
        DrawOwnerSilhouette(this, 20, 16, entity, 4);
}

void OwnerHeaderPanel::DrawStamp()
{
    if (OwnerShowsStamp(entity, stamp)) g_ImageCache.DrawImage(804, 200, 24, 4, this, 1);
}

void OwnerHeaderPanel::DrawGauge()
{
    if (OwnerShowsGauge(entity)) DrawStarRating(this, 32, 218, int32_t(GetOwnerFriendship(entity)));
}

// Hidden above the window: -44 is the panel's own height.
OwnerNamePanel::OwnerNamePanel() { CreateSliding(259, 300, 44, {84, 8}, {84, -44}); }

void OwnerNamePanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1703, 0, 0, 0, this, 1);
    DrawTitleText(this, 24, 8, GetOwnerDisplayName(entity), 9);
    DrawPersonAgeSexMark(this, 256, 12, 0, int32_t(IsOwnerFemale(entity)), 0);
}

OwnerRecordPanel::OwnerRecordPanel() { CreateSliding(260, 352, 136, {88, 56}, {-352, 56}); }

void OwnerRecordPanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    // Decides both the backdrop and the fifth row, so the two must keep using the same answer.
    const bool company = HasOwnerCompanyName(entity);
    g_ImageCache.DrawImage(company ? 1708 : 1707, 0, 0, 0, this, 1);
    DrawMoneyGlyphs(this, 144, 12, int32_t(GetOwnerPrizeMoney(entity)));
    char text[64];
    std::snprintf(text, sizeof text, "%5u勝", GetOwnerWins(entity));
    OwnerText(this, 200, 36, text);
    // One digit narrower than the row above and 8 further right, so with digits 8 wide both 勝 line
    // up: 200 + 5 x 8 = 208 + 4 x 8 = 240.
    std::snprintf(text, sizeof text, "%4u勝", GetOwnerG1Wins(entity));
    OwnerText(this, 208, 60, text);
    const uint32_t farm = GetOwnerFarm(entity);
    // An owner without a farm gets the dashes, and the name lookup is not made for it.
    OwnerText(this, 144, 84, farm < kFarmNone ? GetFarmNameWithSuffix(farm) : "－－－－－－－－－－");
    if (company) OwnerText(this, 144, 108, GetOwnerFullName(entity));
}

OwnerFamePanel::OwnerFamePanel() { CreateSliding(263, 352, 72, {88, 200}, {-352, 200}); }

void OwnerFamePanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1709, 0, 0, 0, this, 1);
    const uint32_t value = GetOwnerFame(entity);
    // Room enough for any 32-bit value: ten digits and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    DrawMediumDigitGlyphs(this, 64, 8, text);
    DrawTrophyIcons(this, 16, 32, int32_t(value));
}

// ---- The browse ----------------------------------------------------------------------------------------

int32_t BrowseOwnerWindows(int32_t count, int32_t& position, const uint16_t* ids, int32_t flags, int32_t overlay,
                           BrowseHook hook, int32_t markLimit, int32_t* markCount)
{
    return BrowsePersonWindows<OwnerWindow>(count, position, ids, kOwnerNone, flags, overlay, hook, markLimit, markCount,
                                            kOwnerWindowLeaving);
}

int32_t ShowOwnerWindow(uint32_t owner, int32_t flags, int32_t overlay, BrowseHook hook)
{
    // A list of one, with kOwnerNone after it. The position and the mark count are locals that are
    // thrown away, so the caller learns only the returned result.
    const uint16_t ids[2] = {uint16_t(owner), kOwnerNone};
    int32_t position = 0;
    int32_t marks = 0;
    return BrowseOwnerWindows(1, position, ids, flags, overlay, hook, 0, &marks);
}
