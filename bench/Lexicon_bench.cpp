// Benchmarks of the built lexicons: load time (mapped transducer) and word
// look-ups per second over the words of the evaluation texts.
#include "CodePage.h"
#include "EngLexicon.h"
#include "PolLexicon.h"
#include "StrException.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string DataDir()
{
    if (const char* env = std::getenv("DRAVOLIN_DATA_DIR"))
        if (*env)
            return env;
#ifdef DATA_DIR
    return DATA_DIR;
#else
    return "build/bin/data";
#endif
}

std::string EvalDir()
{
    if (const char* env = std::getenv("DRAVOLIN_EVAL_DIR"))
        if (*env)
            return env;
    return EVAL_DIR;
}

std::unique_ptr<CCachedLexicon> Load(const std::string& code)
{
    const std::string folder = DataDir() + "/" + code;
    if (!std::filesystem::exists(folder + "/" + code + ".tdf"))
        return nullptr;
    try {
        if (code == "Eng") {
            auto lexicon = std::make_unique<CEngLexicon>(folder.c_str());
            return lexicon->Load() ? std::move(lexicon) : nullptr;
        }
        auto lexicon = std::make_unique<CPolLexicon>(folder.c_str());
        return lexicon->Load() ? std::move(lexicon) : nullptr;
    } catch (CStrException* e) {
        e->Delete();
        return nullptr;
    }
}

// The words of an evaluation text in code page 1250 (letters only, split at
// everything else).
std::vector<std::string> Words(const std::string& path)
{
    std::vector<std::string> words;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const std::string cp = platform::FromUtf8(line);
        std::string word;
        for (char c : cp + " ") {
            const unsigned char u = static_cast<unsigned char>(c);
            if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x8A) {
                word.push_back(c);
            } else if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
        }
    }
    return words;
}

void LoadLexicon(benchmark::State& state, const char* code)
{
    if (!Load(code)) {
        state.SkipWithError("no lexicon data (run make data)");
        return;
    }
    for (auto _ : state) {
        auto lexicon = Load(code);
        benchmark::DoNotOptimize(lexicon.get());
    }
}

// Looks the words up in turn, round and round; with forgetCodes the
// lexicon's recent reverse look-ups are forgotten before every round (word
// codes are not kept: every look-up walks the transducer; the tagger keeps
// the readings of the words it has seen).
void LookupInTurn(benchmark::State& state, CCachedLexicon& lexicon, const std::vector<std::string>& words,
                  bool forgetCodes)
{
    std::vector<int> lexemes, forms;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lexicon.LookupWord(words[i].c_str(), lexemes, forms, 4));
        if (++i == words.size()) {
            i = 0;
            if (forgetCodes)
                lexicon.ClearWordCodeCache();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// The running text word by word, its frequent words walked again each time.
void LookupWords(benchmark::State& state, const char* code, const char* text)
{
    auto lexicon = Load(code);
    const std::vector<std::string> words = Words(EvalDir() + "/" + text);
    if (!lexicon || words.empty()) {
        state.SkipWithError("no lexicon data or no word list");
        return;
    }
    LookupInTurn(state, *lexicon, words, false);
}

// Each distinct word of the text once per pass: the cost of a word by the
// mix of a vocabulary rather than of a text.
void LookupNewWords(benchmark::State& state, const char* code, const char* text)
{
    auto lexicon = Load(code);
    std::vector<std::string> words = Words(EvalDir() + "/" + text);
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    if (!lexicon || words.empty()) {
        state.SkipWithError("no lexicon data or no word list");
        return;
    }
    LookupInTurn(state, *lexicon, words, true);
}

// One pass over the running text with a freshly loaded lexicon: what the
// tagger meets in a document.
void LookupTextOnce(benchmark::State& state, const char* code, const char* text)
{
    auto lexicon = Load(code);
    const std::vector<std::string> words = Words(EvalDir() + "/" + text);
    if (!lexicon || words.empty()) {
        state.SkipWithError("no lexicon data or no word list");
        return;
    }
    std::vector<int> lexemes, forms;
    for (auto _ : state) {
        lexicon->ClearWordCodeCache();
        for (const std::string& word : words)
            benchmark::DoNotOptimize(lexicon->LookupWord(word.c_str(), lexemes, forms, 4));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(words.size()));
}

void Lemmas(benchmark::State& state, const char* code)
{
    auto lexicon = Load(code);
    if (!lexicon) {
        state.SkipWithError("no lexicon data");
        return;
    }
    const int count = lexicon->GetEntryTableSize() / 4 - 1;
    char text[256];
    int lexeme = 1;
    for (auto _ : state) {
        // Steps past the 128-entry cache.
        benchmark::DoNotOptimize(lexicon->GetLemma(lexeme, text, sizeof text));
        lexeme = 1 + (lexeme + 7919) % count;
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK_CAPTURE(LoadLexicon, Eng, "Eng")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadLexicon, Pol, "Pol")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LookupWords, Eng, "Eng", "flores-dev.eng");
BENCHMARK_CAPTURE(LookupWords, Pol, "Pol", "flores-dev.pol");
BENCHMARK_CAPTURE(LookupNewWords, Eng, "Eng", "flores-dev.eng");
BENCHMARK_CAPTURE(LookupNewWords, Pol, "Pol", "flores-dev.pol");
BENCHMARK_CAPTURE(LookupTextOnce, Eng, "Eng", "flores-dev.eng")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LookupTextOnce, Pol, "Pol", "flores-dev.pol")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lemmas, Eng, "Eng");
BENCHMARK_CAPTURE(Lemmas, Pol, "Pol");
