// The farm window: one farm after another of a caller's list on the person window frame, with
// the manager's portrait and the farm's rating, its name, location, breeder earnings and
// manager, its stock, the five-year breeder ranking and the manager's policy and skills; the
// visit icon. The farm list shows four of its panels above its rows.
#pragma once

#include <cstdint>

#include "screens/info/info_window.h"
#include "screens/info/person_window.h"

inline constexpr uint16_t kFarmWindowId = 250;
inline constexpr int32_t kFarmVisit = 7;
inline constexpr int32_t kFarmVisitCommand = 169;

// What the header shows: the manager's portrait for a domestic farm, the rating gauge for every
// farm but the player's; the visit icon for a farm other than the player's when asked for.
bool FarmShowsPortrait(uint32_t farm);
bool FarmShowsGauge(uint32_t farm);
bool FarmVisitEnabled(uint32_t farm, int32_t flags);
// The race horses resting at a domestic farm; 0 for a foreign one.
uint32_t CountFarmRestingHorses(uint32_t farm);
// The manager's second skill row: the level class of the mean of pedigree and breeding.
uint32_t FarmManagerBreedingIcons(uint32_t manager);

class FarmHeaderPanel : public PersonHeaderPanel {
public:
    explicit FarmHeaderPanel(int32_t flags);

protected:
    void DrawPortrait() override;
    void DrawStamp() override;
    void DrawGauge() override;
};

class FarmNamePanel : public InfoPanel {
public:
    FarmNamePanel();
    void Draw() override;
};

class FarmRecordPanel : public InfoPanel {
public:
    FarmRecordPanel();
    void SetIdIfChanged(uint16_t id);
    void Draw() override;
};

class FarmStockPanel : public InfoPanel {
public:
    FarmStockPanel();
    void SetIdIfChanged(uint16_t id);
    void Draw() override;
};

// Shows the farm at the position of the first `count` ids until the close (10), the visit (7)
// or a choice (2 with a mark limit below 2) ends it. Flags as the person windows'.
int32_t BrowseFarmWindows(int32_t count, int32_t& position, const uint16_t* ids, int32_t flags, int32_t overlay,
                          int32_t markLimit, int32_t* markCount);
