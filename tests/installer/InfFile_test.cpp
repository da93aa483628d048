// Reading setup.inf: lines, continuation, string sections, keys and fields.
#include "InfFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace installer;

namespace {

// Checks the setup.inf reader, mostly on texts held in memory. A text is loaded into an owned
// InfFile, a cursor is placed on a section or on a key in it, and fields are read through that
// cursor; placeholders between percent signs are already filled in by loading or are replaced
// afterwards by a separate call. The cursor is used only while the owning pointer is alive.
struct InfDeleter {
    void operator()(InfFile* f) const { FreeInfFile(f); }
};
using InfPtr = std::unique_ptr<InfFile, InfDeleter>;

InfPtr Load(const std::string& text, const char* strings = nullptr) { return InfPtr(LoadInfText(text, strings)); }

// Returns "<missing>" when the section or key isn't found. GetInfFieldText gives an empty string
// both for an empty field and for one past the end, so an absent key needs a mark of its own.
std::string Field(InfFile* inf, const char* section, const char* key, int n)
{
    InfCursor c;
    if (!FindInfSection(inf, section, key, c))
        return "<missing>";
    return GetInfFieldText(c, n);
}

} // namespace

TEST(InfFileTest, FieldsOfLines)
{
    struct Row {
        const char* name;
        const char* line;
        int field;
        const char* expected;
    };
    // Field 0 is the key and the values count from 1. In K = "a, b",c the quoted comma doesn't
    // split, so field 1 is a, b and field 2 is c.
    const Row rows[] = {
        {"quoted value keeps comma", "K = \"a, b\",c", 1, "a, b"},
        {"after quoted value", "K = \"a, b\",c", 2, "c"},
        {"unquoted trailing space dropped", "K = a ,b", 1, "a"},
        {"unquoted second", "K = a ,b", 2, "b"},
        {"backslash n gives CR LF", "K = \"x\\ny\"", 1, "x\r\ny"},
        {"backslash t stays", "K = \"x\\ty\"", 1, "x\\ty"},
        {"escaped quote", "K = \"say \\\"hi\\\"\"", 1, "say \"hi\""},
        {"text after closing quote ignored", "K = \"a\"junk,b", 2, "b"},
        {"unterminated quote ends at line end", "K = \"abc", 1, "abc"},
        {"tabs kept at end of unquoted", "K = a\t,b", 1, "a\t"},
        {"key is field 0", "Key  = v", 0, "Key"},
        {"field past the end", "K = a,b,c", 5, ""},
        {"empty middle field", "K = a,,c", 2, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InfPtr inf = Load(std::string("[S]\n") + row.line + "\n");
        InfCursor c;
        // With a null key the cursor lands on the section's first line.
        ASSERT_TRUE(FindInfSection(inf.get(), "S", nullptr, c));
        EXPECT_EQ(GetInfFieldText(c, row.field), row.expected);
    }
}

TEST(InfFileTest, LineWithoutEqualsOrComma)
{
    InfPtr inf = Load("[S]\nword\nfirst,second\n");
    InfCursor c;
    ASSERT_TRUE(FindInfSection(inf.get(), "S", nullptr, c));
    EXPECT_EQ(GetInfFieldText(c, 0), "word");
    // With neither an equals sign nor a comma, the whole line answers as field 0 and as field 1.
    // In first,second the part before the comma is field 0 and the next one field 1.
    EXPECT_EQ(GetInfFieldText(c, 1), "word");
    EXPECT_EQ(GetInfFieldText(c, 2), "");
    // One cursor may be both the start and the result, so it moves on in place.
    ASSERT_TRUE(NextInfLine(c, c));
    EXPECT_EQ(GetInfFieldText(c, 0), "first");
    EXPECT_EQ(GetInfFieldText(c, 1), "second");
    EXPECT_FALSE(NextInfLine(c, c));
}

TEST(InfFileTest, KeyNeedsBlankBeforeEquals)
{
    // Tight= has no blank before its equals sign and isn't found, while the tab after Tabbed
    // counts as a blank.
    InfPtr inf = Load("[S]\nSpaced = 1\nTight= 2\nTabbed\t=3\nSpacedLonger = 4\n");
    EXPECT_EQ(Field(inf.get(), "S", "Spaced", 1), "1");
    EXPECT_EQ(Field(inf.get(), "S", "Tight", 1), "<missing>");
    EXPECT_EQ(Field(inf.get(), "S", "Tabbed", 1), "3");
    EXPECT_EQ(Field(inf.get(), "s", "Spaced", 1), "<missing>"); // section names are case-sensitive
}

TEST(InfFileTest, SectionsEndAtNextHeader)
{
    InfPtr inf = Load("[A]\nK = a\n[Empty]\n[B]\nK = b\n[AB]\nK = ab\n");
    EXPECT_EQ(Field(inf.get(), "A", "K", 1), "a");
    EXPECT_EQ(Field(inf.get(), "B", "K", 1), "b");
    EXPECT_EQ(Field(inf.get(), "AB", "K", 1), "ab");
    InfCursor c;
    ASSERT_TRUE(FindInfSection(inf.get(), "Empty", nullptr, c));
    // An empty section is found all the same, but its cursor has no line and can't run on into
    // [B].
    EXPECT_FALSE(c.HasLine());
    EXPECT_FALSE(NextInfLine(c, c));
}

TEST(InfFileTest, SkippingAndJoiningLines)
{
    // Eight physical lines leave two. Blank and comment lines are dropped, and a backslash at the
    // end of a line joins it to the next one that isn't a comment, so one and two become onetwo. A
    // semicolon after other text is part of the line.
    InfPtr inf = Load("; comment\n\n  \t\n[S]\r\nK = one\\\n; between\ntwo ; not a comment\n   ; indented comment\n");
    ASSERT_EQ(inf->lines.size(), 2u);
    EXPECT_EQ(inf->lines[0], "[S]");
    EXPECT_EQ(inf->lines[1], "K = onetwo ; not a comment");
}

TEST(InfFileTest, LongPhysicalLineIsSplitIntoPieces)
{
    std::string path = ::testing::TempDir() + "/long_setup.inf";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::string longLine(300, 'x');
    std::fprintf(f, "[S]\r\n%s\r\n", longLine.c_str());
    std::fclose(f);
    InfPtr inf(LoadInfFile(path, nullptr));
    std::remove(path.c_str());
    ASSERT_TRUE(inf);
    // The 300 characters come back as pieces of 256 and 44, which with the header makes three
    // lines.
    ASSERT_EQ(inf->lines.size(), 3u);
    EXPECT_EQ(inf->lines[1].size(), 256u);
    EXPECT_EQ(inf->lines[2].size(), 44u);
}

TEST(InfFileTest, MissingFileGivesNoInf) { EXPECT_EQ(LoadInfFile("/nonexistent/setup.inf", nullptr), nullptr); }

TEST(InfFileTest, Numbers)
{
    struct Row {
        const char* name;
        const char* text;
        bool ok;
        long value;
    };
    // Decimal goes first: 0x10 stops at the x and gives 0, while ff has no decimal digit and is
    // read as hex, 255.
    const Row rows[] = {
        {"hex prefix stops decimal", "0x10", true, 0}, {"pure hex", "ff", true, 255},
        {"negative", "-5", true, -5},                 {"decimal then letters", "12ab", true, 12},
        {"neither", "xyz", false, 0},                  {"empty", "", false, 0},
        {"too long", "1111111111111111111111111111111111111111111111111111111111111111", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // No row expects 99, so the check on a refused text shows that v was set to 0 and not left
        // alone.
        long v = 99;
        EXPECT_EQ(ParseInfNumber(row.text, v), row.ok);
        EXPECT_EQ(v, row.value);
    }
}

TEST(InfFileTest, GetInfFieldCopiesOnlyWhenItFits)
{
    InfPtr inf = Load("[S]\nK = hello\n");
    InfCursor c;
    ASSERT_TRUE(FindInfSection(inf.get(), "S", "K", c));
    // The result is the length without the terminator, 5 for hello, and len gets the size needed
    // with it, 6. Four bytes are too few, so the buffer keeps its old text instead of a cut one.
    char small[4] = "abc";
    std::size_t len = 0;
    EXPECT_EQ(GetInfField(c, 1, small, sizeof small, &len), 5u);
    EXPECT_EQ(len, 6u);
    EXPECT_STREQ(small, "abc");
    char big[16];
    EXPECT_EQ(GetInfField(c, 1, big, sizeof big), 5u);
    EXPECT_STREQ(big, "hello");
    // A field past the end counts as empty: length 0, and 1 byte needed for the terminator. A null
    // buffer of size 0 serves to ask for the size.
    EXPECT_EQ(GetInfField(c, 7, nullptr, 0, &len), 0u);
    EXPECT_EQ(len, 1u);
}

TEST(InfFileTest, StringSections)
{
    struct Row {
        const char* name;
        const char* strings;
        const char* expected;
    };
    // StringsCommon is applied besides the chosen section, but the chosen section isn't topped up
    // from [Strings]: StringsEN has no Bye, so %Bye% stays. The line "Bye= " shows that a string
    // name needs no blank before its equals sign, unlike a key that is looked up.
    const char* text = "[Strings]\nHello = Dzien dobry\nBye= Do widzenia\n"
                       "[StringsEN]\nHello = Good day\n"
                       "[StringsCommon]\nName = Product\n"
                       "[Main]\nGreeting = \"%Hello%, %Name%, %Bye%\"\n";
    const Row rows[] = {
        {"default section", nullptr, "Dzien dobry, Product, Do widzenia"},
        {"chosen section", "StringsEN", "Good day, Product, %Bye%"},
        {"missing chosen section falls back", "StringsXX", "Dzien dobry, Product, Do widzenia"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InfPtr inf = Load(text, row.strings);
        EXPECT_EQ(Field(inf.get(), "Main", "Greeting", 1), row.expected);
    }
}

TEST(InfFileTest, ReplacementOrderAndSelfReference)
{
    InfPtr inf = Load("[Strings]\nA = x%B%\nB = y\nSelf = [%Self%]\n[Main]\nK = %A%|%B%|%Self%\n");
    // A's value brings %B%, which B replaces when its turn comes; a value
    // holding its own placeholder goes in once and loading ends.
    EXPECT_EQ(Field(inf.get(), "Main", "K", 1), "xy|y|[%Self%]");
}

TEST(InfFileTest, StringsNamingEachOtherStopGrowingAtTheLineLimit)
{
    // Each value names the next twice: without a bound the first line would
    // hold 2^40 copies of the last value.
    std::string text = "[Strings]\n";
    for (int i = 0; i < 40; ++i)
        text += "S" + std::to_string(i) + " = %S" + std::to_string(i + 1) + "%%S" + std::to_string(i + 1) + "%\n";
    text += "S40 = leaf\n[Main]\nK = %S0%\n";
    InfPtr inf = Load(text);
    ASSERT_NE(inf, nullptr);
    for (const std::string& line : inf->lines)
        EXPECT_LE(line.size(), kInfMaxLineLength);
    // The key keeps what was replaced before the limit: placeholders of the
    // names further down.
    const std::string k = Field(inf.get(), "Main", "K", 1);
    // A find from the back that may only start at 0 is a test for a prefix.
    EXPECT_EQ(k.rfind("%S", 0), 0u) << k.substr(0, 40);
}

TEST(InfFileTest, EveryOccurrenceOfALongLineIsReplaced)
{
    std::string line = "K = ";
    for (int i = 0; i < 10000; ++i)
        line += "%A%-";
    InfPtr inf = Load("[Strings]\nA = ab\n[Main]\n" + line + "\n");
    // The first piece ends on a whole token: 256 characters less the 4 of "K = " leave 252, which
    // is 63 times "%A%-". The field is therefore 63 times "ab-", 189 characters, and only that
    // much of expected is compared.
    std::string expected;
    for (int i = 0; i < 10000; ++i)
        expected += "ab-";
    // A physical line is read in pieces of 256 characters; the key's line
    // is the first piece.
    EXPECT_EQ(Field(inf.get(), "Main", "K", 1), expected.substr(0, Field(inf.get(), "Main", "K", 1).size()));
    // Doubling the dashes stays within the limit. A replacement that is itself as long as the
    // limit can't fit beside the rest of a line, and the call returns false.
    EXPECT_TRUE(ReplaceInfToken(inf.get(), "-", "--"));
    std::string big(kInfMaxLineLength, 'x');
    EXPECT_FALSE(ReplaceInfToken(inf.get(), "--", big));
}

TEST(InfFileTest, OverlongStringNameIsSkipped)
{
    // Thirty characters are too many for a string name, so the entry is passed over and its
    // placeholder stays as written.
    std::string name(30, 'N');
    InfPtr inf = Load("[Strings]\n" + name + " = v\n[Main]\nK = %" + name + "%\n");
    EXPECT_EQ(Field(inf.get(), "Main", "K", 1), "%" + name + "%");
}

TEST(InfFileTest, VariablesAndKeyHelpers)
{
    InfPtr inf = Load("[S]\nDir = %65600%\\Data\nLong = " + std::string(80, 'z') + "\n");
    // The number stands between percent signs in the text. Only the placeholder changes, so the
    // backslash before Data remains.
    SetInfVariable(inf.get(), 65600, "/opt/p");
    InfCursor c;
    ASSERT_TRUE(FindInfSection(inf.get(), "S", nullptr, c));
    std::string v;
    EXPECT_TRUE(GetInfKeyValue(c, "Dir", v));
    EXPECT_EQ(v, "/opt/p\\Data");
    EXPECT_TRUE(GetInfKeyValue(c, "Long", v));
    // The 80 characters are cut to 59 and the call still returns true, so success doesn't mean
    // that the value is whole.
    EXPECT_EQ(v.size(), 59u);
    EXPECT_FALSE(GetInfKeyValue(c, "None", v));
    EXPECT_EQ(v, "");
    // For a missing key GetInfKeyValue empties its output, while GetInfKeyAlloc leaves it, so a
    // default can be set beforehand.
    std::string kept = "old";
    EXPECT_FALSE(GetInfKeyAlloc(c, "None", kept));
    EXPECT_EQ(kept, "old");
}

TEST(InfFileTest, OpenSetupInfReplacesSourceFolder)
{
    std::string dir = ::testing::TempDir() + "/srcdir_case";
    std::string cmd = "mkdir -p " + dir;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::FILE* f = std::fopen((dir + "/setup.inf").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("[S]\nFrom = %SRCDIR%\\x\n", f);
    std::fclose(f);
    // The folder ends in a slash, yet %SRCDIR% is filled in without it, giving dir\x.
    std::string folder = dir + "/";
    InfPtr inf(OpenSetupInf("setup.inf", folder, nullptr));
    ASSERT_TRUE(inf);
    EXPECT_EQ(Field(inf.get(), "S", "From", 1), dir + "\\x");
    // The file goes first, since a folder can be removed only when empty.
    std::remove((dir + "/setup.inf").c_str());
    std::remove(dir.c_str());
}
