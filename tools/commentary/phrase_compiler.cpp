/*
 * Compiles numbered lines of UTF-8 text into a table of Shift-JIS texts and packs it as an archive
 * with one entry. BuildPhraseFile runs the chain: ParsePhrases reads and encodes the lines,
 * BuildPhraseEntry checks them and lays them out, and the archive writer wraps the result. Two
 * constant tables steer both stages: kSaid gives the ids in use with their argument masks,
 * kEscapes the names, codes, needed arguments and longest values of the escapes. The first fault
 * throws PhraseError, so a caller gets a complete result or none.
 */
#include "phrase_compiler.h"

#include <map>
#include <sstream>

#include "archive_writer.h"
#include "cp932.h"

namespace phrases {

namespace {

// Must be compared before it is used as a mask: it has every bit set and would permit all
// arguments. Zero cannot serve here, because it is the real mask of phrases that take no
// arguments.
constexpr uint32_t kNever = 0xFFFFFFFFu;
constexpr uint8_t kEscape = 2, kEnd = 5;

// Who says what: the phrases the commentary chooses, with the arguments set in every situation
// that says them.
struct IdRange {
    // Both ends are inclusive, and args is a mask of ArgBit values.
    uint32_t first, last, args;
};
constexpr uint32_t A = kArgA, B = kArgB, C = kArgC, T = kArgTimes, L = kArgLengths, P = kArgPlace, N = kArgCount,
                   R = kArgRace, G = kArgGuest;
// The ranges do not overlap, so the first match is the only one. An id in a gap, such as 2 or 26,
// counts as never said. Ids 331..366 are left out because PaceArguments computes their masks.
constexpr IdRange kSaid[] = {
    {0, 1, A},       {23, 24, A},     {25, 25, 0},     {27, 27, A},     {28, 28, 0},     {29, 38, A},
    {39, 42, 0},     {43, 48, B | C}, {49, 52, A},     {53, 55, 0},     {57, 60, B},     {61, 64, A | B},
    {65, 94, A},     {97, 102, A},    {103, 103, A | B}, {104, 105, A | B | C}, {108, 109, A}, {110, 113, 0},
    {114, 116, L},   {117, 121, A | P}, {122, 122, A | R}, {123, 126, A | R | P | N}, {127, 127, A | kArgFormat},
    {128, 128, A},   {129, 130, A | R}, {131, 137, A | R | P | N}, {152, 154, A}, {155, 156, T}, {157, 157, 0},
    {159, 161, 0},   {162, 163, B},   {164, 170, A},   {171, 173, 0},   {174, 175, A},   {176, 194, A | L}, {197, 197, A | L}, {199, 201, A | L},
    {202, 205, A | L | P}, {206, 223, A | L}, {225, 225, A | L}, {227, 228, A | L}, {229, 232, A | L | P}, {233, 233, 0}, {234, 247, A | L},
    {249, 250, A | L}, {252, 252, A | L}, {254, 257, A | L}, {258, 304, A | B}, {305, 306, A | B | N},
    {307, 314, A | B}, {315, 317, A | B | N}, {318, 321, A | B}, {322, 329, A}, {330, 330, 0},
    {367, 367, A},   {369, 369, 0},   {370, 372, A | G}, {373, 375, A}, {376, 377, A | P},
};

// The pace comments 331..366: four per class, the guest speaking the first three.
uint32_t PaceArguments(uint32_t id) { return (id - 331) % 4 < 3 ? G : 0; }

struct EscapeName {
    const char* name;
    uint8_t code;  // 0: a line feed
    // Zero lets the escape stand in any phrase; otherwise all these bits must be in the phrase's
    // mask.
    uint32_t needs;
    uint32_t longest;  // bytes at most
};
// Longest values: a horse's name 28 bytes with its two colour bytes, a race name 48, a short race
// name, a jockey's, a track's or a country's name 24, the player's family name 18.
constexpr EscapeName kEscapes[] = {
    {"race_no", 1, 0, 2},      {"race", 2, 0, 48},        {"A", 3, A, 30},          {"B", 4, B, 30},
    {"C", 6, C, 30},           {"runners", 7, 0, 2},      {"time1", 8, T, 9},       {"time2", 9, T, 4},
    {"len1", 10, L, 8},        {"len2", 11, L, 8},        {"place", 12, P, 2},      {"count", 13, N, 10},
    {"pause", 14, 0, 1},       {"longpause", 15, 0, 1},   {"clear", 16, 0, 1},      {"jockey", 17, A, 24},
    {"race_arg", 18, R, 24},   {"favourite", 19, 0, 30},  {"player", 20, 0, 18},    {"track", 21, 0, 24},
    {"country", 22, 0, 24},    {"number", 28, A, 4},      {"guest", 29, G, 6},      {"nl", 0, 0, 1},
};
// The series title inserted at %s.
constexpr uint32_t kTitleLongest = 48;

const EscapeName* FindEscape(const std::string& name)
{
    for (const EscapeName& e : kEscapes)
        if (name == e.name) return &e;
    return nullptr;
}
const EscapeName* FindEscape(uint8_t code)
{
    // The test of code itself keeps {nl} from matching: its 0 only marks a line feed and is not a
    // code that may follow kEscape.
    for (const EscapeName& e : kEscapes)
        if (e.code == code && code) return &e;
    return nullptr;
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw PhraseError(where + ": " + what); }

std::string PhraseName(uint32_t id) { return "phrase " + std::to_string(id); }

// A line's text into Shift-JIS with its escapes; refuses what the window cannot type.
std::string Encode(const std::string& text, const std::string& where, uint32_t id)
{
    std::vector<msgc::SourceChar> chars;
    int bad = 0;
    // Decodes the whole line first, so the loop below can step by characters and never meets half
    // of a UTF-8 sequence.
    if (!msgc::DecodeUtf8(text, 0, chars, bad)) Fail(where, "malformed UTF-8 at column " + std::to_string(bad));
    std::string out;
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i].code;
        if (c == U'{') {
            std::string name;
            size_t j = i + 1;
            // A non-ASCII character in a name becomes '?', which no entry of kEscapes contains, so
            // the name is refused as unknown and the error text stays ASCII.
            for (; j < chars.size() && chars[j].code != U'}'; ++j) name += char(chars[j].code < 0x80 ? chars[j].code : '?');
            if (j == chars.size()) Fail(where, PhraseName(id) + ": an escape without its closing brace");
            const EscapeName* e = FindEscape(name);
            if (!e) Fail(where, PhraseName(id) + ": unknown escape {" + name + "}");
            // {A} becomes the two bytes 2 and 3, while {nl} becomes the single byte 10.
            if (e->code) {
                out += char(kEscape);
                out += char(e->code);
            } else {
                out += '\n';
            }
            // Leaves i on the closing brace; the loop's own increment steps past it.
            i = j;
            continue;
        }
        if (c == U'\t' || c < 0x20 || c == 0x7F) Fail(where, PhraseName(id) + ": a control character");
        const auto code = msgc::ToCp932(c);
        if (!code) Fail(where, PhraseName(id) + ": a character outside code page 932");
        if (*code >= 0x80 && *code < 0x100) Fail(where, PhraseName(id) + ": half-width katakana");
        // Double-byte codes go out high byte first: 0x8140 becomes 0x81, 0x40.
        if (*code >= 0x100) {
            out += char(*code >> 8);
            out += char(*code & 0xFF);
        } else {
            out += char(*code);
        }
    }
    return out;
}

// The gap between the two ranges, 0xA0 to 0xDF, holds the single-byte half-width katakana.
bool IsLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Every byte printable ASCII, a line feed, an escape with its code or a double-byte character;
// every escape's value set by each situation saying the phrase; '%' only as the one %s of a format.
void CheckPhrase(const Phrase& p, uint32_t allowed)
{
    const std::string where = PhraseName(p.id) + " (line " + std::to_string(p.line) + ")";
    uint32_t formats = 0;
    // Encode already refuses much of this, but BuildPhraseEntry is public and takes phrases that
    // need not have come from ParsePhrases.
    const std::string& s = p.sjis;
    for (size_t i = 0; i < s.size(); ++i) {
        const uint8_t b = uint8_t(s[i]);
        if (IsLead(b)) {
            // A lead byte at the very end gets 0 as its second byte and so fails the range test. A
            // valid second byte may look like an ASCII letter, which is why the pair is skipped as
            // a whole.
            const uint8_t t = i + 1 < s.size() ? uint8_t(s[i + 1]) : 0;
            if (t < 0x40 || t == 0x7F || t > 0xFC) Fail(where, "a double-byte character without its second byte");
            ++i;
            continue;
        }
        if (b == kEscape) {
            const EscapeName* e = i + 1 < s.size() ? FindEscape(uint8_t(s[i + 1])) : nullptr;
            if (!e) Fail(where, "an unknown escape code");
            // Phrase 0 has the mask A, so {B} leaves a bit over and is refused, while {jockey} and
            // {number} pass because they too need only A.
            if (e->needs & ~allowed) Fail(where, std::string("{") + e->name + "} is not set by every situation that says it");
            ++i;
            continue;
        }
        if (b == '%') {
            // The order of the tests matters: formats is counted up only once a full %s has been
            // seen in a format phrase, and the second one then fails.
            if (!(allowed & kArgFormat) || i + 1 >= s.size() || s[i + 1] != 's' || ++formats > 1)
                Fail(where, "'%' (only the series title's one %s may stand)");
            ++i;
            continue;
        }
        if (b != '\n' && (b < 0x20 || b > 0x7E)) Fail(where, "a byte the window cannot type");
    }
    if ((allowed & kArgFormat) && formats != 1) Fail(where, "the series title's %s is missing");
    const uint32_t worst = WorstCaseBytes(p);
    // An expansion of exactly kTextLimit bytes still passes.
    if (worst > kTextLimit)
        Fail(where, "may expand to " + std::to_string(worst) + " bytes, more than " + std::to_string(kTextLimit));
}

void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    // Low byte first. The caller must keep v within 16 bits, since higher bits would be lost, and
    // at + 1 inside the vector.
    out[at] = uint8_t(v & 0xFF);
    out[at + 1] = uint8_t(v >> 8);
}

}  // namespace

uint32_t AllowedArguments(uint32_t id)
{
    // Of each four ids the first three may use {guest}: 331 to 333 get G, 334 gets 0, and 335
    // starts the next group.
    if (id >= 331 && id <= 366) return PaceArguments(id);
    for (const IdRange& r : kSaid)
        if (id >= r.first && id <= r.last) return r.args;
    return kNever;
}

std::vector<Phrase> ParsePhrases(const std::string& utf8, const std::string& sourceName)
{
    std::vector<Phrase> out;
    std::istringstream in(utf8);
    std::string line;
    int number = 0;
    // Maps each id to the line that first gave it, for the message about a repeated id.
    std::map<uint32_t, int> seen;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = sourceName + ":" + std::to_string(number);
        size_t colon = line.find(':');
        size_t digits = 0;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
        // The digits must start the line and touch the colon. A missing colon gives npos, which
        // never equals digits. At most four digits also keep stoul below from overflowing.
        if (digits == 0 || colon != digits || digits > 4) Fail(where, "expected 'id: text'");
        const uint32_t id = uint32_t(std::stoul(line.substr(0, digits)));
        if (id >= kPhraseIds) Fail(where, PhraseName(id) + ": ids run from 0 to " + std::to_string(kPhraseIds - 1));
        if (AllowedArguments(id) == kNever) Fail(where, PhraseName(id) + ": the commentary never says it");
        // Compares numbers rather than spelling, so "7" and "007" clash.
        if (seen.count(id)) Fail(where, PhraseName(id) + ": given again (first on line " + std::to_string(seen[id]) + ")");
        seen[id] = number;
        // Only spaces before the text are dropped; those at its end stay part of the phrase.
        size_t start = colon + 1;
        while (start < line.size() && line[start] == ' ') ++start;
        if (start == line.size()) Fail(where, PhraseName(id) + ": no text");
        out.push_back({id, number, Encode(line.substr(start), where, id)});
    }
    return out;
}

uint32_t WorstCaseBytes(const Phrase& phrase)
{
    uint32_t n = 0;
    const std::string& s = phrase.sjis;
    for (size_t i = 0; i < s.size(); ++i) {
        // The two bytes of an escape give way to its longest value, and the increment inside the
        // lookup consumes the code byte. {A} followed by five ASCII characters counts 30 + 5 = 35.
        if (uint8_t(s[i]) == kEscape && i + 1 < s.size()) {
            const EscapeName* e = FindEscape(uint8_t(s[++i]));
            n += e ? e->longest : 0;
        } else if (s[i] == '%' && i + 1 < s.size() && s[i + 1] == 's') {
            n += kTitleLongest;
            ++i;
        } else {
            ++n;
        }
    }
    return n;
}

std::vector<uint8_t> BuildPhraseEntry(const std::vector<Phrase>& list)
{
    // Holds pointers into list, which stays alive and unchanged for the whole call. If a caller
    // passes an id twice, the later phrase wins; ParsePhrases refuses that case earlier.
    std::map<uint32_t, const Phrase*> byId;
    for (const Phrase& p : list) {
        const uint32_t allowed = AllowedArguments(p.id);
        if (allowed == kNever) Fail(PhraseName(p.id), "the commentary never says it");
        CheckPhrase(p, allowed);
        byId[p.id] = &p;
    }
    // Catches the opposite fault to the loop above: an id in use that the source leaves out.
    for (uint32_t id = 0; id < kPhraseIds; ++id)
        if (AllowedArguments(id) != kNever && !byId.count(id)) Fail(PhraseName(id), "said by the commentary but has no text");

    // The count and the offsets take 2 + 2 * 378 = 758 bytes, so the shared empty text starts at
    // 758 and the first real text at 761.
    std::vector<uint8_t> out(2 + 2 * kPhraseIds, 0);
    Put16(out, 0, kPhraseIds);
    const auto end = [&out] {
        for (int k = 0; k < 3; ++k) out.push_back(kEnd);
    };
    // The ids never said share one empty text.
    const uint32_t empty = uint32_t(out.size());
    end();
    // Walks the ids and not the source lines, so moving lines about in the source does not change
    // the output.
    for (uint32_t id = 0; id < kPhraseIds; ++id) {
        const auto it = byId.find(id);
        uint32_t at = empty;
        if (it != byId.end()) {
            at = uint32_t(out.size());
            out.insert(out.end(), it->second->sjis.begin(), it->second->sjis.end());
            end();
        }
        // Only the start of a text must fit in 16 bits; the check after the loop covers the end of
        // the last one.
        if (at > 0xFFFF) Fail(PhraseName(id), "starts past byte 65,535: entry 0 is too large for its 16-bit offsets");
        Put16(out, 2 + 2 * id, at);
    }
    if (out.size() > kEntryLimit)
        Fail("entry 0", std::to_string(out.size()) + " bytes, more than " + std::to_string(kEntryLimit));
    return out;
}

std::vector<uint8_t> BuildPhraseFile(const std::string& utf8, const std::string& sourceName)
{
    return archive::PackArchive({BuildPhraseEntry(ParsePhrases(utf8, sourceName))});
}

}  // namespace phrases
