// Tests of the tree stage root: its empty hooks, the derivation routines and
// the lexeme derivation through a fake derivation index of the Polish lexicon.
#include "TreeStage.h"

#include "CategoryIds.h"
#include "FakeLexicon.h"
#include "Lexicon.h"
#include "ParseTree.h"
#include "Property.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using fake::EngLexeme;
using fake::PolLexeme;

// Attribute key under which the fake tagger gives the gender of lexeme 120. After a derivation the
// tests read the same value from the node under ID_GENDER, so the two keys must not be mixed up.
constexpr int kGenderLex = 0x10100067;

// A stage that installs the derivation routines in its hooks, as the
// English-to-Polish transfer does.
class DerivingStage : public CTreeStage {
public:
    // The count goes up before the routine runs, so it also covers calls that change nothing. It
    // lets a test see whether a routine of the root reached back into this hook through the
    // virtual call.
    int MakePerfective(CParseTree* node) override { ++perfectiveCalls; return DerivePerfective(node); }
    int MakeImperfective(CParseTree* node) override { return DeriveImperfective(node); }
    int MakeAnteriorAdverbialParticiple(CParseTree* node) override { return DeriveAnteriorAdverbialParticiple(node); }
    int MakeContemporaryAdverbialParticiple(CParseTree* node) override
    {
        return DeriveContemporaryAdverbialParticiple(node);
    }
    int MakePassiveParticiple(CParseTree* node) override { return DerivePassiveParticiple(node); }
    int MakeVerbFromParticiple(CParseTree* node) override { return DeriveVerbFromParticiple(node); }
    int MakeActiveParticiple(CParseTree* node) override { return DeriveActiveParticiple(node); }
    int MakeVerbalNoun(CParseTree* node) override { return DeriveVerbalNoun(node); }

    // Adds up within one test and starts again at 0 in the next, because the framework builds a
    // new fixture object for each test.
    int perfectiveCalls = 0;
};

// Counts repeated properties one by one and skips null entries, so a routine that drops only the
// first of two equal properties is noticed.
int CountProperties(CParseTree* node, int type)
{
    int n = 0;
    for (CProperty* p : node->GetProperties())
        if (p != nullptr && p->GetType() == type)
            ++n;
    return n;
}

// Gives the values in list order and keeps repeats, so two pending derivations of the same kind
// show up as two equal numbers.
std::vector<int> ToLinkValues(CParseTree* node)
{
    std::vector<int> values;
    // A dynamic_cast of a null pointer gives null, so empty entries need no test of their own; a
    // link property that is not an integer property is passed over too.
    for (CProperty* p : node->GetProperties())
        if (auto* ip = dynamic_cast<CIntProperty*>(p); ip != nullptr && ip->GetType() == ID_TO_LINK)
            values.push_back(ip->GetValue());
    return values;
}

// Polish lexemes of the fixture (lexeme numbers):
//   100 perfective verb, 101 its imperfective partner; 110 passive participle
//   of 101; 120 verbal noun of 101 (feminine)
//   300 perfective, 301 imperfective; 310 verbal noun of 300 only
//   400 perfective, 401 imperfective; nothing derived from either
//   200 derived from 201 by type 2, while 201's imperfective partner is 202
class TreeStageDerivation : public fake::FakePairTest {
protected:
    // The base set-up has to run first, because the derivations and lexemes below go into the
    // lexicon and tagger of the language pair it prepares.
    void SetUp() override
    {
        FakePairTest::SetUp();
        fake::FakeLexicon& lex = Polish().Lexicon();
        // The first number is the base and the second the lexeme derived from it. Read forwards,
        // 100 gives 101; read backwards, 101 gives 100. The perfective verb is therefore the base
        // of its imperfective partner.
        lex.AddDerivation(100, 101, dtImperfective);
        lex.AddDerivation(101, 110, dtPassiveParticiple);
        lex.AddDerivation(101, 120, dtVerbalNoun);
        lex.AddDerivation(300, 301, dtImperfective);
        // The noun hangs on the perfective verb alone, so a request that starts from 301 can
        // succeed only by changing to 300 first.
        lex.AddDerivation(300, 310, dtVerbalNoun);
        lex.AddDerivation(400, 401, dtImperfective);
        // These two links make a trap for the backward reading: 200 has the base 201, but not as
        // its imperfective partner, since that place belongs to 202.
        lex.AddDerivation(201, 200, dtContemporaryAdverbialParticiple);
        lex.AddDerivation(201, 202, dtImperfective);

        fake::FakeTagger& tagger = Polish().Tagger();
        // The verbs have no attributes, so a change of aspect brings no morphological values into
        // the node.
        for (int verb : {100, 101, 300, 301, 400, 401, 200, 201, 202})
            tagger.AddLexeme(verb, ID_VERB, {});
        // Plural here and singular for 120 are chosen against the values the attribute test puts
        // on its nodes, so that taking a value over and keeping the old one give different
        // results.
        tagger.AddLexeme(110, ID_ADJ, {{ID_CASE, ID_F_NOM}, {ID_NUMBER, ID_F_PLURAL}});
        tagger.AddLexeme(120, ID_NOUN, {{ID_CASE, ID_F_NOM}, {ID_NUMBER, ID_F_SING}, {kGenderLex, ID_F_FEM}});
        tagger.AddLexeme(310, ID_NOUN, {});
    }

    // Builds a leaf whose text is set, so a test can tell whether a derivation cleared it. Without
    // a parent the caller must delete the node; with one it goes away when the tests delete the
    // parent.
    static CParseTree* Verb(int number, CParseTree* parent = nullptr)
    {
        CParseTree* node = CreateTreeNode(PolLexeme(number), ID_VERB, ID_PRED, parent);
        node->SetText("robić");
        return node;
    }

    // Has the empty hooks, so what a routine does on this object is done without help from an
    // override.
    CTreeStage root;
    DerivingStage stage;
};

TEST_F(TreeStageDerivation, RoutinesDeriveByTheirTypeAndDirection)
{
    // One row pairs a routine with the link type it must ask for and the direction in which it
    // must read the link.
    struct Row {
        const char* name;
        int (CTreeStage::*routine)(CParseTree*);
        int type;
        bool forwards;
    };
    // The index has no perfective type of its own: the perfective routine reads dtImperfective
    // backwards. Of a link 600 -> 601 it must turn 601 into 600, while the imperfective routine
    // turns 600 into 601. The participle and ordinal pairs work the same way, one type serving
    // both directions.
    const std::vector<Row> rows = {
        {"perfective", &CTreeStage::DerivePerfective, dtImperfective, false},
        {"imperfective", &CTreeStage::DeriveImperfective, dtImperfective, true},
        {"anterior adverbial participle", &CTreeStage::DeriveAnteriorAdverbialParticiple,
         dtAnteriorAdverbialParticiple, true},
        {"contemporary adverbial participle", &CTreeStage::DeriveContemporaryAdverbialParticiple,
         dtContemporaryAdverbialParticiple, true},
        {"passive participle", &CTreeStage::DerivePassiveParticiple, dtPassiveParticiple, true},
        {"verb from participle", &CTreeStage::DeriveVerbFromParticiple, dtPassiveParticiple, false},
        {"active participle", &CTreeStage::DeriveActiveParticiple, dtActiveParticiple, true},
        {"verbal noun", &CTreeStage::DeriveVerbalNoun, dtVerbalNoun, true},
        {"ordinal numeral", &CTreeStage::DeriveOrdinalNumeral, dtOrdinalNumeral, true},
        {"ordinal from noun", &CTreeStage::DeriveOrdinalFromNoun, dtOrdinalFromNoun, true},
        {"noun from ordinal", &CTreeStage::DeriveNounFromOrdinal, dtOrdinalFromNoun, false},
        {"anterior participle from adjective", &CTreeStage::DeriveAnteriorAdverbialParticipleFromAdjective,
         dtAnteriorAdverbialParticiple, true},
        {"anterior participle from adverb", &CTreeStage::DeriveAnteriorAdverbialParticipleFromAdverb,
         dtAnteriorAdverbialParticiple, true},
        {"verb from anterior participle", &CTreeStage::DeriveVerbFromAnteriorAdverbialParticiple,
         dtAnteriorAdverbialParticiple, false},
        {"contemporary participle only", &CTreeStage::DeriveContemporaryAdverbialParticipleOnly,
         dtContemporaryAdverbialParticiple, true},
        {"negated adjective", &CTreeStage::DeriveNegatedAdjective, dtNegatedAdjective, true},
        {"second passive participle", &CTreeStage::DeriveSecondPassiveParticiple, dtSecondPassiveParticiple, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh pair of lexemes 600 -> 601 linked by the row's type only.
        ReleaseLanguagePair();
        // The qualified call goes past the fixture's own SetUp, so the index holds none of its
        // links. A routine that asked for the wrong type would find nothing instead of hitting
        // another entry by chance.
        FakePairTest::SetUp();
        Polish().Lexicon().AddDerivation(600, 601, row.type);
        // Both lexemes are nouns although the node starts as a verb. The category check below then
        // proves that the node took its reading from the analysis of the new lexeme.
        Polish().Tagger().AddLexeme(600, ID_NOUN, {});
        Polish().Tagger().AddLexeme(601, ID_NOUN, {});
        // A backward row starts at the derived end of the link and must arrive at the base.
        const int from = row.forwards ? 600 : 601;
        const int to = row.forwards ? 601 : 600;
        CParseTree* node = Verb(from);
        EXPECT_EQ((root.*row.routine)(node), PolLexeme(to));
        EXPECT_EQ(node->GetLexemeId(), PolLexeme(to));
        // The text belonged to the old lexeme, so it must be gone once the node has another one.
        EXPECT_TRUE(node->GetOwnText().IsEmpty());
        EXPECT_EQ(node->GetCategory(), ID_NOUN);
        // Only the result is analysed, just once, and the tagger receives the plain lexeme number
        // without the language part that PolLexeme adds.
        EXPECT_EQ(Polish().Tagger().analysedLexemes, std::vector<int>{to});
        delete node;
    }
}

TEST_F(TreeStageDerivation, HooksOfDerivingStageCallTheRoutines)
{
    struct Row {
        const char* name;
        int (CTreeStage::*hook)(CParseTree*);
        int from;
        int expected;
    };
    // The row for 200 fails because there is no active participle and no true aspect partner to
    // try instead. Hook9 gives 0 even for 101, which has several derivations.
    const std::vector<Row> rows = {
        {"MakePerfective", &CTreeStage::MakePerfective, 101, 100},
        {"MakeImperfective", &CTreeStage::MakeImperfective, 100, 101},
        {"MakePassiveParticiple", &CTreeStage::MakePassiveParticiple, 101, 110},
        {"MakeVerbFromParticiple", &CTreeStage::MakeVerbFromParticiple, 110, 101},
        {"MakeVerbalNoun", &CTreeStage::MakeVerbalNoun, 101, 120},
        {"MakeActiveParticiple without partner", &CTreeStage::MakeActiveParticiple, 200, 0},
        {"Hook9 is never overridden", &CTreeStage::Hook9, 101, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* node = Verb(row.from);
        // The call goes through a pointer to the root, as a caller that knows only the root would
        // make it. A member pointer to a virtual function still picks the override of the real
        // object.
        CTreeStage* base = &stage;
        // A missing result is a bare 0, so it is compared without going through PolLexeme.
        EXPECT_EQ((base->*row.hook)(node), row.expected ? PolLexeme(row.expected) : 0);
        delete node;
    }
}

TEST_F(TreeStageDerivation, RootHooksDoNothing)
{
    using Hook = int (CTreeStage::*)(CParseTree*);
    const Hook hooks[] = {&CTreeStage::MakePerfective,
                          &CTreeStage::MakeImperfective,
                          &CTreeStage::MakeAnteriorAdverbialParticiple,
                          &CTreeStage::MakeContemporaryAdverbialParticiple,
                          &CTreeStage::MakePassiveParticiple,
                          &CTreeStage::MakeVerbFromParticiple,
                          &CTreeStage::MakeActiveParticiple,
                          &CTreeStage::MakeVerbalNoun,
                          &CTreeStage::Hook9};
    // Lexeme 101 has a partner, a participle and a noun in the index, so an empty hook is told
    // apart from one that searched and found nothing.
    for (Hook hook : hooks) {
        CParseTree* node = Verb(101);
        // The derivation routines other than the aspect ones may drop this property, so its
        // survival is a further sign that no routine ran.
        node->AddProperty(new CIntProperty(ID_REQ_CONTEXT, 3));
        EXPECT_EQ((root.*hook)(node), 0);
        EXPECT_EQ((root.*hook)(nullptr), 0);
        EXPECT_EQ(node->GetLexemeId(), PolLexeme(101));
        EXPECT_EQ(node->GetOwnText(), "robić");
        EXPECT_EQ(node->GetProperties().size(), 1u);
        delete node;
    }
    // Not even a lookup may take place; an unchanged node alone would not show that.
    EXPECT_EQ(Polish().Lexicon().derivationCalls, 0);
}

// A result other than 0 means that the node now has the aspect asked for, not that it was changed.
// Verb 100 is perfective already, so its own lexeme comes back and its text stays.
TEST_F(TreeStageDerivation, AspectAlreadyRightLeavesNodeUntouched)
{
    CParseTree* perfective = Verb(100);
    EXPECT_EQ(root.DerivePerfective(perfective), PolLexeme(100));
    EXPECT_EQ(perfective->GetOwnText(), "robić");

    CParseTree* imperfective = Verb(101);
    EXPECT_EQ(root.DeriveImperfective(imperfective), PolLexeme(101));
    EXPECT_EQ(imperfective->GetOwnText(), "robić");
    // An analysis of the same lexeme would replace the reading the node already has, so none may
    // be made.
    EXPECT_TRUE(Polish().Tagger().analysedLexemes.empty());
    delete perfective;
    delete imperfective;
}

TEST_F(TreeStageDerivation, BackwardAspectResultMustPointBack)
{
    // 200's base is 201, but 201's imperfective partner is 202.
    CParseTree* node = Verb(200);
    // Traced through the index: 200 read backwards gives 201, and 201 read forwards as
    // imperfective gives 202. That is not the starting lexeme, so the candidate is refused and the
    // node keeps lexeme and text.
    EXPECT_EQ(root.DerivePerfective(node), 0);
    EXPECT_EQ(node->GetLexemeId(), PolLexeme(200));
    EXPECT_EQ(node->GetOwnText(), "robić");
    // The plain search makes the same check, so it does not offer 201 either.
    EXPECT_EQ(ParseTreeTools::FindDerivedLexeme(node, dtImperfective, false), 0);
    delete node;
}

TEST_F(TreeStageDerivation, DerivedLexemeTakesUnlockedAttributesAndGender)
{
    CParseTree* node = Verb(101);
    // The lock mark is joined to the value with a bitwise or. A locked value has been decided
    // already and must outlive the analysis of the new lexeme; an unlocked one may be replaced.
    node->SetMorphValue(ID_CASE, ID_F_GEN | kLockMark);
    node->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
    EXPECT_EQ(root.DeriveVerbalNoun(node), PolLexeme(120));
    EXPECT_EQ(node->GetCategory(), ID_NOUN);
    // The raw getter shows the mark as well. Lexeme 120 is analysed as nominative, yet the
    // genitive stays because it is locked, while the unlocked plural below gives way to singular.
    EXPECT_EQ(node->GetMorphValueRaw(ID_CASE), ID_F_GEN | kLockMark);
    EXPECT_EQ(node->GetMorphValue(ID_NUMBER), ID_F_SING);
    EXPECT_EQ(node->GetMorphValue(ID_GENDER), ID_F_FEM);
    EXPECT_TRUE(node->GetOwnText().IsEmpty());
    delete node;

    node = Verb(101);
    // The reverse case: the locked singular holds against the plural of 110, and the case, which
    // the test never set, is filled with the nominative of the analysis.
    node->SetMorphValue(ID_NUMBER, ID_F_SING | kLockMark);
    EXPECT_EQ(root.DerivePassiveParticiple(node), PolLexeme(110));
    EXPECT_EQ(node->GetCategory(), ID_ADJ);
    EXPECT_EQ(node->GetMorphValue(ID_CASE), ID_F_NOM);
    EXPECT_EQ(node->GetMorphValueRaw(ID_NUMBER), ID_F_SING | kLockMark);
    delete node;
}

// A phrase that has just a derived noun left in it can no longer be a verb phrase. The rule looks
// at live children only and leaves a parent alone that is a noun category already.
TEST_F(TreeStageDerivation, OnlyNounOfNonNounPhraseMakesItNounPhrase)
{
    struct Row {
        const char* name;
        int parentCategory;
        bool secondChild;
        // Has an effect only together with secondChild. A child with the remove mark stays in the
        // tree but must not count: a VP with a verb and a removed adverb becomes an NP, with a
        // live adverb it stays a VP.
        bool secondRemoved;
        int expectedParent;
    };
    const std::vector<Row> rows = {
        {"only child of VP", ID_VP, false, false, ID_NP},
        {"only live child of VP", ID_VP, true, true, ID_NP},
        {"VP with a second live child", ID_VP, true, false, ID_VP},
        {"parent already a noun category", ID_NOUN1, false, false, ID_NOUN1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* parent = CreateTreeNode(0, row.parentCategory, 0, nullptr);
        CParseTree* verb = Verb(101, parent);
        if (row.secondChild) {
            CParseTree* other = CreateTreeNode(PolLexeme(5), ID_ADV, ID_MOD, parent);
            if (row.secondRemoved)
                other->AddProperty(new CBoolProperty(ID_REMOVE_MARK, true));
        }
        EXPECT_EQ(root.DeriveVerbalNoun(verb), PolLexeme(120));
        EXPECT_EQ(parent->GetCategory(), row.expectedParent);
        // Deleting the parent takes the verb and the adverb with it, so neither may be deleted
        // here.
        delete parent;
    }
}

TEST_F(TreeStageDerivation, AspectFallbackTable)
{
    struct Row {
        const char* name;
        int (CTreeStage::*routine)(CParseTree*);
        int from;
        int expected;    // lexeme number of the result, 0 for none
        int lexemeAfter; // lexeme number the node ends with
    };
    // Verb 100 has no participle, so the node becomes 101 and then 110; 301 reaches 310 through
    // 300 in the same way. When both aspects fail the result is 0, but the node may have moved:
    // 401 ends as 400. A caller must not take 0 to mean that the node is unchanged.
    const std::vector<Row> rows = {
        {"direct", &CTreeStage::DerivePassiveParticiple, 101, 110, 110},
        {"through the imperfective partner", &CTreeStage::DerivePassiveParticiple, 100, 110, 110},
        {"through the perfective partner", &CTreeStage::DeriveVerbalNoun, 301, 310, 310},
        {"failure keeps the aspect change", &CTreeStage::DeriveActiveParticiple, 401, 0, 400},
        {"failure from perfective ends perfective", &CTreeStage::DeriveActiveParticiple, 400, 0, 400},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTree* node = Verb(row.from);
        EXPECT_EQ((root.*row.routine)(node), row.expected ? PolLexeme(row.expected) : 0);
        EXPECT_EQ(node->GetLexemeId(), PolLexeme(row.lexemeAfter));
        delete node;
    }
}

TEST_F(TreeStageDerivation, PerfectFirstGoesThroughTheStageHook)
{
    // Perfective 100 with PERFECT = F-PERFECT-Y: the deriving stage's hook is
    // asked (and keeps 100, which is perfective already); the root's is empty.
    CParseTree* node = Verb(100);
    node->SetMorphValue(ID_PERFECT, ID_F_PERFECT_Y | kLockMark);
    stage.DeriveVerbalNoun(node);
    // Just the call is checked here, not the noun that comes out.
    EXPECT_EQ(stage.perfectiveCalls, 1);
    delete node;

    node = Verb(101);
    // No PERFECT value is set, so the counter must stay at 1 although 101 is imperfective and the
    // hook would have had something to do. The counts are totals over the whole test.
    stage.DeriveVerbalNoun(node);
    EXPECT_EQ(stage.perfectiveCalls, 1);
    delete node;

    node = Verb(100);
    node->SetMorphValue(ID_PERFECT, ID_F_PERFECT_Y);
    stage.DeriveActiveParticiple(node);  // no perfect-first step
    EXPECT_EQ(stage.perfectiveCalls, 1);
    delete node;
}

TEST_F(TreeStageDerivation, RequirementContextIsDroppedAndReadingSelected)
{
    CParseTree* node = Verb(401);
    // Two of them, so that removing only the first would leave a count of 1.
    node->AddProperty(new CIntProperty(ID_REQ_CONTEXT, 1));
    node->AddProperty(new CIntProperty(ID_REQ_CONTEXT, 2));
    CSyntForm* adverb = new CSyntForm;
    // Nothing is derived from 401 or its partner, so the call ends with 0. The dropped context and
    // the switch to this adverb reading show that both steps happen even when no lexeme is found.
    adverb->SetLexemeId(PolLexeme(402));
    adverb->SetCategory(ID_ADV);
    node->GetSyntForms().push_back(adverb);

    EXPECT_EQ(root.DeriveContemporaryAdverbialParticiple(node), 0);
    EXPECT_EQ(CountProperties(node, ID_REQ_CONTEXT), 0);
    EXPECT_EQ(node->GetSyntForm(), adverb);

    // The perfective routine keeps the requirement context.
    CParseTree* other = Verb(101);
    other->AddProperty(new CIntProperty(ID_REQ_CONTEXT, 1));
    root.DerivePerfective(other);
    EXPECT_EQ(CountProperties(other, ID_REQ_CONTEXT), 1);
    delete other;
    delete node;
}

TEST_F(TreeStageDerivation, PhraseNodesGetPendingDerivation)
{
    struct Row {
        const char* name;
        bool phraseLexeme;  // sub-kind 3 lexeme; otherwise a PHRASE-TREE property
        int type;
        bool forwards;
        int expectedValue;
    };
    const std::vector<Row> rows = {
        {"phrase id forwards", true, dtPassiveParticiple, true, 10005},
        {"phrase id backwards", true, dtImperfective, false, 8},
        {"phrase tree property", false, dtVerbalNoun, true, 10007},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The phrase identifier is put together from the language, the phrase sub-kind and the
        // number 7. The other rows use an ordinary lexeme and become a phrase through the
        // property.
        const int lexeme = row.phraseLexeme ? (fake::kPolish | fake::kPhraseKind | 7) : PolLexeme(101);
        CParseTree* phrase = CreateTreeNode(lexeme, ID_VP, 0, nullptr);
        if (!row.phraseLexeme)
            phrase->AddProperty(new CIntProperty(ID_PHRASE_TREE, 3));
        CParseTree* leaf = Verb(101, phrase);
        CParseTree* removed = Verb(101, phrase);
        // A removed child is marked like its live sibling, so the pending derivation is still
        // there if the child is used again.
        removed->AddProperty(new CBoolProperty(ID_REMOVE_MARK, true));

        // A phrase cannot be derived at once, so the request is stored in the nodes and the result
        // is 0. The second call adds another entry instead of replacing the first, which is why
        // two equal values are expected.
        EXPECT_EQ(ParseTreeTools::DeriveLexeme(phrase, row.type, row.forwards), 0);
        EXPECT_EQ(ParseTreeTools::DeriveLexeme(phrase, row.type, row.forwards), 0);
        for (CParseTree* node : {phrase, leaf, removed})
            EXPECT_EQ(ToLinkValues(node), std::vector<int>(2, row.expectedValue));
        EXPECT_EQ(phrase->GetLexemeId(), lexeme);
        EXPECT_EQ(leaf->GetLexemeId(), PolLexeme(101));
        // The search does not go down into a phrase of this kind: leaf 101 has both a participle
        // and a noun, and still nothing is reported.
        EXPECT_EQ(ParseTreeTools::FindDerivedLexeme(phrase, row.type, row.forwards), 0);
        delete phrase;
    }
}

TEST_F(TreeStageDerivation, SetPendingDerivationNeedsCurrentReading)
{
    CParseTree* node = Verb(101);
    CParseTree* child = Verb(100, node);
    // The request goes to the node and down to its child. The value tells the direction too: 10007
    // for the verbal noun forwards, 8 for the imperfective link backwards.
    ParseTreeTools::SetPendingDerivation(node, dtVerbalNoun, true);
    EXPECT_EQ(ToLinkValues(node), std::vector<int>{10007});
    EXPECT_EQ(ToLinkValues(child), std::vector<int>{10007});
    ParseTreeTools::SetPendingDerivation(child, dtImperfective, false);
    // A later request is put after the earlier one, so the order in which they were made is kept.
    EXPECT_EQ(ToLinkValues(child), (std::vector<int>{10007, 8}));

    // A new node has no current reading, so it gets no property; a null node is accepted and
    // ignored.
    CParseTree* bare = new CParseTree;
    ParseTreeTools::SetPendingDerivation(bare, dtVerbalNoun, true);
    ParseTreeTools::SetPendingDerivation(nullptr, dtVerbalNoun, true);
    EXPECT_TRUE(bare->GetProperties().empty());
    delete bare;
    delete node;
}

TEST_F(TreeStageDerivation, InnerNodeDerivesEveryLeafAndGivesLastResult)
{
    // The phrase has lexeme 300, which does have a verbal noun. It must keep it all the same,
    // because in an inner node only the leaves are derived.
    CParseTree* phrase = CreateTreeNode(PolLexeme(300), ID_VP, 0, nullptr);
    CParseTree* first = Verb(101, phrase);
    CParseTree* middle = Verb(400, phrase);  // no verbal noun
    CParseTree* removed = Verb(300, phrase);
    removed->AddProperty(new CBoolProperty(ID_REMOVE_MARK, true));
    CParseTree* last = CreateTreeNode(0, ID_ADV, ID_MOD, phrase);  // no lexeme

    // The leaves give 120, nothing, 310 and nothing. A leaf without a result neither stops the
    // walk nor resets what was found, so 310 comes back, and it comes from the removed child.
    EXPECT_EQ(ParseTreeTools::DeriveLexeme(phrase, dtVerbalNoun, true), PolLexeme(310));
    EXPECT_EQ(first->GetLexemeId(), PolLexeme(120));
    EXPECT_EQ(middle->GetLexemeId(), PolLexeme(400));
    EXPECT_EQ(removed->GetLexemeId(), PolLexeme(310));
    EXPECT_EQ(last->GetLexemeId(), 0);
    EXPECT_EQ(phrase->GetLexemeId(), PolLexeme(300));
    delete phrase;
}

TEST_F(TreeStageDerivation, FindDerivedLexemeChangesNothing)
{
    CParseTree* node = Verb(100);
    EXPECT_EQ(ParseTreeTools::FindDerivedLexeme(node, dtImperfective, true), PolLexeme(101));
    // The search does not try the other aspect: 101 has a verbal noun, but 100 itself does not, so
    // the answer is 0.
    EXPECT_EQ(ParseTreeTools::FindDerivedLexeme(node, dtVerbalNoun, true), 0);
    EXPECT_EQ(node->GetLexemeId(), PolLexeme(100));
    EXPECT_EQ(node->GetOwnText(), "robić");

    CParseTree* phrase = CreateTreeNode(PolLexeme(1), ID_VP, 0, nullptr);
    Verb(100, phrase);
    Verb(101, phrase);
    // For an ordinary phrase the leaves are searched. Verb 100 has no base to go back to, and 101
    // leads back to 100.
    EXPECT_EQ(ParseTreeTools::FindDerivedLexeme(phrase, dtImperfective, false), PolLexeme(100));
    EXPECT_TRUE(Polish().Tagger().analysedLexemes.empty());
    delete phrase;
    delete node;
}

TEST_F(TreeStageDerivation, SourceLanguageLexemeUsesSourceLexiconButIsNeverFound)
{
    English().Lexicon().AddDerivation(1, 2, dtImperfective);
    English().Tagger().AddLexeme(2, ID_VERB, {});
    CParseTree* node = CreateTreeNode(EngLexeme(1), ID_VERB, 0, nullptr);
    // A 0 from the search does not predict what the derivation will do: for a source-language
    // lexeme the search gives up, while the derivation below succeeds with the English lexicon and
    // tagger.
    EXPECT_EQ(ParseTreeTools::FindDerivedLexeme(node, dtImperfective, true), 0);
    EXPECT_EQ(ParseTreeTools::DeriveLexeme(node, dtImperfective, true), EngLexeme(2));
    EXPECT_EQ(node->GetLexemeId(), EngLexeme(2));
    EXPECT_EQ(English().Tagger().analysedLexemes, std::vector<int>{2});
    EXPECT_TRUE(Polish().Tagger().analysedLexemes.empty());
    delete node;
}

TEST_F(TreeStageDerivation, NodesWithoutLexemeOrReadingAreIgnored)
{
    CParseTree* bare = new CParseTree;
    CParseTree* punctuation = CreateTreeNode(71, ID_TER_DELIM, 0, nullptr);  // built-in lexeme
    CParseTree* unknown = CreateTreeNode(0, ID_NOUN0, 0, nullptr);
    // The cast gives the null the same type as the other entries; a braced list of mixed types has
    // no element type to deduce.
    for (CParseTree* node : {bare, punctuation, unknown, static_cast<CParseTree*>(nullptr)}) {
        EXPECT_EQ(ParseTreeTools::DeriveLexeme(node, dtVerbalNoun, true), 0);
        EXPECT_EQ(ParseTreeTools::FindDerivedLexeme(node, dtVerbalNoun, true), 0);
        EXPECT_EQ(root.DeriveVerbalNoun(node), 0);
        EXPECT_EQ(root.DerivePerfective(node), 0);
    }
    EXPECT_EQ(punctuation->GetLexemeId(), 71);
    // All these nodes must be turned away before the index is asked.
    EXPECT_EQ(Polish().Lexicon().derivationCalls, 0);
    delete bare;
    delete punctuation;
    delete unknown;
}

TEST_F(TreeStageDerivation, NullNodeRowsOfEveryRoutine)
{
    int (CTreeStage::*const routines[])(CParseTree*) = {
        &CTreeStage::DerivePerfective,
        &CTreeStage::DeriveImperfective,
        &CTreeStage::DeriveAnteriorAdverbialParticiple,
        &CTreeStage::DeriveContemporaryAdverbialParticiple,
        &CTreeStage::DerivePassiveParticiple,
        &CTreeStage::DeriveVerbFromParticiple,
        &CTreeStage::DeriveActiveParticiple,
        &CTreeStage::DeriveVerbalNoun,
        &CTreeStage::DeriveOrdinalNumeral,
        &CTreeStage::DeriveOrdinalFromNoun,
        &CTreeStage::DeriveNounFromOrdinal,
        &CTreeStage::DeriveAnteriorAdverbialParticipleFromAdjective,
        &CTreeStage::DeriveAnteriorAdverbialParticipleFromAdverb,
        &CTreeStage::DeriveVerbFromAnteriorAdverbialParticiple,
        &CTreeStage::DeriveContemporaryAdverbialParticipleOnly,
        &CTreeStage::DeriveNegatedAdjective,
        &CTreeStage::DeriveSecondPassiveParticiple,
    };
    for (auto routine : routines) {
        EXPECT_EQ((root.*routine)(nullptr), 0);
        // The deriving stage is tried as well, because its hooks lead back into the routines and a
        // null must get through that way too.
        EXPECT_EQ((stage.*routine)(nullptr), 0);
    }
}

TEST(TreeStage, DeletingThroughRootDestroysConcreteStage)
{
    // Static because a local class may not use the automatic variables of the function around it.
    static int destroyed = 0;
    struct Stage : CTreeStage {
        ~Stage() override { ++destroyed; }
    };
    // Deleting through the root type reaches the derived destructor only if the root's destructor
    // is virtual; otherwise the behaviour is undefined.
    CTreeStage* stage = new Stage;
    delete stage;
    EXPECT_EQ(destroyed, 1);
}

} // namespace
