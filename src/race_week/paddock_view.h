// The paddock's pictures: for every runner of the current race a sheet of twelve frames of the
// horse walking (or standing tall and calling) in its coat's colours, with its white markings or
// the gear that covers them and its saddle cloth, composed from FRLDATAC.FRL when the paddock
// page opens; and the view that shows one runner at a time in front of the ring's scrolling far
// side, with the groom at its head and its entry lines below.
//
// Everything lives in one work block of g_WorkPool while the page is open. An entry of another
// size than its region takes is not read; a runner that needs it has no sheet, and the view then
// shows the ring and the entry lines without the horse. A block the pool refuses does the same
// for every runner.
#pragma once

#include <cstdint>
#include <vector>

#include "race_view/race_graphics_layout.h"

class Window;
class PackedArchive;

// Where each picture lives in the work block; the regions follow one another.
struct PaddockWorkLayout {
    static constexpr uint32_t kSheetBytes = kBodyFrame16 * kWalkFrames;  // 245,760
    // Where entries are read before they are converted or drawn: the backdrop, the largest entry,
    // is kept here for the view.
    static constexpr uint32_t kScratch = 0;
    static constexpr uint32_t kScratchBytes = kPaddockBackdropBytes;
    static constexpr uint32_t kMainSheets = kScratch + kScratchBytes;
    static constexpr uint32_t kAlternateSheets = kMainSheets + kRunnerSlots * kSheetBytes;
    // The groom's sheets of poses 0..3 (entries 594..597).
    static constexpr uint32_t kStateSheets = kAlternateSheets + kRunnerSlots * kSheetBytes;
    static constexpr uint32_t StateSheet(uint32_t pose)
    {
        uint32_t offset = kStateSheets;
        for (uint32_t p = 0; p < pose; ++p) offset += GroomLayoutOfPose(p).Bytes();
        return offset;
    }
    static constexpr uint32_t kEnd = kStateSheets + 2 * kGroomFrames[0].Bytes() + 2 * kGroomFrames[1].Bytes();
    static constexpr uint32_t MainSheet(uint32_t slot) { return kMainSheets + slot * kSheetBytes; }
    static constexpr uint32_t AlternateSheet(uint32_t slot) { return kAlternateSheets + slot * kSheetBytes; }
};
inline constexpr uint32_t kPaddockWorkBytes = 9662336;
static_assert(PaddockWorkLayout::kEnd == kPaddockWorkBytes && PaddockWorkLayout::StateSheet(kPaddockPoses) == kPaddockWorkBytes,
              "the paddock's regions fill its work block exactly");

// Pose of a paddock state (the runner's gate class 0..4): 3, 0, 1, 1, 2.
uint32_t PaddockPoseOfState(uint32_t state);
// The groom's sheet a state shows: state 1 pose 0's, 2 and 3 pose 1's, 4 pose 2's, 0 pose 3's.
uint32_t PaddockOverlayPoseOfState(uint32_t state);

class PaddockView {
public:
    PaddockView();
    ~PaddockView();
    PaddockView(const PaddockView&) = delete;
    PaddockView& operator=(const PaddockView&) = delete;

    // The work block taken and the sheets built (nothing built when the pool refuses it).
    void Open();
    // The block given back.
    void Close();
    bool IsOpen() const { return opened_; }
    // The sheets of the current race's runners from FRLDATAC.FRL of the program's folder, or of
    // the archive given.
    void BuildSheets();
    void BuildSheets(PackedArchive& archive);

    // The regions (null while closed); sheets are 12 frames of 128 x 80, 16-bit.
    uint8_t* GetMainSheet(uint32_t slot) const;
    uint8_t* GetAlternateSheet(uint32_t slot) const;
    // The groom's frames of a state (8-bit, the coat tables' fixed ranges colour them).
    uint8_t* GetStateOverlaySheet(uint32_t state) const;
    bool HasMainSheet(uint32_t slot) const { return slot < kRunnerSlots && main_[slot]; }
    bool HasAlternateSheet(uint32_t slot) const { return slot < kRunnerSlots && alternate_[slot]; }
    bool HasBackdrop() const { return backdrop_; }

    // One frame of runner r at animation counter t onto the page at (289, 81): the backdrop
    // scrolled, the horse (a calling horse turns to its walking pose for a cycle now and then,
    // drawn with RandomBelow at each cycle's start), the groom, the frame and the entry lines.
    // With sounds allowed, the horse's snorts and steps on channel 4.
    void DrawFrame(Window* page, uint32_t runner, uint32_t t, int soundsAllowed);
    // The last frame drawn (null before the view first opens or draws).
    const uint16_t* ViewPixels() const { return view_.data(); }
    int AlternateFlag() const { return alternateFlag_; }
    void SetAlternateFlag(int on) { alternateFlag_ = on; }

    // For tests: every entry read is appended here while set.
    std::vector<uint32_t>* readLog = nullptr;

private:
    bool Read(PackedArchive& archive, uint32_t entry, uint32_t at, uint32_t capacity);
    void DrawOverlays(uint32_t slot, uint8_t* sheet, uint32_t pose, const uint8_t* walkSheet, const uint8_t* callPieces[3]);
    void DrawEntryLines(uint32_t runner);

    uint8_t* block_ = nullptr;
    bool opened_ = false;
    bool main_[kRunnerSlots] = {};
    bool alternate_[kRunnerSlots] = {};
    bool state_[kPaddockPoses] = {};
    bool backdrop_ = false;
    int alternateFlag_ = 0;
    std::vector<uint16_t> view_;
};

// The weight change of the entry lines: "±0", "+4", "-6" against the body weight of the horse's
// last race; empty for a local horse (ids 9350..9999) and without a last race that holds it.
void FormatPaddockWeightChange(uint32_t horse, uint32_t bodyWeight, char (&out)[8]);
// Win odds in tenths: "%2d.%d" below 100.0, the whole part "%3d" from it.
void FormatPaddockOdds(uint32_t tenths, char (&out)[16]);
