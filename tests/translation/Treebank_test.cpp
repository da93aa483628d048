// The English parse table of the built data folder carries the decision
// structures learned from the treebank, and parses treebank sentences as
// checked.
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
#include "TranslationCallback.h"

#include "fixtures/translation/TranslationKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

using translation_kit::DataDir;
using translation_kit::Quiet;

// Parses a copy of every sentence's words as the sentence loop does and
// tells whether it came out as the checked tree.
class CChecker : public FstSndTrans {
public:
    explicit CChecker(const CString& dir) : FstSndTrans(dir) {}
    void OnWordsAnalysed(std::vector<CParseTree*>& words) override {
        FstSndTrans::OnWordsAnalysed(words);
        CParserEngine* parser = GetParser();
        if (!parser || !checked) return;
        std::vector<CParseTree*> copies;
        for (CParseTree* word : words)
            if (word) copies.push_back(word->Clone());
        PrepareForParse(copies);
        results.push_back(CParseLearner::ParsesAsChecked(*parser, copies, *checked, &found));
    }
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
        CChecker checker(dir);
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

}  // namespace
