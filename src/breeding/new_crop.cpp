/*
 * Shifts a new crop of foals toward fixed targets, then lets the player's farm manager learn from
 * the yearly newborns and shows them. RunNewCropPasses fixes the order: development reads the
 * growth type and sex follows the speed order, so both come after the passes that change those
 * values. The crop list holds just ids; the passes write to the foal records. Speeds, growth types
 * and sexes are balanced by region, 0 at home and 1 or 2 abroad, but traits over the whole crop.
 */
#include "breeding/new_crop.h"

#include <algorithm>
#include <cstdlib>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/merge_sorter.h"
#include "database/owners.h"
#include "database/sire_line_stats.h"
#include "database/stallions.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "game/title_flow.h"
#include "screens/info/foal_card.h"
#include "screens/lists/breeding_lists.h"
#include "ui/farm_scene.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"

namespace {

constexpr uint32_t kRegions = 3;
constexpr int32_t kTargetSpeed[kRegions] = {45, 55, 55};
constexpr int32_t kTargetStamina[kRegions] = {50, 40, 60};
// The traits evened over the crop, in this order.
uint32_t (*const kTraitGetters[])(uint32_t) = {GetFoalHealth2, GetFoalHealth, GetFoalFlexibility2, GetFoalGuts, GetFoalGuts2,
                                               GetFoalFlexibility, GetFoalTemperament2, GetFoalTemperament, GetFoalGrowthTrait};
// Matched to kTraitGetters by position: entry t of both must name the same trait, or one trait's
// value is written into another.
int (*const kTraitSetters[])(uint32_t, uint32_t) = {SetFoalHealth2, SetFoalHealth, SetFoalFlexibility2, SetFoalGuts, SetFoalGuts2,
                                                    SetFoalFlexibility, SetFoalTemperament2, SetFoalTemperament, SetFoalGrowthTrait};
constexpr int32_t kEvenMean = 15;  // ten times a trait's mean of 1.5
constexpr uint32_t kHomeCap = 75, kAbroadCap = 79;
constexpr uint32_t kHomeStar = 69, kAbroadStar = 74, kHomeStars = 6, kAbroadStars = 8;
constexpr uint32_t kNewbornMusic = 7;
// The player's farm manager's skills in the order he learns them from the newborns.
constexpr uint32_t kLearningOrder[kFarmManagerSkills] = {kSkillBreeding, kSkillPedigree, kSkillAppraisal, kSkillRearing};

// Bounds below 2, negative ones included, give 0 without a draw. Larger ones are cut to 65535, the
// most the 16-bit argument holds.
int32_t R(int32_t n) { return n < 2 ? 0 : RandomBelow(uint16_t(std::min(n, 0xFFFF))); }
bool Chance(int32_t p) { return RandomChance(uint32_t(std::clamp(p, 0, 100))) != 0; }

uint32_t RegionOf(uint32_t foal) { return std::min(FoalFarmArea(foal), kRegions - 1); }
// Leaves out the player's own foals at home, so neither the home cap nor the star guarantee
// touches them.
bool IsOthersAtHome(uint32_t foal) { return RegionOf(foal) == 0 && GetFoalOwner(foal) != kPlayerOwner; }

// The crop by speed, fastest first (descending) or slowest first; equal speeds keep their order.
NewCrop BySpeed(const NewCrop& crop, bool fastestFirst)
{
    NewCrop sorted = crop;
    std::vector<uint32_t> keys(crop.size());
    for (size_t i = 0; i < crop.size(); ++i) keys[i] = GetFoalSpeed(crop[i]);
    if (!sorted.empty())
        MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.data(), sorted.data(), nullptr, uint32_t(sorted.size()),
                                                     fastestFirst ? 0 : 1, CompareUnsigned);
    return sorted;
}

// Beyond the first `have` of the class in speed order, the next up to `stars` - `have` get
// star + r(3).
template <typename InClass>
void GuaranteeStars(const NewCrop& bySpeed, InClass inClass, uint32_t threshold, uint32_t star, uint32_t stars)
{
    // The list comes fastest first, so the foals above the threshold lead their class. With two of
    // them and stars at 6, the third to sixth get star plus 0 to 2 and the seventh ends the loop;
    // with six or more nothing changes.
    uint32_t seen = 0, have = 0;
    for (uint16_t f : bySpeed)
        if (inClass(f) && GetFoalSpeed(f) > threshold) ++have;
    for (uint16_t f : bySpeed) {
        if (!inClass(f)) continue;
        if (seen++ < have) continue;
        if (seen > stars) break;
        SetFoalSpeed(f, star + uint32_t(R(3)));
    }
}

}  // namespace

// Sums are taken before a foal is changed, so a region's foals share one speed shift: a home
// average of 50 gives -5. Stamina moves by a random amount instead, 0 to 5 for a home average of
// 44. counts[r] cannot be 0 when dividing, as the foal at hand was counted.
void PullCropToAverages(const NewCrop& crop)
{
    if (crop.empty()) return;
    int32_t speeds[kRegions] = {}, staminas[kRegions] = {}, counts[kRegions] = {};
    for (uint16_t f : crop) {
        const uint32_t r = RegionOf(f);
        speeds[r] += int32_t(GetFoalSpeed(f));
        staminas[r] += int32_t(GetFoalStamina(f));
        ++counts[r];
    }
    for (uint16_t f : crop) {
        const uint32_t r = RegionOf(f);
        const int32_t speed = kTargetSpeed[r] - speeds[r] / counts[r], stamina = kTargetStamina[r] - staminas[r] / counts[r];
        SetFoalSpeed(f, uint32_t(std::clamp(int32_t(GetFoalSpeed(f)) + speed, 1, 100)));
        const int32_t step = R(std::abs(stamina));
        SetFoalStamina(f, uint32_t(std::clamp(int32_t(GetFoalStamina(f)) + (stamina < 0 ? -step : step), 0, 100)));
    }
    const int32_t size = int32_t(crop.size());
    for (size_t t = 0; t < std::size(kTraitGetters); ++t) {
        int32_t sum = 0;
        for (uint16_t f : crop) sum += int32_t(kTraitGetters[t](f));
        // The mean is in tenths, and each tenth away from 15 adds 10 percent: a mean of 17 gives
        // each foal a 20 percent chance to lose a point, 12 a 30 percent chance to gain one.
        // Changed values stay within 0 to 3.
        const int32_t m = 10 * sum / size;
        if (m == kEvenMean) continue;
        for (uint16_t f : crop) {
            const int32_t v = int32_t(kTraitGetters[t](f));
            if (m > kEvenMean && Chance(std::min(100, 10 * m - 150))) kTraitSetters[t](f, uint32_t(std::max(v - 1, 0)));
            else if (m < kEvenMean && Chance(std::min(100, 150 - 10 * m))) kTraitSetters[t](f, uint32_t(std::min(v + 1, 3)));
        }
    }
}

// Capping comes before the sort so that the star pass sees the capped speeds. One sort serves all
// three calls because their classes share no foal. Raised foals reach at most 71 at home and 76
// abroad, below the caps.
void CapCropSpeeds(const NewCrop& crop)
{
    for (uint16_t f : crop) {
        const uint32_t speed = GetFoalSpeed(f);
        if (IsOthersAtHome(f) && speed > kHomeCap) SetFoalSpeed(f, kHomeCap);
        if (RegionOf(f) != 0 && speed > kAbroadCap) SetFoalSpeed(f, kAbroadCap);
    }
    const NewCrop sorted = BySpeed(crop, true);
    GuaranteeStars(sorted, IsOthersAtHome, kHomeStar, kHomeStar, kHomeStars);
    for (uint32_t region : {1u, 2u})
        GuaranteeStars(sorted, [region](uint32_t f) { return RegionOf(f) == region; }, kAbroadStar, kAbroadStar, kAbroadStars);
}

void BalanceCropGrowthTypes(const NewCrop& crop)
{
    for (uint16_t f : crop) ComputeAbilityDistance(GetFoalAbilityId(f));
    for (uint32_t region = 0; region < kRegions; ++region) {
        // Each rule picks among the horses that had its type before the pass: a horse moves once.
        NewCrop of[4];
        for (uint16_t f : crop)
            if (RegionOf(f) == region) of[std::min(GetFoalGrowthType(f), 3u)].push_back(f);
        const uint32_t n = uint32_t(of[0].size() + of[1].size() + of[2].size() + of[3].size());
        // Counted before the first move, so a later rule ignores foals moved by an earlier one.
        // With 50 foals t is 5: 18 of type 0 exceed 15, so 5 drawn ones become type 1. More than
        // 20 of type 1 send 5 to type 0 if it had under 5, else to type 2.
        const uint32_t c[4] = {uint32_t(of[0].size()), uint32_t(of[1].size()), uint32_t(of[2].size()), uint32_t(of[3].size())};
        const uint32_t t = n * 10 / 100;
        auto move = [&](uint32_t from, uint32_t to) {
            NewCrop& list = of[from];
            ShuffleArray16(list.data(), uint32_t(list.size()), uint32_t(list.size()));
            for (uint32_t k = 0; k < t && k < list.size(); ++k) SetFoalGrowthType(list[k], to);
        };
        if (c[0] > n * 30 / 100) move(0, 1);
        if (c[1] > n * 40 / 100) move(1, c[0] < t ? 0 : 2);
        if (c[2] > n * 40 / 100) move(2, c[3] < t ? 3 : 1);
        if (c[3] > n * 30 / 100) move(3, 2);
    }
}

// Growth type 2 with a GetFoalTemperament2 of 3 gives a development of 30 to 33. Sexes alternate
// up the speed order within each region from one shared first draw, so neighbours in speed differ
// and a region's two counts are at most one apart.
void SetCropDevelopmentAndSexes(const NewCrop& crop)
{
    for (uint16_t f : crop)
        SetFoalDevelopment(f, uint32_t(R(int32_t(GetFoalTemperament2(f)) + 1) - 5 * int32_t(GetFoalGrowthType(f)) + 40));
    const uint32_t first = uint32_t(R(2));
    const NewCrop sorted = BySpeed(crop, false);
    uint32_t next[kRegions] = {first, first, first};
    for (uint16_t f : sorted) {
        uint32_t& sex = next[RegionOf(f)];
        SetFoalSex(f, sex);
        sex ^= 1;
    }
}

// The loops scan the foal slots for age 1 and choose differently. Foals the player owns teach each
// skill wherever they stand; foals standing at the player's farm, whoever owns them, add breeding
// and pedigree experience, may raise their dam's quality and form the returned list.
NewCrop TeachPlayersFarmManager()
{
    const uint32_t manager = GetFarmManager(kPlayerFarm);
    for (uint32_t f = 0; f < kFoalCount; ++f) {
        if (IsFoalIdFree(f) || GetFoalAge(f) != 1 || GetFoalOwner(f) != kPlayerOwner) continue;
        const uint32_t speed = GetFoalSpeed(f);
        for (uint32_t skill : kLearningOrder) {
            const int32_t talent = int32_t(HasFarmManagerTalent(manager, skill));
            uint32_t gain;
            // With talent 1, a speed of 70 gives 2 points, 65 gives 0 or 1, and 55 gives 1 point
            // half the time.
            if (speed >= 70) gain = uint32_t(1 + talent);
            else if (speed < 60) gain = Chance(std::min(100, 30 * talent + 20)) ? 1 : 0;
            else gain = uint32_t(R(2));
            AddFarmManagerExp(manager, skill, gain);
        }
    }
    NewCrop atFarm;
    for (uint32_t f = 0; f < kFoalCount; ++f) {
        if (IsFoalIdFree(f) || GetFoalAge(f) != 1 || GetFoalFarm(f) != kPlayerFarm) continue;
        atFarm.push_back(uint16_t(f));
        AddFarmManagerExp(manager, kSkillBreeding, uint32_t(R(int32_t(GetFoalReputation(f)) / 15)));
        AddFarmManagerExp(manager, kSkillPedigree, uint32_t(R(int32_t(GetFoalStamina(f) + GetFoalSpeed(f)) / 15)));
        const uint32_t dam = GetFoalDam(f);
        SetBroodmareQuality(dam, std::min(GetBroodmareQuality(dam) + uint32_t(R(3)), 100u));
    }
    return atFarm;
}

namespace {

// The newborns' cards: closing, paging, the manager's comment, renaming and the memo card.
constexpr int32_t kNewbornCardFlags = kFoalClose | kFoalPrevious | kFoalNext | kFoalManagerComment | kFoalRename | kFoalMemo;

// The farm manager's word on each newborn once its card is in; then the card is the player's.
int32_t SayNewbornImpression(uint32_t foal)
{
    g_MessageEngine.SetFoalSubject(foal, 0);
    ShowMessage(GetPlayerFarmManagerPersonId(), GetMessageText(msg::kNewbornImpression), g_MainWindowHandle);
    return kInfoRunModal;
}

}  // namespace

void ShowPlayersNewborns(NewCrop& newborns)
{
    if (newborns.empty()) return;
    // Remembered so that a backdrop already showing on entry is left showing at the end.
    const bool backdrop = !(g_BackdropWindow.style & kStyleShown);
    {
        ScreenUpdate update;
        ShowBackdropWindow();
        g_BackdropWindow.UpdateNesting(1);
        DrawFarmScene(&g_BackdropWindow, kPlayerFarm);
        g_BackdropWindow.UpdateNesting(0);
    }
    g_AudioSystem.ChangeBgm(kNewbornMusic, 1, 0);
    const PersonId manager = GetPlayerFarmManagerPersonId();
    g_MessageEngine.SetFarmManagerSubject(uint32_t(manager - kFirstFarmManagerPerson), 0);
    ShowMessage(manager, GetMessageText(msg::kNewbornsBorn), g_MainWindowHandle);
    const int32_t count = int32_t(newborns.size());
    // A copy, because the list needs an end mark that the caller's crop must not gain; count
    // leaves the mark out.
    NewCrop ids = newborns;
    ids.push_back(kFoalListEnd);
    ListSetup setup;
    setup.flags = kListShowCancel2;
    setup.maximumMarks = 1;
    for (;;) {
        const int32_t position = RunFoalList(ids.data(), setup, 0, nullptr);
        if (position < 0 || position >= count) break;
        int32_t at = position;
        BrowseFoalCards(count, at, ids.data(), kNewbornCardFlags, 0, 0, SayNewbornImpression);
        setup.flags |= kListKeepMarks;
    }
    if (backdrop) HideBackdropWindow();
}

void RunNewCropPasses(const NewCrop& crop)
{
    PullCropToAverages(crop);
    CapCropSpeeds(crop);
    BalanceCropGrowthTypes(crop);
    SetCropDevelopmentAndSexes(crop);
    for (uint32_t s = 0; s < kStallionCount; ++s) SetStallionMatingsThisSeason(s, 0);
    ClearSireLineStats();
    NewCrop newborns = TeachPlayersFarmManager();
    // On auto-advance the teaching above still takes place; just the screens that wait for the
    // player are skipped.
    if (!IsAutoAdvanceActive()) ShowPlayersNewborns(newborns);
}
