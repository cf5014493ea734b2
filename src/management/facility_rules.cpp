// The facility rules of the player's farm: kinds, stages and their table, the order and report
// words, the completion of an order and the weekly step.
#include "database/farms.h"
#include "database/game_state.h"
#include "events/event_manager.h"
#include "events/farm_visit_events.h"
#include "management/facilities.h"

namespace {

// Indexed by kind, the button order that the tables below share. Farm data, orders and reports use
// the code instead, so convert before crossing over: kind 3 is code 10, kind 5 is code 6.
constexpr uint32_t kKindCodes[kFacilityKinds] = {1, 4, 5, 10, 11, 6, 7, 8, 12, 9};
const char* const kKindNames[kFacilityKinds] = {"基本施設",       "坂路施設",       "ﾄﾗｯｸｺｰｽ施設",   "獣医施設", "温泉施設",
                                                "幼駒育成施設",   "種牡馬繋養施設", "休養馬繋養施設", "牧草施設", "観光施設"};
// Indexed directly by the label value stored in a stage row, so the order of these texts must
// follow the label constants.
const char* const kLabels[5] = {"導入", "拡張", "塗装", "入れ替え", "再入れ替え"};
constexpr uint32_t kBasicCode = 1, kPastureCode = 12;
constexpr uint32_t kPastureKind = 8;

// The row of each kind at stages 0, 1, 2, 3 and 5 (index 4); a zero cost where the stage does
// not occur.
constexpr FacilityStageRow kTable[kFacilityKinds][5] = {
    {{30000, 12, kLabelExpand, 11014, 146}, {60000, 12, kLabelExpand, 11015, 166}, {}, {60000, 12, kLabelExpand, 11017, 174}, {200, 1, kLabelRepaint, 11054, 156}},
    {{40000, 12, kLabelIntroduce, 11018, 137}, {30000, 8, kLabelExpand, 11019, 147}, {}, {}, {}},
    {{40000, 12, kLabelIntroduce, 11022, 138}, {30000, 8, kLabelExpand, 11023, 148}, {}, {}, {}},
    {{20000, 12, kLabelIntroduce, 11042, 142}, {20000, 12, kLabelExpand, 11043, 152}, {20000, 12, kLabelExpand, 11044, 170}, {20000, 12, kLabelExpand, 11045, 178}, {200, 1, kLabelRepaint, 11054, 162}},
    {{40000, 12, kLabelIntroduce, 11046, 143}, {20000, 12, kLabelExpand, 11047, 153}, {20000, 12, kLabelExpand, 11048, 171}, {20000, 12, kLabelExpand, 11049, 179}, {200, 1, kLabelRepaint, 11054, 163}},
    {{20000, 12, kLabelIntroduce, 11026, 139}, {20000, 8, kLabelExpand, 11027, 149}, {20000, 8, kLabelExpand, 11028, 167}, {20000, 8, kLabelExpand, 11029, 175}, {200, 1, kLabelRepaint, 11054, 159}},
    {{30000, 12, kLabelIntroduce, 11030, 140}, {30000, 8, kLabelExpand, 11031, 150}, {30000, 8, kLabelExpand, 11032, 168}, {30000, 8, kLabelExpand, 11033, 176}, {200, 1, kLabelRepaint, 11054, 160}},
    {{20000, 12, kLabelIntroduce, 11034, 141}, {20000, 8, kLabelExpand, 11035, 151}, {20000, 8, kLabelExpand, 11036, 169}, {20000, 8, kLabelExpand, 11037, 177}, {200, 1, kLabelRepaint, 11054, 161}},
    {{40000, 12, kLabelReplace, 11050, 155}, {20000, 12, kLabelReplaceAgain, 11051, 173}, {}, {}, {}},
    {{10000, 12, kLabelIntroduce, 11038, 144}, {10000, 12, kLabelExpand, 11039, 154}, {10000, 12, kLabelExpand, 11040, 172}, {10000, 12, kLabelExpand, 11041, 180}, {200, 1, kLabelRepaint, 11054, 164}},
};
// A complete kind (slope, track, pasture): nothing to pay, its label, text and picture.
constexpr FacilityStageRow kCompleteRows[3] = {{0, 0, kLabelRepaint, 11018, 147},
                                              {0, 0, kLabelRepaint, 11022, 148},
                                              {0, 0, kLabelReplaceAgain, 11050, 165}};

// Preview bases by level 0, 1, 2 and 2 with the upgrade open; -1 for the kinds without colours.
constexpr int32_t kPreviewBases[kFacilityKinds][4] = {
    {1569, 1577, 1577, 1585}, {-1, -1, -1, -1},     {-1, -1, -1, -1},     {1593, 1601, 1609, 1617},
    {1375, 1383, 1391, 1399}, {1342, 1350, 1358, 1366}, {1915, 1923, 1931, 1939}, {1439, 1447, 1455, 1463},
    {-1, -1, -1, -1},         {1407, 1415, 1423, 1431},
};
// Kinds 1, 2 and 8 have one fixed preview each, the same at every level, which is why their rows
// above hold only -1.
constexpr int32_t kSlopePreview = 733, kTrackPreview = 461, kPasturePreview = 734;

// Status pictures of the buildings 3..7 and 9 at levels 0 and 1, then stages 2, 3 and 5.
constexpr int32_t kBuildingStatus[kFacilityKinds][5] = {
    {}, {}, {}, {95, 105, 123, 131, 115}, {96, 106, 124, 132, 116}, {92, 102, 120, 128, 112},
    {93, 103, 121, 129, 113}, {94, 104, 122, 130, 114}, {}, {97, 107, 125, 133, 117},
};
// What stands when every facility is complete: each kind's last picture.
constexpr int32_t kCompleteStatus[kFacilityKinds] = {109, 110, 111, 115, 116, 112, 113, 114, 118, 117};

// These kinds map to the codes 6 to 11, the same set NextLevels raises through a spot level. Kind
// 0 also stands on a spot but skips spot level 1, so the callers treat it apart.
bool IsBuildingKind(uint32_t kind) { return kind == 3 || kind == 4 || kind == 5 || kind == 6 || kind == 7 || kind == 9; }

// The writing side of GetFacilityCodeLevel. It stores the value as given; the cap at 2 comes from
// NextLevels. An unknown code changes nothing.
void SetFacilityCodeLevel(uint32_t code, uint32_t v)
{
    switch (code) {
        case kBasicCode: SetFarmScale(kPlayerFarm, v); break;
        case 4: SetFarmSlopeLevel(kPlayerFarm, v); break;
        case 5: SetFarmTrackLevel(kPlayerFarm, v); break;
        case 6: SetFarmNurseryLevel(kPlayerFarm, v); break;
        case 7: SetFarmStallionBarnLevel(kPlayerFarm, v); break;
        case 8: SetFarmRestBarnLevel(kPlayerFarm, v); break;
        case 9: SetFarmTourismLevel(kPlayerFarm, v); break;
        case 10: SetFarmVetLevel(kPlayerFarm, v); break;
        case 11: SetFarmSpaLevel(kPlayerFarm, v); break;
        case kPastureCode: SetFarmPastureLevel(kPlayerFarm, v); break;
        default: break;
    }
}

// What the completion of an order of the code makes of the level and the spot level.
void NextLevels(uint32_t code, uint32_t& level, uint32_t& spotLevel)
{
    // These three have no spot level: they climb to level 2 and then stay as they are.
    if (code == 4 || code == 5 || code == kPastureCode) {
        if (level < 2) ++level;
    } else if (code >= 6 && code <= 11) {
        // The level fills up first, then the spot level, one step per order. From level 1 and spot
        // level 0 the results are 2/0, 2/1 and, once the upgrade is open, 2/2. Where no step is
        // left both values stay, which is how a repaint passes through without raising anything.
        if (level < 2) ++level;
        else if (spotLevel == 0) spotLevel = 1;
        else if (spotLevel == 1 && IsFacilityUpgradeOpen()) spotLevel = 2;
    } else if (code == kBasicCode) {
        // The basic facility goes from level 2 straight to spot level 2 and never takes the value
        // 1. FacilityStageFor relies on this by testing only for 2.
        if (level < 2) ++level;
        else if (IsFacilityUpgradeOpen()) spotLevel = 2;
    }
}

}  // namespace

const char* GetFacilityKindName(uint32_t kind) { return kind < kFacilityKinds ? kKindNames[kind] : ""; }
uint32_t FacilityKindToCode(uint32_t kind) { return kind < kFacilityKinds ? kKindCodes[kind] : 0; }
// The inverse of FacilityKindToCode, by search. Code 0, which stands for no order, is not in the
// table and gives kNoFacilityKind.
uint32_t FacilityCodeToKind(uint32_t code)
{
    for (uint32_t k = 0; k < kFacilityKinds; ++k)
        if (kKindCodes[k] == code) return k;
    return kNoFacilityKind;
}
// Takes a code, not a kind, and unlike IsBuildingKind it counts the basic facility in.
bool IsFacilityCodeBuilding(uint32_t code) { return code == kBasicCode || (code >= 6 && code <= 11); }
const char* GetFacilityLabelText(uint32_t label) { return label < 5 ? kLabels[label] : ""; }
// The excluded kinds are the ones with -1 in kPreviewBases; the two must change together.
bool IsFacilityKindColoured(uint32_t kind) { return kind < kFacilityKinds && kind != 1 && kind != 2 && kind != kPastureKind; }

uint32_t GetFacilityCodeLevel(uint32_t code)
{
    if (code == kBasicCode) return GetFarmScale(kPlayerFarm);
    if (code == kPastureCode) return GetFarmPastureLevel(kPlayerFarm);
    return GetFarmFacilityLevel(kPlayerFarm, code);
}

// Returns the lowest spot holding the code. Code 0 is turned away first, because a spot whose
// stored facility is 0 would otherwise count as a match.
uint32_t FindFacilitySpot(uint32_t code)
{
    if (code == 0) return kNoFacilitySpot;
    for (uint32_t k = 0; k < kFarmSpots; ++k)
        if (GetFarmSpotFacility(kPlayerFarm, k) == code) return k;
    return kNoFacilitySpot;
}

// A facility without a spot reads as 0, the same as one that stands there without a spot upgrade.
// IsFacilityUpgradeOpen and NextLevels can therefore ask before anything is built.
uint32_t GetFacilitySpotLevel(uint32_t code)
{
    const uint32_t spot = FindFacilitySpot(code);
    return spot < kFarmSpots ? GetFarmSpotLevel(kPlayerFarm, spot) : 0;
}

// Colour 0 is also the answer when no spot holds the code, so 0 alone does not show that the
// building exists.
uint32_t GetFacilitySpotColour(uint32_t code)
{
    const uint32_t spot = FindFacilitySpot(code);
    return spot < kFarmSpots ? GetFarmSpotVariant(kPlayerFarm, spot) : 0;
}

// Needs all game goals and a spot level of at least 1 on each of the codes 6 to 11. One building
// missing from the farm reads as 0 and keeps the upgrade closed for the others and for the basic
// facility.
bool IsFacilityUpgradeOpen()
{
    if (!AreAllGameGoalsAchieved()) return false;
    for (uint32_t code = 6; code <= 11; ++code)
        if (GetFacilitySpotLevel(code) < 1) return false;
    return true;
}

// Chooses the table row for the next order and must agree with what NextLevels will do on
// completion. For kind 5 at level 2: spot level 0 gives stage 2; spot level 1 gives stage 3 with
// the upgrade open and a repaint without it; spot level 2 gives a repaint.
uint32_t FacilityStageFor(uint32_t kind, uint32_t level, uint32_t spotLevel, bool upgradeOpen)
{
    if (level == 0) return 0;
    if (level == 1) return 1;
    if (kind == 0) return upgradeOpen && spotLevel != 2 ? 3 : kFacilityStageRepaint;
    if (IsBuildingKind(kind)) {
        if (spotLevel == 0) return 2;
        return upgradeOpen && spotLevel != 2 ? 3 : kFacilityStageRepaint;
    }
    return kFacilityStageComplete;
}

// The repaint row sits at index 4 of the table, not at its stage number, so the stage cannot be
// used as a plain index. Unknown kinds and stages give an empty row with zero cost.
FacilityStageRow FacilityStageRowOf(uint32_t kind, uint32_t stage)
{
    if (kind >= kFacilityKinds) return {};
    if (stage == kFacilityStageComplete) {
        if (kind == 1) return kCompleteRows[0];
        if (kind == 2) return kCompleteRows[1];
        if (kind == kPastureKind) return kCompleteRows[2];
        return {};
    }
    if (stage == kFacilityStageRepaint) return kTable[kind][4];
    return stage < 4 ? kTable[kind][stage] : FacilityStageRow{};
}

// Gives the first picture of a group; neighbouring groups of a kind lie eight numbers apart, one
// for each colour. Kind 3 at level 2 gives 1609, or 1617 when the upgrade is open and its spot
// level is above 0. Kind 0 needs only the open upgrade, as it has no spot level 1.
int32_t FacilityPreviewBaseFor(uint32_t kind, uint32_t level, uint32_t spotLevel, bool upgradeOpen)
{
    if (kind == 1) return kSlopePreview;
    if (kind == 2) return kTrackPreview;
    if (kind == kPastureKind) return kPasturePreview;
    if (kind >= kFacilityKinds) return -1;
    if (level < 2) return kPreviewBases[kind][level];
    const bool upgraded = upgradeOpen && (kind == 0 || spotLevel > 0);
    return kPreviewBases[kind][upgraded ? 3 : 2];
}

// Levels above 2 count as 2. Below that the level alone picks the picture; at 2 the stage
// separates the further steps. Kind 1 runs 90, 100, 110, and kind 5 at level 2 shows 120, 128 or
// 112 for stage 2, stage 3 or any other. With allComplete set, level and stage are ignored.
int32_t FacilityStatusPictureFor(uint32_t kind, uint32_t level, uint32_t stage, bool allComplete)
{
    if (kind >= kFacilityKinds) return -1;
    if (allComplete) return kCompleteStatus[kind];
    const uint32_t l = level > 2 ? 2 : level;
    switch (kind) {
        case 0: return l == 0 ? 99 : l == 1 ? 119 : stage == 3 ? 127 : 109;
        case 1: return 90 + 10 * int32_t(l);
        case 2: return 91 + 10 * int32_t(l);
        case kPastureKind: return l == 0 ? 108 : l == 1 ? 126 : 118;
        default: break;
    }
    if (l < 2) return kBuildingStatus[kind][l];
    return kBuildingStatus[kind][stage == 2 ? 2 : stage == 3 ? 3 : 4];
}

// The level that counts differs: 0 for the basic facility, 1 for the other kinds. The pasture
// never qualifies.
bool IsFacilityOrderFirstStep(uint32_t kind)
{
    const uint32_t level = GetFacilityCodeLevel(FacilityKindToCode(kind));
    if (kind == 0) return level == 0;
    return kind != kPastureKind && kind < kFacilityKinds && level == 1;
}

// ---- The order and its report ---------------------------------------------------------------------------

FacilityReport PlanFacilityReport(uint32_t code, uint32_t colour)
{
    FacilityReport r;
    r.code = code;
    r.levelBefore = r.levelAfter = GetFacilityCodeLevel(code);
    r.spotLevelBefore = r.spotLevelAfter = GetFacilitySpotLevel(code);
    NextLevels(code, r.levelAfter, r.spotLevelAfter);
    r.colourBefore = GetFacilitySpotColour(code);
    r.colourChosen = colour;
    r.spot1 = r.spot2 = kNoFacilitySpot;
    return r;
}

// The report is more than a text for the player: UpdateFacilitiesWeekly reads the spots, the
// single-spot mark and the chosen colour back from it. It has to be stored before the order's
// first weekly step.
void StoreFacilityReport(const FacilityReport& r)
{
    SetFacilityReport(kReportType, r.code);
    SetFacilityReport(kReportLevelBefore, r.levelBefore);
    SetFacilityReport(kReportLevelAfter, r.levelAfter);
    SetFacilityReport(kReportSecondLevelBefore, r.spotLevelBefore);
    SetFacilityReport(kReportSecondLevelAfter, r.spotLevelAfter);
    SetFacilityReport(kReportValue, r.colourBefore);
    SetFacilityReport(kReportPictureVariant, r.colourChosen);
    SetFacilityReport(kReportSingleSpot, r.oneSpot);
    SetFacilityReport(kReportFirstSpot, r.spot1);
    SetFacilityReport(kReportSecondSpot, r.spot2);
}

// There is room for one order; a code other than 0 marks it as running, and storing another
// replaces it.
void StoreFacilityOrder(uint32_t code, uint32_t weeks)
{
    SetFacilityUnderConstruction(code);
    SetFacilityWeeksLeft(weeks);
}

// Starts from the farm's levels at completion, not from those in the stored report. A spot level
// can only be written if the building already has its spot, which the first weekly step provides.
void ApplyFacilityOrder(uint32_t code)
{
    uint32_t level = GetFacilityCodeLevel(code), spotLevel = GetFacilitySpotLevel(code);
    const uint32_t oldLevel = level, oldSpotLevel = spotLevel;
    NextLevels(code, level, spotLevel);
    if (level != oldLevel) SetFacilityCodeLevel(code, level);
    const uint32_t spot = FindFacilitySpot(code);
    if (spotLevel != oldSpotLevel && spot < kFarmSpots) SetFarmSpotLevel(kPlayerFarm, spot, spotLevel);
}

// ---- The weekly step --------------------------------------------------------------------------------------

namespace {

constexpr int32_t kOpeningGroup = 1, kFirstDepartureEvent = 10;

// The orders finish only once the first departure (January's fourth week of the first year) is
// past, so that the first completion report follows the opening. The year after, the gate is
// open whatever became of that event.
bool MayFinishOrders()
{
    return g_EventManager.IsEventDone(kOpeningGroup, kFirstDepartureEvent) || GetGameYearCounter() > 0;
}

}  // namespace

// Call once per game week. One call can both paint and finish, since the first-week work comes
// before the countdown.
void UpdateFacilitiesWeekly()
{
    const uint32_t code = GetFacilityUnderConstruction();
    if (code == 0) return;
    // The order's first week: the new building on its spot, the chosen colour on its one or two
    // spots.
    if (IsFacilitySpotUpdatePending()) {
        const uint32_t spot1 = GetFacilityReport(kReportFirstSpot), spot2 = GetFacilityReport(kReportSecondSpot);
        // Placing comes before painting and long before completion, because ApplyFacilityOrder
        // finds the spot by the code written here.
        if (IsNewFacilityToBePlaced()) {
            SetFarmSpotFacility(kPlayerFarm, spot1, code);
            SetNewFacilityToBePlaced(0);
        }
        // Slope, track and pasture have no colours, so their orders leave the spots alone.
        if (code != 4 && code != 5 && code != kPastureCode) {
            const uint32_t colour = GetFacilityReport(kReportPictureVariant);
            SetFarmSpotVariant(kPlayerFarm, spot1, colour);
            if (!GetFacilityReport(kReportSingleSpot)) SetFarmSpotVariant(kPlayerFarm, spot2, colour);
        }
        // Clearing the mark keeps later weeks of the same order from placing and painting again.
        SetFacilitySpotUpdatePending(0);
        SetNewFacilityToBePlaced(0);
    }
    // A count already at 0 is not lowered further but goes on to completion.
    if (GetFacilityWeeksLeft() > 0 && DecFacilityWeeksLeft() > 0) return;
    if (!MayFinishOrders()) {
        // Finishing before the opening would lose the order and its money: it waits a week.
        SetFacilityWeeksLeft(1);
        return;
    }
    // The levels change before the report is marked as pending and the order is cleared. With the
    // code back at 0, the next weekly call returns at once and the order cannot be applied twice.
    ApplyFacilityOrder(code);
    SetFacilityReport(kReportPending, 1);
    SetFacilityUnderConstruction(0);
    SetFacilityWeeksLeft(0);
}
