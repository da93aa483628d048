// Test doubles of a lexicon with a derivation index, a tagger with a word
// table, a language module holding both, and a fixture that installs an
// English-Polish pair of such modules.
#pragma once

#include "CategoryTable.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "SyntForm.h"
#include "Tagger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fake {

constexpr int kEnglish = 0x20000000;
constexpr int kPolish = 0x10000000;
constexpr int kLexemeKind = 0x200000;
constexpr int kPhraseKind = 0x300000;

// An id carries the language in its top bits, a kind flag below them and the number in the low 20
// bits, so PolLexeme(7) is 0x10200007. The parts are joined with OR, so a number has to stay below
// 0x100000 to keep out of the kind bits.
inline int PolLexeme(int number) { return kPolish | kLexemeKind | number; }
inline int EngLexeme(int number) { return kEnglish | kLexemeKind | number; }

using Attributes = std::vector<std::pair<int, int>>;

// Lexicon whose only knowledge is a derivation index of {base, derived, kind}
// triples of lexeme numbers, searched as the real index searches them.
class FakeLexicon : public CLexicon {
public:
    struct Triple {
        int base;
        int derived;
        int kind;
    };

    // Only the low 20 bits of the two lexemes are kept, so full ids and bare numbers can be passed
    // alike: PolLexeme(7) and 7 store the same base.
    void AddDerivation(int base, int derived, int kind) { m_triples.push_back({base & 0xfffff, derived & 0xfffff, kind}); }

    int LookupWord(const char*, std::vector<int>& lexemes, std::vector<int>& formCodes, int) override {
        lexemes.clear();
        formCodes.clear();
        return 0;
    }
    int GetMorphInfo(int, int& pattern, int& wordClass) override { pattern = wordClass = 0; return 0; }
    // No word is found here: the result is null, but a usable buffer is still made an empty
    // string, so a caller that reads it finds a terminator.
    const char* GetWord(int, int, char* text, int size, bool) override {
        if (text != nullptr && size > 0)
            text[0] = 0;
        return nullptr;
    }
    const char* GetLemma(int, char* text, int size) override { return GetWord(0, 0, text, size, false); }
    int GetFlexionSet(int, std::vector<int>& formCodes) override { formCodes.clear(); return 0; }

    // Takes the first triple, in order of adding, whose base and kind both match; 0 means none.
    // With {7, 9, 3} added, asking about 0x10200007 and type 3 gives 0x10200009: the upper bits
    // come from the id asked about, since the triples do not store them.
    int GetDerivation(int lexemeId, int type) override {
        ++derivationCalls;
        const int number = lexemeId & 0xfffff;
        for (const Triple& t : m_triples)
            if (t.base == number && t.kind == type)
                return Rebuild(lexemeId, t.derived);
        return 0;
    }
    // The base of the derived lexeme with the smallest kind; the type is ignored.
    int GetDerivationBase(int lexemeId, int) override {
        ++derivationCalls;
        const int number = lexemeId & 0xfffff;
        const Triple* best = nullptr;
        // The strict comparison keeps the earlier of two triples with the same kind. With {4, 9,
        // 2} and {5, 9, 1} added, asking about 9 gives 5, whatever type is passed.
        for (const Triple& t : m_triples)
            if (t.derived == number && (best == nullptr || t.kind < best->kind))
                best = &t;
        return best != nullptr ? Rebuild(lexemeId, best->base) : 0;
    }

    // Counts calls to both derivation look-ups, including those that find nothing, so a test can
    // tell how often the index was asked.
    int derivationCalls = 0;

private:
    // Keeps the upper 12 bits of the id and swaps in the number, which AddDerivation has already
    // cut to 20 bits.
    static int Rebuild(int lexemeId, int number) {
        return static_cast<int>((static_cast<unsigned>(lexemeId) & 0xfff00000u) | static_cast<unsigned>(number));
    }
    std::vector<Triple> m_triples;
};

// Tagger with a table of words (each with its readings) and of lexemes (each
// with its category and lexical attributes).
class FakeTagger : public CAbstractTagger {
public:
    struct Reading {
        int lexemeId;
        int category;
        std::vector<Attributes> forms;
    };
    struct Lexeme {
        int category;
        Attributes attributes;
    };

    explicit FakeTagger(int languageBits) : m_languageBits(languageBits) {}

    // Adding the same word again appends a further reading, while AddLexeme below replaces the
    // entry for its number.
    void AddWord(const std::string& word, Reading reading) { m_words[word].push_back(std::move(reading)); }
    void AddLexeme(int number, int category, Attributes attributes) {
        // The key has no language bits, so a Polish and an English id with the same number share
        // one entry within a tagger.
        m_lexemes[number & 0xfffff] = {category, std::move(attributes)};
    }

    // Readings are appended, none is made current, as the real tagger does.
    int AnalyseWord(const char* word, CParseTree* node) override {
        auto it = m_words.find(word != nullptr ? word : "");
        if (it != m_words.end()) {
            for (const Reading& r : it->second) {
                CSyntForm* form = new CSyntForm;
                form->SetLexemeId(r.lexemeId);
                form->SetCategory(r.category);
                for (const Attributes& attributes : r.forms)
                    form->GetMorphForms().push_back(MakeForm(attributes));
                node->GetSyntForms().push_back(form);
            }
        }
        // The result depends on the node's whole list, not on this word: a node that already had
        // readings gives tsOk even when the word is unknown.
        return node->GetSyntForms().empty() ? tsNoReading : tsOk;
    }
    int AnalyseUnknownWord(const char* word, CParseTree* node, bool) override { return AnalyseWord(word, node); }
    void AnalyseLexeme(int lexemeId, CParseTree* node) override {
        // Recorded before the look-up, so ids missing from the table are logged too; for those the
        // node is left untouched.
        analysedLexemes.push_back(lexemeId);
        auto it = m_lexemes.find(lexemeId & 0xfffff);
        if (it == m_lexemes.end())
            return;
        CSyntForm* form = new CSyntForm;
        // Sets the reading on the node directly, where AnalyseWord appends to the list; the fields
        // are then filled in through the same pointer.
        node->SetSyntForm(form);
        form->SetLexemeId(lexemeId);
        form->SetCategory(it->second.category);
        form->GetMorphForms().push_back(MakeForm(it->second.attributes));
    }

    std::vector<int> analysedLexemes;

private:
    static CMorphForm* MakeForm(const Attributes& attributes) {
        CMorphForm* form = new CMorphForm;
        for (const auto& [key, value] : attributes)
            form->SetValue(key, value);
        return form;
    }

    int m_languageBits;
    std::map<std::string, std::vector<Reading>> m_words;
    std::map<int, Lexeme> m_lexemes;
};

// Language module that owns a fake lexicon and a fake tagger.
class FakeLanguageModule : public CLanguageModule {
public:
    FakeLanguageModule(int languageId, const char* code, char letter)
        : m_languageId(languageId), m_code(code), m_letter(letter), m_tagger(languageId) {}

    FakeLexicon& Lexicon() { return m_lexicon; }
    FakeTagger& Tagger() { return m_tagger; }

    int NameToId(const char*, bool, const CConstraintList*) override { return 1; }
    CString IdToName(int) override { return "ERROR!"; }
    int GetIdKind(int) override { return 0; }
    CString GetWordClassName(int) override { return CString(); }
    int GetWordClassCategory(int) override { return 0; }
    int GetWordClassIndex(int) override { return -1; }
    int GetSemanticConceptId(int) override { return 0; }
    char* FormatIdent(char* buffer, int size, const char*, const char*) override {
        if (buffer != nullptr && size > 0)
            buffer[0] = 0;
        return buffer;
    }
    int GetLanguageId() const override { return m_languageId; }
    bool IsA(int, int) override { return false; }
    std::vector<int> GetRelated(int, int) override { return {}; }
    CString GetDataDir() const override { return CString(); }
    CString GetLanguageCode() const override { return m_code; }
    int Load(const CString&, int) override { return 1; }
    int GetCategoryCount() const override { return 0; }
    CFeatureStrategy* GetStrategy() const override { return nullptr; }
    int FindLexemeId(const char*, int, const CConstraintList*) override { return 1; }
    int ResolveIdent(const char*, const CConstraintList*) override { return 1; }
    CString GetIdentText(int) override { return CString(); }
    char GetLanguageLetter() const override { return m_letter; }
    // The interface asks for a mutable pointer from a const method. Writing through the cast
    // pointer is defined as long as the module object itself is not const, which holds for modules
    // made with new, as in FakePairTest.
    CLexicon* GetLexicon() const override { return const_cast<FakeLexicon*>(&m_lexicon); }
    CAbstractTagger* GetTagger() const override { return const_cast<FakeTagger*>(&m_tagger); }
    CPhraseDatabase* GetPhrasesDatabase() const override { return nullptr; }

private:
    int m_languageId;
    CString m_code;
    char m_letter;
    // The lexicon and the tagger are held by value, so pointers from GetLexicon and GetTagger die
    // with the module.
    FakeLexicon m_lexicon;
    FakeTagger m_tagger;
};

// Installs English (source) -> Polish (target) fake modules for a test and
// releases the pair afterwards.
class FakePairTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_english = new FakeLanguageModule(kEnglish, "Eng", 'E');
        m_polish = new FakeLanguageModule(kPolish, "Pol", 'P');
        // The first module becomes the source and the second the target. The pair takes them over,
        // so what English() and Polish() return is valid only until TearDown.
        SetUpLanguagePair("data", m_english, m_polish, 0);
    }
    void TearDown() override { ReleaseLanguagePair(); }

    FakeLanguageModule& English() { return *m_english; }
    FakeLanguageModule& Polish() { return *m_polish; }

private:
    FakeLanguageModule* m_english = nullptr;  // owned by the language pair
    FakeLanguageModule* m_polish = nullptr;
};

} // namespace fake
