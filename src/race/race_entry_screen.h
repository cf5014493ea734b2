// The player's race entry screen: the player's horses that are candidates for this week's races,
// one row each with the race, the weight, the jockey and whether the horse will get a place;
// kept entered or withdrawn before the week's fields are filled. The rows read the week's
// candidates (entry_candidates.h) directly.
#pragma once

#include <cstdint>

#include "framework/memory_block.h"
#include "framework/window.h"

class PictureButton;
class VScrollBar;

// At most one row per managed-horse slot.
inline constexpr uint32_t kRaceEntryScreenRows = 36;
inline constexpr uint32_t kRaceEntryVisibleRows = 10;

// Whether a row's horse gets a place in the field: a place, in the draw for the last places, none.
enum EntryOutcome : int32_t { kEntryPlaced = 0, kEntryInDraw = 1, kEntryNoPlace = 2 };

// The rows' horses, their row keys (bits 0-7 the entry slot) and the index in the week's
// candidate list of the first candidate of each row's slot. Every entered flag is set on
// opening and read afterwards (0 withdrawn); the number of rows that stay entered. While the
// auto-advance runs nothing is shown and every row stays entered.
int32_t RaceEntryScreen(uint32_t rows, const uint16_t* horses, uint32_t* entered, const uint32_t* info,
                        const uint32_t* groupStart);

class RaceEntryPanel : public Window {
public:
    static constexpr uint32_t kNoCell = 0xFFFF;

    Window rowWindow;
    VScrollBar* scrollBar = nullptr;
    PictureButton* okButton = nullptr;
    // The pixels under each visible row's trainer button, enter mark and withdraw mark, and
    // under the hover frame.
    MemoryBlock trainerBackgrounds[kRaceEntryVisibleRows];
    MemoryBlock enterBackgrounds[kRaceEntryVisibleRows];
    MemoryBlock withdrawBackgrounds[kRaceEntryVisibleRows];
    MemoryBlock hoverBackground;
    uint32_t hoverCell = kNoCell;  // row x 3 + column
    Rect hoverFrame;               // in the row window
    Rect hoverArea;
    uint32_t rowCount = 0;
    const uint16_t* horses = nullptr;
    uint32_t* entered = nullptr;
    const uint32_t* info = nullptr;
    const uint32_t* groupStart = nullptr;
    uint16_t jockeys[kRaceEntryScreenRows] = {};
    uint32_t firstVisible = 0;

    RaceEntryPanel() = default;
    ~RaceEntryPanel() override;

    // Takes the rows: every row entered, its jockey the one assigned to its candidate.
    void Bind(uint32_t rows, const uint16_t* rowHorses, uint32_t* rowEntered, const uint32_t* rowInfo,
              const uint32_t* rowGroupStart);

    void Show() override;
    void Close() override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;
    // The right button confirms; the wheel scrolls.
    int OnButton2(Event& e) override;
    int OnWheel(Event& e) override;

    // Over the kept candidates of the row's slot (computer horses and entered rows), on a copy.
    EntryOutcome PredictEntryOutcome(uint32_t row) const;
    uint32_t ComputeEntryWeight(uint32_t row) const;
    bool IsEntryWeightHeavy(uint32_t row) const;
    // The race code the secretary talks about: the rows' races by class, then plan position.
    uint16_t PickEntryFocusRace() const;

    void SpeakEntryIntroduction();
    void SpeakTrainerEntryComment(uint32_t row);
    void ChangeEntryJockey(uint32_t row);
    // The trainer's verdict on the chosen jockey for the row: true when accepted.
    bool CheckJockeyChoice(uint32_t row, uint32_t jockey);
    void DrawEntryRows();
    void DrawEntryRow(int32_t y, uint32_t row);
    void OpenEntryRowCell();
    void ConfirmEntries();
    // The first visible row moved to `top` (kept within the rows) and the rows drawn again.
    void ScrollTo(int32_t top);

private:
    uint32_t SlotOf(uint32_t row) const { return info[row] & 0xFF; }
    // The candidates of the row's slot that would run: computer horses and entered rows.
    uint32_t KeptRunners(uint32_t row, uint16_t* ids, uint32_t* keys) const;
    bool IsCandidateKept(uint32_t horse) const;
    void DropHoverFrame(bool restore);
    void SetHoverCell(uint32_t cell);
    void DrawMarks(uint32_t visible);
};
