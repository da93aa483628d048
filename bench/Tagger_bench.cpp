// Words per second of tokenising and of tokenising plus tagging the dev sets
// (data folder from DRAVOLIN_DATA_DIR, else build/bin/data).
#include "CodePage.h"
#include "EngLexicon.h"
#include "LanguageDirection.h"
#include "LanguageLexicalStages.h"
#include "ParseTree.h"
#include "StatTagger.h"
#include "Tokenizer.h"
#include "WordTagger.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Measures how fast text is split into tokens, and how fast it is split and then tagged. Both
// benchmarks read their whole text before the timed loop, so that file reading and code page
// conversion do not count, and hand each line to the tokenizer in a zero-terminated buffer of its
// own. The tagging run builds its lexicon and models once, then turns the tokens of a line into
// nodes, corrects their tag sequence and deletes them.
std::vector<std::string> Lines(const char* name) {
    std::vector<std::string> out;
    const char* env = std::getenv("DRAVOLIN_EVAL_DIR");
    std::ifstream in(std::string(env && *env ? env : EVAL_DIR) + "/" + name);
    std::string line;
    while (std::getline(in, line))
        out.push_back(platform::FromUtf8(line));
    return out;
}

void Tokenise(benchmark::State& state) {
    const auto lines = Lines(state.range(0) ? "flores-dev.pol" : "flores-dev.eng");
    CTokenizer tokenizer(GetMainTokenTable(), state.range(0) ? GetPolishTokenTable() : GetEnglishTokenTable());
    long words = 0;
    for (auto _ : state)
        for (const std::string& l : lines) {
            std::vector<char> buf(l.begin(), l.end());
            buf.push_back(0);
            tokenizer.SetText(buf.data(), false);
            char token[1000];
            int type;
            // A result of zero or less also ends the line, even when the tokenizer still reports
            // more. The token type is not looked at, so every token counts as a word.
            while (tokenizer.HasMoreTokens() && tokenizer.NextToken(sizeof token, token, &type, nullptr) > 0)
                ++words;
        }
    // The count runs over all iterations, and kIsRate divides it by the measured time.
    state.counters["words/s"] = benchmark::Counter(static_cast<double>(words), benchmark::Counter::kIsRate);
}
// Argument 0 runs the English text, argument 1 the Polish one.
BENCHMARK(Tokenise)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void TagEnglish(benchmark::State& state) {
    const char* env = std::getenv("DRAVOLIN_DATA_DIR");
    const std::string folder = std::string(env ? env : "build/bin/data") + "/Eng";
    CEngLexicon lexicon(folder.c_str());
    if (!lexicon.Load()) {
        state.SkipWithError("no English data");
        return;
    }
    g_languageDirection = {0x20000000, 0x10000000};
    CEngTagger tagger(&lexicon, (folder + "/EngMorph.dat").c_str());
    CEngLexicalStage stage(&tagger, &lexicon);
    stage.LoadContractions((folder + "/EngContr.dat").c_str());
    CStatTagger stat;
    stat.LoadAll(folder.c_str());
    CTokenizer tokenizer(GetMainTokenTable(), GetEnglishTokenTable());
    const auto lines = Lines("flores-dev.eng");
    long words = 0;
    for (auto _ : state)
        for (const std::string& l : lines) {
            std::vector<char> buf(l.begin(), l.end());
            buf.push_back(0);
            tokenizer.SetText(buf.data(), false);
            std::vector<CSentenceToken> tokens;
            char token[1000];
            int type;
            while (tokenizer.HasMoreTokens() && tokenizer.NextToken(sizeof token, token, &type, nullptr) > 0) {
                CSentenceToken t;
                t.text = token;
                t.type = type;
                tokens.push_back(t);
            }
            std::vector<CParseTree*> nodes;
            stage.AnalyseSentence(tokens, nodes);
            stat.FixTagSequence(nodes);
            // Words are counted here as nodes after analysis, not as tokens.
            words += static_cast<long>(nodes.size());
            // The nodes belong to this loop once they are returned. Deleting them is part of the
            // measured time.
            for (CParseTree* n : nodes)
                delete n;
        }
    state.counters["words/s"] = benchmark::Counter(static_cast<double>(words), benchmark::Counter::kIsRate);
}
BENCHMARK(TagEnglish)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
