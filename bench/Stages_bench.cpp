// Benchmarks of translation throughput over the longer development set, in
// words per CPU-second, with the share of each stage of the sentence loop
// (lexical analysis, tagging and pre-parse, parsing, transfer, generation)
// measured between the loop's progress steps, so that the next bottleneck
// shows; and the loading of a whole direction as the translator loads it.
// The figures to hold on an idle machine, one core: English to Polish at
// least 20,000 words per CPU-second, Polish to English at least 30,000, each
// direction loaded within 100 ms. Compare a change with its parent as a
// ratio of runs taken in turn (bench/same-output checks the translations).
#include "BenchTranslator.h"
#include "CodePage.h"
#include "TranslationCallback.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bench::DataDir;
using bench::EvalDir;

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The stage that runs after each progress step of the sentence loop.
enum Stage { kLexical, kTagging, kParsing, kTransfer, kGeneration, kOther, kStageCount };
constexpr std::array<const char*, kStageCount> kStageNames = {"lexical", "tagging", "parsing",
                                                               "transfer", "generation", "other"};
Stage StageAfterStep(int step)
{
    switch (step) {
    case 1: return kLexical;
    case 3: return kTagging;
    case 4:
    case 5: return kParsing;
    case 6: return kTransfer;
    case 7:
    case 8:
    case 9: return kGeneration;
    default: return kOther;
    }
}

// Adds the CPU time between progress steps to the stage each step begins.
class StageClock : public CTranslationCallback {
public:
    BOOL AddSourceWord(int, int, CBlockInfo&) override { return FALSE; }
    BOOL BeginSentence(int, int, int* sentence) override
    {
        *sentence = 0;
        return FALSE;
    }
    void ShowProgress(int step, int) override
    {
        const double now = CpuSeconds();
        seconds[m_stage] += now - m_last;
        m_last = now;
        m_stage = StageAfterStep(step);
    }
    void PutTranslation(std::vector<CTextTokenEx>& words, int) override { count += words.size(); }
    void Start()
    {
        m_last = CpuSeconds();
        m_stage = kOther;
    }
    std::array<double, kStageCount> seconds{};
    size_t count = 0;

private:
    double m_last = 0;
    Stage m_stage = kOther;
};


struct Lines {
    std::vector<std::string> text;  // code page 1250
    size_t words = 0;
};

Lines ReadLines(const char* file)
{
    Lines lines;
    std::ifstream in(EvalDir() + "/" + file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        std::istringstream words(line);
        std::string w;
        while (words >> w)
            ++lines.words;
        lines.text.push_back(platform::FromUtf8(line));
    }
    return lines;
}

// Every sentence of the development set once per iteration, one line at a
// time as the batch translator gives them.
void TranslateByStage(benchmark::State& state, bool englishToPolish)
{
    std::unique_ptr<CTranslatorBase> translator = bench::StartTranslator(englishToPolish);
    const Lines lines = ReadLines(englishToPolish ? "flores-dev.eng" : "flores-dev.pol");
    if (!translator || lines.text.empty()) {
        state.SkipWithError("no data folder or evaluation set");
        ReleaseLanguagePair();
        return;
    }
    StageClock clock;
    std::vector<char> buffer;
    double cpu = 0;
    for (auto _ : state) {
        const double begin = CpuSeconds();
        for (const std::string& s : lines.text) {
            buffer.assign(s.begin(), s.end());
            buffer.push_back('\0');
            clock.Start();
            translator->Translate(buffer.data(), &clock);
            clock.ShowProgress(0, 0);
        }
        cpu += CpuSeconds() - begin;
    }
    benchmark::DoNotOptimize(clock.count);
    const double words = static_cast<double>(lines.words) * static_cast<double>(state.iterations());
    state.counters["words_per_cpu_s"] = cpu > 0 ? words / cpu : 0;
    double total = 0;
    for (double s : clock.seconds)
        total += s;
    for (int i = 0; i < kStageCount; ++i)
        state.counters[std::string("share_") + kStageNames[static_cast<size_t>(i)]] =
            total > 0 ? clock.seconds[static_cast<size_t>(i)] / total : 0;
    translator.reset();
    ReleaseLanguagePair();
}

// Wall time of loading a direction with everything the translator loads.
void LoadDirection(benchmark::State& state, bool englishToPolish)
{
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        std::unique_ptr<CTranslatorBase> translator = bench::StartTranslator(englishToPolish);
        const auto end = std::chrono::steady_clock::now();
        if (!translator) {
            state.SkipWithError("no data folder");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        translator.reset();
        ReleaseLanguagePair();
    }
}

} // namespace

BENCHMARK_CAPTURE(LoadDirection, EngPol, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadDirection, PolEng, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TranslateByStage, EngPol, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(TranslateByStage, PolEng, false)->Unit(benchmark::kMillisecond)->Iterations(1);
