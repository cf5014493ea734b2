/*
 * Lets the player recolour a managed horse's racing gear and see it on a preview. The screen owns
 * one working copy of the four sections, and both panels read it through pointers, so it must
 * outlive them. A palette click is hit-tested, applied to the copy, and shown by moving a mark and
 * repainting the preview. The horse's record is written only when Decide is confirmed; Decide and
 * Cancel end the dialog through g_ModalResult. Sections 0 and 3 are two styles of one piece and
 * exclude each other.
 */
#include "breeding/gear_editor.h"

#include <algorithm>
#include <cstring>

#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/race_horses.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "ui/buttons.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"

namespace {

constexpr int32_t kPreviewImage = 1675, kPaletteImage = 1676, kMarkImage = 743;
constexpr int32_t kLayerFirstStyle0 = 23, kLayerFirstStyle1 = 24, kLayerThird = 25, kLayerSecond = 26;
constexpr int32_t kLayerSide = 56;
const Point kLayerPlace{56, 64};
const Point kHintTextPlace{48, 396}, kHintImagePlace{32, 320};
constexpr int32_t kTextColour = 1057;
constexpr uint16_t kScreenFill = 0x6F7B;
constexpr int32_t kMarkSound = 34;
constexpr int32_t kMarkSide = 16, kSwatchStep = 20;
// The none box and the eight swatches.
constexpr uint32_t kMarksPerSection = 9;
constexpr uint32_t kMarkPixels = kMarkSide * kMarkSide;
constexpr uint32_t kBackgroundBytes = kGearSections * kMarksPerSection * kMarkPixels * 2;
static_assert(kBackgroundBytes == 18'432);

// Sections run clockwise from the top left. A none box lies level with its section's eighth swatch
// (38 + 7 * 20 = 178) and ends at x = 140, short of the swatch column at 148.
const Point kNoneBox[kGearSections] = {{88, 178}, {276, 178}, {276, 378}, {88, 378}};
const Point kFirstSwatch[kGearSections] = {{148, 38}, {336, 38}, {336, 238}, {148, 238}};
constexpr int32_t kNoneBoxWidth = 52, kSwatchWidth = 36;

// Hover quadrants of the preview.
constexpr int32_t kHintCellW = 196, kHintCellH = 206;
// In GearHintAt's order: top left, top right, bottom right, bottom left.
constexpr uint32_t kHintMessages[4] = {msg::kGearPieceHood, msg::kGearPieceShadowRoll, msg::kGearPieceBandages,
                                       msg::kGearPieceBlinkers};
constexpr int32_t kHintImages[4] = {1689, 1691, 1692, 1690};

// The decide and cancel buttons: the normal picture, then the click's 11 frames.
constexpr int32_t kDecideFrames[] = {4258, 4258, 4259, 4260, 4261, 4262, 4263, 4264, 4265, 4266, 4267, 4257, -1};
constexpr int32_t kCancelFrames[] = {4269, 4269, 4270, 4271, 4272, 4273, 4274, 4275, 4276, 4277, 4278, 4268, -1};
const Rect kDecideRect{232, 399, 64, 64}, kCancelRect{312, 399, 64, 64};
constexpr uint16_t kChildStyle = 0x8080;

// A stored colour the palette does not have reads as none.
uint32_t PaletteColour(uint32_t stored) { return stored < kGearColourCount ? stored : 0; }

// Gives 8, one past the last swatch, for a colour the palette lacks, so callers deal with colour 0
// first. Colour 3 gives 2.
uint32_t PalettePosition(uint32_t colour)
{
    const uint32_t* at = std::find(std::begin(kGearPaletteOrder), std::end(kGearPaletteOrder), colour);
    return uint32_t(at - std::begin(kGearPaletteOrder));
}

// Detaches the child before deleting it, so the owner is not left holding a freed window, and
// clears the caller's pointer through the reference.
void DestroyChildWindow(Window& owner, Window*& child)
{
    if (!child) return;
    owner.RemoveChild(child);
    delete child;
    child = nullptr;
}

}  // namespace

// ---- The rules -----------------------------------------------------------------------------------

GearSections LoadGearSections(uint32_t slot)
{
    GearSections s;
    const uint32_t first = PaletteColour(GetManagedHorseGear1(slot));
    // The two styles share one stored colour, and the flag tells which section it belongs to.
    s.colour[GetManagedHorseGearFlag(slot) != 0 ? 3 : 0] = first;
    // The numbering crosses over: section 1 is stored as gear 3 and section 2 as gear 2.
    // StoreGearSections must keep the same pairing.
    s.colour[1] = PaletteColour(GetManagedHorseGear3(slot));
    s.colour[2] = PaletteColour(GetManagedHorseGear2(slot));
    return s;
}

void StoreGearSections(uint32_t slot, const GearSections& s)
{
    SetManagedHorseGear3(slot, s.colour[1]);
    SetManagedHorseGear2(slot, s.colour[2]);
    // The flag follows from section 3 having a colour. Colours 0 in section 3 and 2 in section 0
    // store flag 0 and gear 2; if both were set, section 3 would win and the other colour would be
    // lost.
    const bool styled = s.colour[3] != 0;
    SetManagedHorseGearFlag(slot, styled ? 1 : 0);
    SetManagedHorseGear1(slot, styled ? s.colour[3] : s.colour[0]);
}

// Returns 1 when the choice was applied, 0 when it was out of range or changed nothing in sections
// 1 and 2.
int ApplyGearChoice(GearSections& s, uint32_t section, uint32_t colour)
{
    if (section >= kGearSections || colour >= kGearColourCount) return 0;
    if ((section == 1 || section == 2) && s.colour[section] == colour) return 0;
    // Choosing either style clears the other, even when the choice is none: with colour 4 in
    // section 3, picking none in section 0 leaves the horse without either style.
    if (section == 0) s.colour[3] = 0;
    if (section == 3) s.colour[0] = 0;
    s.colour[section] = colour;
    return 1;
}

Point GearMarkPlace(uint32_t section, uint32_t colour)
{
    section = std::min(section, kGearSections - 1);
    if (colour == 0 || colour >= kGearColourCount) return kNoneBox[section];
    const Point& first = kFirstSwatch[section];
    // Section 1 with colour 3 has palette position 2, so the mark goes to (336, 38 + 40) = (336,
    // 78).
    return Point(first.x, first.y + kSwatchStep * int32_t(PalettePosition(colour)));
}

Rect GearNoneBoxArea(uint32_t section)
{
    const Point& p = kNoneBox[std::min(section, kGearSections - 1)];
    return Rect(p.x, p.y, kNoneBoxWidth, kMarkSide);
}

Rect GearSwatchArea(uint32_t section, uint32_t position)
{
    const Point& p = kFirstSwatch[std::min(section, kGearSections - 1)];
    // Swatches are 16 high at a step of 20, which leaves a gap of 4 rows between neighbours.
    return Rect(p.x, p.y + kSwatchStep * int32_t(position), kSwatchWidth, kMarkSide);
}

GearPaletteHit GearPaletteAt(const Point& p)
{
    for (uint32_t section = 0; section < kGearSections; ++section) {
        if (PointInRect(p, GearNoneBoxArea(section))) return {section, 0};
        for (uint32_t i = 0; i < 8; ++i)
            if (PointInRect(p, GearSwatchArea(section, i))) return {section, kGearPaletteOrder[i]};
    }
    // A point outside the boxes yields the default hit; ClickPalette drops a hit whose section is
    // out of range.
    return {};
}

// Takes a point relative to the preview. Outside it the answer is -1, which OnTick ignores so the
// last hint stays; inside but beyond the quadrants it is kGearHintNone, which wipes the hint.
// Quadrants count clockwise: (200, 100) gives 1, (200, 300) gives 2 and (10, 300) gives 3.
int32_t GearHintAt(const Point& p)
{
    if (p.x < 0 || p.y < 0 || p.x >= kGearPreviewRect.w || p.y >= kGearPreviewRect.h) return -1;
    if (p.x >= 2 * kHintCellW || p.y >= 2 * kHintCellH) return int32_t(kGearHintNone);
    const bool right = p.x >= kHintCellW, bottom = p.y >= kHintCellH;
    if (!bottom) return right ? 1 : 0;
    return right ? 2 : 3;
}

uint32_t GearHintMessage(uint32_t hint) { return hint < 4 ? kHintMessages[hint] : 0; }
int32_t GearHintImage(uint32_t hint) { return hint < 4 ? kHintImages[hint] : -1; }

// The count is in pixels, not bytes.
void ReplaceKeyColour(uint16_t* pixels, uint32_t count, uint16_t key, uint16_t colour)
{
    if (!pixels) return;
    std::replace(pixels, pixels + count, key, colour);
}

// ---- The preview ---------------------------------------------------------------------------------

void GearPreviewPanel::Open(const GearSections* s)
{
    sections = s;
    hint = kGearHintNone;
    Create(g_MainWindowHandle, kGearPreviewId, kChildStyle, kGearPreviewRect.x, kGearPreviewRect.y, kGearPreviewRect.w,
           kGearPreviewRect.h, 0xFFFF);
}

void GearPreviewPanel::Draw() { DrawPreview(); }

void GearPreviewPanel::DrawPreview()
{
    ScreenUpdate update;
    g_ImageCache.DrawImage(kPreviewImage, 0, 0, 0, this, 1);
    // The horse picture has just covered any hint, so the record of it is reset too; ShowHint
    // relies on this and sets its own value afterwards.
    hint = kGearHintNone;
    if (!sections) return;
    const uint32_t* c = sections->colour;
    // Each worn piece's picture in its colour, laid into one block over the horse.
    uint16_t block[kLayerSide * kLayerSide] = {};
    uint16_t layer[kLayerSide * kLayerSide];
    auto lay = [&](int32_t image, uint32_t colour) {
        if (colour == 0 || colour >= kGearColourCount) return;
        int32_t w = 0, h = 0;
        // The layer buffer holds exactly 56 * 56 pixels, 6272 bytes. A picture of another size is
        // skipped before the copy could overrun it or leave it partly filled.
        if (g_ImageCache.GetImageSize(image, &w, &h) != sizeof layer || w != kLayerSide || h != kLayerSide) return;
        if (g_ImageCache.CopyImagePixels(image, layer) != sizeof layer) return;
        ReplaceKeyColour(layer, kLayerSide * kLayerSide, kGearKeyColour, GearColourTable[colour]);
        // Pixels of 0 are transparent, so a piece laid later covers an earlier one only where it
        // has colour.
        for (uint32_t i = 0; i < kLayerSide * kLayerSide; ++i)
            if (layer[i]) block[i] = layer[i];
    };
    // Only one style can be worn. With neither, c[3] is 0 and lay returns at once.
    if (c[0]) lay(kLayerFirstStyle0, c[0]);
    else lay(kLayerFirstStyle1, c[3]);
    lay(kLayerThird, c[1]);
    lay(kLayerSecond, c[2]);
    DrawImage16(kLayerPlace.x, kLayerPlace.y, kLayerSide, kLayerSide, 4, block, 1);
}

void GearPreviewPanel::ShowHint(uint32_t newHint)
{
    // OnTick calls this repeatedly; an unchanged hint must not repaint the panel each time.
    if (newHint == hint) return;
    ScreenUpdate update;
    DrawPreview();
    // Set after DrawPreview, which resets it; the other way round each tick would see a new hint
    // and paint again.
    hint = newHint;
    if (hint >= 4) return;
    SetTextColour(4, kTextColour, 0);
    const char* text = GetMessageText(GearHintMessage(hint));
    PrintText(kHintTextPlace.x, kHintTextPlace.y, text, uint32_t(std::strlen(text)));
    g_ImageCache.DrawImage(GearHintImage(hint), kHintImagePlace.x, kHintImagePlace.y, 4, this, 1);
}

// ---- The palette ---------------------------------------------------------------------------------

GearPalettePanel::~GearPalettePanel() { Release(); }

void GearPalettePanel::Open(const GearSections* s)
{
    sections = s;
    modified = 0;
    Create(g_MainWindowHandle, kGearPaletteId, kChildStyle, kGearPaletteRect.x, kGearPaletteRect.y, kGearPaletteRect.w,
           kGearPaletteRect.h, 0xFFFF);
    // Holds the palette pixels under every possible mark position, filled by Draw and given back
    // by Release.
    backgrounds = static_cast<uint16_t*>(g_WorkPool.Alloc(kBackgroundBytes));
    decideButton = new AnimatedButton(kGearDecide, kDecideRect, Rect(0, 0, 64, 64), 0xFFFF, 1, kDecideFrames, -1);
    cancelButton = new AnimatedButton(kGearCancel, kCancelRect, Rect(0, 0, 64, 64), 0xFFFF, 1, kCancelFrames, -1);
    AddChild(decideButton);
    AddChild(cancelButton);
}

// Clears each pointer it frees, so the second call, from the destructor after the screen's Close,
// finds nothing left to free.
void GearPalettePanel::Release()
{
    for (AnimatedButton** b : {&decideButton, &cancelButton}) {
        if (!*b) continue;
        RemoveChild(*b);
        delete *b;
        *b = nullptr;
    }
    if (backgrounds) g_WorkPool.Free(backgrounds);
    backgrounds = nullptr;
}

void GearPalettePanel::Draw()
{
    ScreenUpdate update;
    g_ImageCache.DrawImage(kPaletteImage, 0, 0, 0, this, 1);
    // Both captures come after the palette picture and before the marks. If a mark were already
    // drawn, EraseMark would paint it back instead of removing it.
    CaptureButtonBackgrounds(*this);
    if (backgrounds)
        for (uint32_t section = 0; section < kGearSections; ++section)
            for (uint32_t mark = 0; mark < kMarksPerSection; ++mark) {
                const Point at = mark == 0 ? kNoneBox[section] : GearMarkPlace(section, kGearPaletteOrder[mark - 1]);
                // Blocks are ordered by section, then mark: section 2, mark 3 is block 2 * 9 + 3 =
                // 21 and starts at pixel 21 * 256 = 5376.
                ReadPixels(at.x, at.y, kMarkSide, kMarkSide,
                           backgrounds + (section * kMarksPerSection + mark) * kMarkPixels);
            }
    for (uint32_t section = 0; section < kGearSections; ++section) DrawMark(section);
}

// Finds the mark from the section's current colour, so it must run before that colour changes.
void GearPalettePanel::EraseMark(uint32_t section)
{
    // Without the saved backgrounds the click paints the palette again whole instead.
    if (!sections || section >= kGearSections || !backgrounds) return;
    const uint32_t colour = sections->colour[section];
    // The same numbering as in Draw, with 0 for the none box: colour 8 is at palette position 1
    // and so uses mark 2.
    const uint32_t mark = colour == 0 ? 0 : PalettePosition(colour) + 1;
    const Point at = GearMarkPlace(section, colour);
    ScreenUpdate update;
    DrawImage16(at.x, at.y, kMarkSide, kMarkSide, 0, backgrounds + (section * kMarksPerSection + mark) * kMarkPixels, 1);
}

void GearPalettePanel::DrawMark(uint32_t section)
{
    if (!sections || section >= kGearSections) return;
    const Point at = GearMarkPlace(section, sections->colour[section]);
    ScreenUpdate update;
    g_ImageCache.DrawImage(kMarkImage, at.x, at.y, 4, this, 1);
}

// ---- The screen ----------------------------------------------------------------------------------

GearEditorScreen::~GearEditorScreen() { GearEditorScreen::Close(); }

void GearEditorScreen::Show(uint32_t raceHorse)
{
    horse = raceHorse;
    // Loaded before the panels open, since they are given its address and read the colours when
    // they draw.
    sections = LoadGearSections(ManagedHorseSlot(horse));
    Create(g_MainWindowHandle, kGearEditorId, 0xA088, 0, 0, 800, 600, 0xFFFF);
    preview = new GearPreviewPanel;
    preview->Open(&sections);
    AddChild(preview);
    palette = new GearPalettePanel;
    palette->Open(&sections);
    AddChild(palette);
    Window::Show();
}

void GearEditorScreen::Close()
{
    // The destructor calls Close again, so the base window is closed only while it is still shown.
    if (style & kStyleShown) Window::Close();
    if (palette) palette->Release();
    // DestroyChildWindow takes a reference to a Window pointer, which a derived pointer cannot
    // bind to. It therefore clears only this copy, and the member has to be cleared separately.
    Window* p = palette;
    DestroyChildWindow(*this, p);
    palette = nullptr;
    p = preview;
    DestroyChildWindow(*this, p);
    preview = nullptr;
}

void GearEditorScreen::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, kScreenFill);
    SetTextColour(4, kTextColour, 0);
    char title[96] = {};
    FormatToBuffer(title, sizeof title, "%s の馬具", GetRaceHorseName(horse, 0));
    PrintText(24, 18, title, uint32_t(std::strlen(title)));
}

void GearEditorScreen::OnTick(Event& e)
{
    TickButtons(*this, e);
    if (!preview) return;
    // The event's position is made relative to the preview, as GearHintAt expects.
    const int32_t hint = GearHintAt(Point(e.x - kGearPreviewRect.x, e.y - kGearPreviewRect.y));
    if (hint >= 0) preview->ShowHint(uint32_t(hint));
}

void GearEditorScreen::OnNotify(Event& e)
{
    // The second button cancels wherever it is pressed.
    if (e.type == EventButton2) {
        Cancel();
        return;
    }
    if (e.type != EventButton1) return;
    if (e.result == kGearDecide) Decide();
    else if (e.result == kGearCancel) Cancel();
    else if (e.result == kGearRefresh && preview) preview->DrawPreview();
    else if (e.result == (kGearPaletteId | kWindowIdMarker)) ClickPalette(Point(e.x, e.y));
}

void GearEditorScreen::ClickPalette(const Point& p)
{
    const GearPaletteHit hit = GearPaletteAt(p);
    if (hit.section >= kGearSections || !palette) return;
    const uint32_t s = hit.section;
    if (s == 0 || s == 3) {
        // The other style gives up its colour: its mark goes to its none box.
        const uint32_t other = 3 - s;
        // The order matters: erasing needs the old colour to find the mark, and drawing needs the
        // new one. With colour 4 in section 3, a click in section 0 wipes the mark at that swatch,
        // then puts one on section 3's none box.
        palette->EraseMark(other);
        sections.colour[other] = 0;
        palette->DrawMark(other);
        palette->EraseMark(s);
    } else {
        // Picking the colour already worn ends here, without a sound or a repaint and without
        // counting as a change.
        if (sections.colour[s] == hit.colour) return;
        palette->EraseMark(s);
    }
    ApplyGearChoice(sections, s, hit.colour);
    // Without saved backgrounds the old marks are still on screen, so only a full repaint removes
    // them.
    if (palette->backgrounds) palette->DrawMark(s);
    else palette->Redraw();
    if (IsSoundEffectsOn()) PlaySoundEffect(kMarkSound, 0);
    // Stays set even if later clicks restore the starting colours, so Cancel will still ask.
    palette->modified = 1;
    WaitButtonsReleased(osWindow);
    if (preview) preview->DrawPreview();
}

// Answering no leaves g_ModalResult untouched, so the editor stays open with the working copy as
// it was.
void GearEditorScreen::Decide()
{
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    if (!AskMessage(TrainerToPersonId(GetRaceHorseTrainer(horse)), GetMessageText(msg::kGearDecideAsk), kYesNoStyle, osWindow))
        return;
    StoreGearSections(ManagedHorseSlot(horse), sections);
    g_ModalResult = 1;
}

// Asks for confirmation only after a change. The working copy is simply not stored, so the horse
// keeps its former gear.
void GearEditorScreen::Cancel()
{
    if (palette && palette->modified) {
        g_MessageEngine.SetRaceHorseSubject(horse, 0);
        if (!AskMessage(TrainerToPersonId(GetRaceHorseTrainer(horse)), GetMessageText(msg::kGearCancelAsk), kYesNoStyle,
                        osWindow))
            return;
    }
    g_ModalResult = 0;
}
