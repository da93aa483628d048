// Tests of the English ordinals of the Roman numerals of Polish centuries.
#include "PolishDatePass.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds Roman numerals to RomanOrdinal and compares the English ordinal it gives. XIX, for
// instance, is 10 + 9 and takes th, while XXI ends in one and takes st. Input that is no accepted
// numeral, the empty string included, gives an empty result.
TEST(PolishDatePass, RomanNumeralsOfCenturiesAsEnglishOrdinals) {
    const struct {
        const char* name;
        const char* numeral;
        const char* ordinal;  // "" for no numeral
    } rows[] = {
        {"a subtracted unit", "XIX", "19th"},
        {"tens alone", "XX", "20th"},
        {"one after tens takes st", "XXI", "21st"},
        {"two takes nd", "II", "2nd"},
        {"three takes rd", "III", "3rd"},
        {"the teens take th", "XII", "12th"},
        {"a subtracted ten", "XC", "90th"},
        {"a letter that is no numeral", "XIA", ""},
        {"a numeral written the wrong way", "IIX", ""},
        {"lower case is a word, not a numeral", "xix", ""},
        {"one hundred is past any century written so", "C", ""},
        {"nothing", "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Wrapping the result in std::string makes this a comparison of text, not of addresses.
        EXPECT_EQ(std::string(RomanOrdinal(row.numeral)), row.ordinal);
    }
}

} // namespace
