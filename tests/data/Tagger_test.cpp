// The tagger data on the built data folder: the files load, the dev sets run
// through tokenizer, lexical stage and taggers, and the statistical tagger
// chooses the hand-tagged class for at least 95 % of the fixture's words.
#include "CException.h"
#include "CodePage.h"
#include "EngLexicon.h"
#include "LanguageDirection.h"
#include "LanguageLexicalStages.h"
#include "ParseTree.h"
#include "PolLexicon.h"
#include "StatTagger.h"
#include "TagClassMap.h"
#include "Tokenizer.h"
#include "WordTagger.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An empty variable is treated like a missing one, and the build's own data folder is used.
std::string DataDir() {
    const char* env = std::getenv("DRAVOLIN_DATA_DIR");
    return env != nullptr && *env ? env : DATA_DIR;
}

// Cuts one sentence into the tokens that the lexical stage takes. The text is converted from UTF-8
// first, because the tokenizer and the lexicons work in the code page. The tokenizer is passed in
// and given a new text on each call, so one object serves a whole file.
std::vector<CSentenceToken> Tokenize(CTokenizer& tokenizer, const std::string& utf8) {
    std::string text = platform::FromUtf8(utf8);
    std::vector<char> buffer(text.begin(), text.end());
    // SetText gets a bare pointer without a length, so the text needs its closing zero. The buffer
    // lives until the loop below has finished reading.
    buffer.push_back(0);
    tokenizer.SetText(buffer.data(), false);
    std::vector<CSentenceToken> tokens;
    char token[1000];
    char name[CTokenizer::kMaxPatternName];
    int type = 0;
    // A result of zero or less ends the loop as well, so a tokenizer that reports more text but
    // yields no token cannot keep it running.
    while (tokenizer.HasMoreTokens() && tokenizer.NextToken(sizeof token, token, &type, name) > 0) {
        CSentenceToken t;
        t.text = token;
        t.type = type;
        // Taken before the push, so the indexes run from 0 without gaps.
        t.index = static_cast<int>(tokens.size());
        tokens.push_back(t);
    }
    return tokens;
}

class TaggerData : public ::testing::Test {
protected:
    // Builds the chain from the bottom up: the lexicon, the tagger on it, the stage on both. The
    // statistical tagger loads on its own from the same folder. A failed ASSERT ends the set-up,
    // and the test body is then not run.
    void SetUp() override {
        folder = DataDir() + "/Eng";
        ASSERT_TRUE(std::filesystem::exists(folder + "/EngTaggerBin.col"))
            << "no tagger data in " << folder << " (make data, or set DRAVOLIN_DATA_DIR)";
        // A global setting, made before the lexicon is created and loaded. The Polish test below
        // uses the same two values the other way round.
        g_languageDirection = {0x20000000, 0x10000000};
        lexicon = std::make_unique<CEngLexicon>(folder.c_str());
        ASSERT_TRUE(lexicon->Load());
        tagger = std::make_unique<CEngTagger>(lexicon.get(), (folder + "/EngMorph.dat").c_str());
        stage = std::make_unique<CEngLexicalStage>(tagger.get(), lexicon.get());
        EXPECT_TRUE(stage->LoadContractions((folder + "/EngContr.dat").c_str()));
        statTagger = std::make_unique<CStatTagger>();
        statTagger->LoadAll(folder.c_str());
    }
    // The direction is global, so it is put back to zero for whatever test runs next in the same
    // program.
    void TearDown() override { g_languageDirection = {0, 0}; }

    std::string folder;
    // The order of these members matters. They are destroyed in reverse, so the stage goes before
    // the tagger and the tagger before the lexicon, whose raw pointers they were given.
    std::unique_ptr<CEngLexicon> lexicon;
    std::unique_ptr<CEngTagger> tagger;
    std::unique_ptr<CEngLexicalStage> stage;
    std::unique_ptr<CStatTagger> statTagger;
    CTokenizer tokenizer{GetMainTokenTable(), GetEnglishTokenTable()};
};

TEST_F(TaggerData, ClassesNamedByTheFixesExist) {
    for (const char* name : {"VB", "VB-PSG", "VB-PTSG", "AUX-PSG", "AUX", "VB-PPART"})
        EXPECT_NE(statTagger->GetClassMap()->GetClassId(name), 0) << name;
    ASSERT_NE(statTagger->GetModel(), nullptr);
    // The model must have one entry more than the map has classes. A map and a model from
    // different builds of the data would show up here.
    EXPECT_EQ(statTagger->GetModel()->GetSize(), statTagger->GetClassMap()->GetCount() + 1);
}

// Each line of the fixture holds words written word/CLASS. The words are joined into a plain
// sentence, which runs through the tokenizer, the stage and the statistical tagger, and the chosen
// classes are compared with the written ones by position.
TEST_F(TaggerData, ChoosesTheHandTaggedClass) {
    std::ifstream in(std::string(FIXTURES_DIR) + "/analysis/tagged-eng.txt");
    ASSERT_TRUE(in);
    int total = 0;
    int right = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string item, text;
        std::vector<std::string> gold;
        while (words >> item) {
            // The last slash separates the class, so a word may contain a slash itself: "and/or/X"
            // gives the word "and/or" and the class "X".
            const size_t slash = item.rfind('/');
            text += (text.empty() ? "" : " ") + item.substr(0, slash);
            gold.push_back(item.substr(slash + 1));
        }
        std::vector<CParseTree*> nodes;
        stage->AnalyseSentence(Tokenize(tokenizer, text), nodes);
        std::vector<BYTE> chosen;
        statTagger->FixTagSequence(nodes, &chosen);
        // Counted before the lengths are compared, so a sentence that is split differently still
        // weighs on the score with all its words.
        total += static_cast<int>(gold.size());
        // Comparing by position makes sense only when the stage gives one node for each tagged
        // word. Otherwise the sentence is reported as a failure and none of its words count as
        // right.
        if (nodes.size() == gold.size())
            for (size_t i = 0; i < gold.size(); ++i) {
                // An id without a definition is shown as "-" and counts as wrong unless the
                // fixture says the same.
                const CTagClassDef* def = statTagger->GetClassMap()->GetClassDef(chosen[i]);
                const std::string got = def ? def->GetName().GetString() : "-";
                if (got == gold[i])
                    ++right;
                else
                    std::cout << "  " << nodes[i]->GetText().GetString() << ": " << got << " for " << gold[i] << "\n";
            }
        else
            ADD_FAILURE() << "split differently: " << line;
        // AnalyseSentence leaves the nodes to the caller.
        for (CParseTree* n : nodes)
            delete n;
    }
    ASSERT_GE(total, 300);
    // Whole numbers avoid rounding: with 300 words, 285 right pass (28500 against 28500) and 284
    // fail.
    EXPECT_GE(right * 100, total * 95) << right << " of " << total;
}

// Every sentence of the dev sets passes through without an exception and
// every word node keeps at least one reading.
void RunDevSet(const std::string& path, CTokenizer& tokenizer, CLexicalStage& stage, CStatTagger* statTagger) {
    // A failed ASSERT leaves just this function, so the caller goes on with the next set.
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::string line;
    int sentences = 0;
    while (std::getline(in, line)) {
        // Declared outside the try block, so nodes made before an exception are still checked and
        // deleted below.
        std::vector<CParseTree*> nodes;
        try {
            stage.AnalyseSentence(Tokenize(tokenizer, line), nodes);
            // The Polish test passes null here and runs the lexical stage alone.
            if (statTagger != nullptr)
                statTagger->FixTagSequence(nodes);
        } catch (CException* e) {
            // The exception comes as a pointer. Its message is copied before Delete, and the loop
            // goes on, so one run reports each failing sentence.
            char text[256];
            e->GetErrorMessage(text, sizeof text);
            e->Delete();
            ADD_FAILURE() << path << ": " << text << " in " << line;
        }
        for (CParseTree* n : nodes) {
            // Checked after the tagger has run, so it also catches a tagger that removes a word's
            // last reading.
            EXPECT_FALSE(n->GetSyntForms().empty()) << n->GetText().GetString();
            delete n;
        }
        ++sentences;
    }
    // Guards against an empty file, which would otherwise pass without testing anything.
    EXPECT_GT(sentences, 0);
}

// The development sets that lie beside the repository (DRAVOLIN_EVAL_DIR
// overrides the folder); empty when none of the given sets is there.
std::vector<std::string> DevSets(std::initializer_list<const char*> names) {
    const char* env = std::getenv("DRAVOLIN_EVAL_DIR");
    const std::string folder = env && *env ? std::string(env) : std::string(SOURCE_DIR) + "/../shared/eval";
    std::vector<std::string> found;
    // Each set is looked for by itself, so a single one that exists is still run.
    for (const char* name : names)
        if (std::filesystem::exists(folder + "/" + name))
            found.push_back(folder + "/" + name);
    return found;
}

TEST_F(TaggerData, EnglishDevSetsRunThrough) {
    const std::vector<std::string> sets = DevSets({"flores-dev.eng", "tatoeba-dev.eng"});
    if (sets.empty())
        GTEST_SKIP() << "no English development sets beside the repository";
    for (const std::string& path : sets)
        RunDevSet(path, tokenizer, *stage, statTagger.get());
}

// A plain TEST, because the TaggerData fixture would load the English data. It builds the Polish
// lexicon, tagger and stage as locals in the same order.
TEST(PolishTaggerData, PolishDevSetsRunThrough) {
    const std::vector<std::string> sets = DevSets({"flores-dev.pol", "tatoeba-dev.pol"});
    // Comes before the lexicon check, so without the sets the test is skipped even when the Polish
    // data is not built.
    if (sets.empty())
        GTEST_SKIP() << "no Polish development sets beside the repository";
    const std::string folder = DataDir() + "/Pol";
    ASSERT_TRUE(std::filesystem::exists(folder + "/PolMorph.dat")) << "no Polish lexicon in " << folder;
    g_languageDirection = {0x10000000, 0x20000000};
    CPolLexicon lexicon(folder.c_str());
    ASSERT_TRUE(lexicon.Load());
    CPolTagger tagger(&lexicon, (folder + "/PolMorph.dat").c_str());
    CPolLexicalStage stage(&tagger, &lexicon);
    EXPECT_TRUE(stage.LoadContractions((folder + "/PolContr.dat").c_str()));
    CTokenizer tokenizer(GetMainTokenTable(), GetPolishTokenTable());
    for (const std::string& path : sets)
        RunDevSet(path, tokenizer, stage, nullptr);
    // Done by hand, as there is no fixture whose TearDown would reset it.
    g_languageDirection = {0, 0};
}

} // namespace
