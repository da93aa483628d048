// Opening a hive whose key holds many values (a settings key that grew over
// years), and saving a block of settings: the reader's duplicate check and
// the block write must stay near linear in the number of values.
#include "Registry.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace platform;

struct TempRoot {
    TempRoot() : path(std::filesystem::temp_directory_path() / ("regbench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        Registry::SetRoot(path.string().c_str());
    }
    ~TempRoot() {
        Registry::SetRoot("");
        std::filesystem::remove_all(path);
    }
    std::filesystem::path path;
};

std::vector<RegValueWrite> Block(int values) {
    std::vector<RegValueWrite> block;
    for (int i = 0; i < values; ++i) block.push_back(RegValueWrite::Dword(("Value" + std::to_string(i)).c_str(), i));
    return block;
}

void BM_OpenKeyWithManyValues(benchmark::State& state) {
    TempRoot root;
    {
        RegKey key;
        key.Create(Hive::CurrentUser, "Software\\Bench");
        key.SetValues(Block(static_cast<int>(state.range(0))));
    }
    for (auto _ : state) {
        Registry::DiscardCache();
        RegKey key;
        benchmark::DoNotOptimize(key.Open(Hive::CurrentUser, "Software\\Bench"));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenKeyWithManyValues)->RangeMultiplier(4)->Range(1000, 64000)->Complexity();

void BM_SaveBlockOfSettings(benchmark::State& state) {
    TempRoot root;
    RegKey key;
    key.Create(Hive::CurrentUser, "Software\\Bench");
    int round = 0;
    for (auto _ : state) {
        std::vector<RegValueWrite> block = Block(100);
        for (RegValueWrite& w : block) w = RegValueWrite::Dword(w.name.GetString(), round);
        benchmark::DoNotOptimize(key.SetValues(block));
        ++round;
    }
}
BENCHMARK(BM_SaveBlockOfSettings);

}  // namespace
