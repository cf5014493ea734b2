// The widget fixture with the world's persons of the built FRLDATA2.FRL loaded (names from the
// built dictionary), the face cache open and the custom-face slots allocated: the dialogue
// window, the faces and the portraits are drawn with the game's own data.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/widget_fixture.h"

class PersonWidgetTest : public WidgetTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Whether the window's pixels at (x, y) show the face's drawn (non-zero) pixels.
    static bool ShowsFace(const Window& w, uint32_t face, int32_t x, int32_t y);
    // The face's 240 x 240 pixels from the face cache.
    static std::vector<uint16_t> FacePixels(uint32_t face);
};
