// The stage of the name dictionary, FRLDATA3.FRL, from data/world/names (the README there gives
// the columns and rules):
//
//   words.tsv            the curated words, whose row order is their NameId;
//   syllables.tsv        the syllables of 4,000 coined words that follow them, drawn with the
//   pseudo-blocked.tsv   game's random generator seeded from the stage's stream, less the
//                        blocked texts;
//   pairs.tsv            the 300 prepared names, two curated words each by their form 0.
//
// A text outside the name code, a form out of its bounds, a word twice, a class that does not
// follow the language or a pair of unknown words stops the generation naming file and line.
// The file is then held to the game's own loader. The stages after this one name their horses
// with the naming engine (database/auto_naming.h) over this dictionary, which stays installed.
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "database/horse_names.h"
#include "framework/random.h"
#include "name_dictionary_writer.h"
#include "stages.h"

namespace world {

namespace {

constexpr uint32_t kPseudoWords = 4000;

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so each character counts
// once by its lead byte: "カー" is 6 bytes but 2 characters.
uint32_t Characters(const std::string& utf8)
{
    return uint32_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (uint8_t(c) & 0xC0) != 0x80; }));
}

std::string Lower(std::string s)
{
    // The cast matters because tolower is undefined for a negative char, which a byte above 0x7F
    // can be.
    for (char& c : s) c = char(std::tolower(uint8_t(c)));
    return s;
}

bool IsKanaCode(uint8_t c) { return (c >= 1 && c <= 96) || c == kNameCodeLongVowel; }
bool IsLatinCode(uint8_t c) { return (c >= kNameCodeFirstCapital && c <= kNameCodeStop) || c == kNameCodeHyphen; }

// The text in name code: every character must have its code, and there must be 1..max of them.
std::vector<uint8_t> NameCode(const std::string& utf8, bool kana, uint32_t max, const SourceLine& where)
{
    // The length is given in Shift-JIS bytes, two for each character allowed.
    const std::string sjis = ToShiftJis(utf8, 2 * max, where);
    uint8_t code[kComposedNameSize];
    const uint32_t n = EncodeNameText(sjis.c_str(), code, sizeof code);
    char back[2 * kComposedNameSize];
    DecodeNameText(code, back, sizeof back);
    // Encoding alone does not tell whether a character was lost, so the code is decoded again and
    // compared: only a text that comes back byte for byte has a code for each of its characters.
    if (back != sjis) throw GenerationError(Where(where) + "\"" + utf8 + "\" has a character outside the name code");
    if (n == 0 || n > max)
        throw GenerationError(Where(where) + "\"" + utf8 + "\" is " + std::to_string(n) + " characters, not 1.." +
                              std::to_string(max));
    // A form is wholly of one script: the kana form takes only kana codes and the long vowel mark,
    // the Latin form only the range from the first capital to the stop, and the hyphen.
    for (uint32_t i = 0; i < n; ++i)
        if (kana ? !IsKanaCode(code[i]) : !IsLatinCode(code[i]))
            throw GenerationError(Where(where) + "\"" + utf8 + "\" mixes " + (kana ? "letters into katakana" : "katakana into letters"));
    // Reading code[0] is sound here because an empty text has already been refused above.
    if (!kana && !(code[0] >= kNameCodeFirstCapital && code[0] <= kNameCodeLastCapital))
        throw GenerationError(Where(where) + "\"" + utf8 + "\" does not start with a capital");
    return std::vector<uint8_t>(code, code + n);
}

// The words so far, with their texts for the duplicate tests.
struct Words {
    // A word's index here is its NameId, so words may only be appended, never reordered or
    // removed.
    std::vector<NameWordImage> images;
    std::map<std::string, uint16_t> kana;  // curated words by form 0, for the pairs
    std::set<std::string> kanaTexts, latinTexts;

    // False when either form is a word already.
    bool IsNew(const std::string& kanaText, const std::string& latinText) const
    {
        // Katakana is compared exactly and Latin without regard to case, so "Sora" clashes with
        // "SORA". One matching form is enough to refuse a word, even if the other form is new.
        return !kanaTexts.count(kanaText) && !latinTexts.count(Lower(latinText));
    }
    // Makes no test of its own: callers ask IsNew first. It does not fill the kana map either,
    // which keeps coined words out of reach of the pairs.
    void Add(const std::string& kanaText, const std::string& latinText, NameWordImage image)
    {
        kanaTexts.insert(kanaText);
        latinTexts.insert(Lower(latinText));
        images.push_back(std::move(image));
    }
};

// Must run on an empty Words and before the coined words are added, since the row number becomes
// the NameId only if nothing precedes it.
void ReadCuratedWords(const std::filesystem::path& path, Words& words)
{
    struct Bit {
        const char* column;
        uint16_t flag;
    };
    // Each entry serves twice: its column joins the list asked of the table, and its flag is set
    // on the rows that mark that column. A new flag needs only a new entry here and its column in
    // words.tsv.
    static const Bit kBits[] = {
        {"no_colt", kNameNotForColts},     {"no_filly", kNameNotForFillies}, {"no_coat_023", kNameNotForCoat023},
        {"no_coat_6789", kNameNotForCoat6789}, {"no_coat_145", kNameNotForCoat145}, {"grand", kNameGrand},
        {"never_auto", kNameNeverAuto},    {"not_first", kNameNotFirst},     {"not_second", kNameNotSecond},
    };
    // The class goes into the flags word as a plain number, not as a bit. Italian and Spanish
    // share class 3, which the coined words also get.
    static const std::map<std::string, uint16_t> kClassOfLanguage = {{"ja", 0}, {"en", 1}, {"fr", 2}, {"it", 3}, {"es", 3}};
    std::vector<std::string> columns = {"kana", "latin", "class", "crown", "lang"};
    for (const Bit& b : kBits) columns.push_back(b.column);
    const SourceTable table(path, columns);
    for (const SourceLine& row : table.Rows()) {
        const std::string& kana = table.Get(row, "kana");
        const std::string& latin = table.Get(row, "latin");
        NameWordImage w;
        w.forms[0] = NameCode(kana, true, 9, row);
        w.forms[1] = NameCode(latin, false, kMaxNameFormCodes, row);
        const auto language = kClassOfLanguage.find(table.Get(row, "lang"));
        if (language == kClassOfLanguage.end()) throw GenerationError(Where(row) + "no language \"" + table.Get(row, "lang") + "\"");
        // The comparison is between texts, so "1" passes for "en" while "01" would be refused.
        if (table.Get(row, "class") != std::to_string(language->second))
            throw GenerationError(Where(row) + "class " + table.Get(row, "class") + " for a word of " + language->first);
        w.flags = language->second;
        for (const Bit& b : kBits)
            if (table.Flag(row, b.column)) w.flags |= b.flag;
        // Lengths are counted in name codes, one to a character. A crown word is given
        // kNameNeverAuto even when its never_auto column is not set.
        if (table.Flag(row, "crown")) {
            if (w.forms[0].size() > 5 || w.forms[1].size() > 10)
                throw GenerationError(Where(row) + "the crown word \"" + kana + "\" is longer than 5 katakana or 10 letters");
            w.flags |= kNameNeverAuto;
        }
        if ((w.flags & kNameNotFirst) && (w.flags & kNameNotSecond))
            throw GenerationError(Where(row) + "\"" + kana + "\" may stand in neither part");
        if (!words.IsNew(kana, latin)) throw GenerationError(Where(row) + "\"" + kana + "\" or \"" + latin + "\" is a word already");
        // The id is the count before Add appends the word; swapping these two lines would make
        // each id one too high.
        words.kana[kana] = uint16_t(words.images.size());
        words.Add(kana, latin, std::move(w));
    }
}

struct Syllable {
    std::string kana, latin;
};

// Here y counts as a vowel, so a syllable ending in y may be followed like one ending in a.
bool IsVowel(char c) { return std::string_view("aeiouy").find(c) != std::string_view::npos; }

// Whether the syllables may follow one another.
bool Joins(const Syllable& before, const Syllable& after)
{
    // The test is on the Latin text alone, so two syllables of different kana but the same
    // spelling are refused side by side too.
    if (before.latin == after.latin) return false;
    // back() needs a non-empty text, which AddPseudoWords ensures when it reads the syllables.
    // After a vowel any other syllable may follow, and the tests below are skipped.
    if (IsVowel(before.latin.back())) return true;
    // After a consonant the next syllable must open with one consonant and then a vowel: "an"
    // takes "ka", but not "a" (a vowel first) nor "sho" (two consonants).
    if (after.latin.size() < 2 || IsVowel(after.latin[0]) || !IsVowel(after.latin[1])) return false;
    // rfind from position 0 tests whether the kana starts with the mark. These three lean on the
    // sound before them, so they are kept from following a consonant ending.
    for (const char* mark : {"ー", "ッ", "ン"})
        if (after.kana.rfind(mark, 0) == 0) return false;
    return true;
}

// Every draw, rejected attempts included, moves the generator on. Changing the order of the draws,
// the order of the syllable rows or a rejection rule therefore changes the coined words that come
// after, and with them what their NameIds mean.
void AddPseudoWords(const std::filesystem::path& dir, StageStream& stream, Words& words)
{
    const SourceTable syllables(dir / "syllables.tsv", {"kana", "latin", "initial", "medial", "final"});
    std::vector<Syllable> initials, medials, finals;
    for (const SourceLine& row : syllables.Rows()) {
        const Syllable s{syllables.Get(row, "kana"), syllables.Get(row, "latin")};
        // Called only for its checks; the result is dropped, and a bad syllable is reported at its
        // own row instead of later inside a coined word.
        NameCode(s.kana, true, 9, row);
        if (s.latin.empty() || !std::all_of(s.latin.begin(), s.latin.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            throw GenerationError(Where(row) + "\"" + s.latin + "\" is not in lower-case letters");
        // The three flags are independent, so one syllable can stand in several lists.
        if (syllables.Flag(row, "initial")) initials.push_back(s);
        if (syllables.Flag(row, "medial")) medials.push_back(s);
        if (syllables.Flag(row, "final")) finals.push_back(s);
    }
    // pick would index into an empty list otherwise.
    if (initials.empty() || medials.empty() || finals.empty())
        throw GenerationError("syllables.tsv: an empty list of initial, medial or final syllables");
    const SourceTable blocked(dir / "pseudo-blocked.tsv", {"text", "form"});
    std::vector<std::string> blockedKana, blockedLatin;
    for (const SourceLine& row : blocked.Rows())
        (blocked.Get(row, "form") == "0" ? blockedKana : blockedLatin).push_back(blocked.Get(row, "text"));

    auto pick = [](const std::vector<Syllable>& list) -> const Syllable& { return list[RandomBelow(uint16_t(list.size()))]; };
    // Takes one value from the stage's stream however many attempts follow.
    RandomSeed(uint32_t(stream.Next()));
    const SourceLine where{"syllables.tsv", 0, {}};
    uint32_t made = 0;
    // Attempts count rejected words as well, with a limit of 1000 * 4000 = 4,000,000, so a
    // syllable table too small for the wanted number ends in an error and not in an endless loop.
    for (uint32_t attempts = 0; made < kPseudoWords; ++attempts) {
        if (attempts >= 1000 * kPseudoWords)
            throw GenerationError("syllables.tsv: no more than " + std::to_string(made) + " coined words of " +
                                  std::to_string(kPseudoWords) + " could be made");
        std::vector<const Syllable*> parts = {&pick(initials)};
        const uint32_t r = RandomBelow(100);
        // Of the 100 values of r, 0..44 give no medial, 45..89 give one and 90..99 give two, so
        // words have two, three or four syllables in the proportion 45:45:10.
        for (uint32_t m = r < 45 ? 0 : r < 90 ? 1 : 2; m > 0; --m) parts.push_back(&pick(medials));
        parts.push_back(&pick(finals));
        std::string kana, latin;
        bool joins = true;
        for (size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) joins = joins && Joins(*parts[i - 1], *parts[i]);
            kana += parts[i]->kana;
            latin += parts[i]->latin;
        }
        // Size() can count the letters because the syllables hold only a to z, while the kana
        // takes several bytes a character and needs Characters.
        if (!joins || Characters(kana) < 2 || Characters(kana) > 6 || latin.size() < 3 || latin.size() > 12) continue;
        auto contains = [](const std::string& text, const std::vector<std::string>& list) {
            return std::any_of(list.begin(), list.end(), [&](const std::string& b) { return text.find(b) != std::string::npos; });
        };
        // Blocked texts are sought anywhere in the joined word, so one that arises across two
        // syllables is caught too. The Latin is still all lower case here, and the capital comes
        // only afterwards.
        if (contains(kana, blockedKana) || contains(latin, blockedLatin) || !words.IsNew(kana, latin)) continue;
        latin[0] = char(std::toupper(uint8_t(latin[0])));
        NameWordImage w;
        w.forms[0] = NameCode(kana, true, 9, where);
        w.forms[1] = NameCode(latin, false, kMaxNameFormCodes, where);
        // The class number 3 with no restriction flags.
        w.flags = 3;
        words.Add(kana, latin, std::move(w));
        ++made;
    }
}

std::vector<std::array<uint16_t, 2>> ReadPairs(const std::filesystem::path& path, const Words& words)
{
    const SourceTable table(path, {"pair", "first", "second"});
    std::vector<std::array<uint16_t, 2>> pairs;
    for (const SourceLine& row : table.Rows()) {
        // The pair column must count up from 0 without gaps, so that a lost or moved row is
        // noticed where it happens.
        if (table.Get(row, "pair") != std::to_string(pairs.size()))
            throw GenerationError(Where(row) + "pair " + table.Get(row, "pair") + " where " + std::to_string(pairs.size()) +
                                  " was due");
        std::array<uint16_t, 2> ids{};
        for (int part = 0; part < 2; ++part) {
            const std::string& kana = table.Get(row, part == 0 ? "first" : "second");
            // Looked up by exact katakana among the curated words only.
            const auto found = words.kana.find(kana);
            if (found == words.kana.end()) throw GenerationError(Where(row) + "\"" + kana + "\" is no word of words.tsv");
            ids[part] = found->second;
        }
        pairs.push_back(ids);
    }
    if (pairs.size() != kPreparedPairCount)
        throw GenerationError(path.filename().string() + ": " + std::to_string(pairs.size()) + " pairs, not 300");
    return pairs;
}

}  // namespace

// The curated words come first because the pairs need their ids, and the coined words must follow
// them in the numbering. The size limit is tested once both kinds are in.
std::vector<OutputFile> MakeHorseNames(StageContext& context)
{
    const std::filesystem::path dir = context.data / "names";
    Words words;
    ReadCuratedWords(dir / "words.tsv", words);
    const std::vector<std::array<uint16_t, 2>> pairs = ReadPairs(dir / "pairs.tsv", words);
    AddPseudoWords(dir, context.stream, words);
    if (words.images.size() > kMaxDictionaryWords)
        throw GenerationError("names: " + std::to_string(words.images.size()) + " words, more than " +
                              std::to_string(kMaxDictionaryWords));

    // Kept for the stages that follow, which name their horses over it.
    static Bytes file;
    file = NameDictionaryImage(words.images, pairs);
    NameDictionary dictionary;
    // The loader returns null when it accepts the file and a reason otherwise. The dictionary is
    // installed only after it has passed, read from the same bytes that are handed back for
    // output.
    if (const char* why = ReadNameDictionaryFile(file.data(), uint32_t(file.size()), &dictionary))
        throw GenerationError(std::string(kNameDictionaryFileName) + " would be refused by the game: " + why);
    UseNameDictionary(dictionary);
    return {OutputFile{kNameDictionaryFileName, file}};
}

}  // namespace world
