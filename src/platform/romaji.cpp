/*
 * Composes kana from typed letters one at a time, keeping between calls only the letters that do
 * not yet make a syllable. A caller asks Takes first and then passes the character to Feed, which
 * compares the waiting letters with the syllable table and returns whatever is settled: nothing,
 * kana, or letters that lead nowhere. After Feed the waiting letters are empty or the beginning of
 * some entry, and EraseLast keeps that true, since a shortened beginning is still a beginning.
 * Flush ends the composition, and Feed uses it before a long vowel mark.
 */
#include "platform/romaji.h"

namespace plat {

namespace {

// The syllables of the usual romaji input, small kana with x or l before them. ヴ, ヵ and ヶ
// are katakana in both modes: their hiragana have no Shift-JIS form.
constexpr RomajiConverter::Syllable kSyllables[] = {
    {"a", "あ"}, {"i", "い"}, {"u", "う"}, {"e", "え"}, {"o", "お"},
    {"ka", "か"}, {"ki", "き"}, {"ku", "く"}, {"ke", "け"}, {"ko", "こ"},
    {"kya", "きゃ"}, {"kyi", "きぃ"}, {"kyu", "きゅ"}, {"kye", "きぇ"}, {"kyo", "きょ"},
    {"ca", "か"}, {"ci", "し"}, {"cu", "く"}, {"ce", "せ"}, {"co", "こ"},
    {"qa", "くぁ"}, {"qi", "くぃ"}, {"qu", "く"}, {"qe", "くぇ"}, {"qo", "くぉ"},
    {"sa", "さ"}, {"si", "し"}, {"su", "す"}, {"se", "せ"}, {"so", "そ"},
    {"shi", "し"}, {"sha", "しゃ"}, {"shu", "しゅ"}, {"she", "しぇ"}, {"sho", "しょ"},
    {"sya", "しゃ"}, {"syi", "しぃ"}, {"syu", "しゅ"}, {"sye", "しぇ"}, {"syo", "しょ"},
    {"ta", "た"}, {"ti", "ち"}, {"tu", "つ"}, {"te", "て"}, {"to", "と"},
    {"chi", "ち"}, {"cha", "ちゃ"}, {"chu", "ちゅ"}, {"che", "ちぇ"}, {"cho", "ちょ"},
    {"tya", "ちゃ"}, {"tyi", "ちぃ"}, {"tyu", "ちゅ"}, {"tye", "ちぇ"}, {"tyo", "ちょ"},
    {"cya", "ちゃ"}, {"cyi", "ちぃ"}, {"cyu", "ちゅ"}, {"cye", "ちぇ"}, {"cyo", "ちょ"},
    {"tsu", "つ"}, {"tsa", "つぁ"}, {"tsi", "つぃ"}, {"tse", "つぇ"}, {"tso", "つぉ"},
    {"tha", "てゃ"}, {"thi", "てぃ"}, {"thu", "てゅ"}, {"the", "てぇ"}, {"tho", "てょ"},
    {"twu", "とぅ"},
    {"na", "な"}, {"ni", "に"}, {"nu", "ぬ"}, {"ne", "ね"}, {"no", "の"},
    {"nya", "にゃ"}, {"nyi", "にぃ"}, {"nyu", "にゅ"}, {"nye", "にぇ"}, {"nyo", "にょ"},
    {"nn", "ん"}, {"xn", "ん"},
    {"ha", "は"}, {"hi", "ひ"}, {"hu", "ふ"}, {"he", "へ"}, {"ho", "ほ"},
    {"hya", "ひゃ"}, {"hyi", "ひぃ"}, {"hyu", "ひゅ"}, {"hye", "ひぇ"}, {"hyo", "ひょ"},
    {"fu", "ふ"}, {"fa", "ふぁ"}, {"fi", "ふぃ"}, {"fe", "ふぇ"}, {"fo", "ふぉ"},
    {"fya", "ふゃ"}, {"fyu", "ふゅ"}, {"fyo", "ふょ"},
    {"ma", "ま"}, {"mi", "み"}, {"mu", "む"}, {"me", "め"}, {"mo", "も"},
    {"mya", "みゃ"}, {"myi", "みぃ"}, {"myu", "みゅ"}, {"mye", "みぇ"}, {"myo", "みょ"},
    {"ya", "や"}, {"yi", "い"}, {"yu", "ゆ"}, {"ye", "いぇ"}, {"yo", "よ"},
    {"ra", "ら"}, {"ri", "り"}, {"ru", "る"}, {"re", "れ"}, {"ro", "ろ"},
    {"rya", "りゃ"}, {"ryi", "りぃ"}, {"ryu", "りゅ"}, {"rye", "りぇ"}, {"ryo", "りょ"},
    {"wa", "わ"}, {"wi", "うぃ"}, {"wu", "う"}, {"we", "うぇ"}, {"wo", "を"},
    {"wha", "うぁ"}, {"whi", "うぃ"}, {"whu", "う"}, {"whe", "うぇ"}, {"who", "うぉ"},
    {"ga", "が"}, {"gi", "ぎ"}, {"gu", "ぐ"}, {"ge", "げ"}, {"go", "ご"},
    {"gya", "ぎゃ"}, {"gyi", "ぎぃ"}, {"gyu", "ぎゅ"}, {"gye", "ぎぇ"}, {"gyo", "ぎょ"},
    {"gwa", "ぐぁ"},
    {"za", "ざ"}, {"zi", "じ"}, {"zu", "ず"}, {"ze", "ぜ"}, {"zo", "ぞ"},
    {"zya", "じゃ"}, {"zyi", "じぃ"}, {"zyu", "じゅ"}, {"zye", "じぇ"}, {"zyo", "じょ"},
    {"ja", "じゃ"}, {"ji", "じ"}, {"ju", "じゅ"}, {"je", "じぇ"}, {"jo", "じょ"},
    {"jya", "じゃ"}, {"jyi", "じぃ"}, {"jyu", "じゅ"}, {"jye", "じぇ"}, {"jyo", "じょ"},
    {"da", "だ"}, {"di", "ぢ"}, {"du", "づ"}, {"de", "で"}, {"do", "ど"},
    {"dya", "ぢゃ"}, {"dyi", "ぢぃ"}, {"dyu", "ぢゅ"}, {"dye", "ぢぇ"}, {"dyo", "ぢょ"},
    {"dha", "でゃ"}, {"dhi", "でぃ"}, {"dhu", "でゅ"}, {"dhe", "でぇ"}, {"dho", "でょ"},
    {"dwu", "どぅ"},
    {"ba", "ば"}, {"bi", "び"}, {"bu", "ぶ"}, {"be", "べ"}, {"bo", "ぼ"},
    {"bya", "びゃ"}, {"byi", "びぃ"}, {"byu", "びゅ"}, {"bye", "びぇ"}, {"byo", "びょ"},
    {"pa", "ぱ"}, {"pi", "ぴ"}, {"pu", "ぷ"}, {"pe", "ぺ"}, {"po", "ぽ"},
    {"pya", "ぴゃ"}, {"pyi", "ぴぃ"}, {"pyu", "ぴゅ"}, {"pye", "ぴぇ"}, {"pyo", "ぴょ"},
    {"va", "ヴぁ"}, {"vi", "ヴぃ"}, {"vu", "ヴ"}, {"ve", "ヴぇ"}, {"vo", "ヴぉ"},
    {"vya", "ヴゃ"}, {"vyu", "ヴゅ"}, {"vyo", "ヴょ"},
    {"xa", "ぁ"}, {"xi", "ぃ"}, {"xu", "ぅ"}, {"xe", "ぇ"}, {"xo", "ぉ"},
    {"xya", "ゃ"}, {"xyu", "ゅ"}, {"xyo", "ょ"}, {"xtu", "っ"}, {"xtsu", "っ"},
    {"xwa", "ゎ"}, {"xka", "ヵ"}, {"xke", "ヶ"},
    {"la", "ぁ"}, {"li", "ぃ"}, {"lu", "ぅ"}, {"le", "ぇ"}, {"lo", "ぉ"},
    {"lya", "ゃ"}, {"lyu", "ゅ"}, {"lyo", "ょ"}, {"ltu", "っ"}, {"ltsu", "っ"},
    {"lwa", "ゎ"}, {"lka", "ヵ"}, {"lke", "ヶ"},
};

bool IsVowel(char c) { return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o'; }

}  // namespace

const RomajiConverter::Syllable* RomajiConverter::Table(size_t& count) {
    // The count leaves through the reference because the returned pointer does not carry it; the
    // array is static, so the pointer stays valid for the life of the process.
    count = std::size(kSyllables);
    return kSyllables;
}

bool RomajiConverter::Takes(char32_t c) const {
    // The apostrophe is taken only when the waiting letters are exactly n, which lets Feed clear
    // them without looking; after ny it is refused.
    return (c >= U'a' && c <= U'z') || c == U'-' || (c == U'\'' && pending_ == "n");
}

std::string RomajiConverter::Feed(char32_t c) {
    // Waiting letters are committed ahead of the mark: n then - gives んー.
    if (c == U'-') return Flush() + "ー";
    if (c == U'\'') {
        // Only a lone n can be waiting here, and the ん returned stands for it. So n ' a gives んあ,
        // where na would give な.
        pending_.clear();
        return "ん";
    }
    // Takes admits only ASCII, so narrowing to char keeps the value.
    pending_ += static_cast<char>(c);
    std::string out;
    // Each pass returns, stops to wait, or drops one letter, so the loop is bounded. For k, k, a
    // the second k gives っ and leaves k waiting; a then completes か.
    while (!pending_.empty()) {
        bool begins = false;
        for (const Syllable& s : kSyllables) {
            // A match is committed at once, which is right only while no entry begins another;
            // keep to that when adding entries. Text from earlier passes stays in front: x, t, s,
            // a ends as x followed by つぁ.
            if (s.letters == pending_) {
                out += s.kana;
                pending_.clear();
                return out;
            }
            if (s.letters.starts_with(pending_)) begins = true;
        }
        if (begins) break;
        // No syllable begins with these letters: the first one goes its own way.
        const char first = pending_[0];
        const char second = pending_.size() > 1 ? pending_[1] : 0;
        // n before a vowel or y does not get here, being an entry or the beginning of one, and nn
        // is an entry itself. n then k gives ん and leaves k.
        if (first == 'n' && second)
            out += "ん";  // n before a consonant
        else if (second && !IsVowel(first) && (first == second || (first == 't' && second == 'c')))
            out += "っ";  // a doubled consonant (and tch)
        else
            out += first;
        // Only one letter goes and the rest is tried again: sh followed by k gives out s, then h,
        // and leaves k waiting.
        pending_.erase(0, 1);
    }
    return out;
}

std::string RomajiConverter::Flush() {
    // Only a lone n changes; ny comes out as the letters ny.
    std::string out = pending_ == "n" ? std::string("ん") : pending_;
    pending_.clear();
    return out;
}

bool RomajiConverter::EraseLast() {
    if (pending_.empty()) return false;
    pending_.pop_back();
    return true;
}

}  // namespace plat
