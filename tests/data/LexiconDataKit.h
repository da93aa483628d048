// Shared parts of the data tests of the two lexicons: the data folder, every
// form code of a set, a hunspell check, and a fixture that loads a lexicon.
#pragma once

#include "CodePage.h"
#include "LexiconBuild.h"
#include "LexiconBuildMorph.h"
#include "LexiconBuildQuery.h"
#include "MorphStore.h"
#include "StrException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace lexdata {

// True when one of the analyses ("lemma CATEGORY attr=value,...") has the
// lemma and category of expected's first '|' piece and contains every
// further piece.
inline bool HasAnalysis(const std::vector<std::string>& analyses, const std::string& expected)
{
    std::vector<std::string> pieces;
    std::istringstream in(expected);
    std::string piece;
    while (std::getline(in, piece, '|'))
        pieces.push_back(piece);
    if (pieces.empty())
        return false;
    for (const std::string& a : analyses) {
        bool all = a.rfind(pieces[0] + " ", 0) == 0 || a == pieces[0];
        for (size_t i = 1; all && i < pieces.size(); ++i)
            all = a.find(pieces[i]) != std::string::npos;
        if (all)
            return true;
    }
    return false;
}

// The data folder: DRAVOLIN_DATA_DIR, else the build's own.
inline std::string DataDir()
{
    if (const char* env = std::getenv("DRAVOLIN_DATA_DIR"))
        return env;
    return DATA_DIR;
}

// Every flex combination of the set (hidden features at index 0) encoded.
inline std::vector<int> AllFormCodes(const CMorphStore& store, int set)
{
    const CMorphFeatureTables& tables = store.GetTables();
    const std::vector<int> features = tables.GetFlexSetFeatures(set);
    std::vector<int> counts;
    for (int f : features) {
        int n = 0;
        if (tables.GetFlexAttribute(f) != 0)
            while (tables.GetFlexValue(f, n) > 0)
                ++n;
        counts.push_back(std::max(n, 1));
    }
    std::vector<int> codes;
    std::vector<int> idx(features.size(), 0);
    for (;;) {
        int code = 0;
        tables.EncodeFlexCode(set, idx, code);
        codes.push_back(code);
        size_t i = 0;
        while (i < idx.size() && ++idx[i] == counts[i])
            idx[i++] = 0;
        if (i == idx.size())
            break;
    }
    return codes;
}

// The words that hunspell's dictionary (en_US, pl_PL) does not accept.
inline std::set<std::string> HunspellRejects(const std::set<std::string>& words, const char* dictionary)
{
    char path[] = "/tmp/dvlexdataXXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return words;
    close(fd);
    {
        std::ofstream out(path);
        for (const std::string& w : words)
            out << w << "\n";
    }
    std::set<std::string> rejected;
    const std::string cmd = std::string("hunspell -d ") + dictionary + " -i UTF-8 -l " + path;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, p)) {
            std::string w(line);
            while (!w.empty() && (w.back() == '\n' || w.back() == '\r'))
                w.pop_back();
            if (!w.empty())
                rejected.insert(w);
        }
        pclose(p);
    }
    std::remove(path);
    return rejected;
}

// Loads the built lexicon of one language once per suite. Language gives
// kCode ("eng"), kFolder ("Eng") and kName ("English").
template <class Language>
class LexiconDataTest : public ::testing::Test {
protected:
    static std::string MorphPath() { return std::string(SOURCE_DIR) + "/lingdata/" + Language::kCode + "/morph.txt"; }

    static void SetUpTestSuite()
    {
        const std::string dir = DataDir();
        if (!std::filesystem::exists(dir + "/" + Language::kFolder + "/" + Language::kFolder + ".tdf"))
            return;
        CLexiconBuildLanguage language;
        CLexiconBuildLanguage::Find(Language::kCode, language);
        try {
            s_query = std::make_unique<CLexiconQuery>();
            s_query->Load(dir, language);
            s_morph = std::make_unique<CLexiconMorphDescription>();
            s_morph->ParseFile(MorphPath());
        } catch (CStrException* e) {
            e->Delete();
            s_query.reset();
            s_morph.reset();
        }
    }
    static void TearDownTestSuite()
    {
        s_query.reset();
        s_morph.reset();
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_query && s_morph) << Language::kName << " lexicon data missing or unreadable in " << DataDir()
                                        << "/" << Language::kFolder << " (build it with make data)";
    }

    // "lemma CATEGORY ATTR=VALUE,..." of every analysis, in UTF-8.
    static std::vector<std::string> Analyses(const std::string& word)
    {
        std::vector<CLexiconAnalysis> analyses;
        s_query->Analyse(platform::FromUtf8(word).c_str(), analyses);
        std::vector<std::string> out;
        for (const CLexiconAnalysis& a : analyses)
            out.push_back(platform::ToUtf8(CLexiconQuery::Format(a)));
        return out;
    }

    static inline std::unique_ptr<CLexiconQuery> s_query;
    static inline std::unique_ptr<CLexiconMorphDescription> s_morph;
};

} // namespace lexdata
