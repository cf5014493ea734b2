/*
 * Lets the player compose one owner's silks from grids of patterns and colours, with a live
 * picture of the result. A press is matched to a grid cell, ApplySilksChoice changes the working
 * silks under the pattern rules, Store writes them to the owner, and DrawEditing redraws. The
 * picture is drawn from the owner's id, so every change has to be stored before it is drawn.
 * Decide tests the silks against the other owners and the colour limit, and ends the modal loop
 * only when they pass and the player agrees.
 */
#include "management/silks_editor.h"

#include <cstring>

#include "database/game_state.h"
#include "database/owners.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "management/owner_colours.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kEditorId = 240;
constexpr uint32_t kAreaPicture = 89;
constexpr int32_t kSilksFrame = 1843;
constexpr int32_t kCellMark = 741, kColourMark = 743;
constexpr int32_t kBodySign[2] = {380, 382}, kSleeveSign[2] = {381, 383};
const Point kBodySignPlace{24, 308}, kSleeveSignPlace{24, 396};
constexpr int32_t kClickSound = 34;

// A grid of two rows: `first` cells from (x0, y0), the rest from (x1, y1), `step` apart.
struct GridLayout {
    uint32_t size, first;
    int32_t x0, y0, x1, y1, step, w, h;
};
// Indexed by grid number, so the entries must keep the order of the kGrid constants; the last one
// holds the plain and decide buttons.
constexpr GridLayout kGrids[kSilksGrids] = {
    {21, 11, 286, 80, 330, 128, 44, 48, 32},  {20, 10, 286, 208, 330, 256, 44, 48, 32},
    {13, 7, 32, 336, 32, 360, 52, 40, 16},    {13, 7, 32, 424, 32, 448, 52, 40, 16},
    {13, 7, 416, 336, 416, 360, 52, 40, 16},  {13, 7, 416, 424, 416, 448, 52, 40, 16},
    {2, 2, 680, 476, 680, 476, 52, 44, 32},
};

// One linked half is enough: body and sleeves then share a colour.
bool IsLinked(const Silks& s) { return IsLinkedBodyPattern(s.pattern0) || IsLinkedSleevePattern(s.pattern1); }

void Click()
{
    if (IsSoundEffectsOn()) PlaySoundEffect(kClickSound, 0);
}

}  // namespace

uint32_t SilksGridSize(int32_t grid) { return grid >= 0 && grid < kSilksGrids ? kGrids[grid].size : 0; }

// An unknown grid has size 0, so it gives an empty rectangle just as an index past the end does.
// In the first grid, index 13 is past the 11 cells of the upper row, so it lies at x = 330 + 44 *
// 2 = 418, y = 128.
Rect SilksGridCell(int32_t grid, uint32_t index)
{
    if (index >= SilksGridSize(grid)) return Rect();
    const GridLayout& g = kGrids[grid];
    if (index < g.first) return Rect(g.x0 + g.step * int32_t(index), g.y0, g.w, g.h);
    return Rect(g.x1 + g.step * int32_t(index - g.first), g.y1, g.w, g.h);
}

// The lowest matching index wins. This matters in the two pattern grids, whose cells are 48 wide
// but only 44 apart: x = 331 in the upper row lies in both cell 0 (286 to 333) and cell 1 (from
// 330), and counts as cell 0.
uint32_t SilksGridAt(int32_t grid, const Point& p)
{
    for (uint32_t i = 0; i < SilksGridSize(grid); ++i)
        if (PointInRect(p, SilksGridCell(grid, i))) return i;
    return kNoSilksCell;
}

// Keeps body and sleeves consistent. A linked pattern chosen for one half forces the other half to
// pattern 7 and copies the chosen half's colour to it. An unlinked choice made while the body is
// linked breaks the pair and resets the other half to pattern 0.
void ApplySilksChoice(Silks& s, int32_t grid, uint32_t index)
{
    switch (grid) {
        case kGridBodyPattern:
            if (IsLinkedBodyPattern(index)) {
                s.pattern1 = 7;
                s.colour[1] = s.colour[0];
            } else if (IsLinkedBodyPattern(s.pattern0)) {
                s.pattern1 = 0;
            }
            // Written last, because the test above needs the body pattern as it was before the
            // click.
            s.pattern0 = index;
            break;
        case kGridSleevePattern:
            if (IsLinkedSleevePattern(index)) {
                s.pattern0 = 7;
                s.colour[0] = s.colour[1];
            } else if (IsLinkedBodyPattern(s.pattern0)) {
                s.pattern0 = 0;
            }
            s.pattern1 = index;
            break;
        case kGridColour0:
        case kGridColour1: {
            const bool body = grid == kGridColour0;
            // A half with pattern 0 has no pattern colour to set, so the click changes nothing;
            // DrawEditing likewise shows no colour mark for it.
            if (!(body ? s.pattern0 : s.pattern1)) break;
            s.colour[body ? 0 : 1] = index;
            // With a linked pair, choosing colour 4 in either grid sets both colour[0] and
            // colour[1] to 4.
            if (IsLinked(s)) s.colour[body ? 1 : 0] = index;
            break;
        }
        case kGridColour2: s.colour[2] = index; break;
        case kGridColour3: s.colour[3] = index; break;
        default: break;
    }
}

// The owner's silks are kept packed in one word; these two convert on the way in and out.
Silks GetOwnerSilks(uint32_t owner) { return SilksOfWord(GetOwnerSilksWord(owner)); }
void SetOwnerSilks(uint32_t owner, const Silks& s) { SetOwnerSilksWord(owner, SilksWord(s)); }

bool IsSilksTakenByOtherOwner(uint32_t owner, const Silks& s)
{
    for (uint32_t id = 0; id <= kPlayerClubOwner; ++id) {
        // The player's and the club's silks are passed over here; Decide compares the club's with
        // the player's separately, with its own message.
        if (id == owner || id == kPlayerOwner || id == kPlayerClubOwner || IsRivalPlayerOwnerId(id)) continue;
        // A free rival slot has no owner whose silks could clash.
        if (IsRivalOwnerFileSlot(id) && IsOwnerSlotFree(id)) continue;
        if (SilksLookSame(s, GetOwnerSilks(id))) return true;
    }
    return false;
}

bool HasTooManySilksColours(const Silks& s) { return HasTooManyColours(s); }

bool IsClubSilksSameAsPlayer(const Silks& s) { return SilksLookSame(s, GetOwnerSilks(kPlayerOwner)); }

// ---- The editor ---------------------------------------------------------------------------------------

SilksEditor::~SilksEditor() { SilksEditor::Close(); }

void SilksEditor::Open(uint32_t ownerId, int32_t registrationFlag)
{
    owner = ownerId;
    registration = registrationFlag;
    // The same speaker gives the explanation, the refusals and the final question.
    speaker = registration ? OrganizationToPersonId(0) : GetSelectedSpecialPersonId();
    explained = 0;
    silks = GetOwnerSilks(owner);
    Store();
    const size_t bytes = size_t(kSilksArea.w) * kSilksArea.h * 2;
    // One 16-bit value per pixel. The buffer is obtained before the window is shown, so the first
    // drawing can already fill it.
    area = static_cast<uint16_t*>(g_WorkPool.Alloc(uint32_t(bytes)));
    areaFilled = 0;
    Create(g_MainWindowHandle, kEditorId, 0xA088, 0, 0, 800, 600, 0xFFFF);
    Window::Show();
}

void SilksEditor::Close()
{
    if (style & kStyleShown) Window::Close();
    // Freed and cleared apart from the window test, so the second call from the destructor finds
    // nothing left to free.
    if (area) g_WorkPool.Free(area);
    area = nullptr;
    areaFilled = 0;
}

void SilksEditor::Store() { SetOwnerSilks(owner, silks); }

void SilksEditor::RestoreArea()
{
    const Rect& a = kSilksArea;
    if (area && areaFilled) {
        DrawImage16(a.x, a.y, a.w, a.h, 0, area, 1);
        return;
    }
    // Without its buffer the editor draws the area from its pictures each time.
    g_PictureArchive6.DrawPicture(kAreaPicture, a.x, a.y, 0, this);
    g_ImageCache.DrawImage(kSilksFrame, 68, 96, 4, this, 1);
    // The pixels are read back before any mark is drawn. Later calls can then wipe old marks by
    // copying the buffer, without drawing both pictures again.
    if (area) {
        ReadPixels(a.x, a.y, a.w, a.h, area);
        areaFilled = 1;
    }
}

// Starts from the bare area each time, since marks are only ever added on top. The silks must have
// been stored beforehand, because the last call takes the owner's id and not the working copy.
void SilksEditor::DrawEditing()
{
    ScreenUpdate update;
    RestoreArea();
    const auto mark = [&](int32_t image, int32_t grid, uint32_t index) {
        const Rect r = SilksGridCell(grid, index);
        // An index outside its grid gives an empty cell and simply gets no mark.
        if (!r.IsEmpty()) g_ImageCache.DrawImage(image, r.x, r.y, 4, this, 1);
    };
    mark(kCellMark, kGridBodyPattern, silks.pattern0);
    mark(kCellMark, kGridSleevePattern, silks.pattern1);
    if (silks.pattern0) mark(kColourMark, kGridColour0, silks.colour[0]);
    if (silks.pattern1) mark(kColourMark, kGridColour1, silks.colour[1]);
    mark(kColourMark, kGridColour2, silks.colour[2]);
    mark(kColourMark, kGridColour3, silks.colour[3]);
    g_ImageCache.DrawImage(kBodySign[silks.pattern0 ? 1 : 0], kBodySignPlace.x, kBodySignPlace.y, 4, this, 1);
    g_ImageCache.DrawImage(kSleeveSign[silks.pattern1 ? 1 : 0], kSleeveSignPlace.x, kSleeveSignPlace.y, 4, this, 1);
    DrawOwnerSilks(this, owner, kSilksPicturePlace.x, kSilksPicturePlace.y);
}

void SilksEditor::Draw() { DrawEditing(); }

void SilksEditor::OnTick(Event&)
{
    if (!registration || explained) return;
    // Set before the call, so a tick arriving while the messages are up cannot start the
    // explanation a second time.
    explained = 1;
    Explain();
}

void SilksEditor::Explain()
{
    g_MessageWindow.Open(speaker, nullptr, osWindow);
    if (g_MessageWindow.Ask(GetMessageText(msg::kSilksExplainAsk), kYesNoStyle, 1)) {
        for (MessageId id : {msg::kSilksExplain1, msg::kSilksExplain2, msg::kSilksExplain3})
            g_MessageWindow.Say(GetMessageText(id), 1, 1);
        // Body pattern 7 with each of its three sleeve patterns.
        const MessageId examples[3] = {msg::kSilksExample1, msg::kSilksExample2, msg::kSilksExample3};
        for (uint32_t k = 0; k < 3; ++k) {
            // The message window is closed while the example is drawn and opened again for its
            // text. The rounds show sleeve patterns 7, 8 and 9, with both linked colours set to 6.
            g_MessageWindow.Close();
            silks.pattern0 = 7;
            silks.pattern1 = 7 + k;
            silks.colour[0] = silks.colour[1] = 6;
            silks.colour[2] = silks.colour[3] = 0;
            Store();
            DrawEditing();
            g_MessageWindow.Open(speaker, nullptr, osWindow);
            g_MessageWindow.Say(GetMessageText(examples[k]), 1, 1);
        }
        // After the examples the editor starts from default silks, not from those loaded in Open;
        // a player who declines the explanation keeps the loaded ones.
        silks = Silks();
        Store();
        DrawEditing();
    }
    g_MessageWindow.Say(GetMessageText(msg::kSilksExplainEnd), 1, 1);
    g_MessageWindow.Close();
}

void SilksEditor::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    WaitButtonsReleased(osWindow);
    // The position comes from the press itself, so moving the mouse before letting go does not
    // change the chosen cell.
    const Point p(e.x, e.y);
    for (int32_t grid = kGridBodyPattern; grid <= kGridColour3; ++grid) {
        const uint32_t index = SilksGridAt(grid, p);
        if (index == kNoSilksCell) continue;
        Click();
        ApplySilksChoice(silks, grid, index);
        Store();
        DrawEditing();
        return;
    }
    const uint32_t button = SilksGridAt(kGridButtons, p);
    if (button == kSilksPlain) {
        Click();
        silks = Silks();
        Store();
        DrawEditing();
    } else if (button == kSilksDecide) {
        Click();
        Decide();
    }
}

// The tests run in order and only the first failure is reported. After a refusal or a "no" the
// editor stays open, and the redraw at the end removes the mark just put on the button.
void SilksEditor::Decide()
{
    const Rect b = SilksGridCell(kGridButtons, kSilksDecide);
    {
        ScreenUpdate update;
        g_ImageCache.DrawImage(kCellMark, b.x, b.y, 4, this, 1);
    }
    MessageId refusal = 0;
    if (IsSilksTakenByOtherOwner(owner, silks)) refusal = msg::kSilksTaken;
    else if (HasTooManySilksColours(silks)) refusal = msg::kSilksTooManyColours;
    else if (owner == kPlayerClubOwner && IsClubSilksSameAsPlayer(silks)) refusal = msg::kClubSilksSameAsPlayer;
    if (refusal) {
        ShowMessage(speaker, GetMessageText(refusal), osWindow);
    } else if (AskMessage(speaker, GetMessageText(msg::kSilksDecideAsk), kYesNoStyle, osWindow)) {
        Store();
        g_ModalCancel = 1;
        return;
    }
    DrawEditing();
}

void RunSilksEditor(uint32_t owner, int32_t registration)
{
    SilksEditor editor;
    editor.Open(owner, registration);
    // Blocks until Decide sets g_ModalCancel. The owner already holds the final silks by then, so
    // nothing has to be copied out of the editor.
    ModalLoop::Run(g_MainWindowHandle);
    editor.Close();
}
