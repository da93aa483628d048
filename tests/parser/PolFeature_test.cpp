// Polish word-class feature, match types of node pairs and the Polish value comparison.
#include "PolFeature.h"

#include "fixtures/parser/p2/FeatureTestKit.h"

#include "CategoryIds.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "LanguageDirection.h"
#include "PolFeatureStrategy.h"
#include "PolLanguageModule.h"
#include "SyntForm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

using namespace feature_kit;

namespace {

// Lexeme ids the fake lexicon gives the quantity words.
constexpr int kKilka = 0x10200101;
// The rows below spell these ids out inside their node notations, for example @0x10200101 for
// kKilka, so a value changed here has to be changed in those strings as well.
constexpr int kPare = 0x10200104;
constexpr int kDuzo = 0x10200111;
constexpr int kTroche = 0x10200115;

// The Polish module with the quantity numerals and adverbs as the only
// idents it resolves itself.
class QuantityPolishModule : public CPolLanguageModule {
public:
    // Looks the text up in a fixed table by exact bytes. The idents with Polish letters go through
    // CP1250, so they match only text in that code page, not the UTF-8 spelling. Text that is not
    // in the table falls through to the base class.
    int ResolveIdent(const char* text, const CConstraintList* constraints) override {
        const struct {
            const char* ident;
            int id;
        } known[] = {{"NUMP-kilka", kKilka},         {"NUMP-wiele", 0x10200102},
                     {"NUMP-niewiele", 0x10200103},  {CP1250("NUMP-parę"), kPare},
                     {CP1250("ADV-dużo"), kDuzo},    {CP1250("ADV-mało"), 0x10200112},
                     {CP1250("ADV-niedużo"), 0x10200113}, {CP1250("ADV-mnóstwo"), 0x10200114},
                     {CP1250("ADV-trochę"), kTroche}};
        // A null text skips every strcmp and goes on to the base class, which receives it
        // unchanged.
        for (const auto& row : known)
            if (text && std::strcmp(text, row.ident) == 0)
                return row.id;
        return CPolLanguageModule::ResolveIdent(text, constraints);
    }
};

// Polish source (answering its own categories and the quantity idents),
// English target, no data files.
class PolFeatureTest : public ::testing::Test {
protected:
    // The data path names a directory that should not exist, so the idents the tests rely on have
    // to come from the module itself. The fixture keeps no pointer to either module; the pair is
    // released again in TearDown, and each test gets a new one.
    void SetUp() override {
        SetUpLanguagePair("/nonexistent-parser-data", new QuantityPolishModule, new CEngLanguageModule, 0);
    }
    void TearDown() override { ReleaseLanguagePair(); }
};

// Appends the readings of the notation nodes to the node and leaves it
// without a current reading.
void AddReadings(CParseTree* node, std::initializer_list<const char*> notations) {
    // Only the form of the root is taken from each notation. The node name and any children in it
    // are dropped, so "y:VERB" adds a verb reading and nothing else.
    for (const char* notation : notations) {
        TestTree reading(notation);
        // The form is copied because the temporary tree goes away at the end of the iteration,
        // while the node's list keeps the bare pointer.
        node->GetSyntForms().push_back(new CSyntForm(*reading.root()->GetSyntForm()));
    }
    // An empty list leaves the node's current reading in place, so callers can pass {} for a node
    // with a single reading. With extra readings the current one must go, since otherwise it would
    // be the only candidate and the added forms would be ignored.
    if (notations.size() != 0)
        node->SetSyntForm(nullptr);
}

// The two notations are in text order, left word first. The order is part of the test: a noun
// before a clause matches, a clause before a noun does not.
struct MatchRow {
    const char* name;
    const char* first;   // top of the stack
    const char* second;  // next input word
    int expected;
};

// The match feature between the top of the stack and the next word.
int Match(const std::string& first, const std::string& second, std::initializer_list<const char*> firstExtra = {},
          std::initializer_list<const char*> secondExtra = {}) {
    // The state is built anew for each call, so no nodes or readings carry over from one row to
    // the next.
    StateKit kit;
    AddReadings(kit.Push(first).root(), firstExtra);
    AddReadings(kit.Input(second).root(), secondExtra);
    CPolBaseMatchFeature f;
    // Position -1 is the node that Push put on the stack and position 1 is the one Input queued.
    // Swapping the two paths would reverse the word order that the rows describe.
    f.SetPath(PosPath(-1));
    f.SetSecondPath(PosPath(1));
    return f.Evaluate(kit.state());
}

// Uses EXPECT rather than ASSERT, so one failing row does not hide the rest; the trace adds the
// row name to the failure message.
void RunMatchRows(std::initializer_list<MatchRow> rows) {
    for (const MatchRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Match(row.first, row.second), row.expected);
    }
}

// Agreement is wider than equality. Plain masculine agrees with each of its three subgenders, but
// two different subgenders clash, so agreement is not transitive: mos agrees with F-MASC and
// F-MASC with mzyw, yet mos and mzyw do not agree. The non-masculine-personal value agrees with
// feminine, neuter and masculine animate, and clashes with masculine personal in both argument
// orders. The lock mark turns the wide rule off: F-MASC agrees with mos in the first row, but with
// kLockMark set it does not.
TEST_F(PolFeatureTest, ValueComparison) {
    const int mos = ID_POL_F_MOS, mzyw = ID_POL_F_MZYW, mnzyw = ID_POL_F_MNZYW, nmos = ID_POL_F_NMOS;
    const struct {
        const char* name;
        int a, b;
        bool agree;
    } rows[] = {
        {"masculine and masculine personal", ID_F_MASC, mos, true},
        {"masculine animate and masculine", mzyw, ID_F_MASC, true},
        {"masculine and masculine inanimate", ID_F_MASC, mnzyw, true},
        {"two masculine subgenders", mos, mzyw, false},
        {"non-masculine-personal and feminine", nmos, ID_F_FEM, true},
        {"neuter and non-masculine-personal", ID_F_NEUT, nmos, true},
        {"non-masculine-personal and masculine animate", nmos, mzyw, true},
        {"non-masculine-personal and masculine personal", nmos, mos, false},
        {"masculine personal and non-masculine-personal", mos, nmos, false},
        {"equal values", ID_F_FEM, ID_F_FEM, true},
        {"different values", ID_F_FEM, ID_F_NEUT, false},
        {"locked value only equals itself", ID_F_MASC | kLockMark, mos, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PolValuesAgree(row.a, row.b), row.agree);
    }
}

// A determiner and a noun match in either order when case, number and gender agree. Quantity
// numerals, known by the ids of the fake lexicon, follow another rule: in the nominative or
// accusative they require a genitive noun, while in the locative the noun must be locative too.
// Gender still has to agree, so 0x10200101 with F-NMOS takes a genitive F-FEM noun but not a
// genitive F-MOS one. The id 0x10200199 is not in the table, so that numeral needs plain case
// agreement, and nominative against genitive fails.
TEST_F(PolFeatureTest, DeterminerAndNoun) {
    RunMatchRows({
        {"agreeing determiner", "d:DET[CASE=F-NOM,NUMBER=F-SING,GENDER=F-FEM]",
         "n:NOUN[CASE=F-NOM,NUMBER=F-SING,GENDER=F-FEM]", ID_F_DET_NOUN},
        {"noun before determiner", "n:NOUN[CASE=F-ACC,NUMBER=F-SING,GENDER=F-FEM]",
         "d:DET[CASE=F-ACC,NUMBER=F-SING,GENDER=F-FEM]", ID_F_DET_NOUN},
        {"gender clash", "d:DET[CASE=F-NOM,NUMBER=F-SING,GENDER=F-NEUT]",
         "n:NOUN[CASE=F-NOM,NUMBER=F-SING,GENDER=F-FEM]", ID_F_NONE_MATCH},
        {"determiner of the module's own category", "d:DET-PL[CASE=F-NOM,NUMBER=F-PLURAL,GENDER=F-NMOS]",
         "n:NOUN[CASE=F-NOM,NUMBER=F-PLURAL,GENDER=F-FEM]", ID_F_DET_NOUN},
        {"nominative quantity numeral, nominative noun", "q:NUM@0x10200101[CASE=F-NOM,GENDER=F-NMOS]",
         "n:NOUN[CASE=F-NOM,NUMBER=F-PLURAL,GENDER=F-FEM]", ID_F_NONE_MATCH},
        {"nominative quantity numeral, genitive noun", "q:NUM@0x10200101[CASE=F-NOM,GENDER=F-NMOS]",
         "n:NOUN[CASE=F-GEN,NUMBER=F-PLURAL,GENDER=F-FEM]", ID_F_DET_NOUN},
        {"quantity numeral, genitive noun of another gender", "q:NUM@0x10200101[CASE=F-ACC,GENDER=F-NMOS]",
         "n:NOUN[CASE=F-GEN,NUMBER=F-PLURAL,GENDER=F-MOS]", ID_F_NONE_MATCH},
        {"quantity numeral with a non-ASCII ident", "q:NUM@0x10200104[CASE=F-ACC,GENDER=F-NMOS]",
         "n:NOUN[CASE=F-GEN,NUMBER=F-PLURAL,GENDER=F-NEUT]", ID_F_DET_NOUN},
        {"locative quantity numeral, locative noun", "q:NUM@0x10200102[CASE=F-LOC,GENDER=F-NMOS]",
         "n:NOUN[CASE=F-LOC,NUMBER=F-PLURAL,GENDER=F-FEM]", ID_F_DET_NOUN},
        {"locative quantity numeral, genitive noun", "q:NUM@0x10200102[CASE=F-LOC,GENDER=F-NMOS]",
         "n:NOUN[CASE=F-GEN,NUMBER=F-PLURAL,GENDER=F-FEM]", ID_F_NONE_MATCH},
        {"other numeral agrees in case", "q:NUM@0x10200199[CASE=F-NOM,NUMBER=F-PLURAL,GENDER=F-NMOS]",
         "n:NOUN[CASE=F-GEN,NUMBER=F-PLURAL,GENDER=F-FEM]", ID_F_NONE_MATCH},
    });
}

// Gender goes through the wide comparison of ValueComparison, not through equality: an F-MASC
// adjective fits an F-MZYW noun, and F-NMOS fits F-FEM but not F-MOS. A participle of category
// IMSC-ADJ counts as an adjective here. Two adjectives are held to the same agreement and give a
// relation of their own.
TEST_F(PolFeatureTest, AdjectivesAndNouns) {
    RunMatchRows({
        {"agreeing adjective", "a:ADJ[CASE=F-NOM,NUMBER=F-SING,GENDER=F-FEM]",
         "n:NOUN[CASE=F-NOM,NUMBER=F-SING,GENDER=F-FEM]", ID_F_ADJ_NOUN},
        {"noun before adjective", "n:NOUN[CASE=F-DAT,NUMBER=F-SING,GENDER=F-FEM]",
         "a:ADJ[CASE=F-DAT,NUMBER=F-SING,GENDER=F-FEM]", ID_F_ADJ_NOUN},
        {"case clash", "a:ADJ[CASE=F-GEN,NUMBER=F-SING,GENDER=F-FEM]",
         "n:NOUN[CASE=F-NOM,NUMBER=F-SING,GENDER=F-FEM]", ID_F_NONE_MATCH},
        {"masculine adjective, masculine animate noun", "a:ADJ[CASE=F-NOM,NUMBER=F-SING,GENDER=F-MASC]",
         "n:NOUN[CASE=F-NOM,NUMBER=F-SING,GENDER=F-MZYW]", ID_F_ADJ_NOUN},
        {"non-masculine-personal adjective, feminine noun", "a:ADJ[CASE=F-NOM,NUMBER=F-PLURAL,GENDER=F-NMOS]",
         "n:NOUN[CASE=F-NOM,NUMBER=F-PLURAL,GENDER=F-FEM]", ID_F_ADJ_NOUN},
        {"non-masculine-personal adjective, masculine personal noun",
         "a:ADJ[CASE=F-NOM,NUMBER=F-PLURAL,GENDER=F-NMOS]", "n:NOUN[CASE=F-NOM,NUMBER=F-PLURAL,GENDER=F-MOS]",
         ID_F_NONE_MATCH},
        {"participle as adjective", "a:IMSC-ADJ[CASE=F-NOM,NUMBER=F-SING,GENDER=F-NEUT]",
         "n:NOUN[CASE=F-NOM,NUMBER=F-SING,GENDER=F-NEUT]", ID_F_ADJ_NOUN},
        {"two adjectives", "a:ADJ[CASE=F-INSTR,NUMBER=F-SING,GENDER=F-MASC]",
         "b:ADJ[CASE=F-INSTR,NUMBER=F-SING,GENDER=F-MNZYW]", ID_F_ADJ_ADJ},
        {"two adjectives, number clash", "a:ADJ[CASE=F-NOM,NUMBER=F-SING]", "b:ADJ[CASE=F-NOM,NUMBER=F-PLURAL]",
         ID_F_NONE_MATCH},
    });
}

// Two nouns match in the same case, or when the second is a genitive attribute, whose number may
// differ from the first. A genitive that carries a quantity adverb as its modifier is no
// attribute: 0x10200115 blocks the match, the unknown 0x10200199 does not. A phrase headed by a
// personal pronoun is refused even when the pronoun sits two PRED steps down, though a bare
// pronoun leaf is accepted. A noun and a clause must agree in person, and the noun has to come
// first.
TEST_F(PolFeatureTest, NounAndNounOrClause) {
    RunMatchRows({
        {"apposition", "n:NOUN[CASE=F-NOM,NUMBER=F-SING]", "m:NOUN[CASE=F-NOM,NUMBER=F-SING]", ID_F_NOUN_NOUN},
        {"apposition, case clash", "n:NOUN[CASE=F-NOM,NUMBER=F-SING]", "m:NOUN[CASE=F-ACC,NUMBER=F-SING]",
         ID_F_NONE_MATCH},
        {"genitive attribute", "n:NOUN[CASE=F-NOM,NUMBER=F-SING]", "m:NOUN[CASE=F-GEN,NUMBER=F-PLURAL]",
         ID_F_NOUN_NOUN},
        {"genitive quantified by an adverb", "n:NOUN[CASE=F-NOM,NUMBER=F-SING]",
         "m:NOUN[CASE=F-GEN,NUMBER=F-PLURAL](a:AP/MOD@0x10200115)", ID_F_NONE_MATCH},
        {"genitive with another adverb", "n:NOUN[CASE=F-NOM,NUMBER=F-SING]",
         "m:NOUN[CASE=F-GEN,NUMBER=F-PLURAL](a:AP/MOD@0x10200199)", ID_F_NOUN_NOUN},
        {"phrase headed by a personal pronoun", "np:NP[CASE=F-NOM,NUMBER=F-SING](p:PER-PRON/PRED)",
         "m:NOUN[CASE=F-NOM,NUMBER=F-SING]", ID_F_NONE_MATCH},
        {"second phrase headed by a personal pronoun", "n:NOUN[CASE=F-NOM,NUMBER=F-SING]",
         "np:NP(x:NP/PRED(p:PER-PRON/PRED))", ID_F_NONE_MATCH},
        {"personal pronoun leaf", "p:PER-PRON[CASE=F-NOM,NUMBER=F-SING]", "m:NOUN[CASE=F-NOM,NUMBER=F-SING]",
         ID_F_NOUN_NOUN},
        {"noun and clause", "n:NOUN[NUMBER=F-SING,GENDER=F-FEM,PERSON=F-THIRD-P]",
         "s:SNT[NUMBER=F-SING,GENDER=F-FEM,PERSON=F-THIRD-P]", ID_F_NOUN_SNT},
        {"noun and clause, person clash", "n:NOUN[NUMBER=F-SING,PERSON=F-THIRD-P]",
         "s:SNT[NUMBER=F-SING,PERSON=F-FIRST-P]", ID_F_NONE_MATCH},
        {"clause before noun", "s:SNT[NUMBER=F-SING]", "n:NOUN[NUMBER=F-SING]", ID_F_NONE_MATCH},
    });
}

// A nominative noun must agree with a finite verb, in either word order. A genitive noun can be a
// subject only when it is quantified, and the verb then stands in the third person singular,
// neuter in the past, whatever the noun's own number. So a genitive plural with adverb 0x10200111
// takes past3sgNeut and rejects past3pl. The quantifier may be an adverb under MOD, a quantity
// numeral under DETERM or a cardinal inside the determiner phrase; an ordinal does not count.
TEST_F(PolFeatureTest, SubjectAndVerb) {
    const char* past3sgNeut = "v:VERB[VB-FORM=F-BASE-FORM,TENSE=F-PAST,NUMBER=F-SING,GENDER=F-NEUT,PERSON=F-THIRD-P]";
    const char* past3pl = "v:VERB[VB-FORM=F-BASE-FORM,TENSE=F-PAST,NUMBER=F-PLURAL,GENDER=F-NMOS,PERSON=F-THIRD-P]";
    // The present and future forms carry no GENDER value, so the neuter condition on the past form
    // does not stop them from matching a quantified genitive.
    const char* present3sg = "v:VERB[VB-FORM=F-BASE-FORM,TENSE=F-PRESENT,NUMBER=F-SING,PERSON=F-THIRD-P]";
    const char* future3sg = "v:VERB[VB-FORM=F-BASE-FORM,TENSE=F-FUTURE,NUMBER=F-SING,PERSON=F-THIRD-P]";
    // This noun and pastFem agree in number, gender and person. The rows that swap one of them for
    // another node therefore fail because of that other node.
    const char* nomFem = "n:NOUN[CASE=F-NOM,NUMBER=F-SING,GENDER=F-FEM,PERSON=F-THIRD-P]";
    const char* pastFem = "v:VERB[VB-FORM=F-BASE-FORM,TENSE=F-PAST,NUMBER=F-SING,GENDER=F-FEM,PERSON=F-THIRD-P]";
    RunMatchRows({
        {"nominative subject", nomFem, pastFem, ID_F_SUBJ_VERB},
        {"verb before subject", pastFem, nomFem, ID_F_SUBJ_VERB},
        {"masculine animate subject, masculine verb form",
         "n:NOUN[CASE=F-NOM,NUMBER=F-SING,GENDER=F-MZYW,PERSON=F-THIRD-P]",
         "v:VERB[VB-FORM=F-BASE-FORM,TENSE=F-PAST,NUMBER=F-SING,GENDER=F-MASC,PERSON=F-THIRD-P]", ID_F_SUBJ_VERB},
        {"gender clash", nomFem, past3sgNeut, ID_F_NONE_MATCH},
        {"accusative noun", "n:NOUN[CASE=F-ACC,NUMBER=F-SING,GENDER=F-FEM]", pastFem, ID_F_NONE_MATCH},
        {"infinitive", nomFem, "v:VERB[VB-FORM=F-INF-FORM]", ID_F_NONE_MATCH},
        {"verb without forms", nomFem, "v:VERB", ID_F_NONE_MATCH},
        {"genitive quantified by an adverb, neuter past", "n:NOUN[CASE=F-GEN,NUMBER=F-PLURAL](a:AP/MOD@0x10200111)",
         past3sgNeut, ID_F_SUBJ_VERB},
        {"genitive quantified by an adverb, plural past", "n:NOUN[CASE=F-GEN,NUMBER=F-PLURAL](a:AP/MOD@0x10200111)",
         past3pl, ID_F_NONE_MATCH},
        {"genitive quantified by a numeral, present", "n:NOUN[CASE=F-GEN,NUMBER=F-PLURAL](d:DP/DETERM@0x10200101)",
         present3sg, ID_F_SUBJ_VERB},
        {"genitive quantified by a cardinal, future",
         "n:NOUN[CASE=F-GEN,NUMBER=F-PLURAL](d:DP/DETERM(c:CARD-NUM/PRED))", future3sg, ID_F_SUBJ_VERB},
        {"genitive with an ordinal determiner", "n:NOUN[CASE=F-GEN,NUMBER=F-PLURAL](d:DP/DETERM(c:ORD-NUM/PRED))",
         future3sg, ID_F_NONE_MATCH},
        {"genitive not quantified", "n:NOUN[CASE=F-GEN,NUMBER=F-PLURAL]", past3sgNeut, ID_F_NONE_MATCH},
    });
}

// The auxiliaries are recognised by lexeme id, 0x10200001 and 0x1020002A; with 0x10200099 the same
// kind of participle phrase gives no match. The future of the first joins a past form of the same
// number, while the second does not join a past form. An IMSC-ADJ participle needs no number
// agreement, as F-SING against F-PLURAL still matches, but an IMSB-ADJ one must agree in gender.
TEST_F(PolFeatureTest, TwoVerbs) {
    // The participle is the PRED child, while number and gender stand on the phrase node above it.
    const char* passiveFem = "vp:VP[NUMBER=F-SING,GENDER=F-FEM](p:IMSB-ADJ/PRED)";
    RunMatchRows({
        {"modal and verb", "m:MODAL", "v:VERB[VB-FORM=F-INF-FORM]", ID_F_MD_VERB},
        {"verb and modal", "v:VERB[VB-FORM=F-INF-FORM]", "m:MODAL", ID_F_MD_VERB},
        {"future of byc and past form", "b:VERB@0x10200001[TENSE=F-FUTURE,NUMBER=F-SING,PERSON=F-THIRD-P]",
         "v:VERB[TENSE=F-PAST,NUMBER=F-SING,GENDER=F-FEM,PERSON=F-THIRD-P]", ID_F_VERB_VERB},
        {"future of byc and past form of another number",
         "b:VERB@0x10200001[TENSE=F-FUTURE,NUMBER=F-SING,PERSON=F-THIRD-P]",
         "v:VERB[TENSE=F-PAST,NUMBER=F-PLURAL,PERSON=F-THIRD-P]", ID_F_NONE_MATCH},
        {"byc and active participle", "b:VERB@0x10200001[NUMBER=F-SING]",
         "vp:VP[NUMBER=F-PLURAL](p:IMSC-ADJ/PRED)", ID_F_VERB_VERB},
        {"byc and agreeing passive participle", "b:VERB@0x10200001[NUMBER=F-SING,GENDER=F-FEM]", passiveFem,
         ID_F_VERB_VERB},
        {"byc and passive participle of another gender", "b:VERB@0x10200001[NUMBER=F-SING,GENDER=F-MASC]",
         passiveFem, ID_F_NONE_MATCH},
        {"participle phrase before zostac", passiveFem, "z:VERB@0x1020002A[NUMBER=F-SING,GENDER=F-FEM]",
         ID_F_VERB_VERB},
        {"zostac and past form", "z:VERB@0x1020002A[TENSE=F-FUTURE]", "v:VERB[TENSE=F-PAST]", ID_F_NONE_MATCH},
        {"other verb and participle", "b:VERB@0x10200099", "vp:VP(p:IMSC-ADJ/PRED)", ID_F_NONE_MATCH},
        {"preposition and noun", "p:PREP", "n:NOUN[CASE=F-GEN]", ID_F_NONE_MATCH},
        {"conjunction and verb", "c:CONJ", "v:VERB[VB-FORM=F-BASE-FORM]", ID_F_NONE_MATCH},
    });
}

// The readings of both nodes are paired and the results folded into one. A pair without a relation
// is neutral, wherever it comes in the order, and the same relation found twice stays as it is.
// Two different relations give ID_F_AMB_MATCH: with the noun, det yields ID_F_DET_NOUN and adj
// yields ID_F_ADJ_NOUN.
TEST_F(PolFeatureTest, FoldOverReadingPairs) {
    const char* noun = "n:NOUN[CASE=F-NOM,NUMBER=F-SING,GENDER=F-FEM]";
    const char* det = "d:DET[CASE=F-NOM,NUMBER=F-SING,GENDER=F-FEM]";
    const char* adj = "a:ADJ[CASE=F-NOM,NUMBER=F-SING,GENDER=F-FEM]";
    // The genitive clashes with the nominative noun, so this adjective supplies a pair without a
    // relation.
    const char* wrongAdj = "a:ADJ[CASE=F-GEN,NUMBER=F-SING,GENDER=F-FEM]";
    EXPECT_EQ(Match(noun, det, {}, {adj}), ID_F_AMB_MATCH) << "two relations";
    EXPECT_EQ(Match(noun, det, {}, {wrongAdj}), ID_F_DET_NOUN) << "no relation after one";
    EXPECT_EQ(Match(noun, wrongAdj, {}, {det}), ID_F_DET_NOUN) << "no relation before one";
    EXPECT_EQ(Match(noun, det, {}, {det}), ID_F_DET_NOUN) << "the same relation twice";
    EXPECT_EQ(Match(noun, wrongAdj, {}, {"p:PREP"}), ID_F_NONE_MATCH) << "no relation at all";
    EXPECT_EQ(Match(det, noun, {adj}, {}), ID_F_AMB_MATCH) << "readings of the first node";

    // A current reading is the only candidate.
    StateKit kit;
    kit.Push(noun);
    CParseTree* second = kit.Input(det).root();
    AddReadings(second, {adj});
    // This has to follow AddReadings, which clears the current reading. Index 0 is the determiner
    // the node was built with and index 1 the appended adjective, so the result is ID_F_ADJ_NOUN
    // and not the ambiguous match that both readings together would give.
    second->SetSyntForm(second->GetSyntForms()[1]);
    CPolBaseMatchFeature f;
    f.SetPath(PosPath(-1));
    f.SetSecondPath(PosPath(1));
    EXPECT_EQ(f.Evaluate(kit.state()), ID_F_ADJ_NOUN);
}

TEST_F(PolFeatureTest, MissingNodesAndReadings) {
    StateKit kit;
    CParseTree* noun = kit.Push("n:NOUN[CASE=F-NOM]").root();
    CPolBaseMatchFeature f;
    f.SetPath(PosPath(-1));
    f.SetSecondPath(PosPath(1));
    // No Input call has been made, so position 1 finds nothing. That is reported as ID_UNAVAIL,
    // distinct from ID_F_NONE_MATCH, which means that two nodes were compared and did not fit.
    EXPECT_EQ(f.Evaluate(kit.state()), ID_UNAVAIL) << "second node missing";

    TestTree bare("b:NOUN");
    CParseTree* node = bare.root();
    // The current reading is reset before the forms are deleted, so the node never points at a
    // freed one.
    node->SetSyntForm(nullptr);
    for (CSyntForm* form : node->GetSyntForms())
        delete form;
    // The list holds bare pointers, so clearing it frees nothing, and the loop above has to delete
    // the forms first. Clearing then keeps the matcher and the tree's own cleanup away from the
    // dead pointers.
    node->GetSyntForms().clear();
    EXPECT_EQ(GetPolMatchType(noun, node), ID_UNAVAIL) << "no reading";
    EXPECT_EQ(GetPolMatchType(node, noun), ID_UNAVAIL) << "no reading first";
    EXPECT_EQ(GetPolMatchType(nullptr, noun), ID_UNAVAIL) << "null node";
    // At the level of single readings a missing form is simply no match; ID_UNAVAIL comes from the
    // node level checked above.
    EXPECT_EQ(PolMatchReadings(nullptr, noun->GetSyntForm(), nullptr, noun), ID_F_NONE_MATCH);

    TestTree verbs("m:MODAL");
    TestTree verb("v:VERB");
    EXPECT_EQ(PolVerbVerbMatch(verbs.root()->GetSyntForm(), verb.root()->GetSyntForm(), verbs.root(), verb.root()),
              ID_F_MD_VERB);
    // The function itself accepts only the modal first and returns 0 otherwise. The feature still
    // matches a verb before a modal, as TwoVerbs shows, so trying the other order is left to the
    // code above this function.
    EXPECT_EQ(PolVerbVerbMatch(verb.root()->GetSyntForm(), verbs.root()->GetSyntForm(), verb.root(), verbs.root()), 0)
        << "one direction only";
}

// With one reading the answer is the class of that reading, a clause included. With several,
// readings such as SNT or PP are passed over and the others must share one class: NOUN with SNT
// gives ID_NOUN, NOUN with VERB gives 0, and SNT with PP gives 0 because nothing is left. Related
// categories fall into one class, so NOUN0, PN and PER-PRON together are still ID_NOUN.
TEST_F(PolFeatureTest, WordClassOfAmbiguousNode) {
    const struct {
        const char* name;
        const char* node;
        // The arrays behind these lists live as long as rows, because the brace initialisation
        // binds them in place. A list assigned to a row afterwards would be left dangling at the
        // end of that statement.
        std::initializer_list<const char*> extra;
        int expected;
    } rows[] = {
        {"single noun phrase reading", "x:NP", {}, ID_NOUN},
        {"single participle reading", "x:IMSC-ADJ", {}, ID_ADJ},
        {"single reading of the module's own category", "x:DET-PL", {}, ID_DET},
        {"single clause reading", "x:SNT", {}, ID_SNT},
        {"three noun subclasses", "x:NOUN0", {"y:PN", "z:PER-PRON"}, ID_NOUN},
        {"noun and verb", "x:NOUN", {"y:VERB"}, 0},
        {"reading of no class counts for nothing", "x:NOUN", {"y:SNT"}, ID_NOUN},
        {"no reading of a class", "x:SNT", {"y:PP"}, 0},
        {"adverb phrase and particle", "x:AP", {"y:PART"}, 0},
        {"module conjunction and conjunction", "x:CONJ-POD", {"y:CONJ0"}, ID_CONJ},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StateKit kit;
        AddReadings(kit.Push(row.node).root(), row.extra);
        CAmbCatFeature f;
        f.SetPath(PosPath(-1));
        EXPECT_EQ(f.Evaluate(kit.state()), row.expected);
    }
    CAmbCatFeature f;
    f.SetPath(PosPath(1));
    StateKit empty;
    // The feature tells a path without a node (ID_UNAVAIL) from a node without a clear class (0).
    // The plain function on the next line returns 0 for a null node, so the distinction has to be
    // made before it is called.
    EXPECT_EQ(f.Evaluate(empty.state()), ID_UNAVAIL) << "path finds nothing";
    EXPECT_EQ(GetUnambiguousWordClass(nullptr), 0);
}

TEST_F(PolFeatureTest, KindsDomainsAndDependencies) {
    CAmbCatFeature cat;
    CPolBaseMatchFeature match;
    EXPECT_EQ(cat.GetKind(), 1);
    EXPECT_EQ(cat.GetDomain(), 0);
    EXPECT_EQ(match.GetKind(), 9);
    EXPECT_EQ(match.GetDomain(), ID_M_BOOLEAN);

    cat.SetPath(PosPath(-1));
    CAmbCatFeature samePath;
    samePath.SetPath(PosPath(-1));
    CAmbCatFeature otherPath;
    otherPath.SetPath(PosPath(-2));
    // The base match has no path set here, so this dependency does not come from equal paths. The
    // two checks below, on features of the same class, do turn on the path: -1 equals -1, but not
    // -2.
    EXPECT_TRUE(cat.DependsOn(&match)) << "every feature depends on the base match";
    EXPECT_TRUE(cat.DependsOn(&samePath));
    EXPECT_FALSE(cat.DependsOn(&otherPath));
    EXPECT_FALSE(cat.DependsOn(nullptr));
}

// The copies are evaluated on a live state instead of being compared field by field. The match
// copy needs both of its paths to bring the noun and the adjective together. The word class copy
// uses position 1, where the adjective is, so falling back to the noun at -1 would show up as a
// different class.
TEST_F(PolFeatureTest, ArchiveRoundTrip) {
    StateKit kit;
    kit.Push("n:NOUN[CASE=F-NOM,NUMBER=F-SING,GENDER=F-FEM]");
    kit.Input("a:ADJ[CASE=F-NOM,NUMBER=F-SING,GENDER=F-FEM]");

    CPolBaseMatchFeature match;
    match.SetPath(PosPath(-1));
    match.SetSecondPath(PosPath(1));
    auto matchCopy = RoundTrip(match);
    // ASSERT stops the test here, because the next line dereferences the copy.
    ASSERT_NE(matchCopy, nullptr);
    EXPECT_EQ(matchCopy->Evaluate(kit.state()), ID_F_ADJ_NOUN);

    CAmbCatFeature cat;
    cat.SetPath(PosPath(1));
    auto catCopy = RoundTrip(cat);
    ASSERT_NE(catCopy, nullptr);
    EXPECT_EQ(catCopy->Evaluate(kit.state()), ID_ADJ);
    EXPECT_STREQ(catCopy->GetRuntimeClass()->m_lpszClassName, "CAmbCatFeature");
}

} // namespace
