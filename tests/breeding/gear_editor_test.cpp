// The racing gear editor: the slot word for every choice of the sections (and what the race
// reads from it), the palette's rules, its hit areas at their edges, the preview's quadrants,
// the key colour, the pictures the editor lays over each other, and the editor played: a
// change, the right button asking before it throws the change away, deciding, and a cancel
// with nothing changed ending at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "breeding/gear_editor.h"
#include "breeding/horse_commands.h"
#include "database/managed_horses.h"
#include "database/race_horses.h"
#include "framework/application.h"
#include "framework/image_cache.h"
#include "platform/headless/headless.h"
#include "support/dialogue_recorder.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"
#include "ui/buttons.h"
#include "ui/message_ids.h"
#include "ui/modal_loop.h"

namespace hl = plat::headless;

namespace {

class GearEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartSimulationWorld());
        const std::vector<uint16_t> horses = TakeOverPlayerHorses(1);
        ASSERT_FALSE(horses.empty());
        horse = horses[0];
        slot = ManagedHorseSlot(horse);
        ASSERT_LT(slot, 36u);
    }
    void TearDown() override
    {
        hl::SetPumpHook(nullptr);
        ResetFramework();
    }
    uint32_t horse = 0, slot = 36;
};

GearSections Sections(uint32_t s0, uint32_t s1, uint32_t s2, uint32_t s3)
{
    GearSections s;
    s.colour[0] = s0;
    s.colour[1] = s1;
    s.colour[2] = s2;
    s.colour[3] = s3;
    return s;
}

bool Same(const GearSections& a, const GearSections& b) { return std::equal(a.colour, a.colour + 4, b.colour); }

// The slot's first word as the save writes it.
uint32_t SlotWord(uint32_t slot)
{
    std::vector<uint8_t> image(7696);
    SaveManagedHorsesImage(image.data());
    uint32_t word = 0;
    std::memcpy(&word, &image[slot * 208], 4);
    return word;
}

GearEditorScreen* OpenEditor()
{
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    return dc ? dynamic_cast<GearEditorScreen*>(dc->top) : nullptr;
}

// The editor on top, at rest for a moment: no script playing, no button's animation running
// (the next click is played only then, as a player would click).
class EditorAtRest {
public:
    GearEditorScreen* operator()()
    {
        GearEditorScreen* editor = OpenEditor();
        const bool still = editor && hl::ScriptDone() && editor->palette &&
                           editor->palette->decideButton->frameIndex == -1 && editor->palette->cancelButton->frameIndex == -1;
        if (!still) {
            since_ = 0;
            return nullptr;
        }
        if (since_ == 0) since_ = hl::Now();
        return hl::Now() - since_ >= 200 ? editor : nullptr;
    }

private:
    uint32_t since_ = 0;
};

// Screen points of the palette's none boxes and swatches, and of the buttons.
Point SwatchPoint(uint32_t section, uint32_t colour)
{
    const Point m = GearMarkPlace(section, colour);
    return Point(kGearPaletteRect.x + m.x + 8, kGearPaletteRect.y + m.y + 8);
}
const Point kDecidePoint{404 + 264, 120 + 431};
const Point kCancelPoint{404 + 344, 120 + 431};

}  // namespace

// Every first colour in either style with every third and second colour: the word's bits, the
// race's reading, and the same sections loaded back.
TEST_F(GearEditorTest, TheSlotWordForEveryChoice)
{
    for (uint32_t styled = 0; styled < 2; ++styled)
        for (uint32_t first = 0; first < kGearColourCount; ++first)
            for (uint32_t third = 0; third < kGearColourCount; ++third)
                for (uint32_t second = 0; second < kGearColourCount; ++second) {
                    const GearSections s = styled ? Sections(0, third, second, first) : Sections(first, third, second, 0);
                    StoreGearSections(slot, s);
                    const uint32_t word = SlotWord(slot);
                    const uint32_t flag = styled && first ? 1 : 0;
                    ASSERT_EQ(word & 0xF, first);
                    ASSERT_EQ((word >> 4) & 0xF, second);
                    ASSERT_EQ((word >> 8) & 0xF, third);
                    ASSERT_EQ((word >> 15) & 3, flag);
                    ASSERT_EQ(GetRaceHorseGearColour1(horse), first);
                    ASSERT_EQ(GetRaceHorseGearColour2(horse), second);
                    ASSERT_EQ(GetRaceHorseGearColour3(horse), third);
                    ASSERT_EQ(GetRaceHorseGearFlag(horse), flag);
                    // With no colour the style is not kept: both first sections read none.
                    ASSERT_TRUE(Same(LoadGearSections(slot), s)) << styled << first << third << second;
                }
}

// What the slot may hold beyond the palette: flag 2 opens in section 3 like flag 1, a colour
// of 9 reads as none.
TEST_F(GearEditorTest, LoadingOddSlotValues)
{
    SetManagedHorseGear1(slot, 4);
    SetManagedHorseGearFlag(slot, 2);
    SetManagedHorseGear2(slot, 9);
    SetManagedHorseGear3(slot, 9);
    EXPECT_TRUE(Same(LoadGearSections(slot), Sections(0, 0, 0, 4)));
}

// Sections 0 and 3 clear each other and count again when chosen again; 1 and 2 ignore the
// colour they have.
TEST(GearEditorRules, PaletteChoices)
{
    const struct {
        const char* what;
        GearSections before;
        uint32_t section, colour;
        int changed;
        GearSections after;
    } cases[] = {
        {"section 3 clears section 0", Sections(5, 0, 0, 0), 3, 2, 1, Sections(0, 0, 0, 2)},
        {"section 0 clears section 3", Sections(0, 1, 1, 7), 0, 8, 1, Sections(8, 1, 1, 0)},
        {"section 0 again", Sections(8, 0, 0, 0), 0, 8, 1, Sections(8, 0, 0, 0)},
        {"section 3 again", Sections(0, 0, 0, 4), 3, 4, 1, Sections(0, 0, 0, 4)},
        {"both none", Sections(0, 0, 0, 6), 3, 0, 1, Sections(0, 0, 0, 0)},
        {"section 1 the same", Sections(0, 3, 0, 0), 1, 3, 0, Sections(0, 3, 0, 0)},
        {"section 2 the same none", Sections(2, 0, 0, 0), 2, 0, 0, Sections(2, 0, 0, 0)},
        {"section 2 another", Sections(2, 0, 6, 0), 2, 1, 1, Sections(2, 0, 1, 0)},
        {"no such colour", Sections(2, 0, 6, 0), 2, 9, 0, Sections(2, 0, 6, 0)},
    };
    for (const auto& c : cases) {
        GearSections s = c.before;
        EXPECT_EQ(ApplyGearChoice(s, c.section, c.colour), c.changed) << c.what;
        EXPECT_TRUE(Same(s, c.after)) << c.what;
    }
}

// The none boxes take 52 x 16 and the swatches 36 x 16 from their places, the swatches 20
// apart in the palette's order; a point just outside any of them is nothing.
TEST(GearEditorRules, PaletteHitAreas)
{
    const struct {
        Point p;
        uint32_t section, colour;
    } cases[] = {
        {{88, 178}, 0, 0},   {{139, 193}, 0, 0},  {{140, 178}, 4, 0},   {{87, 178}, 4, 0},   {{88, 194}, 4, 0},
        {{148, 38}, 0, 1},   {{183, 53}, 0, 1},   {{184, 38}, 4, 0},    {{148, 54}, 4, 0},   {{148, 58}, 0, 8},
        {{148, 178}, 0, 2},  {{148, 193}, 0, 2},  {{148, 194}, 4, 0},   {{276, 178}, 1, 0},  {{336, 98}, 1, 7},
        {{336, 238}, 2, 1},  {{371, 378}, 2, 2},  {{276, 378}, 2, 0},   {{327, 393}, 2, 0},  {{88, 378}, 3, 0},
        {{148, 278}, 3, 3},  {{183, 318}, 3, 5},  {{0, 0}, 4, 0},
    };
    for (const auto& c : cases) {
        const GearPaletteHit hit = GearPaletteAt(c.p);
        EXPECT_EQ(hit.section, c.section) << c.p.x << "," << c.p.y;
        if (c.section < kGearSections) {
            EXPECT_EQ(hit.colour, c.colour) << c.p.x << "," << c.p.y;
        }
    }
    // Every colour's mark lies on the swatch that chooses it.
    for (uint32_t section = 0; section < kGearSections; ++section)
        for (uint32_t colour = 0; colour < kGearColourCount; ++colour) {
            const GearPaletteHit hit = GearPaletteAt(GearMarkPlace(section, colour));
            EXPECT_EQ(hit.section, section);
            EXPECT_EQ(hit.colour, colour);
        }
}

// The preview's quadrants at their edges, each with its piece's text and picture; below the
// grid nothing, outside the preview no change.
TEST(GearEditorRules, HoverQuadrants)
{
    const struct {
        Point p;
        int32_t hint;
        uint32_t message;
        int32_t image;
    } cases[] = {
        {{0, 0}, 0, msg::kGearPieceHood, 1689},          {{195, 205}, 0, msg::kGearPieceHood, 1689},
        {{196, 0}, 1, msg::kGearPieceShadowRoll, 1691},  {{391, 205}, 1, msg::kGearPieceShadowRoll, 1691},
        {{196, 206}, 2, msg::kGearPieceBandages, 1692},  {{391, 411}, 2, msg::kGearPieceBandages, 1692},
        {{0, 206}, 3, msg::kGearPieceBlinkers, 1690},    {{195, 411}, 3, msg::kGearPieceBlinkers, 1690},
        {{392, 10}, 4, 0, -1},  {{10, 412}, 4, 0, -1},  {{399, 495}, 4, 0, -1},
        {{400, 10}, -1, 0, -1}, {{10, 496}, -1, 0, -1}, {{-1, 10}, -1, 0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GearHintAt(c.p), c.hint) << c.p.x << "," << c.p.y;
        if (c.hint < 0) continue;
        EXPECT_EQ(GearHintMessage(uint32_t(c.hint)), c.message);
        EXPECT_EQ(GearHintImage(uint32_t(c.hint)), c.image);
    }
    // The texts the hints print are 2123..2126.
    EXPECT_EQ(msg::kGearPieceShadowRoll, 2123u);
    EXPECT_EQ(msg::kGearPieceHood, 2124u);
    EXPECT_EQ(msg::kGearPieceBlinkers, 2125u);
    EXPECT_EQ(msg::kGearPieceBandages, 2126u);
}

TEST(GearEditorRules, ReplaceKeyColour)
{
    std::vector<uint16_t> pixels = {kGearKeyColour, 0, 0x0842, kGearKeyColour, 0x7C1E};
    ReplaceKeyColour(pixels.data(), 4, kGearKeyColour, GearColourTable[3]);
    EXPECT_EQ(pixels, (std::vector<uint16_t>{0x7000, 0, 0x0842, 0x7000, 0x7C1E}));
    ReplaceKeyColour(nullptr, 4, kGearKeyColour, 1);  // nothing to do
}

// The built pictures: each layer has key pixels to colour and is clear elsewhere; the layers
// of the head do not reach the legs' bandages; the palette's swatches are the table's colours.
TEST_F(GearEditorTest, ThePicturesTheEditorUses)
{
    std::vector<std::vector<uint16_t>> layers;
    for (int32_t image = 23; image <= 26; ++image) {
        std::vector<uint16_t> pixels(56 * 56);
        ASSERT_EQ(g_ImageCache.CopyImagePixels(image, pixels.data()), 56u * 56 * 2) << image;
        const auto keys = std::count(pixels.begin(), pixels.end(), kGearKeyColour);
        EXPECT_GT(keys, 8) << image;
        EXPECT_GT(std::count(pixels.begin(), pixels.end(), 0), 56 * 56 / 2) << image;
        layers.push_back(pixels);
    }
    // The bandages sit below every head piece.
    auto lowestRow = [](const std::vector<uint16_t>& p) {
        int32_t row = -1;
        for (int32_t i = 0; i < 56 * 56; ++i)
            if (p[size_t(i)] == kGearKeyColour) row = i / 56;
        return row;
    };
    auto highestRow = [](const std::vector<uint16_t>& p) {
        for (int32_t i = 0; i < 56 * 56; ++i)
            if (p[size_t(i)] == kGearKeyColour) return i / 56;
        return 56;
    };
    for (int k = 0; k < 3; ++k) EXPECT_LT(lowestRow(layers[size_t(k)]), highestRow(layers[3])) << k;
    std::vector<uint16_t> palette(392 * 463);
    ASSERT_EQ(g_ImageCache.CopyImagePixels(1676, palette.data()), 392u * 463 * 2);
    for (uint32_t section = 0; section < kGearSections; ++section)
        for (uint32_t colour = 1; colour < kGearColourCount; ++colour) {
            const Point m = GearMarkPlace(section, colour);
            EXPECT_EQ(palette[size_t(m.y + 8) * 392 + size_t(m.x + 8)], GearColourTable[colour]) << section << " " << colour;
        }
}

// A change, then the right button: 2122 asked, no stays. Section 1's own colour again changes
// nothing. Decide: 2121, no stays, yes stores. The pointer over a quadrant names its piece.
TEST_F(GearEditorTest, TheEditorPlayed)
{
    SetManagedHorseGear1(slot, 3);
    SetManagedHorseGearFlag(slot, 1);
    SetManagedHorseGear3(slot, 5);
    SetManagedHorseGear2(slot, 0);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    // The help offered before the first use is declined.
    responder.queue = {ScriptedAnswer::No(), ScriptedAnswer::No(), ScriptedAnswer::No(), ScriptedAnswer::Yes()};
    int step = 0;
    int32_t modifiedAfterSame = -1;
    uint32_t hintSeen = kGearHintNone;
    const std::string dir = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/gear-editor";
    std::filesystem::create_directories(dir);
    EditorAtRest atRest;
    responder.onPump = [&] {
        GearEditorScreen* editor = atRest();
        if (!editor) return;
        hl::Script s;
        const auto click = [&s](Point p, int button = 1) {
            s.MoveTo(p.x, p.y).Wait(60).Press(p.x, p.y, button).Wait(60).Release(p.x, p.y, button).Wait(400);
        };
        switch (step++) {
        case 0: s.MoveTo(4 + 300, 52 + 300).Wait(200).MoveTo(4 + 300, 52 + 300); break;
        case 1:
            hintSeen = editor->preview->hint;
            hl::WriteFrontBufferPng(dir + "/hint.png");
            click(SwatchPoint(0, 6));
            break;
        case 2:
            hl::WriteFrontBufferPng(dir + "/changed.png");
            click(Point(200, 300), 2);
            break;
        case 3:
            editor->palette->modified = 0;
            click(SwatchPoint(1, 5));
            break;
        case 4:
            modifiedAfterSame = editor->palette->modified;
            click(SwatchPoint(2, 8));
            break;
        case 5: click(kDecidePoint); break;
        case 6: click(kDecidePoint); break;
        default: return;
        }
        hl::Play(s);
    };
    OpenGearEditor(horse);
    EXPECT_TRUE(responder.Failures().empty()) << ::testing::PrintToString(responder.Failures());
    EXPECT_EQ(hintSeen, 2u);
    EXPECT_EQ(modifiedAfterSame, 0);
    const std::vector<uint32_t> said = responder.Messages();
    std::vector<uint32_t> asked;
    std::copy_if(said.begin(), said.end(), std::back_inserter(asked),
                 [](uint32_t m) { return m == msg::kGearDecideAsk || m == msg::kGearCancelAsk; });
    EXPECT_EQ(asked, (std::vector<uint32_t>{msg::kGearCancelAsk, msg::kGearDecideAsk, msg::kGearDecideAsk}));
    EXPECT_TRUE(Same(LoadGearSections(slot), Sections(6, 5, 8, 0)));
    EXPECT_EQ(GetManagedHorseGearFlag(slot), 0u);
}

// Nothing changed: the cancel button ends the editor without a question and stores nothing;
// a change cancelled with yes is thrown away.
TEST_F(GearEditorTest, CancellingLeavesTheSlot)
{
    StoreGearSections(slot, Sections(0, 2, 4, 7));
    for (bool change : {false, true}) {
        SCOPED_TRACE(change ? "after a change" : "unchanged");
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        if (change) responder.queue = {ScriptedAnswer::Yes()};
        const std::vector<Point> clicks = change ? std::vector<Point>{SwatchPoint(1, 1), kCancelPoint}
                                                 : std::vector<Point>{kCancelPoint};
        size_t next = 0;
        EditorAtRest atRest;
        responder.onPump = [&] {
            if (!atRest() || next >= clicks.size()) return;
            const Point p = clicks[next++];
            hl::Script s;
            hl::Play(s.Wait(100).MoveTo(p.x, p.y).Wait(60).Press(p.x, p.y).Wait(60).Release(p.x, p.y).Wait(300));
        };
        GearEditorScreen editor;
        editor.Show(horse);
        EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), 0);
        editor.Close();
        EXPECT_TRUE(responder.Failures().empty()) << ::testing::PrintToString(responder.Failures());
        const std::vector<uint32_t> said = responder.Messages();
        EXPECT_EQ(std::count(said.begin(), said.end(), msg::kGearCancelAsk), change ? 1 : 0);
        EXPECT_TRUE(Same(LoadGearSections(slot), Sections(0, 2, 4, 7)));
    }
}
