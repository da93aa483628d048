// Scripted tagger, lexicon and language modules for the valency tests: words
// with canned readings, lexemes with words and derivations, and a pair
// installed in the language globals for the length of a test.
#pragma once
#include "BilingualDictionary.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "ParseTree.h"
#include "Tagger.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace valency_test {

// Supplies in-memory language components whose answers come from maps that a test fills in before
// running the code. A module owns its tagger and lexicon by value and hands out pointers to them,
// so word analysis, lexeme text and ident lookups all lead back to the same scripted data.
// Installing two modules through the scoped pair makes them reachable from the language globals.
// The globals hold plain pointers, so modules and dictionary must be declared before the pair and
// outlive it.
constexpr int kPol = 0x10000000;
constexpr int kEng = 0x20000000;
// Lies above the low 20 bits that the lexicon uses as its key: kPol | kLexeme | 5 is 0x10200005,
// and masking with 0xFFFFF gives back 5.
constexpr int kLexeme = 0x200000;  // sub-kind 2

struct Reading {
    int lexemeId;
    int category;
    int refl = 0;  // REFL value of the reading's form, 0 for none
};

class FakeTagger : public CAbstractTagger {
public:
    // Matches the word exactly, case included, and appends one form per scripted reading, in
    // order. Forms already on the node stay, so analysing twice on one node doubles them. A word
    // scripted with an empty list still returns tsOk, but adds nothing.
    int AnalyseWord(const char* word, CParseTree* node) override {
        auto it = words.find(word);
        if (it == words.end()) return tsNoReading;
        for (const Reading& r : it->second) {
            auto* form = new CSyntForm;
            form->SetLexemeId(r.lexemeId);
            form->SetCategory(r.category);
            auto* morph = new CMorphForm;
            // With refl 0 the value is left unset rather than stored as zero.
            if (r.refl) morph->SetValue(ID_REFL, r.refl);
            form->GetMorphForms().push_back(morph);
            node->GetSyntForms().push_back(form);
        }
        return tsOk;
    }
    int AnalyseUnknownWord(const char*, CParseTree*, bool) override { return tsNoReading; }
    // Gives any lexeme the same present-tense verb form, without consulting the scripted words;
    // the counter lets a test check how often this path ran.
    void AnalyseLexeme(int lexemeId, CParseTree* node) override {
        ++lexemeAnalyses;
        auto* form = new CSyntForm;
        form->SetLexemeId(lexemeId);
        form->SetCategory(ID_VERB);
        auto* morph = new CMorphForm;
        morph->SetValue(ID_TENSE, ID_F_PRESENT);
        form->GetMorphForms().push_back(morph);
        node->SetSyntForm(form);
    }
    std::map<std::string, std::vector<Reading>> words;
    int lexemeAnalyses = 0;
};

class FakeLexicon : public CLexicon {
public:
    int LookupWord(const char*, std::vector<int>& l, std::vector<int>& f, int) override {
        l.clear();
        f.clear();
        return 0;
    }
    int GetMorphInfo(int, int& pattern, int& wordClass) override {
        pattern = wordClass = 0;
        return 0;
    }
    // The key is the low 20 bits, so language and kind bits do not matter. Text longer than the
    // buffer is cut to size - 1 characters and stays terminated.
    const char* GetWord(int lexemeId, int, char* text, int size, bool) override {
        auto it = words.find(lexemeId & 0xFFFFF);
        if (it == words.end() || !text || size <= 0) return nullptr;
        std::snprintf(text, static_cast<size_t>(size), "%s", it->second.c_str());
        return text;
    }
    const char* GetLemma(int lexemeId, char* text, int size) override { return GetWord(lexemeId, 0, text, size, false); }
    int GetFlexionSet(int, std::vector<int>& codes) override {
        codes.clear();
        return 0;
    }
    // Maps hold bare 20-bit numbers on both sides; the caller's high bits are put back on the
    // result. With {5, type} mapped to 7, 0x10200005 yields 0x10200007. Zero means no derivation.
    int GetDerivation(int lexemeId, int type) override {
        auto it = derivations.find({lexemeId & 0xFFFFF, type});
        return it == derivations.end() ? 0 : it->second | (lexemeId & ~0xFFFFF);
    }
    // Ignores the type argument, so a lexeme has at most one base.
    int GetDerivationBase(int lexemeId, int) override {
        auto it = bases.find(lexemeId & 0xFFFFF);
        return it == bases.end() ? 0 : it->second | (lexemeId & ~0xFFFFF);
    }
    std::map<int, std::string> words;
    std::map<std::pair<int, int>, int> derivations;
    std::map<int, int> bases;
};

// A module that resolves "I-<letter>PREP_<word>" through its ident table and
// "WN-..." concept names through its concept table.
class FakeModule : public CLanguageModule {
public:
    FakeModule(int languageId, char letter) : m_languageId(languageId), m_letter(letter) {}
    int NameToId(const char* name, bool, const CConstraintList*) override {
        auto it = names.find(name);
        return it == names.end() ? ID_ERROR : it->second;
    }
    // Scans in name order and returns the first match. The second test lets an id carrying bit
    // 0x100000 find an entry stored without it: 0x10300005 matches 0x10200005.
    CString IdToName(int id) override {
        for (const auto& [name, value] : names)
            if (value == id || value == (id & ~0x100000)) return CString(name.c_str());
        return CString("ERROR!");
    }
    int GetIdKind(int) override { return 0; }
    CString GetWordClassName(int) override { return CString(); }
    int GetWordClassCategory(int) override { return 0; }
    int GetWordClassIndex(int) override { return -1; }
    int GetSemanticConceptId(int) override { return 0; }
    // Keys in the names map must be spelled as this builds them: letter P, category PREP and lemma
    // na give I-PPREP_na.
    char* FormatIdent(char* buffer, int size, const char* category, const char* lemma) override {
        std::snprintf(buffer, static_cast<size_t>(size), "I-%c%s_%s", m_letter, category, lemma);
        return buffer;
    }
    int GetLanguageId() const override { return m_languageId; }
    // Looks up the exact pair only. Nothing is transitive or reflexive, so a test must insert each
    // ancestor pair it relies on.
    bool IsA(int id, int ancestor) override { return isA.count({id, ancestor}) > 0; }
    std::vector<int> GetRelated(int, int) override { return {}; }
    CString GetDataDir() const override { return CString(); }
    CString GetLanguageCode() const override { return CString(m_languageId == kPol ? "Pol" : "Eng"); }
    int Load(const CString&, int) override { return 0; }
    int GetCategoryCount() const override { return 0; }
    CFeatureStrategy* GetStrategy() const override { return nullptr; }
    int FindLexemeId(const char*, int, const CConstraintList*) override { return ID_ERROR; }
    int ResolveIdent(const char*, const CConstraintList*) override { return ID_ERROR; }
    CString GetIdentText(int) override { return CString(); }
    char GetLanguageLetter() const override { return m_letter; }
    // The cast is needed because the getter is const while the interface returns a mutable
    // pointer; the module keeps ownership.
    CLexicon* GetLexicon() const override { return const_cast<FakeLexicon*>(&lexicon); }
    CAbstractTagger* GetTagger() const override { return const_cast<FakeTagger*>(&tagger); }
    CPhraseDatabase* GetPhrasesDatabase() const override { return nullptr; }

    FakeTagger tagger;
    FakeLexicon lexicon;
    std::map<std::string, int> names;
    std::set<std::pair<int, int>> isA;

private:
    int m_languageId;
    char m_letter;
};

class FakeDictionary : public CBilingualDictionary {
public:
    int Open(const char*, const char*) override { return 0; }
    // Pairs are ordered and compared on full ids, high bits included; the reverse direction needs
    // its own entry.
    bool IsTranslation(DWORD source, DWORD target, int) const override { return pairs.count({source, target}) > 0; }
    std::set<std::pair<DWORD, DWORD>> pairs;
};

// Installs source and target modules (and optionally a dictionary) in the
// language globals; restores empty globals at the end.
class ScopedPair {
public:
    // A null module is accepted and gives language id 0 on its side. The category id cache is
    // replaced so that nothing cached under earlier modules carries over.
    ScopedPair(FakeModule* source, FakeModule* target, CBilingualDictionary* dictionary = nullptr) {
        g_sourceLanguageModule = source;
        g_targetLanguageModule = target;
        g_languageDirection = {source ? source->GetLanguageId() : 0, target ? target->GetLanguageId() : 0};
        g_currentDictionary = dictionary;
        g_categoryIdCache = CCategoryIdCache();
    }
    // Empties the globals instead of bringing back earlier values, so pairs must not be nested:
    // the inner one's end would uninstall the outer.
    ~ScopedPair() {
        g_sourceLanguageModule = nullptr;
        g_targetLanguageModule = nullptr;
        g_currentDictionary = nullptr;
        g_languageDirection = {0, 0};
        g_categoryIdCache = CCategoryIdCache();
    }
    // Copying is barred because a copy's destructor would clear the globals while the original is
    // still in use.
    ScopedPair(const ScopedPair&) = delete;
    ScopedPair& operator=(const ScopedPair&) = delete;
};

}  // namespace valency_test
