// Tests of the edition 3.1 user dictionary: tables, attributes, reading and writing files.
#include "UserDict31.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace Edition31;

namespace {

// Test fixture that gives each test a scratch directory of its own. SetUp builds the directory,
// Write and PathOf turn a short name into a full path inside it, and TearDown deletes it. A test
// that needs no file uses plain TEST instead.
class UserDict31Test : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test runs apart and the test name keeps the tests of one
        // process apart, so fixed file names such as d.dvu cannot collide.
        m_dir = std::filesystem::temp_directory_path() /
                ("ud31_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    // The removal is recursive, so it also takes away the files that Save created during the test.
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Binary mode keeps "\n" and "\r\n" exactly as given, which the header rows depend on. The
    // stream is a temporary that closes at the end of its statement, so the file is complete
    // before the path is returned.
    CString Write(const std::string& name, const std::string& text) {
        const std::string path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return CString(path);
    }
    // Returns the raw bytes for an exact comparison with what Save wrote. A file that cannot be
    // opened gives an empty string.
    std::string Read(const CString& path) {
        std::ifstream in(path.GetString(), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }
    // Builds the path without creating anything, so it serves both for absent files and for
    // targets of Save.
    CString PathOf(const std::string& name) { return CString((m_dir / name).string()); }

    std::filesystem::path m_dir;
};

// The three leading lines of a current-format file: format header, direction and description. The
// text after the slashes in the third line is what GetDescription returns, here "mine".
const std::string kEngPolHead = "//DV3UserDictionary ver.2.0\n//EngPol\n//mine\n";

// The defaults describe a bare entry, with -1 for no part of speech and no context, so a row names
// just the attributes it is about.
CUserDictEntry Entry(const char* source, const char* translation, int part = -1, int context = kUserDictNoContext) {
    return CUserDictEntry(source, translation, part, context);
}

}  // namespace

TEST(UserDict31Tables, CategoriesAndFinders) {
    // The second argument is the language, 1 for English and 2 for Polish. Part 16 has a category
    // in English but not in Polish, and an index without a category gives 0 rather than an error.
    EXPECT_EQ(PartOfSpeechToCategory(16, 1), 47);
    EXPECT_EQ(PartOfSpeechToCategory(16, 2), 0);
    EXPECT_EQ(PartOfSpeechToCategory(15, 2), 0);
    EXPECT_EQ(PartOfSpeechToCategory(5, 1), 0x20100039);
    EXPECT_EQ(PartOfSpeechToCategory(-1, 1), 0);
    EXPECT_EQ(GetEnglishPartOfSpeech(17), nullptr);
    EXPECT_EQ(GetPolishPartOfSpeech(16), nullptr);
    // Abbreviations are matched without regard to case, but within the list of the given language:
    // "Rzecz" is part 0 in language 2 and unknown in language 1. A language outside 1 and 2 finds
    // nothing.
    EXPECT_EQ(FindPartOfSpeechByAbbreviation("noun", 1), 0);
    EXPECT_EQ(FindPartOfSpeechByAbbreviation("Rzecz", 1), -1);
    EXPECT_EQ(FindPartOfSpeechByAbbreviation("Rzecz", 2), 0);
    EXPECT_EQ(FindPartOfSpeechByAbbreviation("Noun", 3), -1);
    EXPECT_EQ(FindPartOfSpeechByLabel("Other", 1), 4);
    EXPECT_EQ(FindPartOfSpeechByLabel("Inna", 2), 4);
    // Part -1 leaves the attribute out altogether, while part 15 in Polish still writes the key
    // with nothing after it.
    EXPECT_EQ(FormatPartAttribute(-1, 1), "");
    EXPECT_EQ(FormatPartAttribute(2, 1), "PART=Adj");
    EXPECT_EQ(FormatPartAttribute(2, 2), "PART=Przym");
    EXPECT_EQ(FormatPartAttribute(15, 2), "PART=");
    EXPECT_EQ(FormatIdAttribute(0), "");
    EXPECT_EQ(FormatIdAttribute(-5), "ID=-5");
    EXPECT_EQ(FormatContextAttribute(0), "CTX=+ekon");
    // An index past the contexts gives an empty text, so a writer can append the result without
    // checking the range first.
    EXPECT_EQ(FormatContextAttribute(40), "");
    EXPECT_EQ(FormatContextAttribute(34), "");
}

TEST_F(UserDict31Test, HeaderAndDirectionLines) {
    struct Row {
        const char* name;
        std::string text;
        int format;
        int status;
        int direction;
    };
    // Format 0 accepts the ver.2.0 header and format 1 the older one, each compared exactly, so a
    // trailing blank is enough to fail. Format 7 checks no header, and its file starts at the
    // direction line. The direction itself is read more loosely: case, a blank after the slashes
    // and a carriage return at the end do not matter, but the slashes must be there.
    const Row rows[] = {
        {"current", kEngPolHead + "a _ b\n", 0, ud31Ok, kUserDictEngPol},
        {"header with trailing blank", "//DV3UserDictionary ver.2.0 \n//EngPol\n//d\n", 0, ud31BadFormat, 0},
        {"older header under current format", "//WRA2UserDictionary ver.1.0\n//EngPol\n//d\n", 0, ud31BadFormat, 0},
        {"older header under older format", "//WRA2UserDictionary ver.1.0\n//PolEng\n//d\n", 1, ud31Ok, kUserDictPolEng},
        {"no header checked", "//EngPol\n//d\n", 7, ud31Ok, kUserDictEngPol},
        {"direction lower case", "//DV3UserDictionary ver.2.0\n//engpol\n//d\n", 0, ud31Ok, kUserDictEngPol},
        {"direction after blank", "//DV3UserDictionary ver.2.0\r\n// EngPol\r\n//d\r\n", 0, ud31Ok, kUserDictEngPol},
        {"direction unknown", "//DV3UserDictionary ver.2.0\n//EngGer\n//d\n", 0, ud31BadFormat, 0},
        {"direction without slashes", "//DV3UserDictionary ver.2.0\nEngPol\n//d\n", 0, ud31BadFormat, 0},
        {"empty file", "", 0, ud31BadFormat, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CUserDictionary dictionary;
        // The same file is overwritten for each row and the dictionary is new, so no state passes
        // from one row to the next.
        EXPECT_EQ(dictionary.Load(Write("d.dvu", row.text), row.format), row.status);
        EXPECT_EQ(dictionary.GetStatus(), row.status);
        EXPECT_EQ(dictionary.GetDirection(), row.direction);
        if (row.status == ud31BadFormat) {
            // After a format error the description holds the error text, and Save refuses with the
            // same status, so a dictionary that failed to load does not replace a file with an
            // empty one.
            EXPECT_EQ(dictionary.GetDescription(), kUserDictFormatErrorText);
            EXPECT_EQ(dictionary.GetEntryCount(), 0);
            EXPECT_EQ(dictionary.Save(PathOf("out.dvu"), 0), ud31BadFormat);
        }
    }
}

TEST_F(UserDict31Test, MissingFileAndReload) {
    CUserDictionary dictionary;
    EXPECT_EQ(dictionary.Reload(), ud31NoPath);
    EXPECT_EQ(dictionary.Load(PathOf("absent.dvu"), 0), ud31CannotOpen);
    EXPECT_EQ(dictionary.GetDescription(), kUserDictMissingFileText);
    // The failed Load has still remembered the path. Once the file exists, Reload needs no
    // argument, and the real description takes the place of the error text.
    Write("absent.dvu", kEngPolHead + "a _ b\n");
    EXPECT_EQ(dictionary.Reload(), ud31Ok);
    EXPECT_EQ(dictionary.GetDescription(), "mine");
    EXPECT_EQ(dictionary.GetEntryCount(), 1);
}

TEST_F(UserDict31Test, EntryLines) {
    CUserDictionary dictionary;
    // The line without a separator turns the status into ud31MalformedLines, yet the lines around
    // it are still loaded. A caller must therefore not treat this status as an empty dictionary.
    const std::string text = kEngPolHead +
                             "\n"
                             "// a comment line\n"
                             "broken line without separator\n"
                             "house[PART=noun ID=5] _ dom[CTX=+BUD] // my note\n"
                             "house[PART=Rzecz] _ chata\n"
                             "cat _ kot ; kotek ; kot\n";
    EXPECT_EQ(dictionary.Load(Write("d.dvu", text), 0), ud31MalformedLines);
    EXPECT_EQ(dictionary.GetDescription(), "mine");
    // Five translations are read, two for "house" and three for "cat"; with the second "kot" gone,
    // four entries are left.
    ASSERT_EQ(dictionary.GetEntryCount(), 4);  // the repeated "kot" is dropped
    const auto& entries = dictionary.GetEntries();
    // Entries are ordered by headword and not by their place in the file, so "cat" from the last
    // line comes first.
    EXPECT_EQ(entries[0].m_source, "cat");
    EXPECT_EQ(entries[0].m_translation, "kot");
    EXPECT_EQ(entries[1].m_translation, "kotek");
    EXPECT_EQ(entries[2].m_source, "house");
    // "Rzecz" is a Polish abbreviation on the English side. It is not recognised, and the entry
    // stays with part -1 instead of being lost.
    EXPECT_EQ(entries[2].m_partOfSpeech, -1);
    EXPECT_EQ(entries[2].m_translation, "chata");
    EXPECT_EQ(entries[3].m_partOfSpeech, 0);
    EXPECT_EQ(entries[3].m_sourceLexemeId, 5);
    EXPECT_EQ(entries[3].m_translation, "dom");
    EXPECT_EQ(entries[3].m_context, 11);
}

TEST_F(UserDict31Test, WritesLines) {
    struct Row {
        const char* name;
        std::vector<CUserDictEntry> entries;
        int format;
        std::string body;
    };
    // The constructor takes no lexeme ids, so they are set afterwards. In the written line the
    // source id stands in the headword's brackets and the target id in the translation's brackets.
    CUserDictEntry withIds = Entry("house", "dom", 0, 0);
    withIds.m_sourceLexemeId = 5;
    withIds.m_targetLexemeId = 7;
    // Translations share a line when headword and part of speech agree, and they come out sorted:
    // "kotek" is added first but "kot" is written first. Part of speech ranks above the
    // translation, so "bieg" as a noun precedes "biec" as a verb.
    const Row rows[] = {
        {"empty dictionary", {}, 0, ""},
        {"bare entry", {Entry("cat", "kot")}, 0, "cat _ kot\n"},
        {"two translations share a line", {Entry("cat", "kotek"), Entry("cat", "kot")}, 0, "cat _ kot ; kotek\n"},
        {"different parts of speech", {Entry("run", "bieg", 0), Entry("run", "biec", 1)}, 0,
         "run[PART=Noun] _ bieg\nrun[PART=Verb] _ biec\n"},
        {"attributes", {withIds}, 0, "house[PART=Noun ID=5] _ dom[ID=7 CTX=+ekon]\n"},
        {"older format drops newer contexts", {Entry("star", "gwiazda", -1, 17), Entry("tax", "podatek", -1, 0)}, 1,
         "star _ gwiazda\ntax _ podatek[CTX=+ekon]\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CUserDictionary dictionary;
        // Loading a file with no entries is the short way to give the dictionary a path, a
        // direction and a description; Save needs the first two.
        dictionary.Load(Write("in.dvu", kEngPolHead), 0);
        for (const CUserDictEntry& entry : row.entries) EXPECT_TRUE(dictionary.AddEntry(entry, true));
        const CString out = PathOf("out.dvu");
        ASSERT_EQ(dictionary.Save(out, row.format), ud31Ok);
        const std::string header = row.format == 1 ? "//WRA2UserDictionary ver.1.0\n" : "//DV3UserDictionary ver.2.0\n";
        // One empty line follows the description line.
        EXPECT_EQ(Read(out), header + "//EngPol\n//mine\n\n" + row.body);
        // Save also makes the written file the dictionary's current path, so a later Reload would
        // read out.dvu and not in.dvu.
        EXPECT_EQ(dictionary.GetPath(), out);
        // Dropping context 17 concerns the older file alone. The entry must keep it, or saving
        // once in the older format would lose data for a later save in the current one.
        if (row.format == 1)
            EXPECT_EQ(dictionary.GetEntries()[0].m_context, 17);  // kept in memory
    }
}

TEST_F(UserDict31Test, SaveRefusals) {
    CUserDictionary fresh;
    fresh.SetDirection(kUserDictEngPol);
    EXPECT_EQ(fresh.Save(PathOf("a.dvu"), 0), ud31BadFormat);  // no path yet
    // The path given to Save is not enough; the dictionary must have a path of its own. Setting it
    // is the single change between the refused call and the accepted one.
    fresh.SetPath(PathOf("a.dvu"));
    EXPECT_EQ(fresh.Save(PathOf("a.dvu"), 0), ud31Ok);
    CUserDictionary noDirection;
    noDirection.SetPath(PathOf("b.dvu"));
    EXPECT_EQ(noDirection.Save(PathOf("b.dvu"), 0), ud31BadFormat);
    // The direction is checked before the file is opened, so a refused save leaves no empty file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "b.dvu"));
}

TEST_F(UserDict31Test, RoundTrip) {
    CUserDictionary dictionary;
    dictionary.Load(Write("in.dvu", kEngPolHead), 0);
    CUserDictEntry entry = Entry("table", "stol", 0, 3);
    entry.m_targetLexemeId = 12;
    dictionary.AddEntry(entry, true);
    // Blanks inside a headword or translation must survive the trip and not be taken for part of
    // the " _ " separator.
    dictionary.AddEntry(Entry("big dog", "duzy pies", 2), true);
    ASSERT_EQ(dictionary.Save(PathOf("out.dvu"), 0), ud31Ok);
    CUserDictionary again;
    ASSERT_EQ(again.Load(PathOf("out.dvu"), 0), ud31Ok);
    ASSERT_EQ(again.GetEntryCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const CUserDictEntry& a = dictionary.GetEntries()[i];
        const CUserDictEntry& b = again.GetEntries()[i];
        EXPECT_TRUE(a == b);
        // The target id is compared on its own, so its loss would show whether or not the equality
        // operator looks at it.
        EXPECT_EQ(a.m_targetLexemeId, b.m_targetLexemeId);
    }
}

TEST(UserDict31Lookups, IgnoreCaseAndFilters) {
    CUserDictionary dictionary;
    dictionary.SetDirection(kUserDictEngPol);
    CUserDictEntry byId = Entry("House", "dom", 0, 3);
    // Only the low 20 bits take part in a search by id: 0x300005 and 0x100005 both reduce to 5,
    // which is why the lookup further down finds this entry.
    byId.m_sourceLexemeId = 0x300005;
    dictionary.AddEntry(byId, false);
    dictionary.AddEntry(Entry("house", "chata", -1, kUserDictNoContext), false);
    dictionary.AddEntry(Entry("house", "domek", 1, 5), false);

    CUserDictTranslation out;
    // Part -1 and no context work as wildcards in a query, so the first entry answers although it
    // has a part and a context of its own.
    EXPECT_TRUE(dictionary.FindTranslation("HOUSE", -1, kUserDictNoContext, &out));
    EXPECT_EQ(out.m_translation, "dom");
    // With a part given, the entry whose part is -1 is passed over too; an unspecified part in an
    // entry does not match everything.
    EXPECT_TRUE(dictionary.FindTranslation("house", 1, kUserDictNoContext, &out));
    EXPECT_EQ(out.m_translation, "domek");
    EXPECT_EQ(out.m_context, 5);
    out.m_translation = "untouched";
    // Both filters must hold for one and the same entry: part 1 has context 5, and context 3
    // belongs to part 0. On a miss the output is left as it was.
    EXPECT_FALSE(dictionary.FindTranslation("house", 1, 3, &out));
    EXPECT_EQ(out.m_translation, "untouched");
    // Without an output the answer is false even for a known word, so this call cannot serve as a
    // test of existence.
    EXPECT_FALSE(dictionary.FindTranslation("house", -1, kUserDictNoContext, nullptr));
    EXPECT_TRUE(dictionary.FindTranslationById(0x100005, -1, 3, &out));
    EXPECT_EQ(out.m_translation, "dom");
    // Id 0 means no id and finds nothing, although two entries here were given none.
    EXPECT_FALSE(dictionary.FindTranslationById(0, -1, kUserDictNoContext, &out));
    EXPECT_EQ(dictionary.FindPartOfSpeech("HOUSE"), 0);
    EXPECT_EQ(dictionary.FindPartOfSpeech("cat"), -1);
    CUserDictSourceInfo info;
    EXPECT_TRUE(dictionary.FindSource("house", &info));
    // The stored spelling is returned, not the one asked for.
    EXPECT_EQ(info.m_source, "House");
    EXPECT_EQ(info.m_index, 0);
    // An empty headword and an exact repeat of an entry are both turned away, and the result tells
    // the caller so.
    EXPECT_FALSE(dictionary.AddEntry(Entry("", "x"), false));
    EXPECT_FALSE(dictionary.AddEntry(Entry("house", "chata"), true));
    EXPECT_EQ(dictionary.GetSourceLanguage(), 1);
    EXPECT_EQ(dictionary.GetTargetLanguage(), 2);
}
