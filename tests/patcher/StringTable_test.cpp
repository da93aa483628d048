// String table: loading from a script, key lookup without regard to ASCII
// case, expansion of "&KEY&" references, message inserts.
#include "StringTable.h"

#include "PatcherTestFiles.h"

#include "CodePage.h"

#include <cstring>

namespace {

// The string table is global to the process, so it is emptied before and after every test here;
// otherwise the texts of one test would answer the lookups of another.
class StringTableTest : public ::testing::Test {
protected:
    void SetUp() override { FreeStringTable(); }
    void TearDown() override { FreeStringTable(); }
    // Loads the text through a real file and passes on the loader's result, false for a script
    // with a parse error.
    bool Load(const std::string& text)
    {
        WriteText(m_dir / "Strings.scr", text);
        return LoadStringTable((m_dir / "Strings.scr").c_str());
    }
    TempDir m_dir;
};

// The lines end in CR LF like those of a real script. The table has a duplicate key, an empty key
// and a key with a byte outside ASCII on purpose; Expansion depends on them.
const char* kTable =
    "!String(s, s)\r\n"
    "!Locale(s)\r\n"
    "String(\"IDS_TITLE\", \"Title\")\r\n"
    "String(\"IDS_UPDATE\", \"Update?\")\r\n"
    "String(\"IDS_TITLE\", \"Second title\")\r\n"
    "String(\"\", \"empty key\")\r\n"
    "String(\"IDS_\xC5\", \"upper\")\r\n"
    "Locale(\"C\")\r\n";

TEST_F(StringTableTest, Expansion)
{
    ASSERT_TRUE(Load(kTable));
    // The script has five String calls, yet four entries are counted.
    EXPECT_EQ(GetStringCount(), 4);
    // A text is expanded as a whole or not at all: one missing key leaves the others in it
    // unexpanded too. The doubled ampersand follows the same rule and shrinks to one only in a
    // text where a key was replaced.
    struct Row {
        const char* name;
        const char* in;
        const char* out;
    } rows[] = {
        {"first text of a duplicate key", "&IDS_TITLE&", "Title"},
        {"key case ignored", "&ids_Title&", "Title"},
        {"two keys joined", "&IDS_TITLE& - &IDS_UPDATE&", "Title - Update?"},
        {"a missing key leaves all unchanged", "&IDS_TITLE& - &IDS_MISSING&", "&IDS_TITLE& - &IDS_MISSING&"},
        {"doubled ampersand alone unchanged", "a && b", "a && b"},
        {"doubled ampersand after a key", "&IDS_TITLE& && x", "Title & x"},
        {"unpaired ampersand", "&IDS_TITLE", "&IDS_TITLE"},
        {"text without keys", "Dravolin 3.1", "Dravolin 3.1"},
        {"non-ASCII case is a different key", "&IDS_\xE5&", "&IDS_\xE5&"},
        {"non-ASCII key as written", "&IDS_\xC5&", "upper"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_STREQ(LookupString(r.in), r.out);
    }
    const char* plain = "no keys";
    // Compares the pointers, not the characters. The result may thus be the caller's own text, and
    // nobody may free it or count on a copy.
    EXPECT_EQ(LookupString(plain), plain) << "an unchanged text is the text itself";
    EXPECT_EQ(LookupString(nullptr), nullptr);
}

TEST_F(StringTableTest, ShippedTableHasEveryKeyThePatcherUses)
{
    // The shipped file is kept as UTF-8 and has to be prepared before the script parser can read
    // it.
    const std::string text = PrepareScriptText(ReadText(SOURCE_DIR "/patcher/data/Strings.utf8.scr"));
    WriteText(m_dir / "Strings.scr", text);
    ASSERT_TRUE(LoadStringTable((m_dir / "Strings.scr").c_str()));
    const char* keys[] = {"IDS_TITLE", "IDS_UPDATE_TITLE_NO_VER", "IDS_INFO_BEGIN", "IDS_BTN_CLOSE",
                          "IDS_BTN_UPDATE", "IDS_BTN_YES", "IDS_BTN_NO", "IDS_BTN_OK", "IDS_BTN_RETRY",
                          "IDS_BTN_CANCEL", "IDS_UPDATE", "IDS_ERR_FATAL_ERROR", "IDS_UPDATE_ALREADY_RUNNING",
                          "IDS_INFO_SKIP", "IDS_INFO_SUCCES", "IDS_INFO_FAILED", "IDS_ERR_NO_REG_KEY",
                          "IDS_ERR_VERSION", "IDS_ERR_NO_PROGRAM_DIR", "IDS_ERR_NO_PROGRAM", "IDS_ERR_NO_CD_DIR",
                          "IDS_ERR_NO_CD_EXE", "IDS_ERR_NO_CD", "IDS_ERR_PROGRAM_RUNNING", "IDS_UPDATE_ABORTED",
                          "IDS_WARNING_NEWER_VERSION", "IDS_UPDATE_SUCCESSFUL", "IDS_ERR_UPDATE_FAILED_DUE_SPACE",
                          "IDS_ERR_GENERIC", "IDS_ERR_WRONG_CRC", "IDS_ERR_UNABLE_TO_WRITE_REG",
                          "IDS_PROGRESS_INIT", "IDS_PROGRESS_INIT_DONE", "IDS_PROGRESS_UPDATING_DATA",
                          "IDS_PROGRESS_UPDATE_DONE", "IDS_PROGRESS_STORING_UPDATE_INFO",
                          "IDS_PROGRESS_UPDATE_INFO_STORED", "IDS_PROGRESS_CHECKING_DISK_SPACE",
                          "IDS_PROGRESS_VERYFING_SOURCE_DIR", "IDS_PROGRESS_VERYFING_SOURCE_FILE",
                          "IDS_PROGRESS_CREATING_DIR", "IDS_PROGRESS_REMOVING_DIR", "IDS_PROGRESS_REMOVING_FILE",
                          "IDS_PROGRESS_CREATING_FILE", "IDS_PROGRESS_VERYFING_CREATED_FILE",
                          "IDS_PROGRESS_VERYFING_DEST_DIR", "IDS_PROGRESS_VERYFING_DEST_FILE",
                          "IDS_PROGRESS_COPYING_FILE", "IDS_PROGRESS_LOADING_UPDATE",
                          "IDS_PROGRESS_LOADING_SOURCE_FILE", "IDS_PROGRESS_ACTUALIZING_DEST_FILE"};
    // The built-in table (for a damaged pack) holds the same texts.
    std::vector<std::string> shipped;
    // Copied into strings, because the table that holds the texts is freed right after the loop.
    for (const char* k : keys)
        shipped.push_back(LookupString((std::string("&") + k + "&").c_str()));
    // Without this the shipped texts could answer the lookups meant for the built-in table.
    FreeStringTable();
    ASSERT_TRUE(LoadBuiltinStringTable());
    for (size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(keys[i]);
        const std::string ref = std::string("&") + keys[i] + "&";
        // A lookup that gives back the reference itself means the key is missing; comparing the
        // two tables alone would not notice a key absent from both.
        EXPECT_NE(shipped[i], ref);
        EXPECT_EQ(LookupString(ref.c_str()), shipped[i]);
    }
    // The ampersand belongs to the stored text. It must come through the expansion as it is and
    // not be taken for the start of another key.
    EXPECT_STREQ(LookupString("&IDS_BTN_YES&"), "&Tak");
}

TEST_F(StringTableTest, HashFoldsAsciiOnly)
{
    EXPECT_EQ(HashStringKey("ids_title"), HashStringKey("IDS_TITLE"));
    // Works out the expected value from the capitals, since letters are folded to upper case. From
    // 1, 'A' (65) gives 33 ^ 65 = 96; then 'B' (66) gives 3168 ^ 66 = 3106, of which the low byte
    // 34 remains.
    unsigned h = 1;
    for (const char* p = "AB"; *p; ++p)
        h = ((h * 33) ^ unsigned(*p)) & 0xff;
    EXPECT_EQ(HashStringKey("ab"), int(h));
}

TEST_F(StringTableTest, ParseErrorLoadsNothing)
{
    ASSERT_TRUE(Load(kTable));
    // The first String call is valid and the second lacks an argument. Loading is all or nothing,
    // so IDS_X must not appear and the four earlier entries stay.
    EXPECT_FALSE(Load("!String(s, s)\nString(\"IDS_X\", \"x\")\nString(1)\n"));
    EXPECT_EQ(GetStringCount(), 4) << "the table is left as it was";
    EXPECT_STREQ(LookupString("&IDS_X&"), "&IDS_X&");
}

TEST_F(StringTableTest, MissingScriptIsNoError)
{
    // A missing file counts as an empty script: the load succeeds, and lookups return their
    // references unchanged.
    EXPECT_TRUE(LoadStringTable((m_dir / "none.scr").c_str()));
    EXPECT_EQ(GetStringCount(), 0);
    EXPECT_STREQ(LookupString("&IDS_TITLE&"), "&IDS_TITLE&");
}

TEST(MessageInsertTest, Inserts)
{
    // %1 and %2 are replaced and %% becomes one percent sign. Any other percent sequence is copied
    // as it stands, so "%3" survives.
    struct Row {
        const char* name;
        const char* in;
        const char* out;
    } rows[] = {
        {"both inserts", "%1 needs %2", "Dravolin 3.1 needs Dravolin"},
        {"percent sign", "100%% of %1", "100% of Dravolin 3.1"},
        {"other percent kept", "%s and %3", "%s and %3"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FormatMessageInserts(r.in, "Dravolin 3.1", "Dravolin"), r.out);
    }
}

TEST(MessageInsertTest, TwoStringFormat)
{
    // The first two %s take the two strings in order; a third %s or a %d is left in place. A
    // format with a single %s, as in the last row, simply does not use the second string.
    struct Row {
        const char* name;
        const char* in;
        const char* out;
    } rows[] = {
        {"title", "%s %s update", "Dravolin 3.2 update"},
        {"third insert stays", "%s %s %s %d", "Dravolin 3.2 %s %d"},
        {"percent sign", "%s: 100%%", "Dravolin: 100%"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FormatTwoStrings(r.in, "Dravolin", "3.2"), r.out);
    }
}

} // namespace
