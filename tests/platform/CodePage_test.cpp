// Code-page conversions.
#include "CodePage.h"

#include <gtest/gtest.h>

namespace {
using platform::CodePage;

TEST(CodePage, PolishLettersRoundTrip) {
    const std::string utf8 = "Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ";
    std::string cp = platform::FromUtf8(utf8);
    EXPECT_EQ(cp.size(), std::u16string(platform::Utf8ToUtf16(utf8)).size());
    EXPECT_EQ(static_cast<unsigned char>(platform::FromUtf8("ł")[0]), 0xB3);
    EXPECT_EQ(static_cast<unsigned char>(platform::FromUtf8("ą")[0]), 0xB9);
    EXPECT_EQ(static_cast<unsigned char>(platform::FromUtf8("Ś")[0]), 0x8C);
    EXPECT_EQ(platform::ToUtf8(cp), utf8);
    EXPECT_EQ(platform::FromUtf16(platform::ToUtf16(cp)), cp);
}

TEST(CodePage, Code1252DiffersFrom1250) {
    EXPECT_EQ(platform::ToUtf8("\xE9", CodePage::Cp1252), "é");
    EXPECT_EQ(platform::ToUtf8("\xB3", CodePage::Cp1252), "³");
    EXPECT_EQ(platform::ToUtf8("\xB3", CodePage::Cp1250), "ł");
    EXPECT_EQ(platform::ToUtf8("\x80"), "€");
}

TEST(CodePage, UnmappableCharactersPassThrough) {
    // A character the code page has no byte for is kept as it was.
    EXPECT_EQ(platform::FromUtf8("a€b→c"), std::string("a\x80" "b→c"));
    // Invalid UTF-8 bytes are kept too.
    EXPECT_EQ(platform::FromUtf8("\xC3("), std::string("\xC3("));
    EXPECT_EQ(platform::FromUtf16(u"→"), "?");
    EXPECT_EQ(platform::Utf16ToUtf8(platform::Utf8ToUtf16("😀ż")), "😀ż");
}

TEST(CodePage, LiteralHelperIsStable) {
    const char* a = CP1250("Błąd");
    const char* b = CP1250("Błąd");
    EXPECT_EQ(a, b);
    EXPECT_STREQ(a, "B\xB3\xB9" "d");
}

}  // namespace
