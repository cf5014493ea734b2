/*
 * Composes an 800 by 600 picture of the winning horse with its people, plates and lettering, out
 * of pieces from one archive. ShowCommemorativePicture runs the steps in a fixed order: the
 * winner's data is gathered into a CommemorativePicture, the pieces it calls for are read into one
 * buffer at fixed offsets, and the picture is drawn from those offsets, back to front. Optional
 * pieces are read and drawn under matching conditions, so a change to one side needs the same
 * change on the other. LoadRaceTitlePicture stands apart: it fetches a single title picture and
 * answers 0 where the main path would stop the game.
 */
#include "race_view/commemorative_picture.h"

#include <cstring>
#include <vector>

#include "database/big_races.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_horses.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/packed_archive.h"
#include "framework/screen_surface.h"
#include "framework/software_surface.h"
#include "framework/utility.h"
#include "framework/window.h"
#include "game/title_flow.h"
#include "race/race_descriptor.h"
#include "race/race_outcome.h"
#include "race/runner_field.h"
#include "ui/font_table.h"
#include "ui/frames.h"
#include "ui/panel_drawing.h"

using namespace commemorative;

namespace {

constexpr int32_t kTextColour = 0x7FFF, kTextOutline = 0x2942;
constexpr int32_t kSmallTitleFont = 9;
constexpr int kWinSound = 35;
// Indexed by CommemorativeClass: the banner widens with the class until a G1 race fills all 800
// pixels. The width is also the row length of the stored piece, so it must match the archive.
constexpr int32_t kBannerX[3] = {144, 72, 0}, kBannerW[3] = {504, 664, 800};

// Track kinds 0, 1, 2 and 8 count as home; any other kind is treated as abroad.
bool IsTrackInJapan(uint32_t track)
{
    const uint32_t kind = GetTrackKind(track);
    return kind < 3 || kind == 8;
}

// One entry read at its offset: missing, or larger than the room before the next piece, is a
// damaged archive.
void ReadPiece(PackedArchive& archive, uint32_t entry, uint8_t* buffer, uint32_t offset, uint32_t room)
{
    // `room` is the distance to the next piece's offset, so a piece that passes cannot overwrite
    // its neighbour. The size is tested before the read, and the read must then deliver all of it.
    const uint32_t size = archive.GetEntrySize(int(entry));
    if (size == 0 || size > room || archive.ReadEntry(int(entry), buffer + offset) != size) {
        archive.Close();
        FatalFileOpenError();
    }
}

// The 16-bit piece at the offset (rows top first); pool buffers are not aligned for 16-bit words.
struct Pieces {
    // Borrowed; it must stay valid while pieces are taken from it.
    const uint8_t* buffer;
    // Shared by every At call: the next one overwrites the words, so a returned pointer has to be
    // used up before At is called again.
    std::vector<uint16_t> words;
    const uint16_t* At(uint32_t offset, int32_t w, int32_t h)
    {
        words.resize(size_t(w) * size_t(h));
        std::memcpy(words.data(), buffer + offset, words.size() * 2);
        return words.data();
    }
    // Likewise a single table, replaced by each Table call.
    ColourWord table[256] = {};
    const ColourWord* Table(uint32_t k)
    {
        // A number past the last table falls back to the last one. The tables lie kTableBytes
        // apart, and the first 16 bytes of each are skipped to reach its 256 colours.
        std::memcpy(table, buffer + kTables + MinUInt(k, kTableCount - 1) * kTableBytes + 16, sizeof table);
        return table;
    }
};

}  // namespace

// The result is the archive entry itself. The special set matters only at home, giving 1 instead
// of 0; abroad, kind 3 gives 2, kind 7 gives 4 and the remaining kinds share 3.
uint32_t CommemorativeBackground(uint32_t raceId, uint32_t track)
{
    if (IsTrackInJapan(track)) return IsRaceInSpecialSet(raceId) ? 1 : 0;
    const uint32_t kind = GetTrackKind(track);
    return kind == 3 ? 2 : kind == 7 ? 4 : 3;
}

// G1 is tested first, so such a race gets 2 whether or not it also counts as open class.
uint32_t CommemorativeClass(uint32_t raceId) { return IsRaceG1(raceId) ? 2 : IsRaceOpenClass(raceId) ? 1 : 0; }

// Each banner family is a run of three entries, one per class. The special set is tested first and
// so outranks where the track lies.
uint32_t CommemorativeBanner(uint32_t raceId, uint32_t track)
{
    const uint32_t d = CommemorativeClass(raceId);
    if (IsRaceInSpecialSet(raceId)) return kSpecialBanner + d;
    return (IsTrackInJapan(track) ? kJapanBanner : kAbroadBanner) + d;
}

// The entries run down from the highest grade: 8 and above takes the base, 7 the next, 6 the one
// after, and everything lower shares the fourth.
uint32_t CommemorativeGradePlate(uint32_t raceId)
{
    const uint32_t grade = GetRaceGrade(raceId);
    return grade >= 8 ? kGradePlateBase : grade == 7 ? kGradePlateBase + 1 : grade == 6 ? kGradePlateBase + 2 : kGradePlateBase + 3;
}

// The position doubles as the picture's place among the title entries, so the order of kTitleRaces
// must follow the archive. -1 means the race has no title picture.
int32_t GetTitlePosition(uint32_t raceId)
{
    for (uint32_t k = 0; k < kTitleCount; ++k)
        if (kTitleRaces[k] == raceId) return int32_t(k);
    return -1;
}

void GatherCommemorativePicture(CommemorativePicture& p)
{
    const RaceConditions& c = RaceDescriptor::conditions;
    const RunnerFieldData& d = RunnerField::data;
    // The first in the finishing order, clamped before it indexes the field's arrays.
    const uint32_t winner = ClampRunnerIndex(g_RaceOutcome.OutcomeOrder[0]);
    p.Bracket = d.Brackets[winner];
    p.RaceIndex = c.RaceIndex;
    p.Track = c.Track;
    // Set before the owner and trainer, which are looked up through it; the silks further down
    // depend on the owner in turn.
    p.HorseId = uint16_t(g_GameRunnerField.GetHorseId(winner));
    p.JockeyId = d.JockeyIds[winner];
    p.OwnerId = uint16_t(GetRaceHorseOwner(p.HorseId));
    p.TrainerId = uint16_t(GetRaceHorseTrainer(p.HorseId));
    p.Secretary = uint8_t(GetSelectedSpecialPerson());
    // The picture's leg order swaps each pair: its slots 0, 1, 2, 3 take the horse's legs 1, 0, 3,
    // 2. kLegX and kLegY in ComposeHorse follow the picture's order.
    const uint32_t legs[4] = {1, 0, 3, 2};
    for (uint32_t k = 0; k < 4; ++k) p.LegMarkings[k] = uint8_t(HasRaceHorseLegMarking(p.HorseId, legs[k]) ? 1 : 0);
    p.FaceMarking = uint8_t(GetRaceHorseFaceMarking(p.HorseId));
    p.GearColours[0] = uint8_t(GetRaceHorseGearColour1(p.HorseId));
    p.GearColours[1] = uint8_t(GetRaceHorseGearColour2(p.HorseId));
    p.GearColours[2] = uint8_t(GetRaceHorseGearColour3(p.HorseId));
    p.GearFlag = uint8_t(GetRaceHorseGearFlag(p.HorseId));
    // Slots 0 and 1 colour the two base layers of the silks and come from the owner's colours 2
    // and 3; slots 2 and 3 colour the two designs and come from colours 0 and 1.
    p.SilksColours[0] = uint8_t(GetOwnerSilksColour2(p.OwnerId));
    p.SilksColours[1] = uint8_t(GetOwnerSilksColour3(p.OwnerId));
    p.SilksColours[2] = uint8_t(GetOwnerSilksColour0(p.OwnerId));
    p.SilksColours[3] = uint8_t(GetOwnerSilksColour1(p.OwnerId));
    p.SilksDesigns[0] = uint8_t(GetOwnerSilksPattern0(p.OwnerId));
    p.SilksDesigns[1] = uint8_t(GetOwnerSilksPattern1(p.OwnerId));
}

void ReadCommemorativePieces(CommemorativePicture& p)
{
    PackedArchive archive;
    if (!archive.bOpen(kCommemorativeArchive)) FatalFileOpenError();
    uint8_t* b = p.Buffer;
    const uint32_t race = p.RaceIndex, d = CommemorativeClass(race);
    const uint32_t female = IsOwnerFemale(p.OwnerId) ? 1 : 0;
    // Here and below the last argument is the next offset less this one, so the calls rely on the
    // offsets rising in this order.
    ReadPiece(archive, CommemorativeBackground(race, p.Track), b, kBackground, kBanner - kBackground);
    ReadPiece(archive, CommemorativeBanner(race, p.Track), b, kBanner, kHorse - kBanner);
    ReadPiece(archive, CommemorativeHorseEntry(p.Secretary, female, GetRaceHorseCoatColour(p.HorseId)), b, kHorse,
              kConnections - kHorse);
    ReadPiece(archive, kConnectionsBase + d, b, kConnections, kGear - kConnections);
    ReadPiece(archive, kGearEntry, b, kGear, kFaceMarking - kGear);
    // Marking 0 is none; marking n is the n-th entry after the white legs, which is why both use
    // the same base.
    if (p.FaceMarking) ReadPiece(archive, kWhiteLegsEntry + p.FaceMarking, b, kFaceMarking, kWhiteLegs - kFaceMarking);
    // Leg gear hides the socks, so they are read only without it and when at least one leg is
    // marked.
    if (p.GearColours[1] == 0 && (p.LegMarkings[0] | p.LegMarkings[1] | p.LegMarkings[2] | p.LegMarkings[3]))
        ReadPiece(archive, kWhiteLegsEntry, b, kWhiteLegs, kHeadOverlay - kWhiteLegs);
    ReadPiece(archive, kHeadOverlayEntry, b, kHeadOverlay, kSilks - kHeadOverlay);
    ReadPiece(archive, kSilksEntry, b, kSilks, kDesign0 - kSilks);
    // Design 0 is plain silks and has no piece; the numbers from 1 count on from the entry before
    // the first design.
    if (p.SilksDesigns[0]) ReadPiece(archive, kSilksEntry + p.SilksDesigns[0], b, kDesign0, kDesign1 - kDesign0);
    if (p.SilksDesigns[1]) ReadPiece(archive, kDesign1Base + p.SilksDesigns[1], b, kDesign1, kExtra - kDesign1);
    if (IsRaceG1(race) && IsTrackInJapan(p.Track)) {
        // Read for the top-grade races at home; the composition does not use them.
        ReadPiece(archive, kExtraEntry, b, kExtra, kExtraPerson - kExtra);
        ReadPiece(archive, kExtraPersonBase + p.Secretary + 3 * female, b, kExtraPerson, kTables - kExtraPerson);
    }
    ReadPiece(archive, kTablesEntry, b, kTables, kNamePlate - kTables);
    ReadPiece(archive, kNamePlateEntry, b, kNamePlate, kGradePlate - kNamePlate);
    ReadPiece(archive, CommemorativeGradePlate(race), b, kGradePlate, kLetters - kGradePlate);
    // The last piece is limited by the end of the buffer instead of a next offset.
    ReadPiece(archive, kLettersEntry, b, kLetters, kBufferSize - kLetters);
    archive.Close();
}

// dx and dy shift the whole group. Without the connections only the horse and its rider are drawn.
// The pieces must have been read into p.Buffer first.
void ComposeHorse(CommemorativePicture& p, Surface& s, int32_t dx, int32_t dy, bool withConnections)
{
    Pieces pieces{p.Buffer, {}};
    // The group: the connections either side of the horse.
    if (withConnections) s.Blit16Keyed(8 + dx, 184 + dy, 346, 328, 346, pieces.At(kConnections, 346, 328));
    s.Blit16Keyed(310 + dx, 124 + dy, 310, 392, 310, pieces.At(kHorse, 310, 392));
    // kConnections2 has no read of its own; its picture arrives with the entry read at
    // kConnections.
    if (withConnections) s.Blit16Keyed(568 + dx, 200 + dy, 232, 312, 232, pieces.At(kConnections2, 232, 312));
    // The head: marking, gear, overlay.
    const int32_t hx = 312 + dx, hy = 166 + dy;
    if (p.FaceMarking) s.Blit16Keyed(hx, hy, kHeadW, kHeadH, kHeadW, pieces.At(kFaceMarking, kHeadW, kHeadH));
    const uint32_t headPiece = uint32_t(kHeadW * kHeadH);
    // The gear piece begins with the four leg wraps at one byte a pixel, 90 columns by 52 rows or
    // 4680 bytes; the head pieces follow them. These widths have to agree with kLegW.
    const uint32_t legBytes = 26 * 52 + 22 * 52 + 22 * 52 + 20 * 52;
    const uint8_t* gear = p.Buffer + kGear;
    // Draws head piece k in a gear colour. Colours count from 1 because 0 means no gear, so
    // callers test for 0 before the subtraction.
    auto head = [&](uint32_t k, uint32_t colour) {
        s.SetColourTable(pieces.Table(colour - 1));
        s.BlitIndexedTransparent(hx, hy, kHeadW, kHeadH, kHeadW, gear + legBytes + k * headPiece);
    };
    if (p.GearColours[0]) {
        head(0, p.GearColours[0]);
        // The flag adds a further piece in the same colour, and only where the first gear is worn.
        if (p.GearFlag) head(2, p.GearColours[0]);
    }
    if (p.GearColours[2]) head(1, p.GearColours[2]);
    // Drawn last on the head, so that it lies over the marking and the gear.
    s.Blit16Keyed(hx, hy, kHeadW, kHeadH, kHeadW, pieces.At(kHeadOverlay, kHeadW, kHeadH));
    // The legs: wraps in the gear colour, else the white socks of the marked legs.
    constexpr int32_t kLegX[4] = {366, 396, 424, 468}, kLegY[4] = {404, 404, 384, 384};
    // Counts one byte a pixel, as the wraps are stored. The socks lie in the same order at two
    // bytes a pixel, hence the doubled offset for them.
    uint32_t legOffset = 0;
    for (uint32_t k = 0; k < 4; ++k) {
        if (p.GearColours[1]) {
            s.SetColourTable(pieces.Table(p.GearColours[1] - 1));
            s.BlitIndexedTransparent(kLegX[k] + dx, kLegY[k] + dy, kLegW[k], kLegH, kLegW[k], gear + legOffset);
        } else if (p.LegMarkings[k]) {
            // Socks sit 20 rows lower than a wrap on the same leg: the first leg's wrap starts at
            // 404, its sock at 424.
            s.Blit16Keyed(kLegX[k] + dx, kLegY[k] + 20 + dy, kLegW[k], kLegH, kLegW[k], pieces.At(kWhiteLegs + 2 * legOffset, kLegW[k], kLegH));
        }
        // Advances for bare legs too, or the next leg would take the wrong piece.
        legOffset += uint32_t(kLegW[k] * kLegH);
    }
    // The jockey's cap in the bracket's colour and the silks in the owner's.
    const uint8_t* silks = p.Buffer + kSilks;
    const uint32_t silksPiece = uint32_t(kSilksW * kSilksH);
    // The bracket number picks the table as it stands, without the subtraction made for gear
    // colours.
    s.SetColourTable(pieces.Table(p.Bracket));
    s.BlitIndexedTransparent(392 + dx, 126 + dy, kCapW, kCapH, kCapW, silks);
    auto layer = [&](const uint8_t* source, uint32_t colour) {
        s.SetColourTable(pieces.Table(SilksTable(colour)));
        s.BlitIndexedTransparent(376 + dx, 159 + dy, kSilksW, kSilksH, kSilksW, source);
    };
    // The silks entry holds the cap, then two layers of equal size; the designs come from their
    // own pieces and go on top.
    layer(silks + kCapW * kCapH, p.SilksColours[0]);
    layer(silks + kCapW * kCapH + silksPiece, p.SilksColours[1]);
    if (p.SilksDesigns[0]) layer(p.Buffer + kDesign0, p.SilksColours[2]);
    if (p.SilksDesigns[1]) layer(p.Buffer + kDesign1, p.SilksColours[3]);
    // Puts the default table back, so the surface is not left with one taken from the local
    // `pieces`.
    s.SetColourTable(DefaultColourTable);
}

void ComposeCommemorativePicture(CommemorativePicture& p, Window& window)
{
    Surface s;
    s.InitFromWindow(window);
    Pieces pieces{p.Buffer, {}};
    const uint32_t race = p.RaceIndex, d = CommemorativeClass(race);
    // The scene, opaque.
    s.Blit16(0, 0, 800, 600, 800, pieces.At(kBackground, 800, 600));
    s.Blit16(kBannerX[d], 442, kBannerW[d], kBannerH, kBannerW[d], pieces.At(kBanner, kBannerW[d], kBannerH));
    // Comes after the banner, which starts at row 442, because the horse and the people stand in
    // front of it.
    ComposeHorse(p, s, 0, 0, true);
    // The plates.
    s.Blit16(168, 520, 464, 72, 464, pieces.At(kNamePlate, 464, 72));
    s.Blit16(216, 8, 368, 40, 368, pieces.At(kGradePlate, 368, 40));
    // The names on the plate.
    DrawOutlinedShadowText(&window, 264, 537, GetJockeyFullName(p.JockeyId), kTextColour, kTextOutline);
    DrawOutlinedShadowText(&window, 488, 537, GetTrainerFullName(p.TrainerId), kTextColour, kTextOutline);
    DrawOutlinedShadowText(&window, 264, 561, GetFarmNameWithAbbrevSuffix(GetRaceHorseBreeder(p.HorseId)), kTextColour,
                           kTextOutline);
    DrawOutlinedShadowText(&window, 488, 561, GetOwnerFullName(p.OwnerId), kTextColour, kTextOutline);
    // The race's short name on the grade plate: small when long.
    const char* raceName = GetRaceShortName(race);
    // Counted in bytes, so a double-byte character is two units of width.
    const int32_t raceLength = int32_t(StrLen(raceName));
    if (raceLength > 24) {
        // Eight pixels a byte in the default font: 30 bytes take 240 of the 288 pixels and start
        // at 256 + 24 = 280. Beyond 36 bytes MaxInt holds the start at 256.
        DrawOutlinedShadowText(&window, 256 + MaxInt(0, 288 - 8 * raceLength) / 2, 20, raceName, kTextColour, kTextOutline);
    } else {
        // Twelve pixels a byte, so the limit of 24 bytes exactly fills the 288. The chosen font
        // stays in force until it is restored below.
        SelectFont(kSmallTitleFont);
        DrawOutlinedShadowText(&window, 256 + (288 - 12 * raceLength) / 2, 16, raceName, kTextColour, kTextOutline);
        RestoreDefaultFont();
    }
    // The horse's name in gold letters, centred on its full length.
    const char* name = GetRaceHorseName(p.HorseId, 0);
    const int32_t nameLength = int32_t(StrLen(name));
    // Counts 24 pixels a byte, 48 for a double-byte character: nine characters take 432 and start
    // at x 184. Characters skipped below are still counted here.
    int32_t x = MaxInt(0, 800 - 24 * nameLength) / 2;
    for (int32_t i = 0; i < nameLength;) {
        const uint8_t lead = uint8_t(name[i]);
        // Single-byte characters and a lead byte cut off at the end have no letter picture;
        // stepping one byte keeps the scan going.
        if (!IsSjisLeadByte(lead) || i + 1 >= nameLength) {
            ++i;
            continue;
        }
        const int32_t letter = CommemorativeLetter(uint32_t(lead) << 8 | uint8_t(name[i + 1]));
        i += 2;
        // A character without a picture leaves no gap, since x moves only after a letter is drawn.
        if (letter < 0) continue;
        // The letters are square 16-bit pictures stored one after another, hence the side squared
        // times two bytes.
        const uint32_t offset = kLetters + uint32_t(letter) * kLetterSize * kLetterSize * 2;
        s.Blit16Keyed(x, 56, kLetterSize, kLetterSize, kLetterSize, pieces.At(offset, kLetterSize, kLetterSize));
        x += kLetterSize;
    }
}

void ShowCommemorativePicture()
{
    CommemorativePicture p;
    GatherCommemorativePicture(p);
    // Without the room for the buffer the picture is left out; the win stands.
    WorkPoolBuffer buffer(kBufferSize);
    if (!buffer.Data()) return;
    // Borrowed from the pool buffer, which lives until this function returns and so covers both
    // reading and drawing.
    p.Buffer = buffer.Data();
    ReadCommemorativePieces(p);
    g_Screen.BeginEndUpdate(0);
    ShowBackdropWindow();
    ComposeCommemorativePicture(p, g_BackdropWindow);
    g_AudioSystem.PlaySound(kWinSound, 0, 0, 0);
    // The whole window is marked, since the pieces were drawn through a Surface of their own; this
    // comes before the update is closed.
    g_BackdropWindow.AddDirty(Rect(0, 0, 800, 600));
    g_Screen.BeginEndUpdate(1);
    WaitClickWithPromptCursor(g_MainWindowHandle);
}

// The buffer must have room for kTitleBytes. It is filled only for a G1 race listed in
// kTitleRaces.
int LoadRaceTitlePicture(uint32_t raceId, uint8_t* buffer)
{
    if (!IsRaceG1(raceId)) return 0;
    const int32_t position = GetTitlePosition(raceId);
    if (position < 0) return 0;
    PackedArchive archive;
    // An archive that does not open costs only the title picture here, where
    // ReadCommemorativePieces treats it as fatal.
    if (!archive.bOpen(kCommemorativeArchive)) return 0;
    const int entry = int(kFirstTitle) + position;
    // A picture of another size is not drawn.
    const int ok = archive.GetEntrySize(entry) == kTitleBytes && archive.ReadEntry(entry, buffer) == kTitleBytes;
    archive.Close();
    return ok;
}
