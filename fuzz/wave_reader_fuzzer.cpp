// libFuzzer target: any bytes as a wave file, through the reader the mixer loads effects and
// music with. It must refuse or convert cleanly, never touching memory outside its buffers.
#include <cstdint>
#include <vector>

#include "platform/audio_wave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<int16_t> samples;
    plat::WaveFormat format;
    plat::DecodeWave(data, size, samples, &format);
    return 0;
}
