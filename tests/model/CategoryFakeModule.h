// A scripted CLanguageModule and CBilingualDictionary for the id-space and
// language-pair tests: canned answers, call counts and a record of arguments.
#pragma once
#include "BilingualDictionary.h"
#include "CategoryTable.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

// Stands in for a language module and a bilingual dictionary so that tests can steer the code
// under test and then see what it asked for. A test first scripts answers through public fields or
// Answer, lets the shared functions call the overrides, then reads the recorded arguments and
// counters. Overrides that no script covers return fixed neutral values such as an empty text,
// null or the error id. The dictionary half keeps its counters and failure list in static members,
// which last from one test to the next until Reset is called.
class FakeLanguageModule : public CLanguageModule {
public:
    struct LoadCall {
        std::string folder;
        int flags;
        // A copy of the global direction taken during the call, so a later change of direction
        // does not alter the record.
        CLanguageDirection directionAtLoad;
    };

    // The code text and the two optional pointers are kept as given, not copied or owned, so they
    // must outlive the module; the destructor still writes through destroyed. One loadLog handed
    // to several modules shows the order in which they were loaded.
    FakeLanguageModule(int languageId, const char* code, char letter, int* destroyed = nullptr,
                       std::vector<std::string>* loadLog = nullptr)
        : m_languageId(languageId), m_code(code), m_letter(letter), m_destroyed(destroyed), m_loadLog(loadLog) {}
    ~FakeLanguageModule() override {
        if (m_destroyed)
            ++*m_destroyed;
    }

    // Answer of NameToId for a name, by the form of its constraints: none,
    // an empty list, or a non-empty list. Names without an answer give 1.
    void Answer(const std::string& name, int plain, int emptyList = 1, int withPairs = 1) {
        // The positions matter: NameToId reads 0 for no constraints, 1 for an empty list and 2 for
        // a list with pairs. A second call for the same name replaces all three.
        m_answers[name] = {plain, emptyList, withPairs};
    }
    int NameCalls(const std::string& name) const {
        // A plain find keeps the method const and adds no entry for a name that was not asked.
        auto it = m_nameCalls.find(name);
        return it == m_nameCalls.end() ? 0 : it->second;
    }

    int NameToId(const char* name, bool searchBuiltIn, const CConstraintList* constraints) override {
        // Counted before the answer is looked up, so questions about unknown names show up in
        // NameCalls too.
        ++m_nameCalls[name];
        lastSearchBuiltIn = searchBuiltIn;
        // Null and an empty list both leave an empty copy here; lastHadConstraints tells them
        // apart.
        lastConstraints = constraints ? *constraints : CConstraintList{};
        lastHadConstraints = constraints != nullptr;
        auto it = m_answers.find(name);
        if (it == m_answers.end())
            return kCategoryError;
        if (!constraints)
            return it->second[0];
        return constraints->empty() ? it->second[1] : it->second[2];
    }
    CString IdToName(int id) override {
        lastId = id;
        char text[32];
        // The letter shows which module answered: 0x20100005 with letter E becomes "E:20100005".
        std::snprintf(text, sizeof text, "%c:%08x", m_letter, static_cast<unsigned>(id));
        return CString(text);
    }
    int GetIdKind(int id) override {
        lastId = id;
        return CK_LEXEME;
    }
    CString GetWordClassName(int) override { return CString(); }
    int GetWordClassCategory(int) override { return 0; }
    int GetWordClassIndex(int) override { return -1; }
    int GetSemanticConceptId(int) override { return 0; }
    char* FormatIdent(char* buffer, int size, const char*, const char*) override {
        if (size > 0)
            buffer[0] = 0;
        return buffer;
    }
    int GetLanguageId() const override { return m_languageId; }
    bool IsA(int id, int ancestor) override {
        lastId = id;
        lastAncestor = ancestor;
        ++isACalls;
        // A rule, once set, hides isAAnswer completely; the call is counted in either case.
        return isARule ? isARule(id, ancestor) : isAAnswer;
    }
    std::vector<int> GetRelated(int id, int ancestor) override {
        lastId = id;
        lastAncestor = ancestor;
        return relatedAnswer;
    }
    CString GetDataDir() const override { return CString(); }
    CString GetLanguageCode() const override { return CString(m_code); }
    int Load(const CString& folder, int flags) override {
        loads.push_back({folder.str(), flags, g_languageDirection});
        if (m_loadLog)
            m_loadLog->push_back(m_code);
        // Like the real modules: every load installs the module's strategy.
        SetFeatureStrategy(GetStrategy());
        return 0;
    }
    int GetCategoryCount() const override { return 0; }
    // An address that stands for the module's strategy; never dereferenced.
    CFeatureStrategy* GetStrategy() const override {
        // The tag is a member, so two live modules have different strategy addresses and can be
        // told apart by pointer comparison.
        return reinterpret_cast<CFeatureStrategy*>(const_cast<char*>(&m_strategyTag));
    }
    int FindLexemeId(const char*, int, const CConstraintList*) override { return kCategoryError; }
    int ResolveIdent(const char*, const CConstraintList*) override { return kCategoryError; }
    CString GetIdentText(int) override { return CString(); }
    char GetLanguageLetter() const override { return m_letter; }
    CLexicon* GetLexicon() const override { return nullptr; }
    CAbstractTagger* GetTagger() const override { return nullptr; }
    CPhraseDatabase* GetPhrasesDatabase() const override { return nullptr; }

    std::vector<LoadCall> loads;
    int lastId = 0;
    int lastAncestor = 0;
    bool lastSearchBuiltIn = true;
    bool lastHadConstraints = false;
    CConstraintList lastConstraints;
    bool isAAnswer = false;
    bool (*isARule)(int id, int ancestor) = nullptr;  // answers instead of isAAnswer when set
    int isACalls = 0;
    std::vector<int> relatedAnswer;

private:
    int m_languageId;
    const char* m_code;
    char m_letter;
    int* m_destroyed;
    std::vector<std::string>* m_loadLog;
    std::map<std::string, std::vector<int>> m_answers;
    std::map<std::string, int> m_nameCalls;
    char m_strategyTag = 0;
};

// Dictionaries made by FakeDictionaryFactory; Open fails for the pair names
// in FakeDictionary::failing.
class FakeDictionary : public CBilingualDictionary {
public:
    ~FakeDictionary() override { ++destroyed; }
    int Open(const char* pairName, const char* path) override {
        this->pairName = pairName;
        this->path = path;
        // Recorded before the outcome is decided, so a dictionary whose Open fails is listed as
        // well.
        opened.push_back(this);
        return failing.count(pairName) ? 1 : 0;
    }

    std::string pairName;
    std::string path;

    static inline int created = 0;
    static inline int destroyed = 0;
    static inline std::set<std::string> failing;
    static inline std::vector<FakeDictionary*> opened;  // may dangle after release

    static void Reset() {
        created = destroyed = 0;
        failing.clear();
        opened.clear();
    }
};

inline CBilingualDictionary* FakeDictionaryFactory() {
    // Counted here and not in a constructor, so created matches destroyed only for dictionaries
    // that come from this factory.
    ++FakeDictionary::created;
    return new FakeDictionary;
}
