// CString and CStringArray operations.
#include "CString.h"
#include "CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(CString, SubstringsClampLikeTheClassLibrary) {
    CString s("abcdef");
    EXPECT_EQ(s.Mid(2), CString("cdef"));
    EXPECT_EQ(s.Mid(2, 2), CString("cd"));
    EXPECT_EQ(s.Mid(10), CString(""));
    // A negative start moves to 0 but the count stays 2, giving "ab"; it is not shortened by the
    // three missing positions.
    EXPECT_EQ(s.Mid(-3, 2), CString("ab"));
    EXPECT_EQ(s.Left(10), CString("abcdef"));
    EXPECT_EQ(s.Left(-1), CString(""));
    EXPECT_EQ(s.Right(2), CString("ef"));
    EXPECT_EQ(s.Right(99), CString("abcdef"));
}

TEST(CString, FindReplaceRemove) {
    CString s("a-b-c");
    EXPECT_EQ(s.Find('-'), 1);
    // The search starts at index 2, but the result still counts from the start of the string.
    EXPECT_EQ(s.Find('-', 2), 3);
    EXPECT_EQ(s.Find('-', 99), -1);
    EXPECT_EQ(s.Find("b-c"), 2);
    EXPECT_EQ(s.Find("zz"), -1);
    EXPECT_EQ(s.ReverseFind('-'), 3);
    // The order within the set does not matter: b at 2 comes before c at 4.
    EXPECT_EQ(s.FindOneOf("cb"), 2);
    // Returns the number of replacements, and inserted text is not searched again, or "--" would
    // never stop growing.
    EXPECT_EQ(s.Replace("-", "--"), 2);
    EXPECT_EQ(s, CString("a--b--c"));
    EXPECT_EQ(s.Replace('-', '+'), 4);
    EXPECT_EQ(s.Remove('+'), 4);
    EXPECT_EQ(s, CString("abc"));
    // "abc" becomes "aXYbc", then loses its first character.
    s.Insert(1, "XY");
    s.Delete(0, 1);
    EXPECT_EQ(s, CString("XYbc"));
}

TEST(CString, TrimAndTokenize) {
    CString s("  \tword \n");
    EXPECT_EQ(CString(s).Trim(), CString("word"));
    EXPECT_EQ(CString(s).TrimLeft(), CString("word \n"));
    EXPECT_EQ(CString("xxaxx").Trim('x'), CString("a"));
    EXPECT_EQ(CString(".,a,.").Trim(".,"), CString("a"));

    CString list("one, two,,three");
    int pos = 0;
    std::vector<std::string> got;
    // The loop ends on pos turning negative, not on the token. The delimiters are a set and runs
    // of them are skipped, so "two,,three" yields no empty token.
    for (CString t = list.Tokenize(", ", pos); pos >= 0; t = list.Tokenize(", ", pos)) got.push_back(t.str());
    EXPECT_EQ(got, (std::vector<std::string>{"one", "two", "three"}));
}

TEST(CString, CaseMappingUsesCodePage1250) {
    // These letters lie outside ASCII, so a mapping of A to Z alone would leave them unchanged.
    CString s(CP1250("ZAŻÓŁĆ GĘŚLĄ JAŹŃ"));
    s.MakeLower();
    EXPECT_EQ(s, CString(CP1250("zażółć gęślą jaźń")));
    s.MakeUpper();
    EXPECT_EQ(s, CString(CP1250("ZAŻÓŁĆ GĘŚLĄ JAŹŃ")));
    EXPECT_EQ(CString(CP1250("Łódź")).CompareNoCase(CP1250("łÓDŹ")), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
}

TEST(CString, ComparisonsAreByteWiseUnsigned) {
    EXPECT_LT(CString("a"), CString("b"));
    // As an unsigned byte 0xB9 is 185, above 'z' at 122; as a signed char it would be -71 and sort
    // first.
    EXPECT_LT(CString("z"), CString("\xB9"));  // bytes above 0x7F sort after ASCII
    EXPECT_TRUE(CString("x") == "x");
    EXPECT_EQ(CString("b").Compare("a"), 1);
}

TEST(CString, FormatAndBuffers) {
    CString s;
    s.Format("%s=%d", "n", 42);
    EXPECT_EQ(s, CString("n=42"));
    // Width 5 counts the point, so 2.5 is padded to 002.5.
    s.AppendFormat(" %05.1f", 2.5);
    EXPECT_EQ(s, CString("n=42 002.5"));
    CString big;
    big.Format("%s", std::string(5000, 'a').c_str());
    EXPECT_EQ(big.GetLength(), 5000);
    // Either side of the length that fits the first formatting buffer.
    for (size_t length : {510u, 511u, 512u, 513u}) {
        SCOPED_TRACE(length);
        // One character short, so the 'y' completes the length and a cut of even one byte shows.
        const std::string text(length - 1, 'x');
        big.Format("%s%c", text.c_str(), 'y');
        EXPECT_EQ(big.str(), text + "y");
    }
    // A NUL written by %c stays in the text.
    big.Format("a%cb", 0);
    // The explicit length 3 is needed, as a plain literal would end at the NUL.
    EXPECT_EQ(big.str(), std::string("a\0b", 3));

    CString b;
    char* p = b.GetBuffer(10);
    std::snprintf(p, 10, "abc");
    // Writing through the pointer bypasses the stored length; this call sets it again from the
    // terminating NUL, here 3.
    b.ReleaseBuffer();
    EXPECT_EQ(b, CString("abc"));
    EXPECT_EQ(b.GetLength(), 3);
}

TEST(CStringArray, EditOperations) {
    CStringArray a;
    a.Add("a");
    a.Add("c");
    a.InsertAt(1, "b");
    // The array holds three items, so index 4 grows it to five and leaves index 3 empty.
    a.SetAtGrow(4, "e");
    EXPECT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a[1], CString("b"));
    EXPECT_TRUE(a[3].IsEmpty());
    // Only two items remain from index 3, so the count of 10 is cut to 2.
    a.RemoveAt(3, 10);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a.GetAt(2), CString("c"));
}

}  // namespace
