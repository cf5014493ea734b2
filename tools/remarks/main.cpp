// frlremarks: gives the stallions of the generated world their career remarks, so that a new game
// shows them from its first week. It loads the world as a new game does, through the game's own
// loaders, runs the year change's own remark run with the compiled message texts, and writes the
// remark ids into the world's horse file; nothing else of the file changes. The same world, seed
// and texts give the same bytes.
//
//   frlremarks SEED_FILE WORLD_DIR MESSAGE_FILE [HORSE_FILE]
//
// WORLD_DIR holds the generator's files; its FRLDATA1.FRL is written. HORSE_FILE, when given, is
// the generator's horse file as it left it (the build keeps it apart from the game's folder).
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "archive_writer.h"
#include "database/file_body.h"
#include "database/initial_world.h"
#include "database/stallions.h"
#include "database/world_file.h"
#include "database/world_tables.h"
#include "framework/random.h"
#include "platform/headless/headless.h"
#include "ui/message_engine.h"
#include "ui/world_script_data.h"
#include "world_writer.h"
#include "year_end/career_remarks.h"

namespace {

using world::Bytes;
using world::GenerationError;

// The compiled texts, wherever the message file lies: the run measures each rule's text for the
// stallion under test exactly as the game's own engine renders it.
MessageEngine* g_Texts = nullptr;

const char* RemarkText(uint32_t rule)
{
    g_Texts->SetStallionSubject(g_RemarkStallion, 0);
    return g_Texts->GetMessageText(kFirstRemarkMessage + rule);
}

Bytes DecodeHorses(const Bytes& file)
{
    Bytes payload(kWorldFilePayloadSize);
    if (file.size() != kWorldFilePayloadSize + kFileBodyHeader || !DecodeFileBody(file.data(), payload.data(), kWorldFilePayloadSize))
        throw GenerationError(std::string(kWorldFileName) + " is not a whole horse file");
    return payload;
}

// The game's platform without a screen, reading its files from the folder.
void StartPlatform(const std::filesystem::path& folder)
{
    plat::headless::Config config;
    config.programDirectory = folder.string();
    config.watchdogMs = 0xFFFFFFFFu;
    plat::headless::Install(config);
}

// The world as a new game loads it from the folder; the run's tables stay loaded.
void LoadWorld(const std::filesystem::path& folder)
{
    try {
        AllocateAllTables();
        LoadInitialWorld();
    } catch (const plat::ProcessExit&) {
        std::string why = "the world in " + folder.string() + " does not load";
        for (const plat::headless::BoxRecord& box : plat::headless::Boxes()) why += ": " + box.text;
        throw GenerationError(why);
    }
}

// The remark of every stallion record into the file's stallion image, and nothing else.
void PutRemarks(Bytes& payload)
{
    uint8_t* image = payload.data() + WorldFileOffset(4);
    static_assert(kStallionRemark.width == 2 && kStallionRemark.mask == 0xFFFF);
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        const uint32_t remark = GetStallionRemarkId(s);
        uint8_t* field = image + s * kStallionRecordSize + kStallionRemark.offset;
        field[0] = uint8_t(remark);
        field[1] = uint8_t(remark >> 8);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: frlremarks SEED_FILE WORLD_DIR MESSAGE_FILE [HORSE_FILE]\n");
        return 2;
    }
    try {
        const std::filesystem::path seedFile = argv[1], folder = argv[2], messages = std::filesystem::absolute(argv[3]);
        const std::filesystem::path horseFile = argc == 5 ? std::filesystem::path(argv[4]) : folder / kWorldFileName;
        const uint64_t seed = world::ReadWorldSeed(seedFile);
        const Bytes generated = archive::ReadWholeFile(horseFile.string());
        Bytes payload = DecodeHorses(generated);
        // Everything the run reads is there before the folder is touched.
        StartPlatform(folder);
        const std::string messagePath = messages.string();
        MessageEngine texts(messagePath.c_str());
        texts.SetDataSource(&g_WorldScriptData);
        if (!texts.Open(kMessageBlockBufferSize)) throw GenerationError("cannot open the message file " + messagePath);
        g_Texts = &texts;
        SetRemarkTextSource(RemarkText);
        // The game reads the world from its folder: the generator's horse file goes there first.
        if (!std::filesystem::exists(folder / kWorldFileName) || !std::filesystem::equivalent(horseFile, folder / kWorldFileName))
            world::WriteOutput(folder, {kWorldFileName, generated});
        LoadWorld(folder);

        // Every stallion is chosen afresh, whatever the file held (a fixed remark stays).
        for (uint32_t s = 0; s < kStallionCount; ++s)
            if (!IsStallionSlotFree(s) && (GetStallionRemarkId(s) < kCareerRemarkRules || GetStallionRemarkId(s) > kLastFixedRemark))
                SetStallionRemarkId(s, kNoCareerRemark);
        world::StageStream stream(seed, "career remarks");
        RandomSeed(uint32_t(stream.Next()));
        ChooseCareerRemarks();
        SetRemarkTextSource(nullptr);
        g_Texts = nullptr;
        const CareerRemarkRunStats run = LastCareerRemarkRun();
        if (run.noCandidate)
            throw GenerationError(std::to_string(run.noCandidate) + " stallions have no remark whose text fits the panel");

        PutRemarks(payload);
        world::WriteOutput(folder, {kWorldFileName, world::EncodeContainer(stream, payload)});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frlremarks: %s\n", e.what());
        return 1;
    }
    return 0;
}
