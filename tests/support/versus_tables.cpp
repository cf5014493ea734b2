/*
 * Puts the versus-code tables of the built game archive in use and packs a fixed runner card into
 * a code for tests. SampleVersusCode installs the tables before it packs and seeds the random
 * state in between, so that earlier draws do not change the code.
 */
#include "support/versus_tables.h"

#include <cstring>

#include "archive_writer.h"
#include "framework/random.h"
#include "race_hall/versus_code.h"

void UseBuiltVersusCodeTables() {
    const archive::Bytes file = archive::ReadWholeFile(std::string(FURLONGA_GAME_DIR) + "/" + kVersusTableFileName);
    const std::vector<archive::PackedEntryInfo> entries = archive::ListArchive(file);
    VersusCodeTables t{};
    // The archive's first three entries are taken in this order.
    uint8_t* const parts[3] = {t.nameChars, t.symbols, t.permutations};
    for (size_t i = 0; i < 3 && i < entries.size(); ++i) {
        const archive::Bytes entry = archive::UnpackEntry(file, entries[i]);
        // An entry of another size is skipped and its table stays zeroed, as it does when the
        // entry is missing.
        if (entry.size() == kVersusTableEntrySizes[i]) std::memcpy(parts[i], entry.data(), entry.size());
    }
    UseVersusCodeTables(t);
}

RunnerCard SampleRunnerCard() {
    RunnerCard c;
    c.SetHorseName("ハヤテミライ");
    c.SetAge(4);
    c.SetSex(0);
    c.SetSpeed(72);
    c.SetStamina(64);
    c.SetTemperament(2);
    c.SetHealth(1);
    c.SetCondition(90);
    c.SetDevelopment(85);
    c.SetExperience(40);
    c.SetBodyWeight(480);
    c.SetBaseBodyWeight(476);
    c.SetSilksColour(0, 3);
    c.SetSilksColour(1, 7);
    c.SetSilksPattern(0, 2);
    c.SetTrainer(12);
    c.SetBestDistance(2000);
    c.SetDistanceSpread(400);
    return c;
}

std::string SampleVersusCode(uint32_t seed) {
    UseBuiltVersusCodeTables();
    RandomSeed(seed);
    char code[kVersusCodeBufferSize];
    PackVersusCode(SampleRunnerCard(), code);
    return code;
}
