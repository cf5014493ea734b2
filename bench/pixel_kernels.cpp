// Whole-frame pixel kernels: blending an 800 x 600 frame at every blend level, and the
// transparent copy, in pixels per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "framework/pixel_kernels.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Frames {
    std::vector<uint16_t> src, dst;
    Frames() : src(size_t(kWidth) * kHeight), dst(size_t(kWidth) * kHeight)
    {
        std::mt19937 rng(1);
        for (uint16_t& p : src)
            p = rng() % 4 ? uint16_t(rng() & 0x7FFF) : 0;  // a quarter transparent
        for (uint16_t& p : dst)
            p = uint16_t(rng() & 0x7FFF);
    }
    // Frames are bottom-up: addressed from the top row with a negative stride.
    const uint16_t* SrcTop() const { return src.data() + size_t(kWidth) * (kHeight - 1); }
    uint16_t* DstTop() { return dst.data() + size_t(kWidth) * (kHeight - 1); }
};

void BM_BlendPixels(benchmark::State& state)
{
    Frames f;
    const int level = int(state.range(0));
    for (auto _ : state) {
        BlendPixels(kWidth, kHeight, -kWidth, -kWidth, f.SrcTop(), f.DstTop(), level);
        benchmark::DoNotOptimize(f.dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_BlendPixels)->DenseRange(0, 10);

void BM_CopyPixelsTransparent(benchmark::State& state)
{
    Frames f;
    for (auto _ : state) {
        CopyPixelsTransparent(kWidth, kHeight, -kWidth, -kWidth, f.SrcTop(), f.DstTop());
        benchmark::DoNotOptimize(f.dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_CopyPixelsTransparent);

}  // namespace
