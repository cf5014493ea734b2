/*
 * Turns bare file names into paths in one events folder, which the transcript writer also goes
 * through.
 */
#include "events/main_events_fixture.h"

#include <filesystem>
#include <fstream>

namespace main_events {

std::string TestOutputPath(const std::string& file)
{
    const std::filesystem::path dir = std::filesystem::path(FURLONGA_TEST_OUTPUT_DIR) / "events";
    // An existing folder is no error, so repeated calls are fine; an ofstream would not create it.
    std::filesystem::create_directories(dir);
    return (dir / file).string();
}

void WriteTranscript(const std::string& name, const std::vector<TranscriptLine>& lines)
{
    // Opening truncates, so a reused name replaces the earlier transcript.
    std::ofstream out(TestOutputPath(name + ".txt"));
    for (const TranscriptLine& line : lines) out << line.speaker << ' ' << line.message << '\n';
}

}  // namespace main_events
