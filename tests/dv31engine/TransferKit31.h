// Fixture of the 3.1 transfer tests: the fake modules of the shared
// transfer-base kit, with idents resolved from a table, and the 3.1 engine
// settings, counters and name cache reset around every test.
#pragma once

#include "fixtures/transfer/TransferBaseTestKit.h"

#include "CategoryTable31.h"
#include "EngineHost31.h"

#include <map>
#include <string>

namespace transfer31_kit {

using namespace transferbase_kit;

// A module whose idents come from a table: ident -> id without the language.
class IdentModule : public FakeModule {
public:
    using FakeModule::FakeModule;
    int NameToId(const char* name, bool, const CConstraintList*) override {
        auto it = idents.find(name ? name : "");
        return it == idents.end() ? kCategoryError : it->second;
    }
    std::map<std::string, int> idents;
};

class Transfer31Test : public ::testing::Test {
protected:
    void SetUp() override {
        english = new IdentModule(kEnglish, "Eng", 'E');
        polish = new IdentModule(kPolish, "Pol", 'P');
        SetUpLanguagePair("", english, polish, 0);
        g_currentDictionary = &dictionary;
        CTransferBase::ResetCachedLanguages();
        Edition31::g_categoryIdCache.Clear();
        Edition31::GetEngineSettings() = Edition31::CEngineSettings{};
        Edition31::ResetTextDomainCounts();
    }
    void TearDown() override {
        g_currentDictionary = nullptr;
        ReleaseLanguagePair();
        CTransferBase::ResetCachedLanguages();
        Edition31::g_categoryIdCache.Clear();
        Edition31::GetEngineSettings() = Edition31::CEngineSettings{};
        Edition31::ResetTextDomainCounts();
    }
    // Names an English lexeme of the index ("I-E" + category + "_" + lemma,
    // resolved through the tagger's analysis of the lemma); gives its id.
    int EngIdent(const char* ident, int index) {
        const std::string text = ident + 3;
        const size_t underscore = text.find('_');
        const int category = Edition31::GetCategoryId(text.substr(0, underscore).c_str());
        english->tagger.words[text.substr(underscore + 1)].push_back({Eng(index), category});
        english->tagger.lexemes[index] = {0, category, {}};
        english->idents[ident] = 0x200000 | index;   // for the shared rules
        return Eng(index);
    }
    // Names a Polish lexeme (verbs "I-PV-lemma" also through the tagger);
    // gives its id.
    int PolIdent(const char* ident, int index) {
        const std::string text = ident;
        if (text.rfind("I-PV", 0) == 0)
            polish->tagger.words[text.substr(text.find('-', 3) + 1)].push_back({Pol(index), ID_VERB});
        polish->idents[ident] = 0x200000 | index;
        return Pol(index);
    }
    // An inner node of the category and role with the children appended.
    static CParseTree* Node(int category, int role, std::initializer_list<CParseTree*> children = {}) {
        CParseTree* node = CreateTreeNode(0, category, role, nullptr);
        for (CParseTree* child : children) node->InsertChild(child, -1);
        return node;
    }
    static CParseTree* Leaf(int lexeme, int category, int role, Attributes attributes = {}) {
        CParseTree* leaf = Word("", {{lexeme, category, attributes}});
        leaf->SetSyntRole(role);
        return leaf;
    }

    IdentModule* english = nullptr;   // owned by the language pair
    IdentModule* polish = nullptr;
    FakeDictionary dictionary;
};

}  // namespace transfer31_kit
