// Tests of the ".wrd" bilingual dictionary: look-ups, translation choice,
// notes, the label table, saving and damaged files.
#include "BilingualDictionaryFile.h"

#include "EngineOptions.h"
#include "LanguageDirection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Builds the bytes of a dictionary file field by field.
struct WrdBuilder {
    // Fields are appended in file order: a 256-byte header, an entry count, 12-byte entries, two
    // note blocks each led by its size, then two record lists each led by its count. The methods
    // return the builder itself so that calls can be chained.
    std::vector<unsigned char> bytes;

    // The text is filled up with zeros to exactly 256 bytes, and a longer one would be cut there.
    WrdBuilder& Header(const char* text = "Korvalen   Bilingual Dictionary  ver 2.0  lang EngPol") {
        std::string h(text);
        h.resize(256, '\0');
        bytes.insert(bytes.end(), h.begin(), h.end());
        return *this;
    }
    // Writes the low four bytes, lowest first, so -5 becomes FB FF FF FF. The wide parameter takes
    // both large DWORD values and the negative counts of the damaged files.
    WrdBuilder& Int(long long value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(static_cast<unsigned long long>(value) >> (8 * i)));
        return *this;
    }
    // Twelve bytes in all: source, target, one category byte and three padding bytes. The padding
    // is not zero, so a reader that took the category as a wider number would get it wrong.
    WrdBuilder& Entry(DWORD s, DWORD t, int c) {
        Int(s).Int(t);
        bytes.push_back(static_cast<unsigned char>(c));
        bytes.insert(bytes.end(), {0xAA, 0xBB, 0xCC});  // padding is ignored
        return *this;
    }
    // An entry followed by the place of its note inside the block, 16 bytes in all.
    WrdBuilder& Record(DWORD s, DWORD t, int c, DWORD offset) {
        Entry(s, t, c);
        return Int(offset);
    }
    WrdBuilder& Raw(std::vector<unsigned char> raw) {
        bytes.insert(bytes.end(), raw.begin(), raw.end());
        return *this;
    }
    // Drops bytes from the end to imitate a broken-off file. The count must not exceed the size,
    // because the subtraction is unsigned and would wrap.
    WrdBuilder& Cut(size_t count) {
        bytes.resize(bytes.size() - count);
        return *this;
    }
};

// Choosing a translation depends on global options, so the fixture saves them, starts each test
// with automatic context off and no contexts, and puts the old values back.
class BilingualDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("bilingual_test_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        m_savedAuto = g_AutoContext;
        m_savedContexts = g_Contexts;
        m_savedThreshold = g_ProfilingThreshold;
        g_AutoContext = 0;
        g_Contexts.clear();
    }
    void TearDown() override {
        g_AutoContext = m_savedAuto;
        g_Contexts = m_savedContexts;
        g_ProfilingThreshold = m_savedThreshold;
        // A test may have pointed this at a dictionary on its own stack, which is gone by now.
        g_currentDictionary = nullptr;
        fs::remove_all(m_dir);
    }
    // Returns the path for Open. Writing again under the same name replaces the earlier file,
    // which the table of damaged files relies on.
    std::string Write(const WrdBuilder& b, const char* name = "EngPol.wrd") {
        const std::string path = (m_dir / name).string();
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!b.bytes.empty())  // an empty vector may have no buffer at all
            std::fwrite(b.bytes.data(), 1, b.bytes.size(), f);
        std::fclose(f);
        return path;
    }
    // Entries {7, 100, 4}, {7, 101, 40}, {7, 102, 4} and two more sources.
    static WrdBuilder Sample() {
        WrdBuilder b;
        b.Header().Int(5).Entry(7, 100, 4).Entry(7, 101, 40).Entry(7, 102, 4).Entry(9, 200, 4).Entry(9, 201, 35);
        return b;
    }

    fs::path m_dir;
    int m_savedAuto = 0;
    std::vector<int> m_savedContexts;
    double m_savedThreshold = 0.5;
};

// Asking for category 40 takes in every entry of a source, while a domain sees only its own.
// Source 7 at index 1 therefore gives 101 for category 40, but 102 for category 4, where 101 is
// skipped.
TEST_F(BilingualDictionaryTest, LooksUpTranslationsByCategory) {
    CBilingualDictionaryFile d;
    ASSERT_EQ(d.Open("EngPol", Write(Sample()).c_str()), 0);
    EXPECT_EQ(d.GetEntryCount(), 5);
    EXPECT_EQ(std::string(d.GetHeader().GetLanguage()), "EngPol");

    // When nothing is found, the target is 0 and the returned entry has category 40, whichever
    // category was asked for.
    struct Row { const char* name; DWORD s; int index; int category; int count; DWORD target; int entryCategory; };
    const Row rows[] = {
        {"domain 4, second", 7, 1, 4, 2, 102, 4},
        {"any, second", 7, 1, 40, 3, 101, 40},
        {"any, beyond", 7, 3, 40, 3, 0, 40},
        {"category 42", 7, 0, 42, 0, 0, 40},
        {"category -1", 7, 0, -1, 0, 0, 40},
        {"negative index", 7, -1, 40, 3, 0, 40},
        {"unknown source", 8, 0, 40, 0, 0, 40},
        {"label category", 9, 0, 35, 1, 201, 35},
        {"domain without entries", 7, 0, 5, 0, 0, 40},
    };
    // The count, the plain target and the full entry are three ways to the same look-up and must
    // agree in every row.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(d.GetTranslationCount(row.s, row.category), row.count);
        EXPECT_EQ(d.GetTranslation(row.s, row.index, row.category), row.target);
        const CBilingualTranslation e = d.GetTranslationEntry(row.s, row.index, row.category);
        EXPECT_EQ(e.target, row.target);
        EXPECT_EQ(e.category, row.entryCategory);
    }
    EXPECT_TRUE(d.IsTranslation(7, 102, 4));
    EXPECT_FALSE(d.IsTranslation(7, 101, 4));
    // Target 101 is stored under 40, so it fails for domain 4 just above but passes here, where
    // the category does not matter.
    EXPECT_TRUE(d.IsAnyTranslation(7, 101));
    EXPECT_FALSE(d.IsTranslation(7, 100, 42));
    EXPECT_EQ(d.FindEntryIndex(7, 102, 4), 2);
    // Category 40 does not mean any category in this call: 102 is stored under 4, so asking for it
    // under 40 finds nothing.
    EXPECT_EQ(d.FindEntryIndex(7, 102, 40), -1);
    EXPECT_EQ(d.FindEntryIndex(7, 102, 99), -1);
}

// The file mixes sources 9, 7, 9, 7. After loading, each source keeps its targets in file order: 2
// then 4 for source 7, and 1 then 3 for source 9.
TEST_F(BilingualDictionaryTest, SortsEntriesKeepingEachSourcesOrder) {
    WrdBuilder b;
    b.Header().Int(4).Entry(9, 1, 40).Entry(7, 2, 40).Entry(9, 3, 40).Entry(7, 4, 40);
    CBilingualDictionaryFile d;
    ASSERT_EQ(d.Open("EngPol", Write(b).c_str()), 0);
    EXPECT_EQ(d.GetTranslation(7, 0, 40), 2u);
    EXPECT_EQ(d.GetTranslation(7, 1, 40), 4u);
    EXPECT_EQ(d.GetTranslation(9, 0, 40), 1u);
    EXPECT_EQ(d.GetTranslation(9, 1, 40), 3u);
}

// A context that is a domain is tried first, and all entries serve when it has none. For source 7
// at index 1, context 4 gives 102 from the list 100, 102, while no context gives 101 from the full
// list.
TEST_F(BilingualDictionaryTest, ChoosesTranslationFromOptionContexts) {
    CBilingualDictionaryFile d;
    ASSERT_EQ(d.Open("EngPol", Write(Sample()).c_str()), 0);
    struct Row { const char* name; std::vector<int> contexts; DWORD s; int index; int category; DWORD expected; };
    // In the row that drops a domain translation, context 4 would offer 200 for source 9, but
    // category 35 was asked for, so 201 is returned.
    const Row rows[] = {
        {"domain 4 first", {4}, 7, 0, 40, 100},
        {"no domain-5 entry, then any", {5}, 7, 0, 40, 100},
        {"no contexts", {}, 7, 1, 40, 101},
        {"second index in domain 4", {4}, 7, 1, 40, 102},
        {"out-of-range contexts skipped", {-3, 35, 40, 4}, 7, 1, 40, 102},
        {"domain translation not in asked category dropped", {4}, 9, 0, 35, 201},
        {"domain equal to category kept", {4}, 9, 0, 4, 200},
        {"source 0", {4}, 0, 0, 40, 0},
        {"bad category", {4}, 7, 0, 42, 0},
        {"no i-th translation", {4}, 7, 5, 40, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // ChooseTranslation reads this global on each call, so one opened dictionary serves all
        // the rows.
        g_Contexts = row.contexts;
        EXPECT_EQ(d.ChooseTranslation(row.s, row.index, row.category), row.expected);
    }
}

// Source 7 has one target for each way of choosing: 100 when no domain is ranked, 102 from the
// counted domain 7, and 101 from the option context 4.
TEST_F(BilingualDictionaryTest, ChoosesTranslationFromRankedDomainsWithAutoContext) {
    CBilingualDictionaryFile d;
    ASSERT_TRUE(d.AddTranslation(7, 100, 40));
    ASSERT_TRUE(d.AddTranslation(7, 101, 4));
    ASSERT_TRUE(d.AddTranslation(7, 102, 7));
    ASSERT_TRUE(d.AddTranslation(8, 300, 7));
    g_currentDictionary = &d;
    g_ProfilingThreshold = 0.5;
    g_Contexts = {4};  // ignored while AutoContext is on

    g_AutoContext = 1;
    d.GetDomainStatistics()->Reset(-1);
    EXPECT_EQ(d.ChooseTranslation(7, 0, 40), 100u) << "nothing counted: no domain ranked";
    // Source 8 has a translation only in domain 7, so counting it makes 7 the active domain, and
    // the same question now gives 102.
    d.GetDomainStatistics()->CountWord(8, 4);
    EXPECT_EQ(d.GetDomainStatistics()->GetActiveDomainList(), std::vector<int>{7});
    EXPECT_EQ(d.ChooseTranslation(7, 0, 40), 102u);

    // Switching automatic context off brings the option context back into use, although domain 7
    // was counted.
    g_AutoContext = 0;
    EXPECT_EQ(d.ChooseTranslation(7, 0, 40), 101u);
}

// Look-ups keep the places of the sources asked lately: an entry added or a
// file opened after them moves the places, and the answers follow.
TEST_F(BilingualDictionaryTest, AnswersFollowAddedEntriesAndANewFile) {
    CBilingualDictionaryFile d;
    ASSERT_TRUE(d.AddTranslation(7, 100, 4));
    EXPECT_EQ(d.GetTranslationCount(7, 4), 1);
    // The look-up above has already asked for source 7 at the first place, and this entry pushes
    // it to the second. Without that earlier look-up there would be no remembered place to go
    // stale.
    ASSERT_TRUE(d.AddTranslation(6, 50, 4));  // before source 7
    EXPECT_EQ(d.GetTranslation(7, 0, 4), 100u);
    EXPECT_EQ(d.GetTranslation(6, 0, 4), 50u);
    // Now the run of source 7 grows from one entry to two, so a remembered length would be wrong
    // as well.
    ASSERT_TRUE(d.AddTranslation(7, 101, 4));
    EXPECT_EQ(d.GetTranslationCount(7, 4), 2);
    EXPECT_EQ(d.GetTranslation(7, 1, 4), 101u);
    WrdBuilder b;
    b.Header("Someone else   Other  ver 9").Int(1).Entry(7, 300, 4);
    // Opening replaces what was added by hand: source 7 keeps only the target from the file, and
    // source 6 has no entries left.
    ASSERT_EQ(d.Open("PolEng", Write(b).c_str()), 0);
    EXPECT_EQ(d.GetTranslationCount(7, 4), 1);
    EXPECT_EQ(d.GetTranslation(7, 0, 4), 300u);
    EXPECT_EQ(d.GetTranslationCount(6, 4), 0);
}

// The three entries of category 4, with targets 100, 102 and 200, make up the whole total.
TEST_F(BilingualDictionaryTest, OpenCountsCategoriesIntoPriors) {
    CBilingualDictionaryFile d;
    ASSERT_EQ(d.Open("EngPol", Write(Sample()).c_str()), 0);
    const CDomainStatistics* stats = d.GetDomainStatistics();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->GetPriorTotal(), 3);  // categories 40 and 35 are not domains
    EXPECT_EQ(stats->GetPriorCount(4), 3);
}

// A file may stop right after its entries. It opens without notes, asking for one gives an empty
// string rather than null, and a foreign header text is accepted.
TEST_F(BilingualDictionaryTest, FileEndingAfterEntriesOrWithOtherHeaderOpens) {
    WrdBuilder b;
    b.Header("Someone else   Other  ver 9").Int(1).Entry(7, 100, 4);
    CBilingualDictionaryFile d;
    ASSERT_EQ(d.Open("PolEng", Write(b).c_str()), 0);
    EXPECT_EQ(d.GetTranslation(7, 0, 4), 100u);
    EXPECT_EQ(std::string(d.GetFirstNotes(7, 100, 4)), "");
}

TEST_F(BilingualDictionaryTest, ReadsNotesFromFile) {
    // "ab" scrambled with the key "Wokund": 'a'+'W', 'b'+'o'.
    const unsigned char a = static_cast<unsigned char>('a' + 'W'), bb = static_cast<unsigned char>('b' + 'o');
    WrdBuilder b;
    b.Header().Int(1).Entry(7, 100, 4);
    // The first block is 4 bytes: a two-byte length of 2, low byte first, and two scrambled
    // characters. The second block is empty. One record then ties the entry to offset 0 of the
    // first block, and the second list has no records.
    b.Int(4).Raw({2, 0, a, bb}).Int(0).Int(1).Record(7, 100, 4, 0).Int(0);
    CBilingualDictionaryFile d;
    ASSERT_EQ(d.Open("EngPol", Write(b).c_str()), 0);
    EXPECT_EQ(std::string(d.GetFirstNotes(7, 100, 4)), "ab");
    EXPECT_EQ(std::string(d.GetSecondNotes(7, 100, 4)), "");
}

// The rows break the file at later and later points, from the header to the note records. Each
// time Open must return -1 and leave no entries behind, even where the entries themselves were
// readable.
TEST_F(BilingualDictionaryTest, DamagedFilesFailToOpen) {
    // Builds a fresh valid file of 272 bytes for each row, because the builder methods change the
    // object they are called on.
    auto entries = [] { WrdBuilder b; b.Header().Int(1).Entry(7, 100, 4); return b; };
    struct Row { const char* name; WrdBuilder file; };
    // The last three rows test a record against a 4-byte block: offset 9 lies outside it, a length
    // of 9 has only 2 bytes left to cover, and offset 3 leaves one byte where the length needs
    // two.
    std::vector<Row> rows = {
        {"empty file", WrdBuilder{}},
        {"short header", WrdBuilder{}.Raw(std::vector<unsigned char>(100, 'K'))},
        {"no entry count", WrdBuilder{}.Header()},
        {"zero entries", WrdBuilder{}.Header().Int(0)},
        {"negative entry count", WrdBuilder{}.Header().Int(-5)},
        {"huge entry count", WrdBuilder{}.Header().Int(0x7fffffff).Entry(7, 100, 4)},
        {"short entry array", WrdBuilder{}.Header().Int(2).Entry(7, 100, 4)},
        {"cut entry", entries().Cut(3)},
        {"cut block size", entries().Raw({4, 0})},
        {"negative block size", entries().Int(-1)},
        {"block beyond file", entries().Int(1000).Raw({1, 2, 3})},
        {"second block size missing", entries().Int(0)},
        {"record count missing", entries().Int(0).Int(0)},
        {"records beyond file", entries().Int(0).Int(0).Int(1000).Record(7, 100, 4, 0)},
        {"second record count missing", entries().Int(4).Raw({2, 0, 1, 2}).Int(0).Int(1).Record(7, 100, 4, 0)},
        {"record offset beyond block", entries().Int(4).Raw({2, 0, 1, 2}).Int(0).Int(1).Record(7, 100, 4, 9).Int(0)},
        {"record text runs past block", entries().Int(4).Raw({9, 0, 1, 2}).Int(0).Int(1).Record(7, 100, 4, 0).Int(0)},
        {"record at block end", entries().Int(4).Raw({2, 0, 1, 2}).Int(0).Int(1).Record(7, 100, 4, 3).Int(0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CBilingualDictionaryFile d;
        EXPECT_EQ(d.Open("EngPol", Write(row.file).c_str()), -1);
        EXPECT_EQ(d.GetEntryCount(), 0);
    }
    CBilingualDictionaryFile d;
    EXPECT_EQ(d.Open("EngPol", (m_dir / "missing.wrd").string().c_str()), -1);
    // A null file pointer counts as a failure both for reading and for writing.
    EXPECT_EQ(d.ReadBody(nullptr), -1);
    EXPECT_EQ(d.WriteBody(nullptr), -1);
}

TEST_F(BilingualDictionaryTest, AddsTranslationsAndNotesAndSavesThemRoundTrip) {
    CBilingualDictionaryFile d;
    ASSERT_TRUE(d.AddTranslation(9, 1, 40));
    ASSERT_TRUE(d.AddTranslation(7, 2, 4));
    ASSERT_TRUE(d.AddTranslation(7, 3, 40));
    // Source, target and category together identify an entry: repeating all three is refused,
    // while the same pair under category 5 below is accepted as new.
    EXPECT_FALSE(d.AddTranslation(7, 3, 40)) << "duplicate";
    EXPECT_TRUE(d.AddTranslation(7, 3, 5)) << "same target, other category";
    EXPECT_FALSE(d.AddTranslation(7, 4, 42));
    EXPECT_EQ(d.GetTranslation(7, 1, 40), 3u);
    // Categories 4 and 5 count as domains and the two entries under 40 do not, so the total is 2.
    // The refused additions leave it alone.
    EXPECT_EQ(d.GetDomainStatistics()->GetPriorTotal(), 2);

    // Longer than 255 characters, so its length needs both bytes of the length field once saved.
    const std::string longNote(300, 'x');
    // A note can only be attached to an entry that is already there.
    EXPECT_FALSE(d.AddFirstNote(7, 99, 4, "no such entry"));
    ASSERT_TRUE(d.AddFirstNote(7, 3, 40, "first"));
    ASSERT_TRUE(d.AddFirstNote(7, 2, 4, longNote.c_str()));
    // A second note for the same entry is joined to the first with a line break, even though
    // another entry's note was added in between.
    ASSERT_TRUE(d.AddFirstNote(7, 3, 40, "second"));
    ASSERT_TRUE(d.AddSecondNote(9, 1, 40, "other block"));
    EXPECT_EQ(std::string(d.GetFirstNotes(7, 3, 40)), "first\nsecond");
    EXPECT_EQ(std::string(d.GetFirstNotes(7, 2, 4)), longNote);
    EXPECT_EQ(std::string(d.GetFirstNotes(7, 99, 4)), "");

    const std::string path = (m_dir / "saved.wrd").string();
    ASSERT_EQ(d.Save("PolEng", path.c_str()), 0);
    FILE* f = std::fopen(path.c_str(), "rb");
    std::vector<unsigned char> raw(400);
    // Shrinks the buffer to the bytes really read, so the size check below speaks about the file
    // and not about the 400 asked for.
    raw.resize(std::fread(raw.data(), 1, raw.size(), f));
    std::fclose(f);
    ASSERT_GT(raw.size(), 260u);
    // The zeros that fill up the header end the string, so the comparison covers the text alone.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(raw.data())),
              "Korvalen   Bilingual Dictionary  ver 2.0  lang PolEng");
    // Low byte of the count that follows the header. Four additions succeeded; the duplicate and
    // category 42 were refused.
    EXPECT_EQ(raw[256], 4);  // entry count
    // Index 269 is the first padding byte of the first entry: 256 for the header, 4 for the count,
    // 8 for source and target, and 1 for the category.
    EXPECT_EQ(raw[256 + 4 + 8 + 1], 0) << "padding written as zeros";

    CBilingualDictionaryFile back;
    ASSERT_EQ(back.Open("PolEng", path.c_str()), 0);
    EXPECT_EQ(back.GetEntryCount(), 4);
    // Index 2 is the entry added under category 5, so source 7 keeps its order through saving and
    // loading.
    EXPECT_EQ(back.GetTranslation(7, 2, 40), 3u);
    EXPECT_EQ(back.GetTranslation(7, 0, 5), 3u);
    EXPECT_EQ(std::string(back.GetFirstNotes(7, 3, 40)), "first\nsecond");
    EXPECT_EQ(std::string(back.GetFirstNotes(7, 2, 4)), longNote);
    EXPECT_EQ(std::string(back.GetSecondNotes(9, 1, 40)), "other block");
    // The parent folder does not exist, so the file cannot be created and Save must report it.
    EXPECT_EQ(back.Save("PolEng", (m_dir / "no-such-dir" / "x.wrd").string().c_str()), -1);
}

// Case is ignored. An unknown label gives 40, while an empty or null one gives 34, so a missing
// label can be told from a wrong one.
TEST(BilingualDictionaryLabels, LooksUpLabelsAndRows) {
    struct Row { const char* name; const char* label; int code; };
    const Row rows[] = {
        {"lower case", "+med", 4}, {"upper case", "+MED", 4}, {"first", "+econ", 0},
        {"last domain", "+amer", 33}, {"usage label", "+comp", 39}, {"unknown", "+nothing", 40},
        {"empty", "", 34}, {"null", nullptr, 34},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LookupDomainCategory(row.label), row.code);
    }
    // A code outside the table, too high or negative, gives the entry of code 40 with its empty
    // label, so callers always get a usable entry.
    EXPECT_EQ(GetDomainEntry(99).code, 40);
    EXPECT_EQ(std::string(GetDomainEntry(99).label), "");
    EXPECT_EQ(GetDomainEntry(-1).code, 40);
    EXPECT_EQ(std::string(GetDomainEntry(35).label), "+t");
    // Each row must stand at the place of its own code, because the table is looked up by code.
    for (int code = 0; code < kBilingualCategoryCount; ++code)
        EXPECT_EQ(GetDomainEntry(code).code, code);
    EXPECT_EQ(GetDomainGroup(5)[5], 5);
    // The group of 33 begins with its own code and goes on with 34, whereas the group of 40 has 34
    // in first place.
    EXPECT_EQ(GetDomainGroup(33)[0], 33);
    EXPECT_EQ(GetDomainGroup(33)[1], 34);
    EXPECT_EQ(GetDomainGroup(40)[0], 34);
}

TEST(BilingualDictionaryRegistration, InstallsFactory) {
    // Cleared first, so that a factory found afterwards can only have come from the registration
    // call.
    SetBilingualDictionaryFactory(nullptr);
    RegisterBilingualDictionary();
    ASSERT_NE(GetBilingualDictionaryFactory(), nullptr);
    // The getter returns the factory and the second pair of brackets calls it. The caller owns the
    // new dictionary and deletes it through the base class.
    CBilingualDictionary* d = GetBilingualDictionaryFactory()();
    EXPECT_NE(dynamic_cast<CBilingualDictionaryFile*>(d), nullptr);
    EXPECT_NE(d->GetDomainStatistics(), nullptr);
    delete d;
    // The factory is global, so it is cleared again for the tests that run later in the same
    // process.
    SetBilingualDictionaryFactory(nullptr);
}

}  // namespace
