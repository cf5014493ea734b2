/*
 * Builds and draws the frame shared by the breeding horses' picture panels, leaving the horse's
 * own pictures and button rules to the derived class's virtual methods. The constructor makes the
 * paging arrows, the derived constructor adds its deal buttons, and SetHorse later moves the same
 * panel to another horse.
 */
#include "screens/info/breeding_picture_panel.h"

#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "ui/buttons.h"
#include "ui/screen_update.h"

// RefreshButtons is pure virtual here, so the derived constructor has to call it, once its deal
// buttons exist.
BreedingPicturePanel::BreedingPicturePanel(uint16_t panelId, int32_t shownX, uint16_t horse, int32_t featureFlags,
                                           int32_t markSeal, int32_t sealX)
    : InfoPanel(horse, panelId, 428, 292, {shownX, 4}, {800, 4}), flags(featureFlags), marked(markSeal), sealX_(sealX)
{
    previous = NewPagingButton(kPreviousCommand, kPicturePreviousAt);
    next = NewPagingButton(kNextCommand, kPictureNextAt);
    AddChild(previous);
    AddChild(next);
}

BreedingPicturePanel::~BreedingPicturePanel() { ReleaseButtons(); }

void BreedingPicturePanel::AddDealButton(int32_t slot, int32_t command, DealButtonLook look)
{
    deals[slot] = NewDealButton(command, look, kPictureDealAt);
    AddChild(deals[slot]);
}

void BreedingPicturePanel::ReleaseButtons()
{
    DeleteChildButtons(*this, {&previous, &next, &deals[0], &deals[1], &deals[2]});
}

void BreedingPicturePanel::SetHorse(uint16_t horse, int32_t markSeal)
{
    entity = horse;
    marked = markSeal;
    RefreshButtons();
    Window::Redraw();
}

void BreedingPicturePanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1666, 0, 0, 0, this, 1);
    // Without a horse to show, only the cleared panel and its background image are drawn.
    if (IsShown()) {
        g_PictureArchiveT.DrawPicture(uint32_t(Backdrop()), 140, 20, 0, this);
        DrawFigure();
        g_ImageCache.DrawImage(34, 140, 20, 4, this, 1);
        DrawHead();
        g_ImageCache.DrawImage(35, 28, 60, 4, this, 1);
        if (marked) g_ImageCache.DrawImage(804, sealX_, 96, 4, this, 1);
        DrawPlate();
    }
    CaptureButtonBackgrounds(*this);
}
