// Benchmarks of translation throughput over the longer development set, in
// words per CPU-second, with the share of each stage of the sentence loop
// (lexical analysis, tagging and pre-parse, parsing, transfer, generation)
// measured between the loop's progress steps, so that the next bottleneck
// shows; and the loading of a whole direction as the translator loads it.
#include "BilingualDictionaryFile.h"
#include "CException.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "FstSndTrans.h"
#include "LanguageDirection.h"
#include "PolLanguageModule.h"
#include "SndFstTrans.h"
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

std::string FromEnv(const char* name, const char* fallback)
{
    if (const char* env = std::getenv(name))
        if (*env)
            return env;
    return fallback;
}

std::string DataDir() { return FromEnv("DRAVOLIN_DATA_DIR", DATA_DIR); }
std::string EvalDir() { return FromEnv("DRAVOLIN_EVAL_DIR", EVAL_DIR); }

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

std::unique_ptr<CTranslatorBase> Start(bool englishToPolish)
{
    if (!std::filesystem::exists(DataDir() + "/Eng/Eng.tdf"))
        return nullptr;
    try {
        RegisterBilingualDictionary();
        CLanguageModule* eng = new CEngLanguageModule;
        CLanguageModule* pol = new CPolLanguageModule;
        const CString dir(DataDir().c_str());
        SetUpLanguagePair(dir, englishToPolish ? eng : pol, englishToPolish ? pol : eng, LOAD_ALL);
        std::unique_ptr<CTranslatorBase> translator;
        if (englishToPolish)
            translator = std::make_unique<FstSndTrans>(dir);
        else
            translator = std::make_unique<SndFstTrans>(dir);
        translator->Init();
        translator->BeginTranslation();
        return translator;
    } catch (CException* e) {
        e->Delete();
        ReleaseLanguagePair();
        return nullptr;
    }
}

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
    std::unique_ptr<CTranslatorBase> translator = Start(englishToPolish);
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
        std::unique_ptr<CTranslatorBase> translator = Start(englishToPolish);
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
