#include <benchmark/benchmark.h>

#include "engine/scene/Event.h"

namespace {

// One raise over n listeners: the time per listener must stay flat as n grows (a save with a
// long deck once made every raise quadratic).
void BM_EventRaise(benchmark::State& state) {
    Engine::Event<int> event;
    long sum = 0;
    for (long i = 0; i < state.range(0); ++i) event.Subscribe([&sum](int v) { sum += v; });
    for (auto _ : state) event.Raise(1);
    benchmark::DoNotOptimize(sum);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EventRaise)->RangeMultiplier(10)->Range(10, 100000)->Complexity(benchmark::oN);

}  // namespace
