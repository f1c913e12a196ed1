#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/store/SqliteBackend.h"

namespace {

// One settings write to a file store: the cost every slider move or unlock pays.
void StoreWriteSqlite(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "precinct-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        engine::Store store(engine::makeSqliteBackend(dir + "/prefs.db"));
        float volume = 0.0f;
        for (auto _ : state) {
            store.setFloat("savedVolume", volume);
            volume += 0.001f;
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(StoreWriteSqlite);

}  // namespace
