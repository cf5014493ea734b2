// Composed horse pictures and heads: the picture keys of bodies, markings, backgrounds and
// heads, the race horse's look from its record, the markings landing on the body's legs and
// face, and the scaled forms. The sheets under test-output/ui/ show every coat, set, size and
// length with markings, normal and scaled (horses_*.png), and heads of every face class
// (horse_heads.png).
#include "ui/horse_pictures.h"

#include <set>
#include <string>
#include <vector>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/foals.h"
#include "database/hall_of_fame.h"
#include "database/game_state.h"
#include "database/pedigree_careers.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "ui/drawing_fixture.h"

namespace {

// Checks the horse drawing by comparing pixels and picture keys. The fixture allocates the
// database tables, and a test fills records through the setters, builds the look it expects by
// hand and compares the two drawings. The tests share one canvas, so a drawing has to be read back
// before the next wipe, and a comparison is between saved pixel vectors. The later tests fill
// whole sheets, save them as images and then check cells for coverage and for differences from
// their neighbours.
class HorsePictures : public DrawingTest {
protected:
    // The base fixture comes up first and goes down last, so the tables exist only while the
    // drawing set-up does. Allocation does not promise cleared records, so tests set the fields
    // they read and reset the slots they want free.
    void SetUp() override
    {
        DrawingTest::SetUp();
        for (const Table& t : kTables) t.alloc();
    }
    void TearDown() override
    {
        for (const Table& t : kTables) t.free();
        DrawingTest::TearDown();
    }

    // A horse with its own ability record.
    static void MakeHorse(uint32_t id, uint32_t coat, uint32_t marking, uint32_t place, uint32_t ailment)
    {
        // The ability record is the id modulo 1000, so horse 600 uses ability 600, and horses 600
        // and 1600 would share one record and overwrite each other's coat. Keep the remainders
        // different within a test. Body build and leg markings are not set here; a test that needs
        // them sets them after this call.
        const uint32_t ability = id % 1000;
        ASSERT_EQ(SetRaceHorseAbilityId(id, ability), 1);
        ASSERT_EQ(SetAbilityCoatColour(ability, coat), 1);
        ASSERT_EQ(SetAbilityFaceMarking(ability, marking), 1);
        ASSERT_EQ(SetRaceHorsePlace(id, place), 1);
        ASSERT_EQ(SetRaceHorseAilment(id, ailment), 1);
    }

    // The pixels of a 272 x 208 picture drawn alone at the top-left corner.
    std::vector<uint16_t> Drawn(const HorseLook& look)
    {
        // Wiping first leaves paper wherever the look paints nothing, so two results can be
        // compared pixel by pixel. The wipe also destroys whatever was on the sheet, so callers
        // save earlier pixels before they call this.
        Wipe();
        DrawHorsePicture(Sheet(), 0, 0, look);
        return Pixels(0, 0, kHorsePictureWidth, kHorsePictureHeight);
    }

    // Pairs each allocation with its release, so that SetUp and TearDown walk the same list and a
    // table added here is handled by both.
    struct Table {
        void (*alloc)();
        void (*free)();
    };
    static constexpr Table kTables[] = {{AllocAbilityTable, FreeAbilityTable},
                                        {AllocRaceHorseTable, FreeRaceHorseTable},
                                        {AllocRaceHorseSubTable, FreeRaceHorseSubTable},
                                        {AllocTrainerTable, FreeTrainerTable},
                                        {AllocTrainerSubTable, FreeTrainerSubTable},
                                        {AllocStallionTable, FreeStallionTable},
                                        {AllocBroodmareTable, FreeBroodmareTable},
                                        {AllocFoalTable, FreeFoalTable},
                                        {AllocCareerTable, FreeCareerTable},
                                        {AllocHallOfFame, FreeHallOfFame}};
};

TEST_F(HorsePictures, BackgroundsByPlaceRegionAndSeason)
{
    struct Case {
        uint32_t id, place, region, ailment, season;
        int32_t background;
    };
    // Place 0 gives 214 in region 0 and 215 in regions 1 and 12. Place 1 normally gives 218 plus
    // the season, so ailment 1 in season 3 gives 221. The row with id 8100 has ailment 3 and still
    // expects 223, so in that case the region and id outrank the ailment background 222. Place 2
    // gives 217, and place 3 has no background, which is -1.
    const Case cases[] = {
        {10, 0, 0, 0, 2, 214},   {10, 0, 1, 0, 2, 215},  {9500, 0, 12, 0, 0, 215}, {10, 1, 0, 0, 0, 218},
        {10, 1, 0, 1, 3, 221},   {4600, 1, 1, 0, 1, 219}, {9999, 1, 9, 0, 2, 220},  {2900, 1, 2, 0, 1, 223},
        {8100, 1, 3, 3, 0, 223}, {10, 2, 0, 0, 1, 217},  {10, 3, 0, 0, 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaceHorseBackground(c.id, c.place, c.region, c.ailment, c.season), c.background) << c.id << "/" << c.place;
    // Ailments 2 to 5 replace the seasonal background with 222 whatever the season. Stallions and
    // breeding horses follow the same seasonal row when their flag is false: 218 in season 0 up to
    // 221 in season 3.
    for (uint32_t season = 0; season < 4; ++season) {
        for (uint32_t ailment = 2; ailment <= 5; ++ailment)
            EXPECT_EQ(RaceHorseBackground(100, 1, 0, ailment, season), 222) << season << "/" << ailment;
        EXPECT_EQ(StallionBackground(false, season), int32_t(218 + season));
        EXPECT_EQ(BreedingHorseBackground(false, season), int32_t(218 + season));
    }
    EXPECT_EQ(StallionBackground(true, 1), 223);
    EXPECT_EQ(BreedingHorseBackground(true, 2), 223);
    // Career records take their background from the slot and not from a place or season: slot 0
    // gives 225 and slot 998 gives 227.
    EXPECT_EQ(CareerRecordBackground(0), 225);
    EXPECT_EQ(CareerRecordBackground(998), 227);
}

// A race horse at pasture with an ailment of kind 2 stands on 222 through the year.
TEST_F(HorsePictures, AilingHorseAtPastureOnBackground222InEverySeason)
{
    // The two horses differ only in id and ailment. Horse 101 with ailment 1 is the control: it
    // has to keep following the seasons while horse 100 stays on one background.
    MakeHorse(100, 3, 0, 1, 2);
    MakeHorse(101, 3, 0, 1, 1);
    // Collects the seasons met in the 13 periods. Without the check at the end, the loop would
    // still pass if the period never changed the season, and the constant background would prove
    // nothing.
    std::set<uint32_t> seasons;
    for (uint32_t period = 0; period < 13; ++period) {
        ASSERT_EQ(SetCurrentPeriod(period), 1);
        seasons.insert(GetCurrentSeason());
        HorseLook look;
        ASSERT_TRUE(GetRaceHorseLook(100, 0, look));
        EXPECT_EQ(look.background, 222) << period;
        ASSERT_TRUE(GetRaceHorseLook(101, 0, look));
        EXPECT_EQ(look.background, int32_t(218 + GetCurrentSeason())) << period;
    }
    EXPECT_EQ(seasons, (std::set<uint32_t>{0, 1, 2, 3}));
}

TEST_F(HorsePictures, RaceHorseLookFromItsRecord)
{
    // Coat 6, face marking 12, place 2 and no ailment. Place 2 is what leads to background 217
    // below, and the second argument of the look call, 1, comes back as the body set.
    MakeHorse(600, 6, 12, 2, 0);
    ASSERT_EQ(SetRaceHorseBodySize(600, 2), 1);
    ASSERT_EQ(SetRaceHorseBodyLength(600, 0), 1);
    // Leg markings are set one leg at a time, and the leg number is the bit position in the look.
    // Legs 1 and 3 give 2 + 8, which is 0b1010.
    ASSERT_EQ(SetAbilityLegMarking(600, 1, 1), 1);
    ASSERT_EQ(SetAbilityLegMarking(600, 3, 1), 1);
    HorseLook look;
    ASSERT_TRUE(GetRaceHorseLook(600, 1, look));
    EXPECT_EQ(look.figure, HorseFigure::Adult);
    EXPECT_EQ(look.set, 1);
    EXPECT_EQ(look.coat, 6);
    EXPECT_EQ(look.size, 2);
    EXPECT_EQ(look.length, 0);
    EXPECT_EQ(look.faceMarking, 12);
    EXPECT_EQ(look.legMarkings, 0b1010u);
    EXPECT_EQ(look.background, 217);  // abroad
    // The refused call receives the look that was just checked, and the composition below is drawn
    // from that same variable. The comparison therefore also relies on a refusal leaving the look
    // as it was.
    EXPECT_FALSE(GetRaceHorseLook(kRaceHorseNone, 0, look));

    // The drawn picture is the composition of that look; a none id draws nothing.
    const std::vector<uint16_t> composed = Drawn(look);
    Wipe();
    DrawRaceHorsePicture(Sheet(), 0, 0, 600, 1);
    EXPECT_EQ(Pixels(0, 0, kHorsePictureWidth, kHorsePictureHeight), composed);
    Wipe();
    // Picture and head go to separate places, the head at x 300 beyond the 272 pixel wide picture,
    // so one blank check over 500 x 220 covers both refusals. The head of horse 600 is drawn
    // afterwards to show that the head call does paint when the id is valid.
    DrawRaceHorsePicture(Sheet(), 0, 0, kRaceHorseNone, 0);
    DrawRaceHorseHead(Sheet(), 300, 0, kRaceHorseNone);
    EXPECT_TRUE(Blank(0, 0, 500, 220));
    DrawRaceHorseHead(Sheet(), 300, 0, 600);
    EXPECT_FALSE(Blank(300, 0, kHorseHeadWidth, kHorseHeadHeight));
}

// Stallions, broodmares, young horses and career records: a record set through its setters
// draws the composition of the look its kind gives (background by place and season, figure,
// coat, build, markings), its head the head of its young flag and variant; a free slot and
// an id past the table draw nothing.
TEST_F(HorsePictures, BreedingHorsesAndRecordsDrawTheirLooks)
{
    // The period has to be set before the season is read, because the expected backgrounds in the
    // table are computed here and the draw calls later work out their own from the current date.
    ASSERT_EQ(SetCurrentPeriod(5), 1);
    const int32_t season = int32_t(218 + GetCurrentSeason());
    using Draw = void (*)(Canvas*, uint32_t id);
    using Head = void (*)(Canvas*, uint32_t id);
    // One row holds the steps that fill a record, the id to draw, a free slot, the none id, and
    // the look that the drawing must match. The lambdas capture nothing, so they convert to plain
    // function pointers. A null head skips the head comparison, and young and variant are used
    // only for that comparison.
    struct Case {
        const char* kind;
        void (*make)();
        uint32_t id, free, none;
        Draw draw;
        // The values in the rows follow the order background, figure, set, coat, size, length,
        // age, face marking, leg markings. The first row therefore reads as background 223, an
        // adult of set 1, coat 7, size 0, length 2, age 2, marking 3 and leg 0 white.
        HorseLook look;
        Head head;  // none for records
        int32_t young, variant;
    };
    const Case cases[] = {
        {"stallion",
         [] {
             // Slot 8 is reset so that it counts as free for the blank check. The next row uses
             // the same free slot without resetting it, so it depends on this row having run
             // first.
             ASSERT_EQ(ResetStallion(8), 1);
             ASSERT_EQ(SetStallionAbilityIndex(7, 5007), 1);
             // The farm decides the background: farm 43 expects 223 here, while farm 10 in the
             // next row expects the seasonal one.
             ASSERT_EQ(SetStallionFarm(7, 43), 1);
             ASSERT_EQ(SetAbilityCoatColour(5007, 7), 1);
             ASSERT_EQ(SetAbilityFaceMarking(5007, 3), 1);
             ASSERT_EQ(SetAbilityLegMarking(5007, 0, 1), 1);
             // Size 0 and length 2 are chosen to differ from each other, so swapping the two
             // fields would change the picture and fail the comparison.
             ASSERT_EQ(SetStallionBodySize(7, 0), 1);
             ASSERT_EQ(SetStallionBodyLength(7, 2), 1);
             ASSERT_EQ(SetStallionHeadVariant(7, 9), 1);
         },
         7, 8, kStallionNone, [](Canvas* c, uint32_t id) { DrawStallionPicture(c, 0, 0, id, 1); },
         {223, HorseFigure::Adult, 1, 7, 0, 2, 2, 3, 0b0001},
         [](Canvas* c, uint32_t id) { DrawStallionHead(c, 300, 0, id); }, 0, 9},
        {"domestic stallion",
         [] {
             ASSERT_EQ(SetStallionAbilityIndex(9, 5009), 1);
             ASSERT_EQ(SetStallionFarm(9, 10), 1);
             ASSERT_EQ(SetAbilityCoatColour(5009, 1), 1);
             ASSERT_EQ(SetStallionBodySize(9, 2), 1);
         },
         9, 8, kStallionNone, [](Canvas* c, uint32_t id) { DrawStallionPicture(c, 0, 0, id, 0); },
         {season, HorseFigure::Adult, 0, 1, 2, 0, 2, 0, 0}, nullptr, 0, 0},
        {"broodmare",
         [] {
             // Slot 0 is the free one and 2309 the filled one, which puts the drawn record far
             // from the start of the table. Coat and markings are written to ability 6000, so the
             // drawing has to follow the mare's ability id to find them.
             ASSERT_EQ(ResetBroodmare(0), 1);
             ASSERT_EQ(SetBroodmareAbilityId(2309, 6000), 1);
             ASSERT_EQ(SetBroodmareFarm(2309, 10), 1);
             ASSERT_EQ(SetAbilityCoatColour(6000, 2), 1);
             ASSERT_EQ(SetAbilityFaceMarking(6000, 15), 1);
             ASSERT_EQ(SetAbilityLegMarking(6000, 1, 1), 1);
             ASSERT_EQ(SetAbilityLegMarking(6000, 2, 1), 1);
             ASSERT_EQ(SetBroodmareBodyLength(2309, 0), 1);  // a mare's markings stand as for length 1
             ASSERT_EQ(SetBroodmareHeadVariant(2309, 13), 1);
         },
         2309, 0, kBroodmareNone, [](Canvas* c, uint32_t id) { DrawBroodmarePicture(c, 0, 0, id, 1); },
         {season, HorseFigure::Broodmare, 1, 2, 1, 1, 2, 15, 0b0110},
         [](Canvas* c, uint32_t id) { DrawBroodmareHead(c, 300, 0, id); }, 0, 13},
        {"foal",
         [] {
             ASSERT_EQ(ResetFoal(0), 1);
             ASSERT_EQ(SetFoalAbilityId(2399, 7000), 1);
             ASSERT_EQ(SetFoalFarm(2399, 45), 1);
             // A young horse's coat and markings are set on its own record, unlike those of
             // stallions and mares, which go to the ability record. Its look has the fixed build
             // of size 1 and length 1, and its age picks the body.
             ASSERT_EQ(SetFoalCoatColour(2399, 4), 1);
             ASSERT_EQ(SetFoalFaceMarking(2399, 1), 1);
             ASSERT_EQ(SetFoalLegMarking(2399, 3, 1), 1);
             ASSERT_EQ(SetFoalAge(2399, 1), 1);
             ASSERT_EQ(SetFoalHeadVariant(2399, 4), 1);
         },
         2399, 0, kFoalNone, [](Canvas* c, uint32_t id) { DrawFoalPicture(c, 0, 0, id); },
         {223, HorseFigure::Young, 0, 4, 1, 1, 1, 1, 0b1000},
         [](Canvas* c, uint32_t id) { DrawFoalHead(c, 300, 0, id); }, 1, 4},
        {"two-year-old",
         [] {
             // Same farm rule as for the other kinds, with age 2 in place of 1. No head variant is
             // set for this record, so the row has no head comparison.
             ASSERT_EQ(ResetFoal(31), 1);
             ASSERT_EQ(SetFoalAbilityId(30, 7030), 1);
             ASSERT_EQ(SetFoalFarm(30, 10), 1);
             ASSERT_EQ(SetFoalCoatColour(30, 9), 1);
             ASSERT_EQ(SetFoalFaceMarking(30, 20), 1);
             ASSERT_EQ(SetFoalLegMarking(30, 0, 1), 1);
             ASSERT_EQ(SetFoalAge(30, 2), 1);
         },
         30, 31, kFoalNone, [](Canvas* c, uint32_t id) { DrawFoalPicture(c, 0, 0, id); },
         {season, HorseFigure::Young, 0, 9, 1, 1, 2, 20, 0b0001}, nullptr, 1, 0},
        {"career record",
         [] {
             // Clearing the free flag makes slot 998 a used record, and the reset of slot 0 at the
             // end gives the free one. The background 227 is the one that the first test expects
             // for slot 998.
             ASSERT_EQ(SetCareerFree(998, 0), 1);
             ASSERT_EQ(SetCareerCoatColour(998, 5), 1);
             ASSERT_EQ(SetCareerFaceMarking(998, 9), 1);
             ASSERT_EQ(SetCareerBodySize(998, 2), 1);
             ASSERT_EQ(SetCareerBodyLength(998, 0), 1);
             ASSERT_EQ(SetCareerLegMarking(998, 1, 1), 1);
             ASSERT_EQ(SetCareerLegMarking(998, 3, 1), 1);
             ResetCareer(0);
         },
         998, 0, kCareerNone, [](Canvas* c, uint32_t id) { DrawCareerHorsePicture(c, 0, 0, id, 0); },
         {227, HorseFigure::Adult, 0, 5, 2, 0, 2, 9, 0b1010}, nullptr, 0, 0},
        {"hall-of-fame horse",
         [] {
             SetHallOfFameSlotUsed(29, 1);
             ASSERT_EQ(SetHallOfFameField(29, HallOfFameField::CoatColour, 6), 1);
             ASSERT_EQ(SetHallOfFameField(29, HallOfFameField::FaceMarking, 12), 1);
             ASSERT_EQ(SetHallOfFameField(29, HallOfFameField::BodySize, 1), 1);
             ASSERT_EQ(SetHallOfFameField(29, HallOfFameField::BodyLength, 2), 1);
             // The hall of fame takes all four legs as one mask, where the other records take one
             // leg per call. 0b0101 means legs 0 and 2, and it has to reach the look unchanged.
             ASSERT_EQ(SetHallOfFameField(29, HallOfFameField::LegMarkings, 0b0101), 1);
             ASSERT_EQ(SetHallOfFameField(29, HallOfFameField::HeadVariant, 11), 1);
         },
         29, 0, kHallOfFameNone, [](Canvas* c, uint32_t id) { DrawHallOfFamePicture(c, 0, 0, id, 1); },
         {223, HorseFigure::Adult, 1, 6, 1, 2, 2, 12, 0b0101},
         [](Canvas* c, uint32_t id) { DrawHallOfFameHead(c, 300, 0, id); }, 0, 11},
    };
    for (const Case& c : cases) {
        c.make();
        // The expected pixels are taken from the hand-written look before the record is drawn. The
        // wipe between the two keeps the first drawing from standing in for a record that paints
        // nothing.
        const std::vector<uint16_t> composed = Drawn(c.look);
        Wipe();
        c.draw(Sheet(), c.id);
        EXPECT_EQ(Pixels(0, 0, kHorsePictureWidth, kHorsePictureHeight), composed) << c.kind;
        if (c.head) {
            Wipe();
            // The reference head is drawn straight from young flag, variant, coat and face
            // marking, at the same position that the row's head call uses, so that the two blocks
            // of pixels line up.
            DrawHorseHead(Sheet(), 300, 0, c.young, c.variant, c.look.coat, c.look.faceMarking);
            const std::vector<uint16_t> head = Pixels(300, 0, kHorseHeadWidth, kHorseHeadHeight);
            Wipe();
            c.head(Sheet(), c.id);
            EXPECT_EQ(Pixels(300, 0, kHorseHeadWidth, kHorseHeadHeight), head) << c.kind;
        }
        Wipe();
        // The three refused ids are drawn on one wiped sheet and checked once: a free slot, the
        // none id, and an id 1000 past it. Any paint from any of them fails the single blank
        // check.
        for (uint32_t id : {c.free, c.none, c.none + 1000}) {
            c.draw(Sheet(), id);
            if (c.head) c.head(Sheet(), id);
        }
        EXPECT_TRUE(Blank(0, 0, 500, 220)) << c.kind;
    }
}

TEST_F(HorsePictures, HeadPictureIdsAndRefusals)
{
    struct Case {
        int32_t young, variant, coat, marking, id;
    };
    // The valid ids are all a multiple of 70, plus 7 times the coat, plus the face class. Coat 3
    // with marking 9, which is class 3, gives 210 + 21 + 3 = 234, and young coat 2 with marking 4
    // gives 1190 + 14 + 1 = 1205. The refusals step just outside one argument at a time: young 2
    // or -1, variant 15 or -1, coat 10, marking 21.
    const Case cases[] = {
        {0, 0, 0, 0, 0},         {0, 5, 3, 9, 234},        {1, 8, 2, 4, 1205},      {1, 14, 9, 20, 1539},
        {0, 14, 9, 20, 839},     {1, 0, 0, 1, 840},        {0, 12, 0, 2, 700},       {2, 0, 0, 0, -1},
        {-1, 0, 0, 0, -1},       {0, 15, 0, 0, -1},        {0, 0, 10, 0, -1},       {0, 0, 0, 21, -1},
        {0, -1, 0, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HorseHeadPictureId(c.young, c.variant, c.coat, c.marking), c.id)
            << c.young << " " << c.variant << " " << c.coat << " " << c.marking;
    // Every head of every face class and coat is in the archive's range.
    std::set<int32_t> ids;
    // A refusal of any valid combination would put -1 into the set and make it the smallest
    // member, so the check for 0 also proves that none is refused. The largest, 1679, is the last
    // of 2 x 840 ids.
    for (int young = 0; young < 2; ++young)
        for (int variant = 0; variant < 15; ++variant)
            for (int coat = 0; coat < 10; ++coat)
                for (int marking = 0; marking <= 20; ++marking) ids.insert(HorseHeadPictureId(young, variant, coat, marking));
    EXPECT_EQ(*ids.begin(), 0);
    EXPECT_EQ(*ids.rbegin(), 1679);
}

TEST_F(HorsePictures, BodyPictureIdsOfBothSetsAndTheBreedingTables)
{
    struct Case {
        int32_t coat, size, length, set, id;
    };
    const Case adults[] = {
        {0, 0, 0, 0, 54}, {0, 2, 2, 0, 45}, {4, 1, 1, 1, 114}, {3, 0, 2, 1, 202}, {9, 2, 0, 0, 85},
        {10, 0, 0, 0, -1}, {0, 3, 0, 0, -1}, {0, 0, 3, 0, -1}, {0, 0, 0, 2, -1}, {-1, 0, 0, 0, -1},
    };
    for (const Case& c : adults)
        EXPECT_EQ(HorseBodyPictureId(c.coat, c.size, c.length, c.set), c.id) << c.coat << c.size << c.length << c.set;
    // Both tables are indexed by coat in the second place. For mares the first index is the body
    // set; for young horses row 0 is age 1 and row 1 serves ages 2 and 3.
    const int32_t mares[2][10] = {{50, 39, 61, 105, 6, 17, 72, 28, 94, 83}, {155, 145, 165, 205, 115, 125, 175, 135, 195, 185}};
    const int32_t young[2][10] = {{234, 228, 235, 251, 210, 211, 236, 212, 250, 249}, {44, 33, 55, 99, 0, 11, 66, 22, 88, 77}};
    for (int coat = 0; coat < 10; ++coat) {
        for (int set = 0; set < 2; ++set) EXPECT_EQ(BroodmareBodyPictureId(coat, set), mares[set][coat]);
        EXPECT_EQ(FoalBodyPictureId(coat, 1), young[0][coat]);
        EXPECT_EQ(FoalBodyPictureId(coat, 2), young[1][coat]);
        EXPECT_EQ(FoalBodyPictureId(coat, 3), young[1][coat]);  // age 3 is drawn as age 2
        EXPECT_EQ(FoalBodyPictureId(coat, 0), -1);
        EXPECT_EQ(FoalBodyPictureId(coat, 4), -1);
    }
    EXPECT_EQ(BroodmareBodyPictureId(10, 0), -1);
    EXPECT_EQ(BroodmareBodyPictureId(0, 2), -1);
    // Every adult key 0..209 is one body of one table.
    std::set<int32_t> keys;
    // For each of 10 coats and 2 sets this adds 1 mare and 9 adult bodies, 200 in all, and the
    // two-year-olds add 10 more. A set size of 210 then means that no two of them share a key.
    // Yearlings are left out because their keys start at 210.
    for (int coat = 0; coat < 10; ++coat) {
        for (int set = 0; set < 2; ++set) {
            keys.insert(BroodmareBodyPictureId(coat, set));
            for (int size = 0; size < 3; ++size)
                for (int length = 0; length < 3; ++length) keys.insert(HorseBodyPictureId(coat, size, length, set));
        }
        keys.insert(FoalBodyPictureId(coat, 2));
    }
    EXPECT_EQ(keys.size(), 210u);
    EXPECT_EQ(*keys.rbegin(), 209);
}

// Every white leg and face marking lands on the body it is laid over: the pixels it changes
// are the body's own, for both sets, every size and length, broodmares and young horses.
TEST_F(HorsePictures, MarkingsLandOnTheLegsAndTheFace)
{
    // The 23 bare looks all have background -1, so every pixel outside the body stays paper. That
    // is what lets the loop below tell body from surroundings.
    std::vector<HorseLook> looks;
    for (int set = 0; set < 2; ++set) {
        for (int size = 0; size < 3; ++size)
            for (int length = 0; length < 3; ++length) looks.push_back({-1, HorseFigure::Adult, set, 2, size, length});
        looks.push_back({-1, HorseFigure::Broodmare, set, 5});
    }
    for (int age = 1; age <= 3; ++age) looks.push_back({-1, HorseFigure::Young, 0, 0, 1, 1, age});
    for (const HorseLook& bare : looks) {
        const std::vector<uint16_t> body = Drawn(bare);
        const std::string what = std::to_string(int(bare.figure)) + " set " + std::to_string(bare.set) + " size " +
                                 std::to_string(bare.size) + " length " + std::to_string(bare.length) + " age " +
                                 std::to_string(bare.age);
        for (int marking = 0; marking < 6; ++marking) {
            // Each pass adds one marking only: legs 0 to 3 as a single bit, then face markings 1
            // and 15. A misplaced marking therefore cannot hide behind another one.
            HorseLook marked = bare;
            if (marking < 4) marked.legMarkings = 1u << marking;
            else marked.faceMarking = marking == 4 ? 1 : 15;
            const std::vector<uint16_t> drawn = Drawn(marked);
            int changed = 0, off = 0;
            for (size_t i = 0; i < body.size(); ++i) {
                if (drawn[i] == body[i]) continue;
                ++changed;
                // A changed pixel counts as off the body when the bare drawing had paper there.
                off += body[i] == kPaper;
            }
            EXPECT_GE(changed, 8) << what << " marking " << marking;
            // At most one changed pixel in fifty may lie off the body. With 100 changed pixels 2
            // are allowed, and with fewer than 50 none is. The minimum of 8 above keeps a marking
            // that paints nothing from passing this test.
            EXPECT_LE(off * 50, changed) << what << " marking " << marking << ": " << off << " of " << changed << " off the body";
        }
    }
}

// The scaled forms compose off the screen: at the picture's own size they equal the direct
// drawing, and they leave no window behind.
TEST_F(HorsePictures, ScaledAtFullSizeEqualsTheDirectDrawing)
{
    const HorseLook look{220, HorseFigure::Adult, 1, 4, 2, 0, 2, 9, 0b0101};
    const std::vector<uint16_t> direct = Drawn(look);
    Wipe();
    // A target rectangle of the picture's own size makes the scale one to one, so exact equality
    // can be asked for. At other sizes the pixels would be resampled and only rough checks would
    // hold.
    DrawHorsePictureScaled(Sheet(), Rect(0, 0, kHorsePictureWidth, kHorsePictureHeight), look);
    EXPECT_EQ(Pixels(0, 0, kHorsePictureWidth, kHorsePictureHeight), direct);

    Wipe();
    DrawHorseHead(Sheet(), 400, 0, 1, 3, 2, 7);
    const std::vector<uint16_t> head = Pixels(400, 0, kHorseHeadWidth, kHorseHeadHeight);
    Wipe();
    DrawHorseHeadScaled(Sheet(), Rect(400, 0, kHorseHeadWidth, kHorseHeadHeight), 1, 3, 2, 7);
    EXPECT_EQ(Pixels(400, 0, kHorseHeadWidth, kHorseHeadHeight), head);
    EXPECT_EQ(TopWindowAs<Backdrop>(), back_.get());
}

// ---- Sheets for a person to look at -----------------------------------------------------------

// The sheets: every coat, set, size and length with markings, normal and
// scaled. Each picture fills its place, and pictures that differ by what they show differ in
// their pixels.
constexpr uint16_t kSheetGround = 0x18C6;

// The share of the rectangle that a picture covers (not the sheet's ground), in percent.
int Covered(const std::vector<uint16_t>& pixels)
{
    // An empty vector would otherwise divide by zero below. The percentage is rounded down: a 78 x
    // 60 cell has 4680 pixels, so 4212 are needed to reach 90, and 4211 give 89. Picture pixels
    // that happen to have the ground colour count as uncovered.
    if (pixels.empty()) return 0;
    size_t n = 0;
    for (uint16_t p : pixels) n += p != kSheetGround;
    return int(n * 100 / pixels.size());
}

// Ten coats down, nine builds and lengths across, in one body set, scaled to 78 x 60, with a
// different set of markings in each row.
void ScaledSheet(Canvas* c, int set)
{
    c->FillRect(0, 0, 800, 600, 0, 0, kSheetGround);
    for (int coat = 0; coat < 10; ++coat)
        for (int build = 0; build < 9; ++build) {
            // The build number packs size and length: build 5 is size 2 and length 1. Face
            // markings stay within 0 to 20, the highest being 16 for coat 8. The leg mask moves by
            // 1 from build to build and by 3 from coat to coat, so coat 9 with build 8 gives 35 %
            // 16 = 3.
            const HorseLook look{218 + coat % 4, HorseFigure::Adult, set, coat, build % 3, build / 3, 2,
                                 coat % 3 == 0 ? 0 : coat * 2, uint32_t(coat * 3 + build) % 16};
            // Columns are 88 apart and the last ends at 786, while ten rows of 60 fill the 600
            // lines exactly. The test below reads its cells with the same numbers, so a change of
            // layout has to be made in both places.
            DrawHorsePictureScaled(c, Rect(4 + 88 * build, 60 * coat, 78, 60), look);
        }
}

TEST_F(HorsePictures, SheetsOfScaledBodies)
{
    std::vector<uint16_t> firstCells[2];
    for (int set = 0; set < 2; ++set) {
        ScaledSheet(Sheet(), set);
        SaveFrame("horses_scaled_set" + std::to_string(set));
        for (int coat = 0; coat < 10; ++coat)
            for (int build = 0; build < 9; ++build) {
                SCOPED_TRACE(testing::Message() << "set " << set << " coat " << coat << " build " << build);
                const std::vector<uint16_t> cell = Pixels(4 + 88 * build, 60 * coat, 78, 60);
                EXPECT_GE(Covered(cell), 90);  // the background and the horse fill the cell
                // The coats look different, and so do the builds and lengths.
                if (coat > 0) { EXPECT_NE(cell, Pixels(4 + 88 * build, 60 * (coat - 1), 78, 60)); }
                if (build > 0) { EXPECT_NE(cell, Pixels(4 + 88 * (build - 1), 60 * coat, 78, 60)); }
            }
        // The second pass paints over the first sheet, so the cell of coat 0 and build 0 is kept.
        // Its look is the same in both passes except for the set, so a difference can only come
        // from the body.
        firstCells[set] = Pixels(4, 0, 78, 60);
    }
    EXPECT_NE(firstCells[0], firstCells[1]);  // the two body sets
}

TEST_F(HorsePictures, SheetsOfFullPictures)
{
    // Lengths 0..2 of both sets with all markings, and a broodmare; then the young horses.
    const HorseLook full[][4] = {
        {{218, HorseFigure::Adult, 0, 0, 1, 0, 2, 15, 0b1111}, {219, HorseFigure::Adult, 0, 2, 0, 1, 2, 1, 0b0011},
         {220, HorseFigure::Adult, 0, 5, 2, 2, 2, 9, 0b1100}, {221, HorseFigure::Broodmare, 0, 1, 1, 1, 2, 12, 0b1001}},
        {{214, HorseFigure::Adult, 1, 3, 2, 0, 2, 18, 0b1111}, {217, HorseFigure::Adult, 1, 6, 1, 1, 2, 2, 0b0101},
         {215, HorseFigure::Adult, 1, 4, 0, 2, 2, 20, 0b1010}, {223, HorseFigure::Broodmare, 1, 8, 1, 1, 2, 7, 0b0110}},
        {{218, HorseFigure::Young, 0, 0, 1, 1, 1, 15, 0b1111}, {219, HorseFigure::Young, 0, 2, 1, 1, 1, 1, 0b0101},
         {220, HorseFigure::Young, 0, 4, 1, 1, 2, 15, 0b1111}, {222, HorseFigure::Young, 0, 9, 1, 1, 3, 2, 0b0110}},
    };
    const char* const names[] = {"horses_full_set0", "horses_full_set1", "horses_full_young"};
    for (int sheet = 0; sheet < 3; ++sheet) {
        Sheet()->FillRect(0, 0, 800, 600, 0, 0, kSheetGround);
        // Two by two at full size, the last picture ending at x 560, which leaves room for the
        // column at 576. The scaled copies are 136 x 104, exactly half of 272 x 208.
        for (int i = 0; i < 4; ++i) DrawHorsePicture(Sheet(), 8 + 280 * (i % 2), 8 + 216 * (i / 2), full[sheet][i]);
        // The same four scaled down at the right.
        for (int i = 0; i < 4; ++i) DrawHorsePictureScaled(Sheet(), Rect(576, 8 + 110 * i, 136, 104), full[sheet][i]);
        SaveFrame(names[sheet]);
        std::vector<uint16_t> pictures[4];
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << names[sheet] << " " << i);
            // The four pictures are copied out before the loop at the end, because drawing one
            // alone wipes the sheet that the others are on.
            pictures[i] = Pixels(8 + 280 * (i % 2), 8 + 216 * (i / 2), kHorsePictureWidth, kHorsePictureHeight);
            EXPECT_GE(Covered(pictures[i]), 95);
            EXPECT_GE(Covered(Pixels(576, 8 + 110 * i, 136, 104)), 90);
            for (int k = 0; k < i; ++k) EXPECT_NE(pictures[i], pictures[k]) << k;
        }
        // Each is the picture drawn alone.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(pictures[i], Drawn(full[sheet][i])) << names[sheet] << " " << i;
    }
}

TEST_F(HorsePictures, SheetOfBreedingHorses)
{
    Sheet()->FillRect(0, 0, 800, 600, 0, 0, kSheetGround);
    for (int coat = 0; coat < 10; ++coat) {
        const int y = 60 * coat;
        for (int set = 0; set < 2; ++set)
            DrawHorsePictureScaled(Sheet(), Rect(4 + 88 * set, y, 78, 60),
                                   {218 + set, HorseFigure::Broodmare, set, coat, 1, 1, 2, coat * 2, uint32_t(coat) % 16});
        // The columns fall at x 272, 360 and 448. Within a row only the age changes, so the checks
        // below can ask for exact equality of ages 2 and 3 and put the difference of age 1 down to
        // its body.
        for (int age = 1; age <= 3; ++age)
            DrawHorsePictureScaled(Sheet(), Rect(184 + 88 * age, y, 78, 60),
                                   {220, HorseFigure::Young, 0, coat, 1, 1, age, 20 - coat, uint32_t(15 - coat) % 16});
    }
    SaveFrame("horses_scaled_breeding");
    for (int coat = 0; coat < 10; ++coat) {
        SCOPED_TRACE(coat);
        const int y = 60 * coat;
        // The five left edges are those of the two mare columns, 4 and 92, followed by the three
        // age columns.
        for (int x : {4, 92, 272, 360, 448}) EXPECT_GE(Covered(Pixels(x, y, 78, 60)), 90) << x;
        // The mares of the two sets differ; a yearling is drawn otherwise than a two-year-old,
        // and a three-year-old as a two-year-old.
        EXPECT_NE(Pixels(4, y, 78, 60), Pixels(92, y, 78, 60));
        EXPECT_NE(Pixels(272, y, 78, 60), Pixels(360, y, 78, 60));
        EXPECT_EQ(Pixels(360, y, 78, 60), Pixels(448, y, 78, 60));
    }
}

TEST_F(HorsePictures, SheetOfHeads)
{
    Sheet()->FillRect(0, 0, 800, 600, 0, 0, kSheetGround);
    // Markings of the seven face classes (0, 3, 5, 9, 12, 15, 18), adults then young horses,
    // each in another coat; then every coat.
    const int32_t classMarking[7] = {0, 3, 5, 9, 12, 15, 18};
    for (int young = 0; young < 2; ++young)
        for (int k = 0; k < 7; ++k)
            DrawHorseHeadScaled(Sheet(), Rect(8 + 112 * k, 8 + 148 * young, 96, 120), young, k * 2, k, classMarking[k]);
    // Variant and marking are held fixed along this row, so neighbouring heads can differ by coat
    // alone. The five heads below it are drawn at their own size, with coats 0 to 8 in steps of
    // two and markings 20 down to 16.
    for (int coat = 0; coat < 10; ++coat) DrawHorseHeadScaled(Sheet(), Rect(8 + 78 * coat, 310, 72, 90), 0, 4, coat, 9);
    for (int coat = 0; coat < 5; ++coat) DrawHorseHead(Sheet(), 8 + 140 * coat, 420, 1, 9, coat * 2, 20 - coat);
    SaveFrame("horse_heads");
    // Every head is drawn, and no two of a row look the same.
    for (int young = 0; young < 2; ++young)
        for (int k = 0; k < 7; ++k) {
            const std::vector<uint16_t> head = Pixels(8 + 112 * k, 8 + 148 * young, 96, 120);
            // A head is drawn without a background argument, so much of its cell may keep the
            // ground colour, and the share asked for is far below the 90 used for bodies. In a 96
            // x 120 cell, 20 percent is 2304 pixels.
            EXPECT_GE(Covered(head), 20) << young << " " << k;
            for (int j = 0; j < k; ++j) EXPECT_NE(head, Pixels(8 + 112 * j, 8 + 148 * young, 96, 120)) << young << " " << k << " " << j;
        }
    for (int coat = 0; coat < 10; ++coat) {
        EXPECT_GE(Covered(Pixels(8 + 78 * coat, 310, 72, 90)), 20) << coat;
        if (coat > 0) { EXPECT_NE(Pixels(8 + 78 * coat, 310, 72, 90), Pixels(8 + 78 * (coat - 1), 310, 72, 90)) << coat; }
    }
    for (int coat = 0; coat < 5; ++coat) EXPECT_FALSE(Covered(Pixels(8 + 140 * coat, 420, 120, 150)) < 20) << coat;
}

}  // namespace
