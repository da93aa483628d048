// Tests of the pattern automata: pattern language, matching, symbols and archive forms.
#include "Automaton.h"

#include "CArchive.h"
#include "CFile.h"
#include "StrException.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<int> Ends(const CAutomaton& a, const char* text) {
    // The starting -1 shows whether Match clears what the caller passed in: left there, it would
    // break both the check below and the comparison with the expected ends.
    std::vector<int> ends{-1};
    BOOL matched = a.Match(text, ends);
    EXPECT_EQ(matched != FALSE, !ends.empty()) << text;
    return ends;
}

// The ends are the lengths of all accepted prefixes, in rising order, with matching fixed at the
// start of the text. "[0-9]+" on "123x" gives 1, 2, 3; a 0 means that the empty prefix is
// accepted, and an empty list that nothing matches.
struct MatchRow {
    const char* name;
    const char* pattern;
    const char* text;
    std::vector<int> ends;
};

// The blank set of the tokenizer's tables: escaped space, TAB, LF and CR.
#define BLANK "[\\ \\\t\\\n\\\r]"

// Rules behind the less obvious rows: the bar takes just the one term before it but everything
// after it. So "([aA].[mM].|[pP].[mM].)" reads a, full stop, m, and then either a full stop or
// p.m., which is why "a.mp.m." matches with 7 and "p.m." does not. Braces make a part optional,
// and a full stop is a literal. Where two symbols accept the same character, the walk takes the
// one first in the pattern and does not go back: "[a-z]b|a" fails on "a" because the set has
// already taken it and b must follow.
const MatchRow kMatchRows[] = {
    {"digits run", "[0-9]+", "123x", {1, 2, 3}},
    {"digits on a letter", "[0-9]+", "x12", {}},
    {"roman with full stop", "([IVXLCDM])+.", "XII.", {4}},
    {"roman needs the full stop", "([IVXLCDM])+.", "XII", {}},
    {"roman two or more", "[IVXLCDM]([IVXLCDM])+", "XIV", {2, 3}},
    {"roman single letter", "[IVXLCDM]([IVXLCDM])+", "X", {}},
    {"optional decimals", "[0-9]+{.[0-9]+}", "3.14", {1, 3, 4}},
    {"full stop alone ends nothing", "[0-9]+{.[0-9]+}", "3.x", {1}},
    {"alternation takes one term: a.m.", "([aA].[mM].|[pP].[mM].)", "a.m.", {4}},
    {"alternation takes one term: p.m.", "([aA].[mM].|[pP].[mM].)", "p.m.", {}},
    {"alternation takes one term: a.mp.m.", "([aA].[mM].|[pP].[mM].)", "a.mp.m.", {7}},
    {"time with a.m.", "(([0-9][0-9])|[0-9]):([0-9][0-9]){" BLANK "*([aA].[mM].|[pP].[mM].)}", "12:30 a.m.", {5, 10}},
    {"time with p.m.", "(([0-9][0-9])|[0-9]):([0-9][0-9]){" BLANK "*([aA].[mM].|[pP].[mM].)}", "12:30 p.m.", {5}},
    {"time one hour digit", "(([0-9][0-9])|[0-9]):([0-9][0-9])", "1:30", {4}},
    {"literal run is one term", "ab|cd", "cd", {2}},
    {"postfix on last character", "ab+", "abbb", {2, 3, 4}},
    {"postfix not on the run", "ab+", "abab", {2}},
    {"star of a group", "(ab)*", "ababa", {0, 2, 4}},
    {"plus of a group", "(ab)+", "ababa", {2, 4}},
    {"nested repetition", "((a)+)*", "aa", {0, 1, 2}},
    {"empty right side", "a|", "a", {0, 1}},
    {"empty left side", "|a", "a", {0, 1}},
    {"alternation right side is the rest", "(x)a|bc", "xbc", {3}},
    {"alternation right side is the rest, left", "(x)a|bc", "xa", {2}},
    {"empty pattern on empty text", "", "", {0}},
    {"empty pattern on text", "", "abc", {0}},
    {"blanks only", "   ", "abc", {0}},
    {"optional on empty text", "{a}", "", {0}},
    {"empty group", "a()b", "ab", {2}},
    {"escaped blank", "a\\ b", "a b", {3}},
    {"blank is layout", "a b", "ab", {2}},
    {"backslash n is the letter n", "\\n", "n", {1}},
    {"backslash at the end ends the pattern", "a\\", "a", {1}},
    {"no wildcard", "a.c", "abc", {}},
    {"plain literals", "$%^?/:", "$%^?/:", {6}},
    {"set with bar gives line feed", "[/ | \\\\ ]", "\n", {1}},
    {"set with bar: slash", "[/ | \\\\ ]", "/", {1}},
    {"set with bar: backslash", "[/ | \\\\ ]", "\\", {1}},
    {"set with bar: no bar", "[/ | \\\\ ]", "|", {}},
    {"unescaped dash among last two is TAB", "[a-]", "\t", {1}},
    {"unescaped dash among last two: no dash", "[a-]", "-", {}},
    {"escaped members", "[\\-\\]]", "]", {1}},
    {"range high to low adds nothing", "[z-a]", "m", {}},
    {"empty set accepts nothing", "[]", "a", {}},
    {"empty complement accepts any byte", "~[]", "\xFF", {1}},
    {"complement excludes members", "~[0-9]", "5", {}},
    {"walk stops at the terminating zero", "(~[])*", "abc", {0, 1, 2, 3}},
    {"complement on empty text", "~[]", "", {}},
    {"first symbol wins", "a|[a-z]b", "ab", {1}},
    {"first symbol wins, other order", "[a-z]b|a", "a", {}},
    {"high bytes are literals", "\xB9\xE6+", "\xB9\xE6\xE6", {2, 3}},
    // Alternation inside an optional group: only the term before the bar is
    // the left operand, so set-led sequences alternate as a whole only when
    // grouped.
    {"literal runs alternate whole: am", "ab{(am|pm)}", "abam", {2, 4}},
    {"literal runs alternate whole: pm", "ab{(am|pm)}", "abpm", {2, 4}},
    {"grouped sets alternate whole: am", "ab{(([aA]m)|([pP]m))}", "abAm", {2, 4}},
    {"grouped sets alternate whole: pm", "ab{(([aA]m)|([pP]m))}", "abpm", {2, 4}},
    {"ungrouped: set then m", "ab{([aA]m|[pP]m)}", "abam", {2, 4}},
    {"ungrouped: set then second alternative", "ab{([aA]m|[pP]m)}", "abaPm", {2, 5}},
    {"ungrouped: second alternative alone is not an option", "ab{([aA]m|[pP]m)}", "abpm", {2}},
    {"ungrouped without option", "([aA]m|[pP]m)", "pm", {}},
    {"ungrouped three alternatives", "ab{([aA]m|[pP]m|q)}", "abapq", {2, 5}},
    {"option skipped", "ab{([aA]m|[pP]m)}", "ab", {2}},
};

} // namespace

TEST(Automaton, MatchTable) {
    for (const MatchRow& row : kMatchRows) {
        SCOPED_TRACE(row.name);
        CAutomaton a(row.pattern);
        EXPECT_EQ(Ends(a, row.text), row.ends);
        EXPECT_TRUE(a.IsDeterministic());
    }
}

// Null behaves as "", which "{x}" accepts with end 0. An automaton built without a pattern accepts
// nothing at all, unlike one built from the empty pattern, which gives 0 on any text in the table.
TEST(Automaton, NullTextIsEmpty) {
    CAutomaton a("{x}");
    EXPECT_EQ(Ends(a, nullptr), std::vector<int>{0});
    CAutomaton empty;
    EXPECT_EQ(Ends(empty, "x"), std::vector<int>{});
}

TEST(Automaton, BlanksAreLayout) {
    CIntString spaced("( \\( {\\+} [0-9\\-]+ \\) )");
    CIntString tight("(\\({\\+}[0-9\\-]+\\))");
    // The blanks are gone once the pattern is turned into codes, so both strings must already
    // agree here, before an automaton is built.
    EXPECT_EQ(spaced.GetCodes(), tight.GetCodes());
    CAutomaton a("( \\( {\\+} [0-9\\-]+ \\) )");
    CAutomaton b("(\\({\\+}[0-9\\-]+\\))");
    for (const char* text : {"(+48-22)", "(22)", "()", "(+)"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Ends(a, text), Ends(b, text));
    }
    // A fixed value is needed besides the comparison, which would also hold if both automata
    // matched nothing. The whole text has 8 characters.
    EXPECT_EQ(Ends(a, "(+48-22)"), std::vector<int>{8});
}

TEST(Automaton, SymbolTableInOrderOfFirstUse) {
    // Sets listing the same members in another order are one symbol; a
    // character and a one-member set are two.
    CAutomaton a("[ab]x[ba][x]x");
    // The three symbols are the set of a and b, the character x and the set holding only x; "[ba]"
    // reuses the first and the final x the second.
    ASSERT_EQ(a.GetSymbolCount(), 3);
    EXPECT_TRUE(a.GetSymbol(0)->IsKindOf(RUNTIME_CLASS(CSetSymbol)));
    EXPECT_TRUE(a.GetSymbol(1)->IsKindOf(RUNTIME_CLASS(CCharSymbol)));
    EXPECT_TRUE(a.GetSymbol(2)->IsKindOf(RUNTIME_CLASS(CSetSymbol)));
    // The fourth character can be taken only by the set "[x]", so the character symbol for x,
    // though earlier in the table, does not get in its way.
    EXPECT_EQ(Ends(a, "axbxx"), std::vector<int>{5});
}

TEST(Automaton, SetSymbolOperations) {
    CSetSymbol s;
    s.Add('b');
    s.Add('a');
    s.Add('b');
    // Members are kept sorted and without repeats, which lets sets be compared whatever the order
    // of adding.
    EXPECT_EQ(s.GetMembers(), (std::vector<BYTE>{'a', 'b'}));
    // Adds six members, 250 to 255, to the two present. The upper end is the largest byte, where a
    // loop counting in a BYTE up to and including 255 would wrap round and not end.
    s.AddRange(250, 255);
    EXPECT_EQ(s.GetCount(), 8);
    EXPECT_TRUE(s.Accepts(255));
    s.AddRange('z', 'x');
    EXPECT_EQ(s.GetCount(), 8);

    CSetSymbol high;
    high.Add(255);
    // The complement is taken within 1 to 255: leaving out 255 gives 254 members, 1 to 254. Zero
    // stays out because it ends the text, so that even a complemented set cannot step past the
    // end.
    high.Complement();
    ASSERT_EQ(high.GetCount(), 254);
    EXPECT_EQ(high.GetMembers().front(), 1);
    EXPECT_EQ(high.GetMembers().back(), 254);
    EXPECT_FALSE(high.Accepts(0));

    CSetSymbol other;
    other.Add('b');
    other.Add('a');
    CSetSymbol prefix;
    prefix.Add('a');
    // Here {a} agrees with {a, b} in all the members it has, so a comparison that stopped at the
    // shorter list would wrongly call them equal.
    EXPECT_FALSE(prefix.IsEqual(&other));
    prefix.Add('b');
    EXPECT_TRUE(prefix.IsEqual(&other));
    CCharSymbol ch('a');
    EXPECT_FALSE(ch.IsEqual(&prefix));
    EXPECT_EQ(CCharSymbol().GetChar(), 255);
}

TEST(Automaton, OtherSymbols) {
    // Both ends of a range belong to it. Equality needs the same two ends, so 'c' to 'g' differs
    // from 'c' to 'f' even though it covers it.
    CRangeSymbol r('c', 'f');
    EXPECT_TRUE(r.Accepts('c'));
    EXPECT_TRUE(r.Accepts('f'));
    EXPECT_FALSE(r.Accepts('g'));
    CRangeSymbol same('c', 'f');
    CRangeSymbol wider('c', 'g');
    EXPECT_TRUE(r.IsEqual(&same));
    EXPECT_FALSE(r.IsEqual(&wider));
    // The base class itself accepts any byte, zero included, unlike a complemented set.
    CSymbol any;
    EXPECT_TRUE(any.Accepts(0));
    EXPECT_TRUE(any.IsEqual(&any));
    EXPECT_FALSE(any.IsEqual(&r));
}

// FirstTerm cuts off the leading term that the compiler handles as a unit: a literal run, a set or
// a bracketed group, together with its postfix operator. Brackets of the same kind are counted, so
// "(a(b)c)*d" gives "(a(b)c)*", but a "(" inside a set does not open a group. When no complete
// term stands at the front, the result is empty.
TEST(Automaton, IntStringTerms) {
    struct Row {
        const char* name;
        const char* pattern;
        const char* term; // as ToString gives it
    };
    const Row rows[] = {
        {"literal run with postfix", "ab+c", "ab+"},
        {"literal run", "abc(d)", "abc"},
        {"group with postfix", "(a(b)c)*d", "(a(b)c)*"},
        {"set counts only its brackets", "[(]x", "[(]"},
        {"complement", "~[a]+b", "~[a]+"},
        {"option", "{a{b}}c", "{a{b}}"},
        {"unclosed group", "(ab", ""},
        {"leading operator", ")a", ""},
        {"tilde without set", "~a", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CIntString s(row.pattern);
        EXPECT_EQ(s.FirstTerm().ToString(), CString(row.term));
    }
    CIntString s("a\\(b");
    // The four characters shrink to three codes, because the backslash joins the bracket after it.
    // The code still compares equal to '(' but remains known as a literal, so ToString and the
    // parts cut by Left and Mid write the backslash again.
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s[1], '(');
    EXPECT_EQ(s.ToString(), CString("a\\(b"));
    EXPECT_EQ(s.Left(2).ToString(), CString("a\\("));
    EXPECT_EQ(s.Mid(1).ToString(), CString("\\(b"));
    EXPECT_EQ(s.Mid(9).GetLength(), 0);
    // Null and empty are separate states: a string built without a pattern is null and not empty,
    // while one built from "" is empty.
    EXPECT_TRUE(CIntString().IsNull());
    EXPECT_FALSE(CIntString().IsEmpty());
    EXPECT_TRUE(CIntString("").IsEmpty());
    EXPECT_EQ(CIntString("a-~ ").ToString(), CString("a-~"));
}

// Covers stray closing brackets, operators with nothing before them, a second postfix on one term,
// unclosed groups and a tilde without a set. An empty side of a bar is allowed, as "a|" in the
// match table shows, so "a|)" fails for its bracket.
TEST(Automaton, MalformedPatternsThrow) {
    const char* patterns[] = {")",   "a)",   "]",   "}",  "+",   "*a", "-",    "a++",  "(a)+*",
                              "(ab", "[ab", "{ab", "~a", "~",   "a~b", "a|)", "((a)", "x]y"};
    for (const char* p : patterns) {
        SCOPED_TRACE(p);
        try {
            CAutomaton a(p);
            ADD_FAILURE() << "compiled";
        } catch (CStrException* e) {
            // The message must quote the pattern, so that a reader can tell which of many patterns
            // was rejected.
            EXPECT_NE(e->GetMessage().Find(p), -1) << e->GetMessage().GetString();
            e->Delete();
        }
    }
}

// Nesting has a limit somewhere between 100 and 1000 levels; beyond it the compiler must throw a
// CStrException instead of using up the stack.
TEST(Automaton, NestingDepth) {
    auto nested = [](int depth) { return std::string(depth, '(') + "a" + std::string(depth, ')'); };
    CAutomaton ok(nested(100).c_str());
    EXPECT_EQ(Ends(ok, "a"), std::vector<int>{1});
    try {
        CAutomaton a(nested(1000).c_str());
        ADD_FAILURE() << "compiled";
    } catch (CStrException* e) {
        e->Delete();
    }
}

namespace {

std::vector<BYTE> Store(CObject* obj) {
    // The archive lives in an inner block so that it is closed and destroyed before Detach takes
    // the buffer; bytes it still held back would otherwise be missing.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(obj);
        ar.Close();
    }
    return file.Detach();
}

// Loads one object of the class; null when the archive is refused.
template <class T>
std::unique_ptr<T> Load(const std::vector<BYTE>& bytes, const CRuntimeClass* cls, bool* refused = nullptr) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    // Any archive or engine exception is turned into a null result, with the flag set for callers
    // that must know an exception was the cause.
    try {
        std::unique_ptr<T> obj(static_cast<T*>(ar.ReadObject(cls)));
        if (refused)
            *refused = false;
        return obj;
    } catch (CException* e) {
        e->Delete();
        if (refused)
            *refused = true;
        return nullptr;
    }
}

// The patterns cover options, alternation, complement, repetition and the empty pattern.
// "a|[a-z]b" is there because its result depends on the order of symbols, which loading has to
// preserve.
const char* const kRoundTripPatterns[] = {
    "[0-9]+{.[0-9]+}",
    "([aA].[mM].|[pP].[mM].)",
    "a|[a-z]b",
    "~[ab]*(x)+{y|z}",
    "",
};

const char* const kTexts[] = {"", "3.14", "a.m.", "a.mp.m.", "ab", "cb", "qqxxy", "xz", "a", "abc"};

} // namespace

TEST(AutomatonArchive, RoundTrip) {
    for (const char* pattern : kRoundTripPatterns) {
        SCOPED_TRACE(pattern);
        CAutomaton a(pattern);
        std::vector<BYTE> bytes = Store(&a);
        // Starts as true, so the check below passes only if Load really finished and cleared it.
        bool refused = true;
        std::unique_ptr<CAutomaton> b = Load<CAutomaton>(bytes, RUNTIME_CLASS(CAutomaton), &refused);
        ASSERT_FALSE(refused);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->GetStateCount(), a.GetStateCount());
        // Must stop the test on a difference, since the loop uses the count of a to index the
        // symbols of b.
        ASSERT_EQ(b->GetSymbolCount(), a.GetSymbolCount());
        for (int i = 0; i < a.GetSymbolCount(); ++i)
            EXPECT_TRUE(a.GetSymbol(i)->IsEqual(b->GetSymbol(i)));
        EXPECT_TRUE(b->IsDeterministic());
        for (const char* text : kTexts) {
            SCOPED_TRACE(text);
            EXPECT_EQ(Ends(*b, text), Ends(a, text));
        }
        // Stored again, the loaded automaton gives the same bytes.
        EXPECT_EQ(Store(b.get()), bytes);
    }
}

TEST(AutomatonArchive, ObjectsRoundTrip) {
    CIntString codes("(a|\\b)*");
    std::unique_ptr<CIntString> codes2 = Load<CIntString>(Store(&codes), RUNTIME_CLASS(CIntString));
    ASSERT_TRUE(codes2);
    EXPECT_EQ(codes2->GetCodes(), codes.GetCodes());

    CRangeSymbol range('0', '9');
    // The load asks for the base class, yet a range must come back: the class stored with the
    // object decides what is created. Comparing with IsEqual shows it, as a plain symbol would not
    // equal the range.
    std::unique_ptr<CSymbol> range2 = Load<CSymbol>(Store(&range), RUNTIME_CLASS(CSymbol));
    ASSERT_TRUE(range2);
    EXPECT_TRUE(range2->IsEqual(&range));

    CSymbol any;
    std::unique_ptr<CSymbol> any2 = Load<CSymbol>(Store(&any), RUNTIME_CLASS(CSymbol));
    ASSERT_TRUE(any2);
    EXPECT_TRUE(any2->IsEqual(&any));
}

TEST(AutomatonArchive, LongChainRoundTrip) {
    // A run of 2990 characters gives a chain of states that lies just inside the nesting limit of
    // the archive; the last test, with 3100, lies outside it.
    std::string pattern(2990, 'a');
    CAutomaton a(pattern.c_str());
    std::unique_ptr<CAutomaton> b = Load<CAutomaton>(Store(&a), RUNTIME_CLASS(CAutomaton));
    ASSERT_TRUE(b);
    EXPECT_EQ(Ends(*b, pattern.c_str()), std::vector<int>{2990});
}

// Tries every proper prefix of the archive, from no bytes up to all but the last. Each must end in
// an exception that Load catches, not in a half-built automaton.
TEST(AutomatonArchive, TruncatedArchivesAreRefused) {
    CAutomaton a("~[ab]*(x)+{y|z}");
    std::vector<BYTE> bytes = Store(&a);
    for (size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        bool refused = false;
        EXPECT_FALSE(Load<CAutomaton>(cut, RUNTIME_CLASS(CAutomaton), &refused));
        EXPECT_TRUE(refused);
    }
}

// Replaces one byte at a time with each of four values. Some of these archives may still load,
// with another meaning, so no result is compared; the test asks only that loading and matching
// come to an end without a crash.
TEST(AutomatonArchive, DamagedBytesNeverCrash) {
    CAutomaton a("[0-9]+{.[0-9]+}|x");
    std::vector<BYTE> bytes = Store(&a);
    for (size_t i = 0; i < bytes.size(); ++i)
        for (BYTE value : {BYTE(0x00), BYTE(0x01), BYTE(0x7F), BYTE(0xFF)}) {
            SCOPED_TRACE(i);
            std::vector<BYTE> damaged = bytes;
            damaged[i] = value;
            std::unique_ptr<CAutomaton> b = Load<CAutomaton>(damaged, RUNTIME_CLASS(CAutomaton));
            if (b) {
                std::vector<int> ends;
                b->Match("12.5x", ends);
                b->Match("", ends);
            }
        }
}

TEST(AutomatonArchive, HugeCountIsRefused) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // An empty set is used because no members follow its count, which puts the count at the
        // very end of the archive.
        CSetSymbol set;
        ar.WriteObject(&set);
        ar.Close();
    }
    std::vector<BYTE> bytes = file.Detach();
    // The member count is the last four bytes.
    ASSERT_GE(bytes.size(), 4u);
    // Sets the count to 0x7F7F7F7F, which is 2139062143 members with no data behind them. The load
    // has to fail on that rather than try to make room for them all.
    for (size_t i = bytes.size() - 4; i < bytes.size(); ++i)
        bytes[i] = 0x7F;
    bool refused = false;
    EXPECT_FALSE(Load<CSymbol>(bytes, RUNTIME_CLASS(CSymbol), &refused));
    EXPECT_TRUE(refused);
}

TEST(AutomatonArchive, ChainBeyondTheNestingLimitIsRefused) {
    std::string pattern(3100, 'a');
    // Built outside the try block because compiling so long a run is expected to work; only
    // storing it goes too deep.
    CAutomaton a(pattern.c_str());
    try {
        // Only a CArchiveException is caught, so an exception of another kind would leave the test
        // and fail it.
        Store(&a);
        ADD_FAILURE() << "stored";
    } catch (CArchiveException* e) {
        e->Delete();
    }
}
