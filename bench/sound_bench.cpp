// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the tape's signal: the samples of a second in the sink's chunks, the start of a
// million-column tape, and the WAV file of the most columns "Ton speichern" writes.
#include "engine/tape_sound.h"

#include <array>
#include <benchmark/benchmark.h>

namespace telquinta {
namespace {

TColumn Column(std::size_t i) {
    return {static_cast<unsigned>((i * 7) % 32), 5};
}

// Samples a second of real time asks for; the counter tells how many seconds of signal one
// second of CPU makes.
void BM_SignalSecond(benchmark::State& state) {
    std::array<std::int16_t, 2048> chunk{};
    for (auto _ : state) {
        TTapeSound sound(1000, Column);
        std::size_t made = 0;
        while (made < TTapeSound::SampleRate) {
            made += sound.Read(chunk);
        }
        benchmark::DoNotOptimize(chunk.data());
    }
    state.counters["signal_seconds"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SignalSecond);

// From "Anhören" on a million columns to the first chunk the sink can play.
void BM_MillionColumnsFirstChunk(benchmark::State& state) {
    std::array<std::int16_t, 2048> chunk{};
    for (auto _ : state) {
        TTapeSound sound(1'000'000, Column);
        benchmark::DoNotOptimize(sound.Read(chunk));
    }
}
BENCHMARK(BM_MillionColumnsFirstChunk);

void BM_WaveOf6000Columns(benchmark::State& state) {
    for (auto _ : state) {
        auto bytes = BuildWave(TTapeSound(6000, Column));
        benchmark::DoNotOptimize(bytes->data());
    }
}
BENCHMARK(BM_WaveOf6000Columns)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace telquinta

BENCHMARK_MAIN();
