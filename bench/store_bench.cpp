// Cost of one write-through SetInt and one GetInt on a real store file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/store/Store.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh temporary directory, removed when the benchmark ends.
class TempStore {
public:
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "store_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
        dir_ = pattern;
        store_.emplace(dir_ / "bench.db");
    }
    ~TempStore() {
        store_.reset();
        fs::remove_all(dir_);
    }
    engine::Store& operator*() { return *store_; }

private:
    fs::path dir_;
    std::optional<engine::Store> store_;
};

void BM_SetInt(benchmark::State& state) {
    TempStore store;
    int value = 0;
    for (auto _ : state) (*store).SetInt("gold", ++value);
}
BENCHMARK(BM_SetInt);

void BM_GetInt(benchmark::State& state) {
    TempStore store;
    (*store).SetInt("gold", 42);
    for (auto _ : state) benchmark::DoNotOptimize((*store).GetInt("gold"));
}
BENCHMARK(BM_GetInt);

void BM_GetIntAbsent(benchmark::State& state) {
    TempStore store;
    for (auto _ : state) benchmark::DoNotOptimize((*store).GetInt("missing", 7));
}
BENCHMARK(BM_GetIntAbsent);

}  // namespace

BENCHMARK_MAIN();
