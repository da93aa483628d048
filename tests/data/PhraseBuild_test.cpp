// The dictionary builder's phrases on a tiny fixture: lexicons compiled from
// tests/fixtures/phrases, dictd sources and a WordNet of four synsets. Every
// English phrase kind comes out of the sources it is made from, and the Polish
// slot of a verbal expression carries the case its verb governs.
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "PhraseDatabase.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(FIXTURES_DIR) / "phrases";

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A dictd number: base 64 with the dictd alphabet.
std::string DictdNumber(long v) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    do {
        out.insert(out.begin(), alphabet[v % 64]);
        v /= 64;
    } while (v > 0);
    return out;
}

// Writes NAME.index and NAME.dict from articles separated by the byte 0x1e;
// an article's headword is its first line up to " <".
void WriteDictd(const fs::path& articlesFile, const fs::path& dir, const std::string& name) {
    const std::string all = Slurp(articlesFile);
    std::ofstream index(dir / (name + ".index")), dict(dir / (name + ".dict"), std::ios::binary);
    long offset = 0;
    std::stringstream parts(all);
    for (std::string article; std::getline(parts, article, '\x1e');) {
        const std::string head = article.substr(0, article.find(" <"));
        dict << article;
        index << head << "\t" << DictdNumber(offset) << "\t" << DictdNumber(static_cast<long>(article.size())) << "\n";
        offset += static_cast<long>(article.size());
    }
}

class PhraseBuild : public ::testing::Test {
protected:
    void SetUp() override {
        m_bin = fs::path(DATA_DIR).parent_path();
        if (!fs::exists(m_bin / "dvmkdict") || !fs::exists(m_bin / "dvmklex"))
            GTEST_SKIP() << "data tools not built in " << m_bin;
        char pattern[] = "/tmp/dvphrasebuild-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        if (!m_dir.empty()) fs::remove_all(m_dir);
    }

    // Extra arguments go to the dictionary builder as they stand.
    void BuildFixtureData(const std::string& extra = {});
    // The first translation that dvdict prints for a word.
    std::string FirstTranslation(const std::string& direction, const std::string& word);

    int Run(const std::string& command) { return std::system((command + " > " + (m_dir / "log").string() + " 2>&1").c_str()); }

    fs::path m_bin, m_dir;
};

// Builds the fixture's lexicons and dictionaries into m_dir/data; the
// English phrases written are listed in m_dir/phrases.list.
void PhraseBuild::BuildFixtureData(const std::string& extra) {
    const std::string source = SOURCE_DIR;
    for (const char* lang : {"eng", "pol"}) {
        const std::string code = std::string(lang) == "eng" ? "Eng" : "Pol";
        ASSERT_EQ(Run((m_bin / "dvmklex").string() + " --lang " + lang + " --morph " + source + "/lingdata/" + lang +
                      "/morph.txt --out " + (m_dir / "data" / code).string() + " " + (kFixtures / (std::string(lang) + ".lex")).string()),
                  0)
            << Slurp(m_dir / "log");
    }
    WriteDictd(kFixtures / "eng-pol.articles", m_dir, "eng-pol");
    WriteDictd(kFixtures / "pol-eng.articles", m_dir, "pol-eng");
    const fs::path list = m_dir / "phrases.list";
    ASSERT_EQ(Run((m_bin / "dvmkdict").string() + " --data " + (m_dir / "data").string() + " --lingdata " +
                  (kFixtures / "lingdata").string() + " --wordnet " + (kFixtures / "wordnet").string() +
                  " --engpol-index " + (m_dir / "eng-pol.index").string() + " --engpol-dict " +
                  (m_dir / "eng-pol.dict").string() + " --poleng-index " + (m_dir / "pol-eng.index").string() +
                  " --poleng-dict " + (m_dir / "pol-eng.dict").string() + " --list-phrases " + list.string() + extra),
              0)
        << Slurp(m_dir / "log");
}

TEST_F(PhraseBuild, SourcesGiveEveryPhraseKind) {
    ASSERT_NO_FATAL_FAILURE(BuildFixtureData());
    const fs::path list = m_dir / "phrases.list";

    // "kind<TAB>text<TAB>ids" lines.
    std::set<std::string> kinds;
    std::ifstream in(list);
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t'), second = line.find('\t', tab + 1);
        ASSERT_NE(second, std::string::npos) << line;
        kinds.insert(line.substr(0, tab) + " " + line.substr(tab + 1, second - tab - 1));
    }
    const struct {
        const char* name;
        const char* entry;
    } rows[] = {
        {"verbal expression from the Polish-English source and WordNet", "70 give up"},
        {"its gap form: the object before the particle", "50 give up"},
        {"verb, preposition and noun", "70 take into account"},
        {"its gap form: the object after the verb", "50 take into account"},
        {"prepositional verb: the object after the preposition", "50 look after"},
        {"text phrase: a word the lexicon lacks", "10 ad hoc"},
        {"phrase of lexemes: a noun with its genitive", "20 head of state"},
        {"reading filter: a WordNet noun compound without translation", "30 raw data"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(kinds.count(row.entry)) << Slurp(list);
    }

    // The Polish translation of "look after X" has a slot in the instrumental;
    // in "głowa państwa" the noun that is not the head keeps its genitive,
    // locked, while the head is left to the generator.
    CPhraseDatabase polish;
    ASSERT_EQ(polish.Open((m_dir / "data" / "Pol" / "Pol").c_str(), "Pol", 5), 0);
    auto caseOf = [](const CParseTree* leaf) {
        const CSyntForm* reading = leaf->GetSyntForm();
        return reading && !reading->GetMorphForms().empty() ? reading->GetMorphForms().front()->GetValue(ID_CASE) : 0;
    };
    int found = 0;
    for (int n = 1; n <= polish.GetPhraseCount(); ++n) {
        std::unique_ptr<CParseTree> tree(polish.GetPhraseTree(n));
        if (!tree) continue;
        const std::string text = platform::ToUtf8(tree->GetText().str());
        if (text == "opiekować się <NP>") {
            ++found;
            EXPECT_EQ(caseOf(tree->GetChildren().back()), GetCategoryId("F-INSTR"));
        } else if (text == "głowa państwa") {
            ++found;
            ASSERT_EQ(tree->GetChildren().size(), 2u);
            EXPECT_EQ(caseOf(tree->GetChildren()[0]), 0);
            EXPECT_EQ(caseOf(tree->GetChildren()[1]), GetCategoryId("F-GEN") | kLockMark);
        }
    }
    EXPECT_EQ(found, 2);
}

// The British and the American spelling that the Polish-English source
// writes side by side are two translations, not one phrase of both.
TEST_F(PhraseBuild, SpellingVariantsSideBySideAreTwoTranslations) {
    ASSERT_NO_FATAL_FAILURE(BuildFixtureData());
    const fs::path out = m_dir / "dict.out";
    ASSERT_EQ(std::system(((m_bin / "dvdict").string() + " --data " + (m_dir / "data").string() +
                           " pol-eng nacjonalizacja > " + out.string() + " 2>&1").c_str()),
              0)
        << Slurp(out);
    const std::string text = Slurp(out);
    EXPECT_NE(text.find("nationalization"), std::string::npos) << text;
    EXPECT_NE(text.find("nationalisation"), std::string::npos) << text;
    EXPECT_EQ(text.find("nationalization nationalisation"), std::string::npos) << text;
}

std::string PhraseBuild::FirstTranslation(const std::string& direction, const std::string& word) {
    const fs::path out = m_dir / "dict.out";
    if (std::system(((m_bin / "dvdict").string() + " --data " + (m_dir / "data").string() + " " + direction + " " + word +
                     " > " + out.string() + " 2>&1").c_str()) != 0)
        return "(dvdict failed: " + Slurp(out) + ")";
    return Slurp(out);
}

// Dictionaries through other languages and paragraphs aligned in help pages
// of both languages move a translation before the source's first one only
// when they agree: "sheet" is first "prześcieradło" and "zamek" first
// "castle" in the sources, while two pivot languages and the aligned
// paragraphs lead to "arkusz" and "lock".
TEST_F(PhraseBuild, OtherSourcesMoveATranslationFirstWhenTheyAgree) {
    const fs::path evidence = kFixtures / "evidence";
    auto pair = [&](const char* a, const char* b) { return (evidence / a).string() + ":" + (evidence / b).string(); };
    const std::string pivots = " --pivots '" + pair("eng-deu.dict", "deu-pol.dict") + ";" + pair("eng-fra.dict", "fra-pol.dict") + "'";
    const std::string polPivots =
        " --pol-pivots '" + pair("pol-deu.dict", "deu-eng.dict") + ";" + pair("pol-fra.dict", "fra-eng.dict") + "'";
    const std::string parallel = " --parallel " + pair("help/en-US/text", "help/pl/text");
    const struct {
        const char* name;
        std::string arguments;
        const char* englishFirst;  // of "sheet"
        const char* polishFirst;   // of "zamek"
    } rows[] = {
        {"the sources' order without other evidence", "", "prześcieradło", "castle"},
        {"pivots alone settle no whole place", pivots + polPivots, "prześcieradło", "castle"},
        {"aligned paragraphs alone do not outweigh the order", parallel, "prześcieradło", "castle"},
        {"pivots and aligned paragraphs agree", pivots + polPivots + parallel, "arkusz", "lock"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(BuildFixtureData(row.arguments));
        for (const auto& [direction, word, first, other] :
             {std::tuple{"eng-pol", "sheet", row.englishFirst, std::string(row.englishFirst) == "arkusz" ? "prześcieradło" : "arkusz"},
              std::tuple{"pol-eng", "zamek", row.polishFirst, std::string(row.polishFirst) == "lock" ? "castle" : "lock"}}) {
            const std::string text = FirstTranslation(direction, word);
            const size_t at = text.find(first), otherAt = text.find(other);
            EXPECT_NE(at, std::string::npos) << text;
            EXPECT_LT(at, otherAt) << word << ": " << text;
        }
    }
}

}  // namespace
