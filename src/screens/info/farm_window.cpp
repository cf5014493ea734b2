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

void CreateFarmPanel(InfoPanel& panel, uint16_t id, Point shown, Point hidden, int32_t w, int32_t h, int32_t step)
{
    const PanelMotion motion{shown, shown, hidden, 100, step, 0};
    panel.Create(id, 0x8080, hidden.x, hidden.y, w, h, motion, 0xFFFF);
}

class FarmRankPanel : public RankPanel {
public:
    FarmRankPanel() : RankPanel(255, 1714, 48, 2) {}

protected:
    void ReadHistory(uint16_t id, uint8_t* history) const override
    {
        for (uint32_t k = 0; k < 5; ++k) history[k] = uint8_t(GetFarmRankHistory(id, k));
    }
};

class FarmManagerPanel : public InfoPanel {
public:
    FarmManagerPanel() { CreateFarmPanel(*this, 255, {436, 332}, {800, 332}, 272, 156, 91); }
    void SetIdIfChanged(uint16_t id)
    {
        if (id != entity) SetId(id);
    }
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(1715, 0, 0, 0, this, 1);
        const uint32_t manager = GetFarmManager(entity);
        const uint32_t policy = GetFarmManagerPolicy(manager);
        if (policy != 0) g_ImageCache.DrawImage(int32_t(37 + policy), 92, 8, 4, this, 1);
        DrawManagerSkillIcons(this, 96, 41, int32_t(PersonLevelClass(GetFarmManagerAppraisalLevel(manager))));
        DrawManagerSkillIcons(this, 96, 77, int32_t(FarmManagerBreedingIcons(manager)));
        DrawManagerSkillIcons(this, 96, 113, int32_t(PersonLevelClass(GetFarmManagerRearingLevel(manager))));
    }
};

class FarmWindow : public ::InfoWindow, public BrowsedWindow {
public:
    uint16_t farm = kFarmNone;
    int32_t flags = 0;
    int32_t overlay = 0;
    int32_t position = 0;
    int32_t markLimit = 0;
    int32_t markCount = 0;
    bool built = false;

    FarmHeaderPanel* header = nullptr;
    FarmNamePanel* name = nullptr;
    FarmRecordPanel* record = nullptr;
    FarmStockPanel* stock = nullptr;
    FarmRankPanel* rank = nullptr;
    FarmManagerPanel* manager = nullptr;
    CommandIconButton* closeIcon = nullptr;
    CommandIconButton* visitIcon = nullptr;
    BackIconButton* choose = nullptr;

    ~FarmWindow() override
    {
        if (built) CloseWindow();
    }

    bool Animated() const { return !overlay && IsWindowAnimationOn(); }
    bool ChooseMode() const { return (flags & kPersonChoose) != 0; }
    bool Marked() const { return position >= 0 && uint32_t(position) < kListMarkCount && g_ListMarks[position]; }
    int32_t Stamp() const { return ChooseMode() && markLimit > 1 && Marked() ? 1 : 0; }

    void Draw() override
    {
        // The backdrop in both modes: panels sliding over a see-through window would leave their
        // trails on the screen below.
        FillRect(0, 0, w, h, 0, 0, kFarmBackdrop);
        g_PictureArchive6.DrawPicture(67, 118, 8, 4, this);
    }

    void ShowEntity(uint16_t id, int32_t newPosition, int32_t newMarkCount) override
    {
        position = newPosition;
        markCount = newMarkCount;
        if (!built)
            Build(id);
        else
            Refresh(id);
    }
    bool IsOpen() const override { return built; }
    void FinishSlides() override { Panel::ShowAllChildPanels(*this, 1, Animated() ? 1 : 0); }
    int32_t RunModal() override { return ModalLoop::Run(g_MainWindowHandle); }
    void CloseWindow() override;

    void SetIconStates()
    {
        closeIcon->SetEnabled((flags & kPersonCloseIcon) != 0);
        visitIcon->SetEnabled(FarmVisitEnabled(farm, flags));
        choose->SetLook(PersonChooseLook(ChooseMode(), markLimit, markCount, Marked()));
    }

    void Build(uint16_t id)
    {
        farm = id;
        if (overlay) {
            keyColour = kFarmBackdrop;
            blendLevel = 0;
        }
        Create(g_MainWindowHandle, kFarmWindowId, overlay ? 0x80A8 : 0x8088, 0, 0, 800, 600, 0xFFFF);
        header = new FarmHeaderPanel(flags);
        name = new FarmNamePanel;
        record = new FarmRecordPanel;
        stock = new FarmStockPanel;
        rank = new FarmRankPanel;
        manager = new FarmManagerPanel;
        header->stamp = Stamp();
        for (InfoPanel* p : {static_cast<InfoPanel*>(header), static_cast<InfoPanel*>(name),
                             static_cast<InfoPanel*>(record), static_cast<InfoPanel*>(stock),
                             static_cast<InfoPanel*>(manager)})
            p->entity = id;
        for (Panel* p : {static_cast<Panel*>(header), static_cast<Panel*>(name), static_cast<Panel*>(record),
                         static_cast<Panel*>(stock), static_cast<Panel*>(rank), static_cast<Panel*>(manager)})
            AddChild(p);
        rank->Update(id);
        const int32_t x0 = (flags & kPersonCloseIcon) ? kCloseIconX - kIconStep : kCloseIconX;
        closeIcon = new CommandIconButton(3, kCloseIconX, 1);
        visitIcon = new CommandIconButton(9, x0, 1);
        choose = new BackIconButton(0, (flags & kPersonVisitSlot) ? x0 - kIconStep : x0);
        AddChild(closeIcon);
        // Without its flag the visit icon takes no slot: the choose icon stands there.
        if (flags & kPersonVisitSlot) AddChild(visitIcon);
        AddChild(choose);
        built = true;
        SetIconStates();
        OpenAnimated(*this, Animated() ? 0 : 1);
    }

    void Refresh(uint16_t id)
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
        closeIcon->SnapToShown();
        if (flags & kPersonVisitSlot) visitIcon->SnapToShown();
    }

    void OnNotify(Event& e) override
    {
        if (e.type != EventButton1) return;
        switch (e.result) {
            case kInfoCloseCommand: g_ModalResult = kInfoClose; return;
            case kFarmVisitCommand: g_ModalResult = kFarmVisit; return;
            case kPreviousCommand: g_ModalResult = kInfoPrevious; return;
            case kNextCommand: g_ModalResult = kInfoNext; return;
            case kChooseCommand: g_ModalResult = kInfoChoose; return;
            default: return;
        }
    }
};

void FarmWindow::CloseWindow()
{
    if (!built) return;
    built = false;
    CloseAnimated(*this, Animated() ? 0 : 1);
    header->DismantleArrows();
    rank->DismantleChart();
    Panel* all[] = {header, name, record, stock, rank, manager, closeIcon, visitIcon, choose};
    for (Panel* p : all) {
        if (p != visitIcon || (flags & kPersonVisitSlot)) RemoveChild(p);
        delete p;
    }
    header = nullptr;
    name = nullptr;
    record = nullptr;
    stock = nullptr;
    rank = nullptr;
    manager = nullptr;
    closeIcon = visitIcon = nullptr;
    choose = nullptr;
    Window::Close();
}

const int32_t kFarmWindowLeaving[] = {kFarmVisit, kInfoClose};

}  // namespace

bool FarmShowsPortrait(uint32_t farm) { return IsDomesticFarmId(farm); }
bool FarmShowsGauge(uint32_t farm) { return farm != kPlayerFarm; }
bool FarmVisitEnabled(uint32_t farm, int32_t flags) { return (flags & kPersonVisitSlot) && farm != kPlayerFarm; }

uint32_t CountFarmRestingHorses(uint32_t farm)
{
    return IsDomesticFarmId(farm) ? ListRestingHorsesAtFarm(farm, nullptr) : 0;
}

uint32_t FarmManagerBreedingIcons(uint32_t manager)
{
    return PersonLevelClass((GetFarmManagerPedigreeLevel(manager) + GetFarmManagerBreedingLevel(manager)) >> 1);
}

// ---- The panels the farm list shares ------------------------------------------------------------

FarmHeaderPanel::FarmHeaderPanel(int32_t flags) : PersonHeaderPanel(251, flags) {}

void FarmHeaderPanel::DrawPortrait()
{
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

FarmNamePanel::FarmNamePanel() { CreateFarmPanel(*this, 252, {84, 8}, {84, -44}, 336, 44, 13); }

void FarmNamePanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1703, 0, 0, 0, this, 1);
    DrawTitleText(this, 24, 8, GetFarmNameWithSuffix(entity), 9);
}

FarmRecordPanel::FarmRecordPanel() { CreateFarmPanel(*this, 253, {88, 80}, {-288, 80}, 288, 88, 94); }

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

FarmStockPanel::FarmStockPanel() { CreateFarmPanel(*this, 254, {104, 192}, {-288, 192}, 288, 88, 98); }

void FarmStockPanel::SetIdIfChanged(uint16_t id)
{
    if (id != entity) SetId(id);
}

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

int32_t BrowseFarmWindows(int32_t count, int32_t& position, const uint16_t* ids, int32_t flags, int32_t overlay,
                          int32_t markLimit, int32_t* markCount)
{
    if (!ids) return kInfoClose;
    if (count <= 1) flags &= ~(kPersonPrevious | kPersonNext);
    FarmWindow window;
    window.flags = flags;
    window.overlay = overlay;
    window.markLimit = markLimit;
    BrowseRequest request = MakeBrowseRequest(count, position, ids, kFarmNone, markLimit, markCount, kFarmWindowLeaving);
    return RunBrowseLoop(request, window);
}
