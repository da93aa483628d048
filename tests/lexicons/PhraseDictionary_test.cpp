// Tests of CPhraseDictionary: writing from a phrase database, look-ups and damaged files.
#include "PhraseDictionary.h"

#include "DataFileHeader.h"
#include "PhraseDatabase.h"
#include "PhraseTestUtil.h"
#include "ScrambledText.h"
#include "StrException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Writes a small phrase database, converts it to a dictionary file and checks that the file gives
// back the same phrases, kinds and words. SetUp does this in a fixed order: save the database,
// reopen it as source, build its word index, then save the dictionary and keep its raw bytes. The
// fixture's tests read through a fresh CPhraseDictionary, so their results come from the file,
// with source supplying the expected values. The damage test patches copies of the kept bytes. Two
// tests without the fixture cover a file with no phrases and the storage of scrambled strings.
class PhraseDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = TempPath("dict");
        {
            // The writing database lives only in this scope; source below reads the phrases back
            // from the file.
            CPhraseDatabase db;
            auto add = [&](std::initializer_list<std::pair<int, const char*>> words, int kind) {
                // The tree is deleted when add returns, so the database must not rely on the
                // pointer after AddPhrase.
                std::unique_ptr<CParseTree> tree(MakePhrase(words));
                ASSERT_EQ(db.AddPhrase(tree.get(), kind), 0);
            };
            add({{5, "look"}, {6, "up"}, {7, "to"}}, 0x20);   // phrase 1 (key 5)
            add({{5, "look"}, {8, "after"}}, 0x30);           // key 8, phrase 3
            add({{9, "go"}, {5, "look"}}, 0x25);              // key 9, phrase 4
            add({{6, "up"}, {5, "look"}, {4, "x"}}, 0x70);    // key 4, phrase ...
            ASSERT_EQ(db.Save(base.c_str(), "Eng", 0), 0);
        }
        ASSERT_EQ(source.Open(base.c_str(), "Eng", 5), 0);
        source.BuildWordIndex();
        source.Save(base.c_str(), "Eng", 0);
        dict.Save(source, (base + "Phrases.db").c_str(), "Eng");
        bytes = ReadAllBytes(base + "Phrases.db");
    }
    void TearDown() override {
        // The name starting with x is written only by the damage test; for the other tests remove
        // simply fails, and its result is ignored.
        for (const char* suffix : {".phr", "Phrases.db", "xPhrases.db"})
            std::remove((base + suffix).c_str());
    }
    // Finds a phrase by its text, so a test need not know the order in which the database numbers
    // its phrases. Numbers start at 1, which leaves 0 free to mean that no phrase has this text.
    int NumberOf(const char* text) {
        for (int k = 1; k <= source.GetPhraseCount(); ++k) {
            std::unique_ptr<CParseTree> tree(source.GetPhraseTree(k));
            if (tree->GetText() == CString(text))
                return k;
        }
        return 0;
    }
    std::string base;
    CPhraseDatabase source;
    CPhraseDictionary dict;
    std::vector<unsigned char> bytes;
};

TEST_F(PhraseDictionaryTest, RecordsMatchTheDatabase) {
    CPhraseDictionary d;
    // Open takes the stem and adds "Phrases.db" itself. It returns 1 on success, unlike
    // CPhraseDatabase::Open, which returns 0.
    ASSERT_EQ(d.Open(base.c_str(), "Eng"), 1);
    EXPECT_EQ(d.GetPhraseCount(), 4);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        std::unique_ptr<CParseTree> tree(source.GetPhraseTree(k));
        int kind = -1;
        std::vector<int> words;
        EXPECT_EQ(d.GetPhrase(k, kind, words), tree->GetText());
        EXPECT_EQ(kind, source.GetPhraseFlags(k));
        // Entries count from 0 and phrases from 1: phrase 1 is entry 0.
        EXPECT_EQ(words, source.GetEntryWords(k - 1));
        int kind2 = -1;
        std::vector<int> words2;
        // A full phrase id works as well as a bare number: 0x20300003 reads the same record as 3.
        EXPECT_EQ(d.GetPhrase(0x20300000 | k, kind2, words2), tree->GetText());
        EXPECT_EQ(words2, words);
    }
    // Values that no look-up here would produce, to show that a number out of range (0, or 5 with
    // four phrases) leaves both outputs untouched.
    int kind = 42;
    std::vector<int> words{1};
    EXPECT_TRUE(d.GetPhrase(0, kind, words).IsEmpty());
    EXPECT_TRUE(d.GetPhrase(5, kind, words).IsEmpty());
    EXPECT_EQ(kind, 42);
    EXPECT_EQ(words, std::vector<int>{1});
    CPhraseDictionary closed;
    EXPECT_TRUE(closed.GetPhrase(1, kind, words).IsEmpty());
}

TEST_F(PhraseDictionaryTest, WordLookUps) {
    CPhraseDictionary d;
    ASSERT_EQ(d.Open(base.c_str(), "Eng"), 1);
    EXPECT_TRUE(d.GetPhrasesWithWord(77).empty());
    // Word 5 is in all four phrases, though it is first in only two of them. Word 6 is in "look up
    // to" and "up look x".
    const std::vector<int> withLook = d.GetPhrasesWithWord(5);
    ASSERT_EQ(withLook.size(), 4u);
    EXPECT_TRUE(std::is_sorted(withLook.begin(), withLook.end()));
    EXPECT_EQ(d.GetPhrasesWithWord(6).size(), 2u);

    // Old contents, which the search must replace and not append to.
    std::vector<int> phrases{99};
    std::vector<CString> texts{"old"};
    // Reached through both words, found once.
    d.FindPhrasesStartingWith({{5, 1}, {6}}, phrases, texts);
    ASSERT_EQ(phrases, std::vector<int>{NumberOf("look up to")});
    EXPECT_EQ(texts, std::vector<CString>{"look up to"});
    // Four positions are asked for and "look up to" has three words, so nothing fits and the
    // earlier results are cleared.
    d.FindPhrasesStartingWith({{5}, {6}, {7}, {1}}, phrases, texts);
    EXPECT_TRUE(phrases.empty());
    EXPECT_TRUE(texts.empty());
}

TEST(PhraseDictionary, EmptyFileOpens) {
    const std::string base = TempPath("emptydict");
    CDataFileHeader header;
    header.Set(kDataFileMaker, "Dictionary Phrases Database", "1.0", "Pol");
    FILE* f = std::fopen((base + "Phrases.db").c_str(), "wb");
    ASSERT_TRUE(header.Write(f));
    // Three zero integers after the 256-byte header: the phrase count at 256, the word index size
    // at 260 and the table length at 264. Records would therefore start at 268.
    const unsigned char zeros[12] = {};
    std::fwrite(zeros, 1, sizeof zeros, f);
    std::fclose(f);
    CPhraseDictionary d;
    ASSERT_EQ(d.Open(base.c_str(), "Pol"), 1);
    EXPECT_EQ(d.GetPhraseCount(), 0);
    EXPECT_EQ(d.GetRecordAreaPosition(), 268);
    // A header that does not fit and a missing file are plain refusals, returned as 0. Damaged
    // contents throw instead, as the next test shows.
    EXPECT_EQ(d.Open(base.c_str(), "Eng"), 0);  // another language's header
    EXPECT_EQ(d.Open(TempPath("missing").c_str(), "Pol"), 0);
    std::remove((base + "Phrases.db").c_str());
}

TEST_F(PhraseDictionaryTest, DamagedFilesFailClearly) {
    // The index size n at 260 is followed by n entries of 8 bytes, then by the table length and
    // the record offsets. With n = 10 the table would start at 264 + 80 = 344.
    const size_t n = static_cast<size_t>(PeekInt(bytes, 260));
    const size_t table = 264 + 8 * n;
    struct Row {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> damage;
        bool atOpen;
    };
    // The flag atOpen separates damage that Open detects from damage seen only when a record is
    // read. The row with the table beyond the file changes both counts alike, so that they agree
    // and only the size is wrong.
    const std::vector<Row> rows = {
        {"counts cut off", [](auto& f) { f.resize(262); }, true},
        {"negative count", [](auto& f) { PokeInt(f, 256, -1); }, true},
        {"word index beyond the file", [](auto& f) { PokeInt(f, 260, 0x10000000); }, true},
        {"table length disagrees", [&](auto& f) { PokeInt(f, table, 3); }, true},
        {"table beyond the file", [&](auto& f) { PokeInt(f, 256, 0x1000000); PokeInt(f, table, 0x1000000); }, true},
        {"word index names no phrase", [](auto& f) { PokeInt(f, 268, 50); }, true},
        {"record offset outside", [&](auto& f) { PokeInt(f, table + 4, 100000); }, false},
        {"record cut off", [](auto& f) { f.resize(f.size() - 3); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<unsigned char> file = bytes;
        row.damage(file);
        WriteAllBytes(base + "xPhrases.db", file);
        CPhraseDictionary d;
        int kind = 0;
        std::vector<int> words;
        if (row.atOpen) {
            EXPECT_THROW(d.Open((base + "x").c_str(), "Eng"), CStrException*);
            EXPECT_FALSE(d.IsOpen());
            continue;
        }
        ASSERT_EQ(d.Open((base + "x").c_str(), "Eng"), 1);
        CStrException* e = nullptr;
        try {
            // Only some records are damaged, so every phrase is read until one throws.
            for (int k = 1; k <= d.GetPhraseCount(); ++k)
                d.GetPhrase(k, kind, words);
        } catch (CStrException* thrown) {
            e = thrown;
        }
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->GetMessage().IsEmpty());
        // The exception is thrown as a pointer, so whoever catches it must delete it.
        delete e;
    }
}

TEST(PhraseDictionary, ScrambledTextRoundTrip) {
    const std::string path = TempPath("scramble");
    FILE* f = std::fopen(path.c_str(), "wb+");
    ASSERT_TRUE(WriteScrambledString("", f, 1));
    ASSERT_TRUE(WriteScrambledString("kick the bucket", f, 1));
    // Each string takes one byte more than its characters: 1 for the empty one and 1 + 15 for the
    // other.
    EXPECT_EQ(std::ftell(f), 1 + 1 + 15);
    // A stream open for update needs repositioning between writing and reading.
    std::rewind(f);
    CString a, b;
    ReadScrambledString(a, f, 1);
    ReadScrambledString(b, f, 1);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(b, CString("kick the bucket"));
    std::fclose(f);
    std::remove(path.c_str());
}

}  // namespace
