/*
 * Builds the sheets of a walking or standing horse for each runner and composes the animated view
 * from them. Opening takes one work block and fills it from the archive: bodies in their coat
 * colours, then markings and gear, then saddle cloths, with the backdrop last. Flags per runner
 * and per pose record which parts could be read, and drawing leaves out what is missing. Each
 * frame is then layered into a 16-bit buffer as backdrop strip, horse, groom, surrounding frame
 * and entry lines, and copied to the page. Closing frees the block and clears the flags, so
 * nothing reads it afterwards.
 */
#include "race_week/paddock_view.h"

#include <algorithm>
#include <cstring>

#include "database/jockeys.h"
#include "database/race_history.h"
#include "database/enum_texts.h"
#include "database/world_tables.h"
#include "framework/audio_system.h"
#include "framework/formatted_print.h"
#include "framework/packed_archive.h"
#include "framework/random.h"
#include "framework/software_surface.h"
#include "framework/window.h"
#include "race/race_odds.h"
#include "race/runner_field.h"
#include "race_view/race_graphics.h"
#include "race_view/race_graphics_entries.h"
#include "race_week/bracket_colours.h"
#include "ui/screen_update.h"

namespace {

using W = PaddockWorkLayout;

constexpr const char* kPaddockArchive = "FRLDATAC.FRL";
constexpr uint32_t kBackdropEntry = 573, kWalkSheetEntry = 50;
constexpr int32_t kViewX = 289, kViewY = 81, kHorseX = 120, kHorseY = 56, kStripY = 8, kSideColumns = 8;
constexpr int kHorseChannel = 4;
constexpr int kSnortA = 90, kSnortB = 92, kSteps = 85;
constexpr uint16_t kEntryInk = 0x7FFF, kEntryShadow = 1057;
constexpr uint32_t kFirstLocalShortId = 9350, kLastHorseId = 9999;

const RunnerCard& PaddockCard(uint32_t slot) { return RunnerField::Card(slot); }
// The group indexes the sheet cache and selects the body entry, so a value too high is brought
// down to the last group.
uint32_t PaddockGroup(uint32_t slot) { return std::min<uint32_t>(PaddockCard(slot).CoatGroup, kCoatGroups - 1); }
uint32_t PaddockState(uint32_t slot) { return RunnerField::data.GateClasses[ClampRunnerIndex(slot)]; }

// 8-bit frames to 16-bit ones through a coat table; index 0 stays transparent.
void ConvertPaddockFrames(const uint8_t* from, uint32_t pixels, const uint16_t* table, uint8_t* to)
{
    for (uint32_t i = 0; i < pixels; ++i) {
        // Zero is the transparent word when the frame is composed, so a coat colour that is itself
        // 0 would vanish as well. The low byte goes first, as Word16 reads it back.
        const uint16_t c = from[i] ? table[from[i]] : 0;
        to[2 * i] = uint8_t(c);
        to[2 * i + 1] = uint8_t(c >> 8);
    }
}

uint16_t Word16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

uint32_t PaddockPoseOfState(uint32_t state)
{
    // Indexed by state: 0 takes pose 3, 1 takes pose 0, 2 and 3 share pose 1, and 4 takes pose 2.
    // Other states fall back to pose 0.
    static constexpr uint8_t kPoses[5] = {3, 0, 1, 1, 2};
    return state < 5 ? kPoses[state] : 0;
}

uint32_t PaddockOverlayPoseOfState(uint32_t state) { return PaddockPoseOfState(state); }

// The view's pixels are taken when the page first opens, not when the race day makes its pages:
// a day whose paddock is never shown (every day of automatic advance) leaves them untaken.
PaddockView::PaddockView() = default;

PaddockView::~PaddockView() { Close(); }

void PaddockView::Open()
{
    // Opening again gives back the earlier block first, so there is one block at a time.
    Close();
    block_ = static_cast<uint8_t*>(g_WorkPool.Alloc(kPaddockWorkBytes));
    opened_ = true;
    view_.assign(size_t(kPaddockViewWidth) * kPaddockViewHeight, 0);
    alternateFlag_ = 0;
    // The view counts as open even if no sheet could be built; it then shows the entry lines on
    // black.
    BuildSheets();
}

void PaddockView::Close()
{
    if (block_) g_WorkPool.Free(block_);
    block_ = nullptr;
    opened_ = false;
    // The flags are what drawing consults before it touches the block, so they must fall together
    // with it.
    std::fill(std::begin(main_), std::end(main_), false);
    std::fill(std::begin(alternate_), std::end(alternate_), false);
    std::fill(std::begin(state_), std::end(state_), false);
    backdrop_ = false;
}

uint8_t* PaddockView::GetMainSheet(uint32_t slot) const { return block_ && slot < kRunnerSlots ? block_ + W::MainSheet(slot) : nullptr; }
uint8_t* PaddockView::GetAlternateSheet(uint32_t slot) const
{
    return block_ && slot < kRunnerSlots ? block_ + W::AlternateSheet(slot) : nullptr;
}
uint8_t* PaddockView::GetStateOverlaySheet(uint32_t state) const
{
    return block_ ? block_ + W::StateSheet(PaddockOverlayPoseOfState(state)) : nullptr;
}

bool PaddockView::Read(PackedArchive& archive, uint32_t entry, uint32_t at, uint32_t capacity)
{
    // The region takes exactly the entry's size: another size is a damaged file, not read.
    if (!block_ || at + capacity > kPaddockWorkBytes || archive.GetEntrySize(int(entry)) != capacity) return false;
    if (readLog) readLog->push_back(entry);
    // A read that comes up short counts as a failure, so a flag set from this result means that
    // the whole region was filled.
    return archive.ReadEntry(int(entry), block_ + at) == capacity;
}

void PaddockView::BuildSheets()
{
    PackedArchive archive;
    if (!archive.bOpen(kPaddockArchive)) return;
    BuildSheets(archive);
    archive.Close();
}

void PaddockView::BuildSheets(PackedArchive& archive)
{
    // The scratch area is used over and over: for raw bodies, the walking sheet, the standing
    // pieces, each saddle cloth and finally the backdrop. Each stage must therefore be finished
    // with it before the next one reads. The overlays wait until all bodies are built, because
    // later runners copy the sheets of earlier ones and would otherwise inherit their markings and
    // gear.
    std::fill(std::begin(main_), std::end(main_), false);
    std::fill(std::begin(alternate_), std::end(alternate_), false);
    std::fill(std::begin(state_), std::end(state_), false);
    backdrop_ = false;
    if (!block_) return;
    const uint32_t n = std::min<uint32_t>(RunnerField::data.RunnerCount, kRunnerSlots);
    // The runner whose main sheet holds each (pose, coat group), -1 none yet, -2 unreadable.
    int8_t cache[kPaddockPoses][kCoatGroups];
    std::memset(cache, -1, sizeof cache);
    bool stateTried[kPaddockPoses] = {};
    bool need599 = false, need600 = false, need598 = false;
    auto loadState = [&](uint32_t pose) {
        if (stateTried[pose]) return;
        // Marked before the read, so a groom sheet that fails is not tried again for the next
        // runner of that pose.
        stateTried[pose] = true;
        state_[pose] = Read(archive, GetPaddockGroomEntry(pose), W::StateSheet(pose), GroomLayoutOfPose(pose).Bytes());
    };
    // A sheet of a pose and coat group: a copy of an earlier runner's, else decoded once.
    auto buildSheet = [&](uint32_t pose, uint32_t group, uint8_t* sheet) {
        // With runner 0 and runner 5 in the same pose and coat group, 5 gets a copy of 0's plain
        // sheet and the archive is read once. A failed read stores -2, which makes later runners
        // of that pair fail without another read.
        const int8_t earlier = cache[pose][group];
        if (earlier >= 0) {
            std::memcpy(sheet, block_ + W::MainSheet(uint32_t(earlier)), W::kSheetBytes);
            return true;
        }
        if (earlier == -2 || !Read(archive, GetPaddockBodyEntry(pose, group), W::kScratch, kPaddockBodyBytes)) {
            cache[pose][group] = -2;
            return false;
        }
        ConvertPaddockFrames(block_ + W::kScratch, kPaddockBodyBytes, GetCoatColourTable(group), sheet);
        return true;
    };
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t pose = PaddockPoseOfState(PaddockState(i)), group = PaddockGroup(i);
        loadState(pose);
        // A runner in the standing pose spends some cycles in pose 2, so it needs that groom as
        // well as its own.
        if (pose == kCallPose) loadState(2);
        main_[i] = buildSheet(pose, group, block_ + W::MainSheet(i));
        // Only main sheets are recorded, since the copy above reads from a main sheet. A pose 2
        // body decoded as runner 0's alternate is decoded once more for the first runner whose
        // main pose is 2, and that one serves the rest.
        if (main_[i] && cache[pose][group] == -1) cache[pose][group] = int8_t(i);
        if (pose != kCallPose) continue;
        alternate_[i] = buildSheet(2, group, block_ + W::AlternateSheet(i));
        const RunnerCard& card = PaddockCard(i);
        // A hood is drawn instead of the face marking and bandages instead of the leg markings, so
        // a marking's entry is wanted only where the gear does not replace it.
        need599 = need599 || (!card.GetGearColour(1) && card.GetFaceMarkingGroup() != 0);
        bool legs = false;
        for (uint32_t leg = 0; leg < 4; ++leg) legs = legs || card.HasLegMarking(leg);
        need600 = need600 || (!card.GetGearColour(2) && legs);
        need598 = need598 || card.GetGearColour(1) || card.GetGearColour(2) || card.GetGearColour(3);
    }

    // The walking poses' markings and gear, from the parade's walking sheet.
    const uint32_t walkBytes = GraphicsRoleBytes(kRoleWalkSheet);
    const bool walkSheet = n > 0 && Read(archive, kWalkSheetEntry, W::kScratch, walkBytes);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t pose = PaddockPoseOfState(PaddockState(i));
        // Without the walking sheet a walking runner loses its only sheet, while a standing one
        // loses just the alternate and keeps standing in every cycle.
        if (pose != kCallPose && main_[i]) {
            if (walkSheet) DrawOverlays(i, block_ + W::MainSheet(i), pose, block_ + W::kScratch, nullptr);
            else main_[i] = false;
        }
        if (alternate_[i]) {
            if (walkSheet) DrawOverlays(i, block_ + W::AlternateSheet(i), 2, block_ + W::kScratch, nullptr);
            else alternate_[i] = false;
        }
    }

    // The standing pose's pieces, only those some standing runner shows.
    const uint8_t* call[3] = {nullptr, nullptr, nullptr};  // entries 598, 599, 600
    // Starts as true so that an entry nobody needs does not count as a failure in the check below.
    bool callRead[3] = {true, true, true};
    uint32_t at = W::kScratch;
    for (uint32_t entry : {599u, 600u, 598u}) {
        const bool needed = entry == 599 ? need599 : entry == 600 ? need600 : need598;
        if (!needed) continue;
        const uint32_t bytes = GraphicsRoleBytes(GraphicsEntryRole(entry));
        callRead[entry - 598] = Read(archive, entry, at, bytes);
        if (callRead[entry - 598]) call[entry - 598] = block_ + at;
        // The pieces lie one after another in the scratch area and must all stay there until the
        // standing runners are drawn. The offset moves on even after a failed read.
        at += bytes;
    }
    for (uint32_t i = 0; i < n; ++i) {
        if (PaddockPoseOfState(PaddockState(i)) != kCallPose || !main_[i]) continue;
        const RunnerCard& card = PaddockCard(i);
        bool legs = false;
        for (uint32_t leg = 0; leg < 4; ++leg) legs = legs || card.HasLegMarking(leg);
        const bool gear = card.GetGearColour(1) || card.GetGearColour(2) || card.GetGearColour(3);
        // A runner whose pieces could not be read has no sheet.
        if ((gear && !callRead[0]) || (!card.GetGearColour(1) && card.GetFaceMarkingGroup() != 0 && !callRead[1]) ||
            (!card.GetGearColour(2) && legs && !callRead[2])) {
            main_[i] = false;
            continue;
        }
        DrawOverlays(i, block_ + W::MainSheet(i), kCallPose, nullptr, call);
    }

    // The saddle cloths on every frame.
    for (uint32_t i = 0; i < n; ++i) {
        if (!main_[i] && !alternate_[i]) continue;
        const uint32_t pose = PaddockPoseOfState(PaddockState(i));
        // There are cloth entries for poses 0 to 2 here; the standing pose borrows that of pose 2,
        // so one read serves both the main and the alternate sheet.
        const uint32_t entry = GetSaddleClothEntry(std::min<uint32_t>(pose, 2), i, kPaddockMirror);
        if (!Read(archive, entry, W::kScratch, GraphicsRoleBytes(kRoleSaddleCloth))) {
            // A runner without its cloth is not shown at all, in either pose.
            main_[i] = alternate_[i] = false;
            continue;
        }
        const uint8_t* cloth = block_ + W::kScratch;
        const PieceRect r = PieceRectFor(kWalkClothRect, kBodyWidth, kPaddockMirror);
        uint16_t words[256];
        // The entry carries its own colour table; copying it out gives 256 words to index without
        // relying on the alignment of the bytes in the block.
        std::memcpy(words, cloth + kClothTableOffset, sizeof words);
        for (uint8_t* sheet : {main_[i] ? block_ + W::MainSheet(i) : nullptr, alternate_[i] ? block_ + W::AlternateSheet(i) : nullptr})
            if (sheet) ComposeFrames(kBodyWidth, kBodyHeight, kWalkFrames, sheet, r.x, r.y, r.w, r.h, cloth + kClothWalkOffset, ColourRamp{}, words);
    }

    // This has to be the last read: the backdrop stays in the scratch area, and DrawFrame takes
    // both the strip and the surrounding frame from there.
    backdrop_ = Read(archive, kBackdropEntry, W::kScratch, kPaddockBackdropBytes);
}

void PaddockView::DrawOverlays(uint32_t slot, uint8_t* sheet, uint32_t pose, const uint8_t* walkSheet, const uint8_t* callPieces[3])
{
    const RunnerCard& card = PaddockCard(slot);
    auto draw = [&](uint32_t piece, uint32_t gear) {
        const bool standing = pose == kCallPose;
        const PieceRect r = PieceRectFor(standing ? CallPieceRect(piece) : MarkingPieceRect(kSetWalking, piece), kBodyWidth, kPaddockMirror);
        const uint8_t* source = standing ? callPieces[CallPieceEntry(piece) - 598] : walkSheet;
        if (!source) return;
        source += standing ? CallPieceOffset(piece) : MarkingPieceOffset(kSetWalking, piece, pose);
        // Gear colours count from 1, with 0 for no gear, hence the - 1. Markings pass an empty
        // ramp and the marking colour table instead.
        const ColourRamp ramp = gear ? ColourRamp{kGearSource, kGearSteps, kGearStepBase[gear - 1]} : ColourRamp{};
        ComposeFrames(kBodyWidth, kBodyHeight, kWalkFrames, sheet, r.x, r.y, r.w, r.h, source, ramp,
                      gear ? GetGearColourTable() : GetMarkingColourTable());
    };
    if (const uint32_t gear = card.GetGearColour(2)) {
        draw(kPieceBandages, gear);
    } else {
        for (uint32_t leg : {1u, 0u, 3u, 2u})
            if (card.HasLegMarking(leg)) draw(kPieceLeg0 + LegPieceSlot(leg, kPaddockMirror), 0);
    }
    // The hood takes precedence over the face marking. Groups 1 to 4 select four consecutive
    // pieces, so group 3 draws kPieceFace1 + 2; a group outside that range draws nothing.
    if (const uint32_t gear = card.GetGearColour(1)) draw(kPieceHood, gear);
    else if (const uint32_t face = card.GetFaceMarkingGroup(); face >= 1 && face <= 4) draw(kPieceFace1 + face - 1, 0);
    if (const uint32_t gear = card.GetGearColour(3)) draw(kPieceNoseBand, gear);
}

void PaddockView::DrawFrame(Window* page, uint32_t runner, uint32_t t, int soundsAllowed)
{
    const int32_t vw = kPaddockViewWidth, vh = kPaddockViewHeight;
    // The buffer starts black again for each frame, because the layers below skip their zero
    // pixels and would leave the last frame showing through.
    view_.assign(size_t(vw) * vh, 0);
    uint16_t* view = view_.data();
    const uint32_t k = t % kWalkFrames;
    // The far side moves 3 pixels per count and starts over after a full strip width. The product
    // is taken in 64 bits so that a large counter does not wrap before the remainder.
    const int32_t c = int32_t((3 * uint64_t(t)) % uint32_t(kPaddockStripWidth));
    // The ring's far side, scrolled; its second copy closes the gap the first leaves.
    auto strip = [&](int32_t x0) {
        const uint8_t* s = block_ + W::kScratch;
        for (int32_t y = 0; y < kPaddockStripHeight && kStripY + y < vh; ++y)
            for (int32_t x = std::max(0, -x0); x < kPaddockStripWidth && x0 + x < vw; ++x)
                view[(kStripY + y) * vw + x0 + x] = Word16(s + 2 * (size_t(y) * kPaddockStripWidth + x));
    };
    if (backdrop_) {
        strip(c + kStripY);
        // The second copy lies exactly one strip width to the left of the first. At c = 30 the
        // first starts at column 38 and the second ends at column 37. At c = 0 only columns 0 to 7
        // stay open, and those are blackened next.
        if (c != 0) strip(c - (kPaddockStripWidth - kStripY));
    }
    for (int32_t y = 0; y < vh; ++y)
        for (int32_t x = 0; x < kSideColumns; ++x) view[y * vw + x] = view[y * vw + vw - 1 - x] = 0;

    // The horse; a calling horse may walk a cycle in its other pose, never in the first cycle.
    const uint32_t slot = ClampRunnerIndex(runner);
    const uint32_t s = PaddockState(slot);
    uint32_t e = s;
    const uint8_t* frames = HasMainSheet(slot) ? GetMainSheet(slot) : nullptr;
    if (s == 0) {
        // The choice is made at the first frame of a cycle and held for the rest, so the horse
        // does not change pose in mid-stride. About three cycles in four use the alternate.
        if (k == 0) alternateFlag_ = RandomBelow(4) != 0 && t != 0;
        if (alternateFlag_) frames = HasAlternateSheet(slot) ? GetAlternateSheet(slot) : frames;
        e = alternateFlag_ ? 4 : 0;
    }
    if (frames) {
        // The sheet holds its frames one after another, so k selects one by a fixed stride. A
        // runner without a sheet gets neither horse nor groom, but its entry lines are still
        // drawn.
        const uint8_t* f = frames + k * kBodyFrame16;
        for (int32_t y = 0; y < kBodyHeight; ++y)
            for (int32_t x = 0; x < kBodyWidth; ++x) {
                const uint16_t v = Word16(f + 2 * (y * kBodyWidth + x));
                if (v) view[(kHorseY + y) * vw + kHorseX + x] = v;
            }
    }

    // One horse sound at a time. A walking horse gets its chance every 32 counts: half the time
    // nothing, otherwise one of the two snorts. A standing one starts the step sound at frame 3 of
    // a cycle.
    if (soundsAllowed && !g_AudioSystem.IsSoundPlaying(kHorseChannel)) {
        if (e != 0) {
            if (t % 32 == 0 && RandomBelow(2) == 0) g_AudioSystem.PlaySound(RandomBelow(2) == 0 ? kSnortA : kSnortB, 0, kHorseChannel, 0);
        } else if (k == 3) {
            g_AudioSystem.PlaySound(kSteps, 0, kHorseChannel, 0);
        }
    }

    // The groom at the horse's head, in the coat tables' fixed colours.
    const uint32_t overlayPose = PaddockOverlayPoseOfState(e);
    if (frames && state_[overlayPose]) {
        const GroomFrameLayout& l = GroomLayoutOfPose(overlayPose);
        // Groom frames keep one byte per pixel, unlike the horse's two, so the stride is the pixel
        // count and the colours are looked up while drawing.
        const uint8_t* g = block_ + W::StateSheet(overlayPose) + k * Pixels(l.w, l.h);
        const uint16_t* table = GetCoatColourTable(0);
        for (int32_t y = 0; y < l.h; ++y)
            for (int32_t x = 0; x < l.w; ++x)
                if (const uint8_t v = g[y * l.w + x]) view[(kHorseY + l.y + y) * vw + kHorseX + l.x + x] = table[v];
    }

    // Drawn after horse and groom so that its nonzero pixels cover them; they show through where
    // it is zero.
    if (backdrop_) {
        const uint8_t* frame = block_ + W::kScratch + kPaddockFrameOffset;
        for (int32_t i = 0; i < vw * vh; ++i)
            if (const uint16_t v = Word16(frame + 2 * i)) view[i] = v;
    }
    DrawEntryLines(slot);
    // With no page the frame is still composed in the buffer, and sounds and random draws have
    // happened as usual; only the copy to the screen is left out.
    if (!page) return;
    ScreenUpdate update;
    page->DrawImage16(kViewX, kViewY, vw, vh, 0, view, 0);
    page->AddDirty(Rect(kViewX, kViewY, vw, vh));
}

void FormatPaddockWeightChange(uint32_t horse, uint32_t bodyWeight, char (&out)[8])
{
    // Emptied first, so the two early returns, for ids 9350 to 9999 and for a horse with no usable
    // result, leave an empty text.
    out[0] = 0;
    if (horse >= kFirstLocalShortId && horse <= kLastHorseId) return;
    uint32_t last = 0;
    const bool found = WalkHorseHistory(horse, 1, [&](uint32_t h, uint16_t code, uint32_t place, uint32_t yearsAgo) {
        (void)h;
        // A place outside the stored ones has no body weight to look up, so that result is turned
        // down.
        if (place >= kResultPlaces) return 0;
        last = GetResultBodyWeight(code, place, yearsAgo);
        return 1;
    }) == 1;
    if (!found) return;
    // Subtracted as signed numbers, since a loss would wrap in unsigned ones. The sign comes from
    // the format and the size is passed positive: 480 after 486 gives "-6", 486 after 480 gives
    // "+6".
    const int32_t change = int32_t(bodyWeight) - int32_t(last);
    if (change == 0) FormatToBuffer(out, sizeof out, "±0");
    else FormatToBuffer(out, sizeof out, change > 0 ? "+%d" : "-%d", change > 0 ? change : -change);
}

void FormatPaddockOdds(uint32_t tenths, char (&out)[16])
{
    // The odds come in tenths: 35 prints as " 3.5" and 999 as "99.9". From 1000 on the decimal is
    // cut off, not rounded, so 1239 prints as "123".
    if (tenths < 1000) FormatToBuffer(out, sizeof out, "%2d.%d", tenths / 10, tenths % 10);
    else FormatToBuffer(out, sizeof out, "%3d", tenths / 10);
}

void PaddockView::DrawEntryLines(uint32_t runner)
{
    const RunnerFieldData& d = RunnerField::data;
    const RunnerCard& card = PaddockCard(runner);
    const uint32_t horse = g_GameRunnerField.GetHorseId(runner);
    Surface surface;
    // The surface is laid over the view's own buffer, so the text lands in the composed frame. It
    // must come after the other layers or they would paint over it.
    surface.Init(kPaddockViewWidth, kPaddockViewHeight, SurfaceTopDown16, view_.data());
    surface.FillRect(56, 168, 16, 16, GetBracketColour(d.Brackets[runner]));
    char text[160], change[8], odds[16];
    FormatToBuffer(text, sizeof text, "%y %s", runner + 1, card.GetMarkedName());
    surface.PrintShadowed(76, 168, text, kEntryInk, kEntryShadow);
    FormatPaddockWeightChange(horse, card.BodyWeight, change);
    // The change is padded to three characters, so an empty one leaves blanks and the sex, age and
    // jockey keep their places.
    FormatToBuffer(text, sizeof text, "%3dKg %-3s %s%y %2d %s", card.BodyWeight, change, GetSexName(int32_t(card.Sex)), card.Age,
                   d.CarriedWeights[runner], GetJockeyFullName(d.JockeyIds[runner]));
    surface.PrintShadowed(56, 192, text, kEntryInk, kEntryShadow);
    FormatPaddockOdds(g_RaceOdds.GetWinOdds(runner), odds);
    // Popularity ranks are stored from 0, so the favourite's 0 is shown as 1.
    FormatToBuffer(text, sizeof text, "単勝 %s (%y番人気)", odds, d.PopularityRanks[runner] + 1);
    surface.PrintShadowed(56, 216, text, kEntryInk, kEntryShadow);
}
