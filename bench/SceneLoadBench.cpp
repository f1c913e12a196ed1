// Loading a 5,000-object scene file: 100 blocks of 49 children; every other object carries a
// behaviour with numbers, a forward reference, a list of stops and, now and then, a binding.
// And one long array of objects, at the top or as one object's children, from 10,000 to a
// million: the time per object stays flat while loading is linear in the array's length.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/scene/SceneFile.h"

using namespace engine;

namespace {

class Walker : public Behaviour {
public:
    ENGINE_TYPE(BenchWalker)
    float speed = 0.0f;
    std::string label;
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> stops;
    std::vector<Binding> onArrive;
    void Arrive() {}
    static void describe(Describe<Walker>& d) {
        ENGINE_FIELD(d, speed);
        ENGINE_FIELD(d, label);
        ENGINE_FIELD(d, target);
        ENGINE_FIELD(d, stops);
        ENGINE_FIELD(d, onArrive);
        ENGINE_METHOD(d, Arrive);
    }
};

// Ids wrap at `count`, the number of objects in the file, so every reference has a target.
std::string id(int64_t n, int64_t count = 5000) { return "\"o" + std::to_string(n % count) + "\""; }

std::string object(int n, const std::string& children) {
    std::string s = "{\"id\": " + id(n) + ", \"name\": \"Item" + std::to_string(n) + "\", \"position\": [" +
                    std::to_string(n % 17) + ", 0, " + std::to_string(n % 13) + "], \"rotation\": [0, " +
                    std::to_string(n % 360) + ", 0]";
    if (n % 2 == 0) {
        s += ", \"components\": [{\"type\": \"BenchWalker\", \"speed\": 2.5, \"label\": \"walker\", \"target\": " +
             id(n + 101) + ", \"stops\": [" + id(n + 1) + ", " + id(n + 7) + ", " + id(n + 3001) + "]";
        if (n % 10 == 0)
            s += ", \"onArrive\": [{\"target\": " + id(n + 2) +
                 ", \"component\": \"BenchWalker\", \"method\": \"Arrive\"}]";
        s += "}]";
    }
    if (!children.empty()) s += ", \"children\": [" + children + "]";
    return s + "}";
}

// Gives 100 blocks of one root and 49 children, 5000 objects in all, which must agree with the
// wrap in id().
std::string sceneText() {
    std::string blocks;
    int n = 0;
    for (int b = 0; b < 100; ++b) {
        // The root takes its number before its children do, though its text is written after
        // theirs: block 0 is 0 to 49, and the root of block 1 is 50.
        const int root = n++;
        std::string children;
        for (int c = 0; c < 49; ++c) children += (c ? ", " : "") + object(n++, "");
        blocks += (b ? ", " : "") + object(root, children);
    }
    return "{\"name\": \"bench\", \"buildIndex\": 0, \"objects\": [" + blocks + "]}";
}

// `count` plain objects in one array; one in ten carries a behaviour that names another.
std::string longArrayText(int64_t count, bool asChildren) {
    std::string items;
    items.reserve(size_t(count) * 100);
    for (int64_t n = 0; n < count; ++n) {
        items += (n ? ", {\"id\": " : "{\"id\": ") + id(n, count) + ", \"name\": \"Item" + std::to_string(n) +
                 "\", \"position\": [" + std::to_string(n % 17) + ", 0, " + std::to_string(n % 13) + "]";
        if (n % 10 == 0)
            items +=
                ", \"components\": [{\"type\": \"BenchWalker\", \"speed\": 2.5, \"target\": " + id(n + 7, count) + "}]";
        items += "}";
    }
    if (asChildren) items = "{\"name\": \"Crowd\", \"children\": [" + items + "]}";
    return "{\"name\": \"long\", \"buildIndex\": 0, \"objects\": [" + items + "]}";
}

void clear(World& world) {
    std::vector<GameObject*> all;
    for (const auto& r : world.roots()) all.push_back(r.get());
    world.destroyRoots(all);
}

// Parsing the text, then building the world.
void BM_SceneParseAndLoad5000(benchmark::State& state) {
    // Done before any scene text naming BenchWalker is loaded, and outside the timed loop.
    typeOf<Walker>();
    const std::string text = sceneText();
    World world;
    nlohmann::json doc;
    for (auto _ : state) {
        std::string error;
        parseScene(text, "bench.json", doc, error);
        auto errors = loadScene(world, doc, "bench.json");
        if (!errors.empty()) state.SkipWithError(errors.front().c_str());
        // Freeing the document and emptying the world are not part of a load, so they go untimed.
        // The next iteration reuses the same ids and needs the world empty.
        state.PauseTiming();
        doc = nullptr;
        clear(world);
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(text.size());
}

// Building alone: what a scene change costs, since the scene library keeps documents parsed.
void BM_SceneLoad5000(benchmark::State& state) {
    typeOf<Walker>();
    // Parsed once, before timing, and shared by all iterations, so only loadScene is measured.
    const nlohmann::json doc = nlohmann::json::parse(sceneText());
    World world;
    for (auto _ : state) {
        auto errors = loadScene(world, doc, "bench.json");
        if (!errors.empty()) state.SkipWithError(errors.front().c_str());
        state.PauseTiming();
        clear(world);
        state.ResumeTiming();
    }
}

// Parsing, building and clearing one long array: what a scene change costs, and with the
// clearing what check-content does. Arguments: objects, and 1 when they are one object's
// children rather than the file's top level.
void BM_SceneLongArray(benchmark::State& state) {
    typeOf<Walker>();
    const int64_t count = state.range(0);
    const std::string text = longArrayText(count, state.range(1) != 0);
    World world;
    nlohmann::json doc;
    for (auto _ : state) {
        std::string error;
        if (!parseScene(text, "long.json", doc, error)) state.SkipWithError(error.c_str());
        auto errors = loadScene(world, doc, "long.json");
        if (!errors.empty()) state.SkipWithError(errors.front().c_str());
        doc = nullptr;
        clear(world);
    }
    state.counters["per_object"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_SceneLoad5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneParseAndLoad5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneLongArray)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->ArgNames({"objects", "children"})
    ->Unit(benchmark::kMillisecond);
