#include "stages.h"

namespace world {

const std::vector<Stage>& Stages()
{
    static const std::vector<Stage> stages = {
        {"custom_glyphs", MakeCustomGlyphs},
        {"race_calendar", MakeRaceCalendar},
        {"horse_names", MakeHorseNames},
        {"persons", MakePersons},
        {"race_horses", MakeRaceHorses},
    };
    return stages;
}

std::vector<OutputFile> GenerateWorld(const std::filesystem::path& data, const std::filesystem::path& assets,
                                      uint64_t worldSeed)
{
    std::vector<OutputFile> files;
    for (const Stage& stage : Stages()) {
        StageContext context{data, assets, StageStream(worldSeed, stage.name)};
        for (OutputFile& f : stage.make(context)) files.push_back(std::move(f));
    }
    return files;
}

}  // namespace world
