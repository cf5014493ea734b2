// The stages of the world generator, one for each data file or group of tables: each makes its
// files from the sources in data/world and its own stream, in the order of the list.
#pragma once

#include <filesystem>
#include <vector>

#include "world_writer.h"

namespace world {

struct StageContext {
    std::filesystem::path data;    // data/world
    std::filesystem::path assets;  // data/assets: the face plan
    StageStream stream;
    const std::vector<OutputFile>* made = nullptr;  // the files of the stages before
};

// A file the stages before made; none of the name stops the generation.
const OutputFile& MadeFile(const StageContext& context, const std::string& name);

using StageFunction = std::vector<OutputFile> (*)(StageContext& context);

struct Stage {
    const char* name;  // also what its stream is made from
    StageFunction make;
};

const std::vector<Stage>& Stages();

// The stages (each in the file of its own name).
std::vector<OutputFile> MakeCustomGlyphs(StageContext& context);
std::vector<OutputFile> MakeRaceCalendar(StageContext& context);
std::vector<OutputFile> MakeHorseNames(StageContext& context);
std::vector<OutputFile> MakePersons(StageContext& context);
std::vector<OutputFile> MakeRaceHorses(StageContext& context);
// The racing past (history.cpp): FRLDATA4.FRL and FRLDATAU.FRL, and the horse and person files
// again with the careers it gives.
std::vector<OutputFile> MakeHistory(StageContext& context);
// FRLDATAX.FRL, the versus-code tables (versus_tables.cpp): its name characters cover the
// dictionary's form-0 words.
std::vector<OutputFile> MakeVersusTables(StageContext& context);

// Every stage's files, in the order of the stages.
std::vector<OutputFile> GenerateWorld(const std::filesystem::path& data, const std::filesystem::path& assets,
                                      uint64_t worldSeed);

}  // namespace world
