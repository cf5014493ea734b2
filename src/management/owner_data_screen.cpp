/*
 * Lets the player load owner files into the game, decide which rivals leave for them, and write
 * the player's own owner to a file. The menu at the end starts either path. The import screen
 * changes the game data at once, with each click, so Open first takes snapshots of the loaded
 * owners and the rivals' leaving marks, and cancelling can write them back. OK runs the checks on
 * the number of owners and on clashing names before the screen may end. The rows, counts and click
 * boxes share one layout of 24 pixels a row.
 */
#include "management/owner_data_screen.h"

#include <algorithm>
#include <cstring>

#include "database/custom_faces.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/rival_horses.h"
#include "events/help_messages.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "management/dim_backdrop.h"
#include "management/owner_file.h"
#include "management/player_menus.h"
#include "screens/info/info_windows.h"
#include "screens/info/owner_window.h"
#include "screens/info/person_window.h"
#include "ui/buttons.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kImportScreenId = 240, kImportBackdropId = 239, kClashWindowId = 241;
const Rect kImportArea{134, 120, 532, 360};
constexpr int32_t kImportBackground = 1738, kRivalBoxes = 182, kEmptyFileRow = 184, kDeleteBox = 1064;
constexpr int32_t kImportMark = 743, kNameClashPicture = 1739, kFarmClashPicture = 1740;
constexpr int32_t kImportInk = 1057, kImportWarning = 0x6800, kImportClick = 34;
// Limits the file column and, in the check of OK, the staying rivals and loaded owners together.
constexpr uint32_t kMostOwners = 8;
constexpr int32_t kExportYes = 7, kExportNo = 10;
// Managers from this id on have a record of their own, numbered from 0: manager 7 is record 2.
constexpr uint32_t kFirstDetailedShortManager = 5;
constexpr uint32_t kDetailedFarms = 48;  // farms 0..47
// The parts redrawn on their own. Each must cover whatever its column can draw, or old marks and
// digits would stay on the screen.
const Rect kRivalClip{156, 64, 132, 224}, kFileClip{312, 64, 212, 224}, kTotalClip{458, 297, 38, 28};

PersonId ImportSecretary() { return GetSelectedSpecialPersonId(); }

// Meant for owners in the file slots: the subtraction is unsigned, so a lower id would wrap round
// to a huge value.
uint32_t OwnerSlotIndex(uint32_t owner) { return owner - kFirstOwnerFileSlot; }

void ImportClick()
{
    if (IsSoundEffectsOn()) PlaySoundEffect(kImportClick, 0);
}

// The first test keeps the leaving mark from being asked for an owner who is no rival.
bool IsLeavingRival(uint32_t owner) { return IsRivalPlayerOwnerId(owner) && IsRivalOwnerLeaving(owner); }

// A window showing a table of clashing names over the import screen (whose backdrop dims the
// screen already: a second one would stand above the secretary's question).
void ShowClashWindow(int32_t x, int32_t width, int32_t picture, const uint16_t* ids, uint32_t count, bool farms,
                     FramedWindow& window)
{
    // Both uses centre the window on the import screen, at (400, 300): 316 + 168 / 2 and 224 + 352
    // / 2 give 400, 174 + 252 / 2 gives 300. Eight names fit, the last at y = 48 + 24 x 7 = 216.
    window.Open(x, 174, width, 252, 1, 2, kClashWindowId, g_MainWindowHandle);
    ScreenUpdate update;
    g_ImageCache.DrawImage(picture, 0, 0, 4, &window, 1);
    window.SetTextColour(4, kImportInk, 0);
    for (uint32_t k = 0; k < count; ++k) {
        const int32_t y = 48 + 24 * int32_t(k);
        if (!farms) {
            window.PrintText(20, y, GetOwnerFullName(ids[k]), 0xFFFF);
            continue;
        }
        window.PrintText(20, y, GetFarmName(ids[k]), 0xFFFF);
        const uint32_t owner = GetFarmOwner(ids[k]);
        // A farm without an owner gets dashes, so the owner column is never blank.
        window.PrintText(204, y, owner < kOwnerNone ? GetOwnerFullName(owner) : "－－－－－－－－", 0xFFFF);
    }
}

}  // namespace

// ---- Snapshots and slots ---------------------------------------------------------------------------------

OwnerSnapshot TakeOwnerSnapshot(uint32_t owner)
{
    // Copies everything that RestoreOwnerSnapshot writes back. The slot is kept as an index, and
    // the farm and manager by id, because the owner's records are spread over several tables.
    OwnerSnapshot s;
    s.slotIndex = OwnerSlotIndex(owner);
    CopyOwnerRecordOut(owner, s.owner);
    for (uint32_t k = 0; k < kRivalHorsesPerOwner; ++k) CopyRivalHorseOut(RivalHorseIndex(owner, k), s.horses[k]);
    s.farmId = uint16_t(GetOwnerFarm(owner));
    s.managerId = uint16_t(GetFarmManager(s.farmId));
    // Only a farm from the owner files' range is copied; another farm belongs to the world and
    // must not be overwritten on restoring.
    if (IsOwnerFileFarmId(s.farmId)) std::memcpy(s.farm, FarmRecord(s.farmId), sizeof s.farm);
    if (s.managerId >= kFirstDetailedShortManager && s.managerId < kFarmManagerNone)
        CopyFarmManagerOut(s.managerId - kFirstDetailedShortManager, s.manager);
    CopyOwnerPrefOut(owner, s.prefs);
    // Without a picture of his own the owner's face stays empty here, which tells the restoring to
    // store none.
    if (const uint8_t* pixels = CustomFacePixels(kOwnerCustomFaceBase + owner))
        s.face.assign(pixels, pixels + kCustomFacePictureBytes);
    for (uint32_t k = 0; k < 2; ++k) StrCopyN(s.crown[k], GetImportedOwnerCrownName(owner, k), 10);
    return s;
}

// Writes a snapshot back to the slot it was taken from. The conditions on farm and manager mirror
// those of TakeOwnerSnapshot, so a part that was not copied is not written either.
void RestoreOwnerSnapshot(const OwnerSnapshot& s)
{
    const uint32_t owner = kFirstOwnerFileSlot + s.slotIndex;
    if (!IsRivalOwnerFileSlot(owner)) return;
    CopyOwnerRecordIn(owner, s.owner);
    for (uint32_t k = 0; k < kRivalHorsesPerOwner; ++k) CopyRivalHorseIn(RivalHorseIndex(owner, k), s.horses[k]);
    if (IsOwnerFileFarmId(s.farmId)) std::memcpy(FarmRecord(s.farmId), s.farm, sizeof s.farm);
    if (s.managerId >= kFirstDetailedShortManager && s.managerId < kFarmManagerNone)
        CopyFarmManagerIn(s.managerId - kFirstDetailedShortManager, s.manager);
    CopyOwnerPrefIn(owner, s.prefs);
    if (!s.face.empty()) StoreCustomFacePicture(kOwnerCustomFaceBase + owner, s.face.data());
    for (uint32_t k = 0; k < 2; ++k) SetImportedOwnerCrownName(owner, k, s.crown[k]);
}

// Compares the whole owner and farm records and the crown names byte by byte, so a change to
// another field of those records counts as well. Manager, horses, preferences and face are not
// compared.
bool SameOwnerNames(const OwnerSnapshot& a, const OwnerSnapshot& b)
{
    return std::memcmp(a.owner, b.owner, sizeof a.owner) == 0 && std::memcmp(a.farm, b.farm, sizeof a.farm) == 0 &&
           std::memcmp(a.crown, b.crown, sizeof a.crown) == 0;
}

// Empties a file slot together with what came with its owner. An id outside the rival file slots
// is ignored, which lets callers run over the whole range.
void ClearOwnerFileSlot(uint32_t owner)
{
    if (!IsRivalOwnerFileSlot(owner)) return;
    // The owner's own farm and manager, wherever the installation found them free.
    const uint32_t farm = GetOwnerFarm(owner);
    if (IsOwnerFileFarmId(farm)) {
        // The manager is found through the farm and the farm through the owner, so they are reset
        // in that order; resetting the owner first would lose the way to both.
        const uint32_t manager = GetFarmManager(farm);
        if (IsOwnerFileFarmManagerId(manager)) ResetFarmManager(manager);
        ResetFarm(farm);
    }
    ResetOwner(owner);
    ResetOwnerPref(owner);
    ClearImportedOwnerCrownName(owner, 0);
    ClearImportedOwnerCrownName(owner, 1);
}

// ---- Layout --------------------------------------------------------------------------------------------

Rect RivalStayBox(int32_t row) { return Rect(160, 68 + 24 * row, 48, 16); }
// Columns 160..207 and 220..299 leave a gap of 12 pixels, where a click changes nothing. Row 2
// lies at y = 68 + 48 = 116.
Rect RivalLeaveBox(int32_t row) { return Rect(220, 68 + 24 * row, 80, 16); }
// Name and delete boxes are as high as a row, so the rows meet without gaps, and a point lies in
// one box at most.
Rect OwnerFileNameBox(int32_t row) { return Rect(316, 64 + 24 * row, 136, 24); }
Rect OwnerFileDeleteBox(int32_t row) { return Rect(456, 64 + 24 * row, 60, 24); }

// ---- The import screen -------------------------------------------------------------------------------------

OwnerImportScreen::~OwnerImportScreen() { OwnerImportScreen::Close(); }

// Fills the lists, notes the opening state and only then creates the window. The notes must come
// before the first click, since cancelling relies on them.
void OwnerImportScreen::Open()
{
    std::fill(std::begin(rivals), std::end(rivals), kOwnerNone);
    std::fill(std::begin(files), std::end(files), kOwnerNone);
    std::fill(std::begin(savedFiles), std::end(savedFiles), kOwnerNone);
    r = 0;
    // Unused slots are skipped, so a row number is not an owner id: rivals[k] gives the id, and
    // leave[k] and savedLeave[k] belong to the same row.
    for (uint32_t id = kFirstRivalOwner; id < kFirstOwnerFileSlot; ++id)
        if (IsOwnerSlotUsed(id)) {
            leave[r] = savedLeave[r] = uint8_t(IsRivalOwnerLeaving(id));
            rivals[r++] = uint16_t(id);
        }
    Relist();
    savedF = f;
    std::copy(std::begin(files), std::end(files), std::begin(savedFiles));
    Recount();
    savedM = m;
    savedT = t;
    changed = 0;
    firstDraw = 1;
    hoverRow = -1;
    // Emptied first, so that opening again does not restore owners from an earlier visit.
    snapshots.clear();
    for (uint32_t k = 0; k < f; ++k) snapshots.push_back(TakeOwnerSnapshot(files[k]));

    Create(g_MainWindowHandle, kImportScreenId, 0xA088, kImportArea.x, kImportArea.y, kImportArea.w, kImportArea.h, 0xFFFF);
    buttons[0] = new PictureButton(kOwnerImportButton, Rect(332, 324, 56, 24), 1071, 1075, 0xFFFF);
    buttons[1] = new PictureButton(kOwnerImportOk, Rect(396, 324, 56, 24), 1068, 1072, 0xFFFF);
    buttons[2] = new PictureButton(kOwnerImportCancel, Rect(460, 324, 56, 24), 1069, 1073, 0xFFFF);
    for (PictureButton* b : buttons) AddChild(b);
    Window::Show();
}

// Runs again from the destructor after an explicit Close, so it looks at what is still there:
// buttons already deleted are null and are passed over.
void OwnerImportScreen::Close()
{
    if (style & kStyleShown) Window::Close();
    for (PictureButton*& b : buttons) {
        if (!b) continue;
        // Taken out of the window before it is deleted, so the window keeps no pointer to a freed
        // button.
        RemoveChild(b);
        delete b;
        b = nullptr;
    }
    background.clear();
}

// Must follow every change to the file slots, since files and f are a copy of their state. Recount
// goes after it, because the total depends on f.
void OwnerImportScreen::Relist()
{
    f = ListLoadedOwnerFiles(files);
    // When the list got shorter, the framed row may no longer exist.
    if (hoverRow >= int32_t(f)) hoverRow = -1;
}

// Counts the leaving rivals and the owners there would be. With 6 rivals, 2 of them leaving, and 3
// files the total is 6 + 3 - 2 = 7.
void OwnerImportScreen::Recount()
{
    m = 0;
    for (uint32_t k = 0; k < r; ++k) m += leave[k] ? 1 : 0;
    t = r + f - m;
}

// Wipes one area by drawing the whole picture clipped to it, then opens the clip again. Until the
// first Draw has kept the pixels, the picture comes from the image cache.
void OwnerImportScreen::DrawBackground(const Rect& area)
{
    SetClipRect(area);
    if (!background.empty()) DrawImage16(0, 0, w, h, 0, background.data(), 1);
    else g_ImageCache.DrawImage(kImportBackground, 0, 0, 4, this, 1);
    SetClipRect(Rect(0, 0, w, h));
}

void OwnerImportScreen::DrawRivalRows()
{
    SetTextColour(4, kImportInk, 0);
    for (uint32_t k = 0; k < r; ++k) {
        const int32_t row = int32_t(k);
        PrintText(20, 68 + 24 * row, GetOwnerFullName(rivals[k]), 0xFFFF);
        g_ImageCache.DrawImage(kRivalBoxes, 156, 64 + 24 * row, 4, this, 1);
        // The boxes are part of the row's picture; the mark goes on top of the one that applies.
        const Rect box = leave[k] ? RivalLeaveBox(row) : RivalStayBox(row);
        g_ImageCache.DrawImage(kImportMark, box.x, box.y, 4, this, 1);
    }
}

void OwnerImportScreen::DrawFileRows()
{
    SetTextColour(4, kImportInk, 0);
    for (uint32_t k = 0; k < kMostOwners; ++k) {
        const int32_t row = int32_t(k);
        // The column always shows eight rows, those past the last file with the picture of an
        // empty one.
        if (k >= f) {
            g_ImageCache.DrawImage(kEmptyFileRow, 360, 68 + 24 * row, 4, this, 1);
            continue;
        }
        PrintText(320, 68 + 24 * row, GetOwnerFullName(files[k]), 0xFFFF);
        const Rect del = OwnerFileDeleteBox(row);
        g_ImageCache.DrawImage(kDeleteBox, del.x, del.y, 4, this, 1);
    }
    if (hoverRow >= 0 && hoverRow < int32_t(f)) {
        const Rect b = OwnerFileNameBox(hoverRow);
        // The name framed twice: the box and one pixel inside it.
        for (int32_t in = 0; in < 2; ++in) {
            const int32_t x0 = b.x + in, y0 = b.y + in, x1 = b.x + b.w - 1 - in, y1 = b.y + b.h - 1 - in;
            DrawLine(x0, y0, x1, y0, 0xFFFF, 0, kImportWarning);
            DrawLine(x0, y1, x1, y1, 0xFFFF, 0, kImportWarning);
            DrawLine(x0, y0, x0, y1, 0xFFFF, 0, kImportWarning);
            DrawLine(x1, y0, x1, y1, 0xFFFF, 0, kImportWarning);
        }
    }
}

void OwnerImportScreen::DrawCounts()
{
    char text[16];
    SetTextColour(4, kImportInk, 0);
    FormatToBuffer(text, "%w", r - m);
    PrintText(268, 265, text, 0xFFFF);
    FormatToBuffer(text, "%w", std::min<uint32_t>(f, kMostOwners));
    PrintText(476, 265, text, 0xFFFF);
    // Nine is already in the warning colour, because OK refuses from nine on. A total of two
    // digits starts 16 pixels further left, still inside kTotalClip.
    if (t < 10) {
        SetTextColour(4, t < 9 ? kImportInk : kImportWarning, 0);
        FormatToBuffer(text, "%w", t);
        PrintText(476, 298, text, 0xFFFF);
    } else {
        SetTextColour(4, kImportWarning, 0);
        FormatToBuffer(text, "%2w", t);
        PrintText(460, 298, text, 0xFFFF);
    }
}

void OwnerImportScreen::Draw()
{
    ScreenUpdate update;
    g_ImageCache.DrawImage(kImportBackground, 0, 0, 4, this, 1);
    // The pixels are read back after the bare picture is drawn and before any row or count, so
    // that DrawBackground can wipe text with them.
    if (firstDraw) {
        firstDraw = 0;
        background.resize(size_t(w) * size_t(h));
        ReadPixels(0, 0, w, h, background.data());
    }
    DrawRivalRows();
    DrawFileRows();
    DrawCounts();
    for (PictureButton* b : buttons)
        if (b) b->Redraw();
}

// Follows the pointer to frame the file name under it.
void OwnerImportScreen::OnTick(Event& e)
{
    const Point p(e.x, e.y);
    int32_t over = -1;
    for (int32_t k = 0; k < int32_t(f); ++k)
        if (PointInRect(p, OwnerFileNameBox(k))) over = k;
    // Without this the column would be redrawn at every tick, even with the pointer at rest.
    if (over == hoverRow) return;
    hoverRow = over;
    ScreenUpdate update;
    RedrawFileColumn();
}

// The file column's area holds the count of loaded files too: whatever clears it redraws both.
void OwnerImportScreen::RedrawFileColumn()
{
    DrawBackground(kFileClip);
    SetClipRect(kFileClip);
    DrawFileRows();
    SetClipRect(Rect(0, 0, w, h));
    DrawBackground(kTotalClip);
    DrawCounts();
}

// Handles the three buttons by their result first; any other click is matched against the row
// boxes by its position.
void OwnerImportScreen::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    switch (e.result) {
        case kOwnerImportButton:
            // With all eight rows taken, no file is asked for.
            if (f >= kMostOwners) {
                ShowMessage(ImportSecretary(), GetMessageText(msg::kOwnerFilesFull), osWindow);
                return;
            }
            ShowMessage(ImportSecretary(), GetMessageText(msg::kOwnerImportIntro), osWindow);
            if (ImportOwnerFile() == 1) {
                const uint32_t before = f;
                Relist();
                Recount();
                // The count tells whether an owner was added, so that an import which added none
                // does not call for a question on cancelling.
                if (f != before) changed = 1;
                Draw();
            }
            return;
        case kOwnerImportOk:
            // A failed check leaves the screen open, and the player can still delete files or send
            // rivals away.
            if (ConfirmOwnerImport(*this)) g_ModalResult = 0;
            return;
        case kOwnerImportCancel:
            if (changed && AskMessage(ImportSecretary(), GetMessageText(msg::kOwnerImportCancelAsk), kYesNoStyle, osWindow))
                RestoreOpening();
            g_ModalCancel = 1;
            return;
        default:
            break;
    }
    // One click, one change: the event repeats while the button is held.
    WaitButtonsReleased(osWindow);
    const Point p(e.x, e.y);
    for (uint32_t k = 0; k < r; ++k) {
        const int32_t row = int32_t(k);
        const bool stay = PointInRect(p, RivalStayBox(row)), go = PointInRect(p, RivalLeaveBox(row));
        if (!stay && !go) continue;
        leave[k] = go ? 1 : 0;
        // Goes into the game data right away and not at OK; RestoreOpening is what takes it back.
        SetRivalOwnerLeaving(rivals[k], leave[k]);
        changed = 1;
        Recount();
        ScreenUpdate update;
        DrawBackground(kRivalClip);
        SetClipRect(kRivalClip);
        DrawRivalRows();
        SetClipRect(Rect(0, 0, w, h));
        // The number of staying rivals, printed at (268, 265), lies outside the two clips and
        // needs wiping of its own. The number of files has not changed and is drawn over itself.
        DrawBackground(Rect(260, 260, 40, 28));
        DrawBackground(kTotalClip);
        DrawCounts();
        ImportClick();
        return;
    }
    for (uint32_t k = 0; k < f; ++k) {
        const int32_t row = int32_t(k);
        if (PointInRect(p, OwnerFileDeleteBox(row))) {
            changed = 1;
            // Done without a question, as cancelling brings the owner back from his snapshot.
            ClearOwnerFileSlot(files[k]);
            Relist();
            Recount();
            ScreenUpdate update;
            RedrawFileColumn();
            // Leaves the loop at once: Relist has just rebuilt the list it runs over.
            return;
        }
        if (PointInRect(p, OwnerFileNameBox(row))) {
            // Its owner's window, with the edit icon of an imported owner: a rename there is a
            // change that cancelling asks about and undoes.
            const OwnerSnapshot before = TakeOwnerSnapshot(files[k]);
            ShowOwnerWindow(files[k], kPersonCloseIcon | 0x20, 0, nullptr);
            if (!SameOwnerNames(before, TakeOwnerSnapshot(files[k]))) changed = 1;
            ScreenUpdate update;
            RedrawFileColumn();
            return;
        }
    }
}

// The second mouse button works as cancel, but a no keeps the screen open.
int OwnerImportScreen::OnButton2(Event&)
{
    // Whatever changed is asked about, also when no file is left.
    if (f > 0 || changed) {
        if (!AskMessage(ImportSecretary(), GetMessageText(msg::kOwnerImportCancelAsk), kYesNoStyle, osWindow)) return 1;
        RestoreOpening();
    }
    g_ModalCancel = 1;
    return 1;
}

// Puts the game data back as Open found it.
void OwnerImportScreen::RestoreOpening()
{
    // Every slot is cleared first, which also removes owners imported since the opening, who have
    // no snapshot. Clearing after the restoring would wipe the restored owners.
    for (uint32_t id = kFirstOwnerFileSlot; id < kFirstOwnerFileSlot + kOwnerFileSlots; ++id) ClearOwnerFileSlot(id);
    for (const OwnerSnapshot& s : snapshots) RestoreOwnerSnapshot(s);
    for (uint32_t k = 0; k < r; ++k) {
        leave[k] = savedLeave[k];
        SetRivalOwnerLeaving(rivals[k], savedLeave[k]);
    }
    // The rows and the total must match the slots and marks just written back.
    Relist();
    Recount();
}

// ---- The checks of OK ------------------------------------------------------------------------------------

bool ConfirmOwnerImport(const OwnerImportScreen& screen)
{
    // Three checks in turn. Too many owners is final, while a clash of owner names or farm names
    // is shown and may be accepted by the player; a refusal ends the checks with false.
    const PersonId secretary = ImportSecretary();
    // Below nine, the files alone cannot exceed eight either, since no more rivals can leave than
    // there are. That keeps the clash table within its room.
    if (screen.t >= 9) {
        g_MessageEngine.SetNumber(screen.t, 0);
        g_MessageWindow.Open(secretary, nullptr, g_MainWindowHandle);
        g_MessageWindow.Say(GetMessageText(msg::kOwnerImportTooMany), 1, 1);
        g_MessageWindow.Close();
        return false;
    }
    // Loaded owners named as an owner of the world (the player too), leaving rivals aside.
    uint16_t clash[kMostOwners + 1];
    uint32_t clashes = 0;
    for (uint32_t k = 0; k < screen.f; ++k) {
        // Held as a string, so the comparison is by text and the name outlasts the next call of
        // GetOwnerFullName.
        const std::string name = GetOwnerFullName(screen.files[k]);
        for (uint32_t id = 0; id <= kPlayerClubOwner; ++id) {
            // File slots are skipped, so loaded owners are not compared with each other or with
            // themselves. A leaving rival frees his name.
            if (IsRivalOwnerFileSlot(id) || IsLeavingRival(id) || !IsOwnerSlotUsed(id)) continue;
            if (name == GetOwnerFullName(id)) {
                clash[clashes++] = screen.files[k];
                // One match is enough; going on could enter the same owner twice and overfill the
                // table.
                break;
            }
        }
    }
    if (clashes) {
        FramedWindow window;
        // Opened before the question, so the names can be read while the player decides.
        ShowClashWindow(316, 168, kNameClashPicture, clash, clashes, false, window);
        g_MessageWindow.Open(secretary, nullptr, g_MainWindowHandle);
        const int yes = g_MessageWindow.Ask(GetMessageText(msg::kOwnerNameClashAsk), kYesNoStyle, 1);
        if (!yes) g_MessageWindow.Say(GetMessageText(msg::kOwnerNameClashRefused), 1, 1);
        g_MessageWindow.Close();
        window.Close();
        if (!yes) return false;
    }
    // The loaded owners' farms named as a farm of the world whose owner stays.
    clashes = 0;
    // Uses the same table again, now for farm ids, which is why the window is told that they are
    // farms.
    for (uint32_t k = 0; k < screen.f; ++k) {
        const uint32_t farm = GetOwnerFarm(screen.files[k]);
        // An owner without a farm from the file range brings no new farm name into the world.
        if (!IsOwnerFileFarmId(farm)) continue;
        const std::string name = GetFarmName(farm);
        for (uint32_t id = 0; id < kDetailedFarms; ++id) {
            // Passes over farms of the files, free slots and farms whose owner is a leaving rival.
            if (IsOwnerFileFarmId(id) || IsFarmSlotFree(id) || IsLeavingRival(GetFarmOwner(id))) continue;
            if (name == GetFarmName(id)) {
                clash[clashes++] = uint16_t(farm);
                break;
            }
        }
    }
    if (!clashes) return true;
    FramedWindow window;
    ShowClashWindow(224, 352, kFarmClashPicture, clash, clashes, true, window);
    g_MessageWindow.Open(secretary, nullptr, g_MainWindowHandle);
    const int yes = g_MessageWindow.Ask(GetMessageText(msg::kOwnerFarmClashAsk), kYesNoStyle, 1);
    if (!yes) g_MessageWindow.Say(GetMessageText(msg::kOwnerFarmClashRefused), 1, 1);
    g_MessageWindow.Close();
    window.Close();
    return yes != 0;
}

// ---- The menu ------------------------------------------------------------------------------------------------

int32_t AskOwnerExportConfirmation(uint32_t)
{
    // The owner passed in is not used, as the question is the same for all. A yes becomes 7 and a
    // no 10.
    return AskMessage(ImportSecretary(), GetMessageText(msg::kOwnerExportAsk), kYesNoStyle, g_MainWindowHandle) ? kExportYes : kExportNo;
}

namespace {

// Shows the player what will be written and asks before writing. It needs a farm with a manager,
// and without them it ends with the secretary's message.
void ExportPlayerOwner()
{
    ShowOwnerExportFirstVisitHelp();
    const uint32_t farm = GetOwnerFarm(kPlayerOwner);
    // The farm's manager is looked at only once HasOwnerFarm has confirmed that there is a farm.
    if (!HasOwnerFarm(kPlayerOwner) || GetFarmManager(farm) >= kFarmManagerNone) {
        ShowMessage(ImportSecretary(), GetMessageText(msg::kOwnerExportNoFarm), g_MainWindowHandle);
        return;
    }
    // The player's own owner window first, then its question.
    ShowOwnerWindow(kPlayerOwner, kPersonCloseIcon, 0, nullptr);
    if (AskOwnerExportConfirmation(kPlayerOwner) != kExportYes) return;
    const int result = ExportOwnerFile();
    // Any result other than written or failed ends without a message.
    if (result == kOwnerExportWritten) ShowMessage(ImportSecretary(), GetMessageText(msg::kOwnerExportDone), g_MainWindowHandle);
    else if (result == kOwnerExportFailed) ShowMessage(ImportSecretary(), GetMessageText(msg::kOwnerExportFailed), g_MainWindowHandle);
}

// Opens the backdrop before the screen, so it lies beneath, and closes the two in reverse. The
// loop's result is not needed: changes are already in the game data, or have been taken back, when
// it ends.
void RunOwnerImportScreen()
{
    ShowOwnerImportFirstVisitHelp();
    DimBackdrop backdrop;
    backdrop.Open(kImportBackdropId);
    OwnerImportScreen screen;
    screen.Open();
    ModalLoop::Run(g_MainWindowHandle);
    screen.Close();
    backdrop.Close();
}

}  // namespace

// The entry for the player's menu. The popup returns the position in kItems, 0 for import and 1
// for export; any other value does nothing.
void RunOwnerDataScreen()
{
    static const char* const kItems[2] = {"馬主データの導入", "馬主データの出力"};
    ShowMessage(ImportSecretary(), GetMessageText(msg::kOwnerDataIntro), g_MainWindowHandle);
    const int32_t item = RunListPopup(-1, -1, 2, kItems, nullptr, 1, 0, g_MainWindowHandle, 0, 10, 0);
    if (item == 0) RunOwnerImportScreen();
    else if (item == 1) ExportPlayerOwner();
}
