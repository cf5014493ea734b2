/*
 * Turns a strong branch into a sire line of its own, or else enters one outstanding horse in the
 * career records. TryFoundSireLine drives it: it needs a free line, asks for a candidate, and
 * falls back to the famous horse when there is none. A founding reads the old line and branch
 * first, derives the new line's properties and nicks from them, and only then moves the entries
 * and renumbers the branch. The data changes are complete before any window opens, so automatic
 * advance skips just the presentation.
 */
#include "year_end/sire_line_founding.h"

#include <algorithm>

#include "database/broodmares.h"
#include "database/chronology.h"
#include "database/game_state.h"
#include "database/merge_sorter.h"
#include "database/pedigree_careers.h"
#include "database/pedigrees.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/picture_archive.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "game/title_flow.h"
#include "screens/info/broodmare_window.h"
#include "screens/info/info_windows.h"
#include "screens/info/stallion_window.h"
#include "ui/message_engine.h"
#include "ui/screen_update.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"
#include "year_end/sire_line_branches.h"
#include "year_end/year_change_steps.h"

namespace {

constexpr uint32_t kLines = 100, kDomesticRaceHorses = 2900, kFoundingScore = 9;
constexpr uint32_t kMaxCounterNicks = 10, kMaxRandomNicks = 3, kNickCounterFloor = 30, kMaxNicksPerLine = 10;
constexpr uint32_t kScenePicture = 3;
// The windows of the year change: shown, closed and viewed only.
constexpr int32_t kStallionWindowFlags = 0x07, kMareWindowFlags = 0x107;

// The backdrop with the scene's picture while the selected special person speaks.
class FoundingScene {
public:
    FoundingScene()
    {
        ScreenUpdate update;
        ShowBackdropWindow();
        g_BackdropWindow.UpdateNesting(1);
        g_PictureArchive6.DrawPicture(kScenePicture, 0, 0, 0, &g_BackdropWindow);
        g_BackdropWindow.UpdateNesting(0);
        g_MessageWindow.Open(GetSelectedSpecialPersonId(), nullptr, g_MainWindowHandle);
    }
    // The message window goes before the backdrop. Copying is deleted below so that this clean-up
    // runs once for each scene.
    ~FoundingScene()
    {
        if (g_MessageWindow.IsShown()) g_MessageWindow.Close();
        HideBackdropWindow();
    }
    FoundingScene(const FoundingScene&) = delete;
    FoundingScene& operator=(const FoundingScene&) = delete;
    void Say(const char* text) { g_MessageWindow.Say(text, 1, 1); }
};

// The text lives in one static buffer, so a result is valid only until the next call.
const char* Formatted(MessageId id, const char* name)
{
    static char text[512];
    FormatToBuffer(text, sizeof text, GetMessageText(id), name);
    return text;
}

// The reset comes first so that it cannot wipe the fields set after it; clearing the free mark
// last claims the record.
void CopyCareer(uint32_t career, uint32_t coat, uint32_t face, uint32_t country, const uint32_t legs[4],
                uint32_t size, uint32_t length, const uint32_t wins[4], uint32_t starts, uint32_t won, uint32_t g1)
{
    ResetCareer(career);
    SetCareerCoatColour(career, coat);
    SetCareerFaceMarking(career, face);
    SetCareerBirthCountry(career, country);
    for (uint32_t k = 0; k < 4; ++k) {
        SetCareerLegMarking(career, k, legs[k]);
        SetCareerBigWin(career, k, wins[k]);
    }
    SetCareerBodySize(career, size);
    SetCareerBodyLength(career, length);
    SetCareerStarts(career, starts);
    SetCareerWins(career, won);
    SetCareerG1Wins(career, g1);
    SetCareerFree(career, 0);
}

void RecordStallionCareer(uint32_t s, uint32_t career)
{
    uint32_t legs[4], wins[4];
    for (uint32_t k = 0; k < 4; ++k) {
        legs[k] = HasStallionLegMarking(s, k);
        wins[k] = GetStallionBigWin(s, k);
    }
    CopyCareer(career, GetStallionCoatColour(s), GetStallionFaceMarking(s), GetStallionBirthCountry(s), legs,
               GetStallionBodySize(s), GetStallionBodyLength(s), wins, GetStallionStarts(s), GetStallionWins(s),
               GetStallionG1Wins(s));
    // This link from the pedigree entry is what RecordFamousHorse checks to pass over a horse that
    // already has a record.
    SetPedigreeCareer(GetStallionPedigree(s), career);
}

void RecordMareCareer(uint32_t m, uint32_t career)
{
    // A mare has just one best win to hand over; the other three places get 0xFFFF for none.
    uint32_t legs[4], wins[4] = {GetBroodmareBestWin(m), 0xFFFF, 0xFFFF, 0xFFFF};
    for (uint32_t k = 0; k < 4; ++k) legs[k] = GetBroodmareLegMarking(m, k) != 0;
    CopyCareer(career, GetBroodmareCoatColour(m), GetBroodmareFaceMarking(m), GetBroodmareCountry(m), legs,
               GetBroodmareBodySize(m), GetBroodmareBodyLength(m), wins, GetBroodmareStarts(m), GetBroodmareWins(m),
               GetBroodmareG1Wins(m));
    SetPedigreeCareer(GetBroodmarePedigree(m), career);
}

// Scores each dam line by the branch's active stallions, h left out, and its unretired mares: 15
// points for an offspring with a G1 win, 10 for one with another recorded big win. The best lines
// become nicks of d, and random ones do when none qualifies. It must run while the entries still
// carry the old branch number, since that number selects the horses.
void AddNicks(uint32_t d, uint32_t c, uint32_t root, uint32_t branch, uint32_t h)
{
    uint32_t counters[kLines] = {};
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (s == h || !IsActiveStallion(s) || GetPedigreeBranch(GetStallionPedigree(s)) != branch) continue;
        const uint32_t damLine = GetPedigreeLine(GetStallionDam(s));
        if (damLine >= kLines) continue;
        counters[damLine] += GetStallionG1Wins(s) ? 15 : GetStallionBigWin(s, 0) != 0xFFFF ? 10 : 0;
    }
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
        if (IsBroodmareSlotFree(m) || GetBroodmareRetirement(m) != 0) continue;
        const uint32_t p = GetBroodmarePedigree(m);
        if (GetPedigreeBranch(p) != branch) continue;
        const uint32_t damLine = GetPedigreeLine(GetPedigreeDam(p));
        if (damLine >= kLines) continue;
        counters[damLine] += GetBroodmareG1Wins(m) ? 15 : GetBroodmareBestWin(m) != 0xFFFF ? 10 : 0;
    }
    uint16_t lines[kLines];
    uint32_t keys[kLines], count = 0;
    for (uint32_t l = 0; l < kLines; ++l)
        if (!IsSireLineUnused(l) && l != d && l != c && l != root) {
            lines[count] = uint16_t(l);
            keys[count++] = counters[l];
        }
    // The loop below stops at the first score under the floor, so it relies on the highest scores
    // coming first.
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys, lines, nullptr, count, 0, CompareUnsigned);
    uint32_t made = 0;
    // Two G1 winners (15 + 15) or three lesser ones (10 + 10 + 10) reach the floor of 30; one of
    // each, 25, does not. A line whose nick list is full is passed over without using up one of
    // the ten places.
    for (uint32_t i = 0; i < count && made < kMaxCounterNicks && keys[i] >= kNickCounterFloor; ++i) {
        if (CountSireLineNicks(lines[i]) >= kMaxNicksPerLine) continue;
        SetSireLineNick(d, lines[i], 1);
        // Nicks are entered in both directions, so either line finds the other.
        SetSireLineNick(lines[i], d, 1);
        ++made;
    }
    if (made) return;
    // Only the lines are shuffled, so from here on the keys no longer belong to them. With no
    // lines at all the loop does not run, and RandomBelow is not called with 0.
    for (uint32_t i = 0; i < count; ++i) std::swap(lines[RandomBelow(uint16_t(count))], lines[RandomBelow(uint16_t(count))]);
    for (uint32_t i = 0; i < std::min(kMaxRandomNicks, count); ++i) {
        SetSireLineNick(d, lines[i], 1);
        SetSireLineNick(lines[i], d, 1);
    }
}

}  // namespace

// Goes through the active domestic stallions from the oldest down and judges each branch once, at
// the first of its stallions met. The first branch over the score wins, not the one with the
// highest score.
uint32_t FindSireLineCandidate()
{
    uint32_t money = 0, domestic = 0;
    for (uint32_t l = 0; l < kLines; ++l)
        if (!IsSireLineUnused(l)) money += GetSireLineValue(l, 0);
    uint16_t ids[kStallionCount];
    uint32_t keys[kStallionCount], count = 0;
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s) || !IsStallionDomestic(s)) continue;
        // Counted before the stud status check: stallions no longer active still belong to the
        // total that the branch is measured against.
        ++domestic;
        if (GetStallionStudStatus(s) != 0) continue;
        ids[count] = uint16_t(s);
        keys[count++] = GetStallionAge(s);
    }
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys, ids, nullptr, count, 0, CompareUnsigned);
    uint8_t visited[kBranchIds] = {};
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t p = GetStallionPedigree(ids[i]), b = GetPedigreeBranch(p);
        if (b == 0 || visited[b]) continue;
        // Marked before the head check, so a branch whose oldest active domestic stallion has his
        // sire in the same branch is dropped as a whole; a younger member is not tried.
        visited[b] = 1;
        if (GetPedigreeBranch(GetPedigreeSire(p)) == b) continue;
        uint32_t n = 0, prize = 0, runners = 0;
        for (uint32_t s = 0; s < kStallionCount; ++s) {
            // Here each stallion of the branch in a used slot counts, foreign and inactive ones
            // included.
            if (IsStallionSlotFree(s) || GetPedigreeBranch(GetStallionPedigree(s)) != b) continue;
            ++n;
            prize += GetStallionDomesticEarnings(s);
            runners += GetStallionActiveRunners(s);
        }
        // The number of stallions plus the percent share must exceed 9: 4 stallions with a share
        // of 6 make 10 and qualify, with a share of 5 they do not.
        if (n + GetBranchShare(0, money, domestic, kDomesticRaceHorses, prize, n, runners) > kFoundingScore) return ids[i];
    }
    return kStallionNone;
}

void TryFoundSireLine()
{
    const uint32_t d = FindFreeSireLine();
    // With no line free the famous horse is not tried either.
    if (d >= kLines) return;
    const uint32_t head = FindSireLineCandidate();
    if (head < kStallionNone) FoundSireLine(head, d);
    else RecordFamousHorse();
}

void FoundSireLine(uint32_t h, uint32_t d)
{
    // Everything about the old line and branch is read up front, because the steps below overwrite
    // the entry's line and branch number. The new line hangs under the root of the old one, not
    // under the old line itself.
    const uint32_t p = GetStallionPedigree(h), c = GetPedigreeLine(p), root = GetSireLineRoot(c);
    const uint32_t sire = GetPedigreeSire(p), dam = GetPedigreeDam(p), branch = GetPedigreeBranch(p);
    SetSireLineRoot(d, root);
    SetSireLineName(d, GetPedigreeName(p));

    uint16_t a[14];
    // Room for three generations, 2 + 4 + 8 entries; prefilled with none so that a slot left
    // unfilled has a defined value.
    std::fill(std::begin(a), std::end(a), kPedigreeNone);
    PedigreeAncestors(sire, dam, a, 0);
    // u adds up the horse itself and its sire's side, v the dam's side, each score taken with its
    // generation number.
    const uint32_t u = GetPedigreeFactorScore(p, 1) + GetPedigreeFactorScore(a[0], 2) + GetPedigreeFactorScore(a[2], 3) +
                       GetPedigreeFactorScore(a[3], 3);
    const uint32_t v = GetPedigreeFactorScore(a[1], 2) + GetPedigreeFactorScore(a[4], 3) + GetPedigreeFactorScore(a[5], 3);
    const bool strongParents = GetSireLineFlag1(GetPedigreeLine(sire)) && GetSireLineFlag1(GetPedigreeLine(dam));
    // Without two flagged parent lines u must be at least 15.
    SetSireLineFlag1(d, strongParents || u > 14 ? 1 : 0);
    SetSireLineFlag2(d, u >= 2 * v ? 1 : 0);
    const uint32_t shortF = GetPedigreeShortDistFactor(p), longF = GetPedigreeLongDistFactor(p);
    // Only a clear 2 against 0 gives a leaning; 2 against 1, for example, stays 0.
    SetSireLineLeaning(d, shortF == 2 && longF == 0 ? 1 : shortF == 0 && longF == 2 ? 2 : 0);

    AddNicks(d, c, root, branch, h);

    const uint32_t career = FindFreeCareerId();
    // A founding goes ahead without a career record when none is free.
    if (career < kCareerNone) RecordStallionCareer(h, career);

    // Branch 0 means no branch; without this check every branchless entry would move into the new
    // line.
    if (branch != 0)
        for (uint32_t e = 0; e < kPedigreeCount; ++e)
            if (!IsPedigreeFree(e) && GetPedigreeBranch(e) == branch) SetPedigreeLine(e, d);
    // Built while the entries still carry the old number, so that number stays marked as used and
    // the sons' new branches get others.
    BuildBranchTables();
    ResetBranchFrom(p);
    FreeBranchTables();
    AddChronologySireLineFounded(h);

    if (IsAutoAdvanceActive()) return;
    FoundingScene scene;
    g_MessageEngine.SetStallionSubject(h, 0);
    scene.Say(GetMessageText(msg::kSireLineFoundedAnnounce));
    ShowStallionWindow(h, kStallionWindowFlags, 1, 0);
    scene.Say(Formatted(msg::kSireLineFoundedRoot, GetSireLineName(root)));
}

// A horse that already has a career record is not considered again. Leaving early costs nothing,
// as the record found here stays free until a career is written into it.
bool RecordFamousHorse()
{
    const uint32_t career = FindFreeCareerId();
    if (career >= kCareerNone) return false;
    uint16_t stallions[kStallionCount], mares[kBroodmareCount];
    uint32_t ns = 0, nm = 0;
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (!IsActiveStallion(s) || GetPedigreeCareer(GetStallionPedigree(s)) < kCareerNone) continue;
        if (GetStallionSiresAtStud(s) <= 2 || GetStallionReputation(s) < 90 || GetStallionStudFee(s) < 2000) continue;
        bool top = true;
        // All five entries of the rank history must be 2 or lower; one worse entry rules the
        // stallion out.
        for (uint32_t k = 0; k < 5 && top; ++k) top = GetStallionRankHistory(s, k) <= 2;
        if (top) stallions[ns++] = uint16_t(s);
    }
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
        if (IsBroodmareSlotFree(m) || GetBroodmareRetirement(m) != 0) continue;
        if (GetPedigreeCareer(GetBroodmarePedigree(m)) < kCareerNone || GetBroodmareBestProgenyClass(m) != 3) continue;
        if (GetBroodmarePriceValue(m) >= 30000 && GetBroodmareQuality(m) >= 90 && GetBroodmareFoalCount(m) > 4)
            mares[nm++] = uint16_t(m);
    }
    if (ns + nm == 0) return false;
    // One draw over both lists gives each horse the same chance: with 3 stallions and 2 mares, a
    // pick of 3 is the first mare. The check above keeps the range from being 0.
    const uint32_t pick = RandomBelow(uint16_t(ns + nm));
    const bool stallion = pick < ns;
    const uint32_t id = stallion ? stallions[pick] : mares[pick - ns];
    if (stallion) RecordStallionCareer(id, career);
    else RecordMareCareer(id, career);

    if (IsAutoAdvanceActive()) return true;
    FoundingScene scene;
    const uint32_t p = stallion ? GetStallionPedigree(id) : GetBroodmarePedigree(id);
    scene.Say(Formatted(msg::kFamousHorseEntered, GetPedigreeName(p)));
    if (stallion) ShowStallionWindow(id, kStallionWindowFlags, 1, 0);
    else ShowMareWindow(id, kMareWindowFlags, 1, 0);
    scene.Say(GetMessageText(msg::kFamousHorseClosing));
    return true;
}
