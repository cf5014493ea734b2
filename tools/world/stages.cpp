/*
 * Runs the stages in list order and gathers their files in one list, which later stages search by
 * name through MadeFile. Each stage's stream comes from the world seed and its own name, not from
 * the draws of earlier stages.
 */
#include "stages.h"

#include <algorithm>

namespace world {

const std::vector<Stage>& Stages()
{
    static const std::vector<Stage> stages = {
        {"custom_glyphs", MakeCustomGlyphs},
        {"race_calendar", MakeRaceCalendar},
        {"horse_names", MakeHorseNames},
        {"persons", MakePersons},
        {"race_horses", MakeRaceHorses},
        {"history", MakeHistory},
        {"versus_tables", MakeVersusTables},
    };
    return stages;
}

const OutputFile& MadeFile(const StageContext& context, const std::string& name)
{
    // The reference points into the list GenerateWorld is filling, which stays unchanged until the
    // running stage returns.
    if (context.made)
        for (const OutputFile& f : *context.made)
            if (f.name == name) return f;
    throw GenerationError(name + " is not made yet");
}

std::vector<OutputFile> GenerateWorld(const std::filesystem::path& data, const std::filesystem::path& assets,
                                      uint64_t worldSeed)
{
    std::vector<OutputFile> files;
    for (const Stage& stage : Stages()) {
        StageContext context{data, assets, StageStream(worldSeed, stage.name), &files};
        // A later stage's file of a name takes the earlier one's place.
        for (OutputFile& f : stage.make(context)) {
            // A replaced file keeps its earlier position, so each name stands once in the result.
            auto same = std::find_if(files.begin(), files.end(), [&](const OutputFile& o) { return o.name == f.name; });
            if (same != files.end()) *same = std::move(f);
            else files.push_back(std::move(f));
        }
    }
    return files;
}

}  // namespace world
