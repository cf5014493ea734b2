// The facilities screen: the ten kinds as buttons, the preview of the chosen kind after the
// order in one of eight colours, the info panel with cost, build weeks and description, and the
// order placed with the facility rules; the map spot of a new building.
#pragma once

#include <cstdint>

#include "framework/geometry.h"
#include "framework/window.h"
#include "management/facilities.h"

inline constexpr uint16_t kFacilitiesDecide = 1792, kFacilitiesBack = 1793;
inline constexpr int32_t kFacilitiesClosed = 10;
inline const Rect kFacilityPreviewArea{66, 100, 336, 224};
inline const Rect kFacilityInfoArea{76, 348, 316, 195};

// The kind under the point (its button), or kNoFacilityKind; the colour swatch under it, or
// 0xFFFF.
uint32_t FacilityKindAt(const Point& p);
uint32_t FacilityColourAt(const Point& p);
Rect FacilityKindRect(uint32_t kind);
Rect FacilityColourRect(uint32_t colour);

// The map spots of an order: a new one chosen, or the one or two spots it repaints (all
// kNoFacilitySpot when none).
struct FacilitySpotChoice {
    uint32_t newSpot = kNoFacilitySpot, spot1 = kNoFacilitySpot, spot2 = kNoFacilitySpot;
    // A new building was asked for and no spot is free.
    bool noFreeSpot = false;
};
// The free spots of the scenery where a building of the code may stand, into `spots` (room
// for 11); their number.
uint32_t ListFreeFacilitySpots(uint32_t code, uint32_t* spots);
// A free spot for a new building of the code in the colour: -1 when there is none, the only
// one without asking, else the farm manager's word and the spot picker.
int32_t ChooseFreeFacilitySpot(uint32_t code, uint32_t colour);
FacilitySpotChoice ChooseFacilitySpot(uint32_t code, uint32_t colour);
// The report of an order as the decision stores it: the levels of the rules, the colours, and
// the one or two spots the first week paints (none for the courses and the pasture).
FacilityReport FacilityOrderReport(uint32_t code, uint32_t colour, const FacilitySpotChoice& spots);

class FacilitiesScreen;

// The interaction of the screen: the shown and selected kind, the colour and the picture
// caches (from the work pool; without room, pictures are drawn from their pieces each time).
class FacilityOrderPanel {
public:
    FacilitiesScreen* screen = nullptr;
    uint32_t shownKind = 0;
    uint32_t selectedKind = kNoFacilityKind;
    uint32_t colour = 0;
    uint32_t orderCode = 0, orderWeeks = 0;
    FacilitySpotChoice spots;
    uint32_t lastHoverKind = kNoFacilityKind;

    uint16_t* previews[kFacilityKinds][kFacilityColours] = {};
    uint16_t* infos[kFacilityKinds] = {};
    uint16_t* column = nullptr;   // the preview and info column's background
    uint16_t* swatches = nullptr; // the colour column's background

    void Open(FacilitiesScreen* owner);
    void Close();
    void OnHover(const Point& p);
    void OnClick(const Point& p);
    // The right button: a selection undone, else 1 (the screen closes).
    int OnRightButton();
    void Decide();
    void DrawPreview(uint32_t kind, bool withInfo);
    void DrawKindButton(uint32_t kind, bool framed);
    void DrawColourMarker();
    // Whether the caches could be had (for the tests).
    bool HasCaches() const { return column != nullptr; }

private:
    void RestoreColumn(bool withInfo);
    void ShowKind(uint32_t kind);
    void Select(uint32_t kind);
    void Unselect();
};

class FacilitiesScreen : public Window {
public:
    bool allComplete = false;
    bool goals = false, upgradeOpen = false;
    struct KindState {
        bool firstStep = false, complete = false;
        FacilityStageRow row{};
        int32_t previewBase = -1, statusPicture = -1;
    } kinds[kFacilityKinds];
    FacilityOrderPanel panel;

    ~FacilitiesScreen() override;
    void Open(bool complete);
    void Close() override;
    void Draw() override;
    void OnTick(Event& e) override;
    void OnNotify(Event& e) override;
    int OnButton2(Event& e) override;
    // The kind's cost above the money and not complete: the button is covered.
    bool IsUnaffordable(uint32_t kind) const;

private:
    class AnimatedButton* decide_ = nullptr;
    class AnimatedButton* back_ = nullptr;
    bool opened_ = false;
};

// The spot picker: the farm in its season with a faint preview on each candidate spot; pointed
// at, the preview stands solid; a click asks the farm manager and ends with the spot's index.
class FacilitySpotPicker : public Window {
public:
    Rect rects[11];
    uint32_t spots[11] = {};
    uint32_t count = 0;
    uint32_t type = 0, variant = 0, scenery = 0, season = 0;
    uint32_t hovered = 0;
    uint32_t lastUnder = 0xFFFF;  // the candidate under the mouse at the last tick (count: none)
    uint16_t* buffer = nullptr;
    bool firstDraw = true;

    ~FacilitySpotPicker() override;
    void Open(const Rect* candidateRects, const uint32_t* candidateSpots, uint32_t n, uint32_t facilityType,
              uint32_t pictureVariant, uint32_t farmScenery);
    void Close() override;
    void Draw() override;
    void OnTick(Event& e) override;
    void OnNotify(Event& e) override;
    int OnButton2(Event&) override { return 1; }
    // The candidate under the point; count when none.
    uint32_t CandidateAt(const Point& p) const;

private:
    void DrawCandidate(uint32_t i, int32_t mode);
    // The saved scene back, the hovered candidate solid on it.
    void ShowHovered();
};
