// Inside the platform layer: the romaji converter that composes kana where no system input
// method does (the committed text then arrives as the letters the player typed). Letters that
// do not make a syllable yet wait as pending letters, which the input method shows as its
// pre-edit. It writes hiragana; the input method's katakana mode turns them into katakana.
#pragma once

#include <string>
#include <string_view>

namespace plat {

class RomajiConverter {
public:
    // Whether the character is the converter's to compose: a lower-case letter, "-" (the long
    // vowel mark) and "'" after a pending n.
    bool Takes(char32_t c) const;
    // Composes one character it takes; returns the kana (UTF-8) it completes, if any.
    std::string Feed(char32_t c);
    // Commits the pending letters: a lone n becomes ん, other letters stay letters.
    std::string Flush();
    // Forgets the pending letters.
    void Drop() { pending_.clear(); }
    // Takes back the last pending letter; false when none waits.
    bool EraseLast();
    const std::string& pending() const { return pending_; }

    // The table of syllables: every entry's letters, none of them the beginning of another.
    struct Syllable {
        std::string_view letters;
        std::string_view kana;  // UTF-8
    };
    static const Syllable* Table(size_t& count);

private:
    std::string pending_;
};

}  // namespace plat
