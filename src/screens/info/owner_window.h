// The owner window: one racehorse owner after another of a caller's list on the person window
// frame, with a record page (earnings and wins, the five-year ranking, racing colours and crown
// names, fame) and the policy page, switched by two buttons; the visit and, for an imported
// owner, the edit icon. The owner list shows four of its panels above its rows.
#pragma once

#include <cstdint>

#include "screens/info/info_window.h"
#include "screens/info/person_window.h"

inline constexpr uint16_t kOwnerWindowId = 257;
inline constexpr int32_t kOwnerVisit = 7;
// The owner window's edit icon.
inline constexpr int32_t kOwnerEditIcon = 0x20;
inline constexpr int32_t kOwnerVisitCommand = 169;
inline constexpr int32_t kOwnerEditCommand = 173;
inline constexpr int32_t kOwnerRecordPageCommand = 294;
inline constexpr int32_t kOwnerPolicyPageCommand = 295;
inline constexpr int32_t kOwnerPolicyPage = 0;
inline constexpr int32_t kOwnerRecordPage = 1;

// What the header shows of an owner: the portrait (else the silhouette of an owner not met),
// the stamp of a marked entry (never on the player's own), and the friendship gauge (neither
// the player nor the club, and only above 0).
bool OwnerShowsPortrait(uint32_t owner);
bool OwnerShowsStamp(uint32_t owner, int32_t stamp);
bool OwnerShowsGauge(uint32_t owner);
// The visit icon: asked for by the flags, and an owner met that is neither the player nor the
// club.
bool OwnerVisitEnabled(uint32_t owner, int32_t flags);
// The icons' x: visit, choose and edit (the close icon stands at 714).
struct OwnerIconPlaces {
    int32_t visit, choose, edit;
};
OwnerIconPlaces PlaceOwnerIcons(int32_t flags);
// The crown name k shown in the colours panel; empty when unset.
const char* OwnerCrownText(uint32_t owner, uint32_t k);

class OwnerHeaderPanel : public PersonHeaderPanel {
public:
    explicit OwnerHeaderPanel(int32_t flags);

protected:
    void DrawPortrait() override;
    void DrawStamp() override;
    void DrawGauge() override;
};

class OwnerNamePanel : public InfoPanel {
public:
    OwnerNamePanel();
    void Draw() override;
};

class OwnerRecordPanel : public InfoPanel {
public:
    OwnerRecordPanel();
    void Draw() override;
};

class OwnerFamePanel : public InfoPanel {
public:
    OwnerFamePanel();
    void Draw() override;
};

// Shows the owner at the position of the first `count` ids until the close (10), the visit (7)
// or a choice (2 with a mark limit below 2) ends it; the hook, when given, runs on each owner
// shown once its panels are in (its 6 hands the window to the player). Flags as the person
// windows' with 0x20 the edit icon.
int32_t BrowseOwnerWindows(int32_t count, int32_t& position, const uint16_t* ids, int32_t flags, int32_t overlay,
                           BrowseHook hook, int32_t markLimit, int32_t* markCount);
// The window of one owner.
int32_t ShowOwnerWindow(uint32_t owner, int32_t flags, int32_t overlay, BrowseHook hook);

// The name editor of an imported owner (48..55): its name, its farm's and its crown names. The
// owner window's edit icon runs it; the management screens define it.
void RunOwnerNameEditor(uint32_t owner);
