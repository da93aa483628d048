// Benchmarks of whole translations on the built data: start-up of a translator
// object (language pair and every stage loaded) and sentences per second over
// the first sentences of the short-sentence evaluation set, in both directions.
#include "BenchTranslator.h"
#include "CodePage.h"
#include "TranslationCallback.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::DataDir;
using bench::EvalDir;

// Counts the output words, so that the work cannot be optimised away.
class Counter : public CTranslationCallback {
public:
    BOOL AddSourceWord(int, int, CBlockInfo&) override { return FALSE; }
    BOOL BeginSentence(int, int, int* sentence) override
    {
        *sentence = 0;
        return FALSE;
    }
    void ShowProgress(int, int) override {}
    void PutTranslation(std::vector<CTextTokenEx>& words, int) override { count += words.size(); }
    size_t count = 0;
};


// Blank lines are skipped and do not use up the count. A file that cannot be opened gives an empty
// list, which the caller tests for.
std::vector<std::string> Sentences(const char* file, size_t count)
{
    std::vector<std::string> lines;
    std::ifstream in(EvalDir() + "/" + file);
    std::string line;
    while (lines.size() < count && std::getline(in, line))
        if (!line.empty())
            lines.push_back(platform::FromUtf8(line));
    return lines;
}

void StartTranslator(benchmark::State& state, bool englishToPolish)
{
    for (auto _ : state) {
        std::unique_ptr<CTranslatorBase> translator = bench::StartTranslator(englishToPolish);
        if (!translator) {
            state.SkipWithError("no data folder");
            return;
        }
        // The translator goes before the language pair is released, and both go inside the loop so
        // that the next iteration loads everything again. The measured time therefore includes the
        // release as well as the start.
        translator.reset();
        ReleaseLanguagePair();
    }
}

void TranslateSentences(benchmark::State& state, bool englishToPolish)
{
    std::unique_ptr<CTranslatorBase> translator = bench::StartTranslator(englishToPolish);
    const std::vector<std::string> sentences =
        Sentences(englishToPolish ? "tatoeba-dev.eng" : "tatoeba-dev.pol", 500);
    if (!translator || sentences.empty()) {
        state.SkipWithError("no data folder or evaluation set");
        return;
    }
    Counter counter;
    std::vector<char> buffer;
    for (auto _ : state) {
        for (const std::string& s : sentences) {
            // Translate is given a writable pointer, so each sentence is copied afresh, which
            // leaves the list unchanged for the next iteration. The buffer lives outside the loops
            // to reuse its memory.
            buffer.assign(s.begin(), s.end());
            buffer.push_back('\0');
            translator->Translate(buffer.data(), &counter);
        }
    }
    benchmark::DoNotOptimize(counter.count);
    // Items are sentences: 3 iterations over 500 sentences give 1500 items, reported per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * sentences.size()));
    // Released after the timed loop, so unlike in the start-up benchmark this costs nothing in the
    // figure.
    translator.reset();
    ReleaseLanguagePair();
}

} // namespace

BENCHMARK_CAPTURE(StartTranslator, EngPol, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartTranslator, PolEng, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TranslateSentences, EngPol, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TranslateSentences, PolEng, false)->Unit(benchmark::kMillisecond);
