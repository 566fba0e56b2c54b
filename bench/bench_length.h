#pragma once

// How long a benchmark runs. A figure needs its full stretch (6,000 frames, two seconds of
// drawing); the smoke run in ctest only proves that every benchmark still runs, so with
// HH_BENCH_SMOKE=1 in the environment each runs a single iteration. Debian's benchmark library
// takes no iteration count on the command line, hence a switch of our own. Used as
// BENCHMARK(BM_X)->Apply(hh::bench::iterations<6000>).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string_view>

namespace hh::bench {

inline bool smoke_run() {
    const char* value = std::getenv("HH_BENCH_SMOKE");
    return value && std::string_view(value) != "" && std::string_view(value) != "0";
}

// The figure is the mean over exactly N rounds.
template <int N>
void iterations(benchmark::internal::Benchmark* b) {
    b->Iterations(smoke_run() ? 1 : N);
}

// Rounds repeat for at least SECONDS.
template <int Seconds>
void at_least_seconds(benchmark::internal::Benchmark* b) {
    if (smoke_run())
        b->Iterations(1);
    else
        b->MinTime(Seconds);
}

}  // namespace hh::bench
