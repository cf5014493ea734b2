/*
 * Chooses horse names as pairs of word ids, one for each part of the name. ChooseAutoName tries
 * prepared pairs first, then randomly composed ones; the dam and player choosers go straight to
 * random composition with their own crown rules. When the random tries run out, a scan over all
 * pairs of fitting words is the last resort. Candidates from these paths must pass
 * IsAcceptableName, which also asks the caller's test whether the name is taken.
 * SetPreparedPairFacts has to run before ChooseAutoName, and after sex, speed and withoutParents
 * are filled in.
 */
#include "database/auto_naming.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "database/race_horses.h"
#include "framework/random.h"

namespace {

bool IsFemale(const NamingFacts& f) { return f.sex == 1; }

// Whether a word may stand in part 0 (first), 1 (second) or 2 (either).
bool FitsPart(uint32_t id, uint32_t part)
{
    const uint16_t flags = GetNameWordFlags(id);
    if (part == 0) return !(flags & kNameNotFirst);
    if (part == 1) return !(flags & kNameNotSecond);
    // For either part, a word fails only if it is barred from both.
    return (flags & (kNameNotFirst | kNameNotSecond)) != (kNameNotFirst | kNameNotSecond);
}

bool IsDrawable(const NamingFacts& f, uint32_t id, uint32_t part)
{
    // The usable test comes first because it checks that the id is valid before flags are read;
    // the other two read them at once.
    return IsUsableNameWord(f, id) && IsNameWordFitForOwner(f, id) && FitsPart(id, part);
}

// The owner's crown name by the owner's rule, into the part its position gives.
void PlaceCrown(const NamingFacts& f, uint16_t ids[2])
{
    // Picks one of two crown names. Rule 1 gives colts the first and fillies the second; rule 2
    // gives the first to horses bred at the owner's farm. Under other rules it is a coin toss,
    // made only if the second name is valid.
    uint32_t k = 0;
    if (f.crownRule == 1)
        k = IsFemale(f) ? 1 : 0;
    else if (f.crownRule == 2)
        k = f.bredAtOwnerFarm ? 0 : 1;
    else
        k = IsValidNameId(f.crown[1]) && RandomChance(50) ? 1 : 0;
    // Position 3 allows either part, chosen at random. Any value outside 1..3 places nothing, and
    // both parts stay open for later words.
    switch (f.crownPosition[k]) {
    case 1: ids[0] = f.crown[k]; break;
    case 2: ids[1] = f.crown[k]; break;
    case 3: ids[RandomBelow(2)] = f.crown[k]; break;
    default: break;
    }
}

// One of the parents' words that may fill the parts still open.
void PlaceParentWord(const NamingFacts& f, uint16_t ids[2])
{
    const bool open0 = ids[0] == kNoNameId, open1 = ids[1] == kNoNameId;
    if (!open0 && !open1) return;
    uint32_t part = open0 && open1 ? 2 : open0 ? 0 : 1;
    // The loop below has no bound of its own, so parentWords must not hold more than four entries.
    uint16_t candidates[4];
    uint32_t n = 0;
    for (uint16_t w : f.parentWords)
        if (IsUsableParentWord(f, w, part)) candidates[n++] = w;
    if (n == 0) return;
    const uint16_t w = candidates[RandomBelow(uint16_t(n))];
    // With both parts open, a word barred from one goes to the other, and only an unrestricted
    // word is placed by lot. Words barred from both were already filtered out by the part 2 test.
    if (part == 2) part = IsNameWordNotFirst(w) ? 1 : IsNameWordNotSecond(w) ? 0 : RandomBelow(2);
    ids[part] = w;
}

// The crown, the parent word and random words into the parts still empty.
int FillNameParts(const NamingFacts& f, uint16_t ids[2], bool useCrown, bool useParent, uint32_t* draws)
{
    // The crown goes first, so a parent word can only take a part the crown left open. Random
    // words fill what remains, and failure to find one ends the whole attempt with 0.
    if (useCrown) PlaceCrown(f, ids);
    if (useParent) PlaceParentWord(f, ids);
    for (uint32_t part = 0; part < 2; ++part) {
        if (ids[part] != kNoNameId) continue;
        ids[part] = DrawRandomNameWord(f, part, draws);
        if (ids[part] == kNoNameId) return 0;
    }
    return 1;
}

// After the random tries: every pair of usable words from a random start, the first that fits.
NamingResult ScanWordPairs(const NamingFacts& f, uint32_t limit, const NameTakenTest& taken, NamingResult r)
{
    // Set before the search, so it stays true even when no pair fits. The ids are then left as the
    // caller passed them.
    r.fallback = true;
    std::vector<uint16_t> firsts, seconds;
    for (uint32_t id = 0; id < GetDictionaryWordCount(); ++id) {
        if (IsDrawable(f, id, 0)) firsts.push_back(uint16_t(id));
        if (IsDrawable(f, id, 1)) seconds.push_back(uint16_t(id));
    }
    if (firsts.empty() || seconds.empty()) return r;
    // The random start varies the result, and the modulo wraps so that each pair is tried once:
    // five words from index 3 run 3, 4, 0, 1, 2. The empty check above also protects these draws
    // and the modulo from a size of zero.
    const uint32_t i0 = RandomBelow(uint16_t(firsts.size())), j0 = RandomBelow(uint16_t(seconds.size()));
    for (uint32_t i = 0; i < firsts.size(); ++i)
        for (uint32_t j = 0; j < seconds.size(); ++j) {
            const uint16_t ids[2] = {firsts[(i0 + i) % firsts.size()], seconds[(j0 + j) % seconds.size()]};
            if (IsAcceptableName(ids, limit, taken)) {
                r.ids[0] = ids[0];
                r.ids[1] = ids[1];
                return r;
            }
        }
    return r;
}

}  // namespace

bool IsUsableNameWord(const NamingFacts& f, uint32_t id)
{
    if (!IsValidNameId(id)) return false;
    const uint16_t flags = GetNameWordFlags(id);
    if (flags & kNameNeverAuto) return false;
    if (flags & (IsFemale(f) ? kNameNotForFillies : kNameNotForColts)) return false;
    // Without parents the coat is not considered at all.
    if (f.withoutParents) return true;
    switch (f.coat) {
    case 0: case 2: case 3: return !(flags & kNameNotForCoat023);
    case 1: case 4: case 5: return !(flags & kNameNotForCoat145);
    case 6: case 7: case 8: case 9: return !(flags & kNameNotForCoat6789);
    default: return true;
    }
}

bool IsNameWordFitForOwner(const NamingFacts& f, uint32_t id)
{
    const uint16_t flags = GetNameWordFlags(id);
    const uint32_t origin = flags & kNameOriginMask;
    // Origin 0 is kept for owners of country 0 and origin 2 for country 7; words of other origins
    // suit any owner.
    if (origin == 0 && f.ownerCountry != 0) return false;
    if (origin == 2 && f.ownerCountry != 7) return false;
    // Grand words need known parents and a speed of at least 71.
    return !(flags & kNameGrand) || (!f.withoutParents && f.speed > 70);
}

bool IsUsableParentWord(const NamingFacts& f, uint32_t id, uint32_t part)
{
    // The owner test is left out, so a parent's word may pass with an origin or grandeur that a
    // random draw would refuse.
    return IsDictionaryNameId(id) && IsUsableNameWord(f, id) && FitsPart(id, part);
}

uint16_t DrawRandomNameWord(const NamingFacts& f, uint32_t part, uint32_t* draws)
{
    const uint32_t n = GetDictionaryWordCount();
    while (n && *draws) {
        // Misses count too, so the budget bounds the search even if no word fits. It belongs to
        // the caller and carries over from one part and one try to the next.
        --*draws;
        const uint16_t id = RandomBelow(uint16_t(n));
        if (IsDrawable(f, id, part)) return id;
    }
    return kNoNameId;
}

int ComposeRandomName(const NamingFacts& f, uint16_t ids[2], bool useCrown, bool useParent, uint32_t* draws)
{
    // kNoNameId marks a part as open, and FillNameParts fills only parts so marked.
    ids[0] = ids[1] = kNoNameId;
    return FillNameParts(f, ids, useCrown, useParent, draws);
}

bool IsAcceptableName(const uint16_t ids[2], uint32_t limit, const NameTakenTest& taken)
{
    // A pair from a damaged file may hold a part that is no word: never a name.
    if (!IsValidNameId(ids[0]) || !IsValidNameId(ids[1])) return false;
    // A name whose text would not fit the composed names' buffers is too long at any limit.
    uint8_t foreign[kComposedNameSize], code[kComposedNameSize];
    if (!ComposeNameCode(ids[0], ids[1], foreign, 1) || NameCodeTextLength(foreign) > kForm1NameLimit) return false;
    if (!ComposeNameCode(ids[0], ids[1], code, 0)) return false;
    const uint32_t length = NameCodeTextLength(code);
    if (length > limit || length >= kComposedNameSize) return false;
    // Without a test no name counts as taken. Otherwise the Latin form is looked up separately
    // only if it differs from the other form.
    if (!taken) return true;
    // A foreign horse goes by its Latin form, and the sire-line tree keeps a departed foreign
    // stallion under that form alone: a name whose Latin form is taken would make a second
    // horse of that name, and the tree would take the one for the other.
    return !taken(code) && (std::strcmp(reinterpret_cast<const char*>(foreign), reinterpret_cast<const char*>(code)) == 0 || !taken(foreign));
}

NamingResult RunNamingLoop(const NamingFacts& f, bool useCrown, bool useParent, const NameTakenTest& taken)
{
    NamingResult r;
    uint32_t draws = kNamingDrawLimit;
    for (uint32_t t = 1; t <= kNamingDrawLimit; ++t) {
        uint16_t ids[2];
        // The parent word is offered on the first try only and the crown on the first kCrownTries,
        // so a word that keeps producing unusable names cannot block the rest. A try that exhausts
        // the draws is not counted in tries.
        if (!ComposeRandomName(f, ids, useCrown && t <= kCrownTries, useParent && t == 1, &draws)) break;
        r.tries = t;
        if (IsAcceptableName(ids, f.lengthLimit, taken)) {
            r.ids[0] = ids[0];
            r.ids[1] = ids[1];
            return r;
        }
    }
    return ScanWordPairs(f, f.lengthLimit, taken, r);
}

NamingResult ChooseRaceHorseName(const NamingFacts& f, const NameTakenTest& taken)
{
    // The chance stands first, so it is drawn whether or not a crown exists; swapping the operands
    // would change how many random numbers are used. Position 0 of the first crown rules out the
    // second as well.
    const bool useCrown = RandomChance(70) && f.crownPosition[0] != 0;
    const bool useParent = RandomChance(30) && f.speed > 44;
    return RunNamingLoop(f, useCrown, useParent, taken);
}

NamingResult ChooseDamName(const NamingFacts& f, const NameTakenTest& taken)
{
    NamingFacts dam = f;
    dam.sex = 1;
    // Turns off the coat rules and bars grand words for the dam. The change is made to a copy, so
    // the caller's facts stay as they were.
    dam.withoutParents = true;
    // Both chances must succeed, which makes 14 percent, and the second is drawn only after the
    // first.
    const bool useCrown = RandomChance(20) && RandomChance(70) && dam.crownPosition[0] != 0;
    return RunNamingLoop(dam, useCrown, false, taken);
}

NamingResult ChooseAutoName(const NamingFacts& f, const NameTakenTest& taken)
{
    uint32_t pairTries = 0;
    if (f.pairEligible && f.pairBlock < 4) {
        // A foreign block's 28 bytes never lift the horse's own limit (a local-track horse's 18).
        const uint32_t limit = std::min<uint32_t>(f.pairBlock < 2 ? 18u : kForeignNameLimit, f.lengthLimit);
        const uint32_t start = RandomBelow(kPreparedPairsPerBlock);
        for (uint32_t i = 0; i < kPreparedPairsPerBlock; ++i) {
            NamingResult r;
            // Walks the whole block once from a random start, wrapping at its end. These pairs
            // skip the sex, coat and owner tests for words; only the choice of block reflects the
            // horse's sex.
            GetPreparedPair(f.pairBlock * kPreparedPairsPerBlock + (start + i) % kPreparedPairsPerBlock, r.ids);
            r.tries = ++pairTries;
            if (IsAcceptableName(r.ids, limit, taken)) return r;
        }
    }
    NamingResult r = ChooseRaceHorseName(f, taken);
    // The count covers the rejected prepared pairs as well as the random tries.
    r.tries += pairTries;
    return r;
}

NamingResult ChoosePlayerHorseName(const NamingFacts& f, const NameTakenTest& taken)
{
    // The player's crown names that the rule allows this horse, by the parts they may fill.
    std::vector<uint16_t> lists[2];
    for (uint32_t k = 0; k < 2; ++k) {
        const uint8_t position = f.crownPosition[k];
        if (!IsValidNameId(f.crown[k]) || position == 0 || position > 3) continue;
        if (f.crownRule == 1 && k != (IsFemale(f) ? 1u : 0u)) continue;
        if (f.crownRule == 2 && (k == 0) != f.bredAtOwnerFarm) continue;
        // Position 3 enters the name in both lists, position 1 only in the first and position 2
        // only in the second.
        if (position != 2) lists[0].push_back(f.crown[k]);
        if (position != 1) lists[1].push_back(f.crown[k]);
    }
    NamingFacts player = f;
    player.lengthLimit = kPlayerNameLimit;
    NamingResult r;
    uint32_t draws = kNamingDrawLimit;
    for (uint32_t t = 1; t <= kNamingDrawLimit; ++t) {
        // From here on names are made without a crown, in case every crown name is too long or
        // taken.
        if (t == kCrownTries + 1) lists[0].clear(), lists[1].clear();
        uint16_t ids[2] = {kNoNameId, kNoNameId};
        const bool any0 = !lists[0].empty(), any1 = !lists[1].empty();
        if (any0 || any1) {
            const uint32_t part = any0 && any1 ? RandomBelow(2) : any0 ? 0 : 1;
            ids[part] = lists[part][RandomBelow(uint16_t(lists[part].size()))];
        }
        // The crown is already in ids, so the crown step is switched off. The parent word on the
        // first try depends on neither chance nor speed here.
        if (!FillNameParts(player, ids, false, t == 1, &draws)) break;
        r.tries = t;
        if (IsAcceptableName(ids, kPlayerNameLimit, taken)) {
            r.ids[0] = ids[0];
            r.ids[1] = ids[1];
            return r;
        }
    }
    return ScanWordPairs(player, kPlayerNameLimit, taken, r);
}

uint8_t RaceHorseNameLimit(uint32_t horse)
{
    // Local-track horses share the limit of 18, though SetPreparedPairFacts tests only for
    // domestic ids when it picks a block. ChooseAutoName therefore takes the smaller of the two
    // limits.
    const bool domestic = IsDomesticHorseId(horse) || IsLocalTrackHorseId(horse);
    return uint8_t(domestic ? 18 : kForeignNameLimit);
}

void SetPreparedPairFacts(NamingFacts& f, uint32_t horse, uint32_t guts, uint32_t flexibility2, uint32_t growthReserve)
{
    // Needs speed 74 or more and a guts and flexibility2 sum of at least 3.
    f.pairEligible = !f.withoutParents && f.speed > 73 && guts + flexibility2 > 2 && growthReserve >= 40;
    const bool domestic = IsDomesticHorseId(horse);
    // Blocks 0 and 1 are domestic colts and fillies, 2 and 3 the same for all other horses.
    f.pairBlock = uint8_t((domestic ? 0 : 2) + (IsFemale(f) ? 1 : 0));
}
