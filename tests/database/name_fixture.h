// A small name dictionary of a test's own, written the way the world generator writes the
// game's and installed for the getters while the fixture lives.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "database/horse_names.h"

struct FixtureWord {
    const char* kana;   // form 0, Shift-JIS
    const char* latin;  // form 1
    uint16_t flags = 1;
};

// The file's bytes of these words and pairs (filled to 300 with none).
std::vector<uint8_t> NameDictionaryFile(const std::vector<FixtureWord>& words,
                                        const std::vector<std::array<uint16_t, 2>>& pairs = {});

class NameDictionaryFixture {
public:
    explicit NameDictionaryFixture(const std::vector<FixtureWord>& words,
                                   const std::vector<std::array<uint16_t, 2>>& pairs = {});
    ~NameDictionaryFixture();
    NameDictionaryFixture(const NameDictionaryFixture&) = delete;
    NameDictionaryFixture& operator=(const NameDictionaryFixture&) = delete;

    const std::vector<uint8_t>& File() const { return file_; }

private:
    std::vector<uint8_t> file_;
};
