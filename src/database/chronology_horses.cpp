// The chronology's parts that read the horse tables: the stallion and broodmare slots, the sire
// lines reported extinct, the earnings record, the new game's reset, the yearly sire-line check,
// and the writers that name horses and races.
#include <array>
#include <cstring>

#include "database/broodmares.h"
#include "database/chronology.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/horse_names.h"
#include "database/jockeys.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_horses.h"
#include "database/sire_lines.h"
#include "database/stallions.h"

namespace {

// ---- Horse slots ---------------------------------------------------------------------------------------

constexpr uint32_t kSlotFlags = kChronologyNameCodeSize;
constexpr uint8_t kSlotFilled = 0x03;  // both bits are set; bit 1 tells
constexpr uint32_t kLinesPerFlag = 20;

using NameCode = std::array<uint8_t, kChronologyNameCodeSize>;

// The name code of a form-0 name, zero-padded to its 15 bytes.
NameCode CodeOf(const char* name)
{
    // The encoder gets one byte more than a slot keeps. Starting from zeros gives short names an
    // equal tail, so codes can be compared over all 15 bytes.
    uint8_t code[kChronologyNameCodeSize + 1] = {};
    EncodeNameText(name, code, sizeof code);
    NameCode padded{};
    std::memcpy(padded.data(), code, padded.size());
    return padded;
}

// Both slot tables have the same layout, so the offset alone picks the table. Null while the block
// is not allocated; the slot number is not checked here and must be below 20.
uint8_t* HorseSlot(uint32_t offset, uint32_t slot)
{
    return g_Chronology.Data() ? g_Chronology.Data() + offset + slot * kChronologyHorseSlotSize : nullptr;
}

uint32_t FindFreeSlot(uint32_t offset)
{
    for (uint32_t k = 0; k < kChronologyHorseSlots; ++k) {
        const uint8_t* slot = HorseSlot(offset, k);
        // Only bit 1 is tested, because a free stallion slot can have a nonzero flag byte from the
        // extinct marks of its sire lines.
        if (slot && !(slot[kSlotFlags] & 0x02)) return k;
    }
    // Also the answer without a block, so the slots then count as full and Record does nothing.
    return kChronologyNotFound;
}

int IsRecorded(uint32_t offset, const NameCode& code)
{
    for (uint32_t k = 0; k < kChronologyHorseSlots; ++k) {
        const uint8_t* slot = HorseSlot(offset, k);
        // The filled bit is required as well as the code; otherwise the code of an empty name, all
        // zeros, would match an unused slot.
        if (slot && (slot[kSlotFlags] & 0x02) && std::memcmp(slot, code.data(), code.size()) == 0) return 1;
    }
    return 0;
}

// Does not look for duplicates: a name recorded twice takes two slots, so callers ask IsRecorded
// first.
void Record(uint32_t offset, const NameCode& code)
{
    const uint32_t k = FindFreeSlot(offset);
    if (k == kChronologyNotFound) return;
    uint8_t* slot = HorseSlot(offset, k);
    std::memcpy(slot, code.data(), code.size());
    // Or-ed in, not assigned: bits 2 to 6 of a stallion slot hold the extinct marks of five sire
    // lines, which must survive the filling.
    slot[kSlotFlags] |= kSlotFilled;
}

const char* StallionName(uint32_t stallion) { return GetStallionNameInForm(stallion, 0); }
const char* MareName(uint32_t mare) { return GetBroodmareNameForm(mare, 0); }
const char* HorseName(uint32_t horse) { return GetRaceHorseName(horse, 0); }

// A price as the price entries show it.
const char* PriceText(uint32_t price)
{
    // One buffer for every price, so a message can carry only one PriceText; a second call would
    // overwrite the first text before it is formatted.
    static char text[24];
    FormatToBuffer(text, "%k", price);
    return text;
}

}  // namespace

uint32_t FindStallionSlot() { return FindFreeSlot(kChronologyStallionSlotOffset); }
int IsStallionRecorded(uint32_t stallion)
{
    // Stallions are matched by name code, not by id, so two with the same form-0 name count as the
    // same one.
    return IsRecorded(kChronologyStallionSlotOffset, CodeOf(StallionName(stallion)));
}
void RecordStallion(uint32_t stallion) { Record(kChronologyStallionSlotOffset, CodeOf(StallionName(stallion))); }
int AreStallionSlotsFull() { return FindStallionSlot() == kChronologyNotFound; }

uint32_t FindBroodmareSlot() { return FindFreeSlot(kChronologyBroodmareSlotOffset); }
int IsBroodmareRecorded(uint32_t mare) { return IsRecorded(kChronologyBroodmareSlotOffset, CodeOf(MareName(mare))); }
void RecordBroodmare(uint32_t mare) { Record(kChronologyBroodmareSlotOffset, CodeOf(MareName(mare))); }
int AreBroodmareSlotsFull() { return FindBroodmareSlot() == kChronologyNotFound; }

int IsSireLineReportedExtinct(uint32_t line)
{
    const uint8_t* slot = line < kSireLineCount ? HorseSlot(kChronologyStallionSlotOffset, line % kLinesPerFlag) : nullptr;
    return slot && (slot[kSlotFlags] >> (2 + line / kLinesPerFlag) & 1) ? 1 : 0;
}

void SetSireLineReportedExtinct(uint32_t line)
{
    uint8_t* slot = line < kSireLineCount ? HorseSlot(kChronologyStallionSlotOffset, line % kLinesPerFlag) : nullptr;
    // Works on the flag byte whether or not the slot holds a stallion. Nothing here clears a
    // single mark; only the reset's zeroing removes them.
    if (slot) slot[kSlotFlags] |= uint8_t(1u << (2 + line / kLinesPerFlag));
}

// ---- The earnings record --------------------------------------------------------------------------------

uint32_t GetEarningsRecord()
{
    return g_Chronology.Data() ? ReadUnaligned<uint32_t>(g_Chronology.Data(), kChronologyEarningsOffset) : 0;
}

void SetEarningsRecord(uint32_t value)
{
    // Changes the value alone; the holder's name is stored separately by SetEarningsRecordHorse,
    // and callers keep the two in step.
    if (g_Chronology.Data()) WriteUnaligned<uint32_t>(g_Chronology.Data(), kChronologyEarningsOffset, value);
}

const char* GetEarningsRecordName()
{
    static char name[20];
    // Emptied first, so that without a block the caller gets an empty name and not the one left by
    // an earlier call.
    name[0] = 0;
    if (g_Chronology.Data())
        DecodeNameCode(g_Chronology.Data() + kChronologyEarningsNameOffset, kChronologyNameCodeSize, name, sizeof name);
    return name;
}

void SetEarningsRecordHorse(uint32_t horse)
{
    if (!IsDetailedDomesticHorseId(horse) || !g_Chronology.Data()) return;
    const NameCode code = CodeOf(HorseName(horse));
    std::memcpy(g_Chronology.Data() + kChronologyEarningsNameOffset, code.data(), code.size());
}

void UpdateChronologyEarningsRecord(uint32_t horse)
{
    if (!IsDetailedDomesticHorseId(horse) || !g_Chronology.Data()) return;
    const uint32_t total = GetRaceHorseTotalEarnings(horse);
    // A total that only equals the record changes nothing.
    if (total <= GetEarningsRecord()) return;
    const NameCode code = CodeOf(HorseName(horse));
    // The holder is recognised by name code, so a holder raising its own record writes no further
    // entry. With the record at 102,400 and no holder, a total of 110,000 stores the name and
    // writes an entry; the same horse at 120,000 only moves the value.
    if (std::memcmp(g_Chronology.Data() + kChronologyEarningsNameOffset, code.data(), code.size()) != 0) {
        SetEarningsRecordHorse(horse);
        AddChronologyEarningsRecord(horse);
    }
    // Outside the name test, since the value must follow the holder's own later winnings too.
    SetEarningsRecord(total);
}

// ---- Sire lines ---------------------------------------------------------------------------------------------

void CountSireLineHorses(uint32_t counts[100])
{
    std::memset(counts, 0, sizeof(uint32_t) * kSireLineCount);
    uint32_t foals[kSireLineCount] = {};
    for (uint32_t s = 0; s < kStallionNone; ++s) {
        const uint32_t line = GetStallionSireLine(s);
        // The line number is checked before it is used as an index, so a stallion with a line
        // outside the table is left out of the counts.
        if (!IsStallionSlotFree(s) && !IsStallionRetiredFromStud(s) && line < kSireLineCount) ++counts[line];
    }
    for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h) {
        const uint32_t line = GetRaceHorseSireLine(h);
        if (!IsRaceHorseSlotFree(h) && GetRaceHorseSex(h) == 0 && line < kSireLineCount) ++counts[line];
    }
    for (uint32_t f = 0; f < kFoalNone; ++f) {
        const uint32_t line = GetFoalSireLine(f);
        // Foals are counted apart so that the limit of 65,535 applies to them alone and not to the
        // sum with stallions and race horses.
        if (!IsFoalIdFree(f) && GetFoalSex(f) == 0 && line < kSireLineCount && foals[line] < 0xFFFF) ++foals[line];
    }
    for (uint32_t line = 0; line < kSireLineCount; ++line) counts[line] += foals[line];
}

void ResetChronology()
{
    if (!g_Chronology.Data()) return;
    // Must come first: it clears the slots, milestones and extinct marks, and the steps below
    // write into the emptied block.
    std::memset(g_Chronology.Data(), 0, kChronologySize);
    SetEarningsRecord(kChronologyStartingEarningsRecord);
    // A horse of the world that has already earned more holds the record from the start: its
    // next prize is no new record, and the first to pass it is one.
    uint32_t holder = kRaceHorseNone;
    // Each horse that passes the record raises it for the next, so the loop ends at the highest
    // total, and of equal totals the lowest id holds it. Totals of 150,000, 120,000 and 180,000
    // leave the third horse as holder.
    for (uint32_t h = 0; h < kDetailedDomesticHorseEnd; ++h)
        if (!IsRaceHorseSlotFree(h) && GetRaceHorseTotalEarnings(h) > GetEarningsRecord()) {
            holder = h;
            SetEarningsRecord(GetRaceHorseTotalEarnings(h));
        }
    // When no horse passes the starting value the name stays zeroed, and the first horse to pass
    // it later gets an entry.
    if (holder < kRaceHorseNone) SetEarningsRecordHorse(holder);
    uint32_t counts[kSireLineCount];
    CountSireLineHorses(counts);
    for (uint32_t line = 0; line < kSireLineCount; ++line)
        if (!IsSireLineUnused(line) && counts[line] == 0) SetSireLineReportedExtinct(line);
}

void CheckChronologySireLines()
{
    for (uint32_t s = 0; s < kStallionNone; ++s) {
        // With no free slot a stallion could not be remembered and would be written again every
        // year, so the check stops writing once the slots are full.
        if (IsStallionSlotFree(s) || GetStallionFarm(s) != kPlayerFarm || AreStallionSlotsFull()) continue;
        // Sons name their sire by pedigree number, not by stallion id, so the comparison needs
        // this stallion's own pedigree number.
        const uint32_t pedigree = GetStallionPedigree(s);
        uint32_t sons = 0;
        for (uint32_t t = 0; t < kStallionNone; ++t)
            if (!IsStallionSlotFree(t) && GetStallionSire(t) == pedigree) ++sons;
        // Five sons are the least that count; four are not enough.
        if (sons > 4 && !IsStallionRecorded(s)) {
            AddChronologySonsAtStud(s);
            RecordStallion(s);
        }
    }
    uint32_t counts[kSireLineCount];
    CountSireLineHorses(counts);
    for (uint32_t line = 0; line < kSireLineCount; ++line) {
        // Unlike the reset, which marks silently, this writes an entry, and the mark keeps it to
        // one per line even though the line stays empty in later years.
        if (IsSireLineUnused(line) || counts[line] != 0 || IsSireLineReportedExtinct(line)) continue;
        AddChronologySireLineExtinct(line);
        SetSireLineReportedExtinct(line);
    }
}

// ---- Writers of horses and races ----------------------------------------------------------------------------

void AddChronologyBigPayout(uint32_t race, uint32_t odds)
{
    // Odds come in tenths and the fraction is dropped: 1,234 is shown as 123.
    AddChronologyMessage(34005, 0, GetTrackName(GetRaceTrack(race)), GetRaceShortName(race), odds / 10);
}

// The one-line writers below neither test nor set a milestone or honour; a repeated call appends a
// second entry, so the caller decides whether the event is new.
void AddChronologyFirstWin(uint32_t horse) { AddChronologyMessage(34006, 1, HorseName(horse)); }
void AddChronologyFirstG1Win(uint32_t horse) { AddChronologyMessage(34007, 1, HorseName(horse)); }
void AddChronologyFirstOverseasGradedWin(uint32_t horse) { AddChronologyMessage(34008, 0, HorseName(horse)); }
void AddChronologyTripleCrown(uint32_t horse) { AddChronologyMessage(34009, 1, HorseName(horse)); }
void AddChronologyFilliesTripleCrown(uint32_t horse) { AddChronologyMessage(34010, 1, HorseName(horse)); }
void AddChronologyUsTripleCrown(uint32_t horse) { AddChronologyMessage(34011, 1, HorseName(horse)); }
void AddChronologyEuropeanTripleCrown(uint32_t horse) { AddChronologyMessage(34012, 1, HorseName(horse)); }
void AddChronologyEventCrown(uint32_t horse) { AddChronologyMessage(34013, 1, HorseName(horse)); }
void AddChronologyGreatBroodmare(uint32_t mare) { AddChronologyMessage(34014, 1, MareName(mare)); }

void AddChronologyEarningsRecord(uint32_t horse)
{
    const uint32_t owner = GetRaceHorseOwner(horse);
    // The kind tells whose horse it is: 1 for the player's own, 2 for another owner's.
    AddChronologyMessage(34015, owner == kPlayerOwner ? 1 : 2, GetChronologyOwnerText(owner), HorseName(horse));
}

void AddChronologyRecordTime(uint32_t horse, uint32_t race, uint32_t time)
{
    // The time is split into minutes, seconds and tenths: 1,234 tenths give 1234 / 600 = 2, 123 %
    // 60 = 3 and 4, so 2:03.4.
    AddChronologyMessage(34016, 1, HorseName(horse), GetTrackName(GetRaceCodeTrack(GetRaceCode(race))), IsRaceDirt(race) ? "ダ" : "芝",
                         GetRaceDistance(race), time / 600, time / 10 % 60, time % 10);
}

void AddChronologyTopTenHorse(uint32_t horse) { AddChronologyMessage(34017, 0, HorseName(horse)); }
void AddChronologyClubTopTenHorse(uint32_t horse)
{
    // The club's company name is preferred; without one the owner's full name stands in.
    const char* club = HasOwnerCompanyName(kPlayerClubOwner) ? GetOwnerCompanyName(kPlayerClubOwner)
                                                             : GetOwnerFullName(kPlayerClubOwner);
    AddChronologyMessage(34018, 0, club, HorseName(horse));
}
void AddChronologyAwardStallion(uint32_t stallion) { AddChronologyMessage(34023, 1, StallionName(stallion)); }
void AddChronologyAwardHorse(uint32_t horse) { AddChronologyMessage(34024, 1, HorseName(horse)); }
void AddChronologyHallOfFame(uint32_t horse, const char* title)
{
    // A null title becomes an empty text, so the formatter always gets a string for its second
    // argument.
    AddChronologyMessage(34025, 1, HorseName(horse), title ? title : "");
}
void AddChronologySonsAtStud(uint32_t stallion) { AddChronologyMessage(34026, 1, StallionName(stallion)); }
void AddChronologyJockeyWins(uint32_t jockey, uint32_t wins)
{
    AddChronologyMessage(34027, 3, GetJockeyFullName(jockey), wins);
}
void AddChronologySireLineFounded(uint32_t stallion) { AddChronologyMessage(34028, 3, StallionName(stallion)); }
void AddChronologySireLineExtinct(uint32_t line) { AddChronologyMessage(34029, 3, GetSireLineName(line)); }

void AddChronologyFoalSale(uint32_t foal, uint32_t price)
{
    AddChronologyMessage(34039, 0, GetFoalDisplayName(foal), PriceText(price));
}
void AddChronologyBroodmareSale(uint32_t mare, uint32_t price)
{
    AddChronologyMessage(34040, 0, MareName(mare), PriceText(price));
}
void AddChronologyFoalSold(uint32_t foal, uint32_t price, uint32_t buyer)
{
    AddChronologyMessage(34041, 0, GetFoalDisplayName(foal), PriceText(price), GetChronologyOwnerText(buyer));
}
void AddFoalPurchaseNews(const char* name, uint32_t price, const char* seller)
{
    // Takes finished texts instead of ids, so both strings must stay valid until the entry is
    // formatted.
    AddChronologyMessage(34019, 0, name, PriceText(price), seller);
}
void AddChronologyBroodmareBought(uint32_t mare, uint32_t price, uint32_t farm)
{
    AddChronologyMessage(34042, 0, MareName(mare), PriceText(price), GetFarmName(farm));
}
