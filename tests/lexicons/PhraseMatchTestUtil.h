// Word nodes built by hand, phrase trees, a bilingual dictionary that
// translates chosen phrases, and a fixture with an English source module.
#pragma once
#include "BilingualDictionary.h"
#include "CategoryIds.h"
#include "EngLanguageModule.h"
#include "EngineOptions.h"
#include "LanguageDirection.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "PhraseDatabase.h"
#include "PolLanguageModule.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace phrasetest {

constexpr int kEng = kEnglishLanguageId;
inline int Lex(int n) { return kEng | kSubKindLexeme | n; }
inline int PhraseId(int number) { return kEng | kSubKindPhrase | number; }

using Values = std::vector<std::pair<int, int>>;

// A reading: lexeme id, category and its forms.
struct Reading {
    int lexeme;
    int category = ID_PART;
    std::vector<Values> forms = {};
};

// A word node with the readings, the first one current.
inline CParseTree* Word(const char* text, std::initializer_list<Reading> readings, CParseTree* parent = nullptr,
                        int role = 0) {
    CParseTree* node = nullptr;
    for (const Reading& r : readings) {
        if (!node) {
            node = CreateTreeNode(r.lexeme, r.category, role, parent);
        } else {
            auto* extra = new CSyntForm;
            extra->SetLexemeId(r.lexeme);
            extra->SetCategory(r.category);
            node->GetSyntForms().push_back(extra);
        }
        CSyntForm* reading = node->GetSyntForms().back();
        for (const Values& values : r.forms) {
            auto* form = new CMorphForm;
            for (const auto& [key, value] : values)
                form->SetValue(key, value);
            reading->GetMorphForms().push_back(form);
        }
    }
    node->SetText(text);
    return node;
}

// A phrase tree: a root (category, lexeme rootId) with one leaf per word.
inline CParseTree* PhraseTree(std::initializer_list<std::pair<const char*, Reading>> words, int rootId,
                              int category = ID_NP) {
    CParseTree* root = CreateTreeNode(rootId, category, 0, nullptr);
    for (const auto& [text, reading] : words)
        Word(text, {reading}, root, ID_PRED);
    return root;
}

// Adds the tree (deleted afterwards); fails the test when it is refused.
inline void Add(CPhraseDatabase& db, CParseTree* tree, int kind) {
    EXPECT_EQ(db.AddPhrase(tree, kind), 0);
    delete tree;
}

// Phrases added to a database are read back only from its file: saves it
// and opens it again with the pool in memory.
inline void Finish(CPhraseDatabase& db) {
    const std::string stem =
        (std::filesystem::temp_directory_path() / ("phrasematch_" + std::to_string(::getpid()))).string();
    ASSERT_EQ(db.Save(stem.c_str(), "Eng", 1), 0);
    ASSERT_EQ(db.Open(stem.c_str(), "Eng", kPhraseOpenInMemory), 0);
    std::filesystem::remove(stem + ".phr");
}

// Translates the phrase ids it is given, and lexemes to lexemes.
class PhraseDictionary : public CBilingualDictionary {
public:
    int Open(const char*, const char*) override { return 0; }
    int GetTranslationCount(DWORD id, int) const override {
        return translatable.count(static_cast<int>(id)) || translations.count(static_cast<int>(id)) ? 1 : 0;
    }
    DWORD GetTranslation(DWORD id, int, int) const override {
        auto it = translations.find(static_cast<int>(id));
        return it == translations.end() ? 0 : static_cast<DWORD>(it->second);
    }
    std::set<int> translatable;
    std::map<int, int> translations;
};

inline void DeleteRow(std::vector<CParseTree*>& row) {
    for (CParseTree* node : row)
        delete node;
    row.clear();
}

// English source, Polish target, the fake dictionary current; the phrase
// options as the translator starts with them.
class PhrasePairTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUpLanguagePair("data", new CEngLanguageModule, new CPolLanguageModule, 0);
        g_currentDictionary = &dictionary;
        g_PhrasesOn = 1;
        g_PhrasesLevel = 15;
    }
    void TearDown() override {
        ReleaseLanguagePair();
        g_PhrasesOn = 1;
        g_PhrasesLevel = 15;
    }

    PhraseDictionary dictionary;
};

}  // namespace phrasetest
