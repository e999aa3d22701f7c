#include "framework/core/frames/HandlerScheduler.h"

#include <benchmark/benchmark.h>

namespace {

class IdleHandler : public SceneHandler {
public:
    void update(int elapsedMs) override { benchmark::DoNotOptimize(elapsedMs); }
};

// One pass over a handler list of the given size: the scheduler's own cost per frame.
void BM_SchedulerPass(benchmark::State& state) {
    FrameScheduler* scheduler = FrameScheduler::create();
    for (int i = 0; i < state.range(0); ++i) {
        scheduler->addHandler(new IdleHandler());
    }
    for (auto _ : state) {
        scheduler->update(16);
    }
    HandlerScheduler::releaseInstance();
}
BENCHMARK(BM_SchedulerPass)->Arg(4)->Arg(64);

} // namespace
