// The race hall's buttons, four kinds made from one record: pictures with an optional selection
// mark, pictures highlighted while pressed, framed text labels, and markers showing a picture
// when set. All keep their place when disabled and then ignore clicks.
#pragma once

#include <cstdint>

#include "ui/buttons.h"

struct HallButtonRecord {
    int16_t x, y, w, h;
    uint16_t flag;        // kind-specific: the text button's second colour when nonzero
    uint16_t id;
    int32_t normal, pressed;
    int32_t third = -1;   // selection image, marker image; -1 none
};

// The normal or pressed picture; a selected button shows its selection image over the normal
// picture, or its pressed picture when it has none.
class HallPictureButton : public PictureButton {
public:
    int32_t selectionImage;
    int32_t selected = 0;

    explicit HallPictureButton(const HallButtonRecord& r);
    void DrawState(int pressed) override;
    void SetSelected(int on);
};

// The normal or pressed picture; pressed, the area is also blended towards colour 31.
class HallHighlightButton : public PictureButton {
public:
    explicit HallHighlightButton(const HallButtonRecord& r);
    void DrawState(int pressed) override;
};

// A frame picture by state with a label centred in it, one pixel right and down when pressed,
// in the second colour when pressed if the record gives one; a disabled button's label is
// stippled.
class HallTextButton : public PictureButton {
public:
    uint16_t textColour = 0x7FFF;
    uint16_t pressedColour;  // 0: the text colour
    char label[48] = {};

    explicit HallTextButton(const HallButtonRecord& r);
    void DrawState(int pressed) override;
    void SetLabel(const char* text);
};

// The picture-button look; set, the marker image, else "－－" centred.
class HallMarkerButton : public PictureButton {
public:
    int32_t markerImage;
    int32_t set = 0;

    explicit HallMarkerButton(const HallButtonRecord& r);
    void DrawState(int pressed) override;
    void SetMarked(int on);
};
