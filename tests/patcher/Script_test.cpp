// Script language: declarations, constants, values, blocks, includes,
// comments and the error messages of the parser.
#include "Script.h"

#include "PatcherTestFiles.h"

#include <functional>

namespace {

// The outcome of one parse. It owns the call list and frees it, so it is passed by reference; a
// copy would delete the same list twice.
struct Parsed {
    CScriptCall* calls = nullptr;
    int error = 0;
    std::vector<std::string> messages;
    ~Parsed() { delete calls; }
};

// Keeps the calls and messages in out and frees the declarations, which the checks do not need.
// The error sink refers to out, which is fine because the script object ends with this function.
void ParseFile(const std::string& path, Parsed& out)
{
    CScript script(path.c_str());
    script.SetErrorSink([&out](const std::string& m) { out.messages.push_back(m); });
    CScriptCall* decls = nullptr;
    out.calls = script.Parse(decls, out.error, false);
    delete decls;
}

// Follows the next links alone. Calls inside a block hang on child and are not counted, so Group
// with two items followed by one Item gives 2.
size_t Count(const CScriptCall* c)
{
    size_t n = 0;
    for (; c; c = c->next)
        ++n;
    return n;
}

class ScriptTest : public ::testing::Test {
protected:
    // The text always goes to test.scr in the fixture's folder. SelfIncludeEndsWithAnError relies
    // on that name, and included files are written to the same folder.
    void Parse(const std::string& text, Parsed& out)
    {
        WriteText(m_dir / "test.scr", text);
        ParseFile(m_dir / "test.scr", out);
    }
    TempDir m_dir;
};

TEST_F(ScriptTest, ValidScripts)
{
    // Each text must parse with error 0, then check looks at the first call of the list, which is
    // null for an empty script. Among the less obvious rules: \n in a string gives CR LF, a
    // backslash before a written CR LF gives a single LF, and of two constants with one name the
    // later one wins.
    struct Row {
        const char* name;
        std::string text;
        std::function<void(const CScriptCall*)> check;
    } rows[] = {
        {"names compared without case",
         "!CheckFile(s, s)\r\ncheckfile(\"a.exe\", \"1234ABCD\")\r\n",
         [](const CScriptCall* c) {
             // ASSERT leaves just this lambda; it guards the accesses below, which would follow a
             // null pointer if nothing was parsed.
             ASSERT_EQ(Count(c), 1u);
             EXPECT_EQ(c->name, "checkfile");
             // String arguments keep the case they are written in, unlike names, which are folded
             // to lower case.
             EXPECT_EQ(c->StringArg(0), "a.exe");
             EXPECT_EQ(c->StringArg(1), "1234ABCD");
         }},
        {"comments with CR LF line ends",
         "// first\r\n!Cmd(i) /* block\r\n comment */ Cmd(1) // tail\r\nCmd(2)\r\n",
         [](const CScriptCall* c) { EXPECT_EQ(Count(c), 2u); }},
        {"integer constant by name in any case",
         "$SIZE(i, 1024)\n!Space(i)\nSpace(SIZE)\nSpace(size)\n",
         [](const CScriptCall* c) {
             ASSERT_EQ(Count(c), 2u);
             EXPECT_EQ(c->IntArg(0), 1024);
             EXPECT_EQ(c->next->IntArg(0), 1024);
         }},
        {"string escapes",
         "!S(s)\nS(\"a\\nb\\tc\\\"d\\\\e\")\n",
         [](const CScriptCall* c) { EXPECT_EQ(c->StringArg(0), "a\r\nb\tc\"d\\e"); }},
        {"escaped CR LF is one LF; a written line end stays",
         "!S(s)\nS(\"x\\\r\ny\r\nz\")\n",
         [](const CScriptCall* c) { EXPECT_EQ(c->StringArg(0), "x\ny\r\nz"); }},
        {"numbers",
         "!N(f, i, i, f)\nN(2.50, -3, - 3, -0.125)\n",
         [](const CScriptCall* c) {
             // A blank between the minus sign and the digits is allowed, so "- 3" is read as -3
             // like "-3".
             ASSERT_EQ(c->arguments.size(), 4u);
             EXPECT_FLOAT_EQ(c->arguments[0].floatValue, 2.5f);
             EXPECT_EQ(c->arguments[1].intValue, -3);
             EXPECT_EQ(c->arguments[2].intValue, -3);
             EXPECT_FLOAT_EQ(c->arguments[3].floatValue, -0.125f);
         }},
        {"semicolon after a call is skipped",
         "!A()\nA();\nA()\n",
         [](const CScriptCall* c) { EXPECT_EQ(Count(c), 2u); }},
        {"block becomes the child list",
         "!Group(s)\n!Item(i)\nGroup(\"g\") { Item(1) Item(2) }\nItem(3)\n",
         [](const CScriptCall* c) {
             // The top list holds Group and Item(3); Item(1) and Item(2) are in the child list of
             // Group.
             ASSERT_EQ(Count(c), 2u);
             EXPECT_EQ(Count(c->child), 2u);
             EXPECT_EQ(c->child->next->IntArg(0), 2);
             EXPECT_EQ(c->next->IntArg(0), 3);
         }},
        {"redefined constant hides the first",
         "$v(s, \"one\")\n$v(s, \"two\")\n!S(s)\nS(v)\n",
         [](const CScriptCall* c) { EXPECT_EQ(c->StringArg(0), "two"); }},
        {"missing include adds nothing",
         "!include(\"nothere.scr\")\n!A()\nA()\n",
         [](const CScriptCall* c) { EXPECT_EQ(Count(c), 1u); }},
        {"empty script", "", [](const CScriptCall* c) { EXPECT_EQ(c, nullptr); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Parsed p;
        Parse(r.text, p);
        // The messages need not be empty here: the semicolon row reports one and still counts as
        // valid. The first message is shown to explain a failure.
        EXPECT_EQ(p.error, 0) << (p.messages.empty() ? "" : p.messages.front());
        r.check(p.calls);
    }
}

TEST_F(ScriptTest, LfOnlyLineEndsLetACommentSwallowTheRest)
{
    Parsed p;
    // A line comment ends at CR LF, and this text has none. The comment therefore runs to the end
    // of the file and takes both calls with it, without an error.
    Parse("!A()\n// note\nA()\nA()\n", p);
    EXPECT_EQ(p.error, 0);
    EXPECT_EQ(p.calls, nullptr);
}

TEST_F(ScriptTest, SemicolonIsReportedButNoError)
{
    Parsed p;
    Parse("!A()\nA();\n", p);
    EXPECT_EQ(p.error, 0);
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0], "its not c!");
}

TEST_F(ScriptTest, Errors)
{
    // The message must be the first one reported, and callsBefore is the number of top-level calls
    // that survive the error. In the first row S(1) is already in the list when S(SIZE) fails, so
    // 1 is left. Names in messages appear in lower case, as the parser has folded them.
    struct Row {
        const char* name;
        std::string text;
        const char* message;
        size_t callsBefore;
    } rows[] = {
        {"unknown constant", "!S(i)\nS(1)\nS(SIZE)\n", "unknown const name 'size'", 1},
        {"constant of another kind", "$n(i, 1)\n!S(s)\nS(n)\n", "'n' const type != 'string'", 0},
        {"int wanted, float constant", "$n(f, 1.5)\n!S(i)\nS(n)\n", "'n' const type != 'int'", 0},
        {"float wanted, string constant", "$n(s, \"x\")\n!S(f)\nS(n)\n", "'n' const type != 'float'", 0},
        {"unknown keyword", "Foo(1)\n", "unknown keyword foo", 0},
        {"declaration inside a block ends with it", "!G()\nG() { !Inner() Inner() }\nInner()\n",
         "unknown keyword inner", 1},
        {"closing brace at the top", "}\n", "unexpected closing curly bracket", 0},
        {"no opening bracket", "!A()\nA 1\n", "opening bracket expected", 0},
        {"no comma", "!A(i, i)\nA(1 2)\n", "comma expected", 0},
        {"no closing bracket", "!A(i)\nA(1 x\n", "closing bracket expected", 0},
        {"bad integer end", "!A(i)\nA(12x)\n", "invalid termination of integer", 0},
        {"bad float end", "!A(f)\nA(1.5x)\n", "invalid termination of float", 0},
        {"minus without digits", "!A(i)\nA(-x)\n", "expected number", 0},
        {"unterminated string", "!A(s)\nA(\"abc", "expected ending \"", 0},
        {"type letter in the wrong place", "!A(i i)\n", "unexpected characted in typedef", 0},
        {"comma where a type is due", "!A(,i)\n", "unexpected characted in typedef", 0},
        {"closing after a comma", "!A(i,)\n", "unexpected characted in typedef", 0},
        {"declaration without bracket", "!A i\n", "left bracked expected in typedef", 0},
        {"nothing after the mark", "! (i)\n", "error in typedef", 0},
        {"include without bracket", "!include \"x\"\n", "left bracked expected in include", 0},
        {"include without closing", "!include(\"x\" x\n", "right bracked expected in include", 0},
        {"constant without name", "$(i, 1)\n", "error in const def", 0},
        {"constant without bracket", "$a i\n", "left bracked expected in const def", 0},
        {"constant with a bad type", "$a(q, 1)\n", "unexpected character in typedef", 0},
        {"call name unreadable", "!A()\nA()\n#\n", "error in call", 1},
        {"blocks nested too deep", "!A()\n" + [] {
             // Opens a thousand blocks and closes none. The parser must stop at its own depth
             // limit, and no call of the unfinished nest is kept.
             std::string t;
             for (int i = 0; i < 1000; ++i)
                 t += "A() {";
             return t;
         }(), "block nesting too deep", 0},
        {"word too long", "!A()\nABCDEFGHIJKLMNOPQRSTUVWXYZ0123456()\n", "word limit exceeded", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Parsed p;
        Parse(r.text, p);
        // Any code but 0 will do; the message tells the errors apart.
        EXPECT_NE(p.error, 0);
        ASSERT_FALSE(p.messages.empty());
        EXPECT_EQ(p.messages.front(), r.message);
        EXPECT_EQ(Count(p.calls), r.callsBefore);
    }
}

TEST_F(ScriptTest, IncludesShareDeclarationsAndConstants)
{
    // The include works in both directions of time: its call is put into the list at the place of
    // the include, and its declaration and constant stay known afterwards. The order is Top,
    // Item("inner"), Item("from include").
    WriteText(m_dir / "inc.scr", "!Item(s)\n$name(s, \"from include\")\nItem(\"inner\")\n");
    Parsed p;
    Parse("!Top()\nTop()\n!include(\"inc.scr\")\nItem(name)\n", p);
    ASSERT_EQ(p.error, 0);
    ASSERT_EQ(Count(p.calls), 3u);
    EXPECT_EQ(p.calls->next->StringArg(0), "inner");
    EXPECT_EQ(p.calls->next->next->StringArg(0), "from include");
}

TEST_F(ScriptTest, SelfIncludeEndsWithAnError)
{
    Parsed p;
    // The file names itself, so parsing must give up with an error instead of going ever deeper.
    Parse("!include(\"test.scr\")\n", p);
    EXPECT_NE(p.error, 0);
}

TEST_F(ScriptTest, ReportErrorGivesTheCurrentLine)
{
    WriteText(m_dir / "t.scr", "first\r\nsecond line\r\n");
    CScript s((m_dir / "t.scr").c_str());
    // Nothing has been parsed yet, so the current line is the first one. It comes back without its
    // CR LF.
    EXPECT_EQ(s.ReportError("x %d", 1), "first");
}

// Pins the byte layout that Write produces, including nested blocks, by building the expected
// bytes by hand.
TEST_F(ScriptTest, WriteProducesTheCompactForm)
{
    Parsed p;
    Parse("!A(i, s)\nA(7, \"hi\") { A(1, \"\") }\n", p);
    ASSERT_EQ(p.error, 0);
    FILE* f = std::tmpfile();
    p.calls->Write(f);
    // A stream needs a repositioning call between writing and reading.
    std::rewind(f);
    Bytes got;
    // An int, not a char, so that EOF stays distinct from the byte 0xFF; the end marks in the
    // output consist of such bytes.
    int c;
    while ((c = std::fgetc(f)) != EOF)
        got.push_back(Bytes::value_type(c));
    std::fclose(f);
    // Four bytes with the lowest first, whatever the machine's own order: 0x10 becomes 10 00 00
    // 00.
    auto le = [](uint32_t v) {
        return Bytes{Bytes::value_type(v), Bytes::value_type(v >> 8), Bytes::value_type(v >> 16),
                     Bytes::value_type(v >> 24)};
    };
    Bytes want;
    auto add = [&](const Bytes& b) { want.insert(want.end(), b.begin(), b.end()); };
    // A call starts with 0x10, then the length of its name and the name in lower case, without a
    // terminator.
    add(le(0x10)); add(le(1)); add(ToBytes("a"));
    // An argument is a kind and its value: 0 and 7 for the integer, then 2, the length 2 and the
    // two bytes of "hi".
    add(le(0)); add(le(7)); add(le(2)); add(le(2)); add(ToBytes("hi"));
    // Stands between the arguments of the outer call and the calls of its block.
    add(le(0x20));
    add(le(0x10)); add(le(1)); add(ToBytes("a"));
    // The empty string is written as kind 2 with length 0 and no bytes after it.
    add(le(0)); add(le(1)); add(le(2)); add(le(0));
    add(le(0xFFFFFFFF)); // end of the block
    add(le(0xFFFFFFFF)); // end of the top list
    EXPECT_EQ(got, want);
}

} // namespace
