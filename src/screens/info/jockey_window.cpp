/*
 * Shows one jockey on the person window frame and pages through a list of ids. BrowseJockeyWindows
 * hands JockeyWindow to the shared browse loop. The window makes its panels once in Build and
 * afterwards moves them to another id in Refresh. Each panel keeps the id in entity and reads the
 * jockey tables again when it draws. JockeyPanelFactsOf decides by id range and status which
 * details the name and career panels may show. The header, name and career panels also serve the
 * jockey list through two free functions that rely on a fixed array order.
 */
#include "screens/info/jockey_window.h"

#include <cstdio>
#include <iterator>

#include "database/enum_texts.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/trainers.h"
#include "framework/application.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "screens/info/command_icons.h"
#include "screens/info/person_window.h"
#include "ui/faces.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"

namespace {

// The two limits nest: an id below 240 has everything, 240 to 299 lacks the friendship gauge and
// rank history, and from 300 on the career figures are left out as well.
constexpr uint32_t kJockeyDetailedCount = 240;
constexpr uint32_t kJockeyDomesticCount = 300;
constexpr int32_t kJockeyWhite = 0x7FFF;
constexpr int32_t kJockeyOutline = 0x0421;
constexpr uint16_t kJockeyBackdrop = 0x0842;

class JockeyHeaderPanel : public PersonHeaderPanel {
public:
    explicit JockeyHeaderPanel(int32_t flags) : PersonHeaderPanel(240, flags) {}

protected:
    void DrawPortrait() override { DrawJockeyPortrait(this, 20, 16, entity, 4); }
    void DrawStamp() override
    {
        const int32_t picture = JockeyStampPicture(stamp);
        // A negative picture number means there is no stamp, so nothing is drawn over the header.
        if (picture >= 0) g_ImageCache.DrawImage(picture, 200, 24, 4, this, 1);
    }
    void DrawGauge() override
    {
        // Ids from 240 on are stopped here, before their friendship is read.
        if (entity < kJockeyDetailedCount) DrawStarRating(this, 32, 218, int32_t(GetJockeyFriendship(entity)));
    }
};

class JockeyNamePanel : public InfoPanel {
public:
    JockeyNamePanel()
    {
        CreateSliding(241, 400, 76, {84, 8}, {84, -76});
    }
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(1705, 0, 0, 0, this, 1);
        SetTextColour(4, 0x0421, 0);
        DrawTitleText(this, 24, 8, GetJockeyFullName(entity), 9);
        // For ids from 300 on the panel ends with the name, and neither age nor rank is read.
        if (!JockeyPanelFactsOf(entity).career) return;
        DrawPersonAgeSexMark(this, 224, 12, int32_t(GetJockeyAge(entity)), int32_t(IsJockeyFemale(entity)), 1);
        char text[16];
        // History entry 0 is a zero-based rank; the formatter adds the 1 and turns kNoRank into
        // dashes.
        FormatLastYearRank(text, sizeof text, GetJockeyRankHistory(entity, 0));
        DrawTintedDigitGlyphs(this, 292, 38, text);
    }
};

class JockeyCareerPanel : public InfoPanel {
public:
    JockeyCareerPanel()
    {
        CreateSliding(242, 320, 136, {88, 112}, {-320, 112});
    }
    // Paging to the same jockey leaves the panel as it is; only a different id reaches SetId.
    void SetIdIfChanged(uint16_t id)
    {
        if (id != entity) SetId(id);
    }
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(1719, 0, 0, 0, this, 1);
        const JockeyPanelFacts facts = JockeyPanelFactsOf(entity);
        DrawOutlinedShadowText(this, 144, 12, GetRegionName(int32_t(GetJockeyRegion(entity))), kJockeyWhite,
                               kJockeyOutline);
        char text[64];
        // A retired jockey gets no stable line at all. The freelance test comes before the name
        // lookup, so a trainer id at or above kTrainerNone is not used to fetch a trainer's name.
        if (facts.stableLine) {
            if (facts.freelance)
                std::snprintf(text, sizeof text, "フリー");
            else
                std::snprintf(text, sizeof text, "%s厩舎", GetTrainerFullName(GetJockeyStableTrainer(entity)));
            DrawOutlinedShadowText(this, 144, 36, text, kJockeyWhite, kJockeyOutline);
        }
        if (!facts.career) return;
        DrawMoneyGlyphs(this, 144, 60, int32_t(GetJockeyPrizeMoney(entity)));
        // One row for all wins and one for G1 wins. Ranks are stored from 0, so 57 wins at rank 0
        // print as "  57勝" and "(   1位)".
        const struct {
            uint32_t count, rank;
            int32_t y;
        } rows[2] = {{GetJockeyCareerWins(entity), GetJockeyWinRank(entity), 84},
                     {GetJockeyG1Wins(entity), GetJockeyG1WinRank(entity), 108}};
        for (const auto& r : rows) {
            std::snprintf(text, sizeof text, "%4u勝", r.count);
            DrawOutlinedShadowText(this, 144, r.y, text, kJockeyWhite, kJockeyOutline);
            std::snprintf(text, sizeof text, "(%4u位)", r.rank + 1);
            DrawOutlinedShadowText(this, 192, r.y, text, kJockeyWhite, kJockeyOutline);
        }
    }
};

class JockeyRankPanel : public RankPanel {
public:
    JockeyRankPanel() : RankPanel(243, 1720, 120, 1) {}

protected:
    // Fills all five entries whatever the id: a jockey outside the detailed range gets kNoRank in
    // each, without a read of the history.
    void ReadHistory(uint16_t id, uint8_t* history) const override
    {
        for (uint32_t k = 0; k < 5; ++k)
            history[k] = uint8_t(id < kJockeyDetailedCount ? GetJockeyRankHistory(id, k) : kNoRank);
    }
};

class JockeyAbilityPanel : public InfoPanel {
public:
    JockeyAbilityPanel()
    {
        CreateSliding(243, 228, 120, {436, 332}, {800, 332});
    }
    void SetIdIfChanged(uint16_t id)
    {
        if (id != entity) SetId(id);
    }
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(1721, 0, 0, 0, this, 1);
        const uint32_t grades[3] = {GetJockeyAbility0Mark(entity), GetJockeyAbility1Mark(entity),
                                    GetJockeyAbility2Mark(entity)};
        for (int32_t k = 0; k < 3; ++k) {
            // The grade picks both the picture and the column, so it is capped at 3 to stay within
            // the four marks. Grade 2 in row 1 draws picture 833 at (140, 44); a grade of 5 is
            // drawn as 3, picture 834 at x 180.
            const int32_t g = int32_t(grades[k] > 3 ? 3 : grades[k]);
            g_ImageCache.DrawImage(831 + g, 60 + 40 * g, 8 + 36 * k, 4, this, 1);
        }
    }
};

class JockeyWindow : public PersonInfoWindow {
public:
    uint16_t jockey = kNoJockeyId;

    JockeyNamePanel* name = nullptr;
    JockeyCareerPanel* career = nullptr;
    JockeyAbilityPanel* ability = nullptr;

    JockeyWindow() : PersonInfoWindow(kJockeyWindowId, kJockeyBackdrop) { clearsOnClose_ = true; }
    ~JockeyWindow() override
    {
        if (built) CloseWindow();
    }

    bool ChooseMode() const override { return (flags & kPersonJockeyChoose) != 0; }
    // Works from the jockey member, not from an argument, so Build and Refresh must store the new
    // id before they ask for the stamp.
    int32_t Stamp() const override
    {
        return JockeyStampValue(IsJockeyNewsStep(), GetJockeyYearChange(jockey), ChooseMode(), markLimit, Marked());
    }

    // The frame comes first and the panels are added to it afterwards. Ids and stamp are written
    // straight into the new panels before AddChild, so each one already has its jockey when it
    // joins the window. The ranking panel gets its id through Update instead, once it is a child.
    void Build(uint16_t id) override
    {
        jockey = id;
        CreateFrame();
        header = new JockeyHeaderPanel(flags);
        rank = new JockeyRankPanel;
        name = new JockeyNamePanel;
        career = new JockeyCareerPanel;
        ability = new JockeyAbilityPanel;
        header->entity = id;
        header->stamp = Stamp();
        for (InfoPanel* p : {static_cast<InfoPanel*>(name), static_cast<InfoPanel*>(career),
                             static_cast<InfoPanel*>(ability)})
            p->entity = id;
        for (Panel* p : {static_cast<Panel*>(header), static_cast<Panel*>(name), static_cast<Panel*>(career),
                         static_cast<Panel*>(rank), static_cast<Panel*>(ability)})
            AddChild(p);
        rank->Update(id);
        AddCommandIcons(false);
        Opened();
    }

    void Refresh(uint16_t id) override
    {
        // Held to the end of the method, so the changes of all the panels fall within one update.
        ScreenUpdate update;
        jockey = id;
        SetIconStates();
        header->SetIdAndStamp(id, Stamp());
        name->SetId(id);
        // The career and ability panels skip a repeated id, while the header, name and ranking
        // panels are set each time.
        career->SetIdIfChanged(id);
        rank->Update(id);
        ability->SetIdIfChanged(id);
        SnapCommandIcons();
    }

    void DropPanels() override
    {
        Drop(name);
        Drop(career);
        Drop(ability);
    }

    // Whole event values: a press on a panel's background carries its id with high bits set
    // and must not page or choose.
    void OnNotify(Event& e) override
    {
        if (e.type == EventButton1) TakeBrowseCommand(e.result);
    }
};

const int32_t kJockeyLeaving[] = {kInfoClose};

}  // namespace

bool IsJockeyNewsStep() { return GetAnnualEventContext() == kJockeyNewsContext; }

// The three panels are allocated here and no pointer is kept, so the caller's array is the only
// hold on them. The order header, name, career is a contract with ShowJockeyInListPanels.
void CreateJockeyListPanels(Panel* panels[3], uint16_t jockey, int32_t stamp)
{
    auto* header = new JockeyHeaderPanel(0);
    auto* name = new JockeyNamePanel;
    auto* career = new JockeyCareerPanel;
    header->entity = name->entity = career->entity = jockey;
    header->stamp = stamp;
    panels[0] = header;
    panels[1] = name;
    panels[2] = career;
}

void ShowJockeyInListPanels(Panel* const panels[3], uint16_t jockey, int32_t stamp)
{
    ScreenUpdate update;
    // These casts are unchecked and trust the order set by CreateJockeyListPanels; panels in
    // another order would be used as the wrong type.
    static_cast<JockeyHeaderPanel*>(panels[0])->SetIdAndStamp(jockey, stamp);
    static_cast<JockeyNamePanel*>(panels[1])->SetId(jockey);
    static_cast<JockeyCareerPanel*>(panels[2])->SetIdIfChanged(jockey);
}

// Id 239 has gauge and career, 240 has career only, 300 has neither. The stable flags come from
// the jockey's status and do not depend on those ranges.
JockeyPanelFacts JockeyPanelFactsOf(uint32_t jockey)
{
    JockeyPanelFacts facts{};
    facts.gauge = jockey < kJockeyDetailedCount;
    facts.career = jockey < kJockeyDomesticCount;
    facts.stableLine = !IsJockeyRetired(jockey);
    facts.freelance = GetJockeyStableTrainer(jockey) >= kTrainerNone;
    return facts;
}

void FormatLastYearRank(char* text, uint32_t size, uint32_t rank)
{
    // The no-rank value must be caught before the 1 is added, or it would print as a number. Rank
    // 0 gives "  1" and rank 11 gives " 12".
    if (rank == kNoRank)
        std::snprintf(text, size, "---");
    else
        std::snprintf(text, size, "%3u", rank + 1);
}

int32_t BrowseJockeyWindows(int32_t count, int32_t& position, const uint16_t* ids, int32_t flags, int32_t overlay,
                            BrowseHook hook, int32_t markLimit, int32_t* markCount)
{
    return BrowsePersonWindows<JockeyWindow>(count, position, ids, kNoJockeyId, flags, overlay, hook, markLimit,
                                             markCount, kJockeyLeaving);
}
