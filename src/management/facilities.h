// The player's farm facilities: the ten kinds and what each kind's next order costs, takes and
// shows; the order and report words; the weekly step that places, builds and finishes an order.
#pragma once

#include <cstdint>

inline constexpr uint32_t kFacilityKinds = 10;
inline constexpr uint32_t kFacilityColours = 8;
inline constexpr uint32_t kNoFacilityKind = 0xFFFF;
// Stages of a kind's next order: 0..3 change the facility, 5 repaints it, 4 complete (the slope,
// the track and the pasture at their top level cannot be ordered).
inline constexpr uint32_t kFacilityStageComplete = 4, kFacilityStageRepaint = 5;
// Labels of an order.
enum FacilityLabel : uint32_t { kLabelIntroduce, kLabelExpand, kLabelRepaint, kLabelReplace, kLabelReplaceAgain };
// The spot index that stands for none in the order's choice and the report.
inline constexpr uint32_t kNoFacilitySpot = 11;
// Weeks and cost of the repaint that every building can have.
inline constexpr uint32_t kRepaintCost = 200;

// Kinds 0..9 in the screen's order: basic, slope, track, vet, spa, nursery, stallion barn, rest
// barn, pasture, tourism.
const char* GetFacilityKindName(uint32_t kind);
// The construction code of a kind (1, 4, 5, 10, 11, 6, 7, 8, 12, 9); 0 for others.
uint32_t FacilityKindToCode(uint32_t kind);
// The kind of a construction code; kNoFacilityKind for codes without one.
uint32_t FacilityCodeToKind(uint32_t code);
// Whether the code's facility stands on a map spot (all but the slope, the track and the pasture).
bool IsFacilityCodeBuilding(uint32_t code);
const char* GetFacilityLabelText(uint32_t label);

// The player's farm: a facility's level by construction code (1 the scale), and the map spot of
// a building (kNoFacilitySpot when none stands) with its spot level and colour.
uint32_t GetFacilityCodeLevel(uint32_t code);
uint32_t FindFacilitySpot(uint32_t code);
uint32_t GetFacilitySpotLevel(uint32_t code);
uint32_t GetFacilitySpotColour(uint32_t code);

// One row of the table: what an order of a kind at a stage costs (units of 10,000 yen), takes
// (weeks), is called, says and shows.
struct FacilityStageRow {
    uint32_t cost, weeks, label, message, picture;
};
// The stage of a kind's next order from its level, its building's spot level and the upgrade
// flag; the row of that kind and stage.
uint32_t FacilityStageFor(uint32_t kind, uint32_t level, uint32_t spotLevel, bool upgradeOpen);
FacilityStageRow FacilityStageRowOf(uint32_t kind, uint32_t stage);
// The preview's base picture (the colour is added for kinds with buildings) and the button's
// status picture, from the same values.
int32_t FacilityPreviewBaseFor(uint32_t kind, uint32_t level, uint32_t spotLevel, bool upgradeOpen);
int32_t FacilityStatusPictureFor(uint32_t kind, uint32_t level, uint32_t stage, bool allComplete);
// Whether the kind takes a colour (every kind but the slope, the track and the pasture).
bool IsFacilityKindColoured(uint32_t kind);

// The upgrade flag: the three game goals achieved (AreAllGameGoalsAchieved) and the six
// buildings of codes 6..11 all at spot level 1 or more.
bool IsFacilityUpgradeOpen();

// Whether the kind's next order is its first step on the player's farm (the basic facility not
// yet built, or another kind at level 1; never the pasture).
bool IsFacilityOrderFirstStep(uint32_t kind);

// The order's report as the decision stores it.
struct FacilityReport {
    uint32_t code = 0;
    uint32_t levelBefore = 0, levelAfter = 0;
    uint32_t spotLevelBefore = 0, spotLevelAfter = 0;
    uint32_t colourBefore = 0, colourChosen = 0;
    uint32_t oneSpot = 0;
    uint32_t spot1 = 0, spot2 = 0;
};
// The report of an order of the code as its completion will change the farm (levels and spot
// levels before and after, as ApplyFacilityOrder does them today).
FacilityReport PlanFacilityReport(uint32_t code, uint32_t colour);
void StoreFacilityReport(const FacilityReport& report);
void StoreFacilityOrder(uint32_t code, uint32_t weeks);

// The completion of an order: the code's level, or its building's spot level, one up.
void ApplyFacilityOrder(uint32_t code);

// The weekly step of the facilities (the weekly turn's first step): a new building placed and
// painted in the order's first week, the weeks counted down, the order applied when they end.
void UpdateFacilitiesWeekly();
// The facilities screen; the flag is 1 when every facility is complete.
void RunFacilitiesScreen(int complete);
