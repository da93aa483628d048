// Foreign names unknown to the Polish lexicon: the base form their Polish
// ending gives in the context of the word before them.
#include "PolForeignNames.h"
#include "CategoryIds.h"
#include "CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Context = PolNameContext;

// The ending comes off, and the base's own is put back where it was lost: "Shizuoce" loses -ce and
// gains -ka, "Obamą" gets its -a. "Felipego" loses only -go, since the e belongs to the base, and
// "Diego" keeps its form, as cutting -ego would leave just "Di".
TEST(PolForeignNames, TheEndingGivesTheBaseWhereTheContextAllowsIt) {
    const std::vector<int> genitive = {ID_F_GEN};
    // Accusative and locative together mark a preposition of place. An -a after it is left alone,
    // while after one with the accusative only it is cut, so the whole list counts and not the
    // mere presence of the accusative.
    const std::vector<int> placeCases = {ID_F_ACC, ID_F_LOC};
    const std::vector<int> accusative = {ID_F_ACC};
    const struct {
        const char* name;
        const char* word;  // UTF-8
        // Decides between readings of the same word: "Stanforda" keeps its form with no context
        // and gives "Stanford" after a noun.
        Context before;
        // Filled only in rows whose context is a preposition; the others pass an empty list.
        std::vector<int> prepositionCases;
        const char* base;  // UTF-8, empty: the word keeps its form
        // The cases the ending can stand for, in the order the result lists them, as the vectors
        // are compared element by element.
        std::vector<int> cases;
    } rows[] = {
        {"the dative in -owi", "Romneyowi", Context::None, {}, "Romney", {ID_F_DAT}},
        {"the instrumental in -em", "Velociraptorem", Context::None, {}, "Velociraptor", {ID_F_INSTR}},
        {"-ego after a base in -e", "Felipego", Context::None, {}, "Felipe", {ID_F_GEN, ID_F_ACC}},
        {"-ego after a base in -i", "Berlusconiego", Context::None, {}, "Berlusconi", {ID_F_GEN, ID_F_ACC}},
        {"a stem too short for -ego is a base", "Diego", Context::None, {}, "", {}},
        {"the instrumental of a base in -a", "Obamą", Context::None, {}, "Obama", {ID_F_INSTR}},
        {"the accusative of a base in -a", "Obamę", Context::None, {}, "Obama", {ID_F_ACC}},
        {"an ending after an apostrophe", "Kennedy'ego", Context::None, {}, "Kennedy", {ID_F_GEN, ID_F_ACC}},
        {"an English possessive is no ending", "King's", Context::None, {}, "", {}},
        {"-a with no context may end a base", "Stanforda", Context::None, {}, "", {}},
        {"-a after a noun is the genitive", "Stanforda", Context::Noun, {}, "Stanford", {ID_F_GEN, ID_F_ACC}},
        {"-a after a verb is the object", "Floyda", Context::Verb, {}, "Floyd", {ID_F_GEN, ID_F_ACC}},
        {"-a after a preposition of the genitive", "Floyda", Context::Preposition, genitive, "Floyd",
         {ID_F_GEN, ID_F_ACC}},
        {"-a after a preposition of the accusative", "Floyda", Context::Preposition, accusative, "Floyd",
         {ID_F_GEN, ID_F_ACC}},
        {"-a after a preposition of place is left", "Alpha", Context::Preposition, placeCases, "", {}},
        {"-a after a vowel ends a base", "Kalifornia", Context::Noun, {}, "", {}},
        {"-a after a y after a vowel", "Romneya", Context::Verb, {}, "Romney", {ID_F_GEN, ID_F_ACC}},
        {"an open-syllable name keeps its -a after a noun", "Shizuoka", Context::Noun, {}, "", {}},
        {"the genitive -ki of an open-syllable name in -ka", "Shizuoki", Context::Preposition, genitive, "Shizuoka",
         {ID_F_GEN}},
        {"the genitive -y of an open-syllable name in -a", "Yokohamy", Context::Noun, {}, "Yokohama", {ID_F_GEN}},
        {"the locative -ce of an open-syllable name in -ka", "Shizuoce", Context::Preposition, placeCases, "Shizuoka",
         {ID_F_DAT, ID_F_LOC}},
        {"-ki after a cluster ends a base", "Helsinki", Context::Preposition, genitive, "", {}},
        {"-ce with no preposition of place is left", "Shizuoce", Context::Preposition, genitive, "", {}},
        {"-u only after a preposition", "Harvardu", Context::Noun, {}, "", {}},
        {"-u after a preposition of the genitive", "Harvardu", Context::Preposition, genitive, "Harvard",
         {ID_F_GEN, ID_F_DAT, ID_F_LOC}},
        {"the locative in -dzie", "Stanfordzie", Context::Preposition, placeCases, "Stanford", {ID_F_LOC}},
        {"the locative in -ie", "Trumpie", Context::Preposition, placeCases, "Trump", {ID_F_LOC}},
        {"the locative in -rze", "Jupiterze", Context::Preposition, placeCases, "Jupiter", {ID_F_LOC}},
        {"-ie where no preposition of place stands before", "Trumpie", Context::Preposition, genitive, "", {}},
        {"a base with no ending", "Stanford", Context::Preposition, genitive, "", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const PolForeignNameForm form =
            PolForeignNameBase(platform::FromUtf8(row.word), row.before, row.prepositionCases);
        // Both sides have passed through FromUtf8, so the base is compared in the encoding the
        // function itself is given.
        EXPECT_EQ(form.base, platform::FromUtf8(row.base));
        // A word that keeps its form has no base to give cases for, so its cases are left
        // unchecked.
        if (*row.base) {
            EXPECT_EQ(form.cases, row.cases);
        }
    }
}

}  // namespace
