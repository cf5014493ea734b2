// The system menu's owner data: the export of the player's owner and the import screen, where
// the world's rival-player owners (40..47) may be marked to leave at the next year change and
// owner files (48..55) are loaded, looked at or deleted. Staying rivals and loaded files
// together may not pass eight; names that equal names of the world are accepted explicitly.
// Cancelling puts back every slot as it stood at opening.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/window.h"

class PictureButton;

// One imported owner as it stood when the import screen opened.
struct OwnerSnapshot {
    uint32_t slotIndex = 0;  // owner id - 48
    uint8_t owner[116] = {};
    uint8_t horses[30][24] = {};
    uint8_t farm[72] = {};
    uint8_t manager[40] = {};
    uint8_t prefs[12] = {};
    std::vector<uint8_t> face;
    char crown[2][11] = {};
    uint16_t farmId = 0;
    uint16_t managerId = 0;
};
OwnerSnapshot TakeOwnerSnapshot(uint32_t owner);
void RestoreOwnerSnapshot(const OwnerSnapshot& s);
// Whether two snapshots hold the same names: the owner's record, its farm's and the crown names
// (all the name editor can change).
bool SameOwnerNames(const OwnerSnapshot& a, const OwnerSnapshot& b);
// An owner-file slot emptied: the owner, its preferences, its crown-name texts, and its own
// farm (33..40) and manager (86..93).
void ClearOwnerFileSlot(uint32_t owner);

inline constexpr uint16_t kOwnerImportButton = 1792, kOwnerImportOk = 1793, kOwnerImportCancel = 1794;

// The import screen's rows and boxes (window coordinates).
Rect RivalStayBox(int32_t row);
Rect RivalLeaveBox(int32_t row);
Rect OwnerFileNameBox(int32_t row);
Rect OwnerFileDeleteBox(int32_t row);

class OwnerImportScreen : public Window {
public:
    uint16_t rivals[9] = {}, files[9] = {}, savedFiles[9] = {};
    uint32_t r = 0, f = 0, m = 0, t = 0;
    uint32_t savedF = 0, savedM = 0, savedT = 0;
    uint8_t leave[8] = {}, savedLeave[8] = {};
    int32_t changed = 0, firstDraw = 1, hoverRow = -1;
    std::vector<uint16_t> background;
    std::vector<OwnerSnapshot> snapshots;
    PictureButton* buttons[3] = {};

    ~OwnerImportScreen() override;
    void Open();
    void Close() override;
    void Draw() override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    int OnButton2(Event& e) override;

    // The loaded files and the counts again.
    void Relist();
    void Recount();
    // Every slot as it was at opening.
    void RestoreOpening();
    void DrawRivalRows();
    void DrawFileRows();
    void RedrawFileColumn();
    void DrawCounts();
    // The background of an area from the first draw (or the picture when none was kept).
    void DrawBackground(const Rect& area);
};

// The OK button's checks: the total, then names of owners and farms that equal names of the
// world, each asked about. True when the import may stand.
bool ConfirmOwnerImport(const OwnerImportScreen& screen);
// The owner window's question before an export: 7 yes, 10 no.
int32_t AskOwnerExportConfirmation(uint32_t owner);

void RunOwnerDataScreen();
