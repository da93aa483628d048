// Tests of the grammar compiler: its error messages, the rules and conditions
// it builds, and a tiny grammar written to a table file that parses a
// sentence into the expected tree.
#include "GrammarCompiler.h"

#include "Action.h"
#include "ActionReduce.h"
#include "CategoryIds.h"
#include "fixtures/parser/GrammarBracket.h"
#include "MorphForm.h"
#include "ParseTable.h"
#include "ParseState.h"
#include "fixtures/parser/ParserEngineTestKit.h"
#include "EngRule.h"
#include "PostRule.h"
#include "Primer.h"
#include "RuleCondition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine_kit::TempFile;
using engine_kit::Word;

struct ErrorRow {
    const char* name;
    const char* text;
    const char* message;
};

// Each message is compared whole: file name, line and cause. The file name is just the second
// argument of Compile, which gets the grammar as text. A fresh table and compiler per row keep the
// rule names and level settings of one row out of the next.
TEST(GrammarCompiler, ErrorsNameFileLineAndCause) {
    // An open quote is cited up to the first space, so the text of course:PRED is reported as of,
    // with its quote. Copy numbers count stack elements from 1: in AUX NP VP number 3 is VP, the
    // top, and is refused. Level 4 fails without a levels statement because the default count is
    // lower.
    const ErrorRow rows[] = {
        {"unknown category", "rule a: NOUNX:PRED => NP", "g.txt:1: unknown category 'NOUNX'"},
        {"unknown result category", "rule a: NOUN0:PRED => NPX", "g.txt:1: unknown category 'NPX'"},
        {"a role is no category", "rule a: PRED:PRED => NP", "g.txt:1: unknown category 'PRED'"},
        {"unknown role", "rule a: NOUN0:HEAD => NP", "g.txt:1: unknown role 'HEAD'"},
        {"line counts comments and blanks", "# c\n\nrule a: NOUN0:PRED => NP\nrule b: X:PRED =>",
         "g.txt:4: missing category after '=>'"},
        {"no arrow", "rule a: NOUN0:PRED NP", "g.txt:1: expected '=>'"},
        {"no colon", "rule a NOUN0:PRED => NP", "g.txt:1: expected ':' after the rule name, found 'NOUN0'"},
        {"no colon at all", "rule a NOUN0 => NP", "g.txt:1: expected ':' after the rule name"},
        {"no name", "rule : NOUN0:PRED => NP", "g.txt:1: rule without a name"},
        {"no stack elements", "rule a: / NOUN0 => NP", "g.txt:1: rule without stack elements"},
        {"nothing reduced", "rule a: NOUN0 VERB => NP", "g.txt:1: no element has a role"},
        {"context above a reduced element", "rule a: NOUN0:PRED VERB => NP",
         "g.txt:1: element without a role above a reduced element"},
        {"SAME second", "rule a: NOUN0:MOD,SAME => NP", "g.txt:1: SAME must be the first role in 'NOUN0:MOD,SAME'"},
        {"two heads", "rule a: NP:SAME NOUN0:PRED => NP", "g.txt:1: more than one head (PRED or SAME)"},
        {"role on look-ahead", "rule a: NOUN0:PRED / VERB:OBJ => NP",
         "g.txt:1: role on a look-ahead element 'VERB:OBJ'"},
        {"duplicate name", "rule a: NOUN0:PRED => NP\nrule a: PN:PRED => NP", "g.txt:2: duplicate rule name 'a'"},
        {"unknown statement", "grammar x", "g.txt:1: unknown statement 'grammar'"},
        {"unknown option", "rule a weight 2: NOUN0:PRED => NP",
         "g.txt:1: expected ':' after the rule name, found 'weight'"},
        {"bad priority", "rule a priority x: NOUN0:PRED => NP", "g.txt:1: bad priority 'x'"},
        {"level beyond the count", "rule a level 4: NOUN0:PRED => NP",
         "g.txt:1: level 4 beyond the level count"},
        {"unknown attribute", "rule a: NOUN0[NUMBR=F-SING]:PRED => NP", "g.txt:1: unknown attribute 'NUMBR'"},
        {"unknown value", "rule a: NOUN0[NUMBER=F-SINGLE]:PRED => NP", "g.txt:1: unknown value 'F-SINGLE'"},
        {"malformed test", "rule a: NOUN0[NUMBER]:PRED => NP", "g.txt:1: bad morphological test 'NUMBER'"},
        {"open text", "rule a: \"of:PRED => PP", "g.txt:1: unterminated text in '\"of:PRED'"},
        {"open text with a space", "rule a: \"of course:PRED => PP", "g.txt:1: unterminated text in '\"of'"},
        {"levels after rules", "rule a: NOUN0:PRED => NP\nlevels 2", "g.txt:2: 'levels' after the first rule"},
        {"no node cannot be reduced", "rule a: NOUN0|$:PRED => NP", "g.txt:1: '$' cannot take roles in 'NOUN0|$:PRED'"},
        {"copy without a number", "rule a: AUX NP VP => copy", "g.txt:1: missing element number after 'copy'"},
        {"copy of the top", "rule a: AUX NP VP => copy 3",
         "g.txt:1: copy of element 3: it must lie below the top element"},
        {"copy with roles", "rule a: AUX NP:SUBJ VP => copy 1", "g.txt:1: roles in a copy rule"},
        {"child test without role", "rule a: SNT{}:PRED => SNT", "g.txt:1: empty child test in 'SNT{}'"},
        {"child test with unknown role", "rule a: SNT{SUBJX}:PRED => SNT", "g.txt:1: unknown role 'SUBJX'"},
        {"levels out of range", "levels 0", "g.txt:1: level count out of range '0'"},
        {"child category without role", "rule a: NP{=PN}:PRED => NP", "g.txt:1: bad child test '=PN'"},
        {"child category unknown", "rule a: NP{PRED=PNX}:PRED => NP", "g.txt:1: unknown category 'PNX'"},
        {"no node in a conjunction", "rule a: NP&$:PRED => NP", "g.txt:1: '$' in a conjunction 'NP&$'"},
    };
    for (const ErrorRow& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTable table;
        CGrammarCompiler compiler;
        try {
            compiler.Compile(row.text, "g.txt", table);
            // Reached when Compile accepts the text; without it a row whose error is no longer
            // raised would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const CGrammarError& error) {
            EXPECT_STREQ(error.what(), row.message);
        }
    }
}

TEST(GrammarCompiler, UnreadableFileIsAnError) {
    CParseTable table;
    CGrammarCompiler compiler;
    EXPECT_THROW(compiler.CompileFile("/nonexistent/grammar.txt", table), CGrammarError);
}

TEST(GrammarCompiler, RuleBecomesReductionOverTopPositions) {
    CParseTable table;
    CGrammarCompiler compiler;
    // Four elements stand before the slash and one after it, giving four stack conditions and one
    // right condition. The text after # is dropped, and the result 1 stands for the one rule
    // compiled.
    ASSERT_EQ(compiler.Compile("rule np: VERB DET1:DETERM ADJ1:MOD NOUN0:PRED / ~NOUN0 => NP  # comment",
                               "g.txt", table),
              1);
    ASSERT_EQ(table.GetRuleStore().size(), 1u);
    CPostRule* rule = table.GetRuleStore().front();
    EXPECT_EQ(std::string(rule->GetName().GetString()), "np");
    EXPECT_EQ(rule->GetStackConditionCount(), 4);
    EXPECT_EQ(rule->GetRightConditions().size(), 1u);
    auto* reduce = DYNAMIC_DOWNCAST(CReduceAction, rule->GetAction());
    ASSERT_NE(reduce, nullptr);
    EXPECT_EQ(reduce->GetCategory(), ID_NP);
    EXPECT_EQ(reduce->GetInsertionIndex(), -1);
    // The context element (VERB) is no primer; the others are -3, -2, -1.
    ASSERT_EQ(reduce->GetPrimers().size(), 3u);
    // Primers keep the order of the text but are counted from the top: NOUN0 is last and so -1,
    // ADJ1 is -2, DET1 is -3. VERB at -4 must match but is not reduced.
    const int positions[] = {-3, -2, -1};
    const int roles[] = {ID_DETERM, ID_MOD, ID_PRED};
    for (int i = 0; i < 3; ++i) {
        auto* primer = DYNAMIC_DOWNCAST(CPosPrimer, reduce->GetPrimers()[i].GetPrimer());
        ASSERT_NE(primer, nullptr);
        EXPECT_EQ(primer->GetPosition(), positions[i]);
        EXPECT_EQ(reduce->GetPrimers()[i].GetRoles(), std::vector<int>{roles[i]});
    }
}

TEST(GrammarCompiler, EnglishModuleNamesResolve) {
    CParseTable table;
    CGrammarCompiler compiler;
    // The test sets up no language pair, yet COMP and VB-FORM are found. A plain category becomes
    // a single is-a condition, while a category with a bracketed test becomes a conjunction.
    compiler.Compile("rule a: COMP:COMPL NP:PRED / VP[VB-FORM=F-GER-FORM] => NP", "g.txt", table);
    CPostRule* rule = table.GetRuleStore().front();
    auto* comp = DYNAMIC_DOWNCAST(CIsACondition, rule->GetStackConditions().front());
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->GetValue(), 0x20100004);
    EXPECT_NE(DYNAMIC_DOWNCAST(CComboAndCond, rule->GetRightConditions().front()), nullptr);
}

TEST(GrammarCompiler, LevelsPlaceRules) {
    CParseTable table;
    CGrammarCompiler compiler;
    // Three levels give lists 0 to 2. Rule every names no level and enters all three; late names
    // level 2 and enters from index 1 on, so the sizes are 1, 2 and 2. Level 0 keeps final out of
    // these lists and puts it among the final rules.
    compiler.Compile("levels 3\n"
                     "rule every: NOUN0:PRED => NP\n"
                     "rule final level 0: PN:PRED => NP\n"
                     "rule late level 2 priority 5: NP:PRED => NP\n",
                     "g.txt", table);
    EXPECT_EQ(compiler.GetLevelCount(), 3);
    ASSERT_EQ(table.GetLevelRules().size(), 3u);
    EXPECT_EQ(table.GetLevelRules()[0].size(), 1u);
    EXPECT_EQ(table.GetLevelRules()[1].size(), 2u);
    EXPECT_EQ(table.GetLevelRules()[2].size(), 2u);
    ASSERT_EQ(table.GetFinalRules().size(), 1u);
    EXPECT_EQ(std::string(table.GetFinalRules()[0]->GetName().GetString()), "final");
    EXPECT_EQ(table.GetLevelRules()[2][1]->GetPriority(), 5);
    // The store holds each rule once, three in all, although the level lists together have five
    // entries and the final rules one more.
    EXPECT_EQ(table.GetRuleStore().size(), 3u);
}

// What one element's condition says of nodes and of a missing node.
struct ElementRow {
    const char* name;
    const char* element;
    bool onNoun;      // a plural NOUN0 "dogs"
    bool onVerb;      // a VERB "of"
    bool onNothing;   // no node
};

TEST(GrammarCompiler, ElementConditions) {
    // The noun is a NOUN0, so NOUN accepts it by is-a and =NOUN does not. Negation turns a failure
    // into a match, also for a missing node: ~NOUN holds with no node, but VERB&!NOUN does not,
    // because VERB already fails there. NUMBER!=F-SING passes as the stored value is F-PLURAL.
    const ElementRow rows[] = {
        {"is-a", "NOUN", true, false, false},
        {"exact", "=NOUN", false, false, false},
        {"alternatives", "PN|VERB", false, true, false},
        {"negated", "~NOUN", false, true, true},
        {"surface text", "\"of\"", false, true, false},
        {"any node", "*", true, true, false},
        {"no node", "$", false, false, true},
        {"node or nothing", "NOUN|$", true, false, true},
        {"morphological test", "NOUN0[NUMBER=F-PLURAL]", true, false, false},
        {"morphological test fails", "NOUN0[NUMBER=F-SING]", false, false, false},
        {"value absent", "NOUN0[NUMBER!=F-SING]", true, false, false},
        {"child with a role", "NP{PRED}", false, false, false},
        {"no child with a role", "NOUN0{!PRED}", true, false, false},
        {"conjunction", "NOUN0&NOUN0[NUMBER=F-PLURAL]", true, false, false},
        {"conjunction with a negated text", "NOUN&!\"dogs\"", false, false, false},
        {"negated test in a conjunction holds on another node", "VERB&!NOUN", false, true, false},
        {"negated conjunction", "~NOUN0&!\"cats\"", false, true, true},
    };
    for (const ElementRow& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTable table;
        CGrammarCompiler compiler;
        // The element under test is placed as the look-ahead, and its condition is fetched from
        // the right conditions below. The *:PRED is needed because the compiler refuses a rule
        // without a stack element that has a role.
        compiler.Compile(std::string("rule r: *:PRED / ") + row.element + " => NP", "g.txt", table);
        CCondition* condition = table.GetRuleStore().front()->GetRightConditions().front();
        CParseTree* noun = CreateTreeNode(0, ID_NOUN0, 0, nullptr);
        noun->SetText("dogs");
        auto* form = new CMorphForm;
        form->SetValue(ID_NUMBER, ID_F_PLURAL);
        noun->GetSyntForm()->GetMorphForms().push_back(form);
        CParseTree* verb = Word(ID_VERB, "of");
        CParseState state;
        EXPECT_EQ(condition->Evaluate(noun, &state), row.onNoun);
        EXPECT_EQ(condition->Evaluate(verb, &state), row.onVerb);
        EXPECT_EQ(condition->Evaluate(nullptr, &state), row.onNothing);
        // The nodes were passed to Evaluate but never put on the state, so the test frees them
        // itself.
        delete noun;
        delete verb;
    }
}

// {ROLE=CAT}: the child with the role (or the first or last child) is-a CAT;
// negated, a node without such a child passes too.
TEST(GrammarCompiler, ChildCategoryTests) {
    struct Row {
        const char* name;
        const char* element;
        bool onPronounPhrase;  // NP [PER-PRON:PRED]
        bool onNounPhrase;     // NP [DET0:DETERM NOUN0:PRED]
        bool onLeaf;           // NOUN0 "cat" without children
    };
    // A negated child test also holds when there is no such child, so NOUN0{!PRED=PER-PRON} passes
    // on the leaf; with NP in front, the leaf fails by its category. Tests parted by a comma must
    // all hold: LAST=NOUN0,DETERM needs a NOUN0 as last child and some child in the DETERM role.
    // After &, alternatives are grouped, so NP must hold together with either of the two texts.
    const Row rows[] = {
        {"head is a pronoun", "NP{PRED=PER-PRON}", true, false, false},
        {"head is no pronoun", "NP{!PRED=PER-PRON}", false, true, false},
        {"no such child on a leaf", "NOUN0{!PRED=PER-PRON}", false, false, true},
        {"determiner child", "NP{DETERM=DET0}", false, true, false},
        {"first child", "NP{FIRST=DET0}", false, true, false},
        {"last child and a role test", "NP{LAST=NOUN0,DETERM}", false, true, false},
        {"a quoted text with a space tests the phrase's words", "NP&\"the dog\"", false, true, false},
        {"a quoted text with a space and other words", "NP&\"the cat\"|\"I\"", true, false, false},
        {"a child's text", "NP{DETERM=\"the\"}", false, true, false},
        {"a child's text that differs", "NP{LAST=\"cat\"}", false, false, false},
        {"no child with the text", "NP{!PRED=\"dog\"}", true, false, false},
    };
    // One set of trees serves all rows. The children belong to their phrases, so at the end only
    // the two phrases and the leaf are deleted.
    CParseTree* pronounPhrase = CreateTreeNode(0, ID_NP, 0, nullptr);
    CParseTree* pronoun = Word(ID_PER_PRON, "I");
    pronoun->SetSyntRole(ID_PRED);
    pronounPhrase->InsertChild(pronoun);
    CParseTree* nounPhrase = CreateTreeNode(0, ID_NP, 0, nullptr);
    CParseTree* det = Word(ID_DET0, "the");
    det->SetSyntRole(ID_DETERM);
    CParseTree* noun = Word(ID_NOUN0, "dog");
    noun->SetSyntRole(ID_PRED);
    // InsertChild appends, and the order counts: FIRST has to find the determiner and LAST the
    // noun.
    nounPhrase->InsertChild(det);
    nounPhrase->InsertChild(noun);
    CParseTree* leaf = Word(ID_NOUN0, "cat");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParseTable table;
        CGrammarCompiler compiler;
        compiler.Compile(std::string("rule r: *:PRED / ") + row.element + " => NP", "g.txt", table);
        CCondition* condition = table.GetRuleStore().front()->GetRightConditions().front();
        CParseState state;
        EXPECT_EQ(condition->Evaluate(pronounPhrase, &state), row.onPronounPhrase);
        EXPECT_EQ(condition->Evaluate(nounPhrase, &state), row.onNounPhrase);
        EXPECT_EQ(condition->Evaluate(leaf, &state), row.onLeaf);
    }
    delete pronounPhrase;
    delete nounPhrase;
    delete leaf;
}

// A rule run when the input is used up matches anywhere on the stack, so a
// leading $ makes it one that holds at the stack bottom only.
TEST(GrammarCompiler, LeadingNoNodeHoldsAnEndRuleToTheBottom) {
    CParseTable table;
    CGrammarCompiler compiler;
    // Among the end rules $ is not kept as a condition: bottom has two, NP and TER-DELIM, and its
    // class CPostRuleBeg carries the restriction. In rule loop $ is itself a condition, so $ and
    // NP also make two.
    compiler.Compile("rule bottom level 0: $ NP:PRED TER-DELIM:MOD => SNT\n"
                     "rule anywhere level 0: NP:PRED TER-DELIM:MOD => SNT\n"
                     "rule loop: $ NP:PRED => SNT\n",
                     "g.txt", table);
    ASSERT_EQ(table.GetFinalRules().size(), 2u);
    CPostRule* bottom = table.GetFinalRules()[0];
    EXPECT_NE(DYNAMIC_DOWNCAST(CPostRuleBeg, bottom), nullptr);
    EXPECT_EQ(bottom->GetStackConditions().size(), 2u);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CPostRuleBeg, table.GetFinalRules()[1]), nullptr);
    // In the main loop $ stays a condition of its own.
    CPostRule* loop = table.GetLevelRules()[0].front();
    EXPECT_EQ(DYNAMIC_DOWNCAST(CPostRuleBeg, loop), nullptr);
    EXPECT_EQ(loop->GetStackConditions().size(), 2u);

    // [NP . NP .]: the bottom rule matches only the first pair.
    CParseState state;
    state.InsertAt(Word(ID_NP, "a"), -1, FALSE);
    state.InsertAt(Word(ID_TER_DELIM, "."), -1, FALSE);
    state.InsertAt(Word(ID_NP, "b"), -1, FALSE);
    state.InsertAt(Word(ID_TER_DELIM, "."), -1, FALSE);
    // The stack is NP at -4, delimiter at -3, NP at -2, delimiter at -1. Match at -1 tries the
    // upper pair, which does not begin at the bottom. MatchAnywhere gets down to the lower pair
    // and reports -3, the position of that pair's top element.
    EXPECT_FALSE(bottom->Match(&state, -1));
    EXPECT_TRUE(bottom->MatchAnywhere(&state, -1));
    EXPECT_EQ(bottom->GetMatchPosition(), -3);
}

TEST(GrammarCompiler, CopyRuleInsertsCoIndexedCopyBelowTop) {
    CParseTable table;
    CGrammarCompiler compiler;
    // The number after copy counts $ as well: $ is 1 and AUX is 2, so AUX is what gets copied.
    compiler.Compile("rule q: $ AUX NP VP / TER-DELIM => copy 2", "g.txt", table);
    auto* copy = DYNAMIC_DOWNCAST(CEmptyCatAction, table.GetRuleStore().front()->GetAction());
    ASSERT_NE(copy, nullptr);
    // Stack: AUX NP VP; the copy of AUX goes between NP and VP.
    CParseState state;
    CParseTree* aux = Word(ID_AUX, "can");
    state.InsertAt(aux, -1, FALSE);
    state.InsertAt(Word(ID_NP, "we"), -1, FALSE);
    state.InsertAt(Word(ID_VP, "start"), -1, FALSE);
    // Apply puts the copy directly under the top, so the stack becomes AUX at -4, NP at -3, the
    // copy at -2 and VP at -1. The original AUX moves from -3 to -4 and stays the same node.
    ASSERT_EQ(copy->Apply(&state, true), 0);
    ASSERT_EQ(state.GetStackCount(), 4);
    EXPECT_EQ(state.GetAt(-4), aux);
    CParseTree* inserted = state.GetAt(-2);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(inserted->GetCategory(), ID_AUX);
    EXPECT_NE(inserted->FindProperty(ID_REF), nullptr);
    EXPECT_NE(aux->FindProperty(ID_IS_INDEXED), nullptr);
}

// The look-ahead conditions make a rule wait, and ~ covers all the alternatives after it. np waits
// while another NOUN0 follows, so that compound can build from the right; vp waits while a
// determiner or noun may start an object; snt also waits for a preposition, so that vp-pp can
// attach the phrase first. ~ holds with no node too, so these rules can run once the input is used
// up. SAME adds children to the existing phrase instead of nesting it in a new one.
const char* const kTinyGrammar = R"(# a tiny grammar
levels 1
rule np:        NOUN0:PRED / ~NOUN0 => NP
rule np-det:    DET1:DETERM NP:SAME => NP
rule compound:  NOUN0:MOD NP:SAME => NP
rule pp:        PREP:PRED NP:MOD => PP
rule vp:        =VERB:PRED / ~DET1|NOUN0 => VP
rule vp-obj:    =VERB:PRED NP:OBJ => VP
rule vp-pp:     VP:SAME PP:MOD => VP
rule snt:       NP:SUBJ VP:PRED / ~PREP|DET1|NOUN0 => SNT
rule snt-end:   SNT:SAME TER-DELIM:MOD => SNT
)";

struct ParseRow {
    const char* name;
    std::vector<std::pair<int, const char*>> words;
    const char* tree;
};

TEST(GrammarCompiler, TinyGrammarParsesFromItsTableFile) {
    TempFile file("tiny.pdt");
    {
        // The table lives only in this block, so the engines below work from what was written to
        // the file.
        CParseTable table;
        CGrammarCompiler compiler(1);
        compiler.Compile(kTinyGrammar, "tiny.txt", table);
        CString error;
        ASSERT_TRUE(table.Store(file.Path().c_str(), error));
    }
    // In the second row cats becomes NP before the verb, eat waits for its object and cat waits
    // because food follows. At the end food becomes NP, compound adds cat to that NP as MOD,
    // vp-obj joins it to eat, and snt closes the tree. In the third row sing becomes VP at once,
    // since a preposition does not hold vp back, and snt waits until vp-pp has added the PP.
    const ParseRow rows[] = {
        {"subject and verb",
         {{ID_DEF_ART, "the"}, {ID_NOUN0, "dog"}, {ID_VERB, "barks"}, {ID_TER_DELIM, "."}},
         "(SNT (NP:SUBJ the:DETERM dog:PRED) (VP:PRED barks:PRED) .:MOD)"},
        {"object and compound waits",
         {{ID_NOUN0, "cats"}, {ID_VERB, "eat"}, {ID_NOUN0, "cat"}, {ID_NOUN0, "food"}},
         "(SNT (NP:SUBJ cats:PRED) (VP:PRED eat:PRED (NP:OBJ cat:MOD food:PRED)))"},
        {"prepositional phrase joins the verb",
         {{ID_NOUN0, "birds"}, {ID_VERB, "sing"}, {ID_PREP, "in"}, {ID_DEF_ART, "the"}, {ID_NOUN0, "park"}},
         "(SNT (NP:SUBJ birds:PRED) (VP:PRED sing:PRED (PP:MOD in:PRED (NP:MOD the:DETERM park:PRED))))"},
    };
    for (const ParseRow& row : rows) {
        SCOPED_TRACE(row.name);
        CParserEngine engine;
        engine.Load("");
        CString error;
        ASSERT_TRUE(engine.LoadParseTable(file.Path().c_str(), error));
        std::vector<CParseTree*> words;
        for (auto [category, text] : row.words) words.push_back(Word(category, text));
        CParseTree* tree = nullptr;
        EXPECT_EQ(engine.Parse(words, tree, 0), 0);
        EXPECT_EQ(grammar_kit::Bracket(tree), row.tree);
        delete tree;
    }
}

}  // namespace
