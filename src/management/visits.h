// The visits from the home screen: a farm, a trainer or another owner, each a full-screen scene
// with the host's panel, the side buttons to the host's horses, the summary of the host's two
// best horses and the command icons to leave (and at an owner's, to compare). The visit's event
// group runs before the player's first input.
#pragma once

#include <cstdint>

#include "ui/panel.h"
#include "ui/screen_base.h"

void RunFarmVisit(uint32_t farm);
void RunTrainerVisit(uint32_t trainer);
void RunOwnerVisit(uint32_t owner);

// The owner's young horses: the list, and the cards from the chosen row offering to buy, again
// until a card ends the browse (a purchase) or the list is left.
void BrowseOwnerFoals(uint16_t* ids, int32_t count);

inline constexpr uint16_t kVisitScreenId = 240;
inline constexpr uint16_t kVisitLeaveCommand = 172, kVisitCompareCommand = 175;
inline constexpr uint16_t kVisitFirstSideButton = 256;

enum class VisitKind { Farm, Owner, Trainer };

// The two best horses of a summary panel, best first (the none id of the kind where there are
// fewer); the panels' lists and keys: stallions and broodmares at a farm, the race horses of an
// owner or a trainer.
enum class SummaryKind { FarmStallions, FarmBroodmares, OwnerHorses, TrainerHorses };
struct SummaryBest {
    uint32_t ids[2];
    uint32_t count = 0;
};
SummaryBest FindSummaryBest(SummaryKind kind, uint32_t host);
// The summary panels of a farm's visit by its suffix kind: 0, 1 or 2 of them, top first.
uint32_t FarmSummaryKinds(uint32_t farm, SummaryKind* kinds);

class VisitSidePanel;
class VisitSummaryPanel;
class CommandIconButton;

// The scene of one visit; made on the stack of its run function.
class VisitScreen : public Screen {
public:
    VisitKind kind = VisitKind::Farm;
    uint32_t host = 0;
    Panel* info = nullptr;
    VisitSidePanel* side = nullptr;
    CommandIconButton* icons[2] = {};
    VisitSummaryPanel* summaries[2] = {};
    bool built = false;

    ~VisitScreen() override;
    void Build(VisitKind visitKind, uint32_t id);
    void CloseScreen();
    void Draw() override;
    void OnNotify(Event& e) override;
    int OnButton2(Event& e) override;
    // Whether the side buttons can be pressed (a farm's only from February's second week).
    bool SideButtonsOpen() const;

private:
    void Leave();
    void OnSideButton(uint32_t button);
    void CompareWithOwner();
};

class VisitSidePanel : public Panel {
public:
    VisitKind kind = VisitKind::Farm;
    bool buttonsOpen = true;
    uint32_t buttonCount = 0;
    class AnimatedButton* buttons[3] = {};

    VisitSidePanel(VisitKind visitKind, bool open);
    ~VisitSidePanel() override;
    void Draw() override;
    void Dismantle();
};

class VisitSummaryPanel : public Panel {
public:
    SummaryKind kind;
    uint32_t host;

    VisitSummaryPanel(SummaryKind summaryKind, uint32_t hostId, int32_t y);
    void Draw() override;
};
