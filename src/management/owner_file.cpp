// The owner file built from the player's owner, written through the save dialog and read back
// through the open dialog into the owner-file slots 48..55.
#include "management/owner_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "database/calendar.h"
#include "database/custom_faces.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/hall_of_fame.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/owner_prefs.h"
#include "database/trainers.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/random.h"
#include "platform/platform.h"
#include "screens/lists/conquest_rates.h"
#include "ui/file_dialog.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"

namespace {

// Detailed trainers (ids 0..99) of the home regions 0 and 1, either sex.
constexpr uint32_t kHomeTrainers = 1u << 31 | 1u << 29 | 1u << 28 | 1u << 22 | 1u << 21;
constexpr uint32_t kHallOfFameHorseBytes = 96;  // the compact record inside a hall-of-fame record
constexpr uint32_t kHallOfFameSlots = 30;
constexpr uint32_t kMostTrainer = 99;

// Copies the low bytes of v in the machine's little-endian order, so a count of 2 keeps just the
// lower 16 bits; bytes may not pass 4.
void PutImageWord(uint8_t* at, uint32_t v, uint32_t bytes) { std::memcpy(at, &v, bytes); }

// Writes no terminator of its own: the bytes behind the text must already be 0, which the zeroed
// image gives. A 9-byte field takes at most 8 bytes of text.
void PutImageText(uint8_t* at, const char* text, uint32_t field)
{
    // The last byte of the field stays 0: the text ends inside it.
    const size_t n = text ? strnlen(text, field - 1) : 0;
    std::memcpy(at, text, n);
}

uint32_t FriendshipOf(uint32_t trainer) { return GetTrainerFriendship(trainer); }

FileDialogRequest OwnerDialog(FileDialogMode mode)
{
    FileDialogRequest r;
    r.mode = mode;
    r.folder = "Owner";
    r.defaultExtension = "OW";
    if (mode == FileDialogMode::Save) {
        r.title = "ﾗｲﾊﾞﾙﾌﾟﾚｲﾔｰ馬主ファイルの選択";
        r.filters = {{"ﾗｲﾊﾞﾙﾌﾟﾚｲﾔｰ馬主用ﾌｧｲﾙ(*.OW)", "*.OW"}, {"すべてのﾌｧｲﾙ(*.*)", "*.*"}};
    } else {
        r.title = "ＯＷファイルの選択";
        r.filters = {{"ＯＷﾌｧｲﾙ(*.OW)", "*.OW"}, {"すべてのﾌｧｲﾙ(*.*)", "*.*"}};
    }
    return r;
}

void SayUnusable()
{
    ShowMessage(GetSelectedSpecialPersonId(), GetMessageText(msg::kOwnerFileUnusable), g_MainWindowHandle);
}

}  // namespace

// ---- Building ------------------------------------------------------------------------------------------

OwnerFileTrainers ChooseOwnerFileTrainers()
{
    OwnerFileTrainers t;
    uint16_t list[kTrainerNone + 1];
    const uint32_t n = QueryTrainers(kHomeTrainers, FriendshipOf, list);
    if (n == 0) {
        // Nobody is friendly: the greatest last-year ranking byte of each home region.
        uint32_t best[2] = {0, 0};
        // A region where no trainer has a rank above 0 keeps the starting value and so names
        // trainer 0.
        uint32_t chosen[2] = {0, 0};
        const uint32_t all = ListTrainers(kHomeTrainers, list);
        for (uint32_t i = 0; i < all; ++i) {
            const uint32_t region = GetTrainerRegion(list[i]);
            if (region > 1) continue;
            const uint32_t rank = GetTrainerRankHistory(list[i], 0);
            if (rank > best[region]) {
                best[region] = rank;
                chosen[region] = list[i];
            }
        }
        t.first = chosen[0];
        t.second = chosen[1];
    } else if (n == 1) {
        t.first = list[0];
        // Drawn again until it differs, so the file names two different trainers. The draw looks
        // at neither region nor friendship and moves the game's generator.
        do t.second = RandomBelow(kMostTrainer);
        while (t.second == t.first);
    } else {
        // The query gives ids alone, so the friendship values are read again as sort keys; the
        // sort moves list along with them and its first two entries are taken.
        std::vector<uint32_t> keys(n);
        for (uint32_t i = 0; i < n; ++i) keys[i] = GetTrainerFriendship(list[i]);
        MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.data(), list, nullptr, n, 0, CompareUnsigned);
        t.first = list[0];
        t.second = list[1];
    }
    return t;
}

// Adds up points, takes some off for long play and grades the sum. The result has to fit in two
// bits, since the image keeps it in bits 5-6 of the flags, right under kOwnerFlagAlwaysSet.
uint32_t ComputeOwnerFileScale()
{
    const int32_t fame = int32_t(GetOwnerFame(kPlayerOwner) / 5000);
    int32_t farm = 5 * int32_t(GetFarmScale(kPlayerFarm));
    for (uint32_t k = 0; k < 11; ++k)
        if (GetFarmSpotFacility(kPlayerFarm, k) == 1) {
            farm += 5 * int32_t(GetFarmSpotLevel(kPlayerFarm, k));
            break;
        }
    const int32_t races = int32_t((GetDomesticConquestRate() + GetOverseasConquestRate()) / 20);
    const uint32_t y = GetGameYearCounter();
    int32_t ranking = 0;
    if (y) {
        const uint32_t m = std::min<uint32_t>(y, kOwnerRankYears);
        uint32_t sum = 0;
        for (uint32_t k = 0; k < m; ++k) sum += GetOwnerRankHistory(kPlayerOwner, k);
        const int32_t a = int32_t(sum / m);
        // An average of 41 or more gives 0. The division comes first and drops its remainder: with
        // ranks 10 and 21 over m = 2, a is 15, 205 - 75 = 130, 130 / 2 = 65 and 65 * 5 = 325.
        ranking = std::max(205 - 5 * a, 0) / int32_t(m) * 5;
    }
    // One less than the counter; without the test a counter of 0 would wrap to a huge number and
    // cost the full 30 points.
    const uint32_t played = y ? y - 1 : 0;
    const int32_t years = played < 6 ? 0 : played < 15 ? 5 : played < 30 ? 10 : played < 100 ? 20 : 30;
    const int32_t total = std::max(fame + farm + races + ranking - years, 0);
    return total < 30 ? 0 : total < 60 ? 1 : 2;
}

void BuildOwnerFileImage(uint8_t* image)
{
    const uint32_t owner = kPlayerOwner;
    const uint32_t face = GetOwnerFaceId(owner);
    // Both ways fill 240 x 240 pixels of 16 bits, ending where the flags word begins. A custom
    // face without pixels leaves the picture zero.
    if (face == kFirstCustomFace) {
        if (const uint8_t* pixels = CustomFacePixels(face)) std::memcpy(image + kOwnerFileFace, pixels, kCustomFacePictureBytes);
    } else {
        g_FaceCache.CopyFace(int32_t(face), image + kOwnerFileFace);
    }

    // Bit 0 is the sex, 1-2 and 3-4 the crown positions, 5-6 the scale, 8 the region, 13-14 the
    // crown rule, 15-18 the period and 19-21 the week. Values shifted without a mask must fit
    // their gap, and whatever lands in bits 22-31 is lost, since sealing puts checksum part 1
    // there.
    uint32_t flags = IsOwnerFemale(owner) & 1;
    flags |= GetOwnerCrownNamePosition(owner, 0) << 1 | GetOwnerCrownNamePosition(owner, 1) << 3;
    flags |= ComputeOwnerFileScale() << 5 | kOwnerFlagAlwaysSet;
    flags |= (GetOwnerRegion(owner) ? 1u : 0u) << 8;
    flags |= GetOwnerCrownNameRule(owner) << 13 | (GetCurrentPeriod() & 15) << 15 | (GetCurrentWeek() & 7) << 19;
    PutImageWord(image + kOwnerImageFlags, flags, 4);

    const bool hasFarm = HasOwnerFarm(owner);
    const uint32_t manager = hasFarm ? GetOwnerFarmManager(owner) : kFarmManagerNone;
    if (hasFarm && manager < kFarmManagerNone) {
        // Four bits for each level from bit 1 on, then the policy from bit 17, which must stay
        // below bit 21, where checksum part 2 begins. Without a farm or manager both fields stay
        // 0.
        uint32_t skills = IsFarmManagerFemale(manager) & 1;
        skills |= GetFarmManagerAppraisalLevel(manager) << 1 | GetFarmManagerBreedingLevel(manager) << 5;
        skills |= GetFarmManagerPedigreeLevel(manager) << 9 | GetFarmManagerRearingLevel(manager) << 13;
        skills |= GetFarmManagerPolicy(manager) << 17;
        PutImageWord(image + kOwnerImageSkills, skills, 4);
        PutImageWord(image + kOwnerImageManager, manager, 2);
    }
    const OwnerFileTrainers trainers = ChooseOwnerFileTrainers();
    PutImageWord(image + kOwnerImageTrainers, trainers.first, 2);
    PutImageWord(image + kOwnerImageTrainers + 2, trainers.second, 2);
    PutImageWord(image + kOwnerImageYear, GetGameYearCounter(), 2);
    PutImageWord(image + kOwnerImageSilks, GetOwnerSilksWord(owner), 4);
    for (uint32_t k = 0; k < kHallOfFameSlots; ++k)
        std::memcpy(image + kOwnerImageHorses + kOwnerImageHorseSize * k, GetHallOfFameRecord(k) + kHallOfFameHorseBytes,
                    kOwnerImageHorseSize);
    if (hasFarm) CopyOwnerFarmOut(owner, image + kOwnerImageFarm);
    CopyOwnerPrefOut(owner, image + kOwnerImagePrefs);
    PutImageText(image + kOwnerImageFamily, GetOwnerFamilyName(owner), 9);
    PutImageText(image + kOwnerImageGiven, GetOwnerGivenName(owner), 9);
    PutImageText(image + kOwnerImageReading, GetOwnerReading(owner), 33);
    for (uint32_t k = 0; k < 2; ++k) PutImageText(image + kOwnerImageCrowns + 11 * k, GetOwnerCrownNameText(owner, k), 11);
}

// ---- Export ----------------------------------------------------------------------------------------------

std::string ProposedOwnerFileName()
{
    uint32_t month = 0, week = 0;
    WeekToMonthWeek(GetCurrentPeriod(), GetCurrentWeek(), &month, &week);
    char name[1024];
    // Counter, month and week count from 0, hence each + 1: counter 0 gives year 1, and so does
    // counter 10000 after the remainder.
    FormatToBuffer(name, sizeof name, "%s_%u年_%y月%y週.OW", GetOwnerFullName(kPlayerOwner),
                   GetGameYearCounter() % 10000 + 1, month + 1, week + 1);
    return name;
}

int ExportOwnerFile()
{
    FileDialogRequest request = OwnerDialog(FileDialogMode::Save);
    request.name = ProposedOwnerFileName();
    const FileDialogResult chosen = RunFileDialog(request);
    if (chosen.Cancelled()) return kOwnerExportCancelled;
    // The vector starts zeroed, as the builder needs. Encoding comes last because the checksum
    // covers the finished bytes; a cancelled dialog returns before the trainers are chosen or the
    // generator is reseeded.
    std::vector<uint8_t> image(kOwnerImageSize);
    BuildOwnerFileImage(image.data());
    EncodeOwnerFile(image.data(), image.size());
    return plat::WriteFileReplacing(chosen.paths.front(), image.data(), image.size()) ? kOwnerExportWritten
                                                                                        : kOwnerExportFailed;
}

// ---- Import ----------------------------------------------------------------------------------------------

uint32_t ListLoadedOwnerFiles(uint16_t* list)
{
    uint32_t n = 0;
    for (uint32_t id = kFirstOwnerFileSlot; id < kFirstOwnerFileSlot + kOwnerFileSlots; ++id)
        if (IsOwnerSlotUsed(id)) list[n++] = uint16_t(id);
    list[n] = kOwnerNone;
    return n;
}

int ReadOwnerFile(const std::string& path)
{
    std::FILE* f = plat::OpenRegularFileForReading(path);
    if (!f) return 0;
    // One byte more than an owner file holds tells a longer file from a whole one.
    std::vector<uint8_t> image(kOwnerImageSize + 1);
    const size_t n = std::fread(image.data(), 1, image.size(), f);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return 0;
    // Room is looked for before decoding: full tables return without a message and without the
    // reseeding that decoding does.
    const uint32_t slot = FindFreeRivalOwnerFileSlot();
    if (!IsRivalOwnerFileSlot(slot) || FindFreeOwnerFileFarm() >= kOwnerFarmNone ||
        FindFreeOwnerFileFarmManager() >= kFarmManagerNone)
        return 0;
    // The order counts: a short or overlong read is refused before decoding, and the installation
    // sees a decoded image whose checksum matched.
    if (n != kOwnerImageSize || !DecodeOwnerFile(image.data(), kOwnerImageSize) || !ImportOwnerFileRecord(slot, image.data())) {
        SayUnusable();
        return 0;
    }
    return 1;
}

int ImportOwnerFile()
{
    const FileDialogResult chosen = RunFileDialog(OwnerDialog(FileDialogMode::OpenMany));
    if (chosen.Cancelled()) return 0;
    if (chosen.paths.size() > 1) {
        uint16_t loaded[kOwnerFileSlots + 1];
        // Just a choice of several files is counted here; a single one meets the free-slot test in
        // ReadOwnerFile. Five files with four loaded make 9 > 8, and none is read.
        if (chosen.paths.size() + ListLoadedOwnerFiles(loaded) > kOwnerFileSlots) {
            ShowMessage(GetSelectedSpecialPersonId(), "選択したファイル数が多すぎます。", g_MainWindowHandle);
            return 0;
        }
    }
    // Results are not looked at: a refused file does not keep later ones from loading, and the
    // answer is 1 even if none went in.
    for (const std::string& path : chosen.paths) ReadOwnerFile(path);
    return 1;
}
