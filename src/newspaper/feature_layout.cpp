// The feature page's section layouts and the text box of their blocks.
#include "newspaper/feature_layout.h"

#include "framework/application.h"
#include "framework/canvas.h"
#include "newspaper/front_page.h"
#include "ui/font_table.h"
#include "ui/text_box.h"

namespace {

// Page coordinates relative to the section's top.
const Rect kFeatureNoRect{0, 0, 0, 0};
// A lower-band rectangle starts at 224, exactly the height of a section with one band. The text is
// 312 wide beside a picture and 456 without one.
const Rect kRightText{160, 56, 312, 156}, kLeftText{16, 224, 312, 156}, kWideText{16, 56, 456, 156};
const Rect kPhotoLeft{16, 56, 136, 104}, kPhotoRight{336, 224, 136, 104};
// Squares are inset 8 pixels from the photos' left edge, so both share a centre: 24 + 60 and 16 +
// 68 are both 84.
const Rect kSquareLeft{24, 56, 120, 120}, kSquareRight{344, 224, 120, 120};

// Text and picture are looked up separately for each block; a width of 0 marks the one that is
// missing.
struct FeatureLayoutRow {
    Rect text[2];
    Rect picture[2];
    int32_t height;
};
// Indexed by layout kind. Row 5 has to stay a text-only row, since ClampFeatureLayout sends
// unknown kinds there.
const FeatureLayoutRow kFeatureLayouts[kFeatureLayoutKinds] = {
    {{kRightText, kFeatureNoRect}, {kPhotoLeft, kFeatureNoRect}, 224},
    {{kRightText, kLeftText}, {kPhotoLeft, kPhotoRight}, 392},
    {{kRightText, kFeatureNoRect}, {kSquareLeft, kFeatureNoRect}, 224},
    {{kRightText, kLeftText}, {kSquareLeft, kSquareRight}, 392},
    {{kRightText, kLeftText}, {kSquareLeft, kPhotoRight}, 392},
    {{kWideText, kFeatureNoRect}, {kFeatureNoRect, kFeatureNoRect}, 224},
    {{kRightText, kFeatureNoRect}, {kPhotoLeft, kFeatureNoRect}, 448},
    {{kRightText, kFeatureNoRect}, {kPhotoLeft, kFeatureNoRect}, 448},
    {{kWideText, kFeatureNoRect}, {kFeatureNoRect, kFeatureNoRect}, 368},
    {{kRightText, kFeatureNoRect}, {kPhotoLeft, kFeatureNoRect}, 224},
};

const FeatureLayoutRow& LayoutRowOf(uint32_t kind) { return kFeatureLayouts[ClampFeatureLayout(kind)]; }

constexpr int32_t kFeatureHeadlineY = 32, kFeatureFrameX = 8, kFeatureFrameWidth = 472;

}  // namespace

int32_t GetFeatureSectionHeight(uint32_t kind) { return LayoutRowOf(kind).height; }

Rect GetFeatureTextRect(uint32_t kind, uint32_t block) { return block < 2 ? LayoutRowOf(kind).text[block] : kFeatureNoRect; }

// Writes the result to out and returns the same reference. A missing picture gives the zero
// rectangle without top added, so callers can test the width.
Rect& GetFeaturePictureRect(Rect& out, int32_t top, uint32_t kind, uint32_t block)
{
    const Rect r = block < 2 ? LayoutRowOf(kind).picture[block] : kFeatureNoRect;
    out = r.w > 0 ? Rect(r.x, r.y + top, r.w, r.h) : kFeatureNoRect;
    return out;
}

// A 312 by 156 rectangle becomes 27 * 16 = 432 wide and 168 high; the division drops any part of a
// letter.
Rect GetFeatureTextBox(int32_t top, uint32_t kind, uint32_t block)
{
    const Rect r = GetFeatureTextRect(kind, block);
    if (r.w <= 0) return kFeatureNoRect;
    // Twelve-pixel letters in a box whose columns are counted in eight-pixel halves: the width
    // grows by 16/12 so that a line holds as many letters as the rectangle is wide.
    return Rect(r.x, r.y + top, (r.w + 12) / 12 * 16, r.h + 12);
}

void DrawFeatureText(Canvas* page, int32_t top, uint32_t kind, uint32_t block, const char* text)
{
    const Rect box = GetFeatureTextBox(top, kind, block);
    // Checked before the font is selected, so returning early leaves the canvas state as it was.
    if (box.w <= 0 || !page || !text) return;
    SelectFont(kFeatureTextFont);
    auto* tb = new TextBox;
    tb->Attach(g_MainWindowHandle, page->ownerWindow, box);
    tb->SetColours(kFeatureTextColour, 0);
    tb->PrintWithLineStep(text, 0, kFeatureLineStep);
    // The printed pixels stay on the page; the box is needed only while printing.
    DestroyTextBox(tb);
    RestoreDefaultFont();
}

// Selects the default font itself, so the result does not depend on what was drawn before. A null
// text prints as an empty one.
void DrawFeatureHeadline(Canvas* page, int32_t x, int32_t top, const char* text)
{
    RestoreDefaultFont();
    page->SetTextColour(4, kFeatureTextColour, kFeatureTextColour);
    page->PrintText(x, top + kFeatureHeadlineY, text ? text : "", 0xFFFF);
}

// The height counts from the section's top, not the frame's: a section of 224 gets a frame 197
// high that ends at top + 224.
void DrawFeatureSectionFrame(Canvas* page, int32_t top, int32_t height)
{
    page->FillRect(kFeatureFrameX, top + kFeatureFrameTop, kFeatureFrameWidth, height - kFeatureFrameTop, 1, 0, kFeatureFrameColour);
}
