// A frame of a big scene: most objects inactive, 200 active with behaviours that run a
// looping sequence each; one in ten carries a collider, in pairs of a trigger volume and a
// body standing inside it, as a level's task volumes and actors do.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

using namespace engine;

namespace {

// Gives each active object steady work: an update per frame, contact callbacks, and a sequence
// that keeps replacing itself.
class Worker : public Behaviour {
public:
    ENGINE_TYPE(BenchWorker)
    static void describe(Describe<Worker>&) {}
    float acc = 0.0f;
    int loops = 0;
    int contacts = 0;
    void start() override { startSequence("loop", loop()); }
    void update() override { acc += world().deltaTime(); }
    void onTriggerStay(Collider&) override { ++contacts; }
    Sequence loop() {
        ++loops;
        co_await wait(0.25f);
        // Starts a successor and then ends, instead of looping inside one coroutine, so starting
        // sequences stays part of the measured cost, about every 15 frames at 60 steps a second.
        startSequence("loop", loop());
    }
};

void buildScene(World& w, int total, int active) {
    for (int i = 0; i < total; ++i) {
        GameObject* o = w.createObject("o" + std::to_string(i));
        const int row = i / 100;  // a grid of 100 objects a row
        o->setLocalPosition({float(i % 100) * 3.0f, 0.0f, float(row) * 3.0f});
        o->addComponent<Worker>();
        // In each ten, object 0 gets a trigger and object 1 a body.
        if (i % 10 < 2) {
            auto* box = o->addComponent<BoxCollider>();
            box->size = {1.0f, 1.0f, 1.0f};
            box->isTrigger = i % 10 == 0;
            // Indexing the roots by i relies on the world being empty at first. Object 11 moves
            // from x = 33 to 30.2, beside trigger 10 at 30, so their unit boxes overlap; other
            // neighbours stay clear at a spacing of 3.
            if (i % 10 == 1)
                o->setLocalPosition(w.roots()[size_t(i - 1)]->localPosition() + glm::vec3(0.2f, 0.0f, 0.0f));
        }
        if (i >= active) o->setActive(false);
    }
}

void frameOf(benchmark::State& state, int total) {
    World world;
    buildScene(world, total, 200);
    // Two seconds of warm-up, about eight passes of each loop, keep first-frame start-up out of
    // the allocation count.
    for (int i = 0; i < 120; ++i) world.frame(1.0 / 60.0);
    const size_t before = bench::allocations.load();
    size_t frames = 0;
    for (auto _ : state) {
        world.frame(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs/frame"] = double(bench::allocations.load() - before) / double(frames);
    state.counters["sequences"] = double(world.scheduler().liveSequences());
}

void BM_Frame200Active(benchmark::State& state) { frameOf(state, 200); }
// Same active load as above, so the difference in time is what 4800 inactive objects cost.
void BM_Frame200ActiveOf5000(benchmark::State& state) { frameOf(state, 5000); }

class Starter : public Behaviour {
public:
    ENGINE_TYPE(BenchStarter)
    static void describe(Describe<Starter>&) {}
    Sequence once() { co_await wait(0.0f); }
};

// Times the starts together with the frame that follows them; the item count turns the result into
// a rate per sequence.
void BM_StartAndResume10000Sequences(benchmark::State& state) {
    World world;
    auto* s = world.createObject("starter")->addComponent<Starter>();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) s->startSequence("once", s->once());
        world.frame(1.0 / 60.0);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 10000);
}

}  // namespace

// With no fixed iteration count the library chooses one, which is why allocations are reported as
// an average per frame.
BENCHMARK(BM_Frame200Active)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame200ActiveOf5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartAndResume10000Sequences)->Unit(benchmark::kMillisecond);
