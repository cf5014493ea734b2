/*
 * Runs the modal screen on which the player picks a built-in face. RunFaceGallery shows a
 * FaceGallery and waits in the modal loop; ticks move the selection to the cell under the pointer,
 * and a press on a cell asks for confirmation, stores the face and ends the loop. The chosen face
 * is kFirstPlayerFace + pageStart + cell, so the gallery and its layers must agree on page and
 * cell; ShowPage and Select keep them in step. Result 1 leads on to the import of a picture, and
 * when none is taken there a fresh gallery opens.
 */
#include "management/face_gallery.h"

#include "database/owners.h"
#include "framework/application.h"
#include "framework/image_cache.h"
#include "management/registration.h"
#include "management/registration_card.h"
#include "ui/buttons.h"
#include "ui/faces.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kGalleryId = 240;
const Rect kLayerRect{0, 272, 800, 255};
constexpr int32_t kGalleryBackground = 1840, kCellBackground = 384, kFaceFrame = 49;
constexpr uint16_t kSelectionColour = 0x6800;
constexpr int32_t kFrameSide = 122;
constexpr int32_t kPreviousFrames[] = {4445, 4446, 4447, 4448, 4449, 4450, 4451, 4452, 4453, 4454, 4444, -1};
constexpr int32_t kNextFrames[] = {4467, 4468, 4469, 4470, 4471, 4472, 4473, 4474, 4475, 4476, 4466, -1};
constexpr int32_t kOwnFrames[] = {4390, -1};

PersonId Clerk() { return OrganizationToPersonId(0); }

// The button stays the gallery's to free: FaceGallery::Close takes it out of the children and
// deletes it. The frame list must end with -1.
AnimatedButton* AddButton(Window& owner, uint16_t id, const Rect& r, const int32_t* frames)
{
    auto* b = new AnimatedButton(id, r, Rect(0, 0, r.w, r.h), 0xFFFF, 1, frames, -1);
    owner.AddChild(b);
    return b;
}

}  // namespace

Rect GalleryCellRect(uint32_t cell)
{
    // Two rows of six, 128 pixels apart: cell 8 is column 2 of the second row, at (276, 132).
    return Rect(20 + 128 * int32_t(cell % 6), cell < 6 ? 4 : 132, 120, 120);
}

Rect GalleryCellScreenRect(uint32_t cell)
{
    Rect r = GalleryCellRect(cell);
    r.x += kLayerRect.x;
    r.y += kLayerRect.y;
    return r;
}

int32_t GalleryCellAt(const Point& p)
{
    for (uint32_t c = 0; c < kGalleryPageFaces; ++c)
        if (PointInRect(p, GalleryCellScreenRect(c))) return int32_t(c);
    // The cells are 120 wide at a step of 128, so a point in the 8-pixel gaps belongs to none.
    return -1;
}

uint32_t GalleryPreviousPage(uint32_t pageStart)
{
    // The count is added before the page size is taken off because the values are unsigned: page 0
    // gives (0 + 48 - 12) % 48 = 36, where 0 - 12 would wrap to a huge number.
    return (pageStart + kPlayerFaceCount - kGalleryPageFaces) % kPlayerFaceCount;
}

uint32_t GalleryNextPage(uint32_t pageStart) { return (pageStart + kGalleryPageFaces) % kPlayerFaceCount; }

// ---- The layers ----------------------------------------------------------------------------------

void FaceGalleryLayer::Open(FaceGallery* owner)
{
    gallery = owner;
    Create(g_MainWindowHandle, kGalleryId, 0x8080, kLayerRect.x, kLayerRect.y, kLayerRect.w, kLayerRect.h, 0xFFFF);
    owner->AddChild(this);
}

void FaceGalleryBacks::Draw()
{
    for (uint32_t i = 0; i < kGalleryPageFaces; ++i) {
        const Rect r = GalleryCellRect(i);
        // Five backgrounds repeat over the twelve cells, so cell 5 has the same one as cell 0.
        // DrawLarge uses the same rule, which keeps the large picture's background equal to its
        // cell's.
        g_ImageCache.DrawImageStretched(kCellBackground + int32_t(i % 5), r.x, r.y, r.w, r.h, 0, this);
    }
}

void FaceGalleryThumbnails::Draw()
{
    for (uint32_t i = 0; i < kGalleryPageFaces; ++i) {
        const Rect r = GalleryCellRect(i);
        // Copied: the face's empty pixels show the cell's background in the layer below.
        DrawFaceStretched(this, r.x, r.y, r.w, r.h, kFirstPlayerFace + pageStart + i, 0);
        g_ImageCache.DrawImageStretched(kFaceFrame, r.x, r.y, r.w, r.h, 4, this);
    }
}

void FaceGalleryFrame::Draw()
{
    ScreenUpdate update;
    // A block of zeros as large as the frame; copied over the previous cell, it wipes the frame
    // there.
    if (clear.empty()) clear.assign(size_t(kFrameSide) * kFrameSide, 0);
    const Rect old = GalleryCellRect(previousCell), now = GalleryCellRect(currentCell);
    // Wiping comes before drawing: after Show both cells are 0, and the other order would erase
    // the frame just drawn.
    DrawImage16(old.x - 1, old.y - 1, kFrameSide, kFrameSide, 0, clear.data(), 1);
    if (frameDrawn) {
        DrawImage16(now.x - 1, now.y - 1, kFrameSide, kFrameSide, 0, frame.data(), 1);
        return;
    }
    // Outlines of 120 and 122 pixels, one just outside the other, make a border two pixels thick.
    FillRect(now.x, now.y, now.w, now.h, 1, 0, kSelectionColour);
    FillRect(now.x - 1, now.y - 1, kFrameSide, kFrameSide, 1, 0, kSelectionColour);
    frame.assign(size_t(kFrameSide) * kFrameSide, 0);
    // The finished frame is read back once, so that later moves are two block copies.
    ReadPixels(now.x - 1, now.y - 1, kFrameSide, kFrameSide, frame.data());
    frameDrawn = 1;
}

void FaceGalleryFrame::MoveTo(uint32_t cell)
{
    // Draw wipes at previousCell, so the old cell has to be remembered before currentCell changes.
    previousCell = currentCell;
    currentCell = cell;
    Draw();
}

// ---- The gallery ---------------------------------------------------------------------------------

FaceGallery::~FaceGallery() { FaceGallery::Close(); }

void FaceGallery::Show()
{
    pageStart = 0;
    cell = 0;
    capturePending = 1;
    Create(g_MainWindowHandle, kGalleryId, 0xA088, 0, 0, 800, 600, 0xFFFF);
    // The layers open from the bottom up: backgrounds, faces, then the selection frame over both.
    backs.Open(this);
    thumbnails.pageStart = 0;
    thumbnails.Open(this);
    frame.previousCell = frame.currentCell = 0;
    frame.page = 0;
    frame.Open(this);
    previousButton = AddButton(*this, kGalleryPrevious, Rect(704, 527, 40, 64), kPreviousFrames);
    nextButton = AddButton(*this, kGalleryNext, Rect(744, 527, 40, 64), kNextFrames);
    ownButton = AddButton(*this, kGalleryOwnPicture, Rect(624, 527, 64, 64), kOwnFrames);
    opened_ = true;
    Window::Show();
}

void FaceGallery::Close()
{
    if (!opened_) return;
    opened_ = false;
    Window::Close();
    for (AnimatedButton** b : {&previousButton, &nextButton, &ownButton}) {
        if (!*b) continue;
        // The button leaves the child list before it is deleted, or the window would keep a
        // pointer to freed memory.
        RemoveChild(*b);
        delete *b;
        *b = nullptr;
    }
    // The layers are members, not heap objects, so they are detached and closed but not deleted.
    // Their dib is reset after its release so that nothing refers to the released one.
    for (FaceGalleryLayer* layer : {static_cast<FaceGalleryLayer*>(&frame), static_cast<FaceGalleryLayer*>(&thumbnails),
                                    static_cast<FaceGalleryLayer*>(&backs)}) {
        RemoveChild(layer);
        layer->Close();
        g_Screen.ReleaseWindowDib(layer->dib);
        layer->dib = WindowDib{};
    }
}

void FaceGallery::Draw()
{
    ScreenUpdate update;
    g_ImageCache.DrawImage(kGalleryBackground, 0, 260, 4, this, 1);
    DrawLarge();
    // Done once after each Show, and only now that the background behind the buttons has been
    // drawn.
    if (capturePending) {
        CaptureButtonBackgrounds(*this);
        capturePending = 0;
    }
}

void FaceGallery::DrawLarge()
{
    const Rect& r = kGalleryLarge;
    // One slot for each of the 48 faces: page start 36 with cell 11 gives 47, the last. An empty
    // vector means not composed yet; the first showing fills it by reading the screen back.
    std::vector<uint16_t>& picture = pictures[pageStart + cell];
    if (picture.empty()) {
        ScreenUpdate update;
        g_ImageCache.DrawImage(kCellBackground + int32_t(cell % 5), r.x, r.y, 0, this, 1);
        g_FaceCache.DrawImage(int32_t(kFirstPlayerFace + pageStart + cell), r.x, r.y, 4, this, 0);
        g_ImageCache.DrawImage(kFaceFrame, r.x, r.y, 4, this, 1);
        picture.assign(size_t(r.w) * r.h, 0);
        ReadPixels(r.x, r.y, r.w, r.h, picture.data());
        return;
    }
    DrawImage16(r.x, r.y, r.w, r.h, 0, picture.data(), 1);
}

void FaceGallery::Select(uint32_t newCell)
{
    ScreenUpdate update;
    // Set before DrawLarge, which takes the face from pageStart and cell.
    cell = newCell;
    frame.MoveTo(newCell);
    DrawLarge();
}

void FaceGallery::ShowPage(uint32_t newPageStart)
{
    ScreenUpdate update;
    pageStart = newPageStart;
    thumbnails.pageStart = pageStart;
    frame.page = pageStart;
    thumbnails.Redraw();
    // Runs even when cell is already 0, because the same cell now stands for another face and the
    // large picture must follow.
    Select(0);
}

void FaceGallery::OnTick(Event& e)
{
    TickButtons(*this, e);
    DisplayContext* dc = g_App.FindDisplayContext(osWindow);
    if (!dc) return;
    Point p;
    dc->GetMousePoint(p);
    const int32_t under = GalleryCellAt(p);
    // Acts on a change only, so a resting pointer causes no redraw; off the cells the last
    // selection stays.
    if (under >= 0 && uint32_t(under) != cell) Select(uint32_t(under));
}

void FaceGallery::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    switch (e.result) {
        case kGalleryPrevious: ShowPage(GalleryPreviousPage(pageStart)); return;
        case kGalleryNext: ShowPage(GalleryNextPage(pageStart)); return;
        case kGalleryOwnPicture: g_ModalResult = 1; return;
        default: break;
    }
    const int32_t under = GalleryCellAt(Point(e.x, e.y));
    if (under < 0) return;
    // Waits for the release so that the press on the cell does not run on into the question.
    WaitButtonsReleased(osWindow);
    // The press may come before a tick has followed the pointer, and the face stored below is
    // taken from cell.
    Select(uint32_t(under));
    g_MessageWindow.Open(Clerk(), nullptr, osWindow);
    if (g_MessageWindow.Ask(GetMessageText(msg::kFaceConfirmAsk), kYesNoStyle, 1)) {
        g_MessageWindow.Close();
        SetOwnerFaceId(kPlayerOwner, kFirstPlayerFace + pageStart + cell);
        g_ModalResult = 0;
        return;
    }
    // After a no, g_ModalResult is left alone, so the gallery stays open for another choice.
    g_MessageWindow.Say(GetMessageText(msg::kFaceChooseAgain), 1, 1);
    g_MessageWindow.Close();
}

void RunFaceGallery()
{
    for (;;) {
        FaceGallery gallery;
        gallery.Show();
        const int32_t result = ModalLoop::Run(g_MainWindowHandle);
        gallery.Close();
        // The import runs only for result 1, after the gallery has closed. If it returns 0, the
        // loop builds a new gallery, which starts at page 0 again.
        if (result != 1 || ImportFacePicture()) return;
    }
}

void EnterPlayerFace()
{
    g_MessageWindow.Say(GetMessageText(msg::kFaceIntro), 1, 1);
    g_MessageWindow.Say(GetMessageText(msg::kFaceChoose), 1, 1);
    g_MessageWindow.Close();
    RunFaceGallery();
    MarkRegistrationItems(kCardFace);
}
