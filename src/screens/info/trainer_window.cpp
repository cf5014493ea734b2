/*
 * Draws the trainer window's panels and runs the browse over a list of trainer ids. Build creates
 * the panels once, gives them the first id and attaches them; Refresh then moves the same panels
 * to another trainer, redrawing some of them only when the id differs. Each panel reads its facts
 * from the trainer tables while drawing, so the id is the main state passed around. The header,
 * name and stable panels are also handed out separately to the trainer list, in a fixed order that
 * its two functions share.
 */
#include "screens/info/trainer_window.h"

#include <cstdio>
#include <iterator>

#include "database/enum_texts.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/person_names.h"
#include "database/trainers.h"
#include "framework/application.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "screens/info/command_icons.h"
#include "screens/info/jockey_window.h"
#include "screens/info/person_window.h"
#include "ui/faces.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"

namespace {

constexpr uint32_t kTrainerRankedCount = 200;
constexpr int32_t kTrainerWhite = 0x7FFF;
constexpr int32_t kTrainerOutline = 0x0421;
constexpr uint16_t kTrainerBackdrop = 0x0842;
constexpr int32_t kTrainerVisitCommand = 169;

class TrainerHeaderPanel : public PersonHeaderPanel {
public:
    explicit TrainerHeaderPanel(int32_t flags) : PersonHeaderPanel(246, flags) {}

protected:
    void DrawPortrait() override { DrawTrainerPortrait(this, 20, 16, entity, 4); }
    void DrawStamp() override
    {
        if (stamp) g_ImageCache.DrawImage(804, 200, 24, 4, this, 1);
    }
    void DrawGauge() override { DrawStarRating(this, 32, 218, int32_t(GetTrainerFriendship(entity))); }
};

class TrainerNamePanel : public InfoPanel {
public:
    TrainerNamePanel()
    {
        // The hidden y of -76 is the panel's own height, so it rests just past the top edge. The
        // stable panel does the same to the left with its width of 288.
        CreateSliding(247, 400, 76, {84, 8}, {84, -76});
    }
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(1705, 0, 0, 0, this, 1);
        SetTextColour(4, 0x0421, 0);
        DrawTitleText(this, 24, 8, GetTrainerFullName(entity), 9);
        // The sex mark alone: no age is kept for trainers.
        DrawPersonAgeSexMark(this, 256, 12, 0, int32_t(IsTrainerFemale(entity)), 0);
        // Leaves before the rank is read, so a trainer without a ranking keeps the space right of
        // the sex mark empty.
        if (!TrainerShowsLastYearRank(entity)) return;
        char text[16];
        FormatLastYearRank(text, sizeof text, GetTrainerRankHistory(entity, 0));
        DrawTintedDigitGlyphs(this, 292, 38, text);
    }
};

class TrainerStablePanel : public InfoPanel {
public:
    TrainerStablePanel()
    {
        CreateSliding(248, 288, 136, {88, 112}, {-288, 112});
    }
    // Skips the redraw for the same trainer. Changed stable data of that trainer therefore needs
    // SetId to become visible.
    void SetIdIfChanged(uint16_t id)
    {
        if (id != entity) SetId(id);
    }
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(1716, 0, 0, 0, this, 1);
        DrawOutlinedShadowText(this, 144, 12, GetRegionName(int32_t(GetTrainerRegion(entity))), kTrainerWhite,
                               kTrainerOutline);
        DrawMoneyGlyphs(this, 144, 36, int32_t(GetTrainerPrizeMoney(entity)));
        // The stable jockey comes first, then the two sub jockeys, on rows at y 60, 84 and 108. An
        // id of kNoJockeyId or above is not looked up and its row shows dashes.
        const uint32_t jockeys[3] = {GetTrainerStableJockey(entity), GetTrainerSubJockey(entity, 0),
                                     GetTrainerSubJockey(entity, 1)};
        for (int32_t i = 0; i < 3; ++i)
            DrawOutlinedShadowText(this, 144, 60 + 24 * i,
                                   jockeys[i] < kNoJockeyId ? GetJockeyFullName(jockeys[i]) : "－－－－－－－－",
                                   kTrainerWhite, kTrainerOutline);
    }
};

class TrainerRankPanel : public RankPanel {
public:
    TrainerRankPanel() : RankPanel(249, 1717, 100, 1) {}

protected:
    void ReadHistory(uint16_t id, uint8_t* history) const override
    {
        // Index 0 is last year's rank, the same entry the name panel prints. The values are
        // narrowed to bytes, as the chart's history array holds them.
        for (uint32_t k = 0; k < 5; ++k) history[k] = uint8_t(GetTrainerRankHistory(id, k));
    }
};

class TrainerSkillPanel : public InfoPanel {
public:
    TrainerSkillPanel()
    {
        CreateSliding(249, 272, 156, {436, 332}, {800, 332});
    }
    void SetIdIfChanged(uint16_t id)
    {
        if (id != entity) SetId(id);
    }
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(1718, 0, 0, 0, this, 1);
        const uint32_t policy = GetTrainerPolicy(entity);
        // Policy 0 has no picture and its place stays empty; policy 1 draws image 41, policy 2
        // image 42 and so on.
        if (policy != 0) g_ImageCache.DrawImage(int32_t(40 + policy), 92, 8, 4, this, 1);
        DrawSkillIcons(this, 96, 42, int32_t(GetTrainerSkill1Class(entity)));
        DrawSkillIcons(this, 96, 78, int32_t(PersonLevelClass(GetTrainerSkill4Level(entity))));
        DrawSkillIcons(this, 96, 114,
                       int32_t(TrainerThirdSkillIcons(GetTrainerSkill3Level(entity), GetTrainerSkill2Level(entity))));
    }
};

class TrainerWindow : public PersonInfoWindow {
public:
    uint16_t trainer = kTrainerNone;

    TrainerNamePanel* name = nullptr;
    TrainerStablePanel* stable = nullptr;
    TrainerSkillPanel* skill = nullptr;

    TrainerWindow() : PersonInfoWindow(kTrainerWindowId, kTrainerBackdrop) {}
    ~TrainerWindow() override
    {
        // Closing happens here and not in a base destructor, because by then a virtual call would
        // no longer reach DropPanels of this class. A window that was not built has nothing to
        // close.
        if (built) CloseWindow();
    }

    // Needs both the caller's visit flag and a friendship above zero with the trainer now shown,
    // so the answer can change from one trainer to the next.
    bool VisitEnabled() const override { return (flags & kPersonVisitSlot) && GetTrainerFriendship(trainer) != 0; }

    void Build(uint16_t id) override
    {
        trainer = id;
        CreateFrame();
        header = new TrainerHeaderPanel(flags);
        name = new TrainerNamePanel;
        stable = new TrainerStablePanel;
        rank = new TrainerRankPanel;
        skill = new TrainerSkillPanel;
        header->stamp = Stamp();
        // The ids are written directly, before the panels are attached, so no redraw is asked for
        // yet. The rank panel is left out because it takes its id, and with it the history,
        // through Update.
        for (InfoPanel* p : {static_cast<InfoPanel*>(header), static_cast<InfoPanel*>(name),
                             static_cast<InfoPanel*>(stable), static_cast<InfoPanel*>(skill)})
            p->entity = id;
        for (Panel* p : {static_cast<Panel*>(header), static_cast<Panel*>(name), static_cast<Panel*>(stable),
                         static_cast<Panel*>(rank), static_cast<Panel*>(skill)})
            AddChild(p);
        rank->Update(id);
        AddCommandIcons(true);
        Opened();
    }

    void Refresh(uint16_t id) override
    {
        ScreenUpdate update;
        // Stored before the icon states are set, since VisitEnabled judges by this field and would
        // otherwise answer for the previous trainer.
        trainer = id;
        SetIconStates();
        // Called even for the same trainer, because the stamp can change while the id stays, as
        // when a mark is flipped.
        header->SetIdAndStamp(id, Stamp());
        name->SetId(id);
        stable->SetIdIfChanged(id);
        rank->Update(id);
        skill->SetIdIfChanged(id);
        SnapCommandIcons();
    }

    void DropPanels() override
    {
        // Only the panels this class declares are dropped here; header and rank are members
        // inherited from the base.
        Drop(name);
        Drop(stable);
        Drop(skill);
    }

    // Whole event values: a press on a panel's background carries its id with high bits set.
    void OnNotify(Event& e) override
    {
        // The shared browse commands are tried first, and one that is taken ends the handling.
        // Only what remains is compared with the visit command.
        if (e.type != EventButton1 || TakeBrowseCommand(e.result)) return;
        if (e.result == kTrainerVisitCommand) g_ModalResult = kTrainerVisit;
    }
};

const int32_t kTrainerLeaving[] = {kTrainerVisit, kInfoClose};

}  // namespace

PersonHeaderPanel* MakeTrainerHeaderPanel() { return new TrainerHeaderPanel(0); }

void CreateTrainerListPanels(Panel* panels[3], uint16_t trainer, int32_t stamp)
{
    auto* header = new TrainerHeaderPanel(0);
    auto* name = new TrainerNamePanel;
    auto* stable = new TrainerStablePanel;
    // The ids and the stamp are set as plain fields, so nothing is redrawn here. The caller
    // receives the three panels as bare pointers.
    header->entity = name->entity = stable->entity = trainer;
    header->stamp = stamp;
    panels[0] = header;
    panels[1] = name;
    panels[2] = stable;
}

void ShowTrainerInListPanels(Panel* const panels[3], uint16_t trainer, int32_t stamp)
{
    ScreenUpdate update;
    // The casts are unchecked, so the array must hold header, name and stable in the order in
    // which CreateTrainerListPanels filled it.
    static_cast<TrainerHeaderPanel*>(panels[0])->SetIdAndStamp(trainer, stamp);
    static_cast<TrainerNamePanel*>(panels[1])->SetId(trainer);
    static_cast<TrainerStablePanel*>(panels[2])->SetIdIfChanged(trainer);
}

uint32_t TrainerThirdSkillIcons(uint32_t skill3, uint32_t skill2)
{
    const uint32_t sum = skill3 + 2 * skill2;
    // The test comes before the subtraction because the values are unsigned and a sum below 10
    // would wrap to a huge number. With skill 3 = 9 and skill 2 = 8 the sum is 25, v is 15, and
    // the class of 7 is returned.
    const uint32_t v = sum > 10 ? sum - 10 : 0;
    return PersonLevelClass(v / 2);
}

bool TrainerShowsLastYearRank(uint32_t trainer) { return trainer < kTrainerRankedCount; }

int32_t BrowseTrainerWindows(int32_t count, int32_t& position, const uint16_t* ids, int32_t flags, int32_t overlay,
                             int32_t markLimit, int32_t* markCount)
{
    return BrowsePersonWindows<TrainerWindow>(count, position, ids, kTrainerNone, flags, overlay, nullptr, markLimit,
                                              markCount, kTrainerLeaving);
}
