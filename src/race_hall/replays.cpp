/*
 * Turns the hall's prepared race into a file image, reads such an image back, and runs the race
 * again from it. Saving goes from the race conditions and g_HallEntrants through BuildReplayData
 * and a trial check to the dialog and the disk. Playing goes from the dialog through
 * ParseReplayData into the conditions and a list, then through PrepareReplayRace into the runner
 * field. The same image buffer must travel from loading to playing, since the jockey blocks stay
 * in it. The jockey tables are shared state, so they are captured before the blocks go in and
 * written back after the race.
 */
#include "race_hall/replays.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "database/initial_world.h"
#include "database/jockeys.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/picture_archive.h"
#include "framework/random.h"
#include "game/title_flow.h"
#include "platform/platform.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_hall/custom_race.h"
#include "race_hall/race_hall.h"
#include "race_hall/versus_code.h"
#include "race_hall/versus_files.h"
#include "ui/file_dialog.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"

namespace {

constexpr PersonId kReplaySpeaker = 962;  // the first organisation
constexpr uint32_t kRaceIdCount = 2385;

// Lowest byte first whatever the host's own order, as ReadReplay32 expects: 0x12345678 is stored
// as 78 56 34 12.
void Write32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

FileDialogRequest ReplayDialog(FileDialogMode mode)
{
    FileDialogRequest r;
    r.mode = mode;
    r.title = "ＶＴＲファイルの選択";
    r.filters = {{"ＶＴＲ用ﾌｧｲﾙ(*.VTR)", "*.VTR"}, {"すべてのﾌｧｲﾙ(*.*)", "*.*"}};
    r.folder = "VTR";
    r.defaultExtension = "VTR";
    // The overwrite question is the hall's own: its speaker, its yes/no pair.
    r.asker = PersonId(GetHallSpeaker());
    r.askStyle = 5;
    return r;
}

// The message must take one string, which `text` fills.
void SayReplay(MessageId message, const std::string& text)
{
    char out[1024];
    FormatToBuffer(out, GetMessageText(message), text.c_str());
    ShowMessage(kReplaySpeaker, out, g_MainWindowHandle);
}

}  // namespace

// ---- Jockeys ------------------------------------------------------------------------------------

void ReadJockeyBlock(const CapturedJockey& captured, uint8_t block[kReplayJockeyBlockBytes])
{
    std::memcpy(block, captured.block, kReplayJockeyBlockBytes);
}

void WriteJockeyBlock(CapturedJockey& captured, const uint8_t block[kReplayJockeyBlockBytes])
{
    std::memcpy(captured.block, block, kReplayJockeyBlockBytes);
}

// Fills only the id and the block; the exact skills and abilities stay as they were. A record made
// this way is meant for ApplyJockey: RestoreJockey would write those unfilled values into the
// tables.
void SetCapturedJockey(CapturedJockey& captured, uint32_t jockey, const uint8_t block[kReplayJockeyBlockBytes])
{
    captured.id = uint16_t(jockey);
    WriteJockeyBlock(captured, block);
}

// Skills are kept twice, as exact values for RestoreJockey and as present-or-not bits for the
// file. An id from kJockeyNone up leaves an otherwise empty record, which ApplyJockey and
// RestoreJockey both pass over.
void CaptureJockey(CapturedJockey& captured, uint32_t jockey)
{
    captured = CapturedJockey();
    captured.id = uint16_t(jockey);
    if (jockey >= kJockeyNone) return;
    for (uint32_t k = 0; k < kJockeySkills; ++k) {
        const bool has = HasJockeySkill(jockey, k);
        captured.skills[k] = uint8_t(IsShortJockeyId(jockey) ? (has ? 1 : 0) : GetJockeySkillValue(jockey, k));
        // Skill 9 lands in bit 1 of block[1], as 9 / 8 is 1 and 9 % 8 is 1. The abilities follow
        // in block[2] to block[4].
        if (has) captured.block[k / 8] |= uint8_t(1u << (k % 8));
    }
    for (uint32_t k = 0; k < kJockeyAbilities; ++k) {
        captured.abilities[k] = uint8_t(GetJockeyAbility(jockey, k));
        captured.block[2 + k] = captured.abilities[k];
    }
}

// Works from the block alone, so a detailed jockey's exact skill values are overwritten. Whoever
// needs them back must call CaptureJockey first.
void ApplyJockey(const CapturedJockey& captured)
{
    const uint32_t id = captured.id;
    if (id == kPlaceholderJockey || id >= kJockeyNone) return;
    for (uint32_t k = 0; k < kJockeySkills; ++k) {
        const bool has = (captured.block[k / 8] >> (k % 8)) & 1;
        if (IsShortJockeyId(id))
            g_JockeySubTable.Set(id - kFirstShortJockey, JockeySubSkillField(k), has ? 1 : 0);
        else
            SetJockeySkillValue(id, k, has ? kJockeyAbilityMax : kJockeyAbilityMax - 1);
    }
    for (uint32_t k = 0; k < kJockeyAbilities; ++k) SetJockeyAbility(id, k, captured.block[2 + k]);
}

// Works from the exact values, not the block: the block knows only present or not, and going
// through it would turn a detailed jockey's missing skill into 199 whatever it was before.
void RestoreJockey(const CapturedJockey& captured)
{
    const uint32_t id = captured.id;
    if (id >= kJockeyNone) return;
    for (uint32_t k = 0; k < kJockeySkills; ++k) {
        if (IsShortJockeyId(id))
            g_JockeySubTable.Set(id - kFirstShortJockey, JockeySubSkillField(k), captured.skills[k] ? 1 : 0);
        else
            SetJockeySkillValue(id, k, captured.skills[k]);
    }
    for (uint32_t k = 0; k < kJockeyAbilities; ++k) SetJockeyAbility(id, k, captured.abilities[k]);
}

// ---- The file image -----------------------------------------------------------------------------

void BuildReplayData(uint8_t* image)
{
    // Bytes that no later step writes, such as the tail of a short name, still count in the sum,
    // so they need a fixed value.
    std::memset(image, 0, kReplayFileSize);
    const RaceConditions& c = RaceDescriptor::conditions;
    const uint32_t n = g_HallEntrants.count < kHallEntrantCapacity ? g_HallEntrants.count : kHallEntrantCapacity;
    image[0] = uint8_t(n);
    uint8_t name[kReplayNameBytes + 1] = {};
    // Eight two-byte characters make 16 bytes; the copy stops at 15, and CutReplayName then drops
    // the lone lead byte, leaving seven characters in 14 bytes. The zeroed sixteenth byte keeps
    // the name ended in every case.
    std::memcpy(name, c.Name, std::min<size_t>(std::strlen(c.Name), kReplayNameBytes));
    char cut[kReplayNameBytes + 1];
    CutReplayName(name, cut);
    std::memcpy(image + kReplayNameOffset, cut, std::strlen(cut));
    image[kReplayCourseOffset] = c.Track;
    image[kReplaySurfaceOffset] = c.TrackSurface;
    image[kReplayWeatherOffset] = c.Weather;
    image[kReplayGoingOffset] = c.Going;
    image[kReplayClassOffset] = c.RaceNumber;
    image[kReplayRaceIdOffset] = uint8_t(c.RaceIndex & 0xFF);
    image[kReplayRaceIdOffset + 1] = uint8_t(c.RaceIndex >> 8);
    image[kReplayDistanceOffset] = c.DistanceIndex;
    Write32(image + kReplaySeedOffset, c.Seed);
    for (uint32_t i = 0; i < n; ++i) {
        const HallEntrantRecord& r = g_HallEntrants.records[i];
        image[kReplayGateOffset + i] = r.assignedGate;
        image[kReplayJockeyOffset + 2 * i] = uint8_t(r.jockeyId & 0xFF);
        image[kReplayJockeyOffset + 2 * i + 1] = uint8_t(r.jockeyId >> 8);
        image[kReplayWeightOffset + i] = r.carriedWeight;
        image[kReplayMarkerOffset + i] = (r.flags & kHallEntrantMarked) ? 1 : 0;
        char code[kVersusCodeBufferSize];
        PackVersusCode(r.card, code);
        // The code goes in without its NUL, because the next entrant's code starts right after its
        // 80 bytes. Readers have to put the NUL back.
        std::memcpy(image + kReplayCodeOffset + kVersusCodeBytes * i, code, kVersusCodeBytes);
        CapturedJockey captured;
        // Taken from the jockey tables at this moment, so the file holds the skills and abilities
        // as they stand when the image is built.
        CaptureJockey(captured, r.jockeyId);
        ReadJockeyBlock(captured, image + kReplayBlockOffset + kReplayJockeyBlockBytes * i);
    }
    // The sum must be taken while the body is still plain, since CheckReplayData undoes the XOR
    // before it adds up the bytes. The sum and the key lie past the body and are not XORed
    // themselves.
    Write32(image + kReplaySumOffset, ReplayBodySum(image));
    // This draw cannot disturb the replay: the race's seed is already in the image. A key of 0 is
    // valid and simply leaves the body plain.
    const uint8_t key = uint8_t(RandomBelow(256));
    image[kReplayKeyOffset] = key;
    for (uint32_t i = 0; i < kReplayBodySize; ++i) image[i] ^= key;
}

int ParseReplayData(uint8_t* image, HallEntrantList& list)
{
    uint8_t plain[kReplayFileSize];
    if (!CheckReplayData(image, plain)) return 0;
    // From here on the image is plain. Checking it a second time would XOR it again and, unless
    // the key is 0, spoil it.
    std::memcpy(image, plain, kReplayFileSize);

    RaceConditions& c = RaceDescriptor::conditions;
    c.Mode = kRaceModeHall;
    c.Seed = ReadReplay32(plain + kReplaySeedOffset);
    const uint32_t raceId = ReadReplay16(plain + kReplayRaceIdOffset);
    // Id 2384 is kept; 2385 and above become 0xFFFF.
    RaceDescriptor::SetRaceIndex(raceId < kRaceIdCount ? raceId : 0xFFFF);
    char name[kReplayNameBytes + 1];
    CutReplayName(plain + kReplayNameOffset, name);
    RaceDescriptor::SetName(name);
    RaceDescriptor::SetTrack(plain[kReplayCourseOffset]);
    RaceDescriptor::SetSurface(plain[kReplaySurfaceOffset]);
    RaceDescriptor::SetDistanceIndex(plain[kReplayDistanceOffset] < kHallDistances ? plain[kReplayDistanceOffset] : 0);
    RaceDescriptor::SetWeather(plain[kReplayWeatherOffset]);
    RaceDescriptor::SetGoing(plain[kReplayGoingOffset]);
    RaceDescriptor::SetRaceNumber(plain[kReplayClassOffset]);
    c.AilingPlayerHorseCount = c.AilingOtherHorseCount = 0;
    g_CustomRaceDescriptor.ComputeCourseFlags(1);

    ClearHallEntrantList(list);
    const uint32_t n = plain[0];
    for (uint32_t i = 0; i < n; ++i) {
        char code[kVersusCodeBufferSize];
        std::memcpy(code, plain + kReplayCodeOffset + kVersusCodeBytes * i, kVersusCodeBytes);
        code[kVersusCodeBytes] = 0;
        // The record filled in below is found by i, so the list must start empty and each code
        // must add exactly one record. CheckReplayData has already unpacked every code once.
        AddHallEntrantFromCode(list, code);
        HallEntrantRecord& r = list.records[i];
        r.assignedGate = plain[kReplayGateOffset + i];
        r.jockeyId = uint16_t(ReadReplay16(plain + kReplayJockeyOffset + 2 * i));
        r.carriedWeight = plain[kReplayWeightOffset + i];
        if (plain[kReplayMarkerOffset + i]) r.flags |= kHallEntrantMarked;
    }
    return 1;
}

// ---- Files --------------------------------------------------------------------------------------

namespace {

// Whether the image of the prepared race reads back as this race, every entrant under its own
// name; else the speaker says why: an entrant whose name a code cannot carry, or the race as a
// whole.
bool ReplayReadsBack(const uint8_t* image)
{
    char text[512];
    char misfit[3];
    // Names are tried before the image as a whole, so that the player hears which horse and which
    // character stand in the way rather than the general refusal.
    for (uint32_t i = 0; i < g_HallEntrants.count && i < kHallEntrantCapacity; ++i) {
        const char* name = g_HallEntrants.records[i].card.HorseName;
        if (IsVersusNameCarried(name, misfit)) continue;
        FormatToBuffer(text, GetMessageText(msg::kReplayNameNotCarried), name, misfit);
        ShowMessage(PersonId(GetHallSpeaker()), text, g_MainWindowHandle);
        return false;
    }
    // Decoded into a buffer of its own; the caller's image stays encoded, ready to be written.
    uint8_t plain[kReplayFileSize];
    if (CheckReplayData(image, plain)) return true;
    ShowMessage(PersonId(GetHallSpeaker()), GetMessageText(msg::kReplayCannotBeMade), g_MainWindowHandle);
    return false;
}

}  // namespace

int SaveReplayFile()
{
    // A replay that would not read back is no replay: said before a file is asked for.
    uint8_t image[kReplayFileSize];
    BuildReplayData(image);
    if (!ReplayReadsBack(image)) return kReplayCannotBeMade;
    FileDialogRequest request = ReplayDialog(FileDialogMode::Save);
    const std::string raceName = RaceDescriptor::conditions.Name;
    char name[300];
    FormatToBuffer(name, "%s.VTR", raceName.c_str());
    request.name = name;
    FileDialogResult chosen;
    // A cancelled dialog is not final. Answer 1 to the question gives up with 2; any other answer
    // opens the dialog again with the same request. The loop ends only with a path chosen, which
    // paths.front() below relies on.
    for (;;) {
        chosen = RunFileDialog(request);
        if (!chosen.Cancelled()) break;
        char text[512];
        FormatToBuffer(text, GetMessageText(msg::kReplayGiveUpAsk), raceName.c_str());
        if (AskMessage(PersonId(GetHallSpeaker()), text, 5, g_MainWindowHandle) == 1) return 2;
    }
    return WriteFileReplacing(chosen.paths.front(), image, kReplayFileSize) ? 0 : 1;
}

int LoadReplayFile(uint8_t* image)
{
    RaceHallScreen* screen = GetRaceHallScreen();
    HallEntrantList& list = screen ? screen->replayList : g_HallEntrants;
    // Emptied before the dialog opens, so that a cancelled or failed load leaves no entrants of an
    // earlier replay.
    ClearHallEntrantList(list);
    const FileDialogResult chosen = RunFileDialog(ReplayDialog(FileDialogMode::Open));
    if (chosen.Cancelled()) return 2;
    const std::string& path = chosen.paths.front();
    const std::string shown = ShownFileName(path);
    std::FILE* f = plat::OpenRegularFileForReading(path);
    if (!f) {
        SayReplay(msg::kReplayOpenFailed, shown);
        return 1;
    }
    const size_t n = std::fread(image, 1, kReplayFileSize, f);
    const bool failed = std::ferror(f) != 0;
    uint8_t extra;
    // One byte more is tried after a full read: a file of 1,654 bytes yields it and is refused,
    // while one of 1,653 is at its end.
    const bool longer = !failed && n == kReplayFileSize && std::fread(&extra, 1, 1, f) == 1;
    std::fclose(f);
    if (failed) {
        SayReplay(msg::kReplayReadFailed, shown);
        return 1;
    }
    // ParseReplayData must come last: it needs a completely filled buffer, and once it accepts the
    // image it changes the race conditions.
    if (n != kReplayFileSize || longer || !ParseReplayData(image, list)) {
        SayReplay(msg::kReplayFileBad, shown);
        return 1;
    }
    char text[512];
    // The name asked about is the one ParseReplayData has just put into the conditions.
    FormatToBuffer(text, GetMessageText(msg::kReplayPlayAsk), RaceDescriptor::conditions.Name);
    if (AskMessage(kReplaySpeaker, text, 5, g_MainWindowHandle) == 1) return 0;
    ClearHallEntrantList(list);
    return 2;
}

// The image must already be plain, as ParseReplayData leaves it, because the jockey blocks are
// read straight from it.
void PrepareReplayRace(const uint8_t* image, const HallEntrantList& list, CapturedJockey before[kHallEntrantCapacity])
{
    const uint32_t n = list.count < kHallEntrantCapacity ? list.count : kHallEntrantCapacity;
    g_CustomRunnerField.SetRunnerCount(n);
    RunnerFieldData& f = RunnerField::data;
    // Every jockey as it is before any block is applied, so one who rides twice gets back
    // what it had before the replay, not the first block's values.
    for (uint32_t i = 0; i < kHallEntrantCapacity; ++i) before[i] = CapturedJockey();
    for (uint32_t i = 0; i < n; ++i) CaptureJockey(before[i], list.records[i].jockeyId);
    for (uint32_t i = 0; i < n; ++i) {
        const HallEntrantRecord& r = list.records[i];
        // The field is ordered by gate, the list by entrant: entrant 0 with gate 7 goes to slot 7.
        // The checked gates are a permutation, so no two entrants meet in one slot.
        const uint32_t slot = ClampRunnerIndex(r.assignedGate);
        f.Cards[slot] = r.card;
        f.JockeyIds[slot] = r.jockeyId;
        f.CarriedWeights[slot] = r.carriedWeight;
        f.SpriteKinds[slot] = (r.flags & kHallEntrantMarked) ? kSpritePlayer : kSpriteOther;
        CapturedJockey fromFile;
        // The block is found by the entrant's place in the file, i, not by its slot. A jockey who
        // rides twice ends up with the later entrant's block.
        SetCapturedJockey(fromFile, r.jockeyId, image + kReplayBlockOffset + kReplayJockeyBlockBytes * i);
        ApplyJockey(fromFile);
    }
    // Seeded last, right before the preparation, so that its draws start from the saved seed. A
    // draw slipped in between would shift the ones that follow and change the race.
    RandomSeed(RaceDescriptor::conditions.Seed);
    g_CustomRunnerField.PrepareRunnerField(g_CustomRaceDescriptor);
}

void RestoreReplayJockeys(const CapturedJockey before[kHallEntrantCapacity])
{
    // Slots past the runner count hold the default id 400, which RestoreJockey skips.
    for (uint32_t i = kHallEntrantCapacity; i-- > 0;) RestoreJockey(before[i]);
}

void PlayReplay(const uint8_t* image, const HallEntrantList& list)
{
    CapturedJockey before[kHallEntrantCapacity];
    PrepareReplayRace(image, list, before);
    // The file's jockey values must stay in place until this returns. Leaving the function before
    // the restore would keep them in the tables.
    StartHallRace(0);
    RestoreReplayJockeys(before);
}

void RunReplayMenu()
{
    ShowBackdropWindow();
    g_PictureArchive6.DrawPicture(110, 0, 0, 0, &g_BackdropWindow);
    RefreshBackdrop();
    uint8_t image[kReplayFileSize];
    int outcome;
    // After a failure, already explained to the player, the dialog comes up again; only a playable
    // replay or a cancel ends the loop.
    do outcome = LoadReplayFile(image);
    while (outcome == 1);
    HideBackdropWindow();
    if (outcome == 2) return;
    RaceHallScreen* screen = GetRaceHallScreen();
    // Must be the same choice of list as in LoadReplayFile, or the race would run with other
    // entrants than those read.
    const HallEntrantList& list = screen ? screen->replayList : g_HallEntrants;
    // Both calls come before PlayReplay, so the jockey values it captures, and later gives back,
    // are the ones they leave.
    LoadInitialWorld();
    ResetPlaceholderJockey();
    PlayReplay(image, list);
}
