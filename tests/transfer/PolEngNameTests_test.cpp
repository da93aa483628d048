// Tests of the shape filter of the Polish-to-English ident tests: it may let
// a name through that is none of the idents, but never turn one of them away.
#include "PolEngNameTests.h"

#include "CodePage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PolEngNameTests, LemmaShapesNeverTurnAwayAListedIdent) {
    const std::vector<const char*> idents = {"I-PPRON0_kto", "I-PADV0_gdzie", CP1250("I-PADV0_dokąd"), "I-PNUM_ile"};
    const PolEngNames::CLemmaShapes shapes(idents.data(), idents.size());
    struct Case {
        const char* name;
        bool may;
    };
    const Case cases[] = {
        // Every listed ident, whatever its category name.
        {"I-PPRON0_kto", true},
        {"I-PADV0_gdzie", true},
        {CP1250("I-PADV0_dokąd"), true},
        {"I-PNUM_ile", true},
        {"I-PPRON0_ile", true},
        // The first letter and the length of a listed lemma: let through.
        {"I-PNOUN0_kit", true},
        // Another length or another first letter, no lemma at all.
        {"I-PPRON0_ktoś", false},
        {"I-PNOUN0_dom", false},
        {"I-PNOUN0_", false},
        {"F-PLURAL", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(shapes.MayBeOneOf(c.name), c.may) << c.name;
}

TEST(PolEngNameTests, LemmaShapesLetEverythingThroughForAnIdentWithoutALemma) {
    const char* const idents[] = {"I-PPRON0_kto", "ERROR!"};
    const PolEngNames::CLemmaShapes shapes(idents, 2);
    EXPECT_TRUE(shapes.MayBeOneOf("ERROR!"));
    EXPECT_TRUE(shapes.MayBeOneOf("I-PNOUN0_dom"));
}

} // namespace
