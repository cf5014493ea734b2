// libFuzzer target: any bytes as a block of the message file (blocks 1 and 2, with a block 0
// whose messages call into them), every message rendered through the game's engine. A
// script may render anything, but must stay inside the engine's buffers and end.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/display_context.h"
#include "fuzz_support.h"
#include "ui/message_engine.h"

plat::WindowHandle g_MainWindowHandle = nullptr;
int WaitInputFrames(int, plat::WindowHandle) { return 0; }

namespace {

void PutBE32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// A packed archive of 60 raw entries: block 0 calls message 1000 and jumps to 2001, blocks 1
// and 2 are the input, the rest empty blocks.
std::vector<uint8_t> MessageFile(const uint8_t* data, size_t size)
{
    static const uint8_t kBlockZero[] = {2,   0,   6,    0,    14, 0,        // two messages
                                         'a', 1,   'C',  0xE8, 0x03, 5, 5, 5,  // "a", call 1000
                                         1,   'J', 0xD1, 0x07, 5,    5, 5};    // jump 2001
    std::vector<std::vector<uint8_t>> entries(60, std::vector<uint8_t>{0, 0});
    entries[0].assign(std::begin(kBlockZero), std::end(kBlockZero));
    entries[1].assign(data, data + size);
    entries[2].assign(data, data + size);
    std::vector<uint8_t> file(16, 0);
    for (int c = 0; c < 256; ++c) file.push_back(uint8_t(c));
    uint32_t offset = 272 + 12 * 60;
    for (const auto& e : entries) {
        PutBE32(file, uint32_t(e.size()));
        PutBE32(file, uint32_t(e.size()));
        PutBE32(file, offset);
        offset += uint32_t(e.size());
    }
    for (const auto& e : entries) file.insert(file.end(), e.begin(), e.end());
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> file = MessageFile(data, size);
    const std::string& path = WriteScratchFile(file.data(), file.size());
    if (path.empty()) return 0;

    ScriptedDataSource world;
    std::string longName;
    for (int i = 0; i < 50; ++i) longName += "\x96\xBC";  // past the 63-byte text buffer
    world.SetText(SubjectKind::RaceHorse, 0, 200, longName);
    world.SetNumber(SubjectKind::RaceHorse, 0, 101, 4);
    world.QueueDraw(1);
    MessageEngine engine(path.c_str());
    engine.SetDataSource(&world);
    if (engine.Open(0x8000)) {
        const uint32_t count = size >= 2 ? uint32_t(data[0] | data[1] << 8) : 0;
        for (uint32_t i = 0; i < count && i < 16; ++i) {
            engine.GetMessageText(1000 + i);
            world.ClearQuestions();
        }
        for (uint32_t id : {0u, 1u, 2000u, 2001u}) engine.GetMessageText(id);
        engine.EvaluateNumber(1000);
    }
    engine.Close();
    RemoveScratchFile();
    return 0;
}
