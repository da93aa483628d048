// Tests of word sets: the file both ways, damaged files, the table of sets
// with its defaults, and the collection's word operations.
#include "WordSet.h"

#include "CodePage.h"
#include "StrException.h"
#include "UserDictFakes.h"
#include "WordSetCollection.h"

#include <gtest/gtest.h>

using namespace userdict_test;

namespace {

// Adds two helpers to the shared fixture: Set writes a complete word set file and returns what
// WriteLines gives back, which the tests use as the path, and List packs paths into the array form
// that LoadSets and SetDefaults take.
class WordSetTest : public UserDictFixture {
protected:
    // The header lines stand in a fixed order, version, description, language id, since the loader
    // refuses a file without one of them (see DamagedFiles). The file name doubles as the
    // description, so a set written as "a.kws" loads with that description. Words go in as given,
    // unsorted and with repeats, so that a test can hand the loader raw input.
    std::string Set(const std::string& name, int language, const std::vector<std::string>& words) {
        std::vector<std::string> lines = {"//WordSet ver.1.0", "//" + name, "//LangId=" + std::to_string(language)};
        lines.insert(lines.end(), words.begin(), words.end());
        return WriteLines(name, lines);
    }
    static CStringArray List(const std::vector<std::string>& paths) {
        CStringArray list;
        for (const std::string& path : paths)
            list.Add(path.c_str());
        return list;
    }
};

// The description has one line of the file to itself, so a line feed inside it would split the
// header. A line feed comes back as a blank, and a CR only when it stands right before one:
// "one\r\ntwo" gives two blanks, while a lone or final CR survives.
TEST_F(WordSetTest, DescriptionComesBackAsSavedUnlessItBreaksTheLine) {
    const struct Row {
        const char* name;
        const char* description;
        const char* back;
    } rows[] = {
        {"lone CR kept", "one\rtwo", "one\rtwo"},
        {"CR at the end kept", "end\r", "end\r"},
        {"LF becomes a blank", "one\ntwo", "one two"},
        {"CR LF become blanks", "one\r\ntwo", "one  two"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CWordSet set;
        set.Reset(kPolish, row.description);
        set.Insert("word");
        ASSERT_TRUE(set.Save(PathOf("d.kws").c_str()));
        CWordSet again(PathOf("d.kws").c_str());
        EXPECT_EQ(CString(row.back), again.GetDescription());
        // Exactly one word: a description that spilled onto a second line would upset the header
        // or turn up as a further word.
        EXPECT_EQ(1u, again.GetWords().size());
    }
}

TEST_F(WordSetTest, TwoUsersOfOneFileKeepEachOthersWords) {
    const std::string path = Set("a.kws", kPolish, {"cat", "dog"});
    // Both objects load before either saves, so second still holds "dog" and knows nothing of
    // "bird".
    CWordSet first(path.c_str()), second(path.c_str());
    first.Insert("bird");
    first.Remove("dog");
    ASSERT_TRUE(first.Save(path.c_str()));
    second.Insert("fish");
    // The file now holds bird and cat. Saving must apply only second's own change, adding fish, to
    // that content; writing its whole stale copy would bring dog back and lose bird.
    ASSERT_TRUE(second.Save(path.c_str()));
    CWordSet result(path.c_str());
    EXPECT_EQ((std::set<CString>{"bird", "cat", "fish"}), result.GetWords());
    // The saving object takes over the merged words as well, otherwise second would go on holding
    // cat, dog and fish.
    EXPECT_EQ(result.GetWords(), second.GetWords());
}

TEST_F(WordSetTest, RoundTripSortsAndDropsDuplicates) {
    std::string path = Set("a.kws", kPolish, {"zebra", CP1250("łoś"), "zebra", "", "Ala"});
    CWordSet set;
    ASSERT_TRUE(set.Load(path.c_str()));
    EXPECT_EQ(CString("a.kws"), set.GetDescription());
    EXPECT_EQ(kPolish, set.GetLanguage());
    EXPECT_EQ(4u, set.GetWords().size());  // the empty word counts
    ASSERT_TRUE(set.Save(path.c_str()));
    // The words are ordered by unsigned byte value: the empty word, then 'A' (0x41), 'z' (0x7A)
    // and last the Polish letter, which is 0xB3 in code page 1250. A comparison of signed chars
    // would put that word before "Ala".
    EXPECT_EQ(std::string("//WordSet ver.1.0\r\n//a.kws\r\n//LangId=268435456\r\n\r\nAla\r\nzebra\r\n") +
                  CP1250("łoś") + "\r\n",
              ReadFile(path));
    CWordSet again(path.c_str());
    EXPECT_EQ(set.GetWords(), again.GetWords());
}

TEST_F(WordSetTest, WordsAFileCannotHoldAreRefused) {
    CWordSet set;
    set.Reset(kEnglish, "one\nline");
    // 255 bytes is the longest word, the same limit that the loader applies to a line. Insert
    // answers false for a longer word or one with a line feed, which would read back as two words.
    EXPECT_TRUE(set.Insert(std::string(255, 'a').c_str()));
    EXPECT_FALSE(set.Insert(std::string(256, 'b').c_str()));
    EXPECT_FALSE(set.Insert("two\nwords"));
    EXPECT_TRUE(set.Insert("zeta"));
    ASSERT_TRUE(set.Save(PathOf("s.kws").c_str()));
    CWordSet again;
    ASSERT_TRUE(again.Load(PathOf("s.kws").c_str()));
    EXPECT_EQ(set.GetWords(), again.GetWords());
    EXPECT_EQ(CString("one line"), again.GetDescription());
}

// The first three lines must match exactly and the language id must be a usable nonzero number;
// otherwise Load returns false. Faults after the header do not fail the load: a 256-byte line is
// left out of the words, and a last line without a line end still counts. The words column is
// checked only for rows that load.
TEST_F(WordSetTest, DamagedFiles) {
    struct Row {
        const char* name;
        std::string text;
        bool loads;
        size_t words;
    } rows[] = {
        {"empty", "", false, 0},
        {"wrong header", "//WordSet ver.1.1\r\n//d\r\n//LangId=1\r\n", false, 0},
        {"description without slashes", "//WordSet ver.1.0\r\nd\r\n//LangId=1\r\n", false, 0},
        {"no language line", "//WordSet ver.1.0\r\n//d\r\n", false, 0},
        {"language 0", "//WordSet ver.1.0\r\n//d\r\n//LangId=0\r\na\r\n", false, 0},
        {"no number", "//WordSet ver.1.0\r\n//d\r\n//LangId=\r\na\r\n", false, 0},
        {"number too large", "//WordSet ver.1.0\r\n//d\r\n//LangId=99999999999999999999\r\na\r\n", false, 0},
        {"no final line end", "//WordSet ver.1.0\r\n//d\r\n//LangId=5\r\na\r\nb", true, 2},
        {"overlong line is no word and the reading goes on",
         "//WordSet ver.1.0\r\n//d\r\n//LangId=5\r\na\r\n" + std::string(256, 'x') + "\r\nb\r\n", true, 2},
        {"longest word", "//WordSet ver.1.0\r\n//d\r\n//LangId=5\r\n" + std::string(255, 'x') + "\r\n", true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CWordSet set;
        EXPECT_EQ(row.loads, set.Load(WriteRaw("s.kws", row.text).c_str()));
        if (row.loads) {
            EXPECT_EQ(row.words, set.GetWords().size());
        }
    }
    // A missing file is reported in two ways: Load returns false, while the constructor, having no
    // return value, throws.
    CWordSet set;
    EXPECT_FALSE(set.Load(PathOf("none.kws").c_str()));
    try {
        CWordSet thrown(PathOf("none.kws").c_str());
        ADD_FAILURE() << "no exception";
    } catch (CStrException* e) {
        EXPECT_EQ(CString("FileReadException"), e->GetMessage());
        // The exception is thrown as a pointer, so the handler has to free it.
        delete e;
    }
}

TEST_F(WordSetTest, OverlongLinesAreReportedAndSavedBack) {
    const std::string overlong(300, 'x');
    CWordSet set;
    // The 300-byte line is over the 255 limit and stands between two good words, so the test shows
    // both that it is set aside and that reading continues.
    ASSERT_TRUE(set.Load(WriteRaw("s.kws", "//WordSet ver.1.0\r\n//d\r\n//LangId=5\r\nb\r\n" + overlong + "\r\na\r\n").c_str()));
    ASSERT_EQ(1u, set.GetUnreadLines().size());
    EXPECT_EQ(CString(overlong.c_str()), set.GetUnreadLines()[0]);
    ASSERT_TRUE(set.Save(PathOf("s.kws").c_str()));
    // Unread lines follow the sorted words on saving; their place in the loaded file, here between
    // b and a, is not kept.
    EXPECT_EQ("//WordSet ver.1.0\r\n//d\r\n//LangId=5\r\na\r\nb\r\n" + overlong + "\r\n", ReadFile(PathOf("s.kws")));
    // Reset must drop the unread lines too, or the next save would carry lines of the old file
    // into the new set.
    set.Reset(5, "d");
    EXPECT_TRUE(set.GetUnreadLines().empty());
}

// AddWord gives two separate answers: the return value says whether the word was new, and the
// optional flag whether the file was written. A failed save therefore still returns true.
TEST_F(WordSetTest, AddWordReportsASetThatCannotBeSaved) {
    std::string a = Set("a.kws", kPolish, {"x"});
    CWordSetCollection collection;
    ASSERT_TRUE(collection.LoadSets(List({a})));
    bool saved = false;
    EXPECT_TRUE(collection.AddWord("new", kPolish, &saved));
    EXPECT_TRUE(saved);
    // The set's folder is gone: the file cannot be written.
    std::filesystem::remove_all(std::filesystem::path(a).parent_path());
    EXPECT_TRUE(collection.AddWord("newer", kPolish, &saved));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(collection.ContainsWord("newer", kPolish));  // kept for a later save
    EXPECT_FALSE(collection.SaveAll());
}

TEST_F(WordSetTest, TableKeepsLoadedSetsAndDefaults) {
    std::string a = Set("a.kws", kPolish, {"x"});
    std::string b = Set("b.kws", kPolish, {"y"});
    std::string c = Set("c.kws", kEnglish, {"z"});
    CWordSetCollection table;
    // One unreadable file makes LoadSets return false, yet the three readable sets stay loaded.
    EXPECT_FALSE(table.LoadSets(List({c, b, PathOf("none.kws"), a})));
    CStringArray paths = table.GetPaths();
    ASSERT_EQ(3, paths.GetSize());
    EXPECT_EQ(CString(a.c_str()), paths[0]);  // path order

    // Each language gets one default. Both a and b are Polish, so a wins by coming first, and the
    // path that is not loaded is passed over.
    table.SetDefaults(List({a, PathOf("none.kws"), b, c}));
    EXPECT_EQ(CString(a.c_str()), table.GetDefaultPath(kPolish));  // the first path of the language
    EXPECT_EQ(CString(""), table.GetDefaultPath(kGerman));
    EXPECT_EQ(nullptr, table.GetDefaultSet(kGerman));
    ASSERT_NE(nullptr, table.GetDefaultSet(kEnglish));
    EXPECT_TRUE(table.GetDefaultSet(kEnglish)->Contains("z"));
    CStringArray defaults = table.GetDefaultPaths();
    ASSERT_EQ(2, defaults.GetSize());
    EXPECT_EQ(CString(a.c_str()), defaults[0]);  // Polish id first

    // RemoveSet returns how many sets it removed. Removing the default set passes the role to the
    // next set of that language, here from a to b; when none is left, as with c, the language
    // loses its default.
    EXPECT_EQ(1, table.RemoveSet(a.c_str()));
    EXPECT_EQ(CString(b.c_str()), table.GetDefaultPath(kPolish));
    EXPECT_EQ(0, table.RemoveSet(a.c_str()));
    EXPECT_EQ(1, table.RemoveSet(c.c_str()));
    EXPECT_EQ(CString(""), table.GetDefaultPath(kEnglish));
    // A path that is not loaded changes nothing, so b remains the single default.
    table.SetDefaultSet(PathOf("none.kws").c_str());
    EXPECT_EQ(1, table.GetDefaultPaths().GetSize());

    EXPECT_TRUE(table.LoadSets(List({a})));
    EXPECT_EQ(0, table.GetDefaultPaths().GetSize());  // loading empties the defaults
}

TEST_F(WordSetTest, CollectionAddsToTheDefaultAndRemovesEverywhere) {
    std::string a = Set("a.kws", kPolish, {"x"});
    std::string b = Set("b.kws", kPolish, {"x", "y"});
    CWordSetCollection collection;
    ASSERT_TRUE(collection.LoadSets(List({a, b})));

    EXPECT_TRUE(collection.ContainsWord("y", kPolish));
    EXPECT_FALSE(collection.ContainsWord("Y", kPolish));
    EXPECT_FALSE(collection.ContainsWord("y", kEnglish));

    // No default: the first set of the language in path order, saved.
    EXPECT_TRUE(collection.AddWord("new", kPolish));
    // Reading through a fresh object proves that AddWord wrote the file and did not change only
    // the set in memory.
    CWordSet reread;
    ASSERT_TRUE(reread.Load(a.c_str()));
    EXPECT_TRUE(reread.Contains("new"));

    collection.SetDefaultSet(b.c_str());
    // Deleting the file makes the coming save visible: b.kws can exist again only if AddWord
    // writes it.
    std::filesystem::remove(b);
    EXPECT_FALSE(collection.AddWord("y", kPolish));  // present already, but saved again
    EXPECT_TRUE(std::filesystem::exists(b));
    EXPECT_FALSE(collection.AddWord("w", kEnglish));

    bool removalSaved = false;
    // Both sets hold "x", and the default b has no special part here: removal goes through all
    // sets of the language.
    EXPECT_TRUE(collection.RemoveWord("x", kPolish, &removalSaved));
    EXPECT_TRUE(removalSaved);
    EXPECT_FALSE(collection.ContainsWord("x", kPolish));
    for (const std::string& path : {a, b}) {  // the removal is on disk at once, in every set
        CWordSet onDisk;
        ASSERT_TRUE(onDisk.Load(path.c_str()));
        EXPECT_FALSE(onDisk.Contains("x")) << path;
    }
    EXPECT_FALSE(collection.RemoveWord("x", kPolish));  // nothing left to remove

    collection.RemoveWord("new", kPolish);
    EXPECT_TRUE(collection.SaveAll());
    CWordSet saved;
    ASSERT_TRUE(saved.Load(a.c_str()));
    EXPECT_TRUE(saved.GetWords().empty());

    // This empties the collection's own container directly, without the update of defaults that
    // RemoveSet makes, so AddWord has to cope with having no set to add to.
    collection.GetSets().clear();
    collection.SetDefaultSet(a.c_str());
    EXPECT_FALSE(collection.AddWord("z", kPolish));  // default path names no loaded set
}

}  // namespace
