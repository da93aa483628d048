// Test doubles for the user-data tests: a lexicon with a word table, a
// language module with a word-class table, an installed English-Polish pair
// of them, a temporary folder and file helpers.
#pragma once
#include "CategoryTable.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "EngineOptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace userdict_test {

// The language sits in the top bits of an id. Lexeme ids in the tests add to it, for example
// 0x20200007 is kEnglish + 0x200000 + 7.
constexpr int kEnglish = 0x20000000;
constexpr int kPolish = 0x10000000;
constexpr int kGerman = 0x30000000;

// Words with their readings (lexeme numbers) and each lexeme's word class.
class FakeLexicon : public CLexicon {
public:
    // The order of calls counts: readings of a word are handed out in the order they were added,
    // so the first call decides the "first reading". A lexeme number added again takes the class
    // of the last call for all its words.
    void AddReading(const std::string& word, int lexeme, int wordClass) {
        m_readings[word].push_back(lexeme);
        m_classes[lexeme] = wordClass;
    }
    // Matches the word exactly, case included. Both vectors are emptied first, so an unknown word
    // gives 0 and no leftovers from an earlier call.
    int LookupWord(const char* word, std::vector<int>& lexemes, std::vector<int>& formCodes, int) override {
        lexemes.clear();
        formCodes.clear();
        auto it = m_readings.find(word);
        if (it != m_readings.end())
            lexemes = it->second;
        // Form codes run parallel to the lexemes, so they need the same length even though each is
        // 0.
        formCodes.assign(lexemes.size(), 0);
        return static_cast<int>(lexemes.size());
    }
    int GetMorphInfo(int lexemeId, int& pattern, int& wordClass) override {
        pattern = 0;
        // The low 20 bits are the bare lexeme number, so 0x20200007 and 7 find the same class.
        auto it = m_classes.find(lexemeId & 0xFFFFF);
        // The return value is 0 in both cases; an unknown lexeme shows only as word class -1.
        wordClass = it == m_classes.end() ? -1 : it->second;
        return 0;
    }
    const char* GetWord(int, int, char* text, int size, bool) override {
        // A null or zero-sized buffer is left alone and the pointer is returned as it came.
        if (text && size > 0)
            text[0] = 0;
        return text;
    }
    const char* GetLemma(int, char* text, int size) override { return GetWord(0, 0, text, size, false); }
    int GetFlexionSet(int, std::vector<int>& formCodes) override { formCodes.clear(); return 0; }
    int GetDerivation(int, int) override { return 0; }
    int GetDerivationBase(int, int) override { return 0; }

private:
    std::map<std::string, std::vector<int>> m_readings;
    std::map<int, int> m_classes;
};

// Word classes 0 = NOUN0, 1 = VERB (built-in categories); nothing else.
class FakeModule : public CLanguageModule {
public:
    FakeModule(int language, const char* code) : m_language(language), m_code(code) {}
    int NameToId(const char*, bool, const CConstraintList*) override { return kCategoryError; }
    CString IdToName(int) override { return CString(); }
    int GetIdKind(int) override { return 0; }
    CString GetWordClassName(int) override { return CString(); }
    // Inverse of GetWordClassIndex for classes 0 and 1. Other classes give 0 here, other
    // categories give -1 there.
    int GetWordClassCategory(int wordClass) override {
        return wordClass == 0 ? GetCategoryId("NOUN0") : wordClass == 1 ? GetCategoryId("VERB") : 0;
    }
    int GetWordClassIndex(int category) override {
        if (category == GetCategoryId("NOUN0"))
            return 0;
        if (category == GetCategoryId("VERB"))
            return 1;
        return -1;
    }
    int GetSemanticConceptId(int) override { return 0; }
    char* FormatIdent(char* buffer, int size, const char*, const char*) override {
        if (size > 0)
            buffer[0] = 0;
        return buffer;
    }
    int GetLanguageId() const override { return m_language; }
    bool IsA(int, int) override { return false; }
    std::vector<int> GetRelated(int, int) override { return {}; }
    CString GetDataDir() const override { return CString(); }
    CString GetLanguageCode() const override { return CString(m_code); }
    int Load(const CString&, int) override { return 0; }
    int GetCategoryCount() const override { return 0; }
    CFeatureStrategy* GetStrategy() const override { return nullptr; }
    int FindLexemeId(const char*, int, const CConstraintList*) override { return kCategoryError; }
    int ResolveIdent(const char*, const CConstraintList*) override { return kCategoryError; }
    CString GetIdentText(int) override { return CString(); }
    char GetLanguageLetter() const override { return m_code[0]; }
    // The method is const but must return a mutable lexicon, hence the cast. Clearing m_hasLexicon
    // lets a test play a module without a lexicon.
    CLexicon* GetLexicon() const override { return m_hasLexicon ? const_cast<FakeLexicon*>(&lexicon) : nullptr; }
    CAbstractTagger* GetTagger() const override { return nullptr; }
    CPhraseDatabase* GetPhrasesDatabase() const override { return nullptr; }

    FakeLexicon lexicon;
    bool m_hasLexicon = true;

private:
    int m_language;
    // Only the pointer is kept, so the text must outlive the module; the fixture passes literals.
    // GetLanguageLetter reads its first character, so it must not be null.
    const char* m_code;
};

// Installs an English (source) and Polish (target) fake module, resets the
// look-up options and gives a fresh temporary folder.
class UserDictFixture : public ::testing::Test {
protected:
    // A derived fixture that overrides this must call it, or the language modules stay null and
    // there is no folder to write to.
    void SetUp() override {
        // Runs before any look-up, as the fake module asks for categories by name.
        BuildCategoryNameIndex();
        // The globals point into this fixture object, so TearDown has to clear them before it is
        // destroyed.
        g_sourceLanguageModule = &english;
        g_targetLanguageModule = &polish;
        g_DontTranslateAllCapitalized = 0;
        g_DontTranslateFirstCapitalized = 0;
        g_AutoContext = 0;
        g_Contexts.clear();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name together keep tests that run at the same time in
        // different processes out of each other's folder.
        dir = std::filesystem::temp_directory_path() /
              ("userdict_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        // Clears what an earlier run with the same name may have left, since tests count the files
        // in the folder.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        g_sourceLanguageModule = nullptr;
        g_targetLanguageModule = nullptr;
        g_DontTranslateAllCapitalized = 1;
        g_DontTranslateFirstCapitalized = 0;
        g_Contexts.clear();
        std::filesystem::remove_all(dir);
    }

    std::string PathOf(const std::string& name) const { return (dir / name).string(); }
    // Writes lines joined by CR LF (each line ended).
    std::string WriteLines(const std::string& name, const std::vector<std::string>& lines) const {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        return WriteRaw(name, text);
    }
    std::string WriteRaw(const std::string& name, const std::string& text) const {
        std::string path = PathOf(name);
        // Binary mode keeps CR LF and lone CR bytes as given. The stream is a temporary, destroyed
        // at the end of this statement, so the file is flushed and closed before its path is
        // returned. An existing file is replaced.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string ReadFile(const std::string& path) {
        // Binary again, so that comparisons see the exact line ends. A file that cannot be opened
        // gives an empty string.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Google Test builds a new fixture object for each test, so readings added to these lexicons
    // never reach another test.
    FakeModule english{kEnglish, "Eng"};
    FakeModule polish{kPolish, "Pol"};
    std::filesystem::path dir;
};

}  // namespace userdict_test
