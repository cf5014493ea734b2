/*
 * Shows and takes down a small framed window holding one fixed line of text. Close runs from the
 * destructor too, so it tests the shown style first and does nothing when no window is up.
 */
#include "game/entry_banner.h"

#include "framework/application.h"
#include "ui/screen_update.h"

namespace {
constexpr uint16_t kEntryBannerId = 0x0E10;
constexpr int32_t kBannerFrame = 2;
constexpr int32_t kBannerTextColour = 1057;
}  // namespace

void EntryBanner::Open()
{
    ScreenUpdate update;
    FramedWindow::Open(340, 276, 120, 48, 1, kBannerFrame, kEntryBannerId, g_MainWindowHandle);
}

void EntryBanner::Close()
{
    if (!(style & kStyleShown)) return;
    ScreenUpdate update;
    FramedWindow::Close();
}

void EntryBanner::Draw()
{
    FramedWindow::Draw();
    SetTextColour(4, kBannerTextColour, 0);
    PrintText(20, 16, "出走登録中", 10);
}
