// Faces and portraits: the portrait backgrounds at their thresholds, custom faces from their
// slots and the others from the face cache, the copies between slots, the silhouette, portraits
// scaled through an off-screen window (written as a PNG frame), and shadowed text.
#include "ui/faces.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "database/custom_faces.h"
#include "database/farm_managers.h"
#include "database/jockeys.h"
#include "database/owners.h"
#include "database/trainers.h"
#include "framework/image_cache.h"
#include "ui/panel_drawing.h"
#include "ui/person_fixture.h"

namespace {

// A plain window to draw on.
class Sheet : public Window {
public:
    Sheet(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour = 0x2529) : colour_(colour) {
        Create(g_MainWindowHandle, 0x42, 0, x, y, w, h, 0xFFFF);
        Show();
    }
    ~Sheet() override {
        if (style & kStyleShown) Close();
    }
    void Draw() override { FillRect(0, 0, w, h, 0, 0, colour_); }
    uint16_t At(int32_t x, int32_t y) const { return *dib.At(x, y); }

private:
    uint16_t colour_;
};

std::vector<uint16_t> ImagePixels(int32_t image) {
    std::vector<uint16_t> pixels(240 * 240);
    g_ImageCache.CopyImagePixels(image, pixels.data());
    return pixels;
}

// A custom picture that tells its pixels apart.
std::vector<uint16_t> Pattern(uint16_t seed) {
    std::vector<uint16_t> p(240 * 240);
    for (size_t i = 0; i < p.size(); ++i) p[i] = uint16_t(((i * 7 + seed) % 0x7FFF) | 1);
    return p;
}

}  // namespace

class FacesTest : public PersonWidgetTest {};

TEST_F(FacesTest, PortraitBackgroundsAtTheirThresholds) {
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<int32_t()> background;
        int32_t expected;
    };
    auto owner = [] { return OwnerPortraitBackground(10); };
    auto ownerScale = [](uint32_t scale) {
        return [scale] {
            SetOwnerFemale(10, 0);
            ASSERT_EQ(SetOwnerFarm(10, 98), 1);
            ASSERT_EQ(SetOwnerScale(10, scale), 1);
        };
    };
    auto jockey = [] { return JockeyPortraitBackground(9); };
    auto growth = [](uint32_t a, uint32_t b, uint32_t c) {
        return [=] {
            ASSERT_EQ(SetJockeyGrowth0(9, a) & SetJockeyGrowth1(9, b) & SetJockeyGrowth2(9, c), 1);
        };
    };
    auto manager = [] { return FarmManagerPortraitBackground(3); };
    auto classes = [](uint32_t rearing, uint32_t pedigree, uint32_t breeding) {
        return [=] {
            SetFarmManagerFemale(3, 0);
            ASSERT_EQ(SetFarmManagerRearingLevel(3, rearing), 1);
            ASSERT_EQ(SetFarmManagerPedigreeLevel(3, pedigree), 1);
            ASSERT_EQ(SetFarmManagerBreedingLevel(3, breeding), 1);
        };
    };
    const Case cases[] = {
        {"female owner", [] { SetOwnerFemale(10, 1); SetOwnerFarm(10, 5); }, owner, 396},
        {"owner with a farm", [] { SetOwnerFemale(10, 0); SetOwnerFarm(10, 97); }, owner, 397},
        {"owner scale 0", ownerScale(0), owner, 394},
        {"owner scale 1", ownerScale(1), owner, 394},
        {"owner scale 2", ownerScale(2), owner, 398},
        {"owner scale 3", ownerScale(3), owner, 395},
        {"jockey 300", [] {}, [] { return JockeyPortraitBackground(300); }, 391},
        {"growth sum 7", growth(3, 3, 1), jockey, 389},
        {"growth sum 9", growth(3, 3, 3), jockey, 389},
        {"growth sum 6", growth(2, 2, 2), jockey, 391},
        {"growth sum 5", growth(2, 2, 1), jockey, 393},
        {"growth sum 4", growth(2, 1, 1), jockey, 390},
        {"growth sum 3", growth(1, 1, 1), jockey, 392},
        {"growth sum 0", growth(0, 0, 0), jockey, 392},
        {"female manager", [] { SetFarmManagerFemale(3, 1); }, manager, 385},
        {"rearing class 5", classes(10, 10, 10), manager, 384},
        {"pedigree class 5", classes(9, 10, 10), manager, 388},
        {"breeding class 4", classes(9, 9, 9), manager, 387},
        {"breeding class 5", classes(9, 9, 10), manager, 386},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_EQ(c.background(), c.expected);
    }
    // Trainers by the world's own: female 403, else by policy.
    const int32_t byPolicy[8] = {406, 406, 404, 404, 404, 405, 402, 406};
    for (uint32_t t = 0; t < 222; ++t)
        EXPECT_EQ(TrainerPortraitBackground(t), IsTrainerFemale(t) ? 403 : byPolicy[GetTrainerPolicy(t) & 7]) << t;
}

// Faces 588..604 come from their slots, every other one from the face cache.
TEST_F(FacesTest, CustomFacesFromTheirSlots) {
    const std::vector<uint16_t> pattern = Pattern(600);
    StoreCustomFacePicture(600, pattern.data());
    Sheet sheet(0, 0, 720, 240);
    DrawFace(&sheet, 0, 0, 600, 0);
    DrawFace(&sheet, 240, 0, 605, 4);
    DrawFaceStretched(&sheet, 480, 0, 120, 120, 600, 0);
    DrawFaceStretched(&sheet, 600, 0, 120, 120, 605, 0);
    bool same = true;
    for (int32_t y = 0; y < 240 && same; ++y)
        for (int32_t x = 0; x < 240 && same; ++x) same = sheet.At(x, y) == pattern[size_t(y) * 240 + size_t(x)];
    EXPECT_TRUE(same);
    EXPECT_TRUE(ShowsFace(sheet, 605, 240, 0));
    // Halved: each pixel is one of the four it stands for.
    const std::vector<uint16_t> face605 = FacePixels(605);
    for (auto [x, y] : {std::pair{0, 0}, {37, 81}, {119, 119}, {60, 5}}) {
        auto oneOf = [&](const std::vector<uint16_t>& src, uint16_t got) {
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    if (src[size_t(2 * y + dy) * 240 + size_t(2 * x + dx)] == got) return true;
            return false;
        };
        EXPECT_TRUE(oneOf(pattern, sheet.At(480 + x, y))) << x << "," << y;
        EXPECT_TRUE(oneOf(face605, sheet.At(600 + x, y))) << x << "," << y;
    }
}

// Only the copied slots 589..604 take part: a outside gives 0, b outside gives b.
TEST_F(FacesTest, CopiesBetweenCustomSlots) {
    const std::vector<uint16_t> source = Pattern(1), target = Pattern(2);
    struct Case {
        uint32_t a, b, result;
        bool copied;
    };
    const Case cases[] = {
        {590, 600, 590, true}, {589, 604, 589, true}, {588, 600, 0, false}, {605, 600, 0, false},
        {590, 588, 588, false}, {590, 605, 605, false}, {590, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " <- " + std::to_string(c.b));
        if (c.b >= 588 && c.b <= 604) StoreCustomFacePicture(c.b, source.data());
        if (c.a >= 588 && c.a <= 604) StoreCustomFacePicture(c.a, target.data());
        EXPECT_EQ(CopyCustomFace(c.a, c.b), c.result);
        if (c.a >= 588 && c.a <= 604) {
            const uint8_t* slot = CustomFacePixels(c.a);
            EXPECT_EQ(std::memcmp(slot, (c.copied ? source : target).data(), kCustomFacePictureBytes), 0);
        }
    }
    std::vector<uint16_t> buffer(240 * 240, 0);
    StoreCustomFacePicture(600, source.data());
    EXPECT_EQ(CopyCustomFaceTo(600, buffer.data()), 1);
    EXPECT_EQ(buffer, source);
    for (uint32_t face : {588u, 605u, 0u}) EXPECT_EQ(CopyCustomFaceTo(face, buffer.data()), 0) << face;
}

// Every kind's portrait and the silhouette, at full size and scaled, for a person to look at; the
// silhouette paints the face's drawn pixels in 0x0421 over the background.
TEST_F(FacesTest, PortraitsAndSilhouette) {
    Backdrop back;
    Sheet sheet(0, 0, 800, 600, 0x1084);
    DrawOwnerPortrait(&sheet, 0, 0, 10, 4);
    DrawJockeyPortrait(&sheet, 260, 0, 9, 4);
    DrawTrainerPortrait(&sheet, 520, 0, 7, 4);
    DrawFarmManagerPortrait(&sheet, 0, 250, 3, 4);
    DrawOwnerSilhouette(&sheet, 260, 250, 10, 4);
    DrawOwnerPortraitScaled(&sheet, 520, 250, 120, 120, 10, 4);
    DrawJockeyPortraitScaled(&sheet, 650, 250, 120, 120, 9, 4);
    DrawTrainerPortraitScaled(&sheet, 520, 380, 120, 120, 7, 4);
    DrawFarmManagerPortraitScaled(&sheet, 650, 380, 120, 120, 3, 4);
    DrawOwnerPortraitScaled(&sheet, 0, 500, 64, 64, 10, 4);
    SaveFrame("portraits");

    const std::vector<uint16_t> face = FacePixels(GetOwnerFaceId(10));
    const std::vector<uint16_t> background = ImagePixels(OwnerPortraitBackground(10));
    int shaped = 0;
    for (int32_t y = 0; y < 240; ++y)
        for (int32_t x = 0; x < 240; ++x) {
            const size_t i = size_t(y) * 240 + size_t(x);
            const uint16_t want = face[i] ? 0x0421 : background[i];
            ASSERT_EQ(sheet.At(260 + x, 250 + y), want) << x << "," << y;
            shaped += face[i] != 0;
        }
    EXPECT_GT(shaped, 0);
    // The scaled owner portrait is the full one halved.
    const uint16_t corner = sheet.At(0, 0);
    EXPECT_TRUE(sheet.At(520, 250) == corner || sheet.At(520, 250) == sheet.At(1, 0) || sheet.At(520, 250) == sheet.At(0, 1) ||
                sheet.At(520, 250) == sheet.At(1, 1));
}

// The text in its colour over its shadow one pixel down and right.
TEST_F(FacesTest, ShadowedText) {
    Sheet plain(0, 0, 64, 24, 0x1111);
    plain.SetTextColour(4, 0x7FFF, 0);
    plain.PrintText(2, 2, "Ab字", 0xFFFF);
    Sheet shadowed(0, 40, 64, 24, 0x1111);
    DrawShadowedText(&shadowed, 2, 2, "Ab字", 0x7FFF, 0x0421);
    int letters = 0, shadows = 0;
    for (int32_t y = 0; y < 24; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            const bool letter = plain.At(x, y) == 0x7FFF;
            const bool under = x > 0 && y > 0 && plain.At(x - 1, y - 1) == 0x7FFF;
            const uint16_t want = letter ? 0x7FFF : under ? 0x0421 : 0x1111;
            ASSERT_EQ(shadowed.At(x, y), want) << x << "," << y;
            letters += letter;
            shadows += !letter && under;
        }
    EXPECT_GT(letters, 20);
    EXPECT_GT(shadows, 10);
}

// The frame (image 49) goes over every portrait and is opaque along its edges: a background's
// badge, where it has one, shows whole through the frame's opening. The farm managers'
// backgrounds, which the registration's face gallery also puts behind the player's own face
// choices, carry no badge.
TEST_F(FacesTest, PortraitBadgesShowThroughTheFrame) {
    const std::vector<uint16_t> frame = ImagePixels(49);
    struct Case {
        int32_t first, last;
        bool badges;  // some of the range have one
    };
    const Case cases[] = {{384, 388, false}, {389, 398, true}, {402, 406, true}};
    for (const Case& c : cases) {
        int badged = 0;
        for (int32_t id = c.first; id <= c.last; ++id) {
            SCOPED_TRACE(id);
            const std::vector<uint16_t> background = ImagePixels(id);
            // The badge's letters are the only pure white of a background.
            int shown = 0, hidden = 0;
            for (size_t i = 0; i < background.size(); ++i)
                if (background[i] == 0x7FFF) ++(frame[i] ? hidden : shown);
            EXPECT_EQ(hidden, 0) << "letters under the frame";
            if (!c.badges) {
                EXPECT_EQ(shown, 0) << "a badge behind the player's face choices";
            }
            badged += shown > 20;
        }
        if (c.badges) {
            EXPECT_GT(badged, 0);
        }
    }
}
