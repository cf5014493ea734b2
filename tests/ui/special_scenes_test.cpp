// The three goal scenes on the virtual clock: when each window appears, takes its place and
// goes, the whole length, frames at several moments, the keep flag and a close request.
#include "ui/special_scenes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/audio_system.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/screen_surface.h"
#include "ui/widget_fixture.h"

namespace hl = plat::headless;

namespace {

enum Action { kShown, kPlaced, kClosed };
using Step = std::tuple<uint32_t, uint16_t, Action>;  // (virtual time, window id, action)

}  // namespace

class SpecialScenesTest : public WidgetTest {
protected:
    static constexpr uint16_t kOldScreen = 0x2D6B;

    void SetUp() override
    {
        WidgetTest::SetUp();
        ASSERT_EQ(g_StripPool.bAlloc(kStripPoolSize), 1);
        ASSERT_EQ(g_PictureArchive6.Open("DAVARUV6.FRL"), 1);
        g_AudioSystem.musicEnabled = 1;
        back_ = std::make_unique<Backdrop>(kOldScreen);
        back_->Redraw();
    }
    void TearDown() override
    {
        hl::SetPumpHook(nullptr);
        back_.reset();
        g_PictureArchive6.Close();
        g_StripPool.Free();
        WidgetTest::TearDown();
    }

    // Plays the scene while watching the window stack: every window shown, closed or (captions)
    // arriving at the place `placed` gives it; frames saved at the moments given. The length.
    uint32_t Watch(void (*scene)(int), int keep, const std::string& name, const std::vector<uint32_t>& moments,
                   const std::map<uint16_t, Point>& placed = {})
    {
        steps.clear();
        const uint32_t start = hl::Now();
        std::set<uint16_t> shown;
        std::set<uint16_t> arrived;
        size_t nextMoment = 0;
        // The stack as the last look saw it. A scene is some 170,000 pumps and nearly all of them
        // leave the windows and their places as they were, which adds no step: the sets (slow in
        // the tests' unoptimised code) are worked out only when the stack changed.
        struct Seen {
            const Window* window;
            uint32_t id;
            int32_t x, y;
            bool operator==(const Seen&) const = default;
        };
        std::vector<Seen> seen, stack;
        auto look = [&] {
            const uint32_t t = hl::Now() - start;
            DisplayContext& dc = Context();
            stack.clear();
            for (Window* w = dc.top; w; w = static_cast<Window*>(w->link2))
                if (w != back_.get()) stack.push_back({w, uint32_t(w->id), int32_t(w->position.x), int32_t(w->position.y)});
            if (stack != seen) {
                seen = stack;
                std::set<uint16_t> now;
                for (Window* w = dc.top; w; w = static_cast<Window*>(w->link2)) {
                    const uint16_t id = uint16_t(w->id & 0x0FFF);
                    if (w == back_.get()) continue;
                    now.insert(id);
                    auto it = placed.find(id);
                    if (it != placed.end() && !arrived.count(id) && w->position.x == it->second.x && w->position.y == it->second.y) {
                        arrived.insert(id);
                        steps.emplace_back(t, id, kPlaced);
                    }
                }
                for (uint16_t id : now)
                    if (!shown.count(id)) steps.emplace_back(t, id, kShown);
                for (uint16_t id : shown)
                    if (!now.count(id)) steps.emplace_back(t, id, kClosed);
                shown = now;
            }
            if (nextMoment < moments.size() && t >= moments[nextMoment])
                SaveFrame(name + "_" + std::to_string(moments[nextMoment++] / 1000) + "s");
        };
        hl::SetPumpHook(look);
        scene(keep);
        look();
        hl::SetPumpHook(nullptr);
        EXPECT_EQ(nextMoment, moments.size()) << name;
        // Times count from the start of the dissolve into the scene, which begins once the
        // scene's pictures are read (the reads pump, and the clock moves on meanwhile).
        uint32_t closed = 0;
        for (const Step& s : steps)
            if (std::get<1>(s) == kSceneTopCopyId && std::get<2>(s) == kClosed) closed = std::get<0>(s);
        const uint32_t reading = closed - 800;
        EXPECT_LT(reading, 1000u);
        for (Step& s : steps) std::get<0>(s) = std::get<0>(s) > reading ? std::get<0>(s) - reading : 0;
        return hl::Now() - start - reading;
    }

    std::vector<Step> Filter(Action action) const
    {
        std::vector<Step> out;
        for (const Step& s : steps)
            if (std::get<2>(s) == action) out.push_back(s);
        return out;
    }

    std::vector<Step> steps;
    std::unique_ptr<Backdrop> back_;
};

TEST_F(SpecialScenesTest, SceneTwoBackdropsAndCaptionStrips)
{
    const uint32_t length = Watch(PlayScene2, 0, "scene2", {400, 5000, 50000, 58000, 100000, 160000});
    EXPECT_EQ(length, 174200u);
    const std::vector<Step> closes = {
        {800, kSceneTopCopyId, kClosed}, {9200, 559, kClosed},    {16100, 560, kClosed},    {23000, 561, kClosed},
        {29900, 562, kClosed},           {36800, 563, kClosed},   {43700, 564, kClosed},    {46000, 558, kClosed},
        {56600, 566, kClosed},           {62300, 567, kClosed},   {68000, 568, kClosed},    {73700, 569, kClosed},
        {76000, 565, kClosed},           {86600, 571, kClosed},   {92300, 572, kClosed},    {98000, 573, kClosed},
        {103700, 574, kClosed},          {109400, 575, kClosed},  {111700, 570, kClosed},   {122300, 577, kClosed},
        {128000, 578, kClosed},          {133700, 579, kClosed},  {139400, 580, kClosed},   {145100, 581, kClosed},
        {147400, 576, kClosed},          {158000, 583, kClosed},  {163700, 584, kClosed},   {172600, 585, kClosed},
        {173400, 582, kClosed},          {174200, kSceneCoverId, kClosed},
    };
    EXPECT_EQ(Filter(kClosed), closes);
    // The strips appear as they fade in; the backdrops are there from the start.
    const std::vector<Step> shown = Filter(kShown);
    EXPECT_NE(std::find(shown.begin(), shown.end(), Step{0, 582, kShown}), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), Step{2300, 559, kShown}), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), Step{48000, 566, kShown}), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), Step{165700, 585, kShown}), shown.end());
    EXPECT_EQ(g_AudioSystem.currentBgm, kSceneMusic);
    // The screen from before the scene is seen again.
    EXPECT_EQ(ScreenPixel(400, 300), kOldScreen);
    EXPECT_EQ(g_Screen.nesting, 0);
}

TEST_F(SpecialScenesTest, SceneThreeTakesThePicturesAwayOneByOne)
{
    const uint32_t length = Watch(PlayScene3, 0, "scene3", {400, 3000, 12000, 100000, 162000, 170000});
    EXPECT_EQ(length, 171950u);
    const std::vector<Step> closes = Filter(kClosed);
    ASSERT_EQ(closes.size(), 34u);  // the top copy, the 32 pictures, the cover
    EXPECT_EQ(closes[1], (Step{3600, 642, kClosed}));    // a card wiped 2 s after the start
    EXPECT_EQ(closes[2], (Step{10050, 643, kClosed}));   // a photo faded 6 s after that
    EXPECT_EQ(closes[3], (Step{16500, 644, kClosed}));
    EXPECT_EQ(closes[4], (Step{19300, 645, kClosed}));
    EXPECT_EQ(closes[30], (Step{161450, 671, kClosed}));
    EXPECT_EQ(closes[31], (Step{168350, 672, kClosed}));  // faded in after 671, out 6 s later
    EXPECT_EQ(closes[32], (Step{171150, 673, kClosed}));
    const std::vector<Step> shown = Filter(kShown);
    EXPECT_NE(std::find(shown.begin(), shown.end(), Step{161450, 672, kShown}), shown.end());
    EXPECT_EQ(ScreenPixel(10, 10), kOldScreen);
}

TEST_F(SpecialScenesTest, SceneOneCaptionsPanelsAndPhotos)
{
    // Each caption arrives at the start of its entry: 6 s an entry, 2.8 s an empty one.
    std::map<uint16_t, Point> places;
    std::vector<Step> expected;
    uint32_t t = 800 + 1000 + 450;
    int32_t caption = 0;
    for (const Scene1Entry& e : kScene1Table) {
        if (!e.caption.IsEmpty()) {
            const uint16_t id = uint16_t(kScene1FirstCaption + 2 * caption++);
            places[id] = Point(e.caption.x, e.caption.y);
            expected.emplace_back(t, id, kPlaced);
        }
        t += e.caption.IsEmpty() ? 2800 : 6000;
    }
    EXPECT_EQ(caption, 22);
    const uint32_t length = Watch(PlayScene1, 0, "scene1", {400, 2100, 9000, 41000, 80000, 142000, 146500}, places);
    EXPECT_EQ(length, 154900u);
    EXPECT_EQ(Filter(kPlaced), expected);
    const std::vector<Step> shown = Filter(kShown), closes = Filter(kClosed);
    auto has = [](const std::vector<Step>& v, const Step& s) { return std::find(v.begin(), v.end(), s) != v.end(); };
    EXPECT_TRUE(has(shown, Step{1800, kScenePhotoFirstId, kShown}));  // the first photo, a second after the wipe
    EXPECT_TRUE(has(shown, Step{t, kScene1Card, kShown}));             // the closing card after the table
    EXPECT_TRUE(has(closes, Step{t + 675 + 4500 + 675, kScene1Card, kClosed}));
    EXPECT_TRUE(has(closes, Step{t + 5850 + 2000 + 800, kSceneBackgroundId, kClosed}));
    EXPECT_EQ(ScreenPixel(400, 300), kOldScreen);
}

TEST_F(SpecialScenesTest, TheKeepFlagLeavesOneUpdateOpenOverTheLastPicture)
{
    const uint32_t length = Watch(PlayScene3, 1, "scene3_keep", {});
    EXPECT_EQ(length, 171150u);  // no dissolve of the cover
    EXPECT_EQ(g_Screen.nesting, 1);
    EXPECT_TRUE(Context().IsOnStack(back_.get()));
    // The caller draws its next screen; it is shown when the update closes.
    back_->colour = 0x001F;
    back_->Redraw();
    EXPECT_NE(ScreenPixel(400, 300), 0x001F);
    g_Screen.BeginEndUpdate(1);
    EXPECT_EQ(ScreenPixel(400, 300), 0x001F);
}

TEST_F(SpecialScenesTest, ACloseRequestDuringASceneEndsTheProgram)
{
    hl::Play(hl::Script().Wait(30000).CloseRequest());
    EXPECT_EQ(ExitCodeOf([] { PlayScene1(0); }), 1);
    EXPECT_EQ(g_App.exiting, 1);
}

TEST_F(SpecialScenesTest, EveryPictureHasTheSizeOfItsPlace)
{
    auto sizeIs = [](int32_t image, int32_t w, int32_t h) {
        int32_t iw = 0, ih = 0;
        g_ImageCache.GetImageSize(image, &iw, &ih);
        return iw == w && ih == h;
    };
    int32_t caption = 0;
    for (const Scene1Entry& e : kScene1Table) {
        if (e.caption.IsEmpty()) continue;
        EXPECT_TRUE(sizeIs(kScene1FirstCaption + 2 * caption, e.caption.w, e.caption.h)) << caption;
        EXPECT_TRUE(sizeIs(kScene1FirstPanel + 2 * caption, kScene1PanelWidth, kScene1PanelHeight)) << caption;
        ++caption;
    }
    const int32_t photosOfGroup[kScene1Groups] = {3, 2, 3, 3};
    for (int32_t g = 0, photo = kScene1FirstPhoto; g < kScene1Groups; ++g)
        for (int32_t k = 0; k < photosOfGroup[g]; ++k, ++photo)
            EXPECT_TRUE(sizeIs(photo, kScene1PhotoRects[g].w, kScene1PhotoRects[g].h)) << photo;
    EXPECT_TRUE(sizeIs(kScene1Card, kScene1CardRect.w, kScene1CardRect.h));
    for (int32_t i = 0; i < kScene2Pictures; ++i)
        EXPECT_TRUE(sizeIs(kScene2FirstImage + i, kScene2Rects[i].w, kScene2Rects[i].h)) << i;
    for (int32_t i = 0; i < kScene3Pictures; ++i)
        EXPECT_TRUE(sizeIs(kScene3FirstImage + i, kScene3Rects[i].w, kScene3Rects[i].h)) << i;
}
