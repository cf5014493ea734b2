/*
 * Encodes a test's words into a dictionary file image, reads that image back with the game's own
 * reader and installs the result for the fixture's lifetime.
 */
#include "name_fixture.h"

#include <gtest/gtest.h>

#include "name_dictionary_writer.h"

namespace {

std::vector<uint8_t> Code(const char* text)
{
    uint8_t code[kComposedNameSize];
    const uint32_t n = EncodeNameText(text, code, sizeof code);
    return std::vector<uint8_t>(code, code + n);
}

}  // namespace

std::vector<uint8_t> NameDictionaryFile(const std::vector<FixtureWord>& words,
                                        const std::vector<std::array<uint16_t, 2>>& pairs)
{
    std::vector<world::NameWordImage> images;
    for (const FixtureWord& w : words) images.push_back(world::NameWordImage{{Code(w.kana), Code(w.latin)}, w.flags});
    return world::NameDictionaryImage(images, pairs);
}

NameDictionaryFixture::NameDictionaryFixture(const std::vector<FixtureWord>& words,
                                             const std::vector<std::array<uint16_t, 2>>& pairs)
    : file_(NameDictionaryFile(words, pairs))
{
    NameDictionary d;
    // The reader returns null on success, and anything else fails the test.
    EXPECT_EQ(ReadNameDictionaryFile(file_.data(), uint32_t(file_.size()), &d), nullptr);
    UseNameDictionary(d);
}

// An empty dictionary replaces the test's before file_ is destroyed, since members go only after
// this body.
NameDictionaryFixture::~NameDictionaryFixture() { UseNameDictionary(NameDictionary{}); }
