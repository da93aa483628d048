// The parse tables of the built data folder carry the decision structures
// learned from the treebanks, and parse treebank sentences as checked.
#include "BilingualDictionaryFile.h"
#include "CException.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "FstSndTrans.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "ParseLearner.h"
#include "ParseTable.h"
#include "ParseTree.h"
#include "ParserEngine.h"
#include "PolLanguageModule.h"
#include "PostRule.h"
#include "SndFstTrans.h"
#include "TranslationCallback.h"

#include "fixtures/translation/TranslationKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using translation_kit::DataDir;
using translation_kit::Quiet;

// Parses a copy of every sentence's words as the sentence loop of the
// direction does and tells whether it came out as the checked tree.
template <class Translator>
class CChecker : public Translator {
public:
    CChecker(const CString& dir, int mode) : Translator(dir), mode(mode) {}
    void OnWordsAnalysed(std::vector<CParseTree*>& words) override {
        Translator::OnWordsAnalysed(words);
        CParserEngine* parser = Translator::GetParser();
        if (!parser || !checked) return;
        std::vector<CParseTree*> copies;
        for (CParseTree* word : words)
            if (word) copies.push_back(word->Clone());
        Translator::PrepareForParse(copies);
        results.push_back(CParseLearner::ParsesAsChecked(*parser, copies, *checked, &found, mode));
    }
    // Translates one treebank entry's sentence; false when it did not come
    // out as one sentence.
    bool Check(const CTreebankEntry& entry, bool& asChecked) {
        CCheckedTree tree;
        std::string error;
        if (!CCheckedTree::Parse(entry.treeText, tree, error)) return false;
        checked = &tree;
        results.clear();
        std::string cp = platform::FromUtf8(entry.sentence);
        std::vector<char> text(cp.begin(), cp.end());
        text.push_back('\0');
        Quiet quiet;
        Translator::BeginTranslation();
        Translator::Translate(text.data(), &quiet);
        Translator::EndTranslation();
        checked = nullptr;
        if (results.size() != 1) return false;
        asChecked = results.front();
        return true;
    }
    int mode;
    const CCheckedTree* checked = nullptr;
    std::vector<bool> results;
    std::string found;
};

TEST(TreebankData, TableCarriesLearnedStructuresAndParsesAsChecked) {
    const std::string treebank = std::string(SOURCE_DIR) + "/lingdata/eng/treebank.txt";
    if (!std::filesystem::exists(DataDir() + "/Eng/EngParser.pdt") || !std::filesystem::exists(treebank))
        GTEST_SKIP() << "no English grammar in " << DataDir() << " (make data)";
    RegisterBilingualDictionary();
    const CString dir(DataDir().c_str());
    try {
        SetUpLanguagePair(dir, new CEngLanguageModule, new CPolLanguageModule, LOAD_ALL);
    } catch (CException* e) {
        e->Delete();
        FAIL() << "the language pair does not load from " << DataDir();
    }
    {
        CChecker<FstSndTrans> checker(dir, -1);
        checker.Init();
        CParserEngine* parser = checker.GetParser();
        ASSERT_NE(parser, nullptr);
        // Some element of the decision list has learned a tree, and some rule
        // holds back where the treebank showed it wrong.
        bool learned = false;
        for (const CListStructureElem* elem = parser->GetDecisions().GetList().GetFirst(); elem && !learned;
             elem = elem->GetNext())
            learned = DYNAMIC_DOWNCAST(CTreeStructure, elem->GetFirstTree()) != nullptr;
        EXPECT_TRUE(learned);
        bool guarded = false;
        for (CPostRule* rule : parser->GetRuleStore()) guarded = guarded || !rule->GetGlobalConditions().empty();
        EXPECT_TRUE(guarded);

        // Treebank sentences where the rules alone choose wrongly.
        std::vector<CTreebankEntry> entries;
        std::string error;
        ASSERT_TRUE(ReadTreebank(treebank, entries, error)) << error;
        const char* const sentences[] = {
            "She read a book about birds.",          // the phrase belongs to the noun
            "He cut the bread with a knife.",        // and here to the verb
            "Do you see that house?",                // "that" as a determiner
            "The city council meeting starts at noon.",  // end of the compound, verb reading
            "I called John and Mary answered.",      // two clauses, not two objects
        };
        // A grammar change may leave a checked tree out of reach (the learner
        // then reports it); most of these must still come out as checked.
        int tested = 0, asChecked = 0;
        for (const char* sentence : sentences) {
            SCOPED_TRACE(sentence);
            for (const CTreebankEntry& entry : entries) {
                if (entry.sentence != sentence) continue;
                CCheckedTree checked;
                ASSERT_TRUE(CCheckedTree::Parse(entry.treeText, checked, error)) << error;
                checker.checked = &checked;
                checker.results.clear();
                std::string cp = platform::FromUtf8(entry.sentence);
                std::vector<char> text(cp.begin(), cp.end());
                text.push_back('\0');
                Quiet quiet;
                checker.BeginTranslation();
                checker.Translate(text.data(), &quiet);
                checker.EndTranslation();
                ASSERT_EQ(checker.results.size(), 1u);
                asChecked += checker.results.front();
                if (!checker.results.front()) std::cout << "not as checked: " << sentence << "\n  " << checker.found << "\n";
                checker.checked = nullptr;
                ++tested;
            }
        }
        EXPECT_EQ(tested, 5);
        EXPECT_GE(asChecked, 4) << "the treebank's trees no longer fit the grammar: check lingdata/eng/treebank.txt";
    }
    ReleaseLanguagePair();
}

// Learning from the Polish treebank (dvmkdecision --polish, on a data folder
// that shares every file of the built one but the Polish table) gives a table
// that parses, the way the translator parses, the treebank sentences whose
// trees the grammar's rules alone get wrong.
TEST(TreebankData, PolishTreebankIsReproducedAfterLearning) {
    namespace fs = std::filesystem;
    const std::string source = SOURCE_DIR;
    const std::string treebank = source + "/lingdata/pol/treebank.txt";
    const fs::path tool = fs::path(DATA_DIR).parent_path() / "dvmkdecision";
    if (!fs::exists(DataDir() + "/Pol/PolParser.pdt") || !fs::exists(treebank) || !fs::exists(tool))
        GTEST_SKIP() << "no Polish grammar in " << DataDir() << " or no dvmkdecision (make data)";
    const fs::path data = fs::temp_directory_path() / ("dvpoltreebank_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data / "Pol");
    for (const fs::directory_entry& entry : fs::directory_iterator(DataDir()))
        if (entry.path().filename() != "Pol") fs::create_directory_symlink(fs::absolute(entry.path()), data / entry.path().filename());
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(DataDir()) / "Pol"))
        if (entry.path().filename() != "PolParser.pdt")
            fs::create_symlink(fs::absolute(entry.path()), data / "Pol" / entry.path().filename());
    struct Cleanup {
        fs::path dir;
        ~Cleanup() { fs::remove_all(dir); }
    } cleanup{data};
    const std::string command = "'" + tool.string() + "' --polish --data '" + data.string() + "' --grammar '" + source +
                                "/lingdata/pol/grammar.txt' --treebank '" + treebank + "' > '" +
                                (data / "learn.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "dvmkdecision --polish failed: see " << command;

    RegisterBilingualDictionary();
    const CString dir(data.string().c_str());
    try {
        SetUpLanguagePair(dir, new CEngLanguageModule, new CPolLanguageModule, LOAD_ALL);
    } catch (CException* e) {
        e->Delete();
        FAIL() << "the language pair does not load from " << data;
    }
    {
        CChecker<SndFstTrans> checker(dir, 0);
        checker.Init();
        CParserEngine* parser = checker.GetParser();
        ASSERT_NE(parser, nullptr);
        bool guarded = false;
        for (CPostRule* rule : parser->GetRuleStore()) guarded = guarded || !rule->GetGlobalConditions().empty();
        EXPECT_TRUE(guarded) << "no rule of the learned Polish table holds back";

        std::vector<CTreebankEntry> entries;
        std::string error;
        ASSERT_TRUE(ReadTreebank(treebank, entries, error)) << error;
        const struct {
            const char* name;
            const char* sentence;
        } rows[] = {
            {"subject after the verb", "W parku bawią się dzieci."},
            {"subject after an adverb and the verb", "Nagle zgasło światło."},
            {"participle phrase after its noun", "Ludzie mieszkający w mieście płacą więcej."},
            {"nie ma with the genitive", "W domu nie ma chleba."},
            {"impersonal form with its object", "Znaleziono ciało w rzece."},
            {"object before the verb, subject after it", "Ten dom zbudował mój dziadek."},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            const CTreebankEntry* found = nullptr;
            for (const CTreebankEntry& entry : entries)
                if (entry.sentence == row.sentence) found = &entry;
            ASSERT_NE(found, nullptr) << row.sentence << " is not in lingdata/pol/treebank.txt";
            bool asChecked = false;
            ASSERT_TRUE(checker.Check(*found, asChecked)) << row.sentence;
            EXPECT_TRUE(asChecked) << row.sentence << "\n  found   " << checker.found << "\n  checked "
                                   << found->treeText;
        }
    }
    ReleaseLanguagePair();
}

}  // namespace
