// Writes every sound file of the game: the 139 waves of the wave table and the 21 music
// tracks, as 16-bit mono PCM at 22,050 Hz, into the given folder.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "archive_writer.h"
#include "sounds.h"

namespace {

// Renders each numbered sound in turn and writes it as a WAV file whose path comes from its id.
// Ids 0 to 21 take their name from the table below and their samples from MakeFanfare; the ids
// after them index the list that EffectCodes builds and are rendered by MakeEffect. main checks
// the length of that list first, then passes each buffer through WriteWave, counts the failures
// and turns the count into the exit code.
const char* const kFanfareNames[22] = {
    "AUSTRA", "CANADA", "CHIG1", "CHIJU", "DOBG1", "ENGG1", "ENGJU", "FRAG1", "FRAJU", "GAI", "GERMAN",
    "HONG",   "IPPAN",  "KSG1",  "KSJU",  "KTG1",  "KTJU",  "TCKG1", "TCKJU", "TOKU", "USAG1", "USAJU",
};

// The effect codes of ids 22..138, in order: single codes, then groups that run through
// every number between their ends.
struct Group {
    int prefix;
    int count;
};

std::vector<std::string> EffectCodes() {
    std::vector<std::string> codes = {
        "101_01_2", "102_01_1", "103_01_1", "104_01_1", "105_01_1", "106_01_1", "107_01_1", "108_01_1", "111_01_1",
        "112_01_1", "114_01_1", "117_01_1", "117_01_2", "118_01_1", "201_01_1", "201_01_2", "202_01_1", "203_01_1",
        "204_01_1", "205_01_1", "206_01_1", "206_02_1", "206_03_1", "206_04_1", "206_05_1", "207_01_1", "208_01_1",
        "301_01_1", "301_02_1", "302_01_1", "302_02_1", "303_01_1", "303_02_1", "304_01_1", "304_02_1",
    };
    // The 35 codes above, 73 from these groups and 9 below make the 117 that main insists on.
    // Position decides the id, so a code inserted in the middle shifts every later sound to
    // another file name.
    const Group groups[] = {{305, 6}, {306, 6}, {307, 6}, {308, 6}, {309, 4}, {401, 9}, {501, 3}, {601, 15}, {602, 15}, {603, 3}};
    for (const Group& g : groups)
        for (int i = 1; i <= g.count; ++i) {
            char code[16];
            std::snprintf(code, sizeof code, "%d_%02d_1", g.prefix, i);
            codes.push_back(code);
        }
    for (const char* c : {"604_01_1", "605_01_1", "606_01_1", "606_02_1", "607_01_1", "608_01_1", "609_01_1", "609_02_1", "610_01_1"})
        codes.push_back(c);
    return codes;
}

// Low byte first, as RIFF stores its numbers; the casts drop any higher bits.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

bool WriteWave(const std::filesystem::path& path, const synth::Buffer& samples) {
    std::vector<uint8_t> data;
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    data.insert(data.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus the
    // samples.
    Put32(data, 36 + bytes);
    data.insert(data.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(data, 16);
    Put16(data, 1);  // PCM
    Put16(data, 1);  // mono
    Put32(data, synth::kRate);
    Put32(data, synth::kRate * 2);
    Put16(data, 2);
    Put16(data, 16);
    data.insert(data.end(), {'d', 'a', 't', 'a'});
    Put32(data, bytes);
    for (float v : samples) {
        // Clamped while still a long: 1.2 gives 39320, which would turn negative if narrowed to 16
        // bits first.
        long s = std::lround(static_cast<double>(v) * 32767.0);
        if (s > 32767) s = 32767;
        if (s < -32768) s = -32768;
        Put16(data, static_cast<uint16_t>(static_cast<int16_t>(s)));
    }
    // The error code stops create_directories from throwing; the write below decides the result.
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    try {
        archive::WriteWholeFile(path.string(), data);
    } catch (const archive::FormatError&) {
        return false;
    }
    return true;
}

}  // namespace

std::string WaveFileName(int id) {
    static const std::vector<std::string> codes = EffectCodes();
    if (id >= 0 && id < 22) return std::string("WAVE/FANFARE/F_") + kFanfareNames[id] + ".WAV";
    // Id 22 is codes[0] and id 138 is codes[116]; an id outside both ranges gives an empty name.
    if (id >= 22 && id < 22 + static_cast<int>(codes.size())) return "WAVE/MAIN/" + codes[static_cast<size_t>(id - 22)] + ".WAV";
    return {};
}

std::string MusicFileName(int number) {
    char name[32];
    // Numbering starts at 2, so music 0 is TRACK02 and music 20 is TRACK22.
    std::snprintf(name, sizeof name, "MUSIC/TRACK%02d.WAV", number + 2);
    return name;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <game folder>\n", argv[0]);
        return 2;
    }
    std::filesystem::path root = argv[1];
    if (EffectCodes().size() != 117) {
        std::fprintf(stderr, "sounds: the effect table has %zu codes, not 117\n", EffectCodes().size());
        return 1;
    }
    int failures = 0;
    // A failed write is reported and counted, but the remaining sounds are still written.
    auto write = [&](const std::string& name, const Sound& sound) {
        if (!WriteWave(root / name, sound.samples)) {
            std::fprintf(stderr, "sounds: cannot write %s\n", (root / name).string().c_str());
            ++failures;
        }
    };
    for (int id = 0; id < 139; ++id) write(WaveFileName(id), id < 22 ? MakeFanfare(id) : MakeEffect(id));
    for (int n = 0; n <= 20; ++n) write(MusicFileName(n), MakeMusic(n));
    return failures ? 1 : 0;
}
