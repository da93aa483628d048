// Collation of CP1250 headwords.
#include "Collation31.h"

#include <array>
#include <string>

namespace Edition31 {

namespace {

// Capital and small letters of CP1250 above 0x7F that differ only in case.
constexpr std::pair<unsigned char, unsigned char> kCasePairs[] = {
    {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA3, 0xB3}, {0xA5, 0xB9},
    {0xAA, 0xBA}, {0xAF, 0xBF}, {0xBC, 0xBE},
};

unsigned char LowerByte(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c - 'A' + 'a');
    for (const auto& [upper, lower] : kCasePairs)
        if (c == upper)
            return lower;
    // 0xC0..0xDE map to 0xE0..0xFE, except the multiplication sign 0xD7.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 0x20);
    return c;
}

// Base letter and rank among the letters sharing it, for the Polish letters
// with diacritics (lower case).
struct CPolishLetter {
    unsigned char code;
    char base;
};
constexpr CPolishLetter kPolishLetters[] = {
    {0xB9, 'a'}, {0xE6, 'c'}, {0xEA, 'e'}, {0xB3, 'l'}, {0xF1, 'n'}, {0xF3, 'o'}, {0x9C, 's'}, {0x9F, 'z'}, {0xBF, 'z'},
};

// Weight of one lower-case byte: other characters (by code) < digits < letters.
int Weight(unsigned char c, bool polish)
{
    if (c >= 'a' && c <= 'z')
        return 1000 + (c - 'a') * 4;
    if (polish)
        for (const CPolishLetter& letter : kPolishLetters)
            if (c == letter.code)
                // Ź (0x9F) before Ż (0xBF): both after z.
                return 1000 + (letter.base - 'a') * 4 + (c == 0xBF ? 2 : 1);
    if (c >= '0' && c <= '9')
        return 500 + (c - '0');
    if (c >= 0x80)
        // Letters of other languages after the alphabet, by code.
        return 2000 + c;
    return c;
}

}  // namespace

CString LowerCase1250(const CString& text)
{
    std::string s = text.GetString();
    for (char& c : s)
        c = static_cast<char>(LowerByte(static_cast<unsigned char>(c)));
    return CString(s.c_str());
}

int CollateText(const CString& a, const CString& b, bool polish)
{
    const std::string x = LowerCase1250(a).GetString();
    const std::string y = LowerCase1250(b).GetString();
    const size_t n = std::min(x.size(), y.size());
    for (size_t i = 0; i < n; ++i) {
        const int wx = Weight(static_cast<unsigned char>(x[i]), polish);
        const int wy = Weight(static_cast<unsigned char>(y[i]), polish);
        if (wx != wy)
            return wx < wy ? -1 : 1;
    }
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return 0;
}

}  // namespace Edition31
