// The database's workhorses: the merge sort of the lists (10,000 and 20,000 keys with two
// companions, with and without pumping between merges) and the file container's encoding and
// decoding of 1.4 MB.
#include <benchmark/benchmark.h>

#include <vector>

#include "database/file_body.h"
#include "database/merge_sorter.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "platform/headless/headless.h"

namespace {

void Sort(benchmark::State& state)
{
    // The pumps between merges answer a headless machine, whose clock they move on without
    // ever meeting input.
    plat::headless::Config config;
    config.watchdogMs = 0xFFFFFFFFu;
    plat::headless::Install(config);
    const uint32_t n = uint32_t(state.range(0));
    const int pump = int(state.range(1));
    RandomSeed(1);
    std::vector<uint32_t> input(n);
    for (uint32_t& k : input) k = uint32_t(RandomNext()) & 0xFFFF;
    std::vector<uint32_t> keys, values;
    std::vector<uint16_t> ids;
    for (auto _ : state) {
        state.PauseTiming();
        keys = input;
        ids.resize(n);
        values.resize(n);
        for (uint32_t i = 0; i < n; ++i) ids[i] = uint16_t(i), values[i] = i * 3;
        state.ResumeTiming();
        MergeSorter<uint32_t, uint16_t, uint32_t> sorter(keys.data(), ids.data(), values.data(), n, 0, CompareUnsigned);
        benchmark::DoNotOptimize(sorter.Sort(0, n - 1, pump));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
}
BENCHMARK(Sort)->ArgNames({"keys", "pump"})->Args({10000, 0})->Args({20000, 0})->Args({10000, 1})->Args({20000, 1});

constexpr uint32_t kContainerBytes = 1400000;

void Encode(benchmark::State& state)
{
    std::vector<uint8_t> plain(kContainerBytes), out(kContainerBytes + kFileBodyHeader);
    for (uint32_t i = 0; i < kContainerBytes; ++i) plain[i] = uint8_t(i * 7 + (i >> 9));
    for (auto _ : state) {
        EncodeFileBody(plain.data(), out.data(), kContainerBytes);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kContainerBytes);
}
BENCHMARK(Encode);

void Decode(benchmark::State& state)
{
    std::vector<uint8_t> plain(kContainerBytes), container(kContainerBytes + kFileBodyHeader), out(kContainerBytes);
    for (uint32_t i = 0; i < kContainerBytes; ++i) plain[i] = uint8_t(i * 7 + (i >> 9));
    EncodeFileBody(plain.data(), container.data(), kContainerBytes);
    for (auto _ : state) benchmark::DoNotOptimize(DecodeFileBody(container.data(), out.data(), kContainerBytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * kContainerBytes);
}
BENCHMARK(Decode);

}  // namespace
