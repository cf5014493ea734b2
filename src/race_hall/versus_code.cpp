/*
 * Turns a runner card into a versus code text and back. Packing fills a 30-byte block with name
 * indexes and bit fields, adds a table number and then a checksum, and scrambles the result into
 * 40 symbols. Unpacking runs the same steps backwards and lets the card's own setters judge each
 * value. Both directions look names, symbols and permutations up in one shared table set, which
 * must be in place before a code is made or read. PackFields and UnpackFields mirror each other
 * bit for bit, so a change to one needs the same change in the other.
 */
#include "race_hall/versus_code.h"

#include <cstring>

#include "framework/random.h"
#include "race/runner_card.h"

namespace {
VersusCodeTables s_tables{};
}  // namespace

namespace {

uint16_t CharAt(const uint8_t* table, uint32_t i) { return uint16_t(table[2 * i] << 8 | table[2 * i + 1]); }

// The spread is carried in steps of 200 m (0..600), the best distance in steps of 200 m from
// 1,000 m, as the horse tables hold them.
constexpr uint32_t kAbsentBestDistance = 2000, kAbsentDistanceSpread = 400;
// Codes 0..10 stand for 1,000 to 3,000 m; stored plus one they take 1..11 of a nibble, which
// leaves 0 free for an absent distance.
constexpr uint32_t kDistanceCodes = 11;

// Rounds to the nearest step: 1,500 m gives 600 / 200 = 3, which reads back as 1,600 m. Distances
// under 1,000 m are caught first because the unsigned subtraction would wrap; long ones stop at
// the last code.
uint32_t DistanceCodeOf(uint32_t metres)
{
    const uint32_t code = metres < 1000 ? 0 : (metres - 1000 + 100) / 200;
    return code < kDistanceCodes ? code : kDistanceCodes - 1;
}

// Rounds to the nearest 200 m and caps at 3, the most two bits hold: 250 m gives 350 / 200 = 1,
// read back as 200 m.
uint32_t SpreadCodeOf(uint32_t metres)
{
    const uint32_t code = (metres + 100) / 200;
    return code < 3 ? code : 3;
}

// Cuts a value to its field's width so it cannot spill into the neighbouring bits. A value too
// large loses its high bits and is not clamped: 130 in a seven-bit field becomes 2.
uint8_t Bits(uint32_t v, uint32_t mask) { return uint8_t(v & mask); }

void PackFields(const RunnerCard& c, uint8_t* b)
{
    // The low nibble stays zero here; PackVersusCode ORs the table number into it afterwards.
    b[9] = uint8_t((DistanceCodeOf(c.BestDistance) + 1) << 4);
    b[10] = uint8_t(Bits(c.Age, 0x0F) | Bits(c.Sex, 3) << 4 | Bits(c.Temperament, 3) << 6);
    b[11] = uint8_t(Bits(c.Health, 3) | Bits(c.Flexibility, 3) << 2 | Bits(c.Flexibility2, 3) << 4 | Bits(c.Guts, 3) << 6);
    b[12] = uint8_t(Bits(c.Temperament2, 3) | Bits(c.SurfaceAptitude, 3) << 2 | Bits(c.OriginMark, 3) << 4 |
                    Bits(c.Guts2, 3) << 6);
    b[13] = uint8_t(Bits(c.Speed, 0x7F) | Bits(c.CourseQuirk, 1) << 7);
    b[14] = uint8_t(Bits(c.Stamina, 0x7F) | c.HasFlag(kIsPlayerRunner) << 7);
    b[15] = uint8_t(Bits(c.Development, 0x7F) | c.HasFlag(kDislikesDirectionSet) << 7);
    b[16] = uint8_t(Bits(c.Experience, 0x7F) | c.HasFlag(kDislikesDirectionClear) << 7);
    // Six bits above an offset of 55 carry conditions 55..118.
    b[17] = uint8_t(Bits(c.Condition - 55u, 0x3F) | Bits(c.BuildType, 3) << 6);
    b[18] = uint8_t(Bits(c.Fatigue, 0x7F) | c.HasFlag(kTravelHardy) << 7);
    b[19] = uint8_t(Bits(c.Quirk1, 3) | Bits(c.Quirk2, 3) << 2 | Bits(c.Quirk3, 3) << 4 | c.HasLegMarking(0) << 6 |
                    c.HasLegMarking(1) << 7);
    b[20] = uint8_t(Bits(c.Reputation, 0x7F) | c.HasLegMarking(2) << 7);
    b[21] = uint8_t(Bits(c.BuildGrade, 3) | c.HasLegMarking(3) << 2 | c.IsAiling() << 3 |
                    Bits(c.GetFaceMarkingGroup(), 7) << 4 | c.IsGearOn() << 7);
    const uint32_t spread = SpreadCodeOf(c.DistanceSpread);
    // Seven bits in steps of 2 carry weights 370..624; an odd weight loses one, so 481 becomes 55
    // and reads back as 480.
    b[22] = uint8_t(Bits((c.BodyWeight - 370u) / 2, 0x7F) | (spread & 1) << 7);
    b[23] = uint8_t(Bits((c.BaseBodyWeight - 370u) / 2, 0x7F) | (spread >> 1) << 7);
    // The word travels a nibble at a time from its low end. UnpackFields hands these nibbles to
    // colours 2, 3, 0, 1 and then patterns 0, 1, so the two orders belong together.
    const uint32_t silks = c.SilksWord;
    b[24] = uint8_t(Bits(c.GetGearColour(1), 0x0F) | Bits(c.GetGearColour(2), 0x0F) << 4);
    b[25] = uint8_t(Bits(c.GetGearColour(3), 0x0F) | Bits(silks, 0x0F) << 4);
    b[26] = uint8_t(Bits(silks >> 4, 0x0F) | Bits(silks >> 8, 0x0F) << 4);
    b[27] = uint8_t(Bits(silks >> 12, 0x0F) | Bits(silks >> 16, 0x0F) << 4);
    b[28] = uint8_t(Bits(silks >> 20, 0x0F) | Bits(c.CoatGroup, 7) << 4);
    b[29] = c.Trainer;
}

// Every field through its setter, in the order of the layout; the first one out of range ends it.
bool UnpackFields(RunnerCard& c, const uint8_t* b)
{
    // The chain stops at the first refusal, but fields already set stay set. The card is therefore
    // usable only after a 1, and the caller passes a scratch copy.
    const bool fields = c.SetAge(b[10] & 0x0F) && c.SetSex(b[10] >> 4 & 3) && c.SetTemperament(b[10] >> 6) &&
        c.SetHealth(b[11] & 3) && c.SetFlexibility(b[11] >> 2 & 3) && c.SetFlexibility2(b[11] >> 4 & 3) &&
        c.SetGuts(b[11] >> 6) && c.SetTemperament2(b[12] & 3) && c.SetSurfaceAptitude(b[12] >> 2 & 3) &&
        c.SetOriginMark(b[12] >> 4 & 3) && c.SetGuts2(b[12] >> 6) && c.SetSpeed(b[13] & 0x7F) &&
        c.SetCourseQuirk(b[13] >> 7) && c.SetStamina(b[14] & 0x7F) && c.SetRunnerFlag(kIsPlayerRunner, b[14] >> 7) &&
        c.SetDevelopment(b[15] & 0x7F) && c.SetRunnerFlag(kDislikesDirectionSet, b[15] >> 7) &&
        c.SetRunnerFlag(kDislikesDirectionClear, b[16] >> 7) && c.SetExperience(b[16] & 0x7F) &&
        c.SetCondition((b[17] & 0x3Fu) + 55) && c.SetBuildType(b[17] >> 6) && c.SetFatigue(b[18] & 0x7F) &&
        c.SetRunnerFlag(kTravelHardy, b[18] >> 7) && c.SetQuirk1(b[19] & 3) && c.SetQuirk2(b[19] >> 2 & 3) &&
        c.SetQuirk3(b[19] >> 4 & 3) && c.SetLegMarking(0, b[19] >> 6 & 1) && c.SetLegMarking(1, b[19] >> 7) &&
        c.SetLegMarking(2, b[20] >> 7) && c.SetReputation(b[20] & 0x7F) && c.SetLegMarking(3, b[21] >> 2 & 1) &&
        c.SetBuildGrade(b[21] & 3) && c.SetAiling(b[21] >> 3 & 1) && c.SetFaceMarkingGroup(b[21] >> 4 & 7) &&
        c.SetGearOn(b[21] >> 7) && c.SetBodyWeight((b[22] & 0x7Fu) * 2 + 370) &&
        c.SetBaseBodyWeight((b[23] & 0x7Fu) * 2 + 370) && c.SetGearColour(1, b[24] & 0x0F) &&
        c.SetGearColour(2, b[24] >> 4) && c.SetGearColour(3, b[25] & 0x0F) && c.SetSilksColour(2, b[25] >> 4) &&
        c.SetSilksColour(3, b[26] & 0x0F) && c.SetSilksColour(0, b[26] >> 4) && c.SetSilksColour(1, b[27] & 0x0F) &&
        c.SetSilksPattern(0, b[27] >> 4) && c.SetSilksPattern(1, b[28] & 0x0F) && c.SetCoatGroup(b[28] >> 4 & 7) &&
        c.SetTrainer(b[29]);
    if (!fields) return false;
    const uint32_t distance = b[9] >> 4;
    if (distance == 0) {
        c.SetBestDistance(kAbsentBestDistance);
        c.SetDistanceSpread(kAbsentDistanceSpread);
        return true;
    }
    // The nibble can hold 12..15, which no packed distance produces, so such a block is refused.
    if (distance > kDistanceCodes) return false;
    c.SetBestDistance(1000 + 200 * (distance - 1));
    return c.SetDistanceSpread(200 * ((b[22] >> 7) | (b[23] >> 7) << 1));
}

// Leaves out bit 7 of the name bytes, where the checksum itself is kept, so the sum is the same
// before and after the checksum is written.
uint32_t BlockSum(const uint8_t* b)
{
    uint32_t s = 0;
    for (uint32_t k = 0; k < kVersusNameCharacters; ++k) s += b[k] & 0x7Fu;
    for (uint32_t k = kVersusNameCharacters; k < kVersusBlockSize; ++k) s += b[k];
    return s;
}

}  // namespace


void UseVersusCodeTables(const VersusCodeTables& tables) { s_tables = tables; }
const VersusCodeTables& CurrentVersusCodeTables() { return s_tables; }

// ---- The layers ---------------------------------------------------------------------------------

void EncodeVersusName(uint8_t out[kVersusNameCharacters], const char* name)
{
    char buffer[kRunnerNameBytes + 1] = {};
    // The buffer starts zeroed, so places past a short name hold zero pairs, match no permitted
    // character and keep the index 85.
    if (name) std::strncpy(buffer, name, kRunnerNameBytes);
    for (uint32_t k = 0; k < kVersusNameCharacters; ++k) {
        const uint16_t c = uint16_t(uint8_t(buffer[2 * k]) << 8 | uint8_t(buffer[2 * k + 1]));
        out[k] = kVersusNoCharacter;
        for (uint32_t i = 0; i < kVersusNameCharCount; ++i)
            if (CharAt(s_tables.nameChars, i) == c) {
                out[k] = uint8_t(i);
                break;
            }
    }
}

int IsVersusNameCarried(const char* name, char misfit[3])
{
    if (misfit) misfit[0] = 0;
    if (!name || !name[0]) return 0;
    uint8_t indexes[kVersusNameCharacters];
    EncodeVersusName(indexes, name);
    const size_t length = std::strlen(name);
    // Stops at the name's real length; otherwise the 85s that fill a short name would count as
    // misfits.
    for (uint32_t k = 0; k < kVersusNameCharacters && 2 * k < length; ++k) {
        if (indexes[k] != kVersusNoCharacter) continue;
        if (misfit) {
            misfit[0] = name[2 * k];
            // A name ending in half a pair gets a zero here, not a byte from past its NUL.
            misfit[1] = 2 * k + 1 < length ? name[2 * k + 1] : 0;
            misfit[2] = 0;
        }
        return 0;
    }
    return 1;
}

// The next call overwrites the returned text, so a caller that keeps it must copy it.
const char* DecodeVersusName(const uint8_t* block)
{
    static char name[kRunnerNameBytes + 1];
    uint32_t n = 0;
    for (uint32_t k = 0; k < kVersusNameCharacters; ++k) {
        // Bit 7 belongs to the checksum and must be masked off before the lookup.
        const uint32_t i = block[k] & 0x7Fu;
        if (i >= kVersusNoCharacter) break;
        name[n++] = char(s_tables.nameChars[2 * i]);
        name[n++] = char(s_tables.nameChars[2 * i + 1]);
    }
    name[n] = '\0';
    return name;
}

// Has to come after every other write to the block, the table number included. Only the low nine
// bits of the sum are kept: 1000 leaves 488, which sets bit 7 in bytes 3, 5, 6, 7 and 8.
void SetVersusChecksum(uint8_t* b)
{
    const uint32_t s = BlockSum(b);
    for (uint32_t k = 0; k < kVersusNameCharacters; ++k) b[k] = uint8_t((b[k] & 0x7F) | ((s >> k) & 1) << 7);
}

int CheckVersusChecksum(const uint8_t* b)
{
    uint32_t bits = 0;
    for (uint32_t k = 0; k < kVersusNameCharacters; ++k) bits |= uint32_t(b[k] >> 7) << k;
    return (BlockSum(b) & 0x1FF) == bits;
}

void EncodeVersusCode(const uint8_t* b, char* out)
{
    const uint8_t* table = s_tables.permutations + (b[kVersusTablePosition] & 0x0F) * kVersusBlockSize;
    uint8_t p[kVersusBlockSize];
    // Each byte is XORed with its index before the move, and the permutation fills every place of
    // p exactly once.
    for (uint32_t i = 0; i < kVersusBlockSize; ++i) p[table[i]] = uint8_t(b[i] ^ i);
    uint8_t symbols[kVersusCodeCharacters];
    // Three bytes become four symbols: the remainders by 66, then the three quotients (0..3 each)
    // joined in base 4, at most 63. Bytes 200, 70, 10 give 2, 4, 10 and 3 + 4 * 1 = 7.
    for (uint32_t g = 0; g < kVersusBlockSize / 3; ++g) {
        const uint32_t a = p[3 * g], bb = p[3 * g + 1], c = p[3 * g + 2];
        symbols[4 * g] = uint8_t(a % kVersusSymbolCount);
        symbols[4 * g + 1] = uint8_t(bb % kVersusSymbolCount);
        symbols[4 * g + 2] = uint8_t(c % kVersusSymbolCount);
        symbols[4 * g + 3] =
            uint8_t(a / kVersusSymbolCount + 4 * (bb / kVersusSymbolCount) + 16 * (c / kVersusSymbolCount));
    }
    for (uint32_t j = 0; j < kVersusCodeCharacters; ++j) {
        out[2 * j] = char(s_tables.symbols[2 * symbols[j]]);
        out[2 * j + 1] = char(s_tables.symbols[2 * symbols[j] + 1]);
    }
    out[kVersusCodeBytes] = '\0';
}

int DecodeVersusCode(uint8_t* block, const char* code)
{
    if (!code) return 0;
    uint8_t s[kVersusCodeCharacters];
    for (uint32_t j = 0; j < kVersusCodeCharacters; ++j) {
        // A NUL never matches a symbol, so a short text stops here before reading past its end.
        const uint8_t hi = uint8_t(code[2 * j]);
        if (hi == 0) return 0;
        const uint16_t c = uint16_t(hi << 8 | uint8_t(code[2 * j + 1]));
        uint32_t i = 0;
        while (i < kVersusSymbolCount && CharAt(s_tables.symbols, i) != c) ++i;
        if (i == kVersusSymbolCount) return 0;
        s[j] = uint8_t(i);
    }
    uint8_t p[kVersusBlockSize];
    for (uint32_t g = 0; g < kVersusBlockSize / 3; ++g) {
        const uint32_t high = s[4 * g + 3];
        // Undoes the split: with 7 as the fourth symbol, 7 & 3 = 3 and 3 * 66 + 2 = 200.
        p[3 * g] = uint8_t((high & 3) * kVersusSymbolCount + s[4 * g]);
        p[3 * g + 1] = uint8_t((high >> 2 & 3) * kVersusSymbolCount + s[4 * g + 1]);
        p[3 * g + 2] = uint8_t((high >> 4 & 3) * kVersusSymbolCount + s[4 * g + 2]);
    }
    // Position 9 is the same in all tables, so the number can be read before the table is known:
    // 0x45 was stored as 0x4C, and the XOR with 9 brings back table 5.
    const uint32_t t = (p[kVersusTablePosition] ^ kVersusTablePosition) & 0x0F;
    const uint8_t* table = s_tables.permutations + t * kVersusBlockSize;
    // The block is written only here, so a refused text leaves it untouched.
    for (uint32_t i = 0; i < kVersusBlockSize; ++i) block[i] = uint8_t(p[table[i]] ^ i);
    return 1;
}

// ---- Cards --------------------------------------------------------------------------------------

void PackVersusCode(const RunnerCard& card, char* out)
{
    uint8_t b[kVersusBlockSize] = {};
    EncodeVersusName(b, card.HorseName);
    PackFields(card, b);
    // After PackFields, which assigns this byte whole, and before the checksum, which covers it.
    // The draw lets one card yield different texts.
    b[kVersusTablePosition] |= uint8_t(RandomBelow(kVersusPermutationCount));
    SetVersusChecksum(b);
    EncodeVersusCode(b, out);
}

// Runs the full unpacking on a throwaway card, so this check and the real reading cannot disagree
// on the code's own contents.
int IsVersusCodeValid(const char* code)
{
    RunnerCard card;
    return UnpackVersusCode(&card, code);
}

int UnpackVersusCode(RunnerCard* card, const char* code)
{
    if (!card) return 0;
    uint8_t b[kVersusBlockSize];
    // The checksum is tested before any field is looked at, so most mistyped codes end here.
    if (!DecodeVersusCode(b, code) || !CheckVersusChecksum(b)) return 0;
    // Decoded into a copy: a code refused halfway leaves the caller's card as it was.
    RunnerCard scratch = *card;
    // Fields a code has no room for keep what the caller's card held, since scratch began as its
    // copy.
    if (!scratch.SetHorseName(DecodeVersusName(b)) || !UnpackFields(scratch, b)) return 0;
    // A code carries no race record: no starts, no earnings.
    scratch.SetStartCount(0);
    scratch.SetClassEarningsRating(0);
    scratch.SetLastPrizeRating(0);
    *card = scratch;
    return 1;
}
