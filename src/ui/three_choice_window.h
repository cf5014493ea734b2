// The full-screen page on which the player chooses one of the three special persons as
// secretary: a large picture of the hovered person, and three face buttons. A press on a face
// talks it over with the present secretary; after a yes the modal result is the choice.
#pragma once

#include <cstdint>

#include "framework/window.h"

inline constexpr uint16_t kThreeChoiceWindowId = 240;
inline constexpr int32_t kChoicePanes[3] = {1851, 1849, 1847};  // large picture of choice 0..2
inline constexpr int32_t kChoiceFaces[3] = {379, 378, 377};     // button faces of choice 0..2
inline constexpr int32_t kChoiceCaptionImage = 1845;
inline constexpr uint16_t kChoiceFrameColour = 0x6800;

class ThreeChoiceWindow : public Window {
public:
    int32_t selection = 0;

    // Selection 0, created full screen and shown; the caller runs the modal loop.
    void Show() override;
    // The right button is taken and does nothing.
    int OnButton2(Event&) override { return 1; }
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;

    // The button (0..2) under the point, -1 for none.
    static int32_t ButtonAt(const Point& p);

private:
    void Talk(int32_t choice);
};
