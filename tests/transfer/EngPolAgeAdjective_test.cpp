// Tests of the Polish age and duration adjectives made from "N-unit-old".
#include "EngPolAgeAdjective.h"

#include "CategoryIds.h"

#include <gtest/gtest.h>

namespace {

// PolishStem gives the adjective without its case ending, and an empty string when the input can't
// be read as number, unit and "old". Digits stay as they are with a hyphen, so "28-year-old" gives
// "28-letn", while a number word fuses with the unit: "five" turns into "pięcio" and "week" into
// "tygodniow". The rejected rows break the pattern at different points: the last word, the unit,
// the number word or the count of parts.
TEST(AgeAdjective, StemOfTheEnglishWord) {
    const struct {
        const char* name;
        const char* english;
        const char* stem;  // "" for no such word
    } rows[] = {
        {"digits and years", "28-year-old", "28-letn"},
        {"capitals and a plural unit", "3-Months-Old", "3-miesięczn"},
        {"a number word joins its combining form", "five-week-old", "pięciotygodniow"},
        {"hours", "48-hour-old", "48-godzinn"},
        {"not old", "28-year-long", ""},
        {"an unknown unit", "28-decade-old", ""},
        {"an unknown number word", "many-year-old", ""},
        {"too few parts", "year-old", ""},
    };
    for (const auto& row : rows) {
        // The trace lasts to the end of the loop body, so a failed check names its row, and the
        // later rows still run.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EngPolAge::PolishStem(row.english), row.stem);
    }
}

// Inflect picks the ending by case, number and gender, and by how the stem ends. Stems in "letn"
// are soft and take -i forms ("28-letniego"), the others here are hard and take -y forms
// ("pięciotygodniowego"). Case 0 is read as the nominative.
TEST(AgeAdjective, EndingOfTheAgreement) {
    const struct {
        const char* name;
        const char* stem;
        int caseValue;
        int number;
        int gender;
        const char* word;
    } rows[] = {
        {"soft masculine nominative", "28-letn", ID_F_NOM, ID_F_SING, ID_F_MASC, "28-letni"},
        {"soft masculine genitive", "28-letn", ID_F_GEN, ID_F_SING, ID_F_MASC, "28-letniego"},
        {"soft masculine instrumental", "28-letn", ID_F_INSTR, ID_F_SING, ID_F_MASC, "28-letnim"},
        {"soft feminine nominative", "28-letn", ID_F_NOM, ID_F_SING, ID_F_FEM, "28-letnia"},
        {"soft feminine accusative", "28-letn", ID_F_ACC, ID_F_SING, ID_F_FEM, "28-letnią"},
        {"soft feminine dative", "28-letn", ID_F_DAT, ID_F_SING, ID_F_FEM, "28-letniej"},
        {"soft neuter accusative", "5-letn", ID_F_ACC, ID_F_SING, ID_F_NEUT, "5-letnie"},
        {"soft plural genitive", "28-letn", ID_F_GEN, ID_F_PLURAL, ID_F_FEM, "28-letnich"},
        {"soft plural instrumental", "28-letn", ID_F_INSTR, ID_F_PLURAL, ID_F_FEM, "28-letnimi"},
        {"soft plural nominative of things", "28-letn", ID_F_NOM, ID_F_PLURAL, ID_F_FEM, "28-letnie"},
        {"hard masculine nominative", "pięciotygodniow", ID_F_NOM, ID_F_SING, ID_F_MASC, "pięciotygodniowy"},
        {"hard masculine genitive", "pięciotygodniow", ID_F_GEN, ID_F_SING, ID_F_MASC, "pięciotygodniowego"},
        {"hard feminine instrumental", "3-miesięczn", ID_F_INSTR, ID_F_SING, ID_F_FEM, "3-miesięczną"},
        {"hard plural locative", "3-miesięczn", ID_F_LOC, ID_F_PLURAL, ID_F_NEUT, "3-miesięcznych"},
        {"no case is the nominative", "28-letn", 0, ID_F_SING, ID_F_MASC, "28-letni"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Case, number and gender are plain ints, so a swapped pair would still compile; keep the
        // order of the row fields.
        EXPECT_EQ(EngPolAge::Inflect(row.stem, row.caseValue, row.number, row.gender), row.word);
    }
}

} // namespace
