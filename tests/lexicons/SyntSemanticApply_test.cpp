// Tests of applying the valency frames to a Polish tree: alternatives,
// scoring, cases, inserted prepositions and the aspect-partner fallback.
#include "SyntSemantic.h"

#include "CodePage.h"
#include "Property.h"
#include "TransducerTestUtil.h"
#include "ValencyTestFakes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace valency_test;
using tdtest::TempFolder;
using tdtest::WriteBytes;

namespace {

// Each id combines the module bits, a kind bit and a small number. The fake lexicon and its
// derivations are keyed by the small number alone (12, 20, 21, 30), so the two must agree.
constexpr int kHuman = kPol | kConceptBit | 7;
// kZrobic gets no tagger word and no lexicon word in the fixture; only the derivation from 20 to
// 21 ties it to kRobic.
constexpr int kCzekac = kPol | kLexeme | 12, kZrobic = kPol | kLexeme | 20, kRobic = kPol | kLexeme | 21;
constexpr int kNa = kPol | kLexeme | 30, kKot = kPol | kLexeme | 40, kPies = kPol | kLexeme | 41, kJan = kPol | kLexeme | 42;

// Holds one database over fake modules. Members are destroyed in reverse order, so db goes first,
// then pair, and only then the modules whose tagger and lexicon db points to; keep db declared
// last.
class ApplyTest : public ::testing::Test {
protected:
    ApplyTest() {
        // Words go in as code page 1250 bytes, and Load converts its source text from UTF-8, so
        // that both sides compare byte for byte.
        pol.tagger.words = {
            {CP1250("czekać"), {{kCzekac, ID_VERB, ID_F_REFL_N}}},
            {CP1250("robić"), {{kRobic, ID_VERB, ID_F_REFL_N}}},
            {"na", {{kNa, ID_PREP}}},
        };
        pol.lexicon.words = {{12, CP1250("czekać")}, {21, CP1250("robić")}, {30, "na"}};
        pol.lexicon.derivations[{20, dtImperfective}] = 21;
        pol.names[CP1250("WN-PN-człowiek")] = kHuman;
        // Only kJan is a human; kKot and kPies have no such pair, which the restriction tests rely
        // on.
        pol.isA.insert({kJan, kHuman});
        pair = std::make_unique<ScopedPair>(&eng, &pol);
        db = std::make_unique<CSyntSemanticDB>(&pol.tagger, &pol.lexicon);
        db->SetReportStream(nullptr);
    }
    // Goes the whole way from source text to usable frames: write, compile, then encode. The
    // ASSERT ends only this helper, so a failed compile is recorded but the calling test still
    // runs on.
    void Load(const std::string& utf8) {
        const std::string path = dir.File("src.txt");
        WriteBytes(path, platform::FromUtf8(utf8));
        ASSERT_EQ(db->CompileText(path.c_str()), 0);
        db->EncodeAll();
    }
    // SNT(verb/PRED, subject/SUBJ, object/OBJ)
    CParseTree* Clause(int verb, int subject, int object) {
        // The tests index the children by this order: verb 0, subject 1, object 2. An id of 0
        // leaves that noun out. The caller owns the root.
        CParseTree* s = CreateTreeNode(0, ID_SNT, 0, nullptr);
        CreateTreeNode(verb, ID_VERB, ID_PRED, s);
        if (subject) CreateTreeNode(subject, ID_NOUN, ID_SUBJ, s);
        if (object) CreateTreeNode(object, ID_NOUN, ID_OBJ, s);
        return s;
    }
    // The raw value still carries the 0x400000 bit that Apply sets with the case, so the tests can
    // tell an assigned case from one that was there before; 0 means no case.
    static int Case(CParseTree* node) { return node->GetMorphValueRaw(ID_CASE); }

    TempFolder dir;
    FakeModule pol{kPol, 'P'};
    FakeModule eng{kEng, 'E'};
    std::unique_ptr<ScopedPair> pair;
    std::unique_ptr<CSyntSemanticDB> db;
};

std::vector<std::string> PrintAll(const std::vector<CSyntSemExpr*>& exprs) {
    std::vector<std::string> out;
    for (CSyntSemExpr* e : exprs) {
        CString text;
        e->Print(text, nullptr);
        out.push_back(text.str());
    }
    return out;
}

CSyntSemExpr* Parse(CSyntSemanticDB& db, const char* line) {
    int err = 0;
    return db.ParseSyntaxLine(CString(line), err);
}

}  // namespace

TEST_F(ApplyTest, AlternativesOfOneGroupInOrder) {
    std::unique_ptr<CSyntSemExpr> expr(Parse(*db, "--- {NP_Asg * NP_Dsg; NP_Gsg * S}"));
    // The top-level set holds the verb's place and the group.
    std::vector<CSyntSemExpr*> out;
    // The results share no nodes with the source: the test deletes them one by one while expr
    // still frees its own tree.
    CSyntSemanticDB::ExpandAlternatives(expr.get(), out, true);
    EXPECT_EQ(PrintAll(out), (std::vector<std::string>{"--- + NP_Asg * NP_Dsg", "--- + NP_Gsg * S"}));
    for (CSyntSemExpr* e : out) delete e;
    out.clear();

    auto* root = new CSyntSemGroup(CSyntSemGroup::kOneOf);
    root->AddChild(Parse(*db, "--- NP_Asg"));
    root->AddChild(Parse(*db, "--- NP_Gsg"));
    std::unique_ptr<CSyntSemExpr> owned(root);
    CSyntSemanticDB::ExpandAlternatives(root, out, true);
    EXPECT_EQ(PrintAll(out), (std::vector<std::string>{"--- + NP_Asg", "--- + NP_Gsg"}));
    for (CSyntSemExpr* e : out) delete e;
}

TEST_F(ApplyTest, NestedAndSideBySideAlternatives) {
    // The inner group's members take the place of the group, giving three flat frames instead of
    // two.
    std::unique_ptr<CSyntSemExpr> nested(Parse(*db, "--- {NP_Asg; {NP_Gsg; S}}"));
    std::vector<CSyntSemExpr*> out;
    CSyntSemanticDB::ExpandAlternatives(nested.get(), out, true);
    EXPECT_EQ(PrintAll(out), (std::vector<std::string>{"--- + NP_Asg", "--- + NP_Gsg", "--- + S"}));
    for (CSyntSemExpr* e : out) delete e;
    out.clear();
    // Two groups multiply: 2 x 2 gives four frames, with the left group changing slowest.
    std::unique_ptr<CSyntSemExpr> twice(Parse(*db, "--- {NP_Asg; NP_Gsg} + {NP_Dsg; S}"));
    CSyntSemanticDB::ExpandAlternatives(twice.get(), out, true);
    EXPECT_EQ(PrintAll(out), (std::vector<std::string>{"--- + NP_Asg + NP_Dsg", "--- + NP_Asg + S",
                                                       "--- + NP_Gsg + NP_Dsg", "--- + NP_Gsg + S"}));
    for (CSyntSemExpr* e : out) delete e;
}

TEST_F(ApplyTest, FrameSetsTheCasesAndMarksTheNodes) {
    Load("<<czekać>>\n<<\nNP_Nsg --- NP_Gsg\n>>\n");
    std::unique_ptr<CParseTree> clause(Clause(kCzekac, kKot, kPies));
    db->Apply(clause.get());
    CParseTree* subject = clause->GetChildren()[1];
    CParseTree* object = clause->GetChildren()[2];
    EXPECT_EQ(Case(subject), ID_F_NOM | 0x400000);
    EXPECT_EQ(Case(object), ID_F_GEN | 0x400000);
    auto* mark = dynamic_cast<CStringProperty*>(object->FindProperty(ID_TRAMONSKI_MATCH));
    ASSERT_NE(mark, nullptr);
    // The mark is the whole winning alternative in printed form, not just the slot the noun
    // filled.
    EXPECT_EQ(mark->GetValue().str(), "NP_Nsg + --- + NP_Gsg");
    EXPECT_EQ(clause->GetChildren()[0]->FindProperty(ID_TRAMONSKI_MATCH), nullptr);  // the verb is not touched
}

TEST_F(ApplyTest, EqualScoresKeepTheEarlierAlternative) {
    // Both alternatives fill the same two nouns and so tie; the accusative wins because it is
    // written first.
    Load("<<czekać>>\n<<\nNP_Nsg --- {NP_Asg; NP_Gsg}\n>>\n");
    std::unique_ptr<CParseTree> clause(Clause(kCzekac, kKot, kPies));
    db->Apply(clause.get());
    EXPECT_EQ(Case(clause->GetChildren()[2]), ID_F_ACC | 0x400000);
}

TEST_F(ApplyTest, AspectPartnerLendsItsFrames) {
    // Only the imperfective verb has an entry. The clause holds kZrobic, so its frame has to come
    // through the derivation to kRobic.
    Load("<<robić>>\n<<\nNP_Nsg --- NP_Isg\n>>\n");
    std::unique_ptr<CParseTree> clause(Clause(kZrobic, kKot, kPies));
    db->Apply(clause.get());
    EXPECT_EQ(Case(clause->GetChildren()[2]), ID_F_INSTR | 0x400000);
    std::unique_ptr<CParseTree> other(Clause(kCzekac, kKot, kPies));
    db->Apply(other.get());  // no entry, no partner: nothing changes
    EXPECT_EQ(Case(other->GetChildren()[2]), 0);
}

TEST_F(ApplyTest, NamedPrepositionIsInsertedBeforeTheNoun) {
    Load("<<czekać>>\n<<\nNP_Nsg --- na * NP_Asg\n>>\n");
    std::unique_ptr<CParseTree> clause(Clause(kCzekac, kKot, kPies));
    // Taken before Apply, since afterwards index 2 holds the new phrase with this noun inside it.
    CParseTree* object = clause->GetChildren()[2];
    db->Apply(clause.get());
    CParseTree* phrase = clause->GetChildren()[2];
    ASSERT_TRUE(phrase->IsCategoryA(ID_PP));
    EXPECT_EQ(phrase->GetLexemeId(), kNa);
    EXPECT_TRUE(phrase->HasSyntRole(ID_MOD));
    ASSERT_EQ(phrase->GetChildCount(), 2);
    EXPECT_TRUE(phrase->GetChildren()[0]->IsCategoryA(ID_PREP));
    EXPECT_TRUE(phrase->GetChildren()[0]->HasSyntRole(ID_PRED));
    EXPECT_EQ(phrase->GetChildren()[1], object);
    EXPECT_NE(phrase->FindProperty(ID_TRAMONSKI_MATCH), nullptr);
    // The noun was marked when it moved into the phrase, so its case slot
    // keeps what it had.
    EXPECT_EQ(Case(object), 0);
}

TEST_F(ApplyTest, MarkedNounInsideAPhraseKeepsItsCase) {
    Load("<<czekać>>\n<<\nNP_Nsg --- NP_Asg\n>>\n");
    std::unique_ptr<CParseTree> clause(Clause(kCzekac, kKot, 0));
    CParseTree* pp = CreateTreeNode(kNa, ID_PP, ID_MOD, clause.get());
    CreateTreeNode(kNa, ID_PREP, ID_PRED, pp);
    CParseTree* noun = CreateTreeNode(kPies, ID_NOUN, 0, pp);
    // A locative without the 0x400000 bit: if Apply wrote a case here, the value would differ.
    noun->SetMorphValue(ID_CASE, ID_F_LOC);
    noun->AddProperty(new CStringProperty(ID_TRAMONSKI_MATCH, "earlier"));
    // The noun in the phrase cannot fill a slot without a preposition before
    // it, so the alternative fails and nothing changes.
    db->Apply(clause.get());
    EXPECT_EQ(Case(noun), ID_F_LOC);
}

TEST_F(ApplyTest, NegatedClassKeepsItsNegation) {
    std::unique_ptr<CParseTree> jan(CreateTreeNode(kJan, ID_NOUN, 0, nullptr));
    std::unique_ptr<CParseTree> kot(CreateTreeNode(kKot, ID_NOUN, 0, nullptr));
    // One object serves all three rows. The third repeats the first, so a check that cleared the
    // negation bit on the way would answer differently there.
    CSyntSemClass negated(kHuman | CSyntSemClass::kNegated);
    struct Row {
        const char* name;
        CParseTree* candidate;
        bool holds;
        bool mismatch;
    } rows[] = {{"a human is not a non-human", jan.get(), false, true},
                {"a cat is a non-human", kot.get(), true, false},
                {"again the human", jan.get(), false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool mismatch = false;
        EXPECT_EQ(db->TestRestriction(row.candidate, &negated, mismatch), row.holds);
        EXPECT_EQ(mismatch, row.mismatch);
        EXPECT_EQ(negated.m_nClassId, kHuman | CSyntSemClass::kNegated);
    }
}

TEST_F(ApplyTest, RestrictionsWeighTheCandidates) {
    // The accusative wants a human: of two objects the human one is chosen.
    Load("<<czekać>>\n<<\nNP_Nsg --- NP_Asg\nNP_Asg --> [Hum]\n>>\n");
    std::unique_ptr<CParseTree> clause(Clause(kCzekac, kKot, kPies));
    // The human comes second, so choosing the first object by position would pick the wrong noun.
    CreateTreeNode(kJan, ID_NOUN, ID_OBJ, clause.get());
    db->Apply(clause.get());
    EXPECT_EQ(Case(clause->GetChildren()[2]), 0);
    EXPECT_EQ(Case(clause->GetChildren()[3]), ID_F_ACC | 0x400000);
}
