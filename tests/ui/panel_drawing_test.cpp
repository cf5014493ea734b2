// The panel drawing helpers: outlined and gradient text, the glyph numbers, marks, stars and
// icons, drawn on the built images. The sheets under test-output/ui/ show them to a person:
// helpers_text.png (shadowed, outlined and title text in the table's fonts, a gradient name at
// three ticks) and helpers_glyphs.png (stars, money, rank, record, count and age glyphs, the
// marks, tinted icons and digits).
#include "ui/panel_drawing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/image_cache.h"
#include "framework/memory_block.h"
#include "platform/platform.h"
#include "ui/drawing_fixture.h"

namespace {

// A picture number and a place. The case tables hold places relative to the drawing call, and the
// loops rebuild them with the call's position added, because ExpectImages takes places on the
// sheet.
struct ImageAt {
    int32_t image, x, y;
};

// ExpectImages proves that the listed images are there, not that nothing else is. A case that must
// leave something out therefore needs its own Blank check.
class PanelDrawing : public DrawingTest {
protected:
    // Each image shows at its place (its drawn pixels).
    void ExpectImages(const std::vector<ImageAt>& images, const std::string& what)
    {
        // EXPECT rather than ASSERT lets the loop go on, so one run reports every image missing
        // from a case.
        for (const ImageAt& i : images)
            EXPECT_TRUE(ShowsImage(*back_, i.image, i.x, i.y, true)) << what << ": image " << i.image << " at " << i.x;
    }
};

TEST_F(PanelDrawing, MoneyGlyphsPlaceOkuManAndYen)
{
    // The amount counts in 万: 123456 reads 12億3456万円. The layout is fixed, so the units keep their
    // columns and shorter amounts leave the left side blank.
    struct Case {
        int32_t amount;
        std::vector<ImageAt> images;  // x relative to the call
        int blankFrom, blankTo;       // a stretch where nothing is drawn
    };
    // Digits 5724.., 億 5737, 万 5736, 円 5738.
    const Case cases[] = {
        {123456, {{5725, 16, 0}, {5726, 24, 0}, {5737, 32, 0}, {5727, 48, 0}, {5728, 56, 0}, {5729, 64, 0}, {5730, 72, 0},
                  {5736, 80, 0}, {5738, 96, 0}},
         0, 16},
        {5000, {{5729, 48, 0}, {5724, 56, 0}, {5724, 64, 0}, {5724, 72, 0}, {5736, 80, 0}, {5738, 96, 0}}, 0, 48},
        {0, {{5724, 72, 0}, {5736, 80, 0}, {5738, 96, 0}}, 0, 72},
        {20000, {{5726, 24, 0}, {5737, 32, 0}, {5738, 96, 0}}, 48, 96},
    };
    // For 20000 the lower four digits are zero, so those digits and 万 are left out between 億 and
    // 円: columns 48 to 95 stay blank. An amount of 0 still draws one zero at column 72.
    for (const Case& c : cases) {
        Wipe();
        DrawMoneyGlyphs(Sheet(), 100, 100, c.amount);
        std::vector<ImageAt> at;
        // The y in the table is not used here, as the glyphs of an amount stand on one row.
        for (ImageAt i : c.images) at.push_back({i.image, 100 + i.x, 100});
        ExpectImages(at, std::to_string(c.amount));
        EXPECT_TRUE(Blank(100 + c.blankFrom, 100, c.blankTo - c.blankFrom, 16)) << c.amount;
    }
}

TEST_F(PanelDrawing, GlyphFamiliesTakeTheirImagesAndAdvances)
{
    // The draw functions share one signature, so a plain function pointer lets a single loop run
    // the different glyph families.
    struct Case {
        void (*draw)(Canvas*, int32_t, int32_t, const char*);
        const char* text;
        std::vector<ImageAt> images;
    };
    // A digit's image is its family's zero plus the digit, and the advance belongs to the family.
    // Count digits start at 5360 and are 16 wide, so "18頭" gives 5361 at 0, 5368 at 16 and 頭 at
    // 32. Medium digits start at 5071 and advance by 12. A space draws nothing but still advances,
    // which puts the 4 of " 42" at column 8.
    const Case cases[] = {
        {DrawRankGlyphText, "(12位)", {{5734, 0, 0}, {5725, 8, 0}, {5726, 16, 0}, {5739, 24, 0}, {5735, 40, 0}}},
        {DrawRankGlyphText, "3勝", {{5727, 0, 0}, {5741, 8, 0}}},
        {DrawRecordGlyphText, "12戦 3勝", {{5748, 0, 0}, {5749, 16, 0}, {5757, 32, 0}, {5750, 72, 0}, {5758, 88, 0}}},
        {DrawSignedDigitGlyphs, "＋(5)－±", {{5743, 0, 0}, {5734, 8, 0}, {5729, 16, 0}, {5735, 24, 0}, {5742, 32, 0}, {5744, 40, 0}}},
        {DrawSmallDigitGlyphs, " 42", {{5763, 8, 0}, {5761, 16, 0}}},
        {DrawMediumDigitGlyphs, "907", {{5080, 0, 0}, {5071, 12, 0}, {5078, 24, 0}}},
        {DrawCountGlyphText, "18頭", {{5361, 0, 0}, {5368, 16, 0}, {5370, 32, 0}}},
        {DrawMoneyGlyphText, "7千円", {{5731, 0, 0}, {5736, 8, 0}, {5738, 24, 0}}},
    };
    for (const Case& c : cases) {
        Wipe();
        c.draw(Sheet(), 50, 60, c.text);
        std::vector<ImageAt> at;
        for (ImageAt i : c.images) at.push_back({i.image, 50 + i.x, 60});
        ExpectImages(at, c.text);
    }
}

TEST_F(PanelDrawing, StarsFillInQuarterSteps)
{
    // A star without an image is -1, both for stars not yet reached and for values outside 0 to
    // 100.
    struct Case {
        int32_t value;
        int32_t stars[5];
    };
    // 55: the third star's quarter step 3 is the full star's own image.
    const Case cases[] = {
        {0, {-1, -1, -1, -1, -1}},   {1, {811, -1, -1, -1, -1}},    {20, {814, -1, -1, -1, -1}},
        {45, {814, 818, 820, -1, -1}}, {55, {814, 818, 822, -1, -1}}, {59, {814, 818, 822, -1, -1}},
        {60, {814, 818, 822, -1, -1}}, {61, {814, 818, 822, 823, -1}}, {100, {814, 818, 822, 826, 830}},
        {101, {-1, -1, -1, -1, -1}}, {-1, {-1, -1, -1, -1, -1}},
    };
    // A star covers 20 points and has four images in a row from 811 + 4k. With r = value - 20k the
    // expected image is that base plus r / 5, held at 3, and -1 when r is 0 or less. For 45 the
    // third star has r = 5, so 819 + 1 = 820; for 61 the fourth has r = 1, so 823.
    for (const Case& c : cases)
        for (int k = 0; k < 5; ++k) EXPECT_EQ(StarImage(c.value, k), c.stars[k]) << c.value << " star " << k;
    EXPECT_EQ(StarImage(55, 2), StarImage(60, 2));

    // The rating also draws image 36, eight rows below the call's y. The stars start 57 columns to
    // the right and stand 32 apart.
    DrawStarRating(Sheet(), 40, 40, 45);
    ExpectImages({{36, 40, 48}, {814, 97, 40}, {818, 129, 40}, {820, 161, 40}}, "45");
    Wipe();
    // A value out of range must suppress image 36 as well as the stars, so the area checked covers
    // both.
    DrawStarRating(Sheet(), 40, 40, 101);
    EXPECT_TRUE(Blank(40, 40, 300, 60));
}

TEST_F(PanelDrawing, AgeAndSexMarks)
{
    // For a person the style flag picks the pair of sex marks, 5653 and 5654 or 5655 and 5656, and
    // the sex flag picks within the pair.
    struct Case {
        int32_t age, sexFlag, styleFlag;
        std::vector<ImageAt> images;
    };
    // An age's image is 5551 plus the age: 30 gives 5581 and 99 gives 5650. With an age of -1 no
    // number is drawn and the sex mark moves from column 24 to the call's x.
    const Case person[] = {
        {30, 0, 1, {{5581, 0, 0}, {5653, 24, 0}}},  // a male jockey
        {30, 1, 1, {{5581, 0, 0}, {5654, 24, 0}}},
        {-1, 0, 0, {{5655, 0, 0}}},  // owners and trainers without an age
        {-1, 1, 0, {{5656, 0, 0}}},
        {99, 1, 0, {{5650, 0, 0}, {5656, 24, 0}}},
    };
    for (const Case& c : person) {
        Wipe();
        DrawPersonAgeSexMark(Sheet(), 200, 200, c.age, c.sexFlag, c.styleFlag);
        std::vector<ImageAt> at;
        for (ImageAt i : c.images) at.push_back({i.image, 200 + i.x, 200});
        ExpectImages(at, "person " + std::to_string(c.age) + "/" + std::to_string(c.sexFlag));
    }
    // The ages use the same images as for persons, so 5 gives 5556. Age 1 has no number: one image
    // at column 8 stands for age and sex together. The single digit 2 has places of its own, at
    // column 8 and one row up, with its sex mark at 26 instead of 24.
    const Case horse[] = {
        {1, 0, 0, {{5657, 8, 0}}},
        {1, 2, 0, {{5658, 8, 0}}},
        {2, 1, 0, {{5553, 8, -1}, {5652, 26, 0}}},
        {5, 0, 0, {{5556, 0, 0}, {5651, 24, 0}}},
        {5, 2, 0, {{5556, 0, 0}}},  // a gelding has no sex mark
    };
    for (const Case& c : horse) {
        Wipe();
        DrawHorseAgeSexMark(Sheet(), 200, 200, c.age, c.sexFlag);
        std::vector<ImageAt> at;
        // Here y comes from the table as well, because the number of a two-year-old sits one row
        // above the call.
        for (ImageAt i : c.images) at.push_back({i.image, 200 + i.x, 200 + i.y});
        ExpectImages(at, "horse " + std::to_string(c.age) + "/" + std::to_string(c.sexFlag));
    }
    // The case above finds the gelding's number but would not notice an extra mark, so the mark's
    // place is checked for being empty.
    Wipe();
    DrawHorseAgeSexMark(Sheet(), 200, 200, 5, 2);
    EXPECT_TRUE(Blank(224, 200, 24, 16));
}

TEST_F(PanelDrawing, MarksFollowTheirTablesAndRefuseOthers)
{
    // The index goes straight to the draw function, which must refuse a value outside its table
    // without drawing.
    struct Case {
        void (*draw)(Canvas*, int32_t, int32_t, int32_t);
        int32_t index, image;  // -1: nothing drawn
    };
    // The cases take the ends of the tables and the indexes just past them, such as coat 9 and 10.
    // The images do not simply follow the index: coat 7 gives 5243, not 5237 + 7, and the style
    // marks count down from 5248 at 0 to 5245 at 3. New entries have to be checked against the
    // table, not worked out from a neighbour.
    const Case cases[] = {
        {DrawCoatColourMark, 0, 5237},  {DrawCoatColourMark, 7, 5243},   {DrawCoatColourMark, 9, 5244},
        {DrawCoatColourMark, 10, -1},   {DrawCoatColourMark, -1, -1},    {DrawStyleMark, 0, 5248},
        {DrawStyleMark, 3, 5245},       {DrawStyleMark, 4, -1},          {DrawRaceClassMark, 6, 4967},
        {DrawRaceClassMark, 7, -1},     {DrawConditionMark, 0, 5339},    {DrawDistanceAptitudeMark, 5, 5346},
        {DrawDistanceAptitudeMark, 8, 5345}, {DrawDistanceAptitudeMark, 9, -1}, {DrawSurfaceAptitudeMark, 1, 5351},
        {DrawTemperamentMark, 3, 5352}, {DrawGrowthTypeMark, 3, 5359},  {DrawGrowthTypeMark, 4, -1},
        {DrawBirthCountryMark, 0, 5710}, {DrawBirthCountryMark, 6, 5711}, {DrawBirthCountryMark, 9, -1},
    };
    for (const Case& c : cases) {
        Wipe();
        c.draw(Sheet(), 300, 300, c.index);
        if (c.image < 0) EXPECT_TRUE(Blank(300, 300, 16, 16)) << c.index;
        else EXPECT_TRUE(ShowsImage(*back_, c.image, 300, 300, true)) << c.index;
    }
}

TEST_F(PanelDrawing, TintedIconsAndDigitsTakeTheirColours)
{
    // The set decides the colour and the icon decides the shape. Sets run from 0 to 3 and icons
    // from 0 to 17.
    struct Case {
        int32_t set, icon;
        uint16_t colour;
    };
    const Case cases[] = {{0, 0, 0x4843}, {1, 1, 0x5980}, {2, 2, 0x4620}, {3, 3, 0x0421}, {3, 17, 0x0421}};
    for (const Case& c : cases) {
        Wipe();
        DrawTintedIcon(Sheet(), 10, 10, c.set, c.icon);
        // Comparing the whole set of colours proves two things at once: the icon has some pixels
        // in its set's colour, and neither the key colour nor another shade gets through.
        std::set<uint16_t> seen;
        for (uint16_t p : Pixels(10, 10, 16, 16)) seen.insert(p);
        EXPECT_EQ(seen, (std::set<uint16_t>{kPaper, c.colour})) << c.set << "/" << c.icon;
    }
    Wipe();
    // One index too high in the set, then one too high in the icon. Both draws must leave the
    // paper untouched, so a single check serves the two.
    DrawTintedIcon(Sheet(), 10, 10, 4, 0);
    DrawTintedIcon(Sheet(), 10, 10, 0, 18);
    EXPECT_TRUE(Blank(10, 10, 16, 16));

    Wipe();
    DrawTintedDigitGlyphs(Sheet(), 10, 10, "0-");
    // The picture of "0" is read straight from the cache as the reference. Its key pixels must
    // turn into 0x7025, its zero pixels must let the paper through, and other pixels keep their
    // own colour.
    std::vector<uint16_t> zero(16 * 28);
    g_ImageCache.CopyImagePixels(5089, zero.data());
    const std::vector<uint16_t> drawn = Pixels(10, 10, 16, 28);
    size_t keys = 0;
    for (size_t i = 0; i < zero.size(); ++i) {
        if (zero[i] == kKeyColour) ++keys;
        EXPECT_EQ(drawn[i], zero[i] == kKeyColour ? 0x7025 : zero[i] == 0 ? kPaper : zero[i]) << i;
    }
    // Without this count the loop would also pass on an image that has no key pixels, and the tint
    // would go untested.
    EXPECT_GT(keys, 20u);
    EXPECT_FALSE(Blank(26, 10, 16, 28));  // the minus
}

TEST_F(PanelDrawing, MeasureTextBlockCountsColumnsAndLines)
{
    // Columns are those of the widest line, with two for a full-width character and one for a
    // half-width kana. Lines are the line breaks plus one. The result is 0 when no line has a
    // column, so "\n" measures 0 columns and 2 lines and returns 0.
    struct Case {
        const char* text;
        int32_t columns, lines;
        int result;
    };
    const Case cases[] = {
        {"", 0, 1, 0}, {"abc", 3, 1, 1}, {"馬主\nab", 4, 2, 1}, {"a\n\nabcde", 5, 3, 1},
        {"ｱｲｳ", 3, 1, 1}, {"\n", 0, 2, 0}, {"ｱ馬", 3, 1, 1},
    };
    for (const Case& c : cases) {
        // Starting at -1, which no case expects, shows up a call that leaves its outputs
        // unwritten, even for the empty text.
        int32_t columns = -1, lines = -1;
        EXPECT_EQ(MeasureTextBlock(c.text, &columns, &lines), c.result) << c.text;
        EXPECT_EQ(columns, c.columns) << c.text;
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

// The outlined forms against the plain text: the letters in the text colour, the ring of eight
// neighbours (and for the shadow form three pixels below) in the outline colour, nothing else.
TEST_F(PanelDrawing, OutlineRingAndShadowAroundTheLetters)
{
    // Two colours that differ from each other and from the paper let every pixel be told apart as
    // letter, outline or ground.
    constexpr uint16_t kText = 0x7FFF, kOutline = 0x0421;
    const int x = 20, y = 20, w = 60, h = 30;
    // The plain text is printed first, and its pixels become the mask from which the expected
    // outline is built. The outlined forms must put their letters on exactly these pixels.
    Sheet()->SetTextColour(4, kText, 0);
    Sheet()->PrintText(x, y, "AB", 0xFFFF);
    std::set<std::pair<int, int>> letters;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (Pixel(x + i, y + j) == kText) letters.insert({i, j});
    // With an empty mask the expected picture would be bare paper, and the comparison would prove
    // nothing about the outline.
    ASSERT_FALSE(letters.empty());

    for (bool shadow : {false, true}) {
        Wipe();
        (shadow ? DrawOutlinedShadowText : DrawOutlinedText)(Sheet(), x, y, "AB", kText, kOutline);
        // A letter pixel at (5,7) adds columns 4 to 6 of rows 6 to 8, and for the shadow form also
        // (5,9), (6,9) and (7,9). Letter pixels get into the ring too, which does no harm because
        // the comparison asks for letters first.
        std::set<std::pair<int, int>> ring;
        for (auto [i, j] : letters) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) ring.insert({i + dx, j + dy});
            if (shadow)
                for (int dx = 0; dx <= 2; ++dx) ring.insert({i + dx, j + 2});
        }
        // The scan starts three pixels above and to the left of the text, so that an outline
        // reaching too far on those sides is caught too.
        for (int j = -3; j < h; ++j)
            for (int i = -3; i < w; ++i) {
                const uint16_t expected = letters.count({i, j}) ? kText : ring.count({i, j}) ? kOutline : kPaper;
                // ASSERT stops at the first wrong pixel; a shifted outline would otherwise report
                // hundreds of them.
                ASSERT_EQ(Pixel(x + i, y + j), expected) << "shadow " << shadow << " at " << i << "," << j;
            }
    }
}

TEST_F(PanelDrawing, WithoutItsWorkBlockNothingIsDrawn)
{
    // The functions take different arguments, so each is wrapped in a lambda without captures,
    // which converts to the plain pointer in the case.
    struct Case {
        const char* what;
        void (*draw)(Canvas*);
    };
    const Case cases[] = {
        {"outlined", [](Canvas* c) { DrawOutlinedText(c, 10, 10, "Horse", 0x7FFF, 0x0421); }},
        {"outlined shadow fit", [](Canvas* c) { DrawOutlinedShadowTextFit(c, 10, 10, "ウマ", 2, 0x7FFF, 0x0421); }},
        {"gradient", [](Canvas* c) { DrawGradientGlyphText(c, 10, 10, "ダービー"); }},
        {"tinted icon", [](Canvas* c) { DrawTintedIcon(c, 10, 10, 0, 0); }},
        {"tinted digits", [](Canvas* c) { DrawTintedDigitGlyphs(c, 10, 10, "12"); }},
    };
    for (const Case& c : cases) {
        Wipe();
        // The failure is set right before the draw and taken back right after it, so that it
        // cannot reach the reading of the pixels, the next case or a later test.
        MemoryBlock::FailAllocation(1);
        c.draw(Sheet());
        MemoryBlock::FailAllocation(0);
        // The area reaches well past the draws at (10,10), so a partly drawn text would show as
        // well.
        EXPECT_TRUE(Blank(0, 0, 200, 60)) << c.what;
    }
}

TEST_F(PanelDrawing, GradientGlyphsByCharacter)
{
    // The code is a Shift-JIS character, with the lead byte high for two-byte ones. A space has a
    // width but no image; a character without a glyph has -1 for both, which the text drawing
    // tells apart.
    struct Case {
        uint32_t code;
        int32_t image, width;
    };
    // The cases sit at the ends of the runs and at the gap within the katakana. Shift-JIS has no
    // trail byte 0x7F, so 0x837E gives 5213 and 0x8380 follows directly with 5214. Plain
    // subtraction across the gap would be one image off from there on. The narrow letters are
    // listed because their widths differ from the usual 16.
    const Case cases[] = {
        {0x8340, 5151, 24}, {0x837E, 5213, 24}, {0x8380, 5214, 24}, {0x8396, 5236, 24}, {0x824F, 5089, 16},
        {0x8258, 5098, 16}, {0x815B, 5086, 24}, {0xEBBC, 5082, 24}, {0xEBBE, 5084, 24}, {'A', 5099, 16},
        {'I', 5107, 10},    {'Z', 5124, 16},    {'a', 5125, 16},    {'f', 5130, 14},    {'i', 5133, 10},
        {'l', 5136, 10},    {'t', 5144, 14},    {'z', 5150, 16},    {'\'', 5088, 10},   {'.', 5085, 10},
        {'-', 5087, 16},    {' ', -1, 16},      {0x82A0, -1, -1},   {'!', -1, -1},
    };
    for (const Case& c : cases) {
        const GradientGlyph g = GradientGlyphOf(c.code);
        EXPECT_EQ(g.image, c.image) << std::hex << c.code;
        EXPECT_EQ(g.width, c.width) << std::hex << c.code;
        // Every glyph image is as wide as its advance and 28 rows high.
        int32_t w = 0, h = 0;
        if (c.image >= 0) {
            // A size of 0 means that the image could not be found, and the comparisons below would
            // then be meaningless.
            ASSERT_NE(g_ImageCache.GetImageSize(c.image, &w, &h), 0u);
            EXPECT_EQ(w, c.width) << c.image;
            EXPECT_EQ(h, kGradientGlyphRows) << c.image;
        }
    }
}

// A character with a closed bowl keeps it open in its glyph image: clear pixels inside the
// letter that no clear path joins to the image's border. Bold strokes in the 16-pixel digit
// images filled the bowl of ０, so a provisional name ending in ００ read as two gold blobs.
TEST_F(PanelDrawing, GradientGlyphsKeepTheirBowlsOpen)
{
    const char* const bowls[] = {"０", "６", "８", "９", "B", "D", "O", "P", "Q", "R", "a", "b", "d", "e", "o", "p", "q"};
    for (const char* text : bowls) {
        const auto* b = reinterpret_cast<const uint8_t*>(text);  // one Shift-JIS character
        // "０" is the bytes 82 4F and becomes 0x824F, image 5089. For "B" the second byte is the
        // string's terminator, so the first byte alone is the code. This needs the literals to be
        // compiled as Shift-JIS.
        const int32_t image = GradientGlyphOf(b[1] ? uint32_t(b[0]) << 8 | b[1] : b[0]).image;
        int32_t w = 0, h = 0;
        ASSERT_NE(g_ImageCache.GetImageSize(image, &w, &h), 0u) << text;
        std::vector<uint16_t> px(size_t(w) * size_t(h));
        g_ImageCache.CopyImagePixels(image, px.data());
        // Flood the clear pixels from the border; the clear ones left are inside a bowl.
        std::vector<char> outside(px.size(), 0);
        std::vector<int> todo;
        // The fill starts from the clear pixels on all four edges, since the ground around a
        // letter may be split into parts that do not meet.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) && px[size_t(y * w + x)] == 0) todo.push_back(y * w + x);
        while (!todo.empty()) {
            const int at = todo.back();
            todo.pop_back();
            // A pixel can be pushed several times by its neighbours. Skipping those already marked
            // is what makes the loop end, and skipping inked ones keeps the fill from crossing a
            // stroke.
            if (outside[size_t(at)] || px[size_t(at)] != 0) continue;
            outside[size_t(at)] = 1;
            const int x = at % w, y = at / w;
            // Only the four direct neighbours are followed, so strokes that touch at a corner
            // still close a bowl. The tests on x and y keep the index from running into the next
            // row or out of the image.
            if (x > 0) todo.push_back(at - 1);
            if (x < w - 1) todo.push_back(at + 1);
            if (y > 0) todo.push_back(at - w);
            if (y < h - 1) todo.push_back(at + w);
        }
        int inside = 0;
        for (size_t k = 0; k < px.size(); ++k) inside += px[k] == 0 && !outside[k];
        EXPECT_GT(inside, 0) << text << " (image " << image << ")";
    }
}

TEST_F(PanelDrawing, GradientTextLeavesASpaceAndRepeatsUnknownCharacters)
{
    // A, the space and B advance by 16 each, so B starts at 132 and the text ends at 148.
    DrawGradientGlyphText(Sheet(), 100, 100, "A B");
    EXPECT_FALSE(Blank(100, 100, 16, 28));
    EXPECT_TRUE(Blank(116, 100, 16, 28));
    EXPECT_FALSE(Blank(132, 100, 16, 28));
    EXPECT_TRUE(Blank(148, 100, 40, 28));
    // An unknown character takes the previous glyph and width; none at the start.
    Wipe();
    // The first "!" has nothing to repeat and takes no width, so A lands at 100. The second
    // repeats A at 116, and nothing follows from 132 on.
    DrawGradientGlyphText(Sheet(), 100, 200, "!A!");
    EXPECT_FALSE(Blank(100, 200, 16, 28));
    EXPECT_FALSE(Blank(116, 200, 16, 28));
    EXPECT_TRUE(Blank(132, 200, 40, 28));
}

// The block holds the texture as it is (672 x 28) and one glyph, and every key pixel of a
// glyph shows the texture's pixel of its row and shifted column.
TEST_F(PanelDrawing, GradientBlockFitsTheTextureAndFillsKeysFromIt)
{
    int32_t tw = 0, th = 0;
    ASSERT_NE(g_ImageCache.GetImageSize(kGradientTexture, &tw, &th), 0u);
    EXPECT_EQ(tw, kGradientTextureWidth);
    EXPECT_EQ(th, kGradientGlyphRows);
    std::vector<uint32_t> sizes;
    // The observer writes to a local vector by reference, so it has to be removed before this test
    // returns. It is taken off right after the draw, which also keeps later allocations out of the
    // list.
    MemoryBlock::SetAllocationObserver([&](const MemoryBlock&, uint32_t size) { sizes.push_back(size); });
    // The virtual clock stands still while nothing waits: the shift is the one of this tick.
    const int32_t e = tw - int32_t((plat::GetTickCount() / 5) % uint32_t(tw));
    DrawGradientGlyphText(Sheet(), 10, 10, "W");
    MemoryBlock::SetAllocationObserver(nullptr);
    // One allocation of 38976 bytes: 672 x 28 pixels of two bytes make 37632, and a glyph of the
    // widest advance, 24 x 28 x 2, adds 1344. W is only 16 wide, so the room for the glyph does
    // not depend on the text.
    EXPECT_EQ(sizes, std::vector<uint32_t>{38976});

    std::vector<uint16_t> texture(size_t(tw) * th), glyph(16 * 28);
    g_ImageCache.CopyImagePixels(kGradientTexture, texture.data());
    g_ImageCache.CopyImagePixels(5121, glyph.data());  // W
    const std::vector<uint16_t> drawn = Pixels(10, 10, 16, 28);
    int keys = 0;
    for (int r = 0; r < 28; ++r)
        for (int i = 0; i < 16; ++i) {
            const uint16_t g = glyph[r * 16 + i];
            // Shown column i takes texture column (i + e) % tw, and e drops by one every 5 ticks.
            // At tick 50 the shift is 10 and e is 662, so column 0 shows texture column 662 and
            // column 10 wraps round to 0. Counting down from tw keeps the sum from going negative.
            const uint16_t expected = g == kKeyColour ? texture[r * tw + (i + e) % tw] : g ? g : kPaper;
            keys += g == kKeyColour;
            EXPECT_EQ(drawn[r * 16 + i], expected) << r << "," << i;
        }
    // Makes sure that enough key pixels were compared with the texture, not just edge and ground.
    EXPECT_GT(keys, 30);
}

TEST_F(PanelDrawing, IconRowsStopAtTheirImages)
{
    // The icons stand 32 columns apart, so three of them end at 106 and the place of a fourth must
    // be empty.
    DrawSkillIcons(Sheet(), 10, 10, 3);
    ExpectImages({{860, 10, 10}, {861, 42, 10}, {862, 74, 10}}, "skills");
    EXPECT_TRUE(Blank(106, 10, 64, 28));
    Wipe();
    // Asking for 9 draws no more than the five images from 855 to 859. The last stands at 10 + 4 x
    // 32 = 138, and the blank check starts where a sixth would.
    DrawManagerSkillIcons(Sheet(), 10, 10, 9);
    ExpectImages({{855, 10, 10}, {859, 138, 10}}, "manager skills");
    EXPECT_TRUE(Blank(170, 10, 64, 28));
    Wipe();
    // The argument is not a number of icons: 7499 gives two, 16 columns apart.
    DrawTrophyIcons(Sheet(), 10, 10, 7499);
    ExpectImages({{835, 10, 10}, {836, 26, 10}}, "trophies");
    EXPECT_TRUE(Blank(42, 10, 32, 48));
}

// ---- Sheets for a person to look at -----------------------------------------------------------

TEST_F(PanelDrawing, TextSheet)
{
    constexpr uint16_t kGround = 0x294A;
    Canvas* c = Sheet();
    // The sheet gets a ground colour of its own, so the checks at the end compare with kGround and
    // not with the fixture's paper.
    c->FillRect(0, 0, 800, 600, 0, 0, kGround);
    // Each text in its place with both of its colours; a fitted text cut at its width.
    struct Item {
        const char* what;
        Rect at;
        uint16_t text, edge;
    };
    // The rectangles belong to the draws just below and have to move with them. They start one
    // pixel above and to the left of the outlined texts to take in the ring, and the fitted ones
    // are as wide as their bytes at 8 pixels each plus a margin for the outline.
    std::vector<Item> items = {{"shadowed", Rect(8, 6, 300, 20), 0x7FFF, 0x0421},
                               {"outlined", Rect(7, 27, 250, 20), 0x7FE0, 0x0010},
                               {"outlined with a shadow, two lines", Rect(299, 27, 240, 44), 0x7FFF, 0x5000},
                               {"outlined, fitted to 12 bytes", Rect(7, 49, 12 * 8 + 2, 20), 0x7FFF, 0x0421},
                               {"outlined with a shadow, fitted to 20 bytes", Rect(299, 69, 20 * 8 + 4, 24), 0x03FF, 0x0421}};
    DrawShadowedText(c, 8, 6, "影付き文字 DrawShadowedText", 0x7FFF, 0x0421);
    DrawOutlinedText(c, 8, 28, "縁取り文字 Outlined", 0x7FE0, 0x0010);
    DrawOutlinedShadowText(c, 300, 28, "縁取り影付き\n二行目も", 0x7FFF, 0x5000);
    // Twelve bytes are six full-width characters, so the rest of this name is cut. The next text
    // is only 14 bytes long and fits its 20 whole.
    DrawOutlinedTextFit(c, 8, 50, "サラブレッドステークス", 12, 0x7FFF, 0x0421);
    DrawOutlinedShadowTextFit(c, 300, 70, "ダービー１２３", 20, 0x03FF, 0x0421);
    PrintTextFitAt(c, 560, 6, "カタカナ１２３ー", 8);
    // The title text in each horizontal font of the table.
    static const int kFonts[] = {6, 10, 2, 13, 9, 4, 14, 8, 7, 15, 11};
    std::vector<Rect> titles;
    int y = 96;
    for (int font : kFonts) {
        // The font is selected just to measure its height and then put back, so DrawTitleText
        // starts from the default font and must do its own selecting.
        SelectFont(font);
        const int h = GetGlyphHeight();
        RestoreDefaultFont();
        // Titles stop before row 470 to leave the rows from 490 to the alphabets. The later check
        // for at least eight titles keeps this break from hiding most of the fonts.
        if (y + h > 470) break;
        char text[64];
        std::snprintf(text, sizeof text, "%d: 有馬記念 Title", font);
        DrawTitleText(c, 8, y, text, font);
        titles.push_back(Rect(8, y, 400, h));
        y += h + 6;
    }
    // A gradient name at three ticks: the sheen moves between them.
    for (int k = 0; k < 3; ++k) {
        DrawGradientGlyphText(c, 420, 180 + 40 * k, "サイレンスダービー");
        DrawGradientGlyphText(c, 420, 440 + 40 * k, "Deep Impact.'０５");
        // The clock moves only while something waits. Without this pause the three passes would
        // show the same sheen, and the comparisons below would fail.
        Pump(400);
    }
    // Every Latin letter.
    const char* const letters[2] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"};
    for (int row = 0; row < 2; ++row) DrawGradientGlyphText(c, 8, 490 + 40 * row, letters[row]);
    // Saved before the checks, so the picture is there to look at even when one of them fails.
    SaveFrame("helpers_text");

    auto has = [&](const Rect& r, uint16_t colour) {
        for (int j = r.y; j < r.y + r.h; ++j)
            for (int i = r.x; i < r.x + r.w; ++i)
                if (Pixel(i, j) == colour) return true;
        return false;
    };
    auto bare = [&](const Rect& r) { return Pixels(r.x, r.y, r.w, r.h) == std::vector<uint16_t>(size_t(r.w * r.h), kGround); };
    for (const Item& i : items) {
        EXPECT_TRUE(has(i.at, i.text)) << i.what;
        EXPECT_TRUE(has(i.at, i.edge)) << i.what;
    }
    EXPECT_TRUE(bare(Rect(8 + 12 * 8 + 2, 52, 100, 16)));  // the cut of 12 bytes
    EXPECT_FALSE(bare(Rect(560, 6, 8 * 8, 20)));
    EXPECT_TRUE(bare(Rect(560 + 8 * 8 + 1, 6, 100, 20)));  // the cut of 8 bytes
    ASSERT_GE(titles.size(), 8u);
    for (const Rect& t : titles) EXPECT_FALSE(bare(t)) << t.y;
    // The name has nine characters of 24 columns. The same text at two ticks must differ, which is
    // how the moving sheen shows itself.
    EXPECT_NE(Pixels(420, 180, 9 * 24, 28), Pixels(420, 220, 9 * 24, 28));
    EXPECT_NE(Pixels(420, 220, 9 * 24, 28), Pixels(420, 260, 9 * 24, 28));

    // Each letter whole in its image: its texture (the bright fill) inside the dark edge, never
    // on the image's outer columns or rows; the stems of M, W, m and w apart, not one block.
    auto bright = [&](int x, int y) { return (Pixel(x, y) >> 10 & 31) >= 20; };
    // A pixel counts as bright when the top five-bit channel of its 15-bit colour is at least 20
    // of 31, which separates the fill from the dark edge.
    for (int row = 0; row < 2; ++row) {
        int x = 8;
        const int top = 490 + 40 * row;
        for (const char* l = letters[row]; *l; ++l) {
            SCOPED_TRACE(std::string(1, *l));
            const int w = GradientGlyphOf(uint32_t(*l)).width;
            int fill = 0, mostStems = 0;
            for (int j = top; j < top + kGradientGlyphRows; ++j) {
                int stems = 0;
                for (int i = x; i < x + w; ++i) {
                    fill += bright(i, j);
                    // A stem is counted where a bright pixel follows one that is not, so the count
                    // is the number of separate bright runs in a row. At the letter's first column
                    // the left neighbour belongs to the letter before.
                    stems += bright(i, j) && !bright(i - 1, j);
                    if (i == x || i == x + w - 1 || j == top || j == top + kGradientGlyphRows - 1) {
                        EXPECT_FALSE(bright(i, j)) << "cut at " << i - x << "," << j - top;
                    }
                }
                // The strokes of these letters join in some rows, so the best row decides. A
                // letter filled to one block would never get beyond one run.
                mostStems = std::max(mostStems, stems);
            }
            EXPECT_GT(fill, 20);
            if (std::strchr("MWmw", *l)) {
                EXPECT_GE(mostStems, 3);
            }
            // The advance has to match the one used in drawing, or the letters after this one
            // would be checked at the wrong columns.
            x += w;
        }
    }
}

TEST_F(PanelDrawing, GlyphSheet)
{
    Canvas* c = Sheet();
    // Where each helper drew: the sheet shows every one of them.
    std::vector<std::pair<std::string, Rect>> drawn;
    // Records where something was drawn, for the one check after the sheet is saved. A helper
    // added here without a call to this is shown but not tested.
    auto at = [&](const std::string& what, int32_t x, int32_t y, int32_t w = 12, int32_t h = 12) { drawn.push_back({what, Rect(x, y, w, h)}); };
    for (int v = 0; v <= 100; v += 5) {
        const int k = v / 5;
        // The 21 values go in three columns, 264 apart, with rows 40 apart: 45 is the tenth, so
        // column 0 of the fourth row. At 0 there is no star, and it is image 36 that keeps the
        // recorded area from being blank.
        DrawStarRating(c, 8 + 264 * (k % 3), 4 + 40 * (k / 3), v);
        at("stars " + std::to_string(v), 8 + 264 * (k % 3), 4 + 40 * (k / 3), 80, 16);
        char text[16];
        std::snprintf(text, sizeof text, "%3d", v);
        DrawSmallDigitGlyphs(c, 8 + 264 * (k % 3) + 20, 4 + 40 * (k / 3) + 28, text);
        at("small digits " + std::to_string(v), 8 + 264 * (k % 3) + 20, 4 + 40 * (k / 3) + 28, 30, 10);
    }
    const int32_t amounts[] = {123456, 5000, 0, 9999999};
    for (int i = 0; i < 4; ++i) {
        DrawMoneyGlyphs(c, 8 + 120 * i, 300, amounts[i]);
        at("money " + std::to_string(amounts[i]), 8 + 120 * i, 300, 110, 16);
    }
    DrawRankGlyphText(c, 500, 300, "( 3位) 12勝");
    at("rank", 500, 300, 120);
    DrawRecordGlyphText(c, 8, 324, "12戦 5勝");
    at("record", 8, 324, 120);
    DrawCountGlyphText(c, 200, 324, "18頭");
    at("count", 200, 324, 60);
    DrawSignedDigitGlyphs(c, 300, 324, "＋12 －3 ±0 (4)");
    at("signed digits", 300, 324, 150);
    DrawMediumDigitGlyphs(c, 460, 324, "0123456789");
    at("medium digits", 460, 324, 120);
    DrawAgeGlyphs(c, 600, 324, 15);
    at("age", 600, 324, 40);
    DrawTintedDigitGlyphs(c, 680, 300, "-42");
    at("tinted digits", 680, 300, 60, 28);
    for (int age = 1; age <= 6; ++age)
        for (int sex = 0; sex < 2; ++sex) {
            DrawHorseAgeSexMark(c, 8 + 50 * (age - 1) + 300 * sex, 356, age, sex);
            at("horse age and sex " + std::to_string(age) + "/" + std::to_string(sex), 8 + 50 * (age - 1) + 300 * sex, 356, 40, 16);
        }
    for (int f = 0; f < 4; ++f) {
        // The four passes are age 42 with style flag 1, then no age with style flag 0, each with
        // both sex flags.
        DrawPersonAgeSexMark(c, 620 + 44 * (f % 4), 380, f < 2 ? 42 : -1, f % 2, f < 2);
        at("person age and sex " + std::to_string(f), 620 + 44 * (f % 4), 380, 40, 16);
    }
    for (int set = 0; set < 4; ++set)
        for (int icon = 0; icon < 18; ++icon) {
            DrawTintedIcon(c, 8 + 20 * icon, 380 + 20 * set, set, icon);
            at("tinted icon " + std::to_string(set) + "/" + std::to_string(icon), 8 + 20 * icon, 380 + 20 * set, 16, 16);
        }
    using Mark = void (*)(Canvas*, int32_t, int32_t, int32_t);
    // The number beside a function is how many indexes it is drawn for, from 0 up. One too many
    // would leave a blank place and fail the check at the end, so it must follow the function's
    // table.
    const std::pair<Mark, int> marks[] = {{DrawCoatColourMark, 10}, {DrawStyleMark, 4},       {DrawRaceClassMark, 7},
                                          {DrawConditionMark, 4},   {DrawDistanceAptitudeMark, 9}, {DrawSurfaceAptitudeMark, 3},
                                          {DrawTemperamentMark, 4}, {DrawGrowthTypeMark, 4},  {DrawBirthCountryMark, 9}};
    int y = 470;
    int x = 8;
    int family = 0;
    for (const auto& [draw, n] : marks) {
        for (int i = 0; i < n; ++i) {
            draw(c, x + 20 * i, y, i);
            at("mark " + std::to_string(family) + "/" + std::to_string(i), x + 20 * i, y, 16, 16);
        }
        ++family;
        x += 20 * n + 12;
        // The fifth family pushes x to 748, past 560, so the sixth starts a new row at column 8,
        // 24 rows down.
        if (x > 560) x = 8, y += 24;
    }
    DrawSkillIcons(c, 400, 520, 5);
    at("skill icons", 400, 520, 100, 16);
    DrawManagerSkillIcons(c, 400, 552, 5);
    at("manager skill icons", 400, 552, 100, 16);
    DrawTrophyIcons(c, 600, 470, 20000);
    at("trophies", 600, 470, 100, 16);
    SaveFrame("helpers_glyphs");
    for (const auto& [what, r] : drawn) EXPECT_FALSE(Blank(r.x, r.y, r.w, r.h)) << what;
    // The stars grow with their value.
    EXPECT_NE(Pixels(8, 4, 80, 16), Pixels(8 + 264, 4, 80, 16));
}

}  // namespace

// The place glyphs of the goings after the first are underlined across the whole number, below
// it and apart from it: a mark only the digit's width under it read as part of the digit (a dot
// under 2 made a ?, under 1 a !). Every place of every going, drawn as the record rows draw it.
TEST_F(PanelDrawing, PlaceGlyphsAreUnderlinedByTheirGoingApartFromTheNumber)
{
    // Set 0 draws the number without an underline, so it serves as the reference for the other
    // three sets.
    for (int32_t place = 0; place < 18; ++place) {
        Wipe();
        DrawTintedIcon(Sheet(), 10, 10, 0, place);
        const std::vector<uint16_t> plain = Pixels(10, 10, 16, 16);
        // The starting values lie outside the 16 x 16 cell, so an empty icon leaves right below
        // left and the ASSERT fails. The rows are read from top to bottom, so the last one with
        // ink is the bottom.
        int32_t left = 16, right = -1, bottom = -1;
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x)
                if (plain[size_t(y * 16 + x)] != kPaper) left = std::min(left, x), right = std::max(right, x), bottom = y;
        ASSERT_GE(right, left) << place;
        for (int32_t set = 1; set < 4; ++set) {
            SCOPED_TRACE(std::to_string(set) + "/" + std::to_string(place + 1));
            Wipe();
            DrawTintedIcon(Sheet(), 10, 10, set, place);
            const std::vector<uint16_t> marked = Pixels(10, 10, 16, 16);
            // These limits cover only the ink that the reference does not have. Without an
            // underline markLeft stays 16 and markRight -1, and the two width checks fail.
            int32_t markLeft = 16, markRight = -1, markTop = 16;
            for (int32_t y = 0; y < 16; ++y)
                for (int32_t x = 0; x < 16; ++x) {
                    const size_t i = size_t(y * 16 + x);
                    if (plain[i] != kPaper) {
                        // Only ink is asked for, not the same colour, because each set draws in
                        // its own.
                        EXPECT_NE(marked[i], kPaper) << "the number is whole at " << x << "," << y;
                    }
                    if (plain[i] == kPaper && marked[i] != kPaper)
                        markLeft = std::min(markLeft, x), markRight = std::max(markRight, x), markTop = std::min(markTop, y);
                }
            // With the number's last row at 10 the mark may start at 12 at the earliest, which
            // leaves row 11 clear.
            EXPECT_GT(markTop, bottom + 1) << "a row apart from the number";
            EXPECT_LE(markLeft, left);
            EXPECT_GE(markRight, right);
        }
    }
}
