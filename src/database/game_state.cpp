/*
 * Holds the running game's state in one fixed block of bytes, g_GameState, whose layout is also
 * the save format, and gives typed access to it. Constant Field and RecordText descriptors say
 * where an item lies and how large it may grow; small wrappers such as Read, Store and Add apply
 * them to the block, and the public functions check indexes before using them. Loading and saving
 * copy the block whole, while ResetGameState clears it and then fills it through the same setters.
 * Some functions also act outside the block: money and wins write chronology entries, preference
 * scores call into the owner preferences, and the sound options drive the audio system. The last
 * functions read the farm, stallion and broodmare tables instead of the block.
 */
#include "database/game_state.h"

#include <cstring>

#include "database/calendar.h"
#include "database/broodmares.h"
#include "database/chronology.h"
#include "database/farms.h"
#include "database/layer_hooks.h"
#include "database/merge_sorter.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/table.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/display_context.h"
#include "framework/utility.h"

namespace {

// The block. Its layout is the save format: every field below is at its byte offset.
uint8_t g_GameState[kGameStateSize];

// ---- The layout ---------------------------------------------------------------------------

constexpr Field kMoney = WordField(0, 4, kMoneyMax);
// Counter k lies at 4 + 4k, so the player's four fill bytes 4 to 19 and the club's four fill 20 to
// 35, right up to the calendar word. The descriptor is that of counter 0; FieldAt steps it by 4
// bytes per index.
constexpr Field kPlayerFinishCount = WordField(4, 4, 99999);  // x 4
constexpr Field kClubFinishCount = WordField(20, 4, 99999);   // x 4
constexpr uint32_t kFinishKinds = 4;

// One 32-bit word shared by the date, the birthday and the option bits. The BitField arguments are
// byte offset, word size, lowest bit, width and, where given, the largest value. Bit 26 has no
// descriptor, and the fields after it must keep their positions for old saves to read correctly.
constexpr uint16_t kCalendarWord = 36;
// Runs 0 to 12, thirteen values; AdvancePeriod wraps with modulus 13, so the two numbers must
// change together. The same holds for kWeek with 4 and kPhase with 3.
constexpr Field kPeriod = BitField(kCalendarWord, 4, 0, 4, 12);
constexpr Field kWeek = BitField(kCalendarWord, 4, 4, 2, 3);
constexpr Field kPhase = BitField(kCalendarWord, 4, 6, 2, 2);
constexpr Field kBirthdayMonth = BitField(kCalendarWord, 4, 8, 4, 11);
// Counted from 0. The five bits would take up to 31 in a month of any length, so the real limit is
// checked in SetBirthdayDay.
constexpr Field kBirthdayDay = BitField(kCalendarWord, 4, 12, 5);
constexpr Field kClubOrganization = BitField(kCalendarWord, 4, 17, 3, 5);
constexpr Field kSpecialPerson = BitField(kCalendarWord, 4, 20, 2, 2);
constexpr Field kMusicOn = BitField(kCalendarWord, 4, 22, 1);
constexpr Field kSoundEffectsOn = BitField(kCalendarWord, 4, 23, 1);
constexpr Field kQuitRequested = BitField(kCalendarWord, 4, 24, 1);
constexpr Field kJustLoaded = BitField(kCalendarWord, 4, 25, 1);
constexpr Field kWindowAnimationOn = BitField(kCalendarWord, 4, 27, 1);
constexpr Field kRacePreviewOn = BitField(kCalendarWord, 4, 28, 1);
constexpr Field kMonthlyReportOn = BitField(kCalendarWord, 4, 29, 1);
constexpr Field kNewspaperMode = BitField(kCalendarWord, 4, 30, 2);

constexpr Field kSavedRandomSeed = WordField(40, 4);
// Bytes 44 to 47, between the seed and this counter, have no descriptor, but the whole-block copy
// still carries them through a save.
constexpr Field kGameYearCounter = WordField(48, 2);

// The byte of area a and day d at 52 + 3a + d.
constexpr uint16_t kAreaWeather = 52;
// Nine areas of three days take 27 bytes, 52 to 78, and the form of address starts at 79. Another
// area or day would shift everything after it.
constexpr uint32_t kWeatherAreas = 9;
constexpr uint32_t kWeatherDays = 3;
// The weather takes bits 0 to 2 of the byte, the turf going bits 4 and 5, the dirt going bits 6
// and 7. Weather 2, turf 1 and dirt 3 make 2 + 16 + 192 = 210.
constexpr Field kWeather = BitField(kAreaWeather, 1, 0, 3, 4);
constexpr Field kTurfGoing = BitField(kAreaWeather, 1, 4, 2, 3);
constexpr Field kDirtGoing = BitField(kAreaWeather, 1, 6, 2, 3);

constexpr RecordText kFormOfAddress{79, 17};
// The limit of 4,000,000,000 fits 32 bits only as an unsigned number, so these totals must not
// pass through a signed int.
constexpr Field kPrizeTotalJapan = WordField(96, 4, 4000000000u);
constexpr Field kPrizeTotalUsa = WordField(100, 4, 4000000000u);
constexpr Field kPrizeTotalEurope = WordField(104, 4, 4000000000u);
// The eleven monthly accounts from 108, in the order of the header.
constexpr Field MonthlyAccount(uint32_t k) { return WordField(uint16_t(108 + 4 * k), 4, kMoneyMax); }

// The second packed word. The auto-advance stops take bits 18 to 22, the talk count 23 and 24, the
// goals 25 to 27 and the two facility flags 28 and 29, so neither the stops nor the goals can grow
// without moving their neighbours.
constexpr uint16_t kProgressWord = 152;
constexpr Field kOwnRaceCoverage = BitField(kProgressWord, 4, 0, 2, 3);
constexpr Field kOtherRaceCoverage = BitField(kProgressWord, 4, 2, 2, 3);
constexpr Field kFacilityWeeksLeft = BitField(kProgressWord, 4, 4, 4, 15);
constexpr Field kFacilityUnderConstruction = BitField(kProgressWord, 4, 8, 4, 12);
// Six bits could hold 63, but 52 is the limit, the same cap StartAutoAdvanceWithStops puts on its
// request.
constexpr Field kAutoAdvanceWeeks = BitField(kProgressWord, 4, 12, 6, 52);
constexpr uint32_t kAutoAdvanceStops = 5;
constexpr Field AutoAdvanceStopField(uint32_t k) { return BitField(kProgressWord, 4, int(18 + k), 1); }
constexpr Field kTalkRepeatCount = BitField(kProgressWord, 4, 23, 2, 3);
constexpr uint32_t kGameGoals = 3;
constexpr Field GameGoalField(uint32_t k) { return BitField(kProgressWord, 4, int(25 + k), 1); }
constexpr Field kFacilitySpotUpdatePending = BitField(kProgressWord, 4, 28, 1);
constexpr Field kNewFacilityToBePlaced = BitField(kProgressWord, 4, 29, 1);

// Bit 40 lies in the second word, at 156 + 4 = 160, as its bit 8. The subject ids begin at 216,
// which leaves 60 bytes here, so kEventDoneFlagCount must not exceed 480.
constexpr Field EventDoneField(uint32_t bit) { return BitField(uint16_t(156 + 4 * (bit / 32)), 4, int(bit % 32), 1); }

// Eight kinds of five 16-bit ids from 216.
constexpr uint32_t kSubjectSlots = 5;
// The value that marks a slot of each kind as empty. It is also the field's upper limit, so a slot
// can hold every id below it and the marker itself.
constexpr uint16_t kSubjectNone[kEventSubjectKinds] = {10000, 2400, 450, 2310, 238, 400, 222, 98};
// Each kind takes ten bytes: kind 2, slot 3 is at 216 + 20 + 6 = 242. Eight kinds end at 295, and
// the rotation steps start at 296.
constexpr Field SubjectField(uint32_t kind, uint32_t slot)
{
    return WordField(uint16_t(216 + 10 * kind + 2 * slot), 2, kSubjectNone[kind]);
}

// A plan takes 20 bytes, ten steps of two: plan 1, step 2 is at 296 + 20 + 4 = 320. The names
// start at 896, which leaves room for exactly 30 plans.
constexpr Field RotationStepField(uint32_t plan, uint32_t step)
{
    return WordField(uint16_t(296 + 20 * plan + 2 * step), 2);
}
constexpr RecordText RotationNameField(uint32_t plan) { return RecordText{uint16_t(896 + 27 * plan), 27}; }

// One byte per score, 0 to 100. The annual event context at 1740 leaves room for 34 scores.
constexpr Field PreferenceField(uint32_t k) { return WordField(uint16_t(1706 + k), 1, 100); }
constexpr Field kAnnualEventContext = WordField(1740, 1, 11);

constexpr uint32_t kMareSaleEntries = 10;
constexpr Field MareSaleEntryField(uint32_t k) { return WordField(uint16_t(2856 + 2 * k), 2, kBroodmareNone); }
// The price is kept in hundreds, so the limit of 999 stands for 99,900; GetMareSalePrice and
// SetMareSalePrice convert.
constexpr Field MareSalePriceField(uint32_t k) { return WordField(uint16_t(2876 + 2 * k), 2, 999); }

// The player's race-win flags of the graded-race positions 0..678, the win counts of the big
// races 21..42, the counts of honours 0..6 and the flags of honours 7..9.
constexpr uint32_t kRaceWinFlags = 679;
// The 679 flags need 22 words, bytes 2896 to 2983. The last one, 678, is bit 6 of the word at 2896
// + 4 * 21 = 2980.
constexpr Field RaceWinFlagField(uint32_t k) { return BitField(uint16_t(2896 + 4 * (k / 32)), 4, int(k % 32), 1); }
constexpr uint32_t kOverseasBigRaces = 22;
constexpr Field OverseasBigRaceWinField(uint32_t k) { return WordField(uint16_t(2984 + k), 1); }
constexpr uint32_t kHonourCounts = 7;
constexpr Field HonourCountField(uint32_t k) { return WordField(uint16_t(3027 + k), 1); }
constexpr uint32_t kHonourFlagBits = 3;
constexpr Field HonourFlagField(uint32_t bit) { return BitField(3034, 1, int(bit), 1); }

constexpr Field kLastTalkOwner = WordField(3036, 1, 238);
constexpr Field kLastTalkTopic = WordField(3037, 1, 17);
constexpr uint32_t kFirstImportedOwner = 48;
constexpr uint32_t kImportedOwners = 8;
constexpr uint32_t kCrownNameBytes = 10;
// Each owner takes 22 bytes, two names of ten bytes with an end byte each: owner 49, name 1 is at
// 3038 + 22 + 11 = 3071. The subtraction would wrap for an owner below 48, so callers check with
// IsImportedOwner first.
constexpr RecordText CrownNameField(uint32_t owner, uint32_t k)
{
    return RecordText{uint16_t(3038 + 22 * (owner - kFirstImportedOwner) + 11 * k), kCrownNameBytes + 1};
}
constexpr Field kLastOfferOwner = WordField(3214, 2);
constexpr Field kProposedClubOrganization = WordField(3216, 2);
constexpr uint32_t kHelpShownFlags = 128;
// Addressed byte by byte: bit 21 is bit 5 of byte 3222. The 128 flags fill 3220 to 3235, up to the
// facility report word.
constexpr Field HelpShownField(uint32_t bit) { return BitField(uint16_t(3220 + bit / 8), 1, int(bit % 8), 1); }

constexpr uint16_t kFacilityReportWord = 3236;
// Indexed by the report field number, so the entries must stay in that order. Their widths add up
// to 32: the word is full, and widening one field means taking bits from another.
constexpr Field kFacilityReport[kReportFields] = {
    BitField(kFacilityReportWord, 4, 0, 4),  BitField(kFacilityReportWord, 4, 4, 3),
    BitField(kFacilityReportWord, 4, 7, 3),  BitField(kFacilityReportWord, 4, 10, 2),
    BitField(kFacilityReportWord, 4, 12, 2), BitField(kFacilityReportWord, 4, 14, 4),
    BitField(kFacilityReportWord, 4, 18, 4), BitField(kFacilityReportWord, 4, 22, 1),
    BitField(kFacilityReportWord, 4, 23, 1), BitField(kFacilityReportWord, 4, 24, 4),
    BitField(kFacilityReportWord, 4, 28, 4),
};
constexpr uint32_t kWeeklyNotices = 6;
constexpr Field WeeklyNoticeField(uint32_t k) { return BitField(3240, 4, int(k), 1); }

// ---- The record board ---------------------------------------------------------------------

// A record's value and holder. The value is stored as (value - base) / unit, in one field or,
// where the block splits it, its low 16 bits in `low` and the bits from 16 on in `high`.
struct BoardEntry {
    Field low;
    Field high;  // width 0: not split
    // A stored 0 reads back as this value, so a cleared block shows a weight of 370 rather than 0
    // where the base is 370.
    uint32_t base;
    // Values between two steps are rounded down when stored: with base 370 and unit 2, 455 is kept
    // as 42 and reads back as 454.
    uint32_t unit;
    uint32_t max;  // the largest value, in the record's own units
    RecordText name;
};

// For a value stored as it is. The limit becomes the smaller of the argument and the field's own
// maximum, so the one range check in SetBoardValue also keeps the value inside its field.
constexpr BoardEntry Plain(Field value, RecordText name, uint32_t max = 0xFFFFFFFFu)
{
    return BoardEntry{value, Field{}, 0, 1, max < value.max ? max : value.max, name};
}
// For a 24-bit value: 1,000,000 is 0xF4240, so 0x4240 goes to the low word and 0x0F to the upper
// byte of highWord. The lower byte of highWord belongs to another record of the same board, so the
// word must never be written whole.
constexpr BoardEntry Split(uint16_t low, uint16_t highWord, RecordText name)
{
    return BoardEntry{WordField(low, 2), BitField(highWord, 2, 8, 8), 0, 1, 0xFFFFFF, name};
}

constexpr uint32_t kBestThree = 3;
// Values lie 4 bytes apart and names 19 bytes apart. The two lists interleave: both sets of values
// come first, at 1744 and 1756, then both sets of names, at 1788 and 1845.
constexpr BoardEntry EarningsEntry(uint16_t values, uint16_t names, uint32_t k)
{
    return Plain(WordField(uint16_t(values + 4 * k), 4), RecordText{uint16_t(names + 19 * k), 19});
}
constexpr BoardEntry BestThreeEntry(bool classEarnings, uint32_t k)
{
    return classEarnings ? EarningsEntry(1756, 1845, k) : EarningsEntry(1744, 1788, k);
}

constexpr RecordText HorseHolder(uint32_t k) { return RecordText{uint16_t(1902 + 19 * k), 19}; }
// Indexed by record number. Entries 6 and 7 hold 370 to 610 in steps of 2, entry 8 holds 48 to 79;
// the limits are in real units, not in stored ones.
constexpr BoardEntry kHorseBoard[kHorseRecords] = {
    Plain(WordField(1768, 2), HorseHolder(0), 311),
    Plain(WordField(1770, 2), HorseHolder(1), 311),
    Plain(WordField(1772, 2), HorseHolder(2), 311),
    Plain(WordField(1774, 2), HorseHolder(3), 311),
    Plain(WordField(1776, 2), HorseHolder(4), 311),
    Plain(WordField(1778, 2), HorseHolder(5), 311),
    BoardEntry{WordField(1780, 2), Field{}, 370, 2, 610, HorseHolder(6)},
    BoardEntry{WordField(1782, 2), Field{}, 370, 2, 610, HorseHolder(7)},
    BoardEntry{WordField(1784, 2), Field{}, 48, 1, 79, HorseHolder(8)},
    Plain(WordField(1786, 2), HorseHolder(9), 312),
};
// The lightest weight is beaten by going down, so a new game must start it at the top of its
// range: 370 + 2 * 120 = 610. Left at 0 it would read 370, the least value the record takes, and
// nothing could beat it.
constexpr uint32_t kLightestWeightReset = 120;  // stored: 610 kg

constexpr RecordText StallionHolder(uint32_t k) { return RecordText{uint16_t(2104 + 29 * k), 29}; }
// Entry 0 fits in the lower byte of the word at 2092 because it counts in fifties, 100 standing
// for 5000. The upper byte of that word is the high part of entry 2.
constexpr BoardEntry kStallionBoard[kStallionRecords] = {
    BoardEntry{BitField(2092, 2, 0, 8, 100), Field{}, 0, 50, 5000, StallionHolder(0)},
    Plain(WordField(2094, 2), StallionHolder(1)),
    Split(2096, 2092, StallionHolder(2)),
    Plain(WordField(2098, 2), StallionHolder(3)),
    Plain(WordField(2100, 2), StallionHolder(4)),
    Plain(WordField(2102, 2), StallionHolder(5)),
};

constexpr RecordText OwnerHolder(uint32_t k) { return RecordText{uint16_t(2290 + 17 * k), 17}; }
// Entries 0 and 3 share the word at 2288: the upper byte holds bits 16 to 23 of entry 0, the lower
// byte the whole of entry 3, which therefore stops at 255.
constexpr BoardEntry kOwnerBoard[kAnnualRecords] = {
    Split(2282, 2288, OwnerHolder(0)),
    Plain(WordField(2284, 2), OwnerHolder(1)),
    Plain(WordField(2286, 2), OwnerHolder(2)),
    Plain(BitField(2288, 2, 0, 8), OwnerHolder(3)),
};

constexpr RecordText BreederHolder(uint32_t k) { return RecordText{uint16_t(2380 + 17 * k), 17}; }
constexpr BoardEntry kBreederBoard[kAnnualRecords] = {
    Plain(WordField(2360, 4), BreederHolder(0)),
    Plain(WordField(2364, 4), BreederHolder(1)),
    Plain(WordField(2368, 4), BreederHolder(2)),
    Plain(WordField(2372, 4), BreederHolder(3)),
};
// Entry 0 has three bits, entries 1..3 two.
constexpr Field BreederSuffixField(uint32_t k)
{
    // Entry 0 is in bits 0 to 2 and the others start at bits 3, 5 and 7. Only entry 0 can hold the
    // value 4; SetBreederAnnualRecordSuffix deals with the difference.
    return k == 0 ? BitField(2376, 4, 0, 3, 4) : BitField(2376, 4, int(3 + 2 * (k - 1)), 2);
}

constexpr RecordText PayoutHorse(uint16_t offset) { return RecordText{offset, 29}; }
// Payouts are stored in tens, which is why the limit can be the full 32-bit range. A value that is
// not a multiple of ten loses its last digit.
constexpr BoardEntry kPayoutBoard[kPayoutRecords] = {
    BoardEntry{WordField(2448, 4), Field{}, 0, 10, 0xFFFFFFFFu, PayoutHorse(2472)},
    BoardEntry{WordField(2452, 4), Field{}, 0, 10, 0xFFFFFFFFu, PayoutHorse(2501)},
    BoardEntry{WordField(2456, 4), Field{}, 0, 10, 0xFFFFFFFFu, PayoutHorse(2530)},
    BoardEntry{WordField(2460, 4), Field{}, 0, 10, 0xFFFFFFFFu, PayoutHorse(2588)},
};
// Only records 2 and 3 name a second horse. An entry of size 0 means there is none, and
// PayoutHorseField tests for that.
constexpr RecordText kPayoutSecondHorse[kPayoutRecords] = {{}, {}, PayoutHorse(2559), PayoutHorse(2617)};
constexpr Field PayoutRaceField(uint32_t k) { return WordField(uint16_t(2464 + 2 * k), 2, 2384); }
// Record 1 keeps one place and record 3 two, each 0 to 2. A Field of width 0 marks a place the
// record does not have.
constexpr Field kPayoutPlace[kPayoutRecords][2] = {
    {Field{}, Field{}},
    {WordField(2646, 2, 2), Field{}},
    {Field{}, Field{}},
    {WordField(2648, 2, 2), WordField(2650, 2, 2)},
};
// Returned for a place a record does not keep. It lies outside the stored range 0 to 2, so it
// cannot be mistaken for one.
constexpr uint32_t kNoPlace = 18;

// These checks tie the end of a table to a fixed offset, in most cases the start of the next item.
// If a count or a name length changes, the build stops here instead of silently shifting the
// fields of existing saves.
static_assert(kFormOfAddress.offset + kFormOfAddress.size == 96);
static_assert(RotationNameField(kRotationPlans).offset == 1706);
static_assert(CrownNameField(kFirstImportedOwner + kImportedOwners, 0).offset == 3214);
static_assert(HorseHolder(kHorseRecords).offset == 2092 && StallionHolder(kStallionRecords).offset == 2278);
static_assert(OwnerHolder(kAnnualRecords).offset == 2358 && BreederHolder(kAnnualRecords).offset == 2448);

// ---- Helpers ------------------------------------------------------------------------------

uint32_t Read(const Field& f) { return ReadField(g_GameState, f); }
void Write(const Field& f, uint32_t v) { WriteField(g_GameState, f, v); }
// Used where the caller needs to know whether the value was taken: the functions here treat a
// result of 0 as a refusal. Write is for values that need no answer.
int Store(const Field& f, uint32_t v) { return StoreField(g_GameState, f, v); }
// Returns the new value, which AddMoney and IncPlayerFinishCount rely on for their milestone
// tests.
uint32_t Add(const Field& f, uint32_t n) { return AddToField(g_GameState, f, n); }
uint32_t Sub(const Field& f, uint32_t n) { return SubFromField(g_GameState, f, n); }
int Flag(const Field& f) { return int(Read(f)); }
// Any nonzero argument becomes 1, so a caller may pass a masked value such as 4 without it being
// judged against a one-bit field.
void SetFlag(const Field& f, int on) { Write(f, on ? 1 : 0); }
const char* Text(const RecordText& t) { return ReadText(g_GameState, t); }
int StoreText(const RecordText& t, const char* text) { return WriteText(g_GameState, t, text); }

// Steps a counter and wraps it to 0: a period of 12 becomes 13 % 13 = 0. Nothing is carried, so a
// week that wraps does not move the period on; the caller advances that itself.
uint32_t AdvanceMod(const Field& f, uint32_t modulus)
{
    const uint32_t v = (Read(f) + 1) % modulus;
    Write(f, v);
    return v;
}

// The inverse of SetBoardValue. It works in 64 bits because a loaded save can hold a stored payout
// whose tenfold exceeds 32 bits: 500,000,000 would give 5,000,000,000 and is returned as
// 4,294,967,295.
uint32_t GetBoardValue(const BoardEntry& e)
{
    uint64_t stored = Read(e.low);
    if (e.high.width) stored |= uint64_t(Read(e.high)) << 16;
    const uint64_t v = e.base + uint64_t(e.unit) * stored;
    return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(v);
}

int SetBoardValue(const BoardEntry& e, uint32_t v)
{
    // Both limits are checked before anything is written, so a refused value leaves the record as
    // it was. The lower check also keeps the subtraction below from wrapping.
    if (v < e.base || v > e.max) return 0;
    const uint32_t stored = (v - e.base) / e.unit;
    if (e.high.width) {
        Write(e.low, stored & 0xFFFF);
        Write(e.high, stored >> 16);
    } else {
        Write(e.low, stored);
    }
    return 1;
}

// Taking the table by reference lets N come from its type, so each board has its own bound without
// a separate count. A null result means no such record; the wrappers below turn it into 0 or an
// empty text.
template <size_t N>
const BoardEntry* Entry(const BoardEntry (&board)[N], uint32_t k)
{
    return k < N ? &board[k] : nullptr;
}

template <size_t N>
uint32_t BoardValue(const BoardEntry (&board)[N], uint32_t k)
{
    const BoardEntry* e = Entry(board, k);
    return e ? GetBoardValue(*e) : 0;
}

template <size_t N>
int SetBoardValueAt(const BoardEntry (&board)[N], uint32_t k, uint32_t v)
{
    const BoardEntry* e = Entry(board, k);
    return e ? SetBoardValue(*e, v) : 0;
}

template <size_t N>
const char* BoardName(const BoardEntry (&board)[N], uint32_t k)
{
    const BoardEntry* e = Entry(board, k);
    return e ? Text(e->name) : "";
}

template <size_t N>
int SetBoardName(const BoardEntry (&board)[N], uint32_t k, const char* name)
{
    const BoardEntry* e = Entry(board, k);
    return e ? StoreText(e->name, name) : 0;
}

// The top-three update of the total or class earnings.
void UpdateBestThree(bool classEarnings, uint32_t horse, uint32_t v)
{
    if (!IsDetailedDomesticHorseId(horse)) return;
    BoardEntry entries[kBestThree];
    for (uint32_t k = 0; k < kBestThree; ++k) entries[k] = BestThreeEntry(classEarnings, k);
    // The entries are kept in descending order, so the last one is the value to beat. An equal
    // value is not enough, and the earlier horse keeps its place.
    if (v <= GetBoardValue(entries[kBestThree - 1])) return;
    // A name longer than the field is never stored: the horse then takes no place either.
    const char* name = GetRaceHorseName(horse, 0);
    if (std::strlen(name) >= entries[0].name.size) return;
    // The board stores names and no horse ids, so a horse already listed is recognised by its name
    // alone. Without this search it could take two of the three places.
    uint32_t k = 0;
    while (k < kBestThree && std::strcmp(Text(entries[k].name), name) != 0) ++k;
    // A newcomer replaces the third entry, which the test above showed to be the smallest. The
    // sort then moves it up as far as it belongs.
    if (k == kBestThree) {
        k = kBestThree - 1;
        StoreText(entries[k].name, name);
    }
    SetBoardValue(entries[k], v);

    // Sorted by value, largest first, equal values keeping their order.
    uint32_t values[kBestThree], order[kBestThree];
    // The names are copied out before any are written back, because the loop at the end overwrites
    // the fields they come from. The 19 must equal the name size in EarningsEntry.
    char names[kBestThree][19];
    for (uint32_t i = 0; i < kBestThree; ++i) {
        values[i] = GetBoardValue(entries[i]);
        order[i] = i;
        std::memcpy(names[i], Text(entries[i].name), sizeof names[i]);
    }
    // The order array travels with the values and then tells where each came from. Values 500,
    // 300, 700 become 700, 500, 300 with order 2, 0, 1, so the names are written back from old
    // places 2, 0 and 1.
    MergeSortArray<uint32_t, uint32_t, uint16_t>(values, order, nullptr, kBestThree, 0, CompareUnsigned);
    for (uint32_t i = 0; i < kBestThree; ++i) {
        SetBoardValue(entries[i], values[i]);
        std::memcpy(g_GameState + entries[i].name.offset, names[order[i]], sizeof names[order[i]]);
    }
}

// Default rotation plans 0..8; 0xFFFF ends a plan.
struct DefaultPlan {
    const char* name;
    uint16_t steps[kRotationPlanSteps];
};
// Only ResetGameState reads this table. A loaded game brings its plans along in the block, so a
// change here reaches new games only.
const DefaultPlan kDefaultPlans[] = {
    {"古馬長距離ＧⅠ路線", {0x2E68, 0x4668, 0x6668, 0xD004, 0xA268, 0xAE60, 0xBE60, 0xCE60, 0xFFFF, 0xFFFF}},
    {"古馬中距離ＧⅠ路線", {0x3668, 0x5648, 0x6668, 0xD004, 0xA260, 0xAE60, 0xBE60, 0xCE60, 0xFFFF, 0xFFFF}},
    {"古馬マイルＧⅠ路線", {0x3E48, 0x4E60, 0x5A60, 0xD008, 0xAE48, 0xBA68, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
    {"古馬スプリントＧⅠ路線", {0x1668, 0x2268, 0x3270, 0xD008, 0x9268, 0x9E60, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
    {"古馬ダートＧⅠ路線", {0x1E60, 0x2FD8, 0x67D8, 0xD008, 0x9FD8, 0xBE40, 0xCFD8, 0xFFFF, 0xFFFF, 0xFFFF}},
    {"４歳牡馬クラシック路線", {0x2660, 0x3E60, 0x5660, 0xD008, 0x9A68, 0xAA68, 0xCE60, 0xFFFF, 0xFFFF, 0xFFFF}},
    {"４歳牝馬クラシック路線", {0x2648, 0x3A68, 0x5260, 0xD008, 0x9668, 0xA668, 0xB668, 0xFFFF, 0xFFFF, 0xFFFF}},
    {"欧州３冠路線", {0x2660, 0x3E60, 0x58F8, 0x7438, 0x9DB8, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
    {"米国３冠路線", {0x2660, 0x4498, 0x4C98, 0x5818, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
};

// The last 0-based day of each birthday month.
constexpr uint8_t kLastBirthdayDay[12] = {30, 28, 30, 29, 30, 29, 30, 30, 29, 30, 29, 30};

}  // namespace

// ---- The block ------------------------------------------------------------------------------

void ResetGameState()
{
    // The clearing must come first, since the setters below write into the block. Whatever they do
    // not touch, such as the counters, accounts and event flags, starts at 0 because of it.
    std::memset(g_GameState, 0, sizeof g_GameState);
    SetMoney(200000);
    ResetPlayerOwner();
    ResetClubOwner();
    ClearPlayerCrownNames();
    ClearClubCrownNames();
    SetLastTalkOwner(238);
    SetLastTalkTopic(0);
    SetTalkRepeatCount(0);
    // Zero is an ordinary id for a subject slot, so after the clearing every slot has to be set to
    // its kind's empty marker.
    ClearEventSubjectSlots();
    for (uint32_t plan = 0; plan < kRotationPlans; ++plan) {
        // Every plan is cleared first, which gives plans without a default the placeholder name
        // and steps of 0xFFFF. Left at 0, the steps would not read as ended.
        ClearRotationPlan(plan);
        if (plan < std::size(kDefaultPlans)) {
            SetRotationPlanName(plan, kDefaultPlans[plan].name);
            for (uint32_t step = 0; step < kRotationPlanSteps; ++step)
                SetRotationPlanStep(plan, step, kDefaultPlans[plan].steps[step]);
        }
    }
    SetOwnRaceCoverage(0);
    SetOtherRaceCoverage(3);
    // The options as a new game has them; the audio players follow when a game starts.
    SetFlag(kMusicOn, 1);
    SetFlag(kSoundEffectsOn, 1);
    SetQuitRequested(0);
    SetJustLoaded(0);
    SetWindowAnimationOn(1);
    SetRacePreviewOn(1);
    SetMonthlyReportOn(1);
    SetNewspaperMode(0);
    // Scores 19 to 22 start at 20, the others at 50. The setter also calls SetPlayerPrefField for
    // each score, which a direct write would skip.
    for (uint32_t k = 0; k < kPreferenceScores; ++k) SetPlayerPreferenceScore(k, k >= 19 && k <= 22 ? 20 : 50);
    // Writes the stored form directly: 120, not 610. SetHorseRecordValue would take the weight
    // itself.
    Write(kHorseBoard[kLightestBodyWeight].low, kLightestWeightReset);
}

// The source must hold kGameStateSize bytes; null leaves the current game untouched. Values are
// taken over unchecked, which is why several readers below guard against numbers outside their
// range. The sound options arrive only as bits, and ReapplySoundOptions hands them to the audio
// system.
void LoadGameStateImage(const void* source)
{
    if (source) std::memcpy(g_GameState, source, kGameStateSize);
}

// The destination needs room for kGameStateSize bytes. It is returned unchanged, so a null goes in
// and comes out without a copy.
void* SaveGameStateImage(void* destination)
{
    if (destination) std::memcpy(destination, g_GameState, kGameStateSize);
    return destination;
}

// A view of the live block, not a snapshot: the pointer stays valid, but the bytes change with
// every setter.
const uint8_t* GameStateBytes() { return g_GameState; }

// ---- Money, counters and accounts -----------------------------------------------------------

uint32_t GetMoney() { return Read(kMoney); }
int SetMoney(uint32_t money) { return Store(kMoney, money); }

// Only this path tests the money milestones; SetMoney changes the balance without a chronology
// entry.
uint32_t AddMoney(uint32_t n)
{
    const uint32_t money = Add(kMoney, n);
    // The test is strictly above 1,000,000. The milestone flag keeps the entry from being written
    // again when the money falls below the line and later passes it once more.
    if (money > 1000000 && !IsChronologyMilestoneDone(7)) {
        AddChronologyMoneyMilestone();
        SetChronologyMilestoneDone(7);
    }
    // The money stops at 9,999,999, so this milestone stays out of reach; the test is kept.
    if (money > 10000000 && !IsChronologyMilestoneDone(8)) {
        AddChronologyMoneyAbove10000000();
        SetChronologyMilestoneDone(8);
    }
    return money;
}

uint32_t SubMoney(uint32_t n) { return Sub(kMoney, n); }

uint32_t GetPlayerFinishCount(uint32_t k) { return k < kFinishKinds ? Read(FieldAt(kPlayerFinishCount, 4, k)) : 0; }
int SetPlayerFinishCount(uint32_t k, uint32_t count)
{
    return k < kFinishKinds ? Store(FieldAt(kPlayerFinishCount, 4, k), count) : 0;
}

uint32_t IncPlayerFinishCount(uint32_t k)
{
    if (k >= kFinishKinds) return 0;
    const uint32_t count = Add(FieldAt(kPlayerFinishCount, 4, k), 1);
    // Only counter 0 leads to chronology entries, and only when it is raised here;
    // SetPlayerFinishCount passes the marks silently.
    if (k == 0) {
        if (count == 100 && !IsChronologyMilestoneDone(3)) {
            AddChronologyHundredthWin();
            SetChronologyMilestoneDone(3);
        } else if (count >= 1000 && count % 1000 == 0) {
            // Passes which thousand was reached, 3 for 3000 wins. This needs no milestone flag: a
            // count equals a given thousand once on its way up, and at the limit of 99999 the
            // remainder is 999.
            AddChronologyThousandthWin(count / 1000);
        }
    }
    return count;
}

uint32_t SumPlayerFinishCount()
{
    uint32_t sum = 0;
    for (uint32_t k = 0; k < kFinishKinds; ++k) sum += GetPlayerFinishCount(k);
    return sum;
}

uint32_t GetClubFinishCount(uint32_t k) { return k < kFinishKinds ? Read(FieldAt(kClubFinishCount, 4, k)) : 0; }
int SetClubFinishCount(uint32_t k, uint32_t count)
{
    return k < kFinishKinds ? Store(FieldAt(kClubFinishCount, 4, k), count) : 0;
}
uint32_t IncClubFinishCount(uint32_t k) { return k < kFinishKinds ? Add(FieldAt(kClubFinishCount, 4, k), 1) : 0; }

uint32_t GetSavedRandomSeed() { return Read(kSavedRandomSeed); }
void SetSavedRandomSeed(uint32_t seed) { Write(kSavedRandomSeed, seed); }

uint32_t GetGameYearCounter() { return Read(kGameYearCounter); }
void SetGameYearCounter(uint32_t value) { Write(kGameYearCounter, value); }
uint32_t IncGameYearCounter() { return Add(kGameYearCounter, 1); }

const char* GetPlayerFormOfAddress() { return Text(kFormOfAddress); }
int SetPlayerFormOfAddress(const char* text) { return StoreText(kFormOfAddress, text); }

uint32_t GetPrizeTotalJapan() { return Read(kPrizeTotalJapan); }
int SetPrizeTotalJapan(uint32_t v) { return Store(kPrizeTotalJapan, v); }
uint32_t AddPrizeTotalJapan(uint32_t n) { return Add(kPrizeTotalJapan, n); }
uint32_t GetPrizeTotalUsa() { return Read(kPrizeTotalUsa); }
int SetPrizeTotalUsa(uint32_t v) { return Store(kPrizeTotalUsa, v); }
uint32_t AddPrizeTotalUsa(uint32_t n) { return Add(kPrizeTotalUsa, n); }
uint32_t GetPrizeTotalEurope() { return Read(kPrizeTotalEurope); }
int SetPrizeTotalEurope(uint32_t v) { return Store(kPrizeTotalEurope, v); }
uint32_t AddPrizeTotalEurope(uint32_t n) { return Add(kPrizeTotalEurope, n); }

// The number in MonthlyAccount picks the account, and each of the eleven groups below must use its
// own. The accounts fill bytes 108 to 151, right up to the progress word, so a twelfth would not
// fit. These functions touch only the account; the money is changed separately.
uint32_t GetMonthlyTravelCost() { return Read(MonthlyAccount(0)); }
int SetMonthlyTravelCost(uint32_t v) { return Store(MonthlyAccount(0), v); }
uint32_t AddMonthlyTravelCost(uint32_t n) { return Add(MonthlyAccount(0), n); }
void ClearMonthlyTravelCost() { Write(MonthlyAccount(0), 0); }
uint32_t GetMonthlyYoungHorseSales() { return Read(MonthlyAccount(1)); }
int SetMonthlyYoungHorseSales(uint32_t v) { return Store(MonthlyAccount(1), v); }
uint32_t AddMonthlyYoungHorseSales(uint32_t n) { return Add(MonthlyAccount(1), n); }
void ClearMonthlyYoungHorseSales() { Write(MonthlyAccount(1), 0); }
uint32_t GetMonthlyMareSales() { return Read(MonthlyAccount(2)); }
int SetMonthlyMareSales(uint32_t v) { return Store(MonthlyAccount(2), v); }
uint32_t AddMonthlyMareSales(uint32_t n) { return Add(MonthlyAccount(2), n); }
void ClearMonthlyMareSales() { Write(MonthlyAccount(2), 0); }
uint32_t GetMonthlyStallionSales() { return Read(MonthlyAccount(3)); }
int SetMonthlyStallionSales(uint32_t v) { return Store(MonthlyAccount(3), v); }
uint32_t AddMonthlyStallionSales(uint32_t n) { return Add(MonthlyAccount(3), n); }
void ClearMonthlyStallionSales() { Write(MonthlyAccount(3), 0); }
uint32_t GetMonthlyYoungHorsePurchases() { return Read(MonthlyAccount(4)); }
int SetMonthlyYoungHorsePurchases(uint32_t v) { return Store(MonthlyAccount(4), v); }
uint32_t AddMonthlyYoungHorsePurchases(uint32_t n) { return Add(MonthlyAccount(4), n); }
void ClearMonthlyYoungHorsePurchases() { Write(MonthlyAccount(4), 0); }
uint32_t GetMonthlyMarePurchases() { return Read(MonthlyAccount(5)); }
int SetMonthlyMarePurchases(uint32_t v) { return Store(MonthlyAccount(5), v); }
uint32_t AddMonthlyMarePurchases(uint32_t n) { return Add(MonthlyAccount(5), n); }
void ClearMonthlyMarePurchases() { Write(MonthlyAccount(5), 0); }
uint32_t GetMonthlyStallionPurchases() { return Read(MonthlyAccount(6)); }
int SetMonthlyStallionPurchases(uint32_t v) { return Store(MonthlyAccount(6), v); }
uint32_t AddMonthlyStallionPurchases(uint32_t n) { return Add(MonthlyAccount(6), n); }
void ClearMonthlyStallionPurchases() { Write(MonthlyAccount(6), 0); }
uint32_t GetMonthlyStudFeeIncome() { return Read(MonthlyAccount(7)); }
int SetMonthlyStudFeeIncome(uint32_t v) { return Store(MonthlyAccount(7), v); }
uint32_t AddMonthlyStudFeeIncome(uint32_t n) { return Add(MonthlyAccount(7), n); }
void ClearMonthlyStudFeeIncome() { Write(MonthlyAccount(7), 0); }
uint32_t GetMonthlyStudFeeCost() { return Read(MonthlyAccount(8)); }
int SetMonthlyStudFeeCost(uint32_t v) { return Store(MonthlyAccount(8), v); }
uint32_t AddMonthlyStudFeeCost(uint32_t n) { return Add(MonthlyAccount(8), n); }
void ClearMonthlyStudFeeCost() { Write(MonthlyAccount(8), 0); }
uint32_t GetMonthlyBuildingCost() { return Read(MonthlyAccount(9)); }
int SetMonthlyBuildingCost(uint32_t v) { return Store(MonthlyAccount(9), v); }
uint32_t AddMonthlyBuildingCost(uint32_t n) { return Add(MonthlyAccount(9), n); }
void ClearMonthlyBuildingCost() { Write(MonthlyAccount(9), 0); }
uint32_t GetMonthlyOtherIncome() { return Read(MonthlyAccount(10)); }
int SetMonthlyOtherIncome(uint32_t v) { return Store(MonthlyAccount(10), v); }
uint32_t AddMonthlyOtherIncome(uint32_t n) { return Add(MonthlyAccount(10), n); }
void ClearMonthlyOtherIncome() { Write(MonthlyAccount(10), 0); }

// ---- The calendar word ------------------------------------------------------------------------

uint32_t GetCurrentPeriod() { return Read(kPeriod); }
int SetCurrentPeriod(uint32_t v) { return Store(kPeriod, v); }
void AdvancePeriod() { AdvanceMod(kPeriod, 13); }
uint32_t GetCurrentWeek() { return Read(kWeek); }
int SetCurrentWeek(uint32_t v) { return Store(kWeek, v); }
void AdvanceWeek() { AdvanceMod(kWeek, 4); }
uint32_t GetWeekPhase() { return Read(kPhase); }
int SetWeekPhase(uint32_t v) { return Store(kPhase, v); }
void AdvanceWeekPhase() { AdvanceMod(kPhase, 3); }
uint32_t GetBirthdayMonth() { return Read(kBirthdayMonth); }
int SetBirthdayMonth(uint32_t v) { return Store(kBirthdayMonth, v); }
uint32_t GetBirthdayDay() { return Read(kBirthdayDay); }

// The limit depends on the stored month, so the month must be set before the day. The day counts
// from 0: month 1 accepts up to 28, the 29th. Setting the month later does not check the day
// again.
int SetBirthdayDay(uint32_t v)
{
    const uint32_t month = GetBirthdayMonth();
    // The month field has four bits and can read 12 to 15 after loading a bad save, which would
    // index past the table.
    if (month >= 12 || v > kLastBirthdayDay[month]) return 0;
    return Store(kBirthdayDay, v);
}

uint32_t GetClubOrganization() { return Read(kClubOrganization); }
int SetClubOrganization(uint32_t v) { return Store(kClubOrganization, v); }
uint32_t GetSelectedSpecialPerson() { return Read(kSpecialPerson); }
int SetSelectedSpecialPerson(uint32_t v) { return Store(kSpecialPerson, v); }
int IsMusicOn() { return Flag(kMusicOn); }

// Stores the option and applies it at once, so the saved bit and the player's state agree.
void SetMusicOn(int on)
{
    SetFlag(kMusicOn, on);
    g_AudioSystem.SetBgmEnabled(on ? 1 : 0);
}

int IsSoundEffectsOn() { return Flag(kSoundEffectsOn); }

void SetSoundEffectsOn(int on)
{
    SetFlag(kSoundEffectsOn, on);
    // Without a sound device the option is kept, but nothing can play.
    g_AudioSystem.soundEnabled = on && g_AudioSystem.soundDevice ? 1 : 0;
}

// Feeds the stored options back through their setters. It is needed after LoadGameStateImage or
// ResetGameState, since both change only the bits in the block and leave the audio system as it
// was.
void ReapplySoundOptions()
{
    SetSoundEffectsOn(IsSoundEffectsOn());
    SetMusicOn(IsMusicOn());
}

int IsQuitRequested() { return Flag(kQuitRequested); }
void SetQuitRequested(int on) { SetFlag(kQuitRequested, on); }
int IsJustLoaded() { return Flag(kJustLoaded); }
void SetJustLoaded(int on) { SetFlag(kJustLoaded, on); }
int IsWindowAnimationOn() { return Flag(kWindowAnimationOn); }
void SetWindowAnimationOn(int on) { SetFlag(kWindowAnimationOn, on); }
int IsRacePreviewOn() { return Flag(kRacePreviewOn); }
void SetRacePreviewOn(int on) { SetFlag(kRacePreviewOn, on); }
int IsMonthlyReportOn() { return Flag(kMonthlyReportOn); }
void SetMonthlyReportOn(int on) { SetFlag(kMonthlyReportOn, on); }
uint32_t GetNewspaperMode() { return Read(kNewspaperMode); }
void SetNewspaperMode(uint32_t v) { Write(kNewspaperMode, v); }

// ---- The progress word ------------------------------------------------------------------------

uint32_t GetOwnRaceCoverage() { return Read(kOwnRaceCoverage); }
int SetOwnRaceCoverage(uint32_t v) { return Store(kOwnRaceCoverage, v); }
uint32_t GetOtherRaceCoverage() { return Read(kOtherRaceCoverage); }
int SetOtherRaceCoverage(uint32_t v) { return Store(kOtherRaceCoverage, v); }
uint32_t GetFacilityWeeksLeft() { return Read(kFacilityWeeksLeft); }
int SetFacilityWeeksLeft(uint32_t v) { return Store(kFacilityWeeksLeft, v); }
uint32_t DecFacilityWeeksLeft() { return Sub(kFacilityWeeksLeft, 1); }
uint32_t GetFacilityUnderConstruction() { return Read(kFacilityUnderConstruction); }
int SetFacilityUnderConstruction(uint32_t v) { return Store(kFacilityUnderConstruction, v); }
int IsFacilitySpotUpdatePending() { return Flag(kFacilitySpotUpdatePending); }
void SetFacilitySpotUpdatePending(int on) { SetFlag(kFacilitySpotUpdatePending, on); }
int IsNewFacilityToBePlaced() { return Flag(kNewFacilityToBePlaced); }
void SetNewFacilityToBePlaced(int on) { SetFlag(kNewFacilityToBePlaced, on); }
uint32_t GetAutoAdvanceWeeks() { return Read(kAutoAdvanceWeeks); }
int SetAutoAdvanceWeeks(uint32_t v) { return Store(kAutoAdvanceWeeks, v); }
uint32_t DecAutoAdvanceWeeks() { return Sub(kAutoAdvanceWeeks, 1); }
int IsAutoAdvanceActive() { return GetAutoAdvanceWeeks() != 0 ? 1 : 0; }
// An option number past the last stop reads as off.
int IsAutoAdvanceStopOn(uint32_t option) { return option < kAutoAdvanceStops ? Flag(AutoAdvanceStopField(option)) : 0; }

void SetAutoAdvanceStopOn(uint32_t option, int on)
{
    if (option < kAutoAdvanceStops) SetFlag(AutoAdvanceStopField(option), on);
}

// Works out how many weeks to run: the request, at most 52, shortened to the nearest week whose
// stop option is on. The stops must already be set, and the result is stored as the countdown.
uint32_t StartAutoAdvanceWithStops(uint32_t weeks)
{
    const uint32_t w = GetCurrentWeekIndex();
    uint32_t b = MinUInt(weeks, 52);
    // The weeks left until the stop's week, this year or, once it is past, next year.
    auto limit = [&](bool beforeIt, uint32_t stopWeek) { b = MinUInt(b, (beforeIt ? stopWeek : stopWeek + 52) - w); };
    // In week 45 the stop at 30 has passed, giving 30 + 52 - 45 = 37 weeks, while the stop at 50
    // gives 5, so 5 wins. Standing exactly on a stop's week counts as past it and allows a full
    // 52, so a run can start there.
    if (IsAutoAdvanceStopOn(kStopBeforeWeek30)) limit(w < 30, 30);
    if (IsAutoAdvanceStopOn(kStopBeforeWeek50)) limit(w < 50, 50);
    if (IsAutoAdvanceStopOn(kStopBeforeWeek39)) limit(w < 39, 39);
    if (IsAutoAdvanceStopOn(kStopBeforeWeek51)) limit(w <= 50, 51);
    // One option covers two weeks, and the nearer one decides: in week 20, week 17 is 49 weeks
    // away and week 22 only 2.
    if (IsAutoAdvanceStopOn(kStopBeforeWeeks17And22)) {
        limit(w <= 16, 17);
        limit(w < 22, 22);
    }
    SetAutoAdvanceWeeks(b);
    // Reads the countdown back, so the caller gets what was really stored.
    return GetAutoAdvanceWeeks();
}

void CancelAutoAdvance()
{
    CloseAutoAdvancePanel();
    // A countdown of 0 is what makes IsAutoAdvanceActive report 0; from here on, changes to the
    // preference scores count again.
    SetAutoAdvanceWeeks(0);
    WaitButtonsReleased(g_MainWindowHandle);
}

uint32_t GetTalkRepeatCount() { return Read(kTalkRepeatCount); }
int SetTalkRepeatCount(uint32_t v) { return Store(kTalkRepeatCount, v); }
uint32_t IncTalkRepeatCount() { return Add(kTalkRepeatCount, 1); }
// An unknown goal counts as achieved, unlike most index checks here, which answer 0.
int IsGameGoalAchieved(uint32_t k) { return k < kGameGoals ? Flag(GameGoalField(k)) : 1; }

void SetGameGoalAchieved(uint32_t k, int on)
{
    if (k < kGameGoals) SetFlag(GameGoalField(k), on);
}

int IsFacilityUnderConstruction(uint32_t type)
{
    // In the first three weeks of year 0 types 1 and 2 report as being built, whatever the stored
    // construction says.
    if ((type == 1 || type == 2) && GetGameYearCounter() == 0 && GetCurrentWeekIndex() < 3) return 1;
    // Once the spot update is pending, no type reports as under construction, even though the
    // stored number is still there.
    if (IsFacilitySpotUpdatePending()) return 0;
    // Types 1 and 2 share the stored number 1: with 1 stored, both answer 1, and type 3 answers 0.
    return GetFacilityUnderConstruction() == (type == 2 ? 1 : type) ? 1 : 0;
}

// ---- The player's race wins and honours ------------------------------------------------------

uint32_t GetRaceWinFlag(uint32_t k) { return k < kRaceWinFlags ? Read(RaceWinFlagField(k)) : 0; }
void SetRaceWinFlag(uint32_t k, uint32_t flag)
{
    if (k < kRaceWinFlags) Write(RaceWinFlagField(k), flag ? 1 : 0);
}
uint32_t GetOverseasBigRaceWins(uint32_t k) { return k < kOverseasBigRaces ? Read(OverseasBigRaceWinField(k)) : 0; }
uint32_t IncOverseasBigRaceWins(uint32_t k) { return k < kOverseasBigRaces ? Add(OverseasBigRaceWinField(k), 1) : 0; }
uint32_t GetHonourCountValue(uint32_t k) { return k < kHonourCounts ? Read(HonourCountField(k)) : 0; }
uint32_t IncHonourCountValue(uint32_t k) { return k < kHonourCounts ? Add(HonourCountField(k), 1) : 0; }
uint32_t GetHonourFlag(uint32_t bit) { return bit < kHonourFlagBits ? Read(HonourFlagField(bit)) : 0; }
void SetHonourFlag(uint32_t bit, uint32_t flag)
{
    if (bit < kHonourFlagBits) Write(HonourFlagField(bit), flag ? 1 : 0);
}

// ---- The week's weather ---------------------------------------------------------------------

namespace {

// Both parts must be checked separately, because area 0 with day 3 would otherwise land on the
// same byte as area 1 with day 0.
bool ValidAreaDay(uint32_t area, uint32_t day) { return area < kWeatherAreas && day < kWeatherDays; }
uint32_t AreaDay(uint32_t area, uint32_t day) { return 3 * area + day; }

uint32_t GetGoing(const Field& f, uint32_t area, uint32_t day)
{
    // The areas 6..8 keep one going, on day 1.
    if (!ValidAreaDay(area, day) || (area >= 6 && day != 1)) return 0;
    return Read(FieldAt(f, 1, AreaDay(area, day)));
}

// Accepts all three days for every area, but for areas 6 to 8 only day 1 can be read back through
// GetGoing.
int SetGoing(const Field& f, uint32_t area, uint32_t day, uint32_t v)
{
    return ValidAreaDay(area, day) ? Store(FieldAt(f, 1, AreaDay(area, day)), v) : 0;
}

}  // namespace

// Unlike the going, the weather is readable for all three days in all nine areas.
uint32_t GetAreaWeather(uint32_t area, uint32_t day)
{
    return ValidAreaDay(area, day) ? Read(FieldAt(kWeather, 1, AreaDay(area, day))) : 0;
}

int SetAreaWeather(uint32_t area, uint32_t day, uint32_t v)
{
    return ValidAreaDay(area, day) ? Store(FieldAt(kWeather, 1, AreaDay(area, day)), v) : 0;
}

uint32_t GetAreaTurfGoing(uint32_t area, uint32_t day) { return GetGoing(kTurfGoing, area, day); }
int SetAreaTurfGoing(uint32_t area, uint32_t day, uint32_t v) { return SetGoing(kTurfGoing, area, day, v); }
uint32_t GetAreaDirtGoing(uint32_t area, uint32_t day) { return GetGoing(kDirtGoing, area, day); }
int SetAreaDirtGoing(uint32_t area, uint32_t day, uint32_t v) { return SetGoing(kDirtGoing, area, day, v); }

namespace {
using GoingGetter = uint32_t (*)(uint32_t, uint32_t);
using GoingSetter = int (*)(uint32_t, uint32_t, uint32_t);
// Indexed by surface, 0 for turf and 1 for dirt. Both tables must keep the same order, or a going
// would be written to one surface and read from the other.
constexpr GoingGetter kGoingGetters[2] = {GetAreaTurfGoing, GetAreaDirtGoing};
constexpr GoingSetter kGoingSetters[2] = {SetAreaTurfGoing, SetAreaDirtGoing};
}  // namespace

uint32_t GetAreaGoing(uint32_t area, uint32_t day, uint32_t surface)
{
    return surface < 2 ? kGoingGetters[surface](area, day) : 0;
}

int SetAreaGoing(uint32_t area, uint32_t day, uint32_t surface, uint32_t v)
{
    return surface < 2 ? kGoingSetters[surface](area, day, v) : 0;
}

// ---- Events -----------------------------------------------------------------------------------

void SetEventDoneFlag(uint32_t bit, int on)
{
    if (bit < kEventDoneFlagCount) SetFlag(EventDoneField(bit), on);
}

int IsEventDoneFlag(uint32_t bit) { return bit < kEventDoneFlagCount ? Flag(EventDoneField(bit)) : 0; }

// For an unknown kind the answer is 0xFFFF, the same value GetEventSubject gives, so
// IsEventSubjectEmpty reports such a slot as empty.
uint32_t GetEventSubjectNone(uint32_t kind) { return kind < kEventSubjectKinds ? kSubjectNone[kind] : 0xFFFF; }

int SetEventSubject(uint32_t kind, uint32_t slot, uint32_t id)
{
    return kind < kEventSubjectKinds && slot < kSubjectSlots ? Store(SubjectField(kind, slot), id) : 0;
}

void ClearEventSubject(uint32_t kind, uint32_t slot)
{
    if (kind < kEventSubjectKinds && slot < kSubjectSlots) Write(SubjectField(kind, slot), kSubjectNone[kind]);
}

// A slot past the fifth reads as the kind's empty marker, so a loop that runs too far sees empty
// slots and no false ids.
uint32_t GetEventSubject(uint32_t kind, uint32_t slot)
{
    if (kind >= kEventSubjectKinds) return 0xFFFF;
    return slot < kSubjectSlots ? Read(SubjectField(kind, slot)) : kSubjectNone[kind];
}

int IsEventSubjectEmpty(uint32_t kind, uint32_t slot)
{
    // Compares with >= so that a number above the marker, which a loaded block can hold, also
    // counts as empty and is not used as an id.
    return GetEventSubject(kind, slot) >= GetEventSubjectNone(kind) ? 1 : 0;
}

void ClearEventSubjectSlots()
{
    for (uint32_t kind = 0; kind < kEventSubjectKinds; ++kind)
        for (uint32_t slot = 0; slot < kSubjectSlots; ++slot) ClearEventSubject(kind, slot);
    // 239 is above 238, the largest owner kLastTalkOwner takes, and 7 is above 5, the largest
    // organization kClubOrganization takes. Neither can match a value stored in those fields.
    SetLastOfferOwner(239);
    SetProposedClubOrganization(7);
}

uint32_t GetAnnualEventContext() { return Read(kAnnualEventContext); }
int SetAnnualEventContext(uint32_t v) { return Store(kAnnualEventContext, v); }
uint32_t GetLastTalkOwner() { return Read(kLastTalkOwner); }
int SetLastTalkOwner(uint32_t owner) { return Store(kLastTalkOwner, owner); }
uint32_t GetLastTalkTopic() { return Read(kLastTalkTopic); }
int SetLastTalkTopic(uint32_t topic) { return Store(kLastTalkTopic, topic); }
uint32_t GetLastOfferOwner() { return Read(kLastOfferOwner); }
void SetLastOfferOwner(uint32_t owner) { Write(kLastOfferOwner, owner); }
uint32_t GetProposedClubOrganization() { return Read(kProposedClubOrganization); }
void SetProposedClubOrganization(uint32_t organization) { Write(kProposedClubOrganization, organization); }

// ---- Plans, preferences, sales, trophies, notices ---------------------------------------------

uint32_t GetRotationPlanStep(uint32_t plan, uint32_t step)
{
    // The same 0xFFFF that ends a plan, so code reading step by step stops at the end of a full
    // plan as well.
    return plan < kRotationPlans && step < kRotationPlanSteps ? Read(RotationStepField(plan, step)) : 0xFFFF;
}

int SetRotationPlanStep(uint32_t plan, uint32_t step, uint32_t code)
{
    return plan < kRotationPlans && step < kRotationPlanSteps ? Store(RotationStepField(plan, step), code) : 0;
}

const char* GetRotationPlanName(uint32_t plan) { return plan < kRotationPlans ? Text(RotationNameField(plan)) : ""; }

int SetRotationPlanName(uint32_t plan, const char* name)
{
    return plan < kRotationPlans ? StoreText(RotationNameField(plan), name) : 0;
}

// Writes the placeholder name and ends the plan at every step, not just the first, so that a step
// set later is not followed by leftovers of the old plan.
void ClearRotationPlan(uint32_t plan)
{
    if (plan >= kRotationPlans) return;
    SetRotationPlanName(plan, "未登録");
    for (uint32_t step = 0; step < kRotationPlanSteps; ++step) SetRotationPlanStep(plan, step, 0xFFFF);
}

uint32_t GetPlayerPreferenceScore(uint32_t k) { return k < kPreferenceScores ? Read(PreferenceField(k)) : 0; }

int SetPlayerPreferenceScore(uint32_t k, uint32_t v)
{
    // The owner preferences are updated only after the score was stored. A refused score changes
    // neither side.
    if (k >= kPreferenceScores || !Store(PreferenceField(k), v)) return 0;
    SetPlayerPrefField(k);
    return 1;
}

uint32_t AddPlayerPreferenceScore(uint32_t k, uint32_t n)
{
    if (k >= kPreferenceScores) return 0;
    // During an auto-advance the scores stand still and the current one is returned.
    // SetPlayerPreferenceScore has no such check.
    if (IsAutoAdvanceActive()) return GetPlayerPreferenceScore(k);
    const uint32_t v = Add(PreferenceField(k), n);
    SetPlayerPrefField(k);
    return v;
}

// The counterpart of AddPlayerPreferenceScore, with the same rules: frozen during an auto-advance,
// and the owner preferences updated after the change.
uint32_t SubPlayerPreferenceScore(uint32_t k, uint32_t n)
{
    if (k >= kPreferenceScores) return 0;
    if (IsAutoAdvanceActive()) return GetPlayerPreferenceScore(k);
    const uint32_t v = Sub(PreferenceField(k), n);
    SetPlayerPrefField(k);
    return v;
}

uint32_t GetMareSaleEntry(uint32_t k) { return k < kMareSaleEntries ? Read(MareSaleEntryField(k)) : kBroodmareNone; }

int SetMareSaleEntry(uint32_t k, uint32_t broodmare)
{
    return k < kMareSaleEntries ? Store(MareSaleEntryField(k), broodmare) : 0;
}

uint32_t GetMareSalePrice(uint32_t k) { return k < kMareSaleEntries ? Read(MareSalePriceField(k)) * 100 : 0; }

int SetMareSalePrice(uint32_t k, uint32_t price)
{
    // Rounds down to hundreds: 12,345 is stored as 123 and reads back as 12,300. The limit is
    // tested on the full price, since 99,950 would otherwise divide to 999 and be accepted.
    return k < kMareSaleEntries && price <= 99900 ? Store(MareSalePriceField(k), price / 100) : 0;
}

namespace {
// Owners 48 to 55 with name 0 or 1. CrownNameField does no checking of its own, so every use must
// pass through here first.
bool IsImportedOwner(uint32_t owner, uint32_t k)
{
    return owner >= kFirstImportedOwner && owner < kFirstImportedOwner + kImportedOwners && k < 2;
}
}  // namespace

const char* GetImportedOwnerCrownName(uint32_t owner, uint32_t k)
{
    if (!IsImportedOwner(owner, k)) return "";
    // Copied within the field's 10 bytes, cut on a character boundary: a damaged save's field
    // without its end would otherwise run on into the next one.
    static TextRing<4, kCrownNameBytes + 1> ring;
    // The ring is declared with four buffers, so a returned name holds only until later calls come
    // round to its buffer. Copy it to keep it.
    char* text = ring.Next();
    StrCopyN(text, Text(CrownNameField(owner, k)), kCrownNameBytes);
    return text;
}

int SetImportedOwnerCrownName(uint32_t owner, uint32_t k, const char* text)
{
    if (!IsImportedOwner(owner, k)) return 0;
    // At most 10 bytes, cut before a character that would not fit whole, and always ended.
    char cut[kCrownNameBytes + 1];
    // A null text is taken as empty. Cutting first means that a long name is shortened and not
    // refused, since ten bytes and the end byte just fill the field.
    StrCopyN(cut, text ? text : "", kCrownNameBytes);
    return StoreText(CrownNameField(owner, k), cut);
}

void ClearImportedOwnerCrownName(uint32_t owner, uint32_t k) { SetImportedOwnerCrownName(owner, k, ""); }

// An unknown flag counts as already shown, so a wrong number does not bring up a help text again
// and again.
int IsHelpShown(uint32_t bit) { return bit < kHelpShownFlags ? Flag(HelpShownField(bit)) : 1; }

// The flags are only ever switched on here; they return to 0 when ResetGameState clears the block.
void SetHelpShown(uint32_t bit)
{
    if (bit < kHelpShownFlags) SetFlag(HelpShownField(bit), 1);
}

int GetWeeklyNoticeFlag(uint32_t k) { return k < kWeeklyNotices ? Flag(WeeklyNoticeField(k)) : 0; }

void SetWeeklyNoticeFlag(uint32_t k, int on)
{
    if (k < kWeeklyNotices) SetFlag(WeeklyNoticeField(k), on);
}

void ClearWeeklyNoticeFlags()
{
    for (uint32_t k = 0; k < kWeeklyNotices; ++k) SetWeeklyNoticeFlag(k, 0);
}

uint32_t GetFacilityReport(uint32_t field) { return field < kReportFields ? Read(kFacilityReport[field]) : 0; }

void SetFacilityReport(uint32_t field, uint32_t v)
{
    if (field < kReportFields) Write(kFacilityReport[field], v);
}

void ClearFacilityReport()
{
    // Leaves kReportPending as it is, so clearing the details does not cancel a report still
    // waiting. That field is changed through SetFacilityReport.
    for (uint32_t field = 0; field < kReportFields; ++field)
        if (field != kReportPending) SetFacilityReport(field, 0);
}

// ---- The season's record board --------------------------------------------------------------

uint32_t GetEarningsBestThreeValue(uint32_t k) { return k < kBestThree ? GetBoardValue(BestThreeEntry(false, k)) : 0; }
// Writes the one entry without sorting. A caller filling the list must keep it in descending
// order, because UpdateBestThree takes the third entry for the smallest.
int SetEarningsBestThreeValue(uint32_t k, uint32_t v) { return k < kBestThree ? SetBoardValue(BestThreeEntry(false, k), v) : 0; }
const char* GetEarningsBestThreeName(uint32_t k) { return k < kBestThree ? Text(BestThreeEntry(false, k).name) : ""; }
int SetEarningsBestThreeName(uint32_t k, const char* name)
{
    return k < kBestThree ? StoreText(BestThreeEntry(false, k).name, name) : 0;
}
uint32_t GetClassEarningsBestThreeValue(uint32_t k) { return k < kBestThree ? GetBoardValue(BestThreeEntry(true, k)) : 0; }
int SetClassEarningsBestThreeValue(uint32_t k, uint32_t v)
{
    return k < kBestThree ? SetBoardValue(BestThreeEntry(true, k), v) : 0;
}
const char* GetClassEarningsBestThreeName(uint32_t k) { return k < kBestThree ? Text(BestThreeEntry(true, k).name) : ""; }
int SetClassEarningsBestThreeName(uint32_t k, const char* name)
{
    return k < kBestThree ? StoreText(BestThreeEntry(true, k).name, name) : 0;
}
void UpdateEarningsBestThree(uint32_t horse, uint32_t v) { UpdateBestThree(false, horse, v); }
void UpdateClassEarningsBestThree(uint32_t horse, uint32_t v) { UpdateBestThree(true, horse, v); }

uint32_t GetHorseRecordValue(uint32_t k) { return BoardValue(kHorseBoard, k); }
int SetHorseRecordValue(uint32_t k, uint32_t v) { return SetBoardValueAt(kHorseBoard, k, v); }
const char* GetHorseRecordHolder(uint32_t k) { return BoardName(kHorseBoard, k); }
int SetHorseRecordHolder(uint32_t k, const char* name) { return SetBoardName(kHorseBoard, k, name); }

// Replaces a horse record if the new value beats it, writing value and holder together or not at
// all.
void OfferHorseRecord(uint32_t k, uint32_t horse, uint32_t value)
{
    if (!IsDetailedDomesticHorseId(horse) || k >= kHorseRecords) return;
    const uint32_t held = GetHorseRecordValue(k);
    // An equal value does not take the record, so the first holder stays. The comparison turns
    // round for the lightest weight, where less is better.
    if (k == kLightestBodyWeight ? value >= held : value <= held) return;
    // A value outside the record's range or a name too long for its field leaves the record as
    // it was.
    char holder[kHorseRecordNameBytes + 1];
    // The old holder is copied before the writes below replace it; the copy is needed to undo a
    // half-made change.
    StrCopyN(holder, GetHorseRecordHolder(k), kHorseRecordNameBytes);
    // The value is written first, and the name only if the value was taken. If either fails, the
    // two lines below put the old pair back, so a new value never stands beside an old name.
    if (SetHorseRecordValue(k, value) && SetHorseRecordHolder(k, GetRaceHorseName(horse, 0))) return;
    SetHorseRecordValue(k, held);
    SetHorseRecordHolder(k, holder);
}

uint32_t GetStallionRecordValue(uint32_t k) { return BoardValue(kStallionBoard, k); }
// Record 0 is kept in fifties: 1,230 is stored as 24 and reads back as 1,200. More than 5,000 is
// refused.
int SetStallionRecordValue(uint32_t k, uint32_t v) { return SetBoardValueAt(kStallionBoard, k, v); }
const char* GetStallionRecordHolder(uint32_t k) { return BoardName(kStallionBoard, k); }
int SetStallionRecordHolder(uint32_t k, const char* name) { return SetBoardName(kStallionBoard, k, name); }
uint32_t GetOwnerAnnualRecordValue(uint32_t k) { return BoardValue(kOwnerBoard, k); }
// Record 0 spans 24 bits, so values above 16,777,215 are refused.
int SetOwnerAnnualRecordValue(uint32_t k, uint32_t v) { return SetBoardValueAt(kOwnerBoard, k, v); }
const char* GetOwnerAnnualRecordHolder(uint32_t k) { return BoardName(kOwnerBoard, k); }
int SetOwnerAnnualRecordHolder(uint32_t k, const char* name) { return SetBoardName(kOwnerBoard, k, name); }
uint32_t GetBreederAnnualRecordValue(uint32_t k) { return BoardValue(kBreederBoard, k); }
int SetBreederAnnualRecordValue(uint32_t k, uint32_t v) { return SetBoardValueAt(kBreederBoard, k, v); }
const char* GetBreederAnnualRecordHolder(uint32_t k) { return BoardName(kBreederBoard, k); }
int SetBreederAnnualRecordHolder(uint32_t k, const char* name) { return SetBoardName(kBreederBoard, k, name); }

uint32_t GetBreederAnnualRecordSuffix(uint32_t k) { return k < kAnnualRecords ? Read(BreederSuffixField(k)) : 0; }

int SetBreederAnnualRecordSuffix(uint32_t k, uint32_t kind)
{
    // The range is checked before the narrowing below: 5 is refused for every entry, while 4 is
    // accepted and becomes 3 in entries 1 to 3.
    if (k >= kAnnualRecords || kind > 4) return 0;
    // Kinds 3 and 4 both show "Ｓ": a two-bit entry keeps 4 as 3 rather than spilling into its
    // neighbour.
    WriteField(g_GameState, BreederSuffixField(k), MinUInt(kind, BreederSuffixField(k).max));
    return 1;
}

uint32_t GetPayoutRecordValue(uint32_t k) { return BoardValue(kPayoutBoard, k); }
int SetPayoutRecordValue(uint32_t k, uint32_t v) { return SetBoardValueAt(kPayoutBoard, k, v); }
// The 0xFFFF for an unknown record lies above 2384, the largest race number that can be stored.
uint32_t GetPayoutRecordRace(uint32_t k) { return k < kPayoutRecords ? Read(PayoutRaceField(k)) : 0xFFFF; }
int SetPayoutRecordRace(uint32_t k, uint32_t race) { return k < kPayoutRecords ? Store(PayoutRaceField(k), race) : 0; }

namespace {
const RecordText* PayoutHorseField(uint32_t k, uint32_t h)
{
    if (k >= kPayoutRecords) return nullptr;
    // The first horse's name is the holder text of the board entry, so SetPayoutRecordHorse with h
    // = 0 changes what the board shows as holder.
    if (h == 0) return &kPayoutBoard[k].name;
    return h == 1 && kPayoutSecondHorse[k].size ? &kPayoutSecondHorse[k] : nullptr;
}
const Field* PayoutPlaceField(uint32_t k, uint32_t h)
{
    // The width test turns the empty descriptors of the table into null, so they never reach Read
    // or Store.
    return k < kPayoutRecords && h < 2 && kPayoutPlace[k][h].width ? &kPayoutPlace[k][h] : nullptr;
}
}  // namespace

const char* GetPayoutRecordHorse(uint32_t k, uint32_t h)
{
    const RecordText* t = PayoutHorseField(k, h);
    return t ? Text(*t) : "";
}

int SetPayoutRecordHorse(uint32_t k, uint32_t h, const char* name)
{
    const RecordText* t = PayoutHorseField(k, h);
    return t ? StoreText(*t, name) : 0;
}

uint32_t GetPayoutRecordPlace(uint32_t k, uint32_t h)
{
    const Field* f = PayoutPlaceField(k, h);
    return f ? Read(*f) : kNoPlace;
}

int SetPayoutRecordPlace(uint32_t k, uint32_t h, uint32_t place)
{
    const Field* f = PayoutPlaceField(k, h);
    // Returns 0 both for a place the record does not keep and for a refused value.
    return f ? Store(*f, place) : 0;
}

// ---- The player's farm --------------------------------------------------------------------------

namespace {

// The used slots whose horse stands on the player's farm, in id order, ended by the table's none.
uint32_t ListAtPlayerFarm(uint16_t* list, uint32_t count, bool (*isFree)(uint32_t), uint32_t (*farmOf)(uint32_t))
{
    // With a null list the function only counts, so a caller can ask for the number alone.
    // Otherwise the list needs room for count + 1 entries, because all slots may match and the end
    // mark follows them.
    uint32_t n = 0;
    for (uint32_t id = 0; id < count; ++id)
        if (!isFree(id) && farmOf(id) == kPlayerFarm) {
            if (list) list[n] = uint16_t(id);
            ++n;
        }
    // The end mark is count itself, which no entry can equal, since the ids run from 0 to count -
    // 1.
    if (list) list[n] = uint16_t(count);
    return n;
}

}  // namespace

uint32_t GetPlayerFarmManager() { return GetFarmManager(kPlayerFarm); }

uint32_t GetPlayerStallionCapacity()
{
    static constexpr uint32_t kByBarnLevel[3] = {0, 10, 20};
    // Barn levels above 2 are treated as 2, which keeps the index inside the table: level 1 gives
    // 10 places, level 2 and up give 20.
    return kByBarnLevel[MinUInt(GetFarmStallionBarnLevel(kPlayerFarm), 2)];
}

uint32_t GetPlayerMareCapacity()
{
    static constexpr uint32_t kByScale[4] = {5, 10, 20, 20};
    // The mask keeps the index within the four entries. Scales 2 and 3 both give 20 places.
    return kByScale[GetFarmScale(kPlayerFarm) & 3];
}

// Returns how many stallions were found. The list may be null, or else must hold kStallionCount +
// 1 ids.
uint32_t ListPlayerStallions(uint16_t* list) { return ListAtPlayerFarm(list, kStallionCount, IsStallionSlotFree, GetStallionFarm); }
uint32_t ListPlayerBroodmares(uint16_t* list)
{
    return ListAtPlayerFarm(list, kBroodmareCount, IsBroodmareSlotFree, GetBroodmareFarm);
}
