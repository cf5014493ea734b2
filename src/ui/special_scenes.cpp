#include "ui/special_scenes.h"

#include <memory>
#include <vector>

#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/screen_surface.h"
#include "framework/window.h"
#include "platform/platform.h"
#include "ui/screen_update.h"
#include "ui/transitions.h"

const Scene1Entry kScene1Table[kScene1Entries] = {
    // Group 0, beside the photos at the lower left.
    {{440, 108, 292, 112}, {444, 112}},
    {{544, 112, 192, 108}, {548, 112}},
    {{568, 112, 164, 108}, {572, 112}},
    {{520, 112, 208, 108}, {520, 112}},
    {{468, 112, 260, 108}, {468, 112}},
    {{468, 112, 264, 108}, {468, 112}},
    {{}, {468, 112}},
    // Group 1, under the photos at the upper right.
    {{56, 364, 300, 112}, {60, 368}},
    {{96, 380, 240, 108}, {100, 384}},
    {{140, 404, 200, 108}, {144, 408}},
    {{80, 372, 272, 112}, {84, 376}},
    {{}, {84, 376}},
    // Group 2, beside the photos at the lower left.
    {{492, 88, 280, 112}, {496, 92}},
    {{512, 100, 240, 108}, {516, 104}},
    {{536, 112, 212, 108}, {540, 116}},
    {{500, 96, 268, 112}, {504, 100}},
    {{520, 104, 232, 108}, {524, 108}},
    {{492, 88, 288, 112}, {496, 92}},
    {{}, {496, 92}},
    // Group 3, under the photos at the upper right.
    {{56, 364, 296, 112}, {60, 368}},
    {{72, 372, 264, 108}, {76, 376}},
    {{140, 404, 208, 108}, {144, 408}},
    {{96, 380, 248, 108}, {100, 384}},
    {{64, 368, 280, 112}, {68, 372}},
    {{56, 364, 300, 112}, {60, 368}},
    {{}, {60, 368}},
};
const Rect kScene1PhotoRects[kScene1Groups] = {
    {8, 216, 428, 364}, {332, 28, 424, 312}, {20, 244, 416, 328}, {336, 28, 424, 332}};
const Rect kScene1CardRect{248, 232, 304, 136};

const uint8_t kScene2Kinds[kScene2Pictures] = {0, 1, 1, 1, 1, 1, 1, 0, 2, 3, 3, 4, 0, 2,
                                               3, 3, 3, 4, 0, 2, 3, 3, 3, 4, 0, 2, 4, 1};
namespace {
const Rect kFull{0, 0, 800, 600};
const Rect kStripRight{456, 448, 296, 116};
const Rect kStripLeft{44, 448, 196, 116};
const Rect kStripWide{52, 452, 504, 108};
const Rect kStripLeftWide{44, 448, 296, 116};
const Rect kCard{248, 224, 312, 120};
const Rect kPhoto{176, 120, 432, 328};
}  // namespace
const Rect kScene2Rects[kScene2Pictures] = {
    kFull,      kStripRight,    kStripLeft,     kStripWide,     kStripRight,    kStripLeftWide, kStripWide,
    kFull,      kStripLeftWide, kStripLeftWide, kStripLeftWide, kStripLeftWide, kFull,          kStripRight,
    kStripRight, kStripRight,   kStripRight,    kStripRight,    kFull,          kStripWide,     kStripWide,
    kStripWide, kStripWide,     kStripWide,     kFull,          kStripLeft,     kStripLeft,     kStripWide,
};

const uint8_t kScene3Kinds[kScene3Pictures] = {0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0,
                                               1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 0};
const Rect kScene3Rects[kScene3Pictures] = {
    kCard, kPhoto, kPhoto, kCard, kPhoto, kPhoto, kCard, kPhoto, kPhoto, kCard, kPhoto, kPhoto, kCard, kPhoto, kPhoto, kCard,
    kPhoto, kPhoto, kPhoto, kCard, kPhoto, kPhoto, kPhoto, kCard, kPhoto, kPhoto, kPhoto, kPhoto, kCard, kPhoto, kPhoto, kFull,
};

namespace {

constexpr uint16_t kStyleOpaque = 0xA000;       // modal, not raised by a click
constexpr uint16_t kStyleTransparent = 0xA080;  // the same, pixels of 0 skipped
constexpr int32_t kWipeDelay = 10;

// One window of a scene showing an image of the image cache, a picture of the scene archive,
// or one colour.
class SceneWindow : public Window {
public:
    int32_t image = -1;
    int32_t picture = -1;
    int32_t colour = -1;

    SceneWindow(uint16_t windowId, uint16_t windowStyle, const Rect& r)
    {
        Create(g_MainWindowHandle, windowId, windowStyle, r.x, r.y, r.w, r.h, 0);
    }
    void Draw() override
    {
        if (colour >= 0) FillRect(0, 0, w, h, 0, 0, colour);
        else if (image >= 0) g_ImageCache.DrawImage(image, 0, 0, 0, this, 1);
        else if (picture >= 0) g_PictureArchive6.DrawPicture(uint32_t(picture), 0, 0, 0, this);
        else Clear();
    }
    void ShowImage(int32_t id)
    {
        image = id;
        ScreenUpdate update;
        Clear();
        Draw();
    }
};

using SceneWindows = std::vector<std::unique_ptr<SceneWindow>>;

SceneWindow* AddWindow(SceneWindows& all, uint16_t id, uint16_t style, const Rect& r, int32_t image, bool shown)
{
    all.push_back(std::make_unique<SceneWindow>(id, style, r));
    SceneWindow* w = all.back().get();
    w->image = image;
    w->Draw();
    if (shown) w->Show();
    return w;
}

void CloseWindow(SceneWindow* w)
{
    if (w) w->Close();
}

// The common start: the screen copied into the cover, the scene's windows made by `build`
// between it and a second copy on top; the cover turns dark, the music starts and the top copy
// dissolves into the scene. The cover is returned.
template <typename Build>
SceneWindow* StartScene(SceneWindows& all, Build build)
{
    SceneWindow* cover;
    SceneWindow* top;
    {
        ScreenUpdate update;
        cover = AddWindow(all, kSceneCoverId, kStyleOpaque, kFullFrameRect, -1, false);
        BlitWindowRect(nullptr, kFullFrameRect, cover, kFullFrameRect, 0);
        cover->Show();
        build();
        top = AddWindow(all, kSceneTopCopyId, kStyleOpaque, kFullFrameRect, -1, false);
        BlitWindowRect(nullptr, kFullFrameRect, top, kFullFrameRect, 0);
        top->Show();
        cover->colour = kSceneCoverColour;
        cover->Draw();
    }
    g_AudioSystem.PlayBgm(kSceneMusic, 0, 0);
    BlockWipe(*top, kWipeDelay);
    top->Close();
    return cover;
}

// With the keep flag one screen update stays open for the caller, and the cover goes unseen;
// else the cover dissolves into the screen from before the scene.
void EndScene(SceneWindow* cover, int keep)
{
    if (keep) {
        g_Screen.BeginEndUpdate(0);
        cover->Close();
        return;
    }
    BlockWipe(*cover, kWipeDelay);
    cover->Close();
}

uint32_t Now() { return plat::GetTickCount(); }

}  // namespace

void PlayScene1(int keep)
{
    SceneWindows all;
    SceneWindow* background = nullptr;
    SceneWindow* photos[kScene1Groups][2] = {};
    SceneWindow* panels[2] = {};
    SceneWindow* captions[kScene1Entries] = {};
    SceneWindow* card = nullptr;
    SceneWindow* cover = StartScene(all, [&] {
        background = AddWindow(all, kSceneBackgroundId, kStyleOpaque, kFullFrameRect, -1, false);
        background->picture = 1;
        background->Draw();
        background->Show();
        for (int32_t g = 0; g < kScene1Groups; ++g)
            for (int32_t k = 0; k < 2; ++k)
                photos[g][k] = AddWindow(all, uint16_t(kScenePhotoFirstId + 2 * g + k), kStyleOpaque, kScene1PhotoRects[g],
                                         g == 0 && k == 0 ? kScene1FirstPhoto : -1, false);
        for (int32_t k = 0; k < 2; ++k)
            panels[k] = AddWindow(all, uint16_t(kScenePanelFirstId + k), kStyleTransparent,
                                  Rect(800, 0, kScene1PanelWidth, kScene1PanelHeight), -1, false);
        int32_t c = 0;
        for (int32_t e = 0; e < kScene1Entries; ++e) {
            Rect r = kScene1Table[e].caption;
            if (r.IsEmpty()) continue;
            r.y += 600;  // below its place until its entry comes
            captions[e] = AddWindow(all, uint16_t(kScene1FirstCaption + 2 * c), kStyleTransparent, r,
                                    kScene1FirstCaption + 2 * c, true);
            ++c;
        }
        card = AddWindow(all, kScene1Card, kStyleOpaque, kScene1CardRect, kScene1Card, false);
    });

    const uint32_t begun = Now();
    WaitUntilTick(begun + 1000);
    int32_t photo = 1;  // the next photo image; the first is drawn already
    SceneWindow* shownPhoto = photos[0][0];
    FadeWindow(*shownPhoto, 1, kWipeDelay);
    SetCompositionMode(*shownPhoto, 0);

    int32_t current = 0;  // the panel window that is in place
    int32_t caption = 0;  // the next caption's number
    SceneWindow* shownCaption = nullptr;
    int32_t group = 0, inGroup = 0;
    for (int32_t e = 0; e < kScene1Entries; ++e) {
        const uint32_t start = Now();
        const Scene1Entry& entry = kScene1Table[e];
        const bool empty = entry.caption.IsEmpty();
        // The caption of the entry comes up into place as the previous one goes down.
        {
            ScreenUpdate update;
            if (shownCaption) shownCaption->MoveBy(Point(0, 600));
            if (!empty) captions[e]->MoveBy(Point(0, -600));
        }
        shownCaption = empty ? nullptr : captions[e];
        // A new photo: the first of a later group fades in, the others of the group take over
        // from the one before by a dissolve.
        if (!empty && inGroup % 2 == 0 && photo < kScene1FirstPhoto + kScene1Photos && !(group == 0 && inGroup == 0)) {
            SceneWindow* next = photos[group][shownPhoto == photos[group][0] ? 1 : 0];
            next->ShowImage(kScene1FirstPhoto + photo++);
            if (inGroup == 0) {
                FadeWindow(*next, 1, kWipeDelay);
            } else {
                CrossDissolve(*next, *shownPhoto, kWipeDelay);
                shownPhoto->Close();
            }
            SetCompositionMode(*next, 0);
            shownPhoto = next;
        }
        // The panels change places: the new one slides in to its stop as the old one leaves; at a
        // group's end an empty panel comes and the group's photo fades out with the old one.
        SceneWindow* leaving = panels[current];
        SceneWindow* entering = panels[1 - current];
        const Point startAt(entry.panelStop.x + 18 * 12, entry.panelStop.y);
        {
            ScreenUpdate update;
            entering->MoveBy(Point(startAt.x - entering->position.x, startAt.y - entering->position.y));
            entering->image = empty ? -1 : kScene1FirstPanel + 2 * caption;
            entering->Clear();
            entering->Draw();
        }
        SlideCrossFade(*leaving, *entering, (entry.panelStop.x - startAt.x) / 18, kWipeDelay, empty ? shownPhoto : nullptr);
        current = 1 - current;
        if (empty) {
            CloseWindow(shownPhoto);
            shownPhoto = nullptr;
            ++group;
            inGroup = 0;
            WaitUntilTick(start + 2800);
            continue;
        }
        ++caption;
        ++inGroup;
        WaitUntilTick(start + 6000);
    }
    CloseWindow(panels[0]);
    CloseWindow(panels[1]);
    FadeWindow(*card, 1, 15);
    SetCompositionMode(*card, 0);
    WaitUntilTick(Now() + 4500);
    FadeWindow(*card, 0, 15);
    card->Close();
    WaitUntilTick(Now() + 2000);
    BlockWipe(*background, kWipeDelay);
    background->Close();
    EndScene(cover, keep);
}

void PlayScene2(int keep)
{
    SceneWindows all;
    SceneWindow* pictures[kScene2Pictures] = {};
    SceneWindow* cover = StartScene(all, [&] {
        // The backdrops are stacked with the first on top, the strips above them all.
        for (int32_t i = kScene2Pictures - 1; i >= 0; --i)
            if (kScene2Kinds[i] == 0)
                pictures[i] = AddWindow(all, uint16_t(kScene2FirstImage + i), kStyleOpaque, kScene2Rects[i],
                                        kScene2FirstImage + i, true);
        for (int32_t i = 0; i < kScene2Pictures; ++i)
            if (kScene2Kinds[i] != 0)
                pictures[i] = AddWindow(all, uint16_t(kScene2FirstImage + i), kStyleTransparent, kScene2Rects[i],
                                        kScene2FirstImage + i, false);
    });

    SceneWindow* backdrop = nullptr;
    uint32_t carry = 0;
    for (int32_t j = 0; j < kScene2Pictures; ++j) {
        const uint32_t start = Now();
        SceneWindow* p = pictures[j];
        switch (kScene2Kinds[j]) {
        case 0:
            WaitUntilTick(start + 1500);
            carry = 0;
            if (backdrop) {
                BlockWipe(*backdrop, kWipeDelay);
                backdrop->Close();
                carry = 2000;
            }
            backdrop = p;
            break;
        case 1:
            FadeWindow(*p, 1, 20);
            SetCompositionMode(*p, 4);  // shown whole, its rounded corners still clear
            WaitUntilTick(start + 6000);
            FadeWindow(*p, 0, 20);
            p->Close();
            carry = 0;
            break;
        case 2:
            FadeWindow(*p, 1, 20);
            SetCompositionMode(*p, 4);
            WaitUntilTick(start + carry + 5700);
            carry = 0;
            break;
        default:  // 3, and 4 which then fades the picture out
            CrossDissolve(*p, *pictures[j - 1], 20);
            pictures[j - 1]->Close();
            SetCompositionMode(*p, 4);
            WaitUntilTick(start + carry + 5700);
            carry = 0;
            if (kScene2Kinds[j] == 4) {
                FadeWindow(*p, 0, 20);
                p->Close();
            }
            break;
        }
        WaitUntilTick(Now() + (j == 26 ? 2000 : carry));
    }
    BlockWipe(*backdrop, kWipeDelay);
    backdrop->Close();
    EndScene(cover, keep);
}

void PlayScene3(int keep)
{
    SceneWindows all;
    SceneWindow* pictures[kScene3Pictures] = {};
    SceneWindow* cover = StartScene(all, [&] {
        for (int32_t i = kScene3Pictures - 1; i >= 0; --i)
            pictures[i] = AddWindow(all, uint16_t(kScene3FirstImage + i), kStyleOpaque, kScene3Rects[i],
                                    kScene3FirstImage + i, i != 30);
    });

    uint32_t changed = Now();
    for (int32_t i = 0; i < kScene3Pictures; ++i) {
        SceneWindow* p = pictures[i];
        if (kScene3Kinds[i] == 0) {
            WaitUntilTick(changed + 2000);
            BlockWipe(*p, kWipeDelay);
        } else {
            WaitUntilTick(changed + 6000);
            FadeWindow(*p, 0, kWipeDelay);
        }
        p->Close();
        changed = Now();
        if (i == 29) {
            FadeWindow(*pictures[30], 1, kWipeDelay);
            SetCompositionMode(*pictures[30], 0);
            changed = Now();
        }
    }
    EndScene(cover, keep);
}
