// dvmkdecision: learns a parse table's decision structures from a treebank
// of hand-checked trees. Compiles the grammar into the table file, replays
// the parser over every treebank sentence towards its checked tree, learns
// where the rules must hold back and which action the decision list proposes
// there, and writes the table again.
//   dvmkdecision [--polish] --data DIR --grammar GRAMMAR.txt --treebank TREEBANK.txt
//                [--hold-out K | --only-if-it-wins K] [--verbose]
// The table is the data folder's Eng/EngParser.pdt, with --polish its
// Pol/PolParser.pdt: the sentences then go through the Polish to English
// translator's steps up to its parser, which parses them as it does there
// (reading trials and tree shapes included).
//   dvmkdecision [--polish] --data DIR --print SENTENCES.txt
// --hold-out K leaves every K-th entry out of the training and reports it
// apart; --only-if-it-wins K does that first and keeps learned structures
// only when they parse more held-out entries as checked than the grammar
// alone, learning then from all entries; --print parses plain sentences
// with the table as it is and prints them as treebank entries (to be checked
// by hand).
#include "BilingualDictionaryFile.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "FstSndTrans.h"
#include "GrammarCompiler.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "ParseLearner.h"
#include "ParseTable.h"
#include "ParseTree.h"
#include "ParserEngine.h"
#include "PolLanguageModule.h"
#include "PolPreParseReadings.h"
#include "SndFstTrans.h"
#include "SyntForm.h"
#include "TranslationCallback.h"

#include "CException.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

class Quiet : public CTranslationCallback {
public:
    BOOL AddSourceWord(int, int, CBlockInfo&) override { return FALSE; }
    BOOL BeginSentence(int, int, int* sentence) override {
        if (sentence) *sentence = 0;
        return FALSE;
    }
    void ShowProgress(int, int) override {}
    void PutTranslation(std::vector<CTextTokenEx>&, int) override {}
};

// The words of the sentences of a line as the parser receives them.
class Collector {
public:
    virtual ~Collector() = default;
    virtual std::vector<std::vector<CParseTree*>> Collect(const std::string& line) = 0;
    virtual CParserEngine* Parser() const = 0;
    virtual BOOL Start() = 0;
    virtual void Finish() = 0;
};

// Keeps copies of each sentence's words as the translator of the direction
// hands them to its parser (phrase pruning, pre-parse, phrase tokens and
// trees).
template <class Translator>
class WordCollector : public Translator, public Collector {
public:
    explicit WordCollector(const CString& data) : Translator(data) {}
    ~WordCollector() override { Drop(); }

    CParserEngine* Parser() const override { return Translator::GetParser(); }
    BOOL Start() override {
        Translator::Init();
        return Translator::BeginTranslation();
    }
    void Finish() override { Translator::EndTranslation(); }

    void OnWordsAnalysed(std::vector<CParseTree*>& words) override {
        Translator::OnWordsAnalysed(words);
        CParserEngine* parser = Translator::GetParser();
        if (!parser) return;
        std::vector<CParseTree*> copies;
        for (CParseTree* word : words)
            if (word) copies.push_back(word->Clone());
        Translator::PrepareForParse(copies);
        sentences.push_back(copies);
    }

    // The words of the sentences of one line (taken over by the caller).
    std::vector<std::vector<CParseTree*>> Collect(const std::string& line) override {
        Drop();
        std::string cp = platform::FromUtf8(line);
        std::vector<char> buffer(cp.begin(), cp.end());
        buffer.push_back('\0');
        Quiet quiet;
        Translator::Translate(buffer.data(), &quiet);
        return std::move(sentences);
    }

    std::vector<std::vector<CParseTree*>> sentences;

private:
    void Drop() {
        for (auto& words : sentences)
            for (CParseTree* word : words) delete word;
        sentences.clear();
    }
};

void DeleteWords(std::vector<CParseTree*>& words) {
    for (CParseTree* word : words) delete word;
    words.clear();
}

std::vector<CParseTree*> CloneWords(const std::vector<CParseTree*>& words) {
    std::vector<CParseTree*> copies;
    for (CParseTree* word : words) copies.push_back(word->Clone());
    return copies;
}

// Lexemes that occur at least twice among the words of the classes given
// (60 at most, the most frequent first).
std::vector<int> FrequentLexemes(const std::vector<std::vector<CParseTree*>>& sentences,
                                 const std::vector<int>& classes, size_t most) {
    std::map<int, int> counts;
    for (const auto& words : sentences)
        for (CParseTree* word : words)
            for (CSyntForm* reading : word->GetSyntForms()) {
                const int lexeme = reading->GetLexemeId();
                if (!lexeme) continue;
                for (int category : classes)
                    if (IsCategoryA(reading->GetCategory(), category)) {
                        ++counts[lexeme];
                        break;
                    }
            }
    std::vector<std::pair<int, int>> ranked;
    for (const auto& [lexeme, count] : counts)
        if (count >= 2) ranked.emplace_back(-count, lexeme);
    std::sort(ranked.begin(), ranked.end());
    std::vector<int> lexemes;
    for (const auto& [count, lexeme] : ranked) {
        if (lexemes.size() >= most) break;
        lexemes.push_back(lexeme);
    }
    return lexemes;
}

int g_budget = 0;
bool g_polish = false;

std::unique_ptr<Collector> MakeCollector(const std::string& data) {
    if (g_polish) return std::make_unique<WordCollector<SndFstTrans>>(CString(data.c_str()));
    return std::make_unique<WordCollector<FstSndTrans>>(CString(data.c_str()));
}

// The Polish parser parses as the translator does; the English tables were
// learned and checked at mode -1.
int CheckMode() { return g_polish ? 0 : -1; }

// The checked tree's words, in order (empty nodes left out).
void CheckedWords(const CCheckedTree& node, std::vector<const CCheckedTree*>& words) {
    if (node.word) {
        if (!node.empty) words.push_back(&node);
        return;
    }
    for (const CCheckedTree& child : node.children) CheckedWords(child, words);
}

// The reading of each word the checked tree names goes to the front, where
// the replay of the parse reads it; the Polish parser's reading trials reach
// such orders themselves. Words of merged phrases leave the words as they are.
void PutCheckedReadingsFirst(std::vector<CParseTree*>& words, const CCheckedTree& checked) {
    std::vector<const CCheckedTree*> leaves;
    CheckedWords(checked, leaves);
    if (leaves.size() != words.size()) return;
    for (size_t i = 0; i < words.size(); ++i) {
        CParseTree* word = words[i];
        if (!word || !word->IsLeaf() || leaves[i]->category.empty()) continue;
        const std::vector<CSyntForm*>& readings = word->GetSyntForms();
        for (size_t k = 1; k < readings.size(); ++k)
            if (GetCategoryName(readings[k]->GetCategory()).GetString() == leaves[i]->category &&
                GetCategoryName(readings.front()->GetCategory()).GetString() != leaves[i]->category) {
                CPolPreParseReadings::MoveReadingToFront(word, k);
                break;
            }
    }
}

int Usage() {
    std::cerr << "usage: dvmkdecision --data DIR --grammar GRAMMAR.txt --treebank TREEBANK.txt  \n"
                 "                    [--polish] [--hold-out K | --only-if-it-wins K] [--verbose]\n"
                 "       dvmkdecision [--polish] --data DIR --print SENTENCES.txt\n";
    return 2;
}

double Share(int part, int whole) { return whole ? 100.0 * part / whole : 0.0; }

int Print(const std::string& data, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "dvmkdecision: " << file << ": cannot open the file\n";
        return 1;
    }
    std::unique_ptr<Collector> collector = MakeCollector(data);
    collector->Start();
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto sentences = collector->Collect(line);
        for (auto& words : sentences) {
            std::string found;
            CCheckedTree none;
            CParseLearner::ParsesAsChecked(*collector->Parser(), words, none, &found, CheckMode());
            std::cout << "S: " << line << "\nT: " << found << "\n\n";
        }
    }
    collector->Finish();
    return 0;
}

struct Entry {
    CTreebankEntry source;
    CCheckedTree checked;
    std::vector<CParseTree*> words;
    bool heldOut = false;
    bool usable = false;
    bool before = false;
};

// The held-out entries of a training run: how many, and how many the table
// parsed as checked before and after the learning.
struct HeldOut {
    int count = 0, before = 0, after = 0;
};

// Compiles the grammar and stores it as the table (no learned structures).
bool StoreGrammar(const std::string& grammar, const std::string& out) {
    CParseTable table;
    try {
        CGrammarCompiler().CompileFile(grammar, table);
    } catch (const CGrammarError& e) {
        std::cerr << e.what() << "\n";
        return false;
    }
    CString storeError;
    if (!table.Store(out.c_str(), storeError)) {
        std::cerr << "dvmkdecision: " << out << ": " << storeError.GetString() << "\n";
        return false;
    }
    return true;
}

std::string TablePath(const std::string& data) {
    return data + (g_polish ? "/Pol/PolParser.pdt" : "/Eng/EngParser.pdt");
}

int Train(const std::string& data, const std::string& grammar, const std::string& treebank, int holdOut,
          bool verbose, HeldOut* heldOut = nullptr) {
    const std::string out = TablePath(data);
    std::vector<CTreebankEntry> sources;
    std::string error;
    if (!ReadTreebank(treebank, sources, error)) {
        std::cerr << "dvmkdecision: " << error << "\n";
        return 1;
    }
    // The grammar alone first: the translator loads it, the learner starts
    // from it.
    if (!StoreGrammar(grammar, out)) return 1;

    std::vector<Entry> entries;
    int skipped = 0;
    std::unique_ptr<Collector> collector = MakeCollector(data);
    collector->Start();
    CParserEngine* parser = collector->Parser();
    if (!parser) {
        std::cerr << "dvmkdecision: no " << (g_polish ? "Polish" : "English") << " parser in " << data << "\n";
        return 1;
    }
    for (size_t i = 0; i < sources.size(); ++i) {
        Entry entry;
        entry.source = sources[i];
        entry.heldOut = holdOut > 0 && (i + 1) % static_cast<size_t>(holdOut) == 0;
        if (!CCheckedTree::Parse(entry.source.treeText, entry.checked, error)) {
            std::cout << "dvmkdecision: " << treebank << ":" << entry.source.line + 1 << ": " << error
                      << "; skipped\n";
            ++skipped;
            continue;
        }
        auto sentences = collector->Collect(entry.source.sentence);
        if (sentences.size() != 1) {
            std::cout << "dvmkdecision: " << treebank << ":" << entry.source.line << ": " << sentences.size()
                      << " sentences on the line; skipped\n";
            for (auto& words : sentences) DeleteWords(words);
            ++skipped;
            continue;
        }
        entry.words = std::move(sentences.front());
        entry.usable = true;
        entries.push_back(std::move(entry));
    }

    std::vector<std::vector<CParseTree*>> training;
    for (const Entry& entry : entries)
        if (!entry.heldOut) training.push_back(entry.words);
    CParseLearner learner(*parser);
    if (g_budget > 0) learner.SetSearchBudget(g_budget);
    // Function words (prepositions, conjunctions, determiners, auxiliaries,
    // pronouns, particles, adverbs) and the frequent nouns and verbs, whose
    // preferences decide attachments.
    learner.CreateFeatures(FrequentLexemes(training, {ID_PREP, ID_CONJ, ID_DET, ID_AUX, ID_PRON, ID_PART, ID_ADV}, 60),
                           FrequentLexemes(training, {ID_NOUN, ID_VERB}, 80),
                           g_polish ? CParseLearner::Language::Polish : CParseLearner::Language::English);

    int trained = 0, trainedBefore = 0, unbuilt = 0;
    for (Entry& entry : entries) {
        if (entry.heldOut) {
            entry.before = CParseLearner::ParsesAsChecked(*parser, CloneWords(entry.words), entry.checked, nullptr,
                                                          CheckMode());
            continue;
        }
        std::vector<CParseTree*> words = CloneWords(entry.words);
        if (g_polish) PutCheckedReadingsFirst(words, entry.checked);
        const CSentenceOutcome outcome = learner.AddSentence(std::move(words), entry.checked);
        entry.before = outcome.parsedBefore;
        if (!outcome.built) {
            std::cout << "dvmkdecision: " << treebank << ":" << entry.source.line << ": " << outcome.reason
                      << "; skipped: " << entry.source.sentence << "\n";
            ++unbuilt;
            continue;
        }
        ++trained;
        trainedBefore += outcome.parsedBefore;
    }
    const int guarded = learner.Learn(verbose ? &std::cout : nullptr);

    int trainedAfter = 0, held = 0, heldBefore = 0, heldAfter = 0;
    for (Entry& entry : entries) {
        std::string found;
        const bool after =
            CParseLearner::ParsesAsChecked(*parser, CloneWords(entry.words), entry.checked, &found, CheckMode());
        if (entry.heldOut) {
            ++held;
            heldBefore += entry.before;
            heldAfter += after;
        } else {
            trainedAfter += after;
        }
        if (verbose && !after)
            std::cout << "dvmkdecision: not as checked" << (entry.heldOut ? " (held out)" : "")
                      << (entry.before ? " (as checked before)" : "") << ": " << entry.source.sentence
                      << "\n  found   " << found << "\n  checked " << entry.checked.Format() << "\n";
    }
    collector->Finish();
    for (Entry& entry : entries) DeleteWords(entry.words);

    CString storeError;
    if (!parser->GetTable().Store(out.c_str(), storeError)) {
        std::cerr << "dvmkdecision: " << out << ": " << storeError.GetString() << "\n";
        return 1;
    }
    const int used = static_cast<int>(entries.size()) - held;
    std::printf("dvmkdecision: %d entries, %d skipped, %d not buildable, %d decision points, %d rules guarded\n",
                static_cast<int>(sources.size()), skipped, unbuilt, learner.GetDecisionPointCount(), guarded);
    std::printf("dvmkdecision: training %d: as checked before %d (%.1f %%), after %d (%.1f %%)\n", used,
                trainedBefore, Share(trainedBefore, used), trainedAfter, Share(trainedAfter, used));
    if (held)
        std::printf("dvmkdecision: held out %d: as checked before %d (%.1f %%), after %d (%.1f %%)\n", held,
                    heldBefore, Share(heldBefore, held), heldAfter, Share(heldAfter, held));
    std::printf("dvmkdecision: table written to %s\n", out.c_str());
    if (heldOut) *heldOut = {held, heldBefore, heldAfter};
    (void)trained;
    return 0;
}

// Learns with every K-th entry held out first; only when the learned table
// parses more of the held-out entries as checked than the grammar alone does
// is it learned again from all entries. Otherwise the table stays the
// grammar alone, so that learning never costs the parser sentences it has
// not seen.
int TrainWhereItWins(const std::string& data, const std::string& grammar, const std::string& treebank, int k,
                     bool verbose) {
    HeldOut trial;
    if (const int code = Train(data, grammar, treebank, k, verbose, &trial)) return code;
    if (trial.count > 0 && trial.after > trial.before) {
        std::printf("dvmkdecision: the learned structures win on the held-out entries (%d -> %d of %d); "
                    "learning from all entries\n",
                    trial.before, trial.after, trial.count);
        return Train(data, grammar, treebank, 0, verbose);
    }
    if (!StoreGrammar(grammar, TablePath(data))) return 1;
    std::printf("dvmkdecision: the learned structures do not win on the held-out entries (%d -> %d of %d); "
                "%s written without them\n",
                trial.before, trial.after, trial.count, TablePath(data).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string data, grammar, treebank, print;
    int holdOut = 0, gate = 0;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) data = argv[++i];
        else if (a == "--grammar" && i + 1 < argc) grammar = argv[++i];
        else if (a == "--treebank" && i + 1 < argc) treebank = argv[++i];
        else if (a == "--print" && i + 1 < argc) print = argv[++i];
        else if (a == "--hold-out" && i + 1 < argc) holdOut = std::atoi(argv[++i]);
        else if (a == "--verbose") verbose = true;
        else if (a == "--polish") g_polish = true;
        else if (a == "--budget" && i + 1 < argc) g_budget = std::atoi(argv[++i]);
        else if (a == "--only-if-it-wins" && i + 1 < argc) gate = std::atoi(argv[++i]);
        else return Usage();
    }
    if (data.empty() || (print.empty() && (grammar.empty() || treebank.empty()))) return Usage();
    int code = 0;
    try {
        RegisterBilingualDictionary();
        SetUpLanguagePair(data.c_str(), new CEngLanguageModule, new CPolLanguageModule, LOAD_ALL);
        if (!print.empty()) code = Print(data, print);
        else if (gate > 0) code = TrainWhereItWins(data, grammar, treebank, gate, verbose);
        else code = Train(data, grammar, treebank, holdOut, verbose);
        ReleaseLanguagePair();
    } catch (CException* e) {
        char message[512];
        e->GetErrorMessage(message, sizeof message);
        std::cerr << "dvmkdecision: " << platform::ToUtf8(message) << "\n";
        e->Delete();
        return 1;
    }
    return code;
}
