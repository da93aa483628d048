// Tests of the Polish syntactic generator's frame: loading, dispatch, agreement and the pass order.
#include "PolSyntGenerator.h"

#include "fixtures/pipeline/PolGenTestKit.h"

#include "ParseTreeTools.h"
#include "Property.h"
#include "SyntSemantic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace polgen_kit;

namespace {

// Values attributes take in the tests where the value itself does not matter.
constexpr int kModeValue = ID_M_TRUE, kOtherMode = ID_M_FALSE, kWhValue = ID_ELSE, kNegValue = ID_CONCEPT;

// Records which rule ran on which node; each rule then transforms the children as the real ones do.
class RecordingGenerator : public CPolSyntGenerator {
public:
    // Names are added on entry to a rule, before its children are visited, so the list shows the
    // walk from the top down and from left to right.
    std::vector<std::string> calls;

    // Does not call the base class, so leaves keep the values they have. The hook runs after the
    // entry is recorded and may change the tree during the walk.
    CParseTree* TransformLeaf(CParseTree* leaf) override {
        calls.push_back("leaf");
        if (onLeaf) onLeaf(leaf);
        return leaf;
    }
    CParseTree* TransformClause(CParseTree* n) override { return Record("clause", n); }
    CParseTree* TransformNounPhrase(CParseTree* n) override {
        // Runs before Record visits the children, so attributes written by the hook are already on
        // the leaves when the walk reaches them.
        if (onNounPhrase) onNounPhrase(n);
        return Record("np", n);
    }
    CParseTree* TransformVerbPhrase(CParseTree* n) override { return Record("vp", n); }
    CParseTree* TransformTensedVerbPhrase(CParseTree* n) override { return Record("tvp", n); }
    CParseTree* TransformAdjectivePhrase(CParseTree* n) override { return Record("adjp", n); }
    CParseTree* TransformAdverbPhrase(CParseTree* n) override { return Record("ap", n); }
    CParseTree* TransformPrepositionalPhrase(CParseTree* n) override { return Record("pp", n); }
    CParseTree* TransformDeterminerPhrase(CParseTree* n) override { return Record("dp", n); }
    // Records the call and hands the tree back unchanged, which shows where the final step falls
    // in the order.
    CParseTree* FinishSentence(CParseTree* tree) override {
        calls.push_back("finish");
        return tree;
    }

    // Both hooks are empty by default and are tested before the call, so a test sets just the one
    // it needs.
    std::function<void(CParseTree*)> onLeaf;
    std::function<void(CParseTree*)> onNounPhrase;

private:
    // TransformChildren belongs to the base class but comes back through the overridden virtual
    // methods, so nested phrases and leaves are recorded too.
    CParseTree* Record(const char* name, CParseTree* node) {
        calls.push_back(name);
        TransformChildren(node);
        return node;
    }
};

class PolSyntGeneratorTest : public PolGenTest {};

TEST_F(PolSyntGeneratorTest, PolishNamesResolveThroughTheKitModule) {
    EXPECT_EQ(Id("F-MOS"), 0x1010001F);
    EXPECT_EQ(Id("I-PPPRON-oni"), kOni);
    // 1 is the id for an error, as the marked verb rows below also show, so this checks that the
    // name was found at all.
    EXPECT_NE(Id("F-NMOS"), 1);
}

// ---- loading

TEST_F(PolSyntGeneratorTest, LoadBuildsEveryTableOnceEvenWhenCalledTwice) {
    CPolSyntGenerator generator;
    // The second round loads the same object again. Equal sizes in both rounds prove that Load
    // does not append the rows a second time.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(generator.Load(), TRUE);
        EXPECT_EQ(generator.GetPrepositionCases().size(), 53u);
        // The size is the plain sum of both source tables, so replacing verbs by their aspect
        // bases must not merge or drop rows, even where two verbs share a base.
        EXPECT_EQ(generator.GetVerbCases().size(),
                  static_cast<size_t>(kPolVerbObjectCaseCount + kPolMoreVerbObjectCaseCount));
        EXPECT_EQ(generator.GetTwoObjectVerbs().size(), 2u);
        EXPECT_EQ(generator.GetClauseWords().size(), static_cast<size_t>(kPolClauseConjunctionCount));
        EXPECT_EQ(generator.GetMarkedVerbs(), std::vector<int>{kChciec});
    }
}

TEST_F(PolSyntGeneratorTest, PrepositionRowsKeepTableOrderAndLexemeIndex) {
    CPolSyntGenerator generator;
    generator.Load();
    const auto& rows = generator.GetPrepositionCases();
    ASSERT_EQ(rows.size(), 53u);
    // Row 31 is "przez" (accusative), row 36 "w" (locative); unknown idents match no lexeme.
    EXPECT_EQ(rows[30].lexemeIndex, kPrzez & 0xFFFFF);
    EXPECT_EQ(rows[30].caseValue, ID_F_ACC);
    EXPECT_EQ(rows[35].lexemeIndex, kW & 0xFFFFF);
    EXPECT_EQ(rows[35].caseValue, ID_F_LOC);
    // A word that could not be resolved keeps its row, with index -1 and its case intact. Dropping
    // it would shift the rows after it and change the expected 53.
    EXPECT_EQ(rows[0].lexemeIndex, -1);
    EXPECT_EQ(rows[0].caseValue, ID_F_GEN);
}

TEST_F(PolSyntGeneratorTest, VerbTablesHoldAspectBasesSorted) {
    CPolSyntGenerator generator;
    generator.Load();
    const auto& verbs = generator.GetVerbCases();
    EXPECT_TRUE(std::is_sorted(verbs.begin(), verbs.end()));
    // Compares whole rows of the form {verb id, case}, so a verb listed with another case does not
    // count as found.
    auto has = [&](int id, int c) {
        return std::find(verbs.begin(), verbs.end(), std::vector<int>{id, c}) != verbs.end();
    };
    EXPECT_TRUE(has(kUzyc, ID_F_GEN));       // normalised to its base
    EXPECT_FALSE(has(kUzywac, ID_F_GEN));
    EXPECT_TRUE(has(kWidziec, ID_F_ACC));    // no base: kept
    const auto& two = generator.GetTwoObjectVerbs();
    EXPECT_TRUE(std::is_sorted(two.begin(), two.end()));
    // The dative comes before the accusative in this row. The verb phrase tests expect that dative
    // on the indirect object and the accusative on the direct one, so the column order matters.
    EXPECT_NE(std::find(two.begin(), two.end(), std::vector<int>{kDac, ID_F_DAT, ID_F_ACC}), two.end());
}

TEST_F(PolSyntGeneratorTest, ClauseWordsAreSplitAndLongestFirst) {
    CPolSyntGenerator generator;
    generator.Load();
    const auto& words = generator.GetClauseWords();
    ASSERT_EQ(words.size(), static_cast<size_t>(kPolClauseConjunctionCount));
    // Counts the two-word sequences at the front of the list. The loop after it then requires each
    // remaining entry to be a single word, so together they prove the order. With long ones first,
    // a scan from the front meets {mimo, że} before any single word.
    size_t longSequences = 0;
    while (longSequences < words.size() && words[longSequences].size() == 2) ++longSequences;
    EXPECT_EQ(longSequences, 11u);
    for (size_t i = longSequences; i < words.size(); ++i) EXPECT_EQ(words[i].size(), 1u) << i;
    EXPECT_NE(std::find(words.begin(), words.end(), std::vector<int>{kZe, kAz}), words.end());
    EXPECT_NE(std::find(words.begin(), words.end(), std::vector<int>{kMimo, kZe}), words.end());
}

TEST_F(PolSyntGeneratorTest, MissingRequirementFileLeavesAnEmptyDatabase) {
    CPolSyntGenerator generator;
    // The database exists only after Load. Before that callers get null, and afterwards an object
    // even if no requirement file could be read, so Load still reports TRUE.
    EXPECT_EQ(generator.GetSyntSemanticDB(), nullptr);
    EXPECT_EQ(generator.Load(), TRUE);
    CSyntSemanticDB* database = generator.GetSyntSemanticDB();
    ASSERT_NE(database, nullptr);
    generator.Load();
    // The pointer taken after the first Load must stay valid, which a second load that replaced
    // the object would break.
    EXPECT_EQ(generator.GetSyntSemanticDB(), database);   // not made again
}

TEST_F(PolSyntGeneratorTest, MarkedVerbTest) {
    CPolSyntGenerator generator;
    EXPECT_FALSE(generator.IsMarkedVerb(kChciec));   // table empty before loading
    generator.Load();
    struct Row { const char* name; int id; BOOL expected; };
    // The ids 0 and 1 stand for "no word" and "word not found". Neither may count as marked, or
    // each unresolved verb would be treated like chcieć.
    const Row rows[] = {{"marked verb", kChciec, TRUE}, {"other verb", kWidziec, FALSE},
                        {"no id", 0, FALSE},           {"error id", 1, FALSE}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(generator.IsMarkedVerb(row.id), row.expected);
    }
}

// ---- category dispatch

TEST_F(PolSyntGeneratorTest, TransformNodeDispatchesOnCategory) {
    struct Row { const char* name; int category; std::vector<std::string> calls; };
    const Row rows[] = {
        {"clause", ID_SNT, {"clause", "leaf"}},       {"noun phrase", ID_NP, {"np", "leaf"}},
        {"verb phrase", ID_VP, {"vp", "leaf"}},       {"tensed verb phrase", ID_TVP, {"tvp", "leaf"}},
        {"adjective phrase", ID_ADJP, {"adjp", "leaf"}}, {"adverb phrase", ID_AP, {"ap", "leaf"}},
        {"prepositional phrase", ID_PP, {"pp", "leaf"}}, {"determiner phrase", ID_DP, {"dp", "leaf"}},
        {"delimiter: children not visited", ID_DELIM, {}}, {"other phrase: children visited", ID_CONJ, {"leaf"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingGenerator generator;
        // Each phrase holds exactly one leaf, so "leaf" in the record tells whether the children
        // were visited. A delimiter gives an empty list, while ID_CONJ has no rule of its own but
        // still visits its child.
        std::unique_ptr<CParseTree> node(Node(row.category, ID_PRED, {}, {Leaf(kKot, ID_NOUN, ID_PRED)}));
        EXPECT_EQ(generator.TransformNode(node.get()), node.get());
        EXPECT_EQ(generator.calls, row.calls);
    }
}

TEST_F(PolSyntGeneratorTest, NullAndRemovedNodesAreLeftAlone) {
    RecordingGenerator generator;
    EXPECT_EQ(generator.TransformNode(nullptr), nullptr);
    std::unique_ptr<CParseTree> node(Node(ID_NP, ID_PRED, {}, {Leaf(kKot, ID_NOUN, ID_PRED)}));
    ParseTreeTools::MarkRemoved(node.get(), true);
    // A removed node is returned as it is. The empty record shows that neither its rule nor its
    // leaf was reached, so removal cuts off the whole branch.
    EXPECT_EQ(generator.TransformNode(node.get()), node.get());
    EXPECT_TRUE(generator.calls.empty());
}

TEST_F(PolSyntGeneratorTest, OtherPhrasesPropagateAgreementFirst) {
    CPolSyntGenerator generator;
    // Both children are modifiers, so the phrase has no head to copy from and keeps its own plural
    // and feminine. Propagation then turns feminine plural into F-NMOS, which proves that it ran
    // although no phrase rule exists for ID_CONJ.
    std::unique_ptr<CParseTree> node(Node(ID_CONJ, ID_PRED, {{ID_NUMBER, ID_F_PLURAL}, {ID_GENDER, ID_F_FEM}},
                                          {Leaf(kKot, ID_NOUN, ID_MOD), Leaf(kKot, ID_NOUN, ID_MOD)}));
    generator.TransformNode(node.get());
    EXPECT_EQ(node->GetMorphValue(ID_GENDER), Id("F-NMOS"));
}

TEST_F(PolSyntGeneratorTest, ChildrenAddedDuringTheWalkAreVisited) {
    RecordingGenerator generator;
    std::unique_ptr<CParseTree> node(Node(ID_NP, ID_PRED, {}, {Leaf(kKot, ID_NOUN, ID_PRED)}));
    generator.onLeaf = [&](CParseTree* leaf) {
        // Adds a second leaf while the first is being visited. The lexeme test stops the new leaf
        // from adding another one, which would keep the walk going without end. The walk must read
        // the child list afresh, since it grows underneath it.
        if (leaf->GetLexemeId() == kKot) node->InsertChild(Leaf(kTen, ID_DET, ID_MOD));
    };
    generator.TransformNode(node.get());
    EXPECT_EQ(generator.calls, (std::vector<std::string>{"np", "leaf", "leaf"}));
}

// ---- agreement propagation

TEST_F(PolSyntGeneratorTest, PluralGenders) {
    struct Row { const char* name; int lexeme; int gender; int expected; };
    // The first and last rows have the same plural and feminine input and differ only in the word:
    // pani becomes F-NMOS, but oni must become F-MOS, so the lexeme check has to override the
    // general plural rule.
    const Row rows[] = {
        {"feminine plural becomes non-masculine-personal", kPani, ID_F_FEM, Id("F-NMOS")},
        {"masculine personal plural stays", kKot, Id("F-MOS"), Id("F-MOS")},
        {"oni is never non-masculine-personal", kOni, ID_F_FEM, Id("F-MOS")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPolSyntGenerator generator;
        std::unique_ptr<CParseTree> leaf(Leaf(row.lexeme, ID_NOUN, ID_PRED, {{ID_NUMBER, ID_F_PLURAL}, {ID_GENDER, row.gender}}));
        generator.PropagateAgreement(leaf.get());
        EXPECT_EQ(leaf->GetMorphValue(ID_GENDER), row.expected);
    }
}

TEST_F(PolSyntGeneratorTest, LeafGenders) {
    struct Row { const char* name; int lexeme; Attrs attrs; int key; int expected; };
    // For ten the fixed neuter replaces a feminine that was already set, and a lexical gender
    // likewise replaces the current one. The masculine personal default applies only where no
    // gender is given. The last row checks the number instead, hence the key column.
    const Row rows[] = {
        {"no gender: masculine personal", kKot, {}, ID_GENDER, Id("F-MOS")},
        {"lexical gender wins", kKot, {{ID_GENDER, ID_F_FEM}, {Id("GENDER-LEX"), Id("F-MZYW")}}, ID_GENDER, Id("F-MZYW")},
        {"one", kOne, {{ID_GENDER, ID_F_FEM}}, ID_GENDER, Id("F-NMOS")},
        {"ono", kOno, {}, ID_GENDER, ID_F_NEUT},
        {"wszystek", kWszystek, {}, ID_GENDER, ID_F_NEUT},
        {"ten", kTen, {{ID_GENDER, ID_F_FEM}}, ID_GENDER, ID_F_NEUT},
        {"plural-only word", kKot, {{ID_POSSIBLE_NUMB, ID_F_POSSIBLE_PLURAL}}, ID_NUMBER, ID_F_PLURAL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPolSyntGenerator generator;
        std::unique_ptr<CParseTree> leaf(Leaf(row.lexeme, ID_NOUN, ID_PRED, row.attrs));
        generator.PropagateAgreement(leaf.get());
        EXPECT_EQ(leaf->GetMorphValue(row.key), row.expected);
    }
}

TEST_F(PolSyntGeneratorTest, HeadValuesClimbThroughOnlyChildrenAndHeads) {
    CPolSyntGenerator generator;
    CParseTree* noun = Leaf(kKot, ID_NOUN, ID_PRED, {{ID_CASE, ID_F_GEN}});
    CParseTree* modifier = Leaf(kTen, ID_ADJ, ID_MOD, {{ID_CASE, ID_F_DAT}});
    CParseTree* single = Node(ID_NP, ID_PRED, {}, {noun});
    // The head is the second child, so the copy must go by role and not by position. The genitive
    // climbs from the noun to the inner phrase and then to this one, and the modifier's dative is
    // ignored.
    CParseTree* phrase = Node(ID_NP, ID_OBJ, {}, {modifier, single});
    std::unique_ptr<CParseTree> top(Node(ID_VP, ID_PRED, {}, {Leaf(kWidziec, ID_VERB, ID_PRED), phrase}));
    generator.PropagateAgreement(top.get());
    // The noun was built without a gender. Propagation first gives the leaf its default, and that
    // value then climbs like any other.
    EXPECT_EQ(single->GetMorphValue(ID_GENDER), Id("F-MOS"));
    EXPECT_EQ(single->GetMorphValue(ID_CASE), ID_F_GEN);
    EXPECT_EQ(phrase->GetMorphValue(ID_CASE), ID_F_GEN);   // the PRED child's values
    EXPECT_EQ(top->GetMorphValue(ID_CASE), 0);             // the object is not the head of the VP
}

TEST_F(PolSyntGeneratorTest, CoordinationWithSingularHead) {
    struct Row { const char* name; Attrs head; Attrs member; int gender; int person; };
    // A plural phrase over a singular head is what marks coordination. One masculine personal
    // member makes the whole F-MOS, otherwise the result is F-NMOS. The lowest person wins: third
    // with first gives first, third with second gives second. An expected person of 0 means that
    // none is set.
    const Row rows[] = {
        {"masculine personal member", {{ID_GENDER, ID_F_FEM}}, {{ID_GENDER, Id("F-MOS")}}, Id("F-MOS"), 0},
        {"masculine animal member", {{ID_GENDER, ID_F_FEM}}, {{ID_GENDER, Id("F-MZYW")}}, Id("F-NMOS"), 0},
        {"no masculine member", {{ID_GENDER, ID_F_FEM}}, {{ID_GENDER, ID_F_NEUT}}, Id("F-NMOS"), 0},
        {"first-person member", {{ID_GENDER, ID_F_FEM}, {ID_PERSON, ID_F_THIRD_P}},
         {{ID_GENDER, ID_F_FEM}, {ID_PERSON, ID_F_FIRST_P}}, Id("F-NMOS"), ID_F_FIRST_P},
        {"second and third person", {{ID_GENDER, ID_F_FEM}, {ID_PERSON, ID_F_THIRD_P}},
         {{ID_GENDER, ID_F_FEM}, {ID_PERSON, ID_F_SECOND_P}}, Id("F-NMOS"), ID_F_SECOND_P},
        {"masculine personal head keeps its values", {{ID_GENDER, Id("F-MOS")}}, {{ID_GENDER, ID_F_NEUT}}, Id("F-MOS"), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPolSyntGenerator generator;
        Attrs head = row.head;
        // Added to a copy of the row's attributes, since each row needs a singular head. The
        // phrase must keep its own plural, which the check on ID_NUMBER below confirms against the
        // head's singular.
        head.push_back({ID_NUMBER, ID_F_SING});
        std::unique_ptr<CParseTree> phrase(Node(ID_NP, ID_SUBJ, {{ID_NUMBER, ID_F_PLURAL}},
                                                {Leaf(kPani, ID_NOUN, ID_PRED, head), Leaf(kKot, ID_NOUN, ID_COMPL, row.member)}));
        generator.PropagateAgreement(phrase.get());
        EXPECT_EQ(phrase->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
        EXPECT_EQ(phrase->GetMorphValue(ID_GENDER), row.gender);
        EXPECT_EQ(phrase->GetMorphValue(ID_PERSON), row.person);
    }
}

TEST_F(PolSyntGeneratorTest, PhraseModeQuestionAndNegationSurviveTheCopy) {
    CPolSyntGenerator generator;
    // The verb competes with the phrase on MODE but has no WH or NEG. The copy must therefore
    // neither overwrite a value of the phrase nor erase one that the head lacks. The tense value
    // is just a marker that is easy to recognise.
    CParseTree* verb = Leaf(kWidziec, ID_VERB, ID_PRED, {{ID_MODE, kOtherMode}, {ID_TENSE, ID_F_PLURAL}});
    std::unique_ptr<CParseTree> phrase(Node(ID_VP, ID_PRED, {{ID_MODE, kModeValue | kLockMark}, {ID_WH, kWhValue}, {ID_NEG, kNegValue}}, {verb}));
    generator.PropagateAgreement(phrase.get());
    EXPECT_EQ(phrase->GetMorphValueRaw(ID_MODE), kModeValue | kLockMark);
    EXPECT_EQ(phrase->GetMorphValue(ID_WH), kWhValue);
    EXPECT_EQ(phrase->GetMorphValue(ID_NEG), kNegValue);
    EXPECT_EQ(phrase->GetMorphValue(ID_TENSE), ID_F_PLURAL);   // the rest comes from the head
}

// ---- linked agreement and unlocking

TEST_F(PolSyntGeneratorTest, AdjustLinksCopyAgreementAndAreConsumed) {
    CPolSyntGenerator generator;
    CParseTree* source = Leaf(kKot, ID_NOUN, ID_PRED, {{ID_CASE, ID_F_INSTR}, {ID_NUMBER, ID_F_PLURAL}});
    CParseTree* destination = Leaf(kTen, ID_ADJ, ID_MOD);
    std::unique_ptr<CParseTree> root(Node(ID_SNT, ID_PRED, {}, {destination, Node(ID_NP, ID_OBJ, {}, {source})}));
    // The destination comes first, the source second. The two leaves sit in different branches, so
    // agreement between parent and child could not carry these values across.
    ParseTreeTools::LinkAdjustPair(destination, source);
    generator.ApplyAdjustLinks(root.get());
    EXPECT_EQ(destination->GetMorphValue(ID_CASE), ID_F_INSTR);
    EXPECT_EQ(destination->GetMorphValue(ID_NUMBER), ID_F_PLURAL);
    // The link is taken off the source once it has been used, so a second pass would not copy the
    // values again over later changes.
    EXPECT_EQ(source->FindProperty(ID_ADJUST_SOURCE), nullptr);
}

TEST_F(PolSyntGeneratorTest, UnlockClearsLockBitsOfLeavesOnly) {
    CPolSyntGenerator generator;
    CParseTree* leaf = Leaf(kKot, ID_NOUN, ID_PRED, {{ID_CASE, ID_F_GEN | kLockMark}, {ID_NUMBER, ID_F_SING}});
    std::unique_ptr<CParseTree> phrase(Node(ID_NP, ID_PRED, {{ID_CASE, ID_F_DAT | kLockMark}}, {leaf}));
    generator.UnlockLeafAttributes(phrase.get());
    // Only the lock bit goes and the case stays, while the number, which was never locked, is
    // unchanged. The phrase above keeps its lock.
    EXPECT_EQ(leaf->GetMorphValueRaw(ID_CASE), ID_F_GEN);
    EXPECT_EQ(leaf->GetMorphValueRaw(ID_NUMBER), ID_F_SING);
    EXPECT_EQ(phrase->GetMorphValueRaw(ID_CASE), ID_F_DAT | kLockMark);
}

// ---- the whole pass order

TEST_F(PolSyntGeneratorTest, GenerateKeepsLockedValuesAndHandsOverUnlockedLeaves) {
    RecordingGenerator generator;
    CParseTree* noun = Leaf(kKot, ID_NOUN, ID_PRED, {{ID_NUMBER, ID_F_SING}});
    CParseTree* verb = Leaf(kWidziec, ID_VERB, ID_PRED);
    std::unique_ptr<CParseTree> root(Node(ID_SNT, ID_PRED, {}, {Node(ID_NP, ID_SUBJ, {}, {noun}), Node(ID_VP, ID_PRED, {}, {verb})}));
    generator.onNounPhrase = [](CParseTree* np) {
        // Writes to the phrase and everything below it, so the noun leaf receives the locked
        // instrumental and then has to refuse the nominative.
        ParseTreeTools::SetAttributeDown(np, ID_CASE, ID_F_INSTR | kLockMark);
        ParseTreeTools::SetAttributeDown(np, ID_CASE, ID_F_NOM);   // a later unlocked write loses
    };
    std::vector<CParseTree*> out;
    generator.Generate(root.get(), out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], noun);
    EXPECT_EQ(out[1], verb);
    // Checks two steps in one value: the instrumental proves that the lock held during the rules,
    // and the absent lock bit proves that the leaves were unlocked before being handed over.
    EXPECT_EQ(noun->GetMorphValueRaw(ID_CASE), ID_F_INSTR);
    // FinishSentence runs once, after the whole tree has been walked, so it sees the results of
    // all the phrase rules.
    EXPECT_EQ(generator.calls, (std::vector<std::string>{"clause", "np", "leaf", "vp", "leaf", "finish"}));
}

TEST_F(PolSyntGeneratorTest, GenerateOnNullTreeProducesNothing) {
    CPolSyntGenerator generator;
    std::vector<CParseTree*> out;
    // The output list is left empty and no rule may touch the null root, so a caller need not test
    // the tree first.
    generator.Generate(nullptr, out);
    EXPECT_TRUE(out.empty());
}

} // namespace
