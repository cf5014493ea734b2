// libFuzzer target: any bytes as a movie file, parsed and decoded frame by frame through the
// program's reader. It must refuse or stop cleanly, never touching memory outside its buffers.
#include <cstdint>
#include <vector>

#include "framework/movie_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MovieFile movie;
    if (!movie.Parse(std::vector<uint8_t>(data, data + size))) return 0;
    (void)movie.FrameAt(movie.DurationMs() / 2);
    const uint32_t frames = movie.FrameCount() < 64 ? movie.FrameCount() : 64;
    for (uint32_t i = 0; i < frames; ++i)
        if (!movie.DecodeNext()) break;
    movie.DecodeTo(0);
    return 0;
}
