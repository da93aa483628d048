// Tests of the built lexicon data (build/bin/data, or DRAVOLIN_DATA_DIR): both
// lexicons load, real words analyse to their lemmas, and analysed forms
// generate back.
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngLexicon.h"
#include "LexiconBuildMorph.h"
#include "LexiconBuildQuery.h"
#include "MorphStore.h"
#include "PolLexicon.h"
#include "StrException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// An exported but empty DRAVOLIN_DATA_DIR counts as unset here. Taken as it stands it would turn
// dir + "/Eng" into "/Eng", a folder at the root of the file system.
std::string DataDir()
{
    if (const char* env = std::getenv("DRAVOLIN_DATA_DIR"))
        if (*env)
            return env;
    return DATA_DIR;
}

// The callers pass the lower-case code, "eng" or "pol"; the capitalised "Eng" and "Pol" are used
// only for folder and file names.
CLexiconBuildLanguage Language(const char* name)
{
    CLexiconBuildLanguage language;
    CLexiconBuildLanguage::Find(name, language);
    return language;
}

// Loads the query helper of a language; a failure is a test failure.
bool LoadQuery(CLexiconQuery& query, const char* lang)
{
    try {
        query.Load(DataDir(), Language(lang));
        return true;
    } catch (CStrException* e) {
        // The message has to be read before Delete, since the exception arrives as a pointer and
        // must not be used afterwards.
        ADD_FAILURE() << static_cast<const char*>(e->GetMessage());
        e->Delete();
        return false;
    }
}

// Two ways to match: the category descends from the expected one, or its name starts with the
// expected text. An expected name without an id (0) skips the first test and leaves the name alone
// to decide.
bool HasCategory(int category, const char* expected)
{
    const int id = LexiconBuildCategoryId(expected);
    if (id != 0 && IsCategoryA(category, id))
        return true;
    // Searching back from position 0 can match only at the start, so by this test "NOUN" accepts
    // "NOUN0" but not "ODS-NOUN".
    return LexiconBuildCategoryName(category).rfind(expected, 0) == 0;
}

TEST(LexiconData, DataFolderHoldsBothLexicons)
{
    const std::string dir = DataDir();
    // Stops the test here, so that a missing folder gives one message with the remedy and not a
    // failure for every file below.
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << "no data folder " << dir << " (run make data)";
    for (const char* code : {"Eng", "Pol"}) {
        SCOPED_TRACE(code);
        const std::string folder = dir + "/" + code;
        // The suffix is put straight after the code, so "Eng" gives both "Eng.tdf" and
        // "EngFlexSet.dat".
        for (const std::string suffix : {".tdf", ".lxf", ".drv", "FlexSet.dat", "Morph.dat"})
            EXPECT_TRUE(std::filesystem::exists(folder + "/" + code + suffix)) << folder << "/" << code << suffix;
    }
    CEngLexicon eng((dir + "/Eng").c_str());
    CPolLexicon pol((dir + "/Pol").c_str());
    // Both loads share one try block: when the English one throws, the Polish one is not
    // attempted.
    try {
        EXPECT_TRUE(eng.Load());
        EXPECT_TRUE(pol.Load());
    } catch (CStrException* e) {
        ADD_FAILURE() << static_cast<const char*>(e->GetMessage());
        e->Delete();
    }
    for (const char* code : {"Eng", "Pol"}) {
        CMorphStore store;
        const std::string path = dir + "/" + code + "/" + code + "Morph.dat";
        try {
            // Read returns 0 on success; the record count is checked as well, so a file that reads
            // without error but holds no records still fails.
            EXPECT_EQ(store.Read(path.c_str()), 0);
            EXPECT_GT(store.GetRecordCount(), 0) << path;
        } catch (CException* e) {
            ADD_FAILURE() << "cannot read " << path;
            e->Delete();
        }
    }
}

TEST(LexiconData, RealWordsAnalyseToTheirLemmas)
{
    struct Row {
        const char* lang;
        const char* word;     // UTF-8
        const char* lemma;    // UTF-8
        const char* category; // a category of the expected reading, or one it descends from
    } rows[] = {
        {"eng", "dogs", "dog", "NOUN"},       {"eng", "went", "go", "VERB"},
        {"eng", "better", "good", "ADJ"},     {"eng", "better", "well", "ADV"},
        {"pol", "kota", "kot", "NOUN"},       {"pol", "psami", "pies", "NOUN"},
        {"pol", "poszedł", "pójść", "VERB"}, {"pol", "lepszy", "dobry", "ADJ"},
    };
    CLexiconQuery eng, pol;
    // Each language is loaded once for all rows. LoadQuery has already recorded a failure, so the
    // rows of that language are skipped below without a second one.
    const bool engLoaded = LoadQuery(eng, "eng");
    const bool polLexicon = LoadQuery(pol, "pol");
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.lang) + " " + row.word);
        const bool isEng = std::string(row.lang) == "eng";
        if (!(isEng ? engLoaded : polLexicon))
            continue;
        CLexiconQuery& query = isEng ? eng : pol;
        std::vector<CLexiconAnalysis> out;
        // An unknown word ends the whole test, so the rows after it are not checked in that run.
        ASSERT_TRUE(query.Analyse(platform::FromUtf8(row.word).c_str(), out)) << "unknown word";
        bool found = false;
        std::string seen;
        for (const CLexiconAnalysis& a : out) {
            seen += platform::ToUtf8(CLexiconQuery::Format(a)) + " | ";
            // Lemma and category must fit in the same analysis, but any analysis will do: "better"
            // has to give both "good" as ADJ and "well" as ADV, in whatever order they come.
            found = found || (platform::ToUtf8(a.m_lemma) == row.lemma && HasCategory(a.m_category, row.category));
        }
        EXPECT_TRUE(found) << "analyses: " << seen;
    }
}

// Analyses a sample of forms of the lexicon and generates each analysis back.
void CheckRoundTrips(const char* lang)
{
    CLexiconQuery query;
    if (!LoadQuery(query, lang))
        return;
    CCachedLexicon& lexicon = query.GetLexicon();
    // Lexeme numbers are taken from 1 up to this value; a table size of 4004 gives 4004 / 4 - 1 =
    // 1000.
    const int lexemes = lexicon.GetEntryTableSize() / 4 - 1;
    ASSERT_GT(lexemes, 0);
    constexpr int kSample = 2000, kFormsPerLexeme = 5;
    // Spreads the sample over the whole lexicon: 2000 / 5 asks for 400 lexemes, so 100000 lexemes
    // give a step of 250. Below 400 the division gives 0, and without the lower bound of 1 the
    // loop would not advance.
    const int step = std::max(1, lexemes / (kSample / kFormsPerLexeme));
    int checked = 0, failed = 0;
    std::vector<std::string> failures;
    CStringArray forms;
    std::vector<CLexiconAnalysis> out;
    char text[512];
    for (int lexeme = 1; lexeme <= lexemes && checked < kSample; lexeme += step) {
        lexicon.GetAllForms(lexeme, forms);
        for (int f = 0; f < forms.GetSize() && f < kFormsPerLexeme && checked < kSample; ++f) {
            const std::string word = static_cast<const char*>(forms[f]);
            ++checked;
            if (!query.Analyse(word.c_str(), out)) {
                ++failed;
                failures.push_back(platform::ToUtf8(word) + ": no analysis");
                continue;
            }
            for (const CLexiconAnalysis& a : out) {
                if (!a.m_preferred)
                    continue; // another spelling: never generated
                const int code = query.EncodeForm(a.m_set, a.m_attributes);
                // The word is generated from the lexeme and the code built from the analysis. It
                // is compared in the lexicon's own encoding; UTF-8 is used only for the messages.
                const char* generated = lexicon.GetWord(a.m_lexeme, code, text, sizeof text, false);
                if (generated && word == generated)
                    continue;
                ++failed;
                // Stops adding mismatch texts once 20 are listed, while failed goes on counting.
                // It counts analyses, so one form can add more than one.
                if (failures.size() < 20)
                    failures.push_back(platform::ToUtf8(word) + ": " + platform::ToUtf8(CLexiconQuery::Format(a)) +
                                       " gives '" + platform::ToUtf8(generated ? generated : "") + "'");
            }
        }
    }
    // Without this an empty sample would pass, because failed would still be 0.
    EXPECT_GT(checked, 0);
    std::string list;
    for (const std::string& f : failures)
        list += "\n  " + f;
    EXPECT_EQ(failed, 0) << "of " << checked << " forms:" << list;
}

TEST(LexiconData, EnglishFormsGenerateBack) { CheckRoundTrips("eng"); }
TEST(LexiconData, PolishFormsGenerateBack) { CheckRoundTrips("pol"); }

} // namespace
