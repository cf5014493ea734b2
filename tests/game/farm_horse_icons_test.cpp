// The horses of the paddock on a new game of the generated world: their pictures by size, coat
// group, pose and foal flag; how many stand by the farm's scale and its scenery's places; a foal
// alone where its dam is retired or elsewhere; none in auto-advance or for a scenery without a
// row; the poses and frames on the virtual clock; the neigh of a click. Pictures to look at under
// test-output/home/: every frame of every pose, and each scenery with three mares and with three
// mares and foals.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/image_cache.h"
#include "framework/random.h"
#include "game/farm_horse_icons.h"
#include "game/game_world.h"
#include "game/home_screen.h"
#include "game/title_flow.h"
#include "ui/farm_scene.h"
#include "ui/screen_update.h"

namespace hl = plat::headless;

namespace {

const std::string kOut = FURLONGA_TEST_OUTPUT_DIR "/home/";

void SetMonth(uint32_t month)
{
    uint32_t period = 0, week = 0;
    MonthWeekToPeriodWeek(int32_t(month), 1, &period, &week);
    SetGameYearCounter(1);
    SetCurrentPeriod(period);
    SetCurrentWeek(week);
    SetWeekPhase(0);
}

// The first n domestic broodmares not yet at the player's farm moved there, in one coat group
// each in turn when `groups` asks for it.
std::vector<uint16_t> MoveMaresToPlayerFarm(uint32_t n)
{
    std::vector<uint16_t> all(kBroodmareNone + 1), moved;
    all.resize(ListBroodmares(0x80000000u, all.data()));
    for (uint16_t m : all) {
        if (moved.size() == n) break;
        if (GetBroodmareFarm(m) == kPlayerFarm) continue;
        SetBroodmareFarm(m, kPlayerFarm);
        moved.push_back(m);
    }
    return moved;
}

// Every broodmare and young horse of the player's farm sent to farm 0.
void EmptyPlayerFarm()
{
    std::vector<uint16_t> list(kFoalNone + 1);
    list.resize(ListBroodmaresAtFarm(0x80000000u, kPlayerFarm, list.data()));
    for (uint16_t m : list) SetBroodmareFarm(m, 0);
    list.assign(kFoalNone + 1, 0);
    list.resize(ListFoalsAtFarm(0x80000000u, kPlayerFarm, list.data()));
    for (uint16_t f : list) SetFoalFarm(f, 0);
}

// This year's foals at the player's farm, one for each of `dams`: a new game's world has no foal
// born yet, so young horses of the domestic farms are made a year younger and moved there.
std::vector<uint16_t> MoveFoalsToPlayerFarm(const std::vector<uint16_t>& dams)
{
    std::vector<uint16_t> all(kFoalNone + 1), moved;
    all.resize(ListFoals(0x82000000u, all.data()));
    for (uint16_t f : all) {
        if (moved.size() == dams.size()) break;
        SetFoalAge(f, 1);
        SetFoalFarm(f, kPlayerFarm);
        SetFoalDam(f, dams[moved.size()]);
        moved.push_back(f);
    }
    return moved;
}

int32_t Places(uint32_t scenery)
{
    int32_t n = 0;
    for (uint32_t j = 1; j < kFarmHorseSpotPoints; ++j)
        n += FarmHorseSpot(scenery, j).x != 0 || FarmHorseSpot(scenery, j).y != 0;
    return n;
}

template <typename Icon>
int32_t Count(Icon* const (&icons)[3])
{
    int32_t n = 0;
    for (Icon* i : icons) n += i != nullptr;
    return n;
}

class FarmHorseIcons : public GameWorldTest {
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        HideBackdropWindow();
        EmptyPlayerFarm();
        SetFarmScenery(kPlayerFarm, 0);
        SetFarmScale(kPlayerFarm, 3);
    }
    void TearDown() override
    {
        CloseHomeScreenToBackdrop(0, 0);
        GameWorldTest::TearDown();
    }
    static void Build()
    {
        CloseHomeScreenToBackdrop(0, 0);
        ShowHomeScreen(0, -1);
    }
    static Event Tick(uint32_t time)
    {
        Event e;
        e.type = EventTick;
        e.time = time;
        return e;
    }
};

// A full-screen sheet the pictures are laid out on, over grass.
class Sheet : public Window {
public:
    Sheet() { Create(g_MainWindowHandle, 0x0E40, 0, 0, 0, 800, 600, 0); }
    void Draw() override { FillRect(0, 0, 800, 600, 0, 0, 0x2A2A); }
};

}  // namespace

TEST_F(FarmHorseIcons, PicturesBySizeCoatPoseAndFoal)
{
    struct Case {
        uint32_t size, coat, pose;
        int foal;
        int32_t picture;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 2008},        {0, 0, 1, 0, 2024},       {0, 0, 2, 0, 2040},
        {0, 1, 2, 1, 2008 + 101},  {0, 4, 0, 1, 2008 + 57},  {0, 5, 1, 1, 2008 + 79},  // bays and blacks
        {0, 2, 0, 0, 2131},        {0, 3, 2, 1, 2131 + 101},                            // chestnuts
        {0, 6, 1, 0, 2254 + 16},   {0, 9, 0, 1, 2254 + 57},                             // greys and white
        {1, 0, 0, 0, 2377},        {1, 7, 2, 1, 2377 + 246 + 101}, {1, 3, 1, 0, 2377 + 123 + 16},
        // Out of the table: the first picture.
        {2, 0, 0, 0, 2008},        {0, 0, 3, 0, 2008},       {0, 10, 0, 1, 2008},      {7, 12, 9, 1, 2008},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.coat << " " << c.pose << " " << c.foal);
        EXPECT_EQ(GetFarmHorsePicture(c.size, c.coat, c.pose, c.foal), c.picture);
    }
    // The last picture of all is the small grey foal's last frisking frame.
    EXPECT_EQ(GetFarmHorsePicture(1, 8, 2, 1) + kFoalPoseFrames[2] - 1, 2745);
}

// Mares in months 0..2: scale + 1 of them, no more than the scenery's places, at most three;
// the small icons where the paddock is among the first five spots.
TEST_F(FarmHorseIcons, CountsByScaleAndByTheRowsPlaces)
{
    MoveMaresToPlayerFarm(5);
    SetMonth(1);
    for (uint32_t scenery = 0; scenery < kFarmHorseSceneries; ++scenery)
        for (uint32_t scale = 0; scale < 4; ++scale) {
            SCOPED_TRACE(testing::Message() << "scenery " << scenery << " scale " << scale);
            SetFarmScenery(kPlayerFarm, scenery);
            SetFarmScale(kPlayerFarm, scale);
            Build();
            const HomeScreen& h = g_HomeScreen;
            const int32_t expected = std::min<int32_t>({int32_t(scale) + 1, Places(scenery), 3});
            EXPECT_EQ(Count(h.mareIcons), expected);
            EXPECT_EQ(Count(h.foalIcons), 0);
            const Rect paddock = GetFarmStableRect(scenery);
            const int32_t side = IsStableSpotInFirstFive(kPlayerFarm) ? 48 : 64;
            uint32_t j = 1;
            std::set<uint16_t> shown;
            for (int32_t k = 0; k < expected; ++k) {
                while (FarmHorseSpot(scenery, j).x == 0 && FarmHorseSpot(scenery, j).y == 0) ++j;
                const Point spot = FarmHorseSpot(scenery, j++);
                const MareIcon* m = h.mareIcons[k];
                EXPECT_EQ(m->position.x, paddock.x + spot.x);
                EXPECT_EQ(m->position.y, paddock.y + spot.y);
                EXPECT_EQ(m->w, side);
                EXPECT_EQ(m->pose, 1);
                EXPECT_EQ(m->frame, 1);  // the first draw stepped once
                EXPECT_EQ(GetBroodmareFarm(m->horse), kPlayerFarm);
                EXPECT_EQ(m->coat, int32_t(GetBroodmareCoatColour(m->horse)));
                shown.insert(m->horse);
            }
            EXPECT_EQ(shown.size(), size_t(expected));
        }
}

TEST_F(FarmHorseIcons, NoneWithoutHorsesInAutoAdvanceOrForASceneryWithoutARow)
{
    // No broodmare at the farm in the first months, no foal later.
    for (uint32_t month : {0u, 5u}) {
        SetMonth(month);
        Build();
        EXPECT_EQ(Count(g_HomeScreen.mareIcons) + Count(g_HomeScreen.foalIcons), 0);
    }
    const std::vector<uint16_t> mares = MoveMaresToPlayerFarm(3);
    MoveFoalsToPlayerFarm(mares);
    SetAutoAdvanceWeeks(3);
    for (uint32_t month : {1u, 6u}) {
        SetMonth(month);
        Build();
        EXPECT_EQ(Count(g_HomeScreen.mareIcons) + Count(g_HomeScreen.foalIcons), 0);
    }
    SetAutoAdvanceWeeks(0);
    // A scenery of the place table that the spot table has no row for: no horse, nothing read past it.
    SetFarmScenery(kPlayerFarm, 9);
    SetMonth(1);
    Build();
    EXPECT_EQ(Count(g_HomeScreen.mareIcons), 0);
}

// From the fourth month the foals, each with its dam when she is at the farm and not retired,
// else alone; the foal 12 pixels right of and 4 below its place.
TEST_F(FarmHorseIcons, FoalsWithTheirDamsOrAlone)
{
    const std::vector<uint16_t> mares = MoveMaresToPlayerFarm(3);
    const std::vector<uint16_t> foals = MoveFoalsToPlayerFarm(mares);
    SetBroodmareRetirement(mares[1], 1);
    SetBroodmareFarm(mares[2], 5);
    SetMonth(6);
    Build();
    const HomeScreen& h = g_HomeScreen;
    ASSERT_EQ(Count(h.foalIcons), 3);
    EXPECT_EQ(Count(h.mareIcons), 1);
    for (uint32_t k = 0; k < 3; ++k) {
        const FoalIcon* f = h.foalIcons[k];
        const uint16_t dam = uint16_t(GetFoalDam(f->horse));
        SCOPED_TRACE(k);
        EXPECT_EQ(f->coat, int32_t(GetFoalCoatColour(f->horse)));
        const Point spot = FarmHorseSpot(0, k == 0 ? 1 : k + 2);
        const Rect paddock = GetFarmStableRect(0);
        EXPECT_EQ(f->position.x, paddock.x + spot.x + 12);
        EXPECT_EQ(f->position.y, paddock.y + spot.y + 4);
        if (dam == mares[0]) {
            ASSERT_NE(h.mareIcons[k], nullptr);
            EXPECT_EQ(h.mareIcons[k]->horse, dam);
            EXPECT_EQ(h.mareIcons[k]->position.x + 12, f->position.x);
        } else {
            EXPECT_EQ(h.mareIcons[k], nullptr);
        }
    }
}

// Steps every 100 ms (more than 100 since the last), each drawing the next frame; at the pose's
// end a new pose is drawn and nothing shown: a mare grazes with chance 70 or walks, a foal stays
// at its dam's side with chance 50, else lies down with chance temperament x 5 + 30 or frisks.
TEST_F(FarmHorseIcons, PosesAndFramesOnTheVirtualClock)
{
    const std::vector<uint16_t> mares = MoveMaresToPlayerFarm(1);
    const std::vector<uint16_t> foals = MoveFoalsToPlayerFarm(mares);
    SetFoalTemperament(foals[0], 3);
    SetMonth(6);
    Build();
    MareIcon* mare = g_HomeScreen.mareIcons[0];
    FoalIcon* foal = g_HomeScreen.foalIcons[0];
    ASSERT_TRUE(mare && foal);
    const uint32_t start = mare->lastStep;
    // 100 ms is not yet more than 100.
    Event e = Tick(start + 100);
    mare->OnTick(e);
    EXPECT_EQ(mare->frame, 1);
    e = Tick(start + 101);
    mare->OnTick(e);
    EXPECT_EQ(mare->frame, 2);
    EXPECT_EQ(mare->lastStep, start + 101);
    // The surface shows the frame drawn: the pose's picture plus the frame before.
    Sheet probe;
    ScreenUpdate update;
    g_ImageCache.DrawImage(GetFarmHorsePicture(uint32_t(mare->sizeIndex), uint32_t(mare->coat), 1, 0) + 1, 0, 0, 0, &probe, 0);
    int32_t same = 0, drawn = 0;
    for (int y = 0; y < mare->h; ++y)
        for (int x = 0; x < mare->w; ++x) {
            drawn += *mare->dib.At(x, y) != 0;
            same += *mare->dib.At(x, y) == *probe.dib.At(x, y);
        }
    EXPECT_GT(drawn, 200);
    EXPECT_EQ(same, mare->w * mare->h);

    // To the end of the grazing pose, then the draws of the next.
    uint32_t t = start + 101;
    while (mare->frame < kMarePoseFrames[1]) {
        t += 101;
        e = Tick(t);
        mare->OnTick(e);
    }
    uint32_t seed = RandomGetSeed();
    const int expectedMare = RandomChance(70) ? 1 : 2;
    RandomSeed(seed);
    t += 101;
    e = Tick(t);
    mare->OnTick(e);
    EXPECT_EQ(mare->frame, 0);
    EXPECT_EQ(mare->pose, expectedMare);

    foal->frame = kFoalPoseFrames[1];
    seed = RandomGetSeed();
    int expectedFoal = 1;
    if (!RandomChance(50)) expectedFoal = RandomChance(3 * 5 + 30) ? 0 : 2;
    RandomSeed(seed);
    e = Tick(t + 500);
    foal->OnTick(e);
    EXPECT_EQ(foal->pose, expectedFoal);
    EXPECT_EQ(foal->frame, 0);
    // Over many pose changes the calm foal lies down more than a lively one would, and a mare
    // never stands. Both temperaments see the same draws.
    int lying[2] = {}, standing = 0;
    seed = RandomGetSeed();
    for (int run = 0; run < 2; ++run) {
        RandomSeed(seed);
        SetFoalTemperament(foals[0], run ? 0 : 3);
        for (int k = 0; k < 400; ++k) {
            foal->frame = kFoalPoseFrames[0];
            foal->Step();
            lying[run] += foal->pose == 0;
            mare->frame = kMarePoseFrames[2];
            mare->Step();
            standing += mare->pose == 0;
        }
    }
    EXPECT_GT(lying[0], lying[1] + 20);
    EXPECT_EQ(standing, 0);
}

// A click on the mare's drawn pixels neighs with chance 50 on channel 3 when it is free; a click on
// a clear pixel draws nothing and plays nothing; the click is never taken; a foal takes nothing.
TEST_F(FarmHorseIcons, TheNeighOfAClick)
{
    const std::vector<uint16_t> mares = MoveMaresToPlayerFarm(1);
    SetMonth(1);
    Build();
    MareIcon* mare = g_HomeScreen.mareIcons[0];
    ASSERT_NE(mare, nullptr);
    // A drawn pixel inside the horse (its neighbours drawn too), and a clear one.
    Point drawn(-1, -1), clear(-1, -1);
    auto solid = [&](int x, int y) { return x >= 0 && y >= 0 && x < mare->w && y < mare->h && *mare->dib.At(x, y) != 0; };
    for (int y = 0; y < mare->h; ++y)
        for (int x = 0; x < mare->w; ++x) {
            if (drawn.x < 0 && solid(x, y) && solid(x - 1, y) && solid(x + 1, y) && solid(x, y - 1) && solid(x, y + 1))
                drawn = Point(x, y);
            if (clear.x < 0 && !solid(x, y)) clear = Point(x, y);
        }
    ASSERT_GE(drawn.x, 0);
    ASSERT_GE(clear.x, 0);
    g_AudioSystem.StopSound(kNeighChannel, 0, 1);
    auto click = [&](Point at) {
        Event e;
        e.type = EventButton1;
        e.x = mare->position.x + at.x;
        e.y = mare->position.y + at.y;
        return mare->OnButton1(e);
    };
    // A clear pixel: no draw, no sound.
    uint32_t seed = RandomGetSeed();
    EXPECT_EQ(click(clear), 0);
    EXPECT_EQ(RandomGetSeed(), seed);
    EXPECT_EQ(g_AudioSystem.IsSoundPlaying(kNeighChannel), 0);
    // The horse: the first click whose chance holds neighs with one of 85..93.
    int neighs = 0;
    for (int k = 0; k < 40 && !neighs; ++k) {
        seed = RandomGetSeed();
        const bool chance = RandomChance(50);
        const int sound = 85 + RandomBelow(9);
        RandomSeed(seed);
        EXPECT_EQ(click(drawn), 0);
        if (!chance) {
            EXPECT_EQ(g_AudioSystem.IsSoundPlaying(kNeighChannel), 0);
            continue;
        }
        neighs = 1;
        EXPECT_EQ(g_AudioSystem.IsSoundPlaying(kNeighChannel), 1);
        EXPECT_EQ(g_AudioSystem.GetChannelSound(kNeighChannel), sound);
    }
    ASSERT_EQ(neighs, 1);
    // While the channel plays a click draws its chance and nothing more, and the neigh plays on.
    const int playing = g_AudioSystem.GetChannelSound(kNeighChannel);
    for (int k = 0; k < 10; ++k) {
        seed = RandomGetSeed();
        RandomChance(50);
        const uint32_t after = RandomGetSeed();
        RandomSeed(seed);
        click(drawn);
        EXPECT_EQ(RandomGetSeed(), after);
        EXPECT_EQ(g_AudioSystem.GetChannelSound(kNeighChannel), playing);
    }
}

// Every frame of every pose, over grass, for a person to look at: a sheet of mares and one of
// foals for each coat group at the large size, one sheet of both at the small size.
TEST_F(FarmHorseIcons, EveryFrameToLookAt)
{
    std::filesystem::create_directories(kOut);
    static const char* const kGroups[3] = {"bay", "chestnut", "grey"};
    for (uint32_t size = 0; size < 2; ++size)
        for (uint32_t group = 0; group < 3; ++group)
            for (int part = 0; part < (size == 0 ? 2 : 1); ++part) {
                Sheet sheet;
                sheet.Show();
                {
                    ScreenUpdate update;
                    sheet.Draw();
                    const int32_t side = kFarmHorseIconSizes[size], cell = side + 2, columns = 800 / cell;
                    const uint32_t coat = group == 0 ? 0 : group == 1 ? 2 : 7;
                    int32_t row = 0;
                    for (int foal = 0; foal < 2; ++foal) {
                        if (size == 0 && foal != part) continue;
                        for (uint32_t pose = 0; pose < 3; ++pose) {
                            const int32_t frames = foal ? kFoalPoseFrames[pose] : kMarePoseFrames[pose];
                            const int32_t first = GetFarmHorsePicture(size, coat, pose, foal);
                            for (int32_t f = 0; f < frames; ++f)
                                g_ImageCache.DrawImage(first + f, (f % columns) * cell, (row + f / columns) * cell, 4, &sheet, 0);
                            row += (frames + columns - 1) / columns;
                        }
                    }
                    sheet.AddDirty(Rect(0, 0, 800, 600));
                }
                const std::string name = "farm_horses_" + std::string(size ? "small_" : "") + kGroups[group] +
                                         (size ? "" : part ? "_foals" : "_mares") + ".png";
                EXPECT_TRUE(hl::WriteFrontBufferPng(kOut + name));
                sheet.Close();
            }
}

// Each scenery's paddock with three mares in February and three mares with their foals in June,
// for a person to look at: the horses stand on the grass.
TEST_F(FarmHorseIcons, EachSceneryWithMaresAndWithPairsToLookAt)
{
    std::filesystem::create_directories(kOut);
    const std::vector<uint16_t> mares = MoveMaresToPlayerFarm(3);
    MoveFoalsToPlayerFarm(mares);
    for (uint32_t scenery = 0; scenery < kFarmHorseSceneries; ++scenery)
        for (uint32_t month : {1u, 5u}) {
            SetFarmScenery(kPlayerFarm, scenery);
            SetMonth(month);
            Build();
            EXPECT_EQ(Count(g_HomeScreen.mareIcons), std::min(3, Places(scenery)));
            EXPECT_TRUE(hl::WriteFrontBufferPng(kOut + "farm_scenery" + std::to_string(scenery) +
                                                (month == 1 ? "_mares.png" : "_pairs.png")));
        }
}
