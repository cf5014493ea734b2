// The racing colours: a layer recoloured through the palette and the owner's picture composed
// from the layers (and nothing when the work pool has no room), the editor's linked patterns, the
// decide button's checks (another owner's look, too many colours, the club against the player)
// and the editor played: the right button keeps it, a refused design keeps it, a free one ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/owners.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/canvas.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/screen_surface.h"
#include "management/owner_colours.h"
#include "management/silks_editor.h"
#include "platform/headless/headless.h"
#include "support/framework_fixture.h"
#include "support/picture_ink.h"
#include "support/registration_player.h"
#include "support/simulate_years.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"

namespace hl = plat::headless;

namespace {

class SilksTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(StartSimulationWorld()); }
    void TearDown() override
    {
        hl::SetPumpHook(nullptr);
        ResetFramework();
    }
};

Silks Design(uint32_t p0, uint32_t p1, uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3)
{
    Silks s;
    s.pattern0 = p0;
    s.pattern1 = p1;
    s.colour[0] = c0;
    s.colour[1] = c1;
    s.colour[2] = c2;
    s.colour[3] = c3;
    return s;
}

bool operator==(const Silks& a, const Silks& b) { return SilksWord(a) == SilksWord(b); }

std::vector<uint16_t> Layer(int32_t image)
{
    std::vector<uint16_t> pixels(kSilksLayerPixels);
    EXPECT_EQ(g_ImageCache.CopyImagePixels(image, pixels.data()), kSilksLayerPixels * 2) << image;
    return pixels;
}

}  // namespace

// White becomes the palette's colour, the key colour transparent; the outline stays.
TEST_F(SilksTest, ALayerIsRecoloured)
{
    std::vector<uint16_t> layer = {kSilksLayerOutside, kSilksLayerPaint, 0x2108, 0};
    layer.resize(kSilksLayerPixels, kSilksLayerOutside);
    RecolourSilksLayer(layer.data(), 4);
    EXPECT_EQ(layer[0], 0);
    EXPECT_EQ(layer[1], GetSilksPaletteColour(4));
    EXPECT_EQ(layer[2], 0x2108);
    EXPECT_EQ(layer[3], 0);
    EXPECT_EQ(GetSilksPaletteColour(13), GetSilksPaletteColour(0));
}

// The owner's picture: the body in colour 2, the sleeves in 3, the body pattern over them in
// colour 0; transparent outside. Without room in the work pool nothing is drawn.
TEST_F(SilksTest, TheOwnersPictureFromItsLayers)
{
    const uint32_t owner = 5;
    SetOwnerSilks(owner, Design(13, 0, 2, 0, 4, 9));
    const std::vector<uint16_t> body = Layer(kSilksBodyLayer), sleeves = Layer(kSilksSleeveLayer),
                                pattern = Layer(BodyPatternLayer(13));
    int32_t bodyOnly = -1, patterned = -1, outside = -1;
    for (int32_t i = 0; i < int32_t(kSilksLayerPixels); ++i) {
        const bool b = body[size_t(i)] == kSilksLayerPaint, s = sleeves[size_t(i)] != kSilksLayerOutside;
        const bool p = pattern[size_t(i)] == kSilksLayerPaint;
        if (b && !s && !p && bodyOnly < 0) bodyOnly = i;
        if (b && !s && p && patterned < 0) patterned = i;
        if (body[size_t(i)] == kSilksLayerOutside && !s && outside < 0) outside = i;
    }
    ASSERT_GE(bodyOnly, 0);
    ASSERT_GE(patterned, 0);
    ASSERT_GE(outside, 0);
    Window canvas;
    canvas.Create(g_MainWindowHandle, 240, 0x2000, 0, 0, 100, 100, 0xFFFF);
    const auto at = [&](int32_t i) { return *canvas.dib.At(10 + i % kSilksSide, 10 + i / kSilksSide); };
    canvas.FillRect(0, 0, 100, 100, 0, 0, 0x1234);
    DrawOwnerSilks(&canvas, owner, 10, 10);
    EXPECT_EQ(at(bodyOnly), GetSilksPaletteColour(4));
    EXPECT_EQ(at(patterned), GetSilksPaletteColour(2));
    EXPECT_EQ(at(outside), 0x1234);

    // The pool taken up to its last bytes: the picture is left out.
    std::vector<void*> taken;
    for (uint32_t size = 1u << 24; size >= 16; size /= 2)
        while (void* p = g_WorkPool.Alloc(size)) taken.push_back(p);
    canvas.FillRect(0, 0, 100, 100, 0, 0, 0x1234);
    DrawOwnerSilks(&canvas, owner, 10, 10);
    EXPECT_EQ(at(bodyOnly), 0x1234);
    for (void* p : taken) g_WorkPool.Free(p);
}

// What a click on a grid makes of the design.
TEST_F(SilksTest, LinkedPatternsAndTheirColours)
{
    struct Case {
        const char* what;
        Silks before;
        int32_t grid;
        uint32_t index;
        Silks after;
    };
    const Case cases[] = {
        {"body pattern 7 brings sleeve pattern 7 in its colour", Design(0, 3, 5, 8, 1, 2), kGridBodyPattern, 7,
         Design(7, 7, 5, 5, 1, 2)},
        {"sleeve pattern 8 brings body pattern 7 in its colour", Design(2, 0, 5, 8, 1, 2), kGridSleevePattern, 8,
         Design(7, 8, 8, 8, 1, 2)},
        {"another body pattern leaves the linked sleeve", Design(7, 9, 3, 3, 1, 2), kGridBodyPattern, 4,
         Design(4, 0, 3, 3, 1, 2)},
        {"another sleeve pattern leaves the linked body", Design(7, 9, 3, 3, 1, 2), kGridSleevePattern, 2,
         Design(0, 2, 3, 3, 1, 2)},
        {"a linked pattern's colour colours both", Design(7, 8, 3, 3, 1, 2), kGridColour1, 10, Design(7, 8, 10, 10, 1, 2)},
        {"an unlinked pattern's colour colours its own", Design(4, 2, 3, 3, 1, 2), kGridColour0, 10, Design(4, 2, 10, 3, 1, 2)},
        {"no body pattern: its colour is not taken", Design(0, 2, 3, 3, 1, 2), kGridColour0, 10, Design(0, 2, 3, 3, 1, 2)},
        {"no sleeve pattern: its colour is not taken", Design(4, 0, 3, 3, 1, 2), kGridColour1, 10, Design(4, 0, 3, 3, 1, 2)},
        {"body and sleeve colours always", Design(0, 0, 3, 3, 1, 2), kGridColour3, 12, Design(0, 0, 3, 3, 1, 12)},
    };
    for (const Case& c : cases) {
        Silks s = c.before;
        ApplySilksChoice(s, c.grid, c.index);
        EXPECT_TRUE(s == c.after) << c.what;
    }
    // Every cell of every grid is found under its own centre.
    for (int32_t grid = 0; grid < kSilksGrids; ++grid)
        for (uint32_t i = 0; i < SilksGridSize(grid); ++i) {
            const Rect r = SilksGridCell(grid, i);
            EXPECT_EQ(SilksGridAt(grid, Point(r.x + r.w / 2, r.y + r.h / 2)), i) << grid << " " << i;
        }
}

// The decide button's checks: the owners a design is compared with, four colours with both
// patterns, and the club against the player.
TEST_F(SilksTest, TheChecksOfTheDecideButton)
{
    const Silks mine = Design(3, 0, 6, 0, 7, 8);
    // Same looks: the pattern colour of an unused pattern does not count.
    const Silks alike = Design(3, 0, 6, 11, 7, 8);
    struct Case {
        const char* what;
        uint32_t holder;  // the owner that wears the look
        uint32_t edited;
        bool taken;
    };
    const Case cases[] = {
        {"an owner of the world", 3, kPlayerOwner, true},
        {"a rival player", 42, kPlayerOwner, false},
        {"an imported owner", 50, kPlayerOwner, true},
        {"the club, for the player", kPlayerClubOwner, kPlayerOwner, false},
        {"the player, for the club", kPlayerOwner, kPlayerClubOwner, false},
        {"the owner itself", 3, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (uint32_t id = 0; id <= kPlayerClubOwner; ++id) SetOwnerSilks(id, Design(0, 0, 0, 0, 12, 12));
        SetOwnerFamilyName(50, "輸入");
        SetOwnerSilks(c.holder, alike);
        EXPECT_EQ(IsSilksTakenByOtherOwner(c.edited, mine), c.taken);
    }
    // An empty imported slot keeps no colours.
    SetOwnerSilks(3, Design(0, 0, 0, 0, 12, 12));
    SetOwnerSilks(50, alike);
    SetOwnerFamilyName(50, "");
    EXPECT_FALSE(IsSilksTakenByOtherOwner(kPlayerOwner, mine));
    SetOwnerSilks(kPlayerOwner, alike);
    EXPECT_TRUE(IsClubSilksSameAsPlayer(mine));
    EXPECT_FALSE(IsClubSilksSameAsPlayer(Design(3, 0, 6, 0, 7, 9)));

    EXPECT_TRUE(HasTooManySilksColours(Design(2, 3, 0, 1, 2, 3)));
    EXPECT_FALSE(HasTooManySilksColours(Design(2, 3, 0, 1, 2, 2)));
    EXPECT_FALSE(HasTooManySilksColours(Design(2, 0, 0, 1, 2, 3)));
}

// The club's editor: the right button does nothing; the player's own look is refused (33056),
// too many colours are refused (7114); a free design is asked about and ends the editor.
TEST_F(SilksTest, TheClubsEditorPlayed)
{
    for (uint32_t id = 0; id <= kPlayerClubOwner; ++id) SetOwnerSilks(id, Design(0, 0, 0, 0, 12, 12));
    SetOwnerSilks(kPlayerOwner, Design(0, 0, 0, 0, 4, 5));
    SetOwnerSilks(kPlayerClubOwner, Design(0, 0, 0, 0, 0, 0));
    RegistrationPlayer player;
    player.anyTime = true;
    player.recordTexts = true;
    player.Look();
    bool rightClicked = false, stayed = false;
    uint32_t rightAt = 0;
    int decides = 0;
    hl::SetPumpHook([&] {
        SilksEditor* editor = nullptr;
        if (DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle)) editor = dynamic_cast<SilksEditor*>(dc->top);
        if (editor && !rightClicked) {
            rightClicked = true;
            rightAt = hl::Now();
            hl::Play(hl::Script().Wait(100).MoveTo(400, 300).Wait(50).Press(400, 300, 2).Wait(60).Release(400, 300, 2));
            return;
        }
        if (editor && rightAt && hl::Now() - rightAt > 800) {
            stayed = true;
            rightAt = 0;
        }
        if (rightAt) return;
        // Each design of the list once the editor is back: the player's look, four colours,
        // then a free one.
        if (editor && player.silksClicks.empty() && decides < 3 && hl::ScriptDone()) {
            static const std::vector<std::pair<int32_t, uint32_t>> designs[3] = {
                {{kGridColour2, 4}, {kGridColour3, 5}},
                {{kGridBodyPattern, 2}, {kGridSleevePattern, 3}, {kGridColour0, 1}, {kGridColour1, 2}, {kGridColour2, 3},
                 {kGridColour3, 6}},
                {{kGridButtons, kSilksPlain}, {kGridColour2, 8}, {kGridColour3, 8}},
            };
            player.silksClicks.assign(designs[decides].begin(), designs[decides].end());
            ++decides;
        }
        player.Look();
    });
    RunSilksEditor(kPlayerClubOwner, 0);
    hl::SetPumpHook(nullptr);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(player.silksDecides, 3);
    EXPECT_TRUE(player.Saw(GetMessageText(msg::kClubSilksSameAsPlayer))) << player.All();
    EXPECT_TRUE(player.Saw(GetMessageText(msg::kSilksTooManyColours))) << player.All();
    EXPECT_TRUE(player.Saw(GetMessageText(msg::kSilksDecideAsk))) << player.All();
    EXPECT_TRUE(GetOwnerSilks(kPlayerClubOwner) == Design(0, 0, 0, 0, 8, 8));
}

// What is said while the editor is open keeps left of its two buttons, which stand in the
// dialogue window's text area at (680, 476): the text starts at x 256, so no line may be wider
// than 52 columns.
TEST_F(SilksTest, ItsTextsKeepLeftOfItsButtons)
{
    for (MessageId m : {msg::kSilksExplainAsk, msg::kSilksExplain1, msg::kSilksExplain2, msg::kSilksExplain3,
                        msg::kSilksExample1, msg::kSilksExample2, msg::kSilksExample3, msg::kSilksExplainEnd,
                        msg::kSilksTaken, msg::kSilksTooManyColours, msg::kSilksDecideAsk, msg::kClubSilksSameAsPlayer}) {
        const std::string text = GetMessageText(m);
        size_t start = 0;
        while (start <= text.size()) {
            const size_t end = std::min(text.find('\n', start), text.size());
            EXPECT_LE(end - start, 52u) << m << ": " << text.substr(start, end - start);
            start = end + 1;
        }
    }
}

// Without room in the work pool for its area's pixels the editor draws the area from its
// pictures each time, and works as ever.
TEST_F(SilksTest, TheEditorWithoutItsAreaBuffer)
{
    std::vector<void*> taken;
    for (uint32_t size = 1u << 24; size >= 16; size /= 2)
        while (void* p = g_WorkPool.Alloc(size)) taken.push_back(p);
    RegistrationPlayer player;
    player.anyTime = true;
    bool areaDrawn = false, noBuffer = false;
    hl::SetPumpHook([&] {
        SilksEditor* editor = nullptr;
        if (DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle)) editor = dynamic_cast<SilksEditor*>(dc->top);
        if (editor && editor->dib.pixels) {
            noBuffer = editor->area == nullptr;
            // A pixel of the form, away from every grid and marker.
            areaDrawn = areaDrawn || *editor->dib.At(kSilksArea.x + 400, kSilksArea.y + 6) != 0;
        }
        player.Look();
    });
    RunSilksEditor(kPlayerOwner, 0);
    hl::SetPumpHook(nullptr);
    for (void* p : taken) g_WorkPool.Free(p);
    EXPECT_TRUE(noBuffer);
    EXPECT_TRUE(areaDrawn);
    EXPECT_GE(player.silksDecides, 1);
    EXPECT_FALSE(IsSilksTakenByOtherOwner(kPlayerOwner, GetOwnerSilks(kPlayerOwner)));
}

// The registration's pages (the card, the face gallery, the location map, the layout card and the
// racing colours editor) all stand from y 20: the backdrop's title keeps whole above them.
TEST_F(SilksTest, TheRegistrationTitleIsWholeAboveEveryPage)
{
    DrawPagePicture(83);
    constexpr int kPagesTop = 20;
    int above = 0, below = 0;
    // Inside the page's frame, whose dark inner edge runs at x 12 and 787.
    for (int y = 0; y < 120; ++y)
        for (int x = 16; x < 784; ++x)
            if (IsTitleInk(x, y)) ++(y < kPagesTop ? above : below);
    EXPECT_GT(above, 40) << "no title above the pages";
    EXPECT_EQ(below, 0) << "ink of the title where the pages stand";
}
