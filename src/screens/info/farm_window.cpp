/*
 * Shows one farm at a time in a window made of sliding panels, and lets the caller browse a list
 * of farms. BrowseFarmWindows hands FarmWindow to the shared person window browser; Build creates
 * the panels for a farm, and Refresh gives the same panels another id. The panels keep little more
 * than the farm id and look up names, counts and ratings when they draw. Button results go first
 * to the browse commands and then to the visit command, which ends the modal loop with its own
 * result.
 */
#include "screens/info/farm_window.h"

#include <iterator>

#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/person_names.h"
#include "framework/application.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "screens/info/command_icons.h"
#include "ui/faces.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"

namespace {

constexpr int32_t kFarmWhite = 0x7FFF;
constexpr int32_t kFarmOutline = 0x0421;
constexpr uint16_t kFarmBackdrop = 0x0842;

class FarmRankPanel : public RankPanel {
public:
    FarmRankPanel() : RankPanel(255, 1714, 48, 2) {}

protected:
    void ReadHistory(uint16_t id, uint8_t* history) const override
    {
        // Writes five entries, so the caller's buffer must hold at least that many; each rank is
        // narrowed to a byte.
        for (uint32_t k = 0; k < 5; ++k) history[k] = uint8_t(GetFarmRankHistory(id, k));
    }
};

class FarmManagerPanel : public InfoPanel {
public:
    FarmManagerPanel() { CreateSliding(255, 272, 156, {436, 332}, {800, 332}); }
    void SetIdIfChanged(uint16_t id)
    {
        // Skips the update when the panel already shows this farm.
        if (id != entity) SetId(id);
    }
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(1715, 0, 0, 0, this, 1);
        // The entity is a farm id, so the manager has to be looked up before any of the manager's
        // values can be read.
        const uint32_t manager = GetFarmManager(entity);
        const uint32_t policy = GetFarmManagerPolicy(manager);
        // Policy 0 has no picture; policy 1 uses image 38, and higher ones follow on.
        if (policy != 0) g_ImageCache.DrawImage(int32_t(37 + policy), 92, 8, 4, this, 1);
        DrawManagerSkillIcons(this, 96, 41, int32_t(PersonLevelClass(GetFarmManagerAppraisalLevel(manager))));
        DrawManagerSkillIcons(this, 96, 77, int32_t(FarmManagerBreedingIcons(manager)));
        DrawManagerSkillIcons(this, 96, 113, int32_t(PersonLevelClass(GetFarmManagerRearingLevel(manager))));
    }
};

class FarmWindow : public PersonInfoWindow {
public:
    uint16_t farm = kFarmNone;

    FarmNamePanel* name = nullptr;
    FarmRecordPanel* record = nullptr;
    FarmStockPanel* stock = nullptr;
    FarmManagerPanel* manager = nullptr;

    FarmWindow() : PersonInfoWindow(kFarmWindowId, kFarmBackdrop) {}
    ~FarmWindow() override
    {
        // Closing here, and not in a base destructor, means that virtual calls such as DropPanels
        // still reach this class's overrides.
        if (built) CloseWindow();
    }

    bool VisitEnabled() const override { return FarmVisitEnabled(farm, flags); }

    void Build(uint16_t id) override
    {
        // Set before the frame and the icons are made, because VisitEnabled answers from this
        // field.
        farm = id;
        CreateFrame();
        header = new FarmHeaderPanel(flags);
        name = new FarmNamePanel;
        record = new FarmRecordPanel;
        stock = new FarmStockPanel;
        rank = new FarmRankPanel;
        manager = new FarmManagerPanel;
        // The stamp and the ids are written directly into the new panels before they are added to
        // the window. The rank panel is not among those given an entity here and loads its farm
        // through Update.
        header->stamp = Stamp();
        for (InfoPanel* p : {static_cast<InfoPanel*>(header), static_cast<InfoPanel*>(name),
                             static_cast<InfoPanel*>(record), static_cast<InfoPanel*>(stock),
                             static_cast<InfoPanel*>(manager)})
            p->entity = id;
        // The casts give the braced list a single element type, which the loop needs.
        for (Panel* p : {static_cast<Panel*>(header), static_cast<Panel*>(name), static_cast<Panel*>(record),
                         static_cast<Panel*>(stock), static_cast<Panel*>(rank), static_cast<Panel*>(manager)})
            AddChild(p);
        rank->Update(id);
        AddCommandIcons(true);
        Opened();
    }

    // Changes the whole window within one screen update. The farm comes first, so that the icon
    // states and the stamp are worked out for the new id.
    void Refresh(uint16_t id) override
    {
        ScreenUpdate update;
        farm = id;
        SetIconStates();
        header->SetIdAndStamp(id, Stamp());
        name->SetId(id);
        record->SetIdIfChanged(id);
        stock->SetIdIfChanged(id);
        rank->Update(id);
        manager->SetIdIfChanged(id);
        // Comes after SetIconStates: an icon that was disabled did not slide in with the others,
        // so once enabled it has to be put into the row.
        SnapCommandIcons();
    }

    // Drops the four panels this class declares; the header and the rank panel are not declared
    // here.
    void DropPanels() override
    {
        Drop(name);
        Drop(record);
        Drop(stock);
        Drop(manager);
    }

    void OnNotify(Event& e) override
    {
        // The browse commands get the result first, and one that they take goes no further.
        if (e.type != EventButton1 || TakeBrowseCommand(e.result)) return;
        if (e.result == kFarmVisitCommand) g_ModalResult = kFarmVisit;
    }
};

// The results passed to the browser as those that leave the window.
const int32_t kFarmWindowLeaving[] = {kFarmVisit, kInfoClose};

}  // namespace

bool FarmShowsPortrait(uint32_t farm) { return IsDomesticFarmId(farm); }
bool FarmShowsGauge(uint32_t farm) { return farm != kPlayerFarm; }
bool FarmVisitEnabled(uint32_t farm, int32_t flags) { return (flags & kPersonVisitSlot) && farm != kPlayerFarm; }

uint32_t CountFarmRestingHorses(uint32_t farm)
{
    // Only the returned count is wanted, so no array is passed; a foreign farm is not queried at
    // all.
    return IsDomesticFarmId(farm) ? ListRestingHorsesAtFarm(farm, nullptr) : 0;
}

uint32_t FarmManagerBreedingIcons(uint32_t manager)
{
    // The two levels are averaged before the class is taken, with the half dropped: levels 70 and
    // 75 give the class of 72.
    return PersonLevelClass((GetFarmManagerPedigreeLevel(manager) + GetFarmManagerBreedingLevel(manager)) >> 1);
}

// ---- The panels the farm list shares ------------------------------------------------------------

FarmHeaderPanel::FarmHeaderPanel(int32_t flags) : PersonHeaderPanel(251, flags) {}

void FarmHeaderPanel::DrawPortrait()
{
    // The portrait is that of the farm's manager, so the farm id is first turned into a manager
    // id.
    if (FarmShowsPortrait(entity)) DrawFarmManagerPortrait(this, 20, 16, GetFarmManager(entity), 4);
}

void FarmHeaderPanel::DrawStamp()
{
    if (stamp) g_ImageCache.DrawImage(804, 200, 24, 4, this, 1);
}

void FarmHeaderPanel::DrawGauge()
{
    if (FarmShowsGauge(entity)) DrawStarRating(this, 32, 218, int32_t(GetFarmRating(entity)));
}

// Hidden at y -44, the panel's own height above the screen, so it drops in from the top edge.
FarmNamePanel::FarmNamePanel() { CreateSliding(252, 336, 44, {84, 8}, {84, -44}); }

void FarmNamePanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1703, 0, 0, 0, this, 1);
    DrawTitleText(this, 24, 8, GetFarmNameWithSuffix(entity), 9);
}

// Hidden at x -288, its full width to the left of the screen; the stock panel does the same.
FarmRecordPanel::FarmRecordPanel() { CreateSliding(253, 288, 88, {88, 80}, {-288, 80}); }

void FarmRecordPanel::SetIdIfChanged(uint16_t id)
{
    if (id != entity) SetId(id);
}

void FarmRecordPanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1712, 0, 0, 0, this, 1);
    DrawOutlinedShadowText(this, 144, 12, GetFarmLocationName(entity), kFarmWhite, kFarmOutline);
    DrawMoneyGlyphs(this, 144, 36, int32_t(GetFarmPrizeMoney(entity)));
    DrawOutlinedShadowText(this, 144, 60, GetFarmManagerName(GetFarmManager(entity)), kFarmWhite, kFarmOutline);
}

FarmStockPanel::FarmStockPanel() { CreateSliding(254, 288, 88, {104, 192}, {-288, 192}); }

void FarmStockPanel::SetIdIfChanged(uint16_t id)
{
    if (id != entity) SetId(id);
}

// The counts are taken afresh at each draw and not stored, so a redraw is enough to show a changed
// stock. Stallions and broodmares stand in the left column, foals and resting horses in the right.
void FarmStockPanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1713, 0, 0, 0, this, 1);
    DrawAgeGlyphs(this, 96, 12, int32_t(ListStallionsAtFarm(0, entity, nullptr)));
    DrawAgeGlyphs(this, 96, 36, int32_t(ListBroodmaresAtFarm(0, entity, nullptr)));
    DrawAgeGlyphs(this, 216, 12, int32_t(ListFoalsAtFarm(0, entity, nullptr)));
    DrawAgeGlyphs(this, 216, 36, int32_t(CountFarmRestingHorses(entity)));
}

// The position is a reference and the mark count a pointer, and both go straight on to the shared
// browser.
int32_t BrowseFarmWindows(int32_t count, int32_t& position, const uint16_t* ids, int32_t flags, int32_t overlay,
                          int32_t markLimit, int32_t* markCount)
{
    return BrowsePersonWindows<FarmWindow>(count, position, ids, kFarmNone, flags, overlay, nullptr, markLimit, markCount,
                                           kFarmWindowLeaving);
}
