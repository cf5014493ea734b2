// The checker of the versus-code tables the build made, FRLDATAX.FRL: loaded through the game's
// own loader (which holds them to its rules), every form-0 word of the dictionary and every
// horse name of the initial world keep their first nine characters in a code, and the symbols
// are what a clipboard copy keeps. Like the word lists, this file is UTF-8.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "database/abilities.h"
#include "database/horse_names.h"
#include "database/initial_world.h"
#include "database/race_horses.h"
#include "database/world_tables.h"
#include "race_hall/versus_code.h"
#include "support/framework_fixture.h"
#include "support/world_persons.h"
#include "world/check_texts.h"

namespace {

// The first nine characters of a Shift-JIS name of two-byte characters.
std::string FirstNine(const char* name)
{
    const size_t n = std::strlen(name);
    return std::string(name, n < 2 * kVersusNameCharacters ? n : 2 * kVersusNameCharacters);
}

// "" when the name comes back from its name layer, else what it came back as.
std::string LostOf(const char* name)
{
    uint8_t block[kVersusBlockSize] = {};
    EncodeVersusName(block, name);
    const std::string back = DecodeVersusName(block);
    return back == FirstNine(name) ? "" : Utf8(name) + " -> " + Utf8(back);
}

class VersusTablesChecker : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        for (void (*alloc)() : {AllocAbilityTable, AllocRaceHorseTable, AllocRaceHorseSubTable})
            alloc();
        LoadWorldPersons(4 << 20);
        ASSERT_EQ(LoadInitialHorses(), 1);
        ASSERT_EQ(LoadVersusCodeTables(), 1);
    }
};

TEST_F(VersusTablesChecker, EveryWordAndHorseNameFitsACode)
{
    uint32_t faults = 0;
    for (uint32_t id = 0; id < GetDictionaryWordCount() && faults < 10; ++id) {
        char text[kNameWordTextSize];
        GetNameWordText(id, text, 0);
        const std::string lost = LostOf(text);
        if (!lost.empty()) ADD_FAILURE() << "word " << id << ": " << lost, ++faults;
    }
    uint32_t horses = 0;
    for (uint32_t id = 0; id < kRaceHorseNone && faults < 10; ++id) {
        if (IsRaceHorseSlotFree(id)) continue;
        ++horses;
        const std::string lost = LostOf(GetRaceHorseName(id, 0));
        if (!lost.empty()) ADD_FAILURE() << "horse " << id << ": " << lost, ++faults;
    }
    EXPECT_GT(horses, 1000u);
}

TEST_F(VersusTablesChecker, SymbolsAreWhatAClipboardCopyKeeps)
{
    const VersusCodeTables& t = CurrentVersusCodeTables();
    EXPECT_EQ(CheckVersusCodeTables(t), nullptr);
    for (uint32_t i = 0; i < kVersusSymbolCount; ++i) {
        const uint16_t c = uint16_t(t.symbols[2 * i] << 8 | t.symbols[2 * i + 1]);
        EXPECT_TRUE((c >= 0x8340 && c <= 0x8396) || c == 0x815B || (c >= 0x824F && c <= 0x8258)) << i;
        EXPECT_NE(c, 0x837F) << i;
    }
    // Not all tables alike: the table number must matter.
    int same = 0;
    for (uint32_t k = 1; k < kVersusPermutationCount; ++k)
        same += std::memcmp(t.permutations, t.permutations + k * kVersusBlockSize, kVersusBlockSize) == 0;
    EXPECT_EQ(same, 0);
}

}  // namespace
