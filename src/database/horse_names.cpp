/*
 * Turns name ids into words, joins two words into a horse's name and converts between the one-byte
 * name code and Shift-JIS. An id leads to its bytes through FindWordCode, either in the dictionary
 * that UseNameDictionary installed or in a slot of the user-name pool; the getters and the
 * composer copy or decode what it returns. A dictionary read from a file has to pass
 * ReadNameDictionaryFile first, because the lookups rely on its offset checks. Without a
 * dictionary or an allocated pool the same calls give empty words.
 */
#include "database/horse_names.h"

#include <cstring>

#include "framework/file.h"
#include "framework/utility.h"

MemoryBlock g_NameIndexMem;
MemoryBlock g_NameTextMem;
MemoryBlock g_NameFlagMem;
MemoryBlock g_NamePairMem;
MemoryBlock g_UserNamePoolMem;
TableBlock g_UserNamePool(g_UserNamePoolMem, kUserNameSlots * kUserNameSlotSize);

namespace {

// The owners whose crown names lie in the pool: the player's in slots 0 and 1, the club's in 2
// and 3.
constexpr uint32_t kPlayer = 56;
constexpr uint32_t kPlayerClub = 57;

// Holds pointers and no bytes of its own, so what they point to must live until another dictionary
// is installed. The default count of 0 makes each dictionary id invalid, which keeps the null
// pointers from being followed.
NameDictionary s_dictionary;

uint32_t Offset(const NameDictionary& d, uint32_t k) { return ReadLittleEndian32(d.index + 4 * k); }

// Where form f of dictionary word w starts and ends in the text.
uint32_t FormStart(const NameDictionary& d, uint32_t w, uint32_t f) { return Offset(d, 2 * w + f); }
uint32_t FormEnd(const NameDictionary& d, uint32_t w, uint32_t f)
{
    // The last word's form 1 has no entry after it. With 2 words the index holds entries 0 to 3,
    // and entry 4 of a dictionary laid over file bytes would already be text, so textSize closes
    // that form.
    return f == 0 ? Offset(d, 2 * w + 1) : w + 1 < d.count ? Offset(d, 2 * w + 2) : d.textSize;
}

// The code of a word without its terminator: where it lies and how long it is.
struct WordCode {
    const uint8_t* bytes = nullptr;
    uint32_t length = 0;
};

WordCode FindWordCode(uint32_t id, uint32_t form)
{
    // Form 2 would otherwise resolve to form 0 of the next word, since FormStart only adds the
    // form to 2 * id.
    if (form > 1) return {};
    if (IsDictionaryNameId(id)) {
        const uint32_t start = FormStart(s_dictionary, id, form);
        return {s_dictionary.text + start, FormEnd(s_dictionary, id, form) - start};
    }
    if (IsUserNameId(id) && g_UserNamePool.Data()) {
        const uint8_t* slot = g_UserNamePool.Data() + (id - kUserNameIdBase) * kUserNameSlotSize;
        // A name of nine codes fills its slot and leaves no terminator, so the slot size has to
        // end the count too.
        uint32_t n = 0;
        while (n < kUserNameSlotSize && slot[n]) ++n;
        return {slot, n};
    }
    return {};
}

// The name code's character: its Shift-JIS value (two bytes when the high byte is set).
uint32_t CodeCharacter(uint8_t c)
{
    if (c >= 1 && c <= 63) return 0x8340 + c - 1;
    // The split after code 63 steps over 0x837F, as Shift-JIS has no trail byte 0x7F: 63 gives
    // 0x837E and 64 gives 0x8380.
    if (c >= 64 && c <= 86) return 0x8380 + c - 64;
    if (c >= 87 && c <= 96) return 0x824F + c - 87;
    if (c >= 97 && c <= 122) return c - 32u;
    if (c >= 123 && c <= 148) return c - 26u;
    switch (c) {
    case kNameCodeSpace: return ' ';
    case kNameCodeQuote: return '\'';
    case kNameCodeStop: return '.';
    case kNameCodeHyphen: return '-';
    case kNameCodeLongVowel: return 0x815B;
    default: return 0x8340;
    }
}

// The code of a Shift-JIS character, 0 for one outside the code.
uint8_t CharacterCode(uint32_t ch)
{
    if (ch >= 0x8340 && ch <= 0x837E) return uint8_t((ch & 0xFF) - 63);
    if (ch >= 0x8380 && ch <= 0x8396) return uint8_t((ch & 0xFF) - 64);
    if (ch >= 0x824F && ch <= 0x8258) return uint8_t((ch & 0xFF) + 8);
    if (ch == 0x815B) return kNameCodeLongVowel;
    if (ch >= 'A' && ch <= 'Z') return uint8_t(ch + 32);
    if (ch >= 'a' && ch <= 'z') return uint8_t(ch + 26);
    switch (ch) {
    case ' ': return kNameCodeSpace;
    case '\'': return kNameCodeQuote;
    case '.': return kNameCodeStop;
    case '-': return kNameCodeHyphen;
    default: return 0;
    }
}

uint32_t CharacterBytes(uint32_t ch) { return ch > 0xFF ? 2 : 1; }

}  // namespace

// ---- The dictionary -----------------------------------------------------------------------------

const char* ReadNameDictionaryFile(const uint8_t* file, uint32_t size, NameDictionary* dictionary)
{
    if (!file || size < 2) return "shorter than its word count";
    const uint32_t n = ReadLittleEndian16(file);
    if (n == 0) return "a word count of 0";
    if (n > kMaxDictionaryWords) return "a word count of 15000 or more";
    const uint64_t fixed = 10ull * n + 2 + kNamePairBytes;
    if (size < fixed) return "shorter than its index, flags and pairs";
    NameDictionary d;
    d.count = uint16_t(n);
    d.index = file + 2;
    d.textSize = uint32_t(size - fixed);
    d.text = d.index + 8 * n;
    d.flags = d.text + d.textSize;
    d.pairs = d.flags + 2 * n;
    // FindWordCode takes end minus start as a word's length, so each form has to end at or after
    // its start and inside the text. The two offsets compared here are the ones FormStart and
    // FormEnd return.
    for (uint32_t k = 0; k < 2 * n; ++k) {
        const uint32_t start = Offset(d, k);
        const uint32_t end = k + 1 < 2 * n ? Offset(d, k + 1) : d.textSize;
        if (start > end || end > d.textSize) return "offsets that do not ascend within the text block";
        // Keeps one word within kNameWordCodeSize, and two words with a space within
        // kComposedNameSize: 18 + 1 + 18 codes and the terminator make 38.
        if (end - start > kMaxNameFormCodes) return "a form of more than 18 codes";
    }
    *dictionary = d;
    return nullptr;
}

void UseNameDictionary(const NameDictionary& dictionary) { s_dictionary = dictionary; }
const NameDictionary& CurrentNameDictionary() { return s_dictionary; }

// ---- The user-name pool -----------------------------------------------------------------------

uint16_t AddUserName(const char* text)
{
    uint8_t code[kUserNameSlotSize + 1];
    const uint32_t n = EncodeNameText(text, code, sizeof code);
    if (!g_UserNamePool.Data() || !n) return kNoNameId;
    for (uint32_t slot = 0; slot < kUserNameSlots; ++slot) {
        uint8_t* p = g_UserNamePool.Data() + slot * kUserNameSlotSize;
        // The first byte alone tells whether a slot is used, which is why a text without codes is
        // refused above.
        if (p[0]) continue;
        // The rest of the slot has to be zero, or a short name would run on into old bytes when
        // its length is counted.
        std::memset(p, 0, kUserNameSlotSize);
        std::memcpy(p, code, n);
        return uint16_t(kUserNameIdBase + slot);
    }
    return kNoNameId;
}

int SetPlayerCrownNameWord(uint32_t owner, uint32_t k, const char* text)
{
    if (k > 1 || (owner != kPlayer && owner != kPlayerClub) || !g_UserNamePool.Data()) return 0;
    uint8_t code[kUserNameSlotSize + 1];
    const uint32_t n = EncodeNameText(text, code, sizeof code);
    uint8_t* p = g_UserNamePool.Data() + (owner == kPlayer ? k : 2 + k) * kUserNameSlotSize;
    if (!n || p[0]) return 0;
    std::memset(p, 0, kUserNameSlotSize);
    std::memcpy(p, code, n);
    return 1;
}

void ClearUserNameSlot(uint32_t slot)
{
    if (slot < kUserNameSlots && g_UserNamePool.Data())
        std::memset(g_UserNamePool.Data() + slot * kUserNameSlotSize, 0, kUserNameSlotSize);
}

// ---- Ids and words ------------------------------------------------------------------------------

uint32_t GetDictionaryWordCount() { return s_dictionary.count; }
bool IsDictionaryNameId(uint32_t id) { return id < s_dictionary.count; }
// Tests the range only, so the id of an emptied slot remains valid and its word reads as empty
// until the slot is filled again.
bool IsUserNameId(uint32_t id) { return id >= kUserNameIdBase && id < kUserNameIdBase + kUserNameSlots; }
bool IsValidNameId(uint32_t id) { return IsDictionaryNameId(id) || IsUserNameId(id); }
bool IsValidOrNoNameId(uint32_t id) { return id == kNoNameId || IsValidNameId(id); }

uint32_t GetNameWordCode(uint32_t id, uint32_t form, uint8_t* code)
{
    const WordCode w = FindWordCode(id, form);
    if (w.length) std::memcpy(code, w.bytes, w.length);
    code[w.length] = 0;
    return w.length;
}

void GetNameWordText(uint32_t id, char* text, uint32_t form)
{
    const WordCode w = FindWordCode(id, form);
    text[0] = 0;
    // The length goes along because a dictionary word has no terminator: the next form follows it
    // at once.
    if (w.length) DecodeNameCode(w.bytes, w.length, text, kNameWordTextSize);
}

uint16_t GetNameWordFlags(uint32_t id)
{
    if (IsDictionaryNameId(id)) return ReadLittleEndian16(s_dictionary.flags + 2 * id);
    if (IsUserNameId(id) && s_dictionary.count) return ReadLittleEndian16(s_dictionary.flags);
    return kNoWordFlags;
}

uint32_t GetNameWordOriginClass(uint32_t id) { return GetNameWordFlags(id) & kNameOriginMask; }
bool IsNameWordNotForColts(uint32_t id) { return GetNameWordFlags(id) & kNameNotForColts; }
bool IsNameWordNotForFillies(uint32_t id) { return GetNameWordFlags(id) & kNameNotForFillies; }
bool IsNameWordNotForCoat023(uint32_t id) { return GetNameWordFlags(id) & kNameNotForCoat023; }
bool IsNameWordNotForCoat6789(uint32_t id) { return GetNameWordFlags(id) & kNameNotForCoat6789; }
bool IsNameWordNotForCoat145(uint32_t id) { return GetNameWordFlags(id) & kNameNotForCoat145; }
bool IsNameWordGrand(uint32_t id) { return GetNameWordFlags(id) & kNameGrand; }
bool IsNameWordNeverAuto(uint32_t id) { return GetNameWordFlags(id) & kNameNeverAuto; }
bool IsNameWordNotFirst(uint32_t id) { return GetNameWordFlags(id) & kNameNotFirst; }
bool IsNameWordNotSecond(uint32_t id) { return GetNameWordFlags(id) & kNameNotSecond; }

// ---- The name code --------------------------------------------------------------------------------

uint32_t EncodeNameText(const char* text, uint8_t* code, uint32_t capacity)
{
    if (!code || capacity == 0) return 0;
    uint32_t n = 0;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(text ? text : "");
    while (*p && n + 1 < capacity) {
        uint32_t ch = *p++;
        if (IsSjisLeadByte(uint8_t(ch))) {
            if (!*p) break;  // a lead byte that ends the text
            ch = ch << 8 | *p++;
        }
        if (const uint8_t c = CharacterCode(ch)) code[n++] = c;
    }
    code[n] = 0;
    return n;
}

int DecodeNameCode(const uint8_t* code, uint32_t maxCodes, char* text, uint32_t capacity)
{
    if (!text || capacity == 0) return 0;
    uint32_t at = 0;
    for (uint32_t i = 0; code && i < maxCodes && code[i]; ++i) {
        const uint32_t ch = CodeCharacter(code[i]);
        const uint32_t bytes = CharacterBytes(ch);
        // Tested before either byte is written, so a two-byte character is not halved: with
        // capacity 4 and 2 bytes written, the next one needs 2 + 2 + 1 = 5 and the text ends
        // there.
        if (at + bytes + 1 > capacity) {
            text[at] = 0;
            return 0;
        }
        if (bytes == 2) text[at++] = char(ch >> 8);
        text[at++] = char(ch & 0xFF);
    }
    text[at] = 0;
    return 1;
}

int DecodeNameText(const uint8_t* code, char* text, uint32_t capacity)
{
    return DecodeNameCode(code, UINT32_MAX, text, capacity);
}

uint32_t NameCodeTextLength(const uint8_t* code)
{
    uint32_t n = 0;
    for (; code && *code; ++code) n += CharacterBytes(CodeCharacter(*code));
    return n;
}

uint16_t NameCodeSum(const uint8_t* code)
{
    uint32_t sum = 0;
    // Order does not count: codes 1, 2 and 2, 1 both give 3, so names with equal sums may still
    // differ.
    for (; code && *code; ++code) sum += *code;
    return uint16_t(sum);
}

// ---- Composed names -------------------------------------------------------------------------------

int ComposeNameCode(uint32_t a, uint32_t b, uint8_t* code, uint32_t form)
{
    const WordCode first = FindWordCode(a, form);
    const WordCode second = IsValidNameId(b) ? FindWordCode(b, form) : WordCode{};
    // Both lengths are tested first, because an empty word has no first or last code to look at. A
    // second word starting with code 97 gets a space after a word ending in 123, but none after
    // one ending in 150.
    const bool space = first.length && second.length && second.bytes[0] >= kNameCodeFirstCapital &&
                       second.bytes[0] <= kNameCodeLastCapital && first.bytes[first.length - 1] != kNameCodeQuote &&
                       first.bytes[first.length - 1] != kNameCodeStop && first.bytes[first.length - 1] != kNameCodeHyphen;
    uint32_t n = 0;
    bool whole = true;
    auto put = [&](const uint8_t* bytes, uint32_t length) {
        // What is left before the terminator's byte: with 19 codes placed, 37 - 19 = 18. Once a
        // part has been cut, the room is 0 and later parts add nothing.
        const uint32_t room = kComposedNameSize - 1 - n;
        if (length > room) {
            whole = false;
            length = room;
        }
        if (length) std::memcpy(code + n, bytes, length);
        n += length;
    };
    put(first.bytes, first.length);
    if (space) put(&kNameCodeSpace, 1);
    put(second.bytes, second.length);
    code[n] = 0;
    return whole ? 1 : 0;
}

int ComposeNameText(uint32_t a, uint32_t b, char* text, uint32_t form)
{
    uint8_t code[kComposedNameSize];
    const int whole = ComposeNameCode(a, b, code, form);
    // Decoding stands left of && so that text is written even when the code was cut. It can fail
    // alone: 19 two-byte characters fit as code but need 39 bytes with the terminator, so 18 are
    // kept and the result is 0.
    return DecodeNameText(code, text, kComposedNameSize) && whole;
}

const char* GetComposedName(uint32_t a, uint32_t b, uint32_t form)
{
    // One ring serves all callers, so the sixth call reuses the first one's buffer; a name needed
    // longer must be copied.
    static TextRing<5, kComposedNameSize> ring;
    char* text = ring.Next();
    ComposeNameText(a, b, text, form);
    return text;
}

int GetPreparedPair(uint32_t k, uint16_t ids[2])
{
    if (k >= kPreparedPairCount || !s_dictionary.pairs) {
        ids[0] = ids[1] = kNoNameId;
        return 0;
    }
    ids[0] = ReadLittleEndian16(s_dictionary.pairs + 4 * k);
    ids[1] = ReadLittleEndian16(s_dictionary.pairs + 4 * k + 2);
    return 1;
}

const char* GetPreparedPairText(uint32_t k, uint16_t ids[2])
{
    static TextRing<5, kPreparedPairTextSize> ring;
    char* text = ring.Next();
    uint8_t code[kComposedNameSize];
    // The result can be ignored: for a k out of range both ids become none, and the name composed
    // from them is empty.
    GetPreparedPair(k, ids);
    ComposeNameCode(ids[0], ids[1], code, 0);
    DecodeNameText(code, text, kPreparedPairTextSize);
    return text;
}
