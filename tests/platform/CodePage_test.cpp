// Code-page conversions.
#include "CodePage.h"

#include <gtest/gtest.h>

namespace {
using platform::CodePage;

// Each character of the sample, spaces included, exists in code page 1250, so the encoded text has
// one byte per UTF-16 unit. The three spot values pin real table positions, because a round trip
// alone would still pass if both directions shared the same wrong table.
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
    // Byte 0xB3 is a superscript three in 1252 but the Polish ł in 1250, so this pair shows that
    // the page argument reaches the decoder.
    EXPECT_EQ(platform::ToUtf8("\xB3", CodePage::Cp1252), "³");
    EXPECT_EQ(platform::ToUtf8("\xB3", CodePage::Cp1250), "ł");
    EXPECT_EQ(platform::ToUtf8("\x80"), "€");
}

TEST(CodePage, CharactersTheCodePageLacksComeBackIntact) {
    // Each goes into engine text as a mark and comes back as it was, through
    // UTF-8 and UTF-16 alike.
    struct Row {
        const char* name;
        const char* utf8;
    } rows[] = {
        {"letter inside a word", "Muñoz"},
        {"Portuguese name", "São Paulo"},
        {"Cyrillic", "привет"},
        {"emoji outside the 16-bit range", "ok 😀!"},
        {"Greek letter", "π = 3.14"},
        {"Chinese", "東京"},
        {"minus sign", "−5"},
        {"pound sign", "£5"},
        {"arrow beside the euro", "a€b→c"},
        {"undefined bytes' own code points", "\u0081\u0083\u0098"},
        {"Polish letters stay single bytes", "zażółć"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string cp = platform::FromUtf8(row.utf8);
        // Three routes must agree: bytes back to UTF-8, bytes through UTF-16 to UTF-8, and a
        // direct encoding from UTF-16 that gives the same bytes as the one from UTF-8.
        EXPECT_EQ(platform::ToUtf8(cp), row.utf8);
        EXPECT_EQ(platform::Utf16ToUtf8(platform::ToUtf16(cp)), row.utf8);
        EXPECT_EQ(platform::FromUtf16(platform::Utf8ToUtf16(row.utf8)), cp);
    }
    // Six letters give six bytes, although their UTF-8 form has ten; a mark for any of them would
    // add five.
    EXPECT_EQ(platform::FromUtf8("zażółć").size(), 6u);
    // U+00A3, a sign: base-3 digits 20001; "ñ" (U+00F1), a letter: 22221.
    EXPECT_EQ(platform::FromUtf8("£"), "\x83\x98\x88\x88\x88\x90");
    // 0xF1 is 241 = 2*81 + 2*27 + 2*9 + 2*3 + 1, hence 22221. In these two marks digit 0 is byte
    // 0x88, 1 is 0x90 and 2 is 0x98, after the start byte 0x83 for the sign or 0x81 for the
    // letter.
    EXPECT_EQ(platform::FromUtf8("ñ"), "\x81\x98\x98\x98\x98\x90");
    // One start byte and five digits make six; a character that the page holds counts as one.
    EXPECT_EQ(platform::EngineLength(U'£'), 6);
    EXPECT_EQ(platform::EngineLength(U'ł'), 1);
    // Invalid UTF-8 bytes are kept as they are; a start byte without digits
    // is no mark.
    EXPECT_EQ(platform::FromUtf8("\xC3("), std::string("\xC3("));
    // The x is no digit, so 0x81 stands alone and decodes to its own code point.
    EXPECT_EQ(platform::ToUtf8("\x81x"), "\u0081x");
    // Code page 1252 has no marks.
    EXPECT_EQ(platform::FromUtf16(u"→", CodePage::Cp1252), "?");
    // The emoji takes two UTF-16 units, which must be joined into one code point before UTF-8 is
    // written.
    EXPECT_EQ(platform::Utf16ToUtf8(platform::Utf8ToUtf16("😀ż")), "😀ż");
}

TEST(CodePage, CodePointsFindTheirBytes) {
    struct Row {
        const char* name;
        char32_t c;
        CodePage cp;
        // The expected byte, or -1 when the page has no byte for the code point.
        int byte;
    } rows[] = {
        {"ASCII", U'a', CodePage::Cp1250, 'a'},
        {"Polish letter", U'\u0142', CodePage::Cp1250, 0xB3},
        {"Polish letter outside 1252", U'\u0142', CodePage::Cp1252, -1},
        {"letter of 1252 only", U'\u00E8', CodePage::Cp1252, 0xE8},
        {"euro in both", U'\u20AC', CodePage::Cp1250, 0x80},
        {"undefined byte keeps its value", U'\u0081', CodePage::Cp1250, 0x81},
        {"Cyrillic", U'\u0416', CodePage::Cp1250, -1},
        {"beyond the 16-bit range", U'\U0001F600', CodePage::Cp1250, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::CodePointToByte(row.c, row.cp), row.byte);
    }
    // Every byte comes back from the code point it decodes to.
    for (CodePage cp : {CodePage::Cp1250, CodePage::Cp1252})
        for (int b = 0; b < 256; ++b)
            EXPECT_EQ(platform::CodePointToByte(platform::ByteToCodePoint(static_cast<unsigned char>(b), cp), cp), b)
                << b;
}

TEST(CodePage, LiteralHelperIsStable) {
    const char* a = CP1250("Błąd");
    const char* b = CP1250("Błąd");
    // This compares addresses, not text: two calls with equal literals must give the same pointer.
    EXPECT_EQ(a, b);
    // The literal is split before the d because a hex escape takes in every hex digit that follows
    // it.
    EXPECT_STREQ(a, "B\xB3\xB9" "d");
}

}  // namespace
